// The player's statistics: for each band and for today's puzzle, the games
// started and solved, those solved without a hint, the best and the mean
// solving time, and the daily streak. They are kept in the file "zifora-stats":
//
//   Zifora statistics 3
//   easy <started> <solved> <unaided> <best> <seconds> <flawless>
//   medium ...   hard ...   expert ...   extreme ...
//   daily <started> <solved> <unaided> <best> <seconds> <streak> <last day> <flawless> <seen>
//   game <line> <started> <hinted> <solved> <givens> <mistaken> <id> <day>
//
// best is "-" before the first solve; seconds is the sum of all solving
// times; last day is "-" or YYYY-MM-DD; flawless counts the games solved
// without a hint and without a mistake. The game line is the game in play, so
// that a restart neither counts it twice nor forgets a hint or a mistake. seen
// is the latest day the plugin has seen ("-" or YYYY-MM-DD); id is the game's
// identity (hexadecimal, 0 if unknown, see game_id); day is, for today's
// puzzle of a date, that date ("-" for any other game). The form "Zifora
// statistics 2" has no seen, id or day; the form "Zifora statistics 1" also
// has no flawless counts and no mistaken. Every line ends with a line feed;
// nothing else is accepted.
#ifndef ZIFORA_STATISTICS_H
#define ZIFORA_STATISTICS_H

#include <array>
#include <cstdint>
#include <string>

namespace ZiforaPlugin {

/// The lines of the statistics: the five bands, then today's puzzle. NONE counts nothing.
enum class StatsLine { EASY, MEDIUM, HARD, EXPERT, EXTREME, DAILY, NONE };
constexpr int STATS_LINES = int(StatsLine::NONE);

/// Returns the band's line for a difficulty 1..5 (easy to extreme), and NONE otherwise.
StatsLine stats_line_of(int difficulty);
/// Returns the line's name in the file: "easy" ... "extreme", "daily".
const char* stats_line_name(StatsLine line);

/// Returns the days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int32_t day_number(int year, unsigned month, unsigned day);
/// Reads YYYY-MM-DD into its day number; returns false for anything else.
bool parse_day(const std::string& text, int32_t& day);
/// Returns the day number's date as YYYY-MM-DD.
std::string format_day(int32_t day);

/// Every count stops at this value. A file with a higher count is damaged, and
/// so is a file whose seconds exceed solved times this value.
constexpr uint32_t COUNT_MAX = UINT32_MAX;
/// No day of the calendar, for example the last_day of a record never solved.
constexpr int32_t NO_DAY = INT32_MIN;

/// The counts of one line of the statistics.
struct StatsRecord {
  uint32_t started = 0;
  uint32_t solved = 0;
  uint32_t unaided = 0;   ///< Solved without a hint.
  uint32_t flawless = 0;  ///< Solved without a hint and without a mistake.
  uint32_t best = 0;      ///< In seconds; meaningful only if solved > 0.
  uint64_t seconds = 0;   ///< All solving times added up.
  // For today's puzzle only:
  uint32_t streak = 0;        ///< The days in a row solved, up to last_day.
  int32_t last_day = NO_DAY;  ///< The last day whose own puzzle was solved.
  int32_t seen = NO_DAY;      ///< The latest day seen, whatever the clock says now.
};

/// The game the game file holds when the plugin starts, with what the file
/// shows the player did.
struct KeptGame {
  std::string givens;
  StatsLine line = StatsLine::NONE;  ///< The line it counts on if it is new.
  uint64_t id = 0;
  int32_t day = NO_DAY;
  bool changed = false;
  bool hinted = false;
  bool mistaken = false;
  bool solved = false;
  uint32_t seconds = 0;
};

/// The statistics with the game in play. Days are day numbers (day_number()).
class Statistics {
 public:
  /// Starts a new game of this puzzle (its 81 givens) on this line; NONE
  /// counts nothing. id names the game (0 if unknown); day is the date of
  /// today's puzzle, or NO_DAY.
  void new_game(const std::string& givens, StatsLine line, uint64_t id = 0, int32_t day = NO_DAY);
  /// Returns true if the game in play is this puzzle's (after a restart).
  bool playing(const std::string& givens) const { return game.givens == givens; }
  /// Returns the line the game in play counts on.
  StatsLine game_line() const { return game.line; }
  /// Returns the identity of the game in play.
  uint64_t game_id() const { return game.id; }
  /// Returns the date of the game in play if it is today's puzzle, or NO_DAY.
  int32_t game_day() const { return game.day; }
  /// Returns an identity for a game starting now (microseconds of the wall
  /// clock), later than the identity of the game in play whatever the clock says.
  uint64_t next_id(uint64_t now) const { return now > game.id ? now : game.id + 1; }
  /// Takes the game file's game at a restart. The game file is written before
  /// the statistics, so a game the statistics do not know is new, unless it is
  /// older than theirs, in which case they have counted it already. What the
  /// file shows done and the statistics lack (a change, a solve) counts now.
  /// Returns true if anything changed.
  bool resume(const KeptGame& kept, int32_t today);
  /// Tells today's date by the plugin's clock. A later day than any seen
  /// before is remembered, so a clock set back does not show a streak as
  /// broken. Returns true if anything changed.
  bool saw_day(int32_t today);
  /// Counts the game as started at its first change. Returns false if it was
  /// already counted (or there is no game).
  bool changed();
  /// Tells that a hint was shown in this game.
  void hint_used() { game.hinted = true; }
  /// Tells that a number that is not the solution's was entered in this game.
  void mistake() { game.mistaken = true; }

  /// What solved() counted.
  struct Solved {
    bool counted = false;   ///< True for the first solve of this game.
    bool new_best = false;  ///< True if faster than every earlier solve on its line.
  };
  /// Counts the game as solved by the player after seconds of play, today.
  /// Today's puzzle counts for its own date; a streak grows with the next
  /// day's puzzle and is never shortened by an earlier one.
  Solved solved(uint32_t seconds, int32_t today);

  const StatsRecord& record(StatsLine line) const { return records[int(line)]; }
  /// Returns the streak as it stands today (or on the latest day seen); it is
  /// broken once a day has passed without its puzzle solved.
  uint32_t streak(int32_t today) const;
  /// Returns SVDRP's reply: one line per band, then daily, such as "easy
  /// started=12 solved=10 unaided=7 best=184 mean=402 flawless=5" ("-" where
  /// there is no value); the daily line has streak=N before flawless.
  std::string reply(int32_t today) const;
  /// Returns the mean solving time in seconds, rounded; 0 before the first solve.
  static uint32_t mean(const StatsRecord& record);

  /// Returns the file's text.
  std::string text() const;
  /// Reads exactly the form text() writes, or one of the older forms the file
  /// comment names. Returns false, with stats unchanged, for anything else.
  static bool read(const std::string& text, Statistics& stats);

 private:
  struct Game {
    std::string givens;  // Empty if there is no game.
    StatsLine line = StatsLine::NONE;
    bool started = false;
    bool hinted = false;
    bool solved = false;
    bool mistaken = false;
    uint64_t id = 0;
    int32_t day = NO_DAY;
  };
  std::array<StatsRecord, STATS_LINES> records{};
  Game game;
};

}  // namespace ZiforaPlugin

#endif
