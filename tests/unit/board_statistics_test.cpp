// The board controller counting games in the statistics: the first change
// starts a game, a hint shown takes away "unaided", solving counts with its
// time, a new best says so, and today's puzzle has its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board_controller.h"

namespace {

using namespace ZiforaPlugin;
using ZiforaPlugin::StatsLine;

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";
const int32_t DAY = ZiforaPlugin::day_number(2026, 12, 25);
const char NO_GAMES[] = "easy started=0 solved=0 unaided=0 best=- mean=- flawless=0";

std::string givens_without(const std::vector<int>& open) {
  std::string givens = SOLUTION;
  for (int p : open) givens[p] = '_';
  return givens;
}

// The first row open: cell 0 may hold 1 or 4 (the solution has 1).
const std::string FIRST_ROW_OPEN = givens_without({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
// The centre open: 1 solves it.
const std::string ONE_OPEN = givens_without({40});

const char* untranslated(const char* phrase) { return phrase; }

// A board counted in statistics, each save counted; the cursor on cell 0.
struct CountedBoard {
  CountedBoard() : controller(play, setup, untranslated, [] { return false; }) {
    StatsLink link;
    link.stats = &stats;
    link.changed = [this] {
      ++saves;
      solved_when_saved = play.solved;
    };
    link.today = [this] { return today; };
    controller.count_in(std::move(link));
  }

  // A new puzzle, painted as the game screen does after one.
  void start(const std::string& givens, bool daily = false) {
    controller.state(now);
    controller.painted();
    play.puzzle = Zifora::Puzzle(givens.c_str());
    play.new_game();
    play.game_day = daily ? today : NO_DAY;
    count_new_game(stats, play);
  }

  // One character a key: 0-9 digits, R G Y colour keys, i Info, u undo, h hint, > right.
  void press(const std::string& keys) {
    for (char c : keys) {
      BoardKey key = BoardKey::OTHER;
      if (c >= '0' && c <= '9') key = digit_key(unsigned(c - '0'));
      if (c == 'R') key = BoardKey::RED;
      if (c == 'G') key = BoardKey::GREEN;
      if (c == 'Y') key = BoardKey::YELLOW;
      if (c == 'i') key = BoardKey::INFO;
      if (c == 'u') key = BoardKey::UNDO;
      if (c == 'h') key = BoardKey::HINT;
      if (c == '>') key = BoardKey::RIGHT;
      if (controller.key(key, now) != BoardAction::NONE) {
        message = controller.state(now).message;
        controller.painted();
      }
    }
  }

  // A game of ONE_OPEN solved after seconds; the message it ends with.
  std::string solve(uint64_t seconds, const std::string& keys = "1") {
    start(ONE_OPEN);
    play.curr = 40;
    controller.track_time(true, now);
    now += seconds * 1000;
    press(keys);
    controller.track_time(true, now);
    return message;
  }

  std::string line(StatsLine which) const {
    const std::string reply = stats.reply(today);
    size_t from = 0;
    for (int i = 0; i < int(which); ++i) from = reply.find('\n', from) + 1;
    return reply.substr(from, reply.find('\n', from) - from);
  }

  PlayState play;
  SetupData setup;
  ZiforaPlugin::Statistics stats;
  int32_t today = DAY;
  int saves = 0;
  bool solved_when_saved = false;  // play.solved as the last save found it
  uint64_t now = 0;
  std::string message;
  BoardController controller;
};

struct StartCase {
  const char* keys;
  bool started;
};

// The first change of a number, note, mark or Red starts the game; keys
// that change nothing do not.
TEST(BoardStatistics, TheFirstChangeStartsTheGame) {
  const StartCase CASES[] = {{"", false},  {">>Y", false}, {"i", false},    {"u", false},
                             {"h", false}, {"1", true},    {"i5", true},    {"G", true},
                             {"R", true},  {"10", true},   {"1>2>3", true}, {"hh", true},
                             {"ii5", true}};
  for (const StartCase& c : CASES) {
    SCOPED_TRACE(c.keys);
    CountedBoard board;
    board.start(FIRST_ROW_OPEN);
    board.press(c.keys);
    EXPECT_EQ(board.line(StatsLine::EASY),
              c.started ? "easy started=1 solved=0 unaided=0 best=- mean=- flawless=0" : NO_GAMES);
  }
}

// Saved when the counts change: the first change, not the second.
TEST(BoardStatistics, SavedAfterEachChangeOfTheCounts) {
  CountedBoard board;
  board.start(FIRST_ROW_OPEN);
  board.press(">>");
  EXPECT_EQ(board.saves, 0);
  board.press("3");
  EXPECT_EQ(board.saves, 1);
  board.press(">4");
  EXPECT_EQ(board.saves, 1);
  board.press("h");  // the hint shown is kept
  EXPECT_EQ(board.saves, 2);
  board.press("h");
  EXPECT_EQ(board.saves, 2);
}

TEST(BoardStatistics, SolvingCountsWithItsTimeAndSaysANewBest) {
  CountedBoard board;
  const std::string first = board.solve(65);
  EXPECT_EQ(first, "Congratulations!\nPress OK to start a new puzzle\nSolved in 1:05");
  EXPECT_EQ(board.line(StatsLine::EASY),
            "easy started=1 solved=1 unaided=1 best=65 mean=65 flawless=1");
  EXPECT_EQ(board.solve(30),
            "Congratulations!\nPress OK to start a new puzzle\nSolved in 0:30\nA new best time!");
  EXPECT_EQ(board.solve(40), "Congratulations!\nPress OK to start a new puzzle\nSolved in 0:40");
  EXPECT_EQ(board.line(StatsLine::EASY),
            "easy started=3 solved=3 unaided=3 best=30 mean=45 flawless=3");
  // Without the time shown, it still says a new best.
  board.controller.show_time(false);
  EXPECT_EQ(board.solve(20), "Congratulations!\nPress OK to start a new puzzle\nA new best time!");
}

// A hint shown, or applied, is no unaided solve; a solved game counts once.
TEST(BoardStatistics, AHintedSolveIsNotUnaided) {
  CountedBoard board;
  board.solve(10, "hh");
  EXPECT_EQ(board.line(StatsLine::EASY),
            "easy started=1 solved=1 unaided=0 best=10 mean=10 flawless=0");
  board.press("1o1");
  EXPECT_EQ(board.line(StatsLine::EASY),
            "easy started=1 solved=1 unaided=0 best=10 mean=10 flawless=0");
}

TEST(BoardStatistics, TodaysPuzzleHasItsLineAndStatus) {
  CountedBoard board;
  board.start(FIRST_ROW_OPEN, true);
  const std::string status = board.controller.state(board.now).status;
  EXPECT_EQ(status, "0:00 · Today's puzzle · easy");
  board.start(ONE_OPEN, true);
  board.play.curr = 40;
  board.press("1");
  EXPECT_EQ(board.line(StatsLine::DAILY),
            "daily started=1 solved=1 unaided=1 best=0 mean=0 streak=1 flawless=1");
  EXPECT_EQ(board.line(StatsLine::EASY), NO_GAMES);
  // Another puzzle is not today's.
  board.start(FIRST_ROW_OPEN);
  EXPECT_EQ(board.controller.state(board.now).status, "0:00 · Difficulty: easy");
}

// Today's puzzle solved after midnight counts for its own date, and the
// board names it by that date from then on.
TEST(BoardStatistics, TodaysPuzzleAfterMidnightKeepsItsDate) {
  const int32_t monday = ZiforaPlugin::day_number(2027, 1, 4);
  CountedBoard board;
  board.today = monday;
  board.start(ONE_OPEN, true);
  board.play.curr = 40;
  EXPECT_EQ(board.controller.state(board.now).status, "0:00 · Today's puzzle · easy");
  board.today = monday + 1;
  EXPECT_EQ(board.controller.state(board.now).status, "0:00 · Puzzle of 4 January · easy");
  board.press("1");
  EXPECT_EQ(board.stats.record(StatsLine::DAILY).last_day, monday);
  EXPECT_EQ(board.stats.streak(board.today), 1u);
}

// The game file, written first on each change of the counts, already
// holds the solve when the statistics count it.
TEST(BoardStatistics, SolvedBeforeTheCountsAreSaved) {
  CountedBoard board;
  board.solve(5);
  EXPECT_TRUE(board.solved_when_saved);
}

// A puzzle of no single solution is rated on no line and counts nowhere.
TEST(BoardStatistics, AnUnratedPuzzleCountsNowhere) {
  CountedBoard board;
  board.start(givens_without(
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27, 36, 45}));
  ASSERT_EQ(board.stats.game_line(), StatsLine::NONE);
  board.press("5");
  EXPECT_EQ(board.stats.reply(DAY).find("started=1"), std::string::npos);
  board.start(std::string(81, '_'));
  EXPECT_EQ(board.stats.game_line(), StatsLine::NONE);
  EXPECT_FALSE(board.stats.playing(std::string(81, '0')));
}

}  // namespace
