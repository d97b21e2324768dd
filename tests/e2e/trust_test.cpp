// What the player did stays, in a real VDR: a solved board after Back and
// a restart, the undo history after a restart, the game in progress before
// a new puzzle, the wrong-number hint, and STATUS telling them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// STATUS as key -> value: cursor, status, solved, mistakes, history.
std::map<std::string, std::string> status(VdrInstance& vdr) {
  const Reply reply = vdr.command("PLUG zifora STATUS");
  EXPECT_EQ(reply.code, 900) << reply.text();
  std::map<std::string, std::string> lines;
  for (const std::string& line : reply.lines) {
    const size_t space = line.find(' ');
    lines[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return lines;
}

std::string get(VdrInstance& vdr) { return vdr.command("PLUG zifora GET").text(); }

size_t digit_pixels(const Screenshot& s, int pos) {
  const std::vector<uint32_t> cell = s.cell(pos);
  return std::count(cell.begin(), cell.end(), HALF | Rgb::DIGIT);
}

bool has_number(const Screenshot& s, int pos) { return digit_pixels(s, pos) > 20; }

// From the centre, where the board opens, to cell 0.
void to_top_left(VdrInstance& vdr) {
  vdr.keys({"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left"});
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 0; }, "the cursor on cell 0");
}

// ---- a solved game stays solved ----

class SolvedGame : public BoardTest {};

TEST_F(SolvedGame, StaysLockedWithItsCongratulationsAfterBackAndARestart) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without({40}))})));
  EXPECT_EQ(status(vdr)["solved"], "0");
  vdr.keys({std::to_string(solution(40))});
  wait_screen(vdr, box_shown, "the congratulations");
  EXPECT_EQ(status(vdr)["solved"], "1");
  // STATUS tells the congratulations.
  EXPECT_EQ(status(vdr)["message"].rfind("Congratulations! / ", 0), 0u) << status(vdr)["message"];
  // Closed and opened: the congratulations again, the board locked.
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  open_board(vdr);
  wait_screen(vdr, box_shown, "the congratulations after Back");
  vdr.keys({"Up", "Red"});
  Screenshot locked = wait_screen(vdr, box_shown, "the congratulations after Up");
  EXPECT_EQ(cursor_pos(locked), 40);
  // Back from the command menu: still locked.
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.keys({"Back"});
  wait_screen(
      vdr, [](const Screenshot& s) { return box_shown(s) && cursor_pos(s) == 40; },
      "the congratulations after the command menu");
  vdr.keys({"Up"});
  EXPECT_EQ(cursor_pos(grab(vdr)), 40);
  // VDR restarted: the same.
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(status(vdr)["solved"], "1");
  open_board(vdr);
  Screenshot restarted = wait_screen(vdr, box_shown, "the congratulations after a restart");
  vdr.snapshot("solved-after-restart");
  EXPECT_EQ(cursor_pos(restarted), 40);
  // Ok starts a new puzzle.
  const std::string solved = get(vdr);
  vdr.keys({"Ok"});
  wait_screen(
      vdr, [](const Screenshot& s) { return !box_shown(s) && cursor_pos(s) == 40; },
      "a new puzzle");
  EXPECT_NE(get(vdr), solved);
  EXPECT_EQ(status(vdr)["solved"], "0");
}

// ---- the game in progress is asked for ----

struct DiscardCase {
  const char* name;
  const char* entry;  // of the command menu
  bool from_list;     // the entry opens the list, whose second puzzle is taken
};

class DiscardGame : public VdrParamTest<DiscardCase, BoardTest> {};

// Loaded with a number in it, the game is in progress: Back keeps it, Ok lets it go.
TEST_P(DiscardGame, AsksAndBackKeepsTheGame) {
  const DiscardCase& c = GetParam();
  Grid current = open_rows();
  current[0] = solution(0);
  const std::string played = puzzle_text(open_rows(), current, Grid{});
  ASSERT_TRUE(start_loaded(with_list(
      {played,
       numbers_text(solution_without({0, 40}))})));  // a new puzzle untouched: nothing to ask
  const std::string before = get(vdr);
  ASSERT_EQ(before, played);
  const auto ask = [&](bool discard) {
    vdr.keys({"Blue"});
    vdr.wait_title("Commands");
    if (c.from_list) {
      vdr.choose(c.entry);
      vdr.wait_menu([](const MenuView& m) { return m.items.size() == 2; }, "the list");
      vdr.keys({"Down"});
      vdr.wait_menu([](const MenuView& m) { return m.current == 1; }, "the second puzzle");
      ok_and_answer(vdr, discard);
    } else {
      choose_and_answer(vdr, c.entry, discard);
    }
  };
  ask(false);
  Screenshot kept = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 40; }, "the board kept");
  EXPECT_EQ(get(vdr), before);
  EXPECT_TRUE(has_number(kept, 0));
  ask(true);
  EXPECT_TRUE(vdr.poll([&] { return get(vdr) != before; })) << get(vdr);
  Screenshot after = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 40; }, "the board after");
  EXPECT_FALSE(has_number(after, 0) && get(vdr).substr(0, 1) == "_");
}

INSTANTIATE_TEST_SUITE_P(Commands, DiscardGame,
                         ::testing::Values(DiscardCase{"Generate", "Generate a new puzzle", false},
                                           DiscardCase{"Reset", "Reset the puzzle", false},
                                           DiscardCase{"Today", "Today's puzzle", false},
                                           DiscardCase{"Load", "Load a puzzle", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question as VDR shows it, and no question for a game without progress.
TEST_F(DiscardGame, TheQuestionOnTheScreenAndNoneWithoutProgress) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(open_rows())})));
  const std::string untouched = get(vdr);
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.choose("Reset the puzzle");  // nothing to lose: no question
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 40; }, "the board");
  const std::vector<std::string> shown = vdr.messages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), DISCARD_QUESTION), 0);
  to_top_left(vdr);
  vdr.keys({std::to_string(solution(0))});
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.choose("Reset the puzzle");
  vdr.wait_message(DISCARD_QUESTION);
  vdr.snapshot("question");
  vdr.keys({"Ok"});
  EXPECT_TRUE(vdr.poll([&] { return get(vdr) == untouched; })) << get(vdr);
}

// ---- the wrong-number hint goes on ----

class WrongNumberHint : public BoardTest {};

TEST_F(WrongNumberHint, TheSecondPressTakesTheNumberOutAndTheNextHintGoesOn) {
  // Row 0 and column 0 open: one solution, and a 7 at cell 0 breaks no rule.
  std::vector<int> open;
  for (int i = 0; i < 9; i++) open.insert(open.end(), {i, 9 * i});
  ASSERT_NE(solution(0), 7);
  ASSERT_TRUE(start_loaded(with_list({numbers_text(solution_without(open))})));
  to_top_left(vdr);
  vdr.keys({"7"});
  wait_screen(
      vdr, [](const Screenshot& s) { return has_number(s, 0); }, "the wrong number");
  vdr.keys({"Next"});
  EXPECT_NE(status(vdr)["status"].find("Wrong number in row 1, column 1"), std::string::npos)
      << status(vdr)["status"];
  vdr.keys({"Next"});
  wait_screen(
      vdr,
      [](const Screenshot& s) {
        return cell_colour(s, 0) == (HALF | Rgb::BLACK) && cursor_pos(s) == 0;
      },
      "the wrong number out");
  vdr.snapshot("wrong-number-out");
  EXPECT_EQ(get(vdr).substr(0, 1), "_");
  EXPECT_EQ(status(vdr)["history"], "2 0");
  // One undo step brings it back.
  vdr.keys({"FastRew"});
  wait_screen(
      vdr, [](const Screenshot& s) { return has_number(s, 0); }, "the number back");
  vdr.keys({"FastFwd", "Next"});
  const std::string hint = status(vdr)["status"];
  EXPECT_EQ(hint.find("Wrong number"), std::string::npos) << hint;
  EXPECT_GT(hint.size(), 8u) << hint;
}

// ---- the undo history survives ----

class UndoHistory : public BoardTest {};

TEST_F(UndoHistory, SurvivesARestartWithItsRedoSteps) {
  ASSERT_TRUE(start_loaded(with_list({numbers_text(open_rows())})));
  to_top_left(vdr);
  vdr.keys({std::to_string(solution(0)), "Right", std::to_string(solution(1)), "Right", "Green",
            "FastRew"});
  EXPECT_EQ(status(vdr)["history"], "2 1");
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(status(vdr)["history"], "2 1");
  open_board(vdr);
  vdr.keys({"FastFwd"});
  wait_screen(
      vdr,
      [](const Screenshot& s) {
        return s.at(cell_left(2) + 1, cell_top(2) + 1) == (HALF | Rgb::MARKED);
      },
      "the mark redone");
  vdr.keys({"FastRew", "FastRew", "FastRew"});
  Screenshot undone = wait_screen(
      vdr, [](const Screenshot& s) { return !has_number(s, 0) && !has_number(s, 1); },
      "both numbers undone");
  EXPECT_EQ(status(vdr)["history"], "0 3");
  vdr.keys({"FastFwd"});
  wait_screen(
      vdr, [](const Screenshot& s) { return has_number(s, 0) && !has_number(s, 1); },
      "the first number redone");
}

// ---- numbers against the solution ----

struct MarkCase {
  const char* name;
  int mark_errors;
  uint32_t colour;  // of cell 0 with a 7 that breaks no rule
  bool counted;     // the status line says the mistakes
};

class MarkErrors : public VdrParamTest<MarkCase, BoardTest> {};

// A number that breaks no rule but is not the solution's: red at once by
// the solution, a mistake each time it is entered, kept over a restart.
TEST_P(MarkErrors, AWrongNumberShowsAndCountsAMistake) {
  const MarkCase& c = GetParam();
  std::vector<int> open;
  for (int i = 0; i < 9; i++) open.insert(open.end(), {i, 9 * i});
  VdrOptions options = with_list({numbers_text(solution_without(open))});
  options.setup = {"zifora.MarkErrors = " + std::to_string(c.mark_errors)};
  ASSERT_TRUE(start_loaded(options));
  to_top_left(vdr);
  vdr.keys({"7"});
  Screenshot wrong = wait_screen(
      vdr, [&](const Screenshot& s) { return cell_colour(s, 0) == (HALF | c.colour); },
      "the 7 in its colour");
  vdr.snapshot("wrong-number");
  EXPECT_EQ(status(vdr)["mistakes"], "1");
  EXPECT_EQ(status(vdr)["status"].find("Mistakes: 1") != std::string::npos, c.counted)
      << status(vdr)["status"];
  // Undo takes none back; entered again, it counts again.
  vdr.keys({"FastRew", "7"});
  EXPECT_EQ(status(vdr)["mistakes"], "2");
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(status(vdr)["mistakes"], "2");
  const std::string stats = vdr.command("PLUG zifora STATS").text();
  EXPECT_NE(stats.find("mean=- flawless=0\n"), std::string::npos) << stats;
  EXPECT_NE(stats.find("streak=0 flawless=0"), std::string::npos) << stats;
}

INSTANTIATE_TEST_SUITE_P(Setting, MarkErrors,
                         ::testing::Values(MarkCase{"BySolution", 2, Rgb::ERROR, true},
                                           MarkCase{"ByTheRules", 1, Rgb::AMBIGUOUS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- STATUS tells them ----

class Status : public VdrTest {};

TEST_F(Status, TellsSolvedMistakesAndTheHistory) {
  ASSERT_TRUE(start(with_list({numbers_text(solution_without({0, 1, 40}))})));
  std::map<std::string, std::string> shown = status(vdr);
  EXPECT_EQ(shown["solved"], "0");
  EXPECT_EQ(shown["mistakes"], "0");
  EXPECT_EQ(shown["history"], "0 0");
  open_board(vdr);
  load_first(vdr);
  to_top_left(vdr);
  vdr.keys({std::to_string(solution(0)), "Right", std::to_string(solution(1))});
  EXPECT_EQ(status(vdr)["history"], "2 0");
  vdr.keys({"FastRew"});
  EXPECT_EQ(status(vdr)["history"], "1 1");
  vdr.keys({"FastFwd"});
  for (int k = 0; k < 4; k++) vdr.keys({"Down"});
  vdr.keys({"Right", "Right", "Right"});
  vdr.keys({std::to_string(solution(40))});
  wait_screen(vdr, box_shown, "the congratulations");
  shown = status(vdr);
  EXPECT_EQ(shown["solved"], "1");
  EXPECT_EQ(shown["history"], "3 0");
  const std::string help = vdr.command("PLUG zifora HELP STATUS").text();
  for (const char* line : {"solved 0|1", "mistakes N", "history UNDO REDO"})
    EXPECT_NE(help.find(line), std::string::npos) << help;
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
