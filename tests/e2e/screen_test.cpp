// The board on screens of other sizes: scaled, centred, inside VDR's OSD
// area, and laid out again when VDR reports a new OSD size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "screen/layout.h"
#include "screen/style.h"
#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

struct Box {
  int x, y, width, height;
  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
};

// VDR's default OSD area on a screen: 8 % from the left and top, 87 % wide,
// 84 % high (VDR rounds; one pixel of slack).
bool inside_osd_area(const Box& box, int screen_width, int screen_height) {
  return box.x >= screen_width * 8 / 100 - 1 && box.y >= screen_height * 8 / 100 - 1 &&
         box.right() <= screen_width * 95 / 100 + 1 && box.bottom() <= screen_height * 92 / 100 + 1;
}

// The board's OSD: the one with 4-bit areas (VDR's menus are true colour).
bool four_bit_board(const OsdView& o) { return !o.true_color && !o.areas.empty(); }

Box area_box(const OsdView& o, size_t index = 0) {
  const AreaView& a = o.areas.at(index);
  return {o.left + a.x, o.top + a.y, a.width, a.height};
}

// The pixels of a colour in a rectangle, and the rows they span.
int pixels_of(const Screenshot& shot, const Rect& r, uint32_t colour) {
  int count = 0;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++) count += shot.at(x, y) == colour;
  return count;
}

int text_height(const Screenshot& shot, const Rect& r, uint32_t colour) {
  int top = -1, bottom = -1;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++)
      if (shot.at(x, y) == colour) {
        if (top < 0) top = y;
        bottom = y;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

VdrOptions on_screen(const std::string& size) {
  VdrOptions options;
  options.display_args = {"--size=" + size};
  return options;
}

struct ClassicCase {
  const char* name;
  const char* size;
  int width, height;
  int side;  // 410 scaled by height / 576, from rounded cells and gaps
};

void PrintTo(const ClassicCase& c, std::ostream* os) { *os << c.name; }

class ClassicScaled : public VdrParamTest<ClassicCase> {};

TEST_P(ClassicScaled, CentredInsideTheOsdArea) {
  const ClassicCase& c = GetParam();
  ASSERT_TRUE(start(on_screen(c.size)));
  vdr.command("PLUG zifora MAIN");
  OsdView board = vdr.wait_osd(four_bit_board, "the board");
  ASSERT_EQ(board.areas.size(), 1u);
  const Box box = area_box(board);
  EXPECT_EQ(board.areas[0].bpp, 4);
  // A 4-bit area is a whole number of bytes wide: an odd side gets one
  // column more, painted as the margin.
  EXPECT_EQ(box.width, c.side + c.side % 2);
  EXPECT_EQ(box.height, c.side);
  EXPECT_LE(std::abs(box.x + box.width / 2 - c.width / 2), 4);
  EXPECT_LE(std::abs(box.y + box.height / 2 - c.height / 2), 4);
  EXPECT_TRUE(inside_osd_area(box, c.width, c.height));
  // The classic colours: the background in the margin, the cursor on the centre cell.
  Screenshot shot = grab(vdr);
  EXPECT_EQ(shot.width, c.width);
  EXPECT_EQ(shot.at(box.x + 1, box.y + 1), HALF | Rgb::BACKGROUND);
  EXPECT_EQ(shot.at(box.right(), box.y + box.height / 2), HALF | Rgb::BACKGROUND);
  EXPECT_EQ(shot.at(box.x + c.side / 2, box.y + box.height / 2 - c.side / 9 / 2),
            HALF | Rgb::CURSOR);
  vdr.snapshot("board");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicScaled,
                         ::testing::Values(ClassicCase{"Hd1280x720", "1280x720", 1280, 720, 519},
                                           ClassicCase{"FullHd1920x1080", "1920x1080", 1920, 1080,
                                                       771}),
                         [](const auto& info) { return std::string(info.param.name); });

// VDR takes a new screen size within a second and tells the plugin, which
// lays the open board out again.
class Resize : public VdrTest {};

TEST_F(Resize, TheOpenBoardFollowsTheOsdSize) {
  ASSERT_TRUE(start());
  vdr.command("PLUG zifora MAIN");
  OsdView board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                   "the board at 720x576");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 1920x1080").code, 900);
  board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 772; },
                   "the board at 1920x1080 (771 wide, its area 772)");
  EXPECT_LE(std::abs(area_box(board).x + 771 / 2 - 960), 4);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 720x576").code, 900);
  board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                   "the board at 720x576 again");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  EXPECT_EQ(area_box(board).y, BOARD_TOP);
  // Still the game: keys work on it.
  Screenshot before = grab(vdr);
  vdr.keys({"Right"});
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 41; }, "the cursor moved");
  EXPECT_EQ(cursor_pos(before), 40);
}

// The modern look: drawn where the layout puts it, readable on a TV.
struct ModernCase {
  const char* name;
  int width, height;
  bool true_colour;
};

void PrintTo(const ModernCase& c, std::ostream* os) { *os << c.name; }

class ModernBoard : public VdrParamTest<ModernCase> {};

constexpr uint32_t OPAQUE = 0xFF000000;

TEST_P(ModernBoard, CentredReadableWithTheKeyHelp) {
  const ModernCase& c = GetParam();
  const Style& style = MODERN_STYLE;
  VdrOptions options;
  options.setup = {"zifora.Look = 1"};
  options.display_args = {"--size=" + std::to_string(c.width) + "x" + std::to_string(c.height),
                          std::string("--truecolor=") + (c.true_colour ? "on" : "off")};
  ASSERT_TRUE(start(options));
  vdr.command("PLUG zifora MAIN");
  const OsdView osd = vdr.wait_osd(
      [&](const OsdView& o) {
        return o.true_color == c.true_colour && o.areas.size() == (c.true_colour ? 1u : 4u);
      },
      "the board");
  const Layout l = make_layout(
      {c.width,
       c.height,
       {c.width * 8 / 100, c.height * 8 / 100, c.width * 87 / 100, c.height * 84 / 100}},
      true);
  const Box whole = area_box(osd, 0);
  if (c.true_colour) {
    EXPECT_EQ(osd.areas[0].bpp, 32);
    EXPECT_EQ(whole.x, l.whole().x);
    EXPECT_EQ(whole.y, l.whole().y);
    EXPECT_EQ(whole.width, l.whole().width);
    EXPECT_EQ(whole.height, l.whole().height);
  } else {
    const Rect expected[] = {l.board, l.help, l.status, l.digits_row};
    for (size_t a = 0; a < 4; a++) {
      SCOPED_TRACE(a);
      const Box box = area_box(osd, a);
      EXPECT_EQ(osd.areas[a].bpp, 4);
      EXPECT_EQ(box.x, expected[a].x);
      EXPECT_EQ(box.y, expected[a].y);
      EXPECT_EQ(box.width, expected[a].width + expected[a].width % 2);
      EXPECT_EQ(box.height, expected[a].height);
    }
  }
  // Centred (across, and with its lines from top to bottom), large, and
  // with its key help inside VDR's OSD area.
  const Box board{l.board.x, l.board.y, l.board.width, l.board.height};
  EXPECT_LE(std::abs(board.x + board.width / 2 - c.width / 2), 4);
  EXPECT_LE(std::abs(l.whole().y + l.whole().height / 2 - c.height / 2), 4);
  EXPECT_GE(board.height, 0.6 * c.height);
  EXPECT_LE(board.height, 0.8 * c.height);
  EXPECT_TRUE(inside_osd_area(whole, c.width, c.height));
  EXPECT_GT(l.help.y, board.bottom());
  EXPECT_TRUE(
      inside_osd_area({l.help.x, l.help.y, l.help.width, l.help.height}, c.width, c.height));

  const Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(l.keys[3].x + 2, l.keys[3].y + 2) != 0; },
      "the key help");
  ASSERT_EQ(shot.width, c.width);
  // Cells and gaps take the transparency; digits and the cursor are opaque.
  EXPECT_EQ(shot.at(board.x + 1, board.y + 1), HALF | style.background);
  const Rect& centre = l.cells[40];
  EXPECT_EQ(shot.at(centre.x + centre.width / 2, centre.y - 1), OPAQUE | style.cursor);
  EXPECT_EQ(shot.at(centre.x - 1, centre.y + centre.height / 2), OPAQUE | style.cursor);
  int givens = 0;
  for (int pos = 0; pos < 81; pos++) {
    const Rect& cell = l.cells[pos];
    if (pos == 40 || shot.at(cell.x + 2, cell.y + 2) != (HALF | style.cell[CELL_GIVEN])) continue;
    givens++;
    int top = -1, bottom = -1;
    for (int y = cell.y; y <= cell.bottom(); y++)
      for (int x = cell.x; x <= cell.right(); x++)
        if (shot.at(x, y) == (OPAQUE | style.digit[CELL_GIVEN])) {
          if (top < 0) top = y;
          bottom = y;
        }
    ASSERT_GE(top, 0) << "no opaque digit in given cell " << pos;
    EXPECT_GE(bottom - top + 1, 0.4 * cell.height) << "digit of cell " << pos;
  }
  EXPECT_GT(givens, 0);
  // The four colour keys, each a label in its colour with its text on it.
  for (int k = 0; k < KEY_COLOURS; k++) {
    SCOPED_TRACE(k);
    const Rect& key = l.keys[k];
    EXPECT_TRUE(l.help.contains(key));
    EXPECT_EQ(shot.at(key.x + 1, key.y + 1), OPAQUE | style.key[k]);
    int text = 0;
    for (int x = key.x; x <= key.right(); x++)
      text += shot.at(x, key.y + key.height / 2) == (OPAQUE | style.key_text[k]);
    EXPECT_GT(text, 0) << "no text on the label";
  }
  // The numbers left: each on its tile, with its count, as tall as the key help's text;
  // a number the random puzzle gives nine times is done, dimmed.
  const std::string puzzle = vdr.command("PLUG zifora GET").text();
  ASSERT_GE(puzzle.size(), 89u);
  const int label_height = text_height(shot, l.keys[KEY_BLUE], OPAQUE | style.key_text[KEY_BLUE]);
  for (int n = 1; n <= 9; n++) {
    SCOPED_TRACE(n);
    const Rect& tile = l.digit_tiles[n - 1];
    EXPECT_TRUE(inside_osd_area({tile.x, tile.y, tile.width, tile.height}, c.width, c.height));
    EXPECT_EQ(shot.at(tile.x + 1, tile.y + 1), OPAQUE | style.digits_tile);
    const bool done = std::count(puzzle.begin(), puzzle.begin() + 89, char('0' + n)) == 9;
    EXPECT_GE(
        text_height(shot, l.left_digit(n), OPAQUE | (done ? style.digits_done : style.digits_text)),
        label_height);
    EXPECT_EQ(pixels_of(shot, l.left_count(n), OPAQUE | style.digits_count) > 0, !done);
  }
  vdr.snapshot("board");
}

INSTANTIATE_TEST_SUITE_P(Looks, ModernBoard,
                         ::testing::Values(ModernCase{"Sd720x576TrueColour", 720, 576, true},
                                           ModernCase{"Sd720x576FourBit", 720, 576, false},
                                           ModernCase{"FullHd1920x1080TrueColour", 1920, 1080,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the modern board in true colour, then chooses the list's first
// puzzle through the command menu.
void choose_first_on_modern_board(VdrInstance& vdr) {
  vdr.command("PLUG zifora MAIN");
  vdr.wait_osd([](const OsdView& o) { return o.true_color && o.areas.size() == 1; }, "the board");
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& menu) { return menu.has_item("Load a puzzle"); },
                "the command menu");
  vdr.choose("Load a puzzle");
  vdr.wait_menu(
      [](const MenuView& menu) { return menu.title.find("Zifora list") != std::string::npos; },
      "the list");
  vdr.keys({"Ok"});
}

// The numbers left under the modern board: every 9 and one 5 open, so 5
// and 9 have counts and the others are done, dimmed; a tenth 1 breaks a rule
// and takes the 1 out of the done ones; the last 5 makes 5 done.
struct DigitsCase {
  const char* name;
  int width, height;
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

class DigitsLeft : public VdrParamTest<DigitsCase> {};

TEST_P(DigitsLeft, CountsAndDoneNumbersUnderTheBoard) {
  const DigitsCase& c = GetParam();
  const Style& style = MODERN_STYLE;
  Grid givens = solution_grid();
  for (int pos = 0; pos < 81; pos++)
    if (solution(pos) == 9) givens[pos] = 0;
  ASSERT_EQ(solution(36), 5);
  ASSERT_EQ(solution(40), 9);
  givens[36] = 0;
  VdrOptions options = with_list({numbers_text(givens)}, {"zifora.Look = 1"});
  options.display_args = {"--size=" + std::to_string(c.width) + "x" + std::to_string(c.height)};
  ASSERT_TRUE(start(options));
  const Layout l = make_layout(
      {c.width,
       c.height,
       {c.width * 8 / 100, c.height * 8 / 100, c.width * 87 / 100, c.height * 84 / 100}},
      true);
  const uint32_t text = OPAQUE | style.digits_text;
  const uint32_t done = OPAQUE | style.digits_done;
  const uint32_t count = OPAQUE | style.digits_count;
  // The numbers (1..9) drawn done: dimmed, without a count.
  const auto done_numbers = [&](const Screenshot& s) {
    std::string numbers;
    for (int n = 1; n <= 9; n++) {
      const bool dimmed = pixels_of(s, l.left_digit(n), done) > 0 &&
                          pixels_of(s, l.left_digit(n), text) == 0 &&
                          pixels_of(s, l.left_count(n), count) == 0;
      const bool counted =
          pixels_of(s, l.left_digit(n), text) > 0 && pixels_of(s, l.left_count(n), count) > 0;
      if (dimmed == counted) return std::string("?");
      if (dimmed) numbers += char('0' + n);
    }
    return numbers;
  };
  choose_first_on_modern_board(vdr);
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return done_numbers(s) == "1234678"; }, "5 and 9 to place");
  for (int n = 1; n <= 9; n++)
    EXPECT_EQ(shot.at(l.digit_tiles[n - 1].x + 1, l.digit_tiles[n - 1].y + 1),
              OPAQUE | style.digits_tile)
        << n;
  vdr.snapshot("digits-left");
  vdr.keys({"1"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return done_numbers(s) == "234678"; }, "a tenth 1");
  vdr.keys({"9", "Left", "Left", "Left", "Left", "5"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return done_numbers(s) == "12345678"; }, "the last 5");
}

INSTANTIATE_TEST_SUITE_P(Screens, DigitsLeft,
                         ::testing::Values(DigitsCase{"Sd720x576", 720, 576},
                                           DigitsCase{"FullHd1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// Solving on the modern board: the message box in true colour, the key help
// in notes mode and after solving, then OK.
class ModernSolving : public VdrTest {};

TEST_F(ModernSolving, MessageBoxShowsAndOkStartsANewPuzzle) {
  Grid givens = solution_grid();
  givens[40] = 0;
  VdrOptions options = with_list({numbers_text(givens)}, {"zifora.Look = 1"});
  options.display_args = {"--size=1920x1080"};
  ASSERT_TRUE(start(options));
  const Layout l = make_layout({1920, 1080, {153, 86, 1670, 907}}, true);
  const Style& style = MODERN_STYLE;
  const uint32_t white = OPAQUE | style.notes_cursor;
  const Rect& m = l.message;
  choose_first_on_modern_board(vdr);
  vdr.wait_osd([](const OsdView& o) { return o.true_color && o.areas.size() == 1; },
               "the board again");
  // Notes mode: the colour keys do as before, so their labels stay.
  vdr.keys({"Info"});
  Screenshot notes = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(l.cells[40].x - 1, l.cells[40].y) == white; },
      "the notes-mode cursor");
  for (int k = 0; k < KEY_COLOURS; k++)
    EXPECT_EQ(notes.at(l.keys[k].x + 1, l.keys[k].y + 1), OPAQUE | style.key[k]) << k;
  vdr.keys({"Info", std::to_string(solution(40))});
  const uint32_t frame = 0xFFFC1414;
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(m.x, m.y + m.height / 2) == frame; },
      "the message box");
  EXPECT_EQ(shot.at(m.right(), m.y + m.height / 2), frame);
  EXPECT_EQ(shot.at(m.x + m.width / 2, m.y), frame);
  // Solved: OK's label where Red, Green and Yellow stood, which do nothing now; Blue stays.
  const Rect& ok = l.ok_key;
  EXPECT_EQ(shot.at(ok.x + 1, ok.y + 1), OPAQUE | style.status_background);
  EXPECT_EQ(shot.at(l.keys[KEY_YELLOW].right() - 1, ok.y + 1), OPAQUE | style.status_background);
  EXPECT_GT(pixels_of(shot, ok, OPAQUE | style.status_text), 0);
  for (int k = 0; k < KEY_BLUE; k++)
    EXPECT_EQ(pixels_of(shot, l.keys[k], OPAQUE | style.key[k]), 0) << k;
  EXPECT_EQ(shot.at(l.keys[KEY_BLUE].x + 1, l.keys[KEY_BLUE].y + 1), OPAQUE | style.key[KEY_BLUE]);
  vdr.snapshot("solved");
  vdr.keys({"Ok"});
  Screenshot next = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(m.x, m.y + m.height / 2) != frame; },
      "a new puzzle");
  for (int k = 0; k < KEY_COLOURS; k++)
    EXPECT_EQ(next.at(l.keys[k].x + 1, l.keys[k].y + 1), OPAQUE | style.key[k]) << k;
}

// A snapshot right after a key shows what the key drew, whole: the command
// menu that Blue opens is flushed by VDR only on the pass after the key,
// while the board's OSD closing flushed during it. At 1920x1080 under LCARS
// the menu takes long to draw, so an early snapshot would be empty.
class Snapshots : public VdrTest {};

TEST_F(Snapshots, TakenRightAfterAKeyShowWhatItDrew) {
  VdrOptions options;
  options.setup = {"zifora.Look = 1", "OSDSkin = lcars"};
  options.display_args = {"--size=1920x1080"};
  ASSERT_TRUE(start(options));
  vdr.command("PLUG zifora MAIN");
  vdr.wait_osd([](const OsdView& o) { return o.true_color; }, "the board");
  const auto covered = [](const Screenshot& s) {
    size_t count = 0;
    for (uint32_t p : s.pixels) count += (p >> 24) > 0;
    return s.pixels.empty() ? 0.0 : double(count) / s.pixels.size();
  };
  for (int round = 0; round < 5; round++) {
    SCOPED_TRACE(round);
    vdr.keys({"Blue"});
    EXPECT_GT(covered(grab(vdr)), 0.5) << "the command menu";
    EXPECT_TRUE(vdr.menu().has_item("Undo"));
    vdr.keys({"Back"});
    EXPECT_GT(covered(grab(vdr)), 0.2) << "the board";
  }
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
