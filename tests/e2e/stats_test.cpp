// The statistics and today's puzzle in a real VDR: STATS after a solved
// game, the counts across a restart, a damaged file kept aside, the
// statistics screen and today's puzzle from the command menu.
#include <gtest/gtest.h>

#include "engine/puzzle.h"
#include "game/daily.h"
#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

const std::string NOTHING_YET =
    "easy started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
    "medium started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
    "hard started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
    "expert started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
    "extreme started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
    "daily started=0 solved=0 unaided=0 best=- mean=- streak=0 flawless=0";

std::string stats(VdrInstance& vdr) {
  Reply reply = vdr.command("PLUG zifora STATS");
  EXPECT_EQ(reply.code, 900) << reply.text();
  return reply.text();
}

// The first line of the reply: easy's.
std::string easy_line(const std::string& reply) { return reply.substr(0, reply.find('\n')); }

// The solution with the centre open: an easy puzzle that one key solves
// from the cursor's first place.
std::string centre_open() {
  Grid givens = solution_grid();
  givens[40] = 0;
  return numbers_text(givens);
}

// Sets the puzzle with the centre open on the open board and solves it:
// the board plays on the puzzle set as soon as SET has answered.
void solve_one(VdrInstance& vdr) {
  ASSERT_EQ(vdr.command("PLUG zifora SET " + centre_open()).code, 900);
  vdr.keys({std::to_string(solution(40))});
  wait_screen(vdr, box_shown, "the congratulations");
}

class Stats : public BoardTest {};

TEST_F(Stats, HelpNamesStats) {
  ASSERT_TRUE(start());
  Reply help = vdr.command("PLUG zifora HELP STATS");
  EXPECT_EQ(help.code, 214);
  EXPECT_NE(help.text().find("streak=N"), std::string::npos) << help.text();
  EXPECT_NE(help.text().find("flawless=5"), std::string::npos) << help.text();
  EXPECT_EQ(stats(vdr), NOTHING_YET);
  EXPECT_EQ(vdr.command("PLUG zifora STATS now").code, 501);
}

TEST_F(Stats, ASolvedGameCountsAndSurvivesARestart) {
  ASSERT_TRUE(start_on_board());
  solve_one(vdr);
  std::string after;
  EXPECT_TRUE(vdr.poll([&] {
    return easy_line(after = stats(vdr)).find("solved=1") != std::string::npos;
  })) << after;
  // One key solved it within a few seconds of play.
  const std::string easy = easy_line(after);
  EXPECT_EQ(easy.substr(0, easy.find(" best=")), "easy started=1 solved=1 unaided=1") << easy;
  EXPECT_EQ(easy.substr(easy.rfind(' ')), " flawless=1") << easy;
  EXPECT_EQ(after.substr(after.find('\n')), NOTHING_YET.substr(NOTHING_YET.find('\n')));
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(stats(vdr), after);
  EXPECT_NE(vdr.plugin_file("zifora-stats").find("Zifora statistics 3\n"), std::string::npos);
}

TEST_F(Stats, ADamagedFileIsKeptAsideAndTheCountsStartAfresh) {
  VdrOptions options;
  options.plugin_files = {{"zifora-stats", "Zifora statistics 1\neasy 1 2 3\n"}};
  ASSERT_TRUE(start(options));
  EXPECT_EQ(stats(vdr), NOTHING_YET);
  EXPECT_EQ(vdr.plugin_file("zifora-stats.damaged"), "Zifora statistics 1\neasy 1 2 3\n");
  EXPECT_NE(vdr.log().find("statistics file damaged"), std::string::npos);
  EXPECT_NE(vdr.log().find("zifora-stats.damaged, the counts start afresh"), std::string::npos);
  // The fresh counts are kept: a restart reads them.
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(stats(vdr), NOTHING_YET);
  EXPECT_EQ(vdr.log().find("zifora-stats.damaged-2"), std::string::npos);
}

struct ScreenCase {
  const char* name;
  std::vector<std::string> setup;
  std::string command;  // the command menu's entry
  std::string title;
  std::string header;
  std::string daily;  // the daily line before a game of it
  std::string streak;
};

class StatsScreen : public VdrParamTest<ScreenCase, BoardTest> {};

// The table's lines as one row each: where the menu is too narrow, a
// line's name stands on the row above its numbers, with a colon.
std::vector<std::string> table_lines(const MenuView& screen) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < screen.items.size(); i++) {
    const std::string& item = screen.items[i];
    if (!item.empty() && item.back() == ':' && i + 1 < screen.items.size() &&
        screen.items[i + 1].find('\t') != std::string::npos)
      lines.push_back(item.substr(0, item.size() - 1) + "\t" + screen.items[++i]);
    else
      lines.push_back(item);
  }
  return lines;
}

TEST_P(StatsScreen, ShowsEveryLineAndBackReturnsToTheBoard) {
  const ScreenCase& c = GetParam();
  VdrOptions options;
  options.setup = c.setup;
  ASSERT_TRUE(start_on_board(options));
  solve_one(vdr);
  vdr.keys({"Ok"});  // a new puzzle, the board free again
  vdr.keys({"Blue"});
  vdr.wait_menu([&](const MenuView& m) { return m.has_item(c.command); }, "the command menu");
  vdr.choose(c.command);
  const std::vector<std::string> lines = table_lines(vdr.wait_title(c.title));
  vdr.snapshot("stats");
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], c.header);
  // easy: started, solved and unaided 1, its time the few seconds it took.
  EXPECT_EQ(lines[1].substr(0, lines[1].find("\t0:")).substr(lines[1].find('\t')), "\t1\t1\t1")
      << lines[1];
  EXPECT_EQ(lines[5].substr(lines[5].find('\t')), "\t0\t0\t0\t-\t-");
  EXPECT_EQ(lines[6], c.daily);
  EXPECT_EQ(lines[8], c.streak);
  vdr.keys({"Back"});
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board again");
}

INSTANTIATE_TEST_SUITE_P(Stats, StatsScreen,
                         ::testing::Values(ScreenCase{"English",
                                                      {},
                                                      "Statistics",
                                                      "Statistics",
                                                      "Started\tSolved\tNo hint\tBest\tMean",
                                                      "Daily\t0\t0\t0\t-\t-",
                                                      "Days in a row: 0"},
                                           ScreenCase{"German",
                                                      {"OSDLanguage = de_DE"},
                                                      "Statistik",
                                                      "Statistik",
                                                      "Spiele\tGelöst\tOhne Tipp\tBeste\tØ",
                                                      "Täglich\t0\t0\t0\t-\t-",
                                                      "Tage in Folge: 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stats, TodaysPuzzleFromTheCommandMenu) {
  ASSERT_TRUE(start_on_board());
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Today's puzzle"); }, "the command menu");
  vdr.choose("Today's puzzle");
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
  // Today's as this box's clock names it (the day may have turned meanwhile).
  const int32_t today = ZiforaPlugin::local_today();
  const std::string got = vdr.command("PLUG zifora GET").text();
  const auto puzzle_of = [](int32_t day) {
    return std::string(Zifora::Puzzle(ZiforaPlugin::daily_puzzle(day).get_dump()).get_dump());
  };
  EXPECT_TRUE(got == puzzle_of(today) || got == puzzle_of(today - 1)) << got;
  // Its game counts on the daily line once it is changed.
  vdr.keys({"Red"});
  EXPECT_TRUE(vdr.poll([&] { return stats(vdr).find("daily started=1 ") != std::string::npos; }))
      << stats(vdr);
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
