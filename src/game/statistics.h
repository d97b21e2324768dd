// The player's statistics: for each band and for today's puzzle the games
// started and solved, those solved without a hint, the best and the mean
// solving time, and the daily streak. Kept in the file "zifora-stats":
//
//   Zifora statistics 3
//   easy <started> <solved> <unaided> <best> <seconds> <flawless>
//   medium ...   hard ...   expert ...   extreme ...
//   daily <started> <solved> <unaided> <best> <seconds> <streak> <last day> <flawless> <seen>
//   game <line> <started> <hinted> <solved> <givens> <mistaken> <id> <day>
//
// best is "-" before the first solve, seconds the sum of all solving times,
// last day "-" or YYYY-MM-DD, flawless the games solved without a hint and
// without a mistake; the game line is the game in play, so a restart
// neither counts it twice nor forgets a hint or a mistake. seen is the
// latest day the plugin has seen ("-" or YYYY-MM-DD), id the game's
// identity (hexadecimal, 0 unknown, see game_id), day the date of today's
// puzzle the game plays ("-" for any other). The form "Zifora statistics 2"
// has no seen, id nor day; the first, "Zifora statistics 1", no flawless
// counts nor mistaken either. Every line ends with a line feed; nothing
// else is accepted.
#ifndef ZIFORA_STATISTICS_H
#define ZIFORA_STATISTICS_H

#include <array>
#include <cstdint>
#include <string>

namespace ZiforaPlugin {

// The lines of the statistics: the five bands, then today's puzzle.
enum class StatsLine { EASY, MEDIUM, HARD, EXPERT, EXTREME, DAILY, NONE };
constexpr int STATS_LINES = int(StatsLine::NONE);

// The band's line for a difficulty 1..5 (easy .. extreme); NONE otherwise.
StatsLine stats_line_of(int difficulty);
// "easy" ... "extreme", "daily".
const char* stats_line_name(StatsLine line);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int32_t day_number(int year, unsigned month, unsigned day);
// YYYY-MM-DD into its day number; false for anything else.
bool parse_day(const std::string& text, int32_t& day);
std::string format_day(int32_t day);

// Every count stops at this; a file with more is damaged, as is one whose
// seconds exceed solved times this.
constexpr uint32_t COUNT_MAX = UINT32_MAX;
// last_day of a record never solved: no day of the calendar.
constexpr int32_t NO_DAY = INT32_MIN;

struct StatsRecord {
  uint32_t started = 0;
  uint32_t solved = 0;
  uint32_t unaided = 0;   // solved without a hint
  uint32_t flawless = 0;  // solved without a hint and without a mistake
  uint32_t best = 0;      // seconds; meaningful once solved > 0
  uint64_t seconds = 0;   // all solving times together
  // Today's puzzle only:
  uint32_t streak = 0;        // days in a row solved, up to last_day
  int32_t last_day = NO_DAY;  // the last day whose own puzzle was solved
  int32_t seen = NO_DAY;      // the latest day seen, whatever the clock says now
};

// The game the game file holds when the plugin starts, with what it shows done.
struct KeptGame {
  std::string givens;
  StatsLine line = StatsLine::NONE;  // where it counts should it be new
  uint64_t id = 0;
  int32_t day = NO_DAY;
  bool changed = false;
  bool hinted = false;
  bool mistaken = false;
  bool solved = false;
  uint32_t seconds = 0;
};

class Statistics {
 public:
  // A new game of this puzzle (its 81 givens) on this line; NONE counts
  // nothing. id names the game (0: unknown), day the date of today's puzzle.
  void new_game(const std::string& givens, StatsLine line, uint64_t id = 0, int32_t day = NO_DAY);
  // Whether the game in play is this puzzle's (after a restart).
  bool playing(const std::string& givens) const { return game.givens == givens; }
  // The line the game in play counts on.
  StatsLine game_line() const { return game.line; }
  // The identity and the date of the game in play.
  uint64_t game_id() const { return game.id; }
  int32_t game_day() const { return game.day; }
  // An identity for a game starting now (microseconds of the wall clock):
  // later than the game in play's, whatever the clock says.
  uint64_t next_id(uint64_t now) const { return now > game.id ? now : game.id + 1; }
  // The game file's game at a restart. The game file is written before the
  // statistics: a game the statistics do not know is new, unless it is older
  // than theirs, when they counted it already; what the file shows done and
  // the statistics lack (a change, a solve) counts now. Whether anything changed.
  bool resume(const KeptGame& kept, int32_t today);
  // Today as the plugin's clock tells it: a later day than any seen before
  // is remembered, so a clock set back shows no streak broken since.
  bool saw_day(int32_t today);
  // The first change of a game counts it as started; false when it had counted.
  bool changed();
  // A hint shown in this game.
  void hint_used() { game.hinted = true; }
  // A number not the solution's entered in this game.
  void mistake() { game.mistaken = true; }

  struct Solved {
    bool counted = false;   // the first solve of this game
    bool new_best = false;  // faster than every earlier solve on its line
  };
  // The game's board completed by the player after seconds of play, today.
  // Today's puzzle counts for its own date; a streak grows with the next
  // day's puzzle and is never shortened by an earlier one.
  Solved solved(uint32_t seconds, int32_t today);

  const StatsRecord& record(StatsLine line) const { return records[int(line)]; }
  // The streak as it stands today (or the latest day seen): broken once a
  // day passed without its puzzle solved.
  uint32_t streak(int32_t today) const;
  // One line a band, then daily: "easy started=12 solved=10 unaided=7
  // best=184 mean=402 flawless=5" ("-" where there is none), daily with
  // streak=N before flawless.
  std::string reply(int32_t today) const;
  // The mean solving time, rounded; 0 before the first solve.
  static uint32_t mean(const StatsRecord& record);

  std::string text() const;
  // Reads exactly the form text() writes; false and stats unchanged otherwise.
  static bool read(const std::string& text, Statistics& stats);

 private:
  struct Game {
    std::string givens;  // empty: none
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
