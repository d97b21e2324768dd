// Today's puzzle: made from the date alone, its band by the weekday, and
// the tool's daily command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The daily command's own source; the rest of the tool comes with the tool's tests.
#include "engine/puzzletext.h"
#include "engine/rating.h"
#include "game/daily.h"
#include "game/statistics.h"
#include "tests/support/tool_run.h"
#include "tools/daily.h"

namespace {

using namespace Zifora;
using namespace ZiforaPlugin;

// Uses EXPECT because a gtest ASSERT returns without a value and so can't stand in a function that
// returns one. A text that fails to parse is reported, and the test goes on with whatever day
// holds.
int32_t day_of(const std::string& text) {
  int32_t day = -1;
  EXPECT_TRUE(parse_day(text, day)) << text;
  return day;
}

// Goes from the day's numbers through their dump into a Puzzle, then to the line of 81 characters
// with '.' for an open cell, the form the tool prints by default.
std::string line_of(int32_t day) { return givens_line(Puzzle(daily_puzzle(day).get_dump())); }

// Computed once by this code; every machine makes the same.
TEST(Daily, GoldenPuzzle) {
  // Fails as soon as this date gives another puzzle than before, for instance after a change in
  // how puzzles are generated or chosen.
  EXPECT_EQ(line_of(day_of("2026-12-25")),
            "..56...3.9.........13...6.8..2.6..49.5.4.7.1.64..5.3..1.4...89.........1.2...17..");
}

TEST(Daily, SameDateSamePuzzleOtherDatesDiffer) {
  const int32_t day = day_of("2027-03-14");
  EXPECT_EQ(line_of(day), line_of(day));
  EXPECT_NE(line_of(day), line_of(day + 1));
  // A week later is the same weekday and so the same band; the difference must come from the date
  // itself.
  EXPECT_NE(line_of(day), line_of(day + 7));
  EXPECT_NE(daily_seed(day), daily_seed(day + 1));
}

struct WeekdayCase {
  const char* date;
  Band band;
};

class DailyWeek : public ::testing::TestWithParam<WeekdayCase> {};

// One solution, rated in the weekday's band.
TEST_P(DailyWeek, OneSolutionInTheWeekdaysBand) {
  const int32_t day = day_of(GetParam().date);
  // Checks the band the date calls for; the rating at the end checks that the puzzle made really
  // falls in it.
  EXPECT_EQ(daily_band(day), GetParam().band);
  const Numbers givens = daily_puzzle(day);
  uint8_t cells[CELLS];
  // rate() takes plain bytes, so the numbers are copied cell by cell.
  for (unsigned p = 0; p < CELLS; ++p) cells[p] = uint8_t(givens.get(p));
  const Rating rating = rate(cells);
  // Stops here unless there is exactly one solution, before the band is compared.
  ASSERT_EQ(rating.verdict, Verdict::ONE);
  EXPECT_EQ(rating.band, GetParam().band);
}

// Monday to Sunday of one week, then a Sunday just after and a Monday just before the start of
// 1970, where a day count from that date would turn negative.
INSTANTIATE_TEST_SUITE_P(Daily, DailyWeek,
                         ::testing::Values(WeekdayCase{"2026-12-21", Band::EASY},
                                           WeekdayCase{"2026-12-22", Band::MEDIUM},
                                           WeekdayCase{"2026-12-23", Band::MEDIUM},
                                           WeekdayCase{"2026-12-24", Band::HARD},
                                           WeekdayCase{"2026-12-25", Band::HARD},
                                           WeekdayCase{"2026-12-26", Band::EXPERT},
                                           WeekdayCase{"2026-12-27", Band::EXTREME},
                                           WeekdayCase{"1970-01-04", Band::EXTREME},
                                           WeekdayCase{"1969-12-29", Band::EASY}));

TEST(Daily, ToolPrintsTheDaysPuzzle) {
  const ZiforaTest::Result line = ZiforaTest::tool({"daily", "2026-12-25"});
  EXPECT_EQ(line.status, 0) << line.err;
  EXPECT_EQ(line.out, line_of(day_of("2026-12-25")) + "\n");
  // Naming the format 81 changes nothing, as it is the default, and the option may stand before
  // the date.
  EXPECT_EQ(ZiforaTest::tool({"daily", "--format", "81", "2026-12-25"}).out, line.out);
  // Without a date: today's, which the box's clock names.
  const ZiforaTest::Result today = ZiforaTest::tool({"daily"});
  // Midnight may pass between the tool's run and the clock read here, so yesterday's puzzle is
  // accepted too.
  EXPECT_TRUE(today.out == line_of(local_today()) + "\n" ||
              today.out == line_of(local_today() - 1) + "\n")
      << today.out;
  const Puzzle puzzle(daily_puzzle(day_of("2026-12-25")).get_dump());
  EXPECT_EQ(ZiforaTest::tool({"daily", "--format=text", "2026-12-25"}).out,
            std::string(puzzle.get_dump()) + "\n");
  EXPECT_EQ(ZiforaTest::tool({"daily", "--format=grid", "2026-12-25"}).out,
            Tool::format_grid(puzzle));
}

TEST(Daily, ToolRefusesBadUsage) {
  // A day that February lacks, a date in another form, an unknown format, a format without its
  // value, two dates, and an option of other commands.
  const std::vector<std::vector<std::string>> cases = {{"daily", "2026-02-30"},
                                                       {"daily", "25.12.2026"},
                                                       {"daily", "--format", "png"},
                                                       {"daily", "--format"},
                                                       {"daily", "2026-12-25", "2026-12-26"},
                                                       {"daily", "--count", "2"}};
  for (const auto& args : cases) {
    const ZiforaTest::Result result = ZiforaTest::tool(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_TRUE(result.out.empty()) << args.back();
    EXPECT_NE(result.err.find("usage: zifora daily"), std::string::npos) << args.back();
  }
}

// What the tool refuses it names.
TEST(Daily, ToolNamesTheArgumentItRefuses) {
  // A leading '-' makes an argument an option, even where it looks like a year below zero. An
  // empty argument counts as a date and is refused as one.
  const std::pair<std::string, std::string> cases[] = {
      {"-001-01-01", "unknown option '-001-01-01' for daily"},
      {"-x", "unknown option '-x' for daily"},
      {"--day", "unknown option '--day' for daily"},
      {"", "not a date '' (YYYY-MM-DD)"},
      {"10000-01-01", "not a date '10000-01-01'"},
  };
  for (const auto& c : cases) {
    const ZiforaTest::Result result = ZiforaTest::tool({"daily", c.first});
    EXPECT_EQ(result.status, 2) << c.first;
    EXPECT_TRUE(result.out.empty()) << c.first;
    // Found at 0 means the error text begins so; what follows isn't compared.
    EXPECT_EQ(result.err.find("zifora: " + c.second), 0u) << result.err;
  }
}

// Every day the tool takes is a day the statistics keep and read back.
TEST(Daily, TheStatisticsTakeEveryDayTheToolTakes) {
  // The first and last day of the range, and days on both sides of the start of 1970.
  for (const char* text : {"0000-01-01", "0000-03-01", "1969-12-31", "1970-01-01", "9999-12-31"}) {
    EXPECT_EQ(ZiforaTest::tool({"daily", text}).status, 0) << text;
    ZiforaPlugin::Statistics stats;
    // Fresh statistics for each date, so the streak below can't carry over from the date before.
    stats.new_game(std::string(81, '1'), ZiforaPlugin::StatsLine::DAILY);
    stats.solved(60, day_of(text));
    ZiforaPlugin::Statistics read;
    // Must hold before read is used in the checks that follow.
    ASSERT_TRUE(ZiforaPlugin::Statistics::read(stats.text(), read)) << stats.text();
    EXPECT_EQ(read.text(), stats.text());
    // One daily puzzle solved on that very day makes a streak of one.
    EXPECT_EQ(read.streak(day_of(text)), 1u) << text;
  }
}

}  // namespace
