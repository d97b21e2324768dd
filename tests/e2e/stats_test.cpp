// The statistics and today's puzzle in a real VDR: STATS after a solved
// game, the counts across a restart, a damaged file kept aside, the
// statistics screen and today's puzzle from the command menu.
#include <gtest/gtest.h>

#include "board_view.h"
#include "engine/puzzle.h"
#include "game/daily.h"

namespace ZiforaPlugin::E2E {
namespace {

bool skip() { return !VdrInstance::zifora_available(); }

const std::string NOTHING_YET =
    "easy started=0 solved=0 unaided=0 best=- mean=-\n"
    "medium started=0 solved=0 unaided=0 best=- mean=-\n"
    "hard started=0 solved=0 unaided=0 best=- mean=-\n"
    "expert started=0 solved=0 unaided=0 best=- mean=-\n"
    "extreme started=0 solved=0 unaided=0 best=- mean=-\n"
    "daily started=0 solved=0 unaided=0 best=- mean=- streak=0";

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

TEST(Stats, HelpNamesStats) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  Reply help = vdr.command("PLUG zifora HELP STATS");
  EXPECT_EQ(help.code, 214);
  EXPECT_NE(help.text().find("streak=N"), std::string::npos) << help.text();
  EXPECT_EQ(stats(vdr), NOTHING_YET);
  EXPECT_EQ(vdr.command("PLUG zifora STATS now").code, 501);
}

TEST(Stats, ASolvedGameCountsAndSurvivesARestart) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
  solve_one(vdr);
  std::string after;
  EXPECT_TRUE(vdr.poll([&] {
    return easy_line(after = stats(vdr)).find("solved=1") != std::string::npos;
  })) << after;
  // One key solved it within a few seconds of play.
  const std::string easy = easy_line(after);
  EXPECT_EQ(easy.substr(0, easy.find(" best=")), "easy started=1 solved=1 unaided=1") << easy;
  EXPECT_EQ(after.substr(after.find('\n')), NOTHING_YET.substr(NOTHING_YET.find('\n')));
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(stats(vdr), after);
  EXPECT_NE(vdr.plugin_file("zifora-stats").find("Zifora statistics 1\n"), std::string::npos);
}

TEST(Stats, ADamagedFileIsKeptAsideAndTheCountsStartAfresh) {
  if (skip()) GTEST_SKIP();
  VdrOptions options;
  options.plugin_files = {{"zifora-stats", "Zifora statistics 1\neasy 1 2 3\n"}};
  VdrInstance vdr(options);
  ASSERT_TRUE(vdr.running());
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

class StatsScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StatsScreen, ShowsEveryLineAndBackReturnsToTheBoard) {
  if (skip()) GTEST_SKIP();
  const ScreenCase& c = GetParam();
  VdrOptions options;
  options.setup = c.setup;
  VdrInstance vdr(options);
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
  solve_one(vdr);
  vdr.keys({"Ok"});  // a new puzzle, the board free again
  vdr.keys({"Blue"});
  vdr.wait_menu([&](const MenuView& m) { return m.has_item(c.command); }, "the command menu");
  vdr.choose(c.command);
  MenuView screen = vdr.wait_title(c.title);
  vdr.snapshot("stats");
  // Where the skin's row is too narrow, each line's times stand on a row of
  // their own under it: read as one line again.
  if (screen.items.size() == 16) {
    std::vector<std::string> joined;
    for (size_t i = 0; i < 14; i += 2)
      joined.push_back(screen.items[i] + "\t" + screen.items[i + 1]);
    joined.insert(joined.end(), screen.items.begin() + 14, screen.items.end());
    screen.items = joined;
  }
  ASSERT_EQ(screen.items.size(), 9u);
  EXPECT_EQ(screen.items[0], c.header);
  // easy: started, solved and unaided 1, its time the few seconds it took.
  EXPECT_EQ(
      screen.items[1].substr(0, screen.items[1].find("\t0:")).substr(screen.items[1].find('\t')),
      "\t1\t1\t1")
      << screen.items[1];
  EXPECT_EQ(screen.items[5].substr(screen.items[5].find('\t')), "\t0\t0\t0\t-\t-");
  EXPECT_EQ(screen.items[6], c.daily);
  EXPECT_EQ(screen.items[8], c.streak);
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

TEST(Stats, TodaysPuzzleFromTheCommandMenu) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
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

// The Statistics table fits the skin's menu: hour-long times and four-digit
// counts, under VDR's three skins, in English and German, on a small and a
// large screen. Each column's text ends a space before the next column
// begins, the last fits the row; where the row is too narrow for all six
// columns, the times go on a row of their own under each line.
struct FitCase {
  const char* skin;
  const char* language;  // OSDLanguage
  const char* size;
};

std::string fit_name(const FitCase& c) {
  std::string name = std::string(c.skin) + "_" + c.language + "_" + c.size;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

void PrintTo(const FitCase& c, std::ostream* os) { *os << fit_name(c); }

class StatsTable : public ::testing::TestWithParam<FitCase> {};

int text_width(VdrInstance& vdr, const std::string& text) {
  Reply reply = vdr.command("PLUG testdisplay WIDTH " + text);
  EXPECT_EQ(reply.code, 900) << reply.text();
  return reply.lines.empty() ? 0 : std::stoi(reply.lines[0]);
}

TEST_P(StatsTable, ColumnsFitTheSkinsMenu) {
  if (skip()) GTEST_SKIP();
  const FitCase& c = GetParam();
  VdrOptions options;
  options.setup = {std::string("OSDSkin = ") + c.skin, std::string("OSDLanguage = ") + c.language};
  options.display_args = {std::string("--size=") + c.size};
  options.plugin_files = {{"zifora-stats",
                           "Zifora statistics 1\n"
                           "easy 1234 1200 1111 3725 5400000\n"
                           "medium 230 200 150 4000 900000\n"
                           "hard 40 30 20 5000 180000\n"
                           "expert 12 10 5 6000 60000\n"
                           "extreme 3 1 0 36000 36000\n"
                           "daily 9 8 7 3900 36000 0 -\n"}};
  VdrInstance vdr(options);
  ASSERT_TRUE(vdr.running());
  ASSERT_EQ(vdr.command("PLUG zifora MAIN").code, 250);
  vdr.wait_osd([](const OsdView&) { return true; }, "the board");
  vdr.keys({"Blue"});
  const std::string entry = std::string(c.language) == "de_DE" ? "Statistik" : "Statistics";
  vdr.wait_menu([&](const MenuView& m) { return m.has_item(entry); }, "the command menu");
  vdr.choose(entry);
  const MenuView table = vdr.wait_menu(
      [&](const MenuView& m) { return m.title == entry && m.items.size() >= 9; }, "the table");
  vdr.snapshot("stats");
  Reply columns = vdr.command("PLUG testdisplay COLUMNS");
  int tab = 0, editable = 0;
  int tabs[6] = {};
  ASSERT_FALSE(columns.lines.empty());
  ASSERT_EQ(sscanf(columns.lines[0].c_str(), "tab %d editable %d tabs %d %d %d %d %d", &tab,
                   &editable, &tabs[1], &tabs[2], &tabs[3], &tabs[4], &tabs[5]),
            7)
      << columns.text();
  const int row = tab + editable;
  const int gap = text_width(vdr, " ");
  bool times_seen = false;
  // Six across (heading, six lines, a blank, the streak) or the times under each line.
  const bool two_rows = table.items.size() == 16;
  ASSERT_TRUE(two_rows || table.items.size() == 9) << table.items.size();
  for (size_t index = 0; index < table.items.size(); index++) {
    const std::string& item = table.items[index];
    // LSTO trims a row's leading tab: the heading's, and the times' rows.
    std::vector<std::string> cells;
    if (index == 0 || (two_rows && index % 2 == 1 && index < 14)) cells.push_back("");
    for (size_t at = 0;;) {
      const size_t next = item.find('\t', at);
      cells.push_back(item.substr(at, next - at));
      if (next == std::string::npos) break;
      at = next + 1;
    }
    times_seen = times_seen || item.find("1:15:00") != std::string::npos;
    ASSERT_LE(cells.size(), 6u) << item;
    for (size_t i = 0; i < cells.size(); i++) {
      const int right = i + 1 < cells.size() ? tabs[i + 1] - gap : row;
      EXPECT_LE(tabs[i] + text_width(vdr, cells[i]), right)
          << "\"" << cells[i] << "\" of \"" << item << "\" cut (row " << row << ")";
    }
  }
  EXPECT_TRUE(times_seen) << "easy's mean of 1:15:00";
}

INSTANTIATE_TEST_SUITE_P(Skins, StatsTable, ::testing::ValuesIn([] {
                           std::vector<FitCase> cases;
                           for (const char* skin : {"lcars", "classic", "sttng"})
                             for (const char* language : {"en_US", "de_DE"})
                               for (const char* size : {"720x576", "1920x1080"})
                                 cases.push_back({skin, language, size});
                           return cases;
                         }()),
                         [](const auto& info) { return fit_name(info.param); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
