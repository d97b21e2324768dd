// Puzzles of a chosen difficulty in a real VDR: made in the background while
// the game screen keeps answering, one kept ready ahead, and a clean stop in
// the middle of a generation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

namespace fs = std::filesystem;

const char* const HOLD_FILE = "cfg/plugins/zifora/hold";
const char* const READY_LINE = "zifora: a puzzle of difficulty";

bool skip() { return !VdrInstance::zifora_available(); }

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
    for (int x = 2; x < 388 && !text; x++) text = s.at(BOARD_LEFT + 10 + x, BOARD_TOP + 10 + y) == BOX_TEXT;
    lines += text && !in;
    in = text;
  }
  return lines;
}

// "Generating…": a box of one line over a board without givens.
bool generating(const Screenshot& s) { return box_shown(s) && text_lines(s) == 1 && given_cells(s) == 0; }

bool puzzle_shown(const Screenshot& s) { return !box_shown(s) && given_cells(s) > 0; }

int ready_count(const VdrInstance& vdr) {
  const std::string log = vdr.log();
  int count = 0;
  for (size_t at = log.find(READY_LINE); at != std::string::npos; at = log.find(READY_LINE, at + 1)) ++count;
  return count;
}

TEST(Generation, BoardSaysGeneratingAndStillAnswersBackAndBlue) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr(held());
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
  Screenshot waiting = wait_screen(vdr, generating, "Generating…");
  vdr.snapshot("generating");
  EXPECT_EQ(cursor_pos(waiting), 40);
  // A board key does nothing yet; Blue opens the commands, Back returns.
  vdr.keys({"Up", "Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Generate a new puzzle"); }, "the command menu");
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

TEST(Generation, TheNextPuzzleIsReadyBeforeItIsAskedFor) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr(held(false));
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
  Screenshot first = wait_screen(vdr, puzzle_shown, "the first puzzle");
  // One for the start, one kept ready; then nothing more can be made.
  ASSERT_TRUE(vdr.poll([&] { return ready_count(vdr) == 2; })) << vdr.log();
  std::ofstream(hold_file(vdr)).close();
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Generate a new puzzle"); }, "the command menu");
  vdr.choose("Generate a new puzzle");
  Screenshot second = wait_screen(vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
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

class StopInTheMiddle : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopInTheMiddle, OfAGeneration) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr(held());
  ASSERT_TRUE(vdr.running());
  if (GetParam().board_open) {
    open_board(vdr);
    wait_screen(vdr, generating, "Generating…");
  }
  vdr.stop();
  EXPECT_EQ(ready_count(vdr), 0);
  EXPECT_EQ(vdr.log().find("won't end"), std::string::npos) << vdr.log();
}

INSTANTIATE_TEST_SUITE_P(Generation, StopInTheMiddle,
                         ::testing::Values(StopCase{"BoardOpen", true}, StopCase{"BoardClosed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
