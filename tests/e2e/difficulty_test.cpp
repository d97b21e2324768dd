// Puzzles of a chosen difficulty in a real VDR: made in the background while
// the game screen keeps answering, one kept ready ahead, and a clean stop in
// the middle of a generation; hints on the player's board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "screen/layout.h"
#include "screen/style.h"
#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

namespace fs = std::filesystem;

const char* const HOLD_FILE = "cfg/plugins/zifora/hold";
const char* const READY_LINE = "zifora: a puzzle of difficulty";

// Difficulty "medium"; no generation ends while the hold file exists.
VdrOptions held(bool hold = true) {
  VdrOptions options;
  options.setup = {"zifora.Difficulty = 2"};
  if (hold) options.plugin_files = {{"hold", ""}};
  options.zifora_args = {std::string("--hold-generation={dir}/") + HOLD_FILE};
  return options;
}

fs::path hold_file(const VdrInstance& vdr) { return fs::path(vdr.dir()) / HOLD_FILE; }

int given_cells(const Screenshot& s) {
  int count = 0;
  for (int pos = 0; pos < 81; pos++) count += cell_colour(s, pos) == (HALF | Rgb::GIVEN);
  return count;
}

// The rows of the message box holding text, counted as runs of rows.
int text_lines(const Screenshot& s) {
  int lines = 0;
  bool in = false;
  for (int y = 2; y < 88; y++) {
    bool text = false;
    for (int x = 2; x < 388 && !text; x++)
      text = s.at(BOARD_LEFT + 10 + x, BOARD_TOP + 10 + y) == BOX_TEXT;
    lines += text && !in;
    in = text;
  }
  return lines;
}

// "Generating…": a box of one line over a board without givens.
bool generating(const Screenshot& s) {
  return box_shown(s) && text_lines(s) == 1 && given_cells(s) == 0;
}

bool puzzle_shown(const Screenshot& s) { return !box_shown(s) && given_cells(s) > 0; }

int ready_count(const VdrInstance& vdr) {
  const std::string log = vdr.log();
  int count = 0;
  for (size_t at = log.find(READY_LINE); at != std::string::npos; at = log.find(READY_LINE, at + 1))
    ++count;
  return count;
}

class Generation : public BoardTest {};

TEST_F(Generation, BoardSaysGeneratingAndStillAnswersBackAndBlue) {
  ASSERT_TRUE(start_on_board(held()));
  Screenshot waiting = wait_screen(vdr, generating, "Generating…");
  vdr.snapshot("generating");
  EXPECT_EQ(cursor_pos(waiting), 40);
  // A board key does nothing yet; Blue opens the commands, Back returns.
  vdr.keys({"Up", "Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Generate a new puzzle"); },
                "the command menu");
  vdr.keys({"Back"});
  Screenshot again = wait_screen(vdr, generating, "Generating… again");
  EXPECT_EQ(cursor_pos(again), 40);
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  EXPECT_EQ(ready_count(vdr), 0);

  fs::remove(hold_file(vdr));
  open_board(vdr);
  Screenshot shot = wait_screen(vdr, puzzle_shown, "the puzzle made in the background");
  vdr.snapshot("generated");
  EXPECT_EQ(cursor_pos(shot), 40);
  vdr.stop();
}

TEST_F(Generation, TheNextPuzzleIsReadyBeforeItIsAskedFor) {
  ASSERT_TRUE(start_on_board(held(false)));
  Screenshot first = wait_screen(vdr, puzzle_shown, "the first puzzle");
  // One for the start, one kept ready; then nothing more can be made.
  ASSERT_TRUE(vdr.poll([&] { return ready_count(vdr) == 2; })) << vdr.log();
  std::ofstream(hold_file(vdr)).close();
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Generate a new puzzle"); },
                "the command menu");
  vdr.choose("Generate a new puzzle");
  Screenshot second = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
  EXPECT_TRUE(puzzle_shown(second));
  EXPECT_NE(second.board(), first.board());
  vdr.stop();
}

// VDR ends at once and without errors while a generation runs.
struct StopCase {
  const char* name;
  bool board_open;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopInTheMiddle : public VdrParamTest<StopCase> {};

TEST_P(StopInTheMiddle, OfAGeneration) {
  ASSERT_TRUE(start(held()));
  if (GetParam().board_open) {
    open_board(vdr);
    wait_screen(vdr, generating, "Generating…");
  }
  vdr.stop();
  EXPECT_EQ(ready_count(vdr), 0);
  EXPECT_EQ(vdr.log().find("won't end"), std::string::npos) << vdr.log();
}

INSTANTIATE_TEST_SUITE_P(Generation, StopInTheMiddle,
                         ::testing::Values(StopCase{"BoardOpen", true},
                                           StopCase{"BoardClosed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- hints ----

size_t digit_pixels(const Screenshot& s, int pos, uint32_t digit_rgb) {
  std::vector<uint32_t> cell = s.cell(pos);
  return std::count(cell.begin(), cell.end(), HALF | digit_rgb);
}

bool hinted(const Screenshot& s, int pos) {
  return cell_colour(s, pos) == (HALF | Rgb::HINT) ||
         cell_colour(s, pos) == (HALF | Rgb::HINT_CHANGE);
}

// Ink of the colour in the cell outside the top-left ninth, where the small
// 1 goes, and inside the hint's frame along the cell's edges.
size_t pixels_beside_small_one(const Screenshot& s, int pos, uint32_t rgb) {
  const std::vector<uint32_t> cell = s.cell(pos);
  const int frame = CELL_SIZE / 21;
  size_t count = 0;
  for (int y = frame; y < CELL_SIZE - frame; y++)
    for (int x = frame; x < CELL_SIZE - frame; x++)
      count +=
          (x >= CELL_SIZE / 3 || y >= CELL_SIZE / 3) && cell[y * CELL_SIZE + x] == (HALF | rgb);
  return count;
}

// The cells showing the hint colour.
std::vector<int> hinted_cells(const Screenshot& s) {
  std::vector<int> cells;
  for (int pos = 0; pos < 81; pos++)
    if (hinted(s, pos)) cells.push_back(pos);
  return cells;
}

// Next shows a step, the next Next places its number: two hints each for
// the two open cells solve the puzzle, so both numbers were the solution's.
class Hint : public BoardTest {};

TEST_F(Hint, FirstPressShowsTheStepTheSecondPlacesItsNumber) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({0, 40}))})));
  EXPECT_TRUE(hinted_cells(loaded).empty());
  vdr.keys({"Next"});
  Screenshot shown = wait_screen(
      vdr, [](const Screenshot& s) { return hinted(s, 0); }, "cell 0 shown");
  vdr.snapshot("hint-shown");
  EXPECT_EQ(hinted_cells(shown), std::vector<int>{0});
  EXPECT_GT(digit_pixels(shown, 0, Rgb::BLACK), 0u) << "the small 1";
  EXPECT_EQ(pixels_beside_small_one(shown, 0, Rgb::BLACK), 0u) << "nothing placed yet";
  EXPECT_EQ(cursor_pos(shown), 40);
  vdr.keys({"Next"});
  Screenshot placed = wait_screen(
      vdr, [](const Screenshot& s) { return cell_colour(s, 0) == (HALF | Rgb::BLACK); },
      "cell 0 placed");
  EXPECT_GT(digit_pixels(placed, 0, Rgb::DIGIT), 20u);
  EXPECT_TRUE(hinted_cells(placed).empty());
  EXPECT_FALSE(box_shown(placed));
  vdr.keys({"Next"});
  wait_screen(
      vdr, [](const Screenshot& s) { return hinted(s, 40); }, "cell 40 shown");
  vdr.keys({"Next"});
  wait_screen(vdr, box_shown, "the puzzle solved");
}

// A number that breaks no rule but is not the solution's: the hint moves
// the cursor onto it and shows it; pressed again (here Next after the
// command menu's Hint) it takes the number out.
TEST_F(Hint, AWrongNumberIsPointedAt) {
  std::vector<int> open;
  for (int i = 0; i < 9; i++) open.insert(open.end(), {i, 9 * i});
  Grid givens = solution_without(open);
  Grid current = givens;
  current[0] = 7;  // the solution has 1; row 0 and column 0 are open and box 0 lacks a 7
  ASSERT_NE(solution(0), 7);
  ASSERT_TRUE(start_loaded(with_list({puzzle_text(givens, current, Grid{})})));
  EXPECT_NE(cell_colour(loaded, 0), HALF | Rgb::ERROR) << "no rule broken";
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Hint"); }, "the command menu");
  vdr.choose("Hint");
  Screenshot pointed = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 0; },
      "the cursor on the wrong number");
  vdr.snapshot("wrong-number");
  EXPECT_EQ(hinted_cells(pointed), std::vector<int>{0});
  EXPECT_GT(digit_pixels(pointed, 0, Rgb::BLACK), 20u) << "the number stays";
  vdr.keys({"Right", "Next"});
  wait_screen(
      vdr,
      [](const Screenshot& s) {
        return cursor_pos(s) == 1 && cell_colour(s, 0) == (HALF | Rgb::BLACK);
      },
      "the wrong number out");
}

// ---- the status line of the modern look ----

const Layout MODERN_LAYOUT =
    make_layout({720, 576, {720 * 8 / 100, 576 * 8 / 100, 720 * 87 / 100, 576 * 84 / 100}}, true);

// The status line: the playing time first (its digits all of one width),
// then what the difficulty and the hint add. Ink is what is not the line's
// background.
struct ShownStatus {
  int width = 0;
  std::vector<uint32_t> pixels;  // row by row
  int first = -1, last = -1;     // the columns with ink

  bool ink(int x) const {
    for (size_t at = x; at < pixels.size(); at += width)
      if (pixels[at] != (0xFF000000 | MODERN_STYLE.status_background)) return true;
    return false;
  }
  bool column_equal(const ShownStatus& other, int x) const {
    for (size_t at = x; at < pixels.size(); at += width)
      if (pixels[at] != other.pixels[at]) return false;
    return true;
  }
  // The same text after the first time_width columns of ink: the clock may
  // have moved on, nothing else.
  bool same_after_time(const ShownStatus& other, int time_width) const {
    if (first != other.first || last != other.last) return false;
    for (int x = first + time_width; x <= last; x++)
      if (!column_equal(other, x)) return false;
    return true;
  }
};

ShownStatus status_line(const Screenshot& s) {
  const Rect& r = MODERN_LAYOUT.status;
  ShownStatus line;
  line.width = r.width;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++) line.pixels.push_back(s.at(x, y));
  for (int x = 0; x < r.width; x++)
    if (line.ink(x)) {
      if (line.first < 0) line.first = x;
      line.last = x;
    }
  return line;
}

bool says_something(const Screenshot& s) { return status_line(s).first >= 0; }

// A cell's colour where neither its digit nor the cursor frame is.
uint32_t modern_cell(const Screenshot& s, int pos) {
  const Rect& c = MODERN_LAYOUT.cells[pos];
  return s.at(c.x + c.width / 6, c.y + c.height * 5 / 6);
}

int modern_givens(const Screenshot& s) {
  int count = 0;
  for (int pos = 0; pos < 81; pos++)
    count += modern_cell(s, pos) == (HALF | MODERN_STYLE.cell[CELL_GIVEN]);
  return count;
}

bool modern_hinted(const Screenshot& s, int pos) {
  return modern_cell(s, pos) == (HALF | MODERN_STYLE.cell[CELL_HINT]) ||
         modern_cell(s, pos) == (HALF | MODERN_STYLE.cell[CELL_HINT_CHANGE]);
}

// Blue > "Load a puzzle" > the list's line at index, in the modern look.
Screenshot load_line(VdrInstance& vdr, int index,
                     const std::function<bool(const Screenshot&)>& loaded,
                     bool in_progress = false) {
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Load a puzzle"); }, "command menu");
  vdr.choose("Load a puzzle");
  vdr.wait_menu([](const MenuView& m) { return m.title.find("Zifora list") != std::string::npos; },
                "list menu");
  // The game in progress goes only once the player says so.
  if (in_progress)
    choose_and_answer(vdr, index, true);
  else
    vdr.choose(index);
  return wait_screen(vdr, loaded, "the loaded puzzle");
}

// The text of the status line compared as pixels beyond the clock: the same
// for two puzzles of one difficulty, generated or loaded, different for
// another difficulty and while a hint is shown; a puzzle without a single
// solution shows the clock alone.
class StatusLine : public VdrTest {};

TEST_F(StatusLine, ShowsTheDifficultyOfEveryPuzzleAndTheHint) {
  Grid two_solutions = solution_grid();
  for (int pos = 0; pos < 18; pos++) two_solutions[pos] = 0;  // rows 0 and 1 may swap
  VdrOptions options =
      with_list({numbers_text(solution_without({0, 40})), numbers_text(solution_without({1, 41})),
                 numbers_text(two_solutions)});
  options.setup = {"zifora.Look = 1", "zifora.Difficulty = 1"};
  ASSERT_TRUE(start(options));
  vdr.command("PLUG zifora MAIN");
  const Screenshot generated = wait_screen(
      vdr, [](const Screenshot& s) { return modern_givens(s) > 0 && says_something(s); },
      "an easy puzzle made in the background");
  vdr.snapshot("easy-generated");
  const ShownStatus clock =
      status_line(load_line(vdr, 2, [](const Screenshot& s) { return modern_givens(s) == 63; }));
  ASSERT_GE(clock.first, 0);
  const int time_width = clock.last - clock.first + 1;
  const ShownStatus easy =
      status_line(load_line(vdr, 0, [](const Screenshot& s) { return modern_givens(s) == 79; }));
  EXPECT_GT(easy.last - easy.first + 1, 3 * time_width) << "more than the clock";
  EXPECT_TRUE(easy.same_after_time(status_line(generated), time_width)) << "both easy";
  const Screenshot loaded = grab(vdr);
  const ShownStatus other = status_line(
      load_line(vdr, 1, [&](const Screenshot& s) { return s.board() != loaded.board(); }));
  EXPECT_TRUE(other.same_after_time(easy, time_width));

  vdr.keys({"Next"});
  const Screenshot hint = wait_screen(
      vdr, [](const Screenshot& s) { return modern_hinted(s, 1); }, "the hint");
  vdr.snapshot("hint");
  EXPECT_FALSE(status_line(hint).same_after_time(easy, time_width));
  vdr.keys({"Next"});
  const Screenshot applied = wait_screen(
      vdr, [](const Screenshot& s) { return !modern_hinted(s, 1); }, "applied");
  EXPECT_TRUE(status_line(applied).same_after_time(easy, time_width)) << "the hint's text is gone";
  vdr.stop();

  VdrOptions hard_options;
  hard_options.setup = {"zifora.Look = 1", "zifora.Difficulty = 3"};
  VdrInstance hard_vdr(hard_options);
  ASSERT_TRUE(hard_vdr.running());
  hard_vdr.command("PLUG zifora MAIN");
  const Screenshot hard = wait_screen(
      hard_vdr, [](const Screenshot& s) { return modern_givens(s) > 0 && says_something(s); },
      "a hard puzzle made in the background");
  EXPECT_FALSE(status_line(hard).same_after_time(easy, time_width));
}

// ---- what a shown hint draws, in both looks ----

// With every note filled in, the first step is a naked pair 4 5 in column 1
// (rows 5 and 6), which takes 4 out of rows 1, 2 and 9 of the column.
const char* const PAIR_GIVENS =
    "000300500050010030007004001200000400060090000001006002800700200090080050005009007";
const char* const PAIR_NUMBERS =
    "000300500050010730307004001209000400060090000001006002800700200790080050005009007";

Grid grid_of(const char* digits) {
  Grid grid{};
  for (int pos = 0; pos < 81; pos++) grid[pos] = digits[pos] - '0';
  return grid;
}

int count_of_numbers(const Grid& grid) {
  return int(std::count_if(grid.begin(), grid.end(), [](int n) { return n != 0; }));
}

struct HintLook {
  const char* name;
  int look;
};

void PrintTo(const HintLook& c, std::ostream* os) { *os << c.name; }

class HintLooks : public VdrParamTest<HintLook> {};

// A cell's colour where its number leaves it uncovered, at the layout's place.
uint32_t cell_colour(const Screenshot& s, const Layout& layout, int pos) {
  const Rect& cell = layout.cells[pos];
  return s.at(cell.x + 3, cell.bottom() - 3);
}

// A small digit's place without the hint's frame along the cell's edges.
Rect inside_frame(const Rect& place) {
  const int frame = 2;
  return {place.x + frame, place.y + frame, place.width - 2 * frame, place.height - 2 * frame};
}

std::vector<int> cells_in(const Screenshot& s, const Layout& layout, const Style& style,
                          CellState state) {
  std::vector<int> cells;
  for (int pos = 0; pos < 81; pos++)
    if (cell_colour(s, layout, pos) == (HALF | style.cell[state])) cells.push_back(pos);
  return cells;
}

size_t ink(const Screenshot& s, const Rect& r, uint32_t argb) {
  size_t count = 0;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++) count += s.at(x, y) == argb;
  return count;
}

// A slash across the place of a small digit, from its bottom left to its
// top right: the colour on three quarters of that diagonal at least.
bool struck(const Screenshot& s, const Rect& r, uint32_t argb) {
  const int length = std::min(r.width, r.height) - 2;
  int on = 0;
  for (int i = 0; i < length; i++) on += s.at(r.x + 1 + i, r.bottom() - 1 - i) == argb;
  return on * 4 >= length * 3;
}

// The rows of a small digit's place holding the colour off its slash: the
// struck-out digit's ink height.
int rows_beside_slash(const Screenshot& s, const Rect& r, uint32_t argb) {
  const int width = std::max(1, r.height / 14);
  int first = -1, last = -1;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++)
      if (s.at(x, y) == argb && std::abs((x - r.x - 1) - (r.bottom() - 1 - y)) > width) {
        if (first < 0) first = y;
        last = y;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The hint's cells in their two colours; in them only the step's small
// digits, those it removes struck through, the cell's other notes left
// out; the number a hint placed drawn as certain.
TEST_P(HintLooks, RestingAndChangedCellsTheStepsDigitsAndWhatItRemoves) {
  const Style& style = style_of(GetParam().look);
  const Layout layout = make_layout(
      {720, 576, {720 * 8 / 100, 576 * 8 / 100, 720 * 87 / 100, 576 * 84 / 100}}, style.extras);
  const uint32_t front = style.opaque_digits ? 0xFF000000 : HALF;
  const uint32_t resting_digit = front | style.digit[CELL_HINT];
  const uint32_t changed_digit = front | style.digit[CELL_HINT_CHANGE];
  const uint32_t removed_digit = front | style.removed_digit;
  const Grid pair_givens = grid_of(PAIR_GIVENS);
  const Grid pair_numbers = grid_of(PAIR_NUMBERS);
  std::vector<int> first_row_and_below;
  for (int pos = 0; pos <= 9; pos++) first_row_and_below.push_back(pos);
  VdrOptions options = with_list({puzzle_text(pair_givens, pair_numbers, Grid{}),
                                  numbers_text(solution_without(first_row_and_below))});
  options.setup = {"zifora.Look = " + std::to_string(GetParam().look)};
  ASSERT_TRUE(start(options));
  vdr.command("PLUG zifora MAIN");
  wait_screen(
      vdr, [&](const Screenshot& s) { return !cells_in(s, layout, style, CELL_GIVEN).empty(); },
      "a puzzle made in the background");
  load_line(vdr, 0, [&](const Screenshot& s) {
    return int(cells_in(s, layout, style, CELL_GIVEN).size()) == count_of_numbers(pair_givens);
  });
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Fill in all notes"); }, "commands");
  vdr.choose("Fill in all notes");
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return ink(s, layout.small_digit(36, 4), front | style.note_digit) > 0;
      },
      "the notes");
  vdr.keys({"Next"});
  const std::vector<int> resting = {36, 45}, changed = {0, 9, 72};
  const Screenshot pair = wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return cells_in(s, layout, style, CELL_HINT) == resting &&
               cells_in(s, layout, style, CELL_HINT_CHANGE) == changed;
      },
      "the naked pair");
  vdr.snapshot("naked-pair");
  for (int pos : resting)
    for (int n = 1; n <= 9; n++) {
      SCOPED_TRACE("cell " + std::to_string(pos) + " digit " + std::to_string(n));
      EXPECT_EQ(ink(pair, inside_frame(layout.small_digit(pos, n)), resting_digit) > 0,
                n == 4 || n == 5);
    }
  for (int pos : changed)
    for (int n = 1; n <= 9; n++) {
      SCOPED_TRACE("cell " + std::to_string(pos) + " digit " + std::to_string(n));
      const Rect place = layout.small_digit(pos, n);
      EXPECT_EQ(struck(pair, place, removed_digit), n == 4);
      if (n == 4) {
        EXPECT_GE(rows_beside_slash(pair, place, removed_digit), 12) << "legible";
      }
      EXPECT_EQ(ink(pair, inside_frame(place), changed_digit), 0u) << "only what the step removes";
    }
  vdr.keys({"Next"});
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return cells_in(s, layout, style, CELL_HINT).empty() &&
               cells_in(s, layout, style, CELL_HINT_CHANGE).empty();
      },
      "the pair applied");

  load_line(
      vdr, 1,
      [&](const Screenshot& s) { return cells_in(s, layout, style, CELL_GIVEN).size() == 71; },
      true);
  vdr.keys({"Next"});
  const Screenshot single = wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return cells_in(s, layout, style, CELL_HINT_CHANGE) == std::vector<int>{0};
      },
      "the hidden single");
  vdr.snapshot("hidden-single");
  EXPECT_TRUE(cells_in(single, layout, style, CELL_HINT).empty());
  EXPECT_GT(ink(single, layout.small_digit(0, 1), changed_digit), 0u) << "the small 1";
  // Its peers allow 1 or 4 there: the hint's 1 is certain, a 4 typed there is not.
  vdr.keys({"Next"});
  const Screenshot placed = wait_screen(
      vdr,
      [&](const Screenshot& s) { return cells_in(s, layout, style, CELL_HINT_CHANGE).empty(); },
      "the single placed");
  EXPECT_EQ(cell_colour(placed, layout, 0), HALF | style.cell[CELL_PLAIN]);
  EXPECT_GT(ink(placed, layout.cells[0], front | style.digit[CELL_PLAIN]), 20u) << "the number 1";
  vdr.keys({"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left", "4"});
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return cells_in(s, layout, style, CELL_AMBIGUOUS) == std::vector<int>{0};
      },
      "a typed 4 marked ambiguous");
}

INSTANTIATE_TEST_SUITE_P(Hint, HintLooks,
                         ::testing::Values(HintLook{"Classic", LOOK_CLASSIC},
                                           HintLook{"Modern", LOOK_MODERN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
