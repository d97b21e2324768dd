// The player's statistics: for each band and for today's puzzle the games
// started and solved, those solved without a hint, the best and the mean
// solving time, and the daily streak. Kept in the file "zifora-stats":
//
//   Zifora statistics 2
//   easy <started> <solved> <unaided> <best> <seconds> <flawless>
//   medium ...   hard ...   expert ...   extreme ...
//   daily <started> <solved> <unaided> <best> <seconds> <streak> <last day> <flawless>
//   game <line> <started> <hinted> <solved> <givens> <mistaken>
//
// best is "-" before the first solve, seconds the sum of all solving times,
// last day "-" or YYYY-MM-DD, flawless the games solved without a hint and
// without a mistake; the game line is the game in play, so a restart
// neither counts it twice nor forgets a hint or a mistake. The first form,
// "Zifora statistics 1", has no flawless counts nor mistaken. Every line
// ends with a line feed; nothing else is accepted.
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
  int32_t last_day = NO_DAY;  // the last day solved
};

class Statistics {
 public:
  // A new game of this puzzle (its 81 givens) on this line; NONE counts nothing.
  void new_game(const std::string& givens, StatsLine line);
  // Whether the game in play is this puzzle's (after a restart).
  bool playing(const std::string& givens) const { return game.givens == givens; }
  // The line the game in play counts on.
  StatsLine game_line() const { return game.line; }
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
  Solved solved(uint32_t seconds, int32_t today);

  const StatsRecord& record(StatsLine line) const { return records[int(line)]; }
  // The streak as it stands today: broken once a day passed unsolved.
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
  };
  std::array<StatsRecord, STATS_LINES> records{};
  Game game;
};

}  // namespace ZiforaPlugin

#endif
