// The game screen in a real VDR: the board's pixels, its keys and solving.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// Serves both as a number grid without entries and as a mark grid without marks, since zero stands
// for neither.
Grid empty_grid() { return Grid{}; }

// Rows 0 and 1 open (two possible numbers per cell); entered: 1 at 0
// (ambiguous), 2 at 3 (error), 3 at 4 (error, marked); marks also on the
// given cell 18 and the empty cell 11.
std::string study_puzzle() {
  // The current grid starts as a copy of the givens, so rows 2 to 8 stay as given. Cells 0, 3 and
  // 4 lie in the open rows and differ from the givens there, which makes them entries of the
  // player.
  const Grid givens = open_rows();
  Grid current = givens;
  current[0] = 1;
  current[3] = 2;
  current[4] = 3;
  Grid marks = empty_grid();
  marks[4] = marks[18] = marks[11] = 1;
  return puzzle_text(givens, current, marks);
}

// Tells cell area from the gaps and the margin. The same column formula serves both axes, because
// the board is square and its boxes are spaced alike in both directions.
bool inside_cell(int x, int y) {
  auto in = [](int v) {
    for (int i = 0; i < 9; i++) {
      // Cells start 44 pixels apart after a margin of 5, and each group of three adds 3 more: cell
      // 2 starts at 93, cell 3 at 5 + 132 + 3 = 140.
      int start = 5 + 44 * i + 3 * (i / 3);
      if (v >= start && v < start + CELL_SIZE) return true;
    }
    return false;
  };
  return in(x - BOARD_LEFT) && in(y - BOARD_TOP);
}

// A cell without a border of this width: the cursor frame covers one pixel
// line of its own cell and three of a neighbour.
std::vector<uint32_t> cell_inside(const Screenshot& shot, int pos, int border = 1) {
  // The pixels are collected row by row, so index i lies in column i % width and row i / width of
  // the cut-out; expect_cell() relies on this order.
  std::vector<uint32_t> pixels;
  for (int y = border; y < CELL_SIZE - border; y++)
    for (int x = border; x < CELL_SIZE - border; x++)
      pixels.push_back(shot.at(cell_left(pos) + x, cell_top(pos) + y));
  return pixels;
}

// The cell's colours inside that line: every pixel either cell or digit colour.
void expect_cell(const Screenshot& shot, int pos, uint32_t cell, bool digit, uint32_t digit_rgb) {
  // With a digit, digit and cell pixels must add up to the whole, so a pixel in a third colour
  // fails the check. That also proves that a marked given cell shows no triangle, as its digit is
  // black and the triangle would have another colour.
  SCOPED_TRACE("cell " + std::to_string(pos));
  std::vector<uint32_t> pixels = cell_inside(shot, pos);
  EXPECT_EQ(pixels[0], HALF | cell);
  size_t digit_pixels = std::count(pixels.begin(), pixels.end(), HALF | digit_rgb);
  size_t cell_pixels = std::count(pixels.begin(), pixels.end(), HALF | cell);
  if (digit) {
    EXPECT_GT(digit_pixels, 20u);
    EXPECT_EQ(digit_pixels + cell_pixels, pixels.size());
  } else {
    // A mark's triangle in the top right corner, in the digits' colour.
    const int side = CELL_SIZE / 4, row = CELL_SIZE - 2;
    // Counts digit-coloured pixels only in the square of the top right corner that may hold the
    // triangle. The same colour elsewhere in an empty cell breaks the sum below, and a corner
    // without a mark, or a mark without a corner, breaks the last check.
    size_t corner = 0;
    for (size_t i = 0; i < pixels.size(); i++)
      corner +=
          int(i % row) >= row - side && int(i / row) < side && pixels[i] == (HALF | Rgb::DIGIT);
    EXPECT_EQ(cell_pixels + corner, pixels.size());
    EXPECT_EQ(corner > 0, cell == Rgb::MARKED);
  }
}

// Counts by the colour on the screen from first_row down to the end. A caller passes 2 when the
// message box hides the top rows, which leaves at most 7 * 9 = 63 cells.
int given_cells(const Screenshot& s, int first_row) {
  int count = 0;
  for (int pos = first_row * 9; pos < 81; pos++)
    count += cell_colour(s, pos) == (HALF | Rgb::GIVEN);
  return count;
}

// ---- pixels ----

struct CellCase {
  const char* name;
  std::vector<std::string> setup;
  int pos;
  // The expected colours are plain RGB; expect_cell() adds the HALF alpha that the screen shows
  // them with.
  uint32_t cell;
  bool digit;
  // Has no effect where digit is false, so those cases pass 0.
  uint32_t digit_rgb;
};

class BoardCells : public VdrParamTest<CellCase, BoardTest> {};

TEST_P(BoardCells, ColourAndDigit) {
  const CellCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()}, c.setup)));
  expect_cell(loaded, c.pos, c.cell, c.digit, c.digit_rgb);
}

// Cell 3 is both an error and ambiguous. With errors off it falls back to the ambiguous colour,
// and only with both settings off does it turn black.
const std::vector<std::string> ERRORS_OFF = {"zifora.MarkErrors = 0"};
const std::vector<std::string> BOTH_OFF = {"zifora.MarkErrors = 0", "zifora.MarkAmbiguous = 0"};

// Together the cases fix the order in which a cell's colour is chosen: given, then mark, then
// error, then ambiguous, then black.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardCells,
    ::testing::Values(
        CellCase{"GivenMarkedStaysGiven", {}, 18, Rgb::GIVEN, true, Rgb::BLACK},
        CellCase{"GivenPlain", {}, 60, Rgb::GIVEN, true, Rgb::BLACK},
        CellCase{"EmptyIsBlack", {}, 9, Rgb::BLACK, false, 0},
        CellCase{"EmptyMarked", {}, 11, Rgb::MARKED, false, 0},
        CellCase{"Ambiguous", {}, 0, Rgb::AMBIGUOUS, true, Rgb::DIGIT},
        CellCase{"Error", {}, 3, Rgb::ERROR, true, Rgb::DIGIT},
        CellCase{"MarkBeatsError", {}, 4, Rgb::MARKED, true, Rgb::DIGIT},
        CellCase{"ErrorOffShowsAmbiguous", ERRORS_OFF, 3, Rgb::AMBIGUOUS, true, Rgb::DIGIT},
        CellCase{"BothOffErrorIsBlack", BOTH_OFF, 3, Rgb::BLACK, true, Rgb::DIGIT},
        CellCase{"BothOffAmbiguousIsBlack", BOTH_OFF, 0, Rgb::BLACK, true, Rgb::DIGIT},
        // The possible numbers as small digits (in the givens' cyan), no pattern square.
        CellCase{"DigitsSettingAloneDrawsNoPattern",
                 {"zifora.ShowPossiblesDigits = 1"},
                 10,
                 Rgb::BLACK,
                 true,
                 Rgb::GIVEN}),
    [](const auto& info) { return std::string(info.param.name); });

class Board : public BoardTest {};

// A cell is split into three by three squares of 14 pixels. The square of a possible number takes
// the even or odd colour, and the square of an impossible number stays black.
TEST_F(Board, PatternSquaresOfPossibleNumbers) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()}, {"zifora.ShowPossiblesPattern = 1"})));
  // Cell 10 may hold 2 or 5 only; cell 9 only 4; the filled cell 0 shows no squares.
  struct Square {
    int pos, number;
    uint32_t rgb;
  };
  for (Square s : {Square{10, 1, Rgb::BLACK}, Square{10, 2, Rgb::EVEN}, Square{10, 3, Rgb::BLACK},
                   Square{10, 5, Rgb::ODD}, Square{10, 9, Rgb::BLACK}, Square{9, 4, Rgb::EVEN},
                   Square{9, 5, Rgb::BLACK}}) {
    // Number n sits in column (n - 1) % 3 and row (n - 1) / 3, so 5 starts 14 pixels right of and
    // 14 below the cell's corner, and 4 starts at the left edge, 14 below.
    int x = cell_left(s.pos) + 14 * ((s.number - 1) % 3);
    int y = cell_top(s.pos) + 14 * ((s.number - 1) / 3);
    SCOPED_TRACE("cell " + std::to_string(s.pos) + " number " + std::to_string(s.number));
    // Testing the first pixel and the one 13 further on both axes shows that the square reaches
    // its full 14 pixels.
    EXPECT_EQ(loaded.at(x, y), HALF | s.rgb);
    EXPECT_EQ(loaded.at(x + 13, y + 13), HALF | s.rgb);
  }
  // In a cell showing squares this pixel would belong to number 1; here it must have the colour of
  // the entry's state.
  EXPECT_EQ(loaded.at(cell_left(0) + 1, cell_top(0) + 1), HALF | Rgb::AMBIGUOUS);
  vdr.snapshot("pattern");
}

// Counts wrong pixels instead of checking each one, so a fault in the drawing gives one failure
// with a total and not thousands of messages.
TEST_F(Board, BackgroundShowsThroughGapsAndMargin) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.snapshot("board");
  int cursor_x = cell_left(40), cursor_y = cell_top(40);
  int wrong = 0;
  for (int y = BOARD_TOP; y < BOARD_TOP + BOARD_SIZE; y++)
    for (int x = BOARD_LEFT; x < BOARD_LEFT + BOARD_SIZE; x++) {
      // The whole square around the cursor's cell is left out, because its frame covers the gaps
      // there. It reaches 5 pixels beyond the cell on each side, across the 2 pixels of gap and 3
      // of the neighbour.
      bool frame =
          x >= cursor_x - 5 && x <= cursor_x + 46 && y >= cursor_y - 5 && y <= cursor_y + 46;
      if (!inside_cell(x, y) && !frame) wrong += loaded.at(x, y) != (HALF | Rgb::BACKGROUND);
    }
  EXPECT_EQ(wrong, 0);
  // Nothing outside the area.
  EXPECT_EQ(loaded.at(BOARD_LEFT - 1, BOARD_TOP + 100), 0u);
  // The area's last column and row are at BOARD_SIZE - 1, so these two are the first pixels beyond
  // it.
  EXPECT_EQ(loaded.at(BOARD_LEFT + BOARD_SIZE, BOARD_TOP + 100), 0u);
  EXPECT_EQ(loaded.at(BOARD_LEFT + 100, BOARD_TOP + BOARD_SIZE), 0u);
}

struct CursorCase {
  const char* name;
  std::vector<std::string> keys;
  int pos;
};

class BoardCursor : public VdrParamTest<CursorCase, BoardTest> {};

// The frame is made of bars 6 pixels thick: 5 outside the cell and the cell's own outermost line.
// The keys start from the centre cell 40, where the cursor stands after loading.
TEST_P(BoardCursor, FrameOfFourRectangles) {
  const CursorCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.keys(c.keys);
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return cursor_pos(s) == c.pos; },
      "cursor at " + std::to_string(c.pos));
  int x = cell_left(c.pos), y = cell_top(c.pos);
  int outside = 0;
  for (int j = y - 5; j <= y + 46; j++)
    for (int i = x - 5; i <= x + 46; i++) {
      // A pixel belongs to the frame if it lies on or beyond the cell's first or last line,
      // offsets 0 and 41. Comparing this with the colour counts missing frame pixels as well as
      // cursor colour that strayed inside.
      bool frame = j <= y || i <= x || j >= y + 41 || i >= x + 41;
      bool cursor = shot.at(i, j) == (HALF | Rgb::CURSOR);
      outside += frame != cursor;
    }
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardCursor,
    ::testing::Values(
        CursorCase{"Centre", {}, 40},
        CursorCase{"TopLeftCorner", {"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left"}, 0},
        CursorCase{"BottomRightCorner",
                   {"Down", "Down", "Down", "Down", "Right", "Right", "Right", "Right"},
                   80}),
    [](const auto& info) { return std::string(info.param.name); });

// Cells 0 and 80 are the tightest places for the frame: cell 0 starts at 5, so its frame starts at
// 0, and cell 80 starts at 363, so its frame ends at 363 + 46 = 409, the last pixel of the area.
TEST_F(Board, CornerFramesTouchTheAreaEdges) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.keys({"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left"});
  Screenshot top = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 0; }, "cursor at 0");
  EXPECT_EQ(top.at(BOARD_LEFT, BOARD_TOP), HALF | Rgb::CURSOR);
  // Eight rows and eight columns lead from cell 0 to cell 80: 8 * 9 + 8.
  vdr.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Right",
            "Right", "Right", "Right", "Right", "Right", "Right"});
  Screenshot bottom = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 80; }, "cursor at 80");
  EXPECT_EQ(bottom.at(BOARD_LEFT + 409, BOARD_TOP + 409), HALF | Rgb::CURSOR);
}

// The setting is in percent and the alpha is what remains of 255. At 50 percent 127.5 is left,
// which is expected rounded down to 0x7F.
struct AlphaCase {
  int transparency;
  uint32_t alpha;
};

class BoardAlpha : public VdrParamTest<AlphaCase> {};

// Opens the board from VDR's main menu and reads single pixels of the margin, a gap, the cursor
// frame and the corner cells, so that each kind of colour is tested for the alpha.
TEST_P(BoardAlpha, EveryBoardColourCarriesIt) {
  const AlphaCase& c = GetParam();
  VdrOptions options;
  options.setup = {"zifora.Transparency = " + std::to_string(c.transparency)};
  ASSERT_TRUE(start(options));
  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "main menu");
  vdr.choose("Zifora");
  // Read raw: a PNG need not keep the colour of a fully transparent pixel.
  EXPECT_TRUE(vdr.poll(
      [&] { return vdr.pixel(BOARD_LEFT + 2, BOARD_TOP + 2) == (c.alpha | Rgb::BACKGROUND); }));
  EXPECT_EQ(vdr.pixel(BOARD_LEFT + 409, BOARD_TOP + 409), c.alpha | Rgb::BACKGROUND);
  // Column 0 ends at offset 46 and column 1 starts at 49, so offset 47 lies in the gap between
  // them.
  EXPECT_EQ(vdr.pixel(BOARD_LEFT + 47, BOARD_TOP + 100), c.alpha | Rgb::BACKGROUND);
  // VDR's palette takes all fully transparent colours for one: then only
  // the alpha of the cursor and the cells is left to check.
  uint32_t rgb_mask = c.alpha ? 0xFFFFFFFF : 0xFF000000;
  // Three pixels left of cell 40 is within the left bar of the frame, which spans offsets -5 to 0.
  EXPECT_EQ(vdr.pixel(cell_left(40) - 3, cell_top(40) + 20) & rgb_mask,
            (c.alpha | Rgb::CURSOR) & rgb_mask);
  // This test supplies no puzzle of its own, so a corner cell may be given or empty and either
  // colour passes. The cursor is at 40, far enough away not to cover them.
  for (int pos : {0, 8, 72, 80}) {
    uint32_t cell = vdr.pixel(cell_left(pos) + 3, cell_top(pos) + 38) & rgb_mask;
    EXPECT_TRUE(cell == ((c.alpha | Rgb::GIVEN) & rgb_mask) ||
                cell == ((c.alpha | Rgb::BLACK) & rgb_mask))
        << "cell " << pos << std::hex << " " << cell;
  }
}

INSTANTIATE_TEST_SUITE_P(Board, BoardAlpha,
                         ::testing::Values(AlphaCase{0, 0xFF000000}, AlphaCase{50, 0x7F000000},
                                           AlphaCase{100, 0x00000000}),
                         [](const auto& info) {
                           return "Transparency" + std::to_string(info.param.transparency);
                         });

// ---- keys ----

struct MoveCase {
  const char* name;
  std::vector<std::string> keys;
  int pos;
  // Left out of a case it is false, and the keys are sent as plain presses.
  bool repeated = false;  // the keys carry VDR's repeat flag, as from a held button
};

class BoardMoves : public VdrParamTest<MoveCase, BoardTest> {};

// On an empty puzzle a mark shows on every cell: the closing Green tells
// where the cursor ended after all keys.
TEST_P(BoardMoves, ArrowsStopAtTheEdges) {
  const MoveCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({numbers_text(empty_grid())})));
  if (c.repeated)
    vdr.repeat_keys(c.keys);
  else
    vdr.keys(c.keys);
  vdr.keys({"Green"});
  Screenshot shot = wait_screen(
      vdr,
      [&](const Screenshot& s) {
        // Waits for a mark in whatever cell it appears. A cursor that ended in the wrong place
        // then fails below with the cell named, instead of running into a timeout.
        for (int pos = 0; pos < 81; pos++)
          if (s.at(cell_left(pos) + 20, cell_top(pos) + 20) == (HALF | Rgb::MARKED)) return true;
        return false;
      },
      "a mark");
  // The mark must be in the expected cell and in no other. The sample at offset 20 is near the
  // middle of the cell, clear of the cursor frame and of the triangle in the corner.
  for (int pos = 0; pos < 81; pos++)
    EXPECT_EQ(shot.at(cell_left(pos) + 20, cell_top(pos) + 20) == (HALF | Rgb::MARKED),
              pos == c.pos)
        << "cell " << pos;
  EXPECT_EQ(cursor_pos(shot), c.pos);
}

// Four steps lead from the centre cell 40 to an edge, so the fifth press is the one that must have
// no effect: Up ends at 4, Down at 76, Left at 36 and Right at 44.
const std::vector<std::string> UP5 = {"Up", "Up", "Up", "Up", "Up"};
const std::vector<std::string> DOWN5 = {"Down", "Down", "Down", "Down", "Down"};
const std::vector<std::string> LEFT5 = {"Left", "Left", "Left", "Left", "Left"};
const std::vector<std::string> RIGHT5 = {"Right", "Right", "Right", "Right", "Right"};

INSTANTIATE_TEST_SUITE_P(
    Board, BoardMoves,
    ::testing::Values(MoveCase{"UpStopsInRow0", UP5, 4},
                      MoveCase{"DownDoesNotWrapToRow0", DOWN5, 76},
                      MoveCase{"LeftStopsInColumn0", LEFT5, 36},
                      MoveCase{"RightDoesNotWrapToNextRow", RIGHT5, 44},
                      MoveCase{"UpAndDownReturn", {"Up", "Down", "Down", "Up"}, 40},
                      MoveCase{"RepeatedUpStopsInRow0", UP5, 4, true},
                      MoveCase{"RepeatedDownDoesNotWrapToRow0", DOWN5, 76, true},
                      MoveCase{"RepeatedLeftStopsInColumn0", LEFT5, 36, true},
                      MoveCase{"RepeatedRightDoesNotWrapToNextRow", RIGHT5, 44, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Flush calls on the board's OSD since its area was set.
unsigned board_flushes(VdrInstance& vdr) {
  // The board's OSD is recognised by its palette colours and its single area of the board's width.
  // If none is open the test is marked as failed and 0 is returned.
  for (const OsdView& osd : vdr.osds())
    if (!osd.true_color && osd.areas.size() == 1 && osd.areas[0].width == BOARD_SIZE)
      return osd.flushes;
  ADD_FAILURE() << "no board OSD";
  return 0;
}

struct RepeatCase {
  const char* name;
  const char* key;    // sent with VDR's repeat flag
  // Leaves out the paint of the plain Right that follows the key.
  unsigned repaints;  // paints it causes
};

class BoardRepeats : public VdrParamTest<RepeatCase, BoardTest> {};

// The cursor on cell 0 of the study puzzle, an entered 1 that is not the
// most constrained free cell: each key the board acts on would change the
// cell or move the cursor. A plain Right after the key shows it was handled.
TEST_P(BoardRepeats, OnlyArrowsActAndRepaint) {
  const RepeatCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.keys({"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left"});
  Screenshot before = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 0; }, "cursor at 0");
  // The baseline is read once the cursor has arrived at 0, so the paints of the keys leading there
  // are not meant to count for the key under test.
  const unsigned flushes = board_flushes(vdr);
  vdr.repeat_keys({c.key});
  vdr.keys({"Right"});
  Screenshot after = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 1; }, "cursor at 1");
  // The last Flush may be counted just after its pixels show.
  const unsigned expected = flushes + c.repaints + 1;
  // The result of the poll is ignored on purpose: it only gives the count time to arrive. The
  // exact comparison after it fails on too few paints and on too many. A repeated Up expects the
  // baseline + 2, a repeated Red the baseline + 1.
  vdr.poll([&] { return board_flushes(vdr) >= expected; });
  EXPECT_EQ(board_flushes(vdr), expected);
  // The frame has moved from cell 0 to cell 1 between the pictures, so the outer three lines of a
  // cell may differ and are cut off. The rest must be equal, or the repeated key changed a number
  // or a mark.
  for (int pos = 0; pos < 81; pos++)
    EXPECT_EQ(cell_inside(after, pos, 3), cell_inside(before, pos, 3)) << "cell " << pos;
}

// Up and Left cannot move the cursor from cell 0, yet each paints once, which shows that the board
// acted on them. The ignored keys cause no paint at all.
INSTANTIATE_TEST_SUITE_P(
    BoardKeys, BoardRepeats,
    ::testing::Values(RepeatCase{"UpInRow0Repaints", "Up", 1},
                      RepeatCase{"LeftInColumn0Repaints", "Left", 1},
                      RepeatCase{"RedIgnored", "Red", 0}, RepeatCase{"GreenIgnored", "Green", 0},
                      RepeatCase{"YellowIgnored", "Yellow", 0},
                      RepeatCase{"BlueIgnored", "Blue", 0}, RepeatCase{"OkIgnored", "Ok", 0},
                      RepeatCase{"BackIgnored", "Back", 0}, RepeatCase{"ZeroIgnored", "0", 0},
                      RepeatCase{"FiveIgnored", "5", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Cell 9 of the study puzzle may hold only 4, cell 10 holds 2 or 5.
class BoardKeys : public BoardTest {};

// Three rows up and four columns left lead from 40 to 9. Since 4 is the only possible number
// there, the entry is neither an error nor ambiguous and the cell stays black.
TEST_F(BoardKeys, DigitsEnterAndZeroClears) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.keys({"Up", "Up", "Up", "Left", "Left", "Left", "Left", "4"});
  Screenshot four = wait_screen(
      vdr,
      [](const Screenshot& s) {
        // Cell 9 holds no digit before the key, so a count above 20 shows that the 4 has been
        // drawn; expect_cell() asks for the same amount.
        auto c = s.cell(9);
        return cursor_pos(s) == 9 && std::count(c.begin(), c.end(), HALF | Rgb::DIGIT) > 20;
      },
      "4 in cell 9");
  expect_cell(four, 9, Rgb::BLACK, true, Rgb::DIGIT);
  vdr.keys({"0"});
  Screenshot cleared = wait_screen(
      vdr,
      [](const Screenshot& s) {
        auto c = s.cell(9);
        return std::count(c.begin(), c.end(), HALF | Rgb::DIGIT) == 0;
      },
      "cell 9 empty");
  expect_cell(cleared, 9, Rgb::BLACK, false, 0);
}

// Compares pictures of cell 10, which goes from empty to 2, to 5 and back to empty. The cursor
// must stay there throughout, as its frame is part of the pictures.
TEST_F(BoardKeys, RedCyclesThroughThePossibleNumbers) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  vdr.keys({"Up", "Up", "Up", "Left", "Left", "Left"});
  Screenshot empty = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 10; }, "cursor at 10");
  auto cell_changed = [&](const std::vector<uint32_t>& from) {
    // The old picture is captured by value. The returned check outlives the parameter, and it must
    // keep the old pixels for as long as the screen is polled.
    return [&, from](const Screenshot& s) { return s.cell(10) != from; };
  };
  std::vector<std::vector<uint32_t>> cycle;
  std::vector<uint32_t> last = empty.cell(10);
  for (int i = 0; i < 3; i++) {
    vdr.keys({"Red"});
    last = wait_screen(vdr, cell_changed(last), "red " + std::to_string(i + 1)).cell(10);
    cycle.push_back(last);
  }
  // Two numbers are possible, so the third Red must empty the cell again.
  EXPECT_EQ(cycle[2], empty.cell(10));
  // Typing the digits tells which number each earlier picture showed: the first Red gave 2, the
  // second 5.
  vdr.keys({"2"});
  EXPECT_EQ(wait_screen(vdr, cell_changed(cycle[2]), "2 typed").cell(10), cycle[0]);
  vdr.keys({"5"});
  EXPECT_EQ(wait_screen(vdr, cell_changed(cycle[0]), "5 typed").cell(10), cycle[1]);
}

TEST_F(BoardKeys, GreenTogglesAMark) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  // Offset 1 is just inside the cursor frame's line and at the left, away from the mark's
  // triangle, so it shows the plain cell colour even with the cursor on the cell.
  auto corner = [](const Screenshot& s) { return s.at(cell_left(9) + 1, cell_top(9) + 1); };
  vdr.keys({"Up", "Up", "Up", "Left", "Left", "Left", "Left", "Green"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return corner(s) == (HALF | Rgb::MARKED); }, "mark on 9");
  vdr.keys({"Green"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return corner(s) == (HALF | Rgb::BLACK); }, "mark gone");
}

// Cell 10 is the only gap in the solution and the cursor starts at 40, so arriving at 10 can only
// be the jump.
TEST_F(BoardKeys, YellowJumpsToTheFreeCell) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({10}))})));
  vdr.keys({"Yellow"});
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 10; }, "cursor on the free cell");
}

// A full grid is solved but the board is free after loading: a key that the
// board acts on locks it and shows the box; keys it ignores change nothing.
struct FullGridCase {
  const char* name;
  std::vector<std::string> keys;
  int cursor;
};

class BoardFullGrid : public VdrParamTest<FullGridCase, BoardTest> {};

TEST_P(BoardFullGrid, KeysOnAFreeSolvedBoard) {
  const FullGridCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_grid())})));
  EXPECT_FALSE(box_shown(loaded));
  vdr.keys(c.keys);
  Screenshot shot = wait_screen(vdr, box_shown, "the message box");
  EXPECT_EQ(cursor_pos(shot), c.cursor);
}

// Yellow finds no free cell and leaves the cursor at 40, but it still counts as a key the board
// acts on, so the box appears. In the second case Up moves from 40 to 31 and brings the box
// itself.
INSTANTIATE_TEST_SUITE_P(
    BoardKeys, BoardFullGrid,
    ::testing::Values(FullGridCase{"YellowWithoutFreeCellStays", {"Yellow"}, 40},
                      // Had Ok locked the board, Up could not move the cursor.
                      FullGridCase{"OkDoesNothing", {"Ok", "Up"}, 31}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- solving ----

// Rows of the box holding text: first and last row of each band, and the
// text's left and right edge within the band.
struct Band {
  // Coordinates are relative to the box, and the last row and column are included.
  int top, bottom, left, right;
};

// Scans the box without its outer 2 pixels, so the frame is not taken for text. A row with text
// opens a band if the row above had none, and otherwise widens the current one; a row without text
// closes it.
std::vector<Band> text_bands(const Screenshot& s) {
  std::vector<Band> bands;
  bool in = false;
  for (int y = 2; y < 88; y++) {
    // Stays -1 in a row without text, which is how the gap between two lines of text is found.
    int left = -1, right = -1;
    for (int x = 2; x < 388; x++)
      if (s.at(BOARD_LEFT + 10 + x, BOARD_TOP + 10 + y) == BOX_TEXT) {
        if (left < 0) left = x;
        right = x;
      }
    if (left >= 0 && !in) bands.push_back({y, y, left, right});
    if (left >= 0) {
      Band& b = bands.back();
      b.bottom = y;
      b.left = std::min(b.left, left);
      b.right = std::max(b.right, right);
    }
    in = left >= 0;
  }
  return bands;
}

class Solving : public BoardTest {};

// One missing cell is filled with its solution, so this single key completes the puzzle.
TEST_F(Solving, CompletingKeyShowsTwoCentredLines) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({40}))})));
  vdr.keys({std::to_string(solution(40))});
  Screenshot shot = wait_screen(vdr, box_shown, "the message box");
  vdr.snapshot("solved");
  // The box covers offsets 10 to 399 across and 10 to 99 down; the two pixels lie one in from its
  // top left and bottom right corners.
  EXPECT_EQ(shot.at(BOARD_LEFT + 11, BOARD_TOP + 11), BOX_FRAME);
  EXPECT_EQ(shot.at(BOARD_LEFT + 398, BOARD_TOP + 98), BOX_FRAME);
  // Right of and below the box the board shows: margin and a given cell.
  EXPECT_EQ(shot.at(BOARD_LEFT + 406, BOARD_TOP + 50), HALF | Rgb::BACKGROUND);
  EXPECT_EQ(shot.at(BOARD_LEFT + 200, BOARD_TOP + 100), HALF | Rgb::GIVEN);
  std::vector<Band> bands = text_bands(shot);
  ASSERT_EQ(bands.size(), 2u);
  // The widths must differ for the centring check to mean something: two lines of equal width
  // would share their left edge whether each was centred or not.
  EXPECT_NE(bands[0].right - bands[0].left, bands[1].right - bands[1].left);
  for (const Band& b : bands)
    EXPECT_LE(std::abs(b.left - (389 - b.right)), 2) << b.left << ".." << b.right;
  // The space above the first line and below the second may differ by 10 pixels, more than the 2
  // allowed sideways, since the height of the letters in use varies with the text.
  EXPECT_LE(std::abs(bands[0].top - (89 - bands[1].bottom)), 10);
  EXPECT_EQ(cursor_pos(shot), 40);
}

struct NewPuzzleCase {
  const char* name;
  int givens;
};

// Runs with a usual number of givens and with 81, where the new puzzle is already full.
class SolvingOk : public VdrParamTest<NewPuzzleCase, BoardTest> {};

// Up on the locked board leaves the cursor; Ok generates with the settings.
TEST_P(SolvingOk, LockHoldsUntilOkGenerates) {
  const NewPuzzleCase& c = GetParam();
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({40}))},
                                     {"zifora.GivensCount = " + std::to_string(c.givens)})));
  vdr.keys({std::to_string(solution(40))});
  Screenshot solved = wait_screen(vdr, box_shown, "the message box");
  // The keys before Ok would move the cursor, enter a number or set a mark on a free board. Here
  // they must all be swallowed, and Ok alone brings the next puzzle.
  vdr.keys({"Up", "Left", "5", "Red", "Green", "Ok"});
  // With 81 givens the box is there before and after Ok, so its presence cannot tell when the new
  // puzzle has arrived. The wait compares the board with the solved picture instead.
  if (c.givens == 81) {
    // Complete at once: locked again, the box shown again.
    Screenshot shot = wait_screen(
        vdr, [&](const Screenshot& s) { return s.board() != solved.board(); }, "a new puzzle");
    EXPECT_TRUE(box_shown(shot));
    EXPECT_EQ(given_cells(shot, 2), 63);
    EXPECT_EQ(cursor_pos(shot), 40);
  } else {
    Screenshot shot = wait_screen(
        vdr, [](const Screenshot& s) { return !box_shown(s); }, "the box gone");
    EXPECT_EQ(given_cells(shot, 0), c.givens);
    // Cell pos and cell 80 - pos face each other across the centre, as 0 and 80 or 30 and 50 do.
    // Either both are given or neither is.
    for (int pos = 0; pos < 81; pos++)
      EXPECT_EQ(cell_colour(shot, pos) == (HALF | Rgb::GIVEN),
                cell_colour(shot, 80 - pos) == (HALF | Rgb::GIVEN))
          << "symmetric givens at " << pos;
    EXPECT_EQ(cursor_pos(shot), 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Solving, SolvingOk,
                         ::testing::Values(NewPuzzleCase{"Givens30", 30},
                                           NewPuzzleCase{"Givens81", 81}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening the command menu must not count as leaving the solved state, and coming back must not
// free the board.
TEST_F(Solving, BlueStillOpensTheCommandMenuAndReturnKeepsTheLock) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({40}))})));
  vdr.keys({std::to_string(solution(40))});
  wait_screen(vdr, box_shown, "the message box");
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.keys({"Back"});
  // The solved board shows its message again and stays locked: Up keeps the cursor.
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 40 && box_shown(s); },
      "the board with its message");
  vdr.keys({"Up"});
  Screenshot shot = wait_screen(vdr, box_shown, "the message box again");
  EXPECT_EQ(cursor_pos(shot), 40);
}

TEST_F(Solving, BackStillEndsTheScreen) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({40}))})));
  vdr.keys({std::to_string(solution(40))});
  wait_screen(vdr, box_shown, "the message box");
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  // VDR's main menu can open only if the game screen has really given control back, so this
  // confirms more than the missing OSD does.
  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "VDR's main menu");
}

// ---- reopening ----

TEST_F(Board, ReopeningContinuesTheGameAndCursor) {
  ASSERT_TRUE(start_loaded(with_list({study_puzzle()})));
  // The keys enter 4 in cell 9, step to cell 10 and mark it, so the picture holds an entry, a mark
  // and a cursor away from the centre.
  vdr.keys({"Up", "Up", "Up", "Left", "Left", "Left", "Left", "4", "Right", "Green"});
  Screenshot before = wait_screen(
      vdr,
      [](const Screenshot& s) {
        // The mark comes from the last key, so once it shows, the earlier keys have been handled
        // and the picture is complete.
        return cursor_pos(s) == 10 &&
               s.at(cell_left(10) + 1, cell_top(10) + 1) == (HALF | Rgb::MARKED);
      },
      "the mark on 10");
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  Screenshot after = open_board(vdr);
  // Comparing the pixels of the whole board covers the numbers, the mark and the cursor frame at
  // once.
  EXPECT_EQ(after.board(), before.board());
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
