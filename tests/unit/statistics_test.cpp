/*
 * Follows the solving statistics through play, saving, restart and damaged files. A game begins
 * with new_game, counts as started at the first changed call, may be marked by hint_used or
 * mistake, and is counted once by solved. Each StatsLine has its own record, and the daily line
 * also keeps a streak of days. The whole state goes through text and read, so flags of a game in
 * play survive a restart, and resume then brings in what the separately kept game file knows
 * beyond it. Days are plain day numbers, passed in by the caller, so no test depends on the clock.
 */
#include "game/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZiforaPlugin::Statistics;
using ZiforaPlugin::StatsLine;

namespace {

// Any 81 digits will do here: the statistics compare the givens as text and never solve them.
const std::string PUZZLE_A(81, '1');
const std::string PUZZLE_B(81, '2');
const int32_t DAY = ZiforaPlugin::day_number(2026, 12, 25);

// Plays one game of this puzzle on this line to its end.
Statistics::Solved play(Statistics& stats, const std::string& givens, StatsLine line,
                        uint32_t seconds, bool hinted = false, int32_t today = DAY) {
  // The order matters: new_game opens a fresh game, so a hint reported before it would belong to
  // the previous one. No puzzle date is passed, which makes a daily solve count for the day given
  // as today.
  stats.new_game(givens, line);
  stats.changed();
  if (hinted) stats.hint_used();
  return stats.solved(seconds, today);
}

TEST(Statistics, DaysAreCalendarDays) {
  EXPECT_EQ(ZiforaPlugin::day_number(1970, 1, 1), 0);
  // The year 2000 is divisible by 400 and has a 29 February, so the distance is 2; 1900 is
  // divisible by 100 but not by 400 and has none.
  EXPECT_EQ(ZiforaPlugin::day_number(2000, 3, 1) - ZiforaPlugin::day_number(2000, 2, 28),
            2);  // leap year
  EXPECT_EQ(ZiforaPlugin::day_number(1900, 3, 1) - ZiforaPlugin::day_number(1900, 2, 28),
            1);  // no leap year
  EXPECT_EQ(ZiforaPlugin::format_day(DAY), "2026-12-25");
  int32_t day = 0;
  EXPECT_TRUE(ZiforaPlugin::parse_day("2024-02-29", day));
  EXPECT_EQ(ZiforaPlugin::format_day(day), "2024-02-29");
  // The form is strict: two digits for month and day, dashes between, nothing after, and a date
  // that exists in the calendar.
  for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "2026-01-32",
                          "20261225", "2026-12-25 ", "abcd-ef-gh"})
    EXPECT_FALSE(ZiforaPlugin::parse_day(bad, day)) << bad;
}

TEST(Statistics, CountsStartedOncePerGameAndOnlyRatedLines) {
  Statistics stats;
  stats.new_game(PUZZLE_A, StatsLine::HARD);
  // Loading a game does not count it; the first change does, and the result tells whether this
  // call was that one.
  EXPECT_TRUE(stats.changed());
  EXPECT_FALSE(stats.changed());
  stats.new_game(PUZZLE_A, StatsLine::HARD);  // the same puzzle loaded again: a new game
  stats.changed();
  stats.new_game(PUZZLE_B, StatsLine::NONE);
  stats.changed();
  EXPECT_EQ(stats.record(StatsLine::HARD).started, 2u);
  for (StatsLine line : {StatsLine::EASY, StatsLine::MEDIUM, StatsLine::EXPERT, StatsLine::EXTREME,
                         StatsLine::DAILY})
    EXPECT_EQ(stats.record(line).started, 0u);
}

TEST(Statistics, SolvedCountsBestMeanAndUnaided) {
  Statistics stats;
  EXPECT_FALSE(play(stats, PUZZLE_A, StatsLine::EASY, 300).new_best);  // the first: nothing to beat
  // A hint costs the unaided count but does not keep a time from becoming the best.
  EXPECT_TRUE(play(stats, PUZZLE_B, StatsLine::EASY, 200, true).new_best);
  EXPECT_FALSE(play(stats, PUZZLE_A, StatsLine::EASY, 250).new_best);
  EXPECT_FALSE(play(stats, PUZZLE_B, StatsLine::EASY, 200).new_best);  // equal is no new best
  Statistics::Solved again = stats.solved(100, DAY);  // solved again in the same game
  // The faster 100 seconds must leave no trace either, which the best of 200 below confirms.
  EXPECT_FALSE(again.counted);
  const ZiforaPlugin::StatsRecord& easy = stats.record(StatsLine::EASY);
  EXPECT_EQ(easy.started, 4u);
  EXPECT_EQ(easy.solved, 4u);
  EXPECT_EQ(easy.unaided, 3u);
  EXPECT_EQ(easy.best, 200u);
  // The four solves take 300 + 200 + 250 + 200 = 950 seconds; 950 / 4 is 237.5, rounded up to 238.
  EXPECT_EQ(Statistics::mean(easy), 238u);
  EXPECT_EQ(stats.reply(DAY).substr(0, stats.reply(DAY).find('\n')),
            "easy started=4 solved=4 unaided=3 best=200 mean=238 flawless=3");
}

TEST(Statistics, ReplyNamesEveryLineWithDashesBeforeASolve) {
  Statistics stats;
  // Best and mean show a dash rather than 0 while nothing is solved, and the streak appears on the
  // daily line alone.
  EXPECT_EQ(stats.reply(DAY),
            "easy started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
            "medium started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
            "hard started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
            "expert started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
            "extreme started=0 solved=0 unaided=0 best=- mean=- flawless=0\n"
            "daily started=0 solved=0 unaided=0 best=- mean=- streak=0 flawless=0");
}

TEST(Statistics, StreakCountsDaysInARow) {
  struct Case {
    const char* name;
    std::initializer_list<int> days_solved;  // offsets from DAY
    int today;
    uint32_t streak;
  } cases[] = {
      {"three days in a row", {0, 1, 2}, 2, 3},          {"still on the next day", {0, 1, 2}, 3, 3},
      {"broken after a day missed", {0, 1, 2}, 4, 0},    {"a gap starts afresh", {0, 1, 3}, 3, 1},
      {"twice on one day counts once", {0, 0, 1}, 1, 2},
  };
  for (const Case& c : cases) {
    Statistics stats;
    for (int offset : c.days_solved)
      play(stats, PUZZLE_A, StatsLine::DAILY, 100, false, DAY + offset);
    // The streak depends on the day asked about. After solves on days 0 to 2 it is still 3 on day
    // 3, since that day's puzzle can yet be solved, and 0 on day 4, when day 3 has been missed.
    EXPECT_EQ(stats.streak(DAY + c.today), c.streak) << c.name;
  }
}

// Today's puzzle counts for its own date whenever it is solved; a clock set
// back neither shows a streak broken since nor breaks the current one.
TEST(Statistics, StreakGoesByEachPuzzlesOwnDate) {
  struct Solve {
    int day;    // the puzzle's date, from DAY
    int today;  // the clock's day at the solve
  };
  // The last row shows why the latest day seen is kept: days 0 and 1 are solved, then day 5 is
  // seen, which breaks the streak. With the clock back at day 1 the last solve would look current
  // again, yet the streak must stay 0.
  struct Case {
    const char* name;
    std::vector<Solve> solves;
    int seen;  // a later day seen without a solve, from DAY
    int today;
    uint32_t streak;
    int last_day;
  } cases[] = {
      {"solved after midnight", {{0, 1}, {1, 1}}, 0, 1, 2, 1},
      {"the next day's after midnight too", {{0, 1}, {1, 2}, {2, 2}}, 0, 2, 3, 2},
      {"an older day's puzzle changes nothing", {{0, 0}, {1, 1}, {-5, 1}}, 0, 1, 2, 1},
      {"clock set back: the streak stands", {{0, 0}, {1, 1}}, 0, -3, 2, 1},
      {"clock set back: solving its day breaks nothing", {{0, 0}, {1, 1}, {-3, -3}}, 0, -3, 2, 1},
      {"clock set back: a broken streak stays broken", {{0, 0}, {1, 1}}, 5, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Statistics stats;
    for (const Solve& solve : c.solves) {
      // The puzzle's date and the clock's day are passed separately, to new_game and to solved,
      // and it is the former that extends the streak: puzzles 0 and 1 both solved on day 1 make 2.
      stats.new_game(PUZZLE_A, StatsLine::DAILY, 0, DAY + solve.day);
      stats.changed();
      stats.solved(100, DAY + solve.today);
    }
    stats.saw_day(DAY + c.seen);
    EXPECT_EQ(stats.streak(DAY + c.today), c.streak) << c.name;
    EXPECT_EQ(stats.record(StatsLine::DAILY).last_day, DAY + c.last_day) << c.name;
    // The same answer is required after a restart, so the latest day seen has to be part of the
    // text.
    Statistics read;
    ASSERT_TRUE(Statistics::read(stats.text(), read)) << c.name;
    EXPECT_EQ(read.streak(DAY + c.today), c.streak) << c.name;
  }
}

// The game file is written before the statistics: killed between any two
// writes and restarted on the files, the statistics end as an uninterrupted
// run leaves them.
TEST(Statistics, ResumeCountsEachGameOnceWhereverTheRunStopped) {
  enum Kind { START, CHANGE, HINT, SOLVE };
  struct Event {
    Kind kind;
    const std::string* givens;
    StatsLine line;
    uint64_t id;
    uint32_t seconds;
  };
  // The games cover the awkward cases: 10 is changed but never solved, 20 and 30 share their
  // givens and differ by identity alone, 30 has its hint before its first change, and 40 is solved
  // without any change reported.
  const std::vector<Event> events = {
      {START, &PUZZLE_A, StatsLine::EASY, 10, 0}, {CHANGE, nullptr, StatsLine::NONE, 0, 0},
      {START, &PUZZLE_B, StatsLine::HARD, 20, 0}, {CHANGE, nullptr, StatsLine::NONE, 0, 0},
      {SOLVE, nullptr, StatsLine::NONE, 0, 80},   {START, &PUZZLE_B, StatsLine::HARD, 30, 0},
      {HINT, nullptr, StatsLine::NONE, 0, 0},     {CHANGE, nullptr, StatsLine::NONE, 0, 0},
      {SOLVE, nullptr, StatsLine::NONE, 0, 40},   {START, &PUZZLE_A, StatsLine::DAILY, 40, 0},
      {SOLVE, nullptr, StatsLine::NONE, 0, 90},
  };
  // Each event changes the game file's game, then the statistics.
  const auto apply = [](const Event& e, ZiforaPlugin::KeptGame& kept, Statistics& stats) {
    switch (e.kind) {
      case START:
        // A new game replaces the kept one whole, so flags of the game before cannot carry over.
        kept = ZiforaPlugin::KeptGame();
        kept.givens = *e.givens;
        kept.line = e.line;
        kept.id = e.id;
        kept.day = e.line == StatsLine::DAILY ? DAY : ZiforaPlugin::NO_DAY;
        stats.new_game(kept.givens, kept.line, kept.id, kept.day);
        break;
      case CHANGE:
        kept.changed = true;
        stats.changed();
        break;
      case HINT:
        kept.hinted = true;
        stats.hint_used();
        break;
      case SOLVE:
        kept.solved = true;
        kept.seconds = e.seconds;
        // The solve comes a day after the date of the daily puzzle, so the results agree only if
        // the puzzle's own day survives the restart.
        stats.solved(e.seconds, DAY + 1);
        break;
    }
  };
  Statistics whole;
  ZiforaPlugin::KeptGame kept;
  for (const Event& e : events) apply(e, kept, whole);
  // Every one of the 11 events is tried as the last one before the stop, each with and without its
  // statistics written, which makes 22 restarts.
  for (std::size_t stop = 0; stop < events.size(); ++stop)
    for (bool stats_written : {false, true}) {
      SCOPED_TRACE(std::to_string(stop) + (stats_written ? " both written" : " game file only"));
      Statistics run;
      ZiforaPlugin::KeptGame file;
      // Starts as the text of empty statistics, so that a stop at the very first event still has a
      // file to read.
      std::string stats_file = run.text();
      for (std::size_t k = 0; k <= stop; ++k) {
        apply(events[k], file, run);
        // For the last event before the stop this may be left out, which leaves the statistics one
        // event behind the game file.
        if (k < stop || stats_written) stats_file = run.text();
      }
      Statistics again;
      ASSERT_TRUE(Statistics::read(stats_file, again));
      // Here the missing event is made up from the game file. Stopped at event 4 with the game
      // file alone written, the file says that game 20 was solved in 80 seconds while the
      // statistics still have it open, so resume adds that solve.
      again.resume(file, DAY + 1);
      EXPECT_FALSE(again.resume(file, DAY + 1));  // a second restart adds nothing
      // Play goes on to the end, because a wrongly restored flag or identity may show only in a
      // later event.
      for (std::size_t k = stop + 1; k < events.size(); ++k) apply(events[k], file, again);
      EXPECT_EQ(again.text(), whole.text());
    }
}

// A game file older than the statistics' game (its later write lost) was
// counted before: it is played on without counting again.
TEST(Statistics, AnOlderGameFileCountsNothingAgain) {
  Statistics stats;
  play(stats, PUZZLE_A, StatsLine::EASY, 50);
  stats.new_game(PUZZLE_B, StatsLine::EASY, 20);
  ZiforaPlugin::KeptGame kept;
  kept.givens = PUZZLE_A;
  kept.line = StatsLine::EASY;
  // Identity 10 is lower than the 20 of the game in the statistics, which marks the kept game as
  // the older one. It becomes the current game, yet neither its start nor its solve is added.
  kept.id = 10;
  kept.changed = kept.solved = true;
  kept.seconds = 50;
  stats.resume(kept, DAY);
  EXPECT_EQ(stats.record(StatsLine::EASY).started, 1u);
  EXPECT_EQ(stats.record(StatsLine::EASY).solved, 1u);
  EXPECT_EQ(stats.game_id(), 10u);
  // Files without identities go by the givens.
  kept.id = 0;
  // With identity 0 the givens decide: PUZZLE_B is not the PUZZLE_A now in play, so this is a new
  // game, and as changed is still set it counts as started. The solved flag is cleared, so no
  // solve is added.
  kept.givens = PUZZLE_B;
  kept.solved = false;
  stats.resume(kept, DAY);
  EXPECT_EQ(stats.record(StatsLine::EASY).started, 2u);
}

TEST(Statistics, TextReadsBackAndKeepsTheGameInPlay) {
  Statistics stats;
  play(stats, PUZZLE_A, StatsLine::EXTREME, 1234, true);
  play(stats, PUZZLE_B, StatsLine::DAILY, 99);
  // The last game is left started, hinted and unsolved, since those flags are what a restart could
  // lose.
  stats.new_game(PUZZLE_A, StatsLine::MEDIUM);
  stats.changed();
  stats.hint_used();
  Statistics read;
  ASSERT_TRUE(Statistics::read(stats.text(), read));
  EXPECT_EQ(read.text(), stats.text());
  EXPECT_TRUE(read.playing(PUZZLE_A));
  // A start already counted must not be counted again by the first change after the restart.
  EXPECT_FALSE(read.changed());  // started before the restart
  read.solved(60, DAY);
  EXPECT_EQ(read.record(StatsLine::MEDIUM).unaided, 0u);  // the hint is remembered
  EXPECT_EQ(read.reply(DAY).substr(read.reply(DAY).rfind('\n') + 1),
            "daily started=1 solved=1 unaided=1 best=99 mean=99 streak=1 flawless=1");
}

// Flawless: solved without a hint and without a mistake; a mistake, as a
// hint, outlives a restart; a file of the first form reads with none.
TEST(Statistics, FlawlessCountsSolvesWithoutAHintOrAMistake) {
  Statistics stats;
  play(stats, PUZZLE_A, StatsLine::EASY, 100);
  play(stats, PUZZLE_B, StatsLine::EASY, 100, true);
  stats.new_game(PUZZLE_A, StatsLine::EASY);
  stats.changed();
  stats.mistake();
  Statistics read;
  ASSERT_TRUE(Statistics::read(stats.text(), read));
  read.solved(100, DAY);
  // Of the three games one was clean, one hinted and one had a mistake. The mistake costs the
  // flawless count but not the unaided one, hence 2 unaided and 1 flawless.
  EXPECT_EQ(read.reply(DAY).substr(0, read.reply(DAY).find('\n')),
            "easy started=3 solved=3 unaided=2 best=100 mean=100 flawless=1");
  // In the first form the records have no flawless count and the game line ends after the givens.
  // Reading fills in 0, and the next text is written in form 3.
  const std::string first_form =
      "Zifora statistics 1\n"
      "easy 3 3 2 100 300\nmedium 0 0 0 - 0\nhard 0 0 0 - 0\nexpert 0 0 0 - 0\n"
      "extreme 0 0 0 - 0\ndaily 0 0 0 - 0 0 -\ngame 0 1 0 0 " +
      std::string(81, '0') + "\n";
  // The target still holds the earlier statistics with one flawless game, so the 0 below also
  // shows that a good read replaces what was there.
  ASSERT_TRUE(Statistics::read(first_form, read));
  EXPECT_EQ(read.record(StatsLine::EASY).unaided, 2u);
  EXPECT_EQ(read.record(StatsLine::EASY).flawless, 0u);
  EXPECT_EQ(read.text().substr(0, 20), "Zifora statistics 3\n");
  // The second form adds a flawless count to each record and a mistake flag after the givens. It
  // has no latest day seen, identity or puzzle date, so these read as NO_DAY, 0 and NO_DAY.
  const std::string second_form =
      "Zifora statistics 2\n"
      "easy 3 3 2 100 300 1\nmedium 0 0 0 - 0 0\nhard 0 0 0 - 0 0\nexpert 0 0 0 - 0 0\n"
      "extreme 0 0 0 - 0 0\ndaily 1 1 1 50 50 1 2026-12-25 1\ngame 0 1 0 0 " +
      std::string(81, '0') + " 1\n";
  ASSERT_TRUE(Statistics::read(second_form, read));
  EXPECT_EQ(read.record(StatsLine::EASY).flawless, 1u);
  EXPECT_EQ(read.record(StatsLine::DAILY).seen, ZiforaPlugin::NO_DAY);
  EXPECT_EQ(read.game_id(), 0u);
  EXPECT_EQ(read.game_day(), ZiforaPlugin::NO_DAY);
}

TEST(Statistics, ReadRefusesEverythingElse) {
  Statistics stats;
  play(stats, PUZZLE_A, StatsLine::DAILY, 99);
  // The identity is written in hexadecimal, as ab, which the cases on leading zeros and capitals
  // rely on. The game is not changed, so the easy record stays all zero for the replacements
  // below.
  stats.new_game(PUZZLE_B, StatsLine::EASY, 0xab, DAY);
  const std::string good = stats.text();
  // Only the first match is replaced, so a bare date hits the daily record and not the game line.
  // A pattern that no longer occurs makes replace throw, so a case cannot pass on the unaltered
  // text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Besides broken syntax, these cases cover records that contradict themselves, and numbers with
  // more than one spelling such as 00: each state has a single text.
  const std::string bad[] = {
      "",
      good.substr(0, good.size() - 1),  // no final line feed
      replaced("statistics 3", "statistics 4"),
      replaced("statistics 3", "statistics 2"),  // the second form has fewer fields
      replaced("statistics 3", "statistics 1"),
      replaced("daily 1 1 1 99 99 1 2026-12-25 1", "daily 1 1 0 99 99 1 2026-12-25 1"),  // flawless
      replaced(" 2026-12-25\ngame", " 2026-12-32\ngame"),                                // seen
      replaced(" 0 ab 2026-12-25\n", " 2 ab 2026-12-25\n"),  // mistaken not a flag
      replaced(" ab 2026", " 0ab 2026"),                     // an identity's leading zero
      replaced(" ab 2026", " AB 2026"),
      replaced(" ab 2026-12-25\n", " ab\n"),  // the day missing
      replaced("easy 0", "easy -1"),
      replaced("easy 0", "easy 00"),
      replaced("easy 0 0 0 -", "easy 0 0 0 0"),                // best without a solve
      replaced("medium 0 0 0", "medium 0 1 0"),                // solved more than started
      replaced("hard 0 0 0 - 0", "hard 0 0 0 - 0 0"),          // a field too many
      replaced("daily 1 1 1 99 99 1", "daily 1 1 1 99 99 0"),  // a day without a streak
      replaced("2026-12-25", "2026-02-30"),
      replaced("expert", "Expert"),
      replaced("easy 0 0 0 - 0 0\n", "easy 0 0 0 - 18446744073709551616 0\n"),
      replaced("easy 0 0 0 - 0 0\n", "easy 0 0 0 - 1 0\n"),  // seconds without a solve
      replaced("easy 0 0 0", "easy 4294967296 0 0"),
      // More seconds than one solve can take.
      replaced("daily 1 1 1 99 99", "daily 1 1 1 99 4294967296"),
      good + "extra\n",
      replaced("game 0 0 0 0 " + PUZZLE_B, "game 0 0 0 0 " + PUZZLE_B.substr(1)),
      replaced("game 0 0", "game 7 0"),
      replaced("game 0 0", "game 0 2"),
  };
  for (const std::string& text : bad) {
    Statistics read;
    EXPECT_FALSE(Statistics::read(text, read)) << text;
    // A refused text must leave nothing behind, not even the records read before the faulty field.
    EXPECT_EQ(read.text(), Statistics().text());
  }
}

// Counts at their maximum stay there, and the mean stays that of the
// solves counted.
TEST(Statistics, CountsStopAtTheirMaximum) {
  Statistics stats;
  play(stats, PUZZLE_A, StatsLine::EASY, 5);
  play(stats, PUZZLE_A, StatsLine::DAILY, 5, false, DAY);
  std::string text = stats.text();
  // Edits the saved text, as counts this high cannot be reached by playing. The search is checked
  // first, so that a changed format is reported here.
  const auto replace = [&](const std::string& from, const std::string& to) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  };
  // The seconds must suit the count: 5 × 4294967295 = 21474836475, a mean of 5 with a best of 5.
  // The flawless count stays at 1 and so can still grow.
  replace("easy 1 1 1 5 5 1\n", "easy 4294967295 4294967295 4294967295 5 21474836475 1\n");
  // The unaided count starts one below the maximum, so the next solve takes it exactly there,
  // while the others are already full.
  replace("daily 1 1 1 5 5 1", "daily 4294967295 4294967295 4294967294 5 21474836475 4294967295");
  Statistics read;
  ASSERT_TRUE(Statistics::read(text, read)) << text;
  play(read, PUZZLE_B, StatsLine::EASY, 7);
  // The day after the last solve would extend the streak, which must stay at its maximum instead
  // of wrapping to 0.
  play(read, PUZZLE_B, StatsLine::DAILY, 2, false, DAY + 1);
  const auto& easy = read.record(StatsLine::EASY);
  EXPECT_EQ(easy.started, ZiforaPlugin::COUNT_MAX);
  EXPECT_EQ(easy.solved, ZiforaPlugin::COUNT_MAX);
  EXPECT_EQ(easy.unaided, ZiforaPlugin::COUNT_MAX);
  // The 7 seconds are not added, because the solve could not be counted; adding them would let the
  // mean drift away from the solves it stands for.
  EXPECT_EQ(easy.seconds, 21474836475u);
  const auto& daily = read.record(StatsLine::DAILY);
  EXPECT_EQ(daily.unaided, ZiforaPlugin::COUNT_MAX);
  EXPECT_EQ(daily.streak, ZiforaPlugin::COUNT_MAX);
  // The best time is no count, so it still improves from 5 to 2.
  EXPECT_EQ(daily.best, 2u);
  const std::string reply = read.reply(DAY + 1);
  EXPECT_EQ(reply.substr(0, reply.find('\n')),
            "easy started=4294967295 solved=4294967295 unaided=4294967295 best=5 mean=5 "
            "flawless=2");
  EXPECT_NE(reply.find("daily started=4294967295 solved=4294967295 unaided=4294967295 best=2 "
                       "mean=5 streak=4294967295"),
            std::string::npos)
      << reply;
  // Statistics at their limits must still pass the checks of read, or the next restart would
  // refuse them.
  Statistics again;
  ASSERT_TRUE(Statistics::read(read.text(), again));
  EXPECT_EQ(again.text(), read.text());
}

// The mean of the longest times is rounded without overflow.
TEST(Statistics, TheMeanOfTheLongestTimes) {
  ZiforaPlugin::StatsRecord r;
  r.solved = ZiforaPlugin::COUNT_MAX;
  // The cast makes the multiplication 64 bits wide. This is the largest total possible, every
  // counted solve taking the longest time, and its mean must be exactly that time.
  r.seconds = uint64_t(ZiforaPlugin::COUNT_MAX) * ZiforaPlugin::COUNT_MAX;
  EXPECT_EQ(Statistics::mean(r), ZiforaPlugin::COUNT_MAX);
  r.solved = 2;
  r.seconds = 3;
  EXPECT_EQ(Statistics::mean(r), 2u);  // 1.5 rounds up
  // The total is 8589934589, and half of it is 4294967294.5, which rounds up to 4294967295: the
  // largest mean that a 32-bit result can hold.
  r.seconds = uint64_t(ZiforaPlugin::COUNT_MAX) * 2 - 1;
  EXPECT_EQ(Statistics::mean(r), ZiforaPlugin::COUNT_MAX);
}

}  // namespace
