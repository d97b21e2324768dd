// The rules of play on the board: what each key and each game command of
// the command menu does to the game, the lock after solving, the playing
// time while the board is shown, the message to show, and the complete
// state the painter draws. Times are milliseconds of a monotonic clock the
// caller passes in; texts go through the translation passed in.
#ifndef ZIFORA_BOARD_CONTROLLER_H
#define ZIFORA_BOARD_CONTROLLER_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/boardhint.h"
#include "game/playstate.h"
#include "game/setupdata.h"
#include "game/statistics.h"
#include "screen/boardstate.h"

namespace ZiforaPlugin {

// The keys the board takes; a held key repeats as the same key.
enum class BoardKey {
  UP,
  DOWN,
  LEFT,
  RIGHT,
  OK,
  RED,     // the cell's next possible number
  GREEN,   // mark
  YELLOW,  // jump to the free cell with the fewest possible numbers
  INFO,    // notes mode on or off
  UNDO,
  REDO,
  HINT,  // first press: show the next step; second: apply it
  DIGIT_0,
  DIGIT_1,
  DIGIT_2,
  DIGIT_3,
  DIGIT_4,
  DIGIT_5,
  DIGIT_6,
  DIGIT_7,
  DIGIT_8,
  DIGIT_9,
  OTHER,  // any other key: it only shows the message again on a locked board
};

// The key of a number 0..9.
constexpr BoardKey digit_key(unsigned number) { return BoardKey(int(BoardKey::DIGIT_0) + number); }

// The command menu's commands that change the game.
enum class GameCommand { UNDO, REDO, FILL_NOTES, CLEAR_NOTES, RESET, HINT, NOTES_MODE };

// What the screen does after a key.
enum class BoardAction {
  NONE,        // nothing changed: no repaint
  PAINT,       // paint the board
  NEW_PUZZLE,  // start a new puzzle, call check_solved, then paint
};

// Where the games are counted: the statistics, told after each change to
// them, and today's day number for the daily streak.
struct StatsLink {
  ZiforaPlugin::Statistics* stats = nullptr;
  std::function<void()> changed;
  std::function<int32_t()> today;
};

// The puzzle's givens as the statistics name a game: 81 digits, 0 where none.
std::string stats_givens(const Zifora::Puzzle& puzzle);

// The line a game of this puzzle counts on: its band's as the status line
// names it, or with daily today's puzzle's.
ZiforaPlugin::StatsLine game_stats_line(const Zifora::Puzzle& puzzle, bool daily);

// The statistics count play's puzzle as a new game, named by play's
// identity; play.game_day (NO_DAY for none) makes it today's puzzle of
// that date. An empty board changes nothing.
void count_new_game(ZiforaPlugin::Statistics& stats, const PlayState& play);

// The game file's game as the statistics take it at a restart.
ZiforaPlugin::KeptGame kept_game(const PlayState& play);

// "4 January" in the language of translate: the day of the month before the
// month's phrase, "%d January" ... "%d December".
std::string date_text(int32_t day, const std::function<const char*(const char*)>& translate);

class BoardController {
 public:
  using Translate = std::function<const char*(const char*)>;
  // Whether a new puzzle is being made: the board then takes no key.
  using Waiting = std::function<bool()>;

  // Works on play and reads setup, which both outlive the controller.
  BoardController(PlayState& play, const SetupData& setup, Translate translate, Waiting waiting);

  // From now on the games played are counted there; the statistics outlive the controller.
  void count_in(StatsLink link);

  BoardAction key(BoardKey key, uint64_t now);
  void command(GameCommand command, uint64_t now);
  // A solved puzzle locks the board (until a new puzzle) and shows the
  // congratulations; where the time is shown, they say the time too.
  void check_solved(uint64_t now);
  // The board has just opened: a solved game shows its congratulations again.
  void opened(uint64_t now);
  // Whether the game has progress that a new puzzle or Reset would lose:
  // unsolved, with a number, a mark or a note the player set.
  bool game_in_progress() const;
  // The clock runs while the board is shown and the puzzle is not solved.
  void track_time(bool board_shown, uint64_t now);

  // Everything the painter draws; its clock is the one clock_moved compares with.
  BoardState state(uint64_t now);
  // The state handed out last has been drawn: its message is shown once.
  void painted();
  // Whether the status line's clock has changed since the last state; false
  // where the time is not shown.
  bool clock_moved(uint64_t now) const;
  // Whether the screen shows the playing time: its clock is compared and the
  // congratulations say the time. Shown until told otherwise.
  void show_time(bool shown) { time_shown = shown; }

 private:
  const char* translate(const char* phrase) const { return translation(phrase); }
  // The difficulty of the puzzle's givens, rated once for each new puzzle,
  // with its solution.
  int puzzle_difficulty();
  // Whether the cell holds a number the player entered that is not the
  // solution's.
  bool wrong_number(Zifora::Pos pos);
  // A number just entered at pos: one mistake more when it is wrong.
  void count_mistake(Zifora::Pos pos);
  // The puzzle and the notes as text: a hint fits while they stay the same.
  std::string board_text() const;
  // Whether the hint found last still fits the board.
  bool hint_shown() const;
  void hint_key();
  // A number, or in notes mode a note (0 clears the cell's notes); whether
  // the game changed.
  bool number_key(unsigned number);
  // Counts a change of the game; nothing when changed is false.
  void game_changed(bool changed);
  // Runs count on the statistics, if any, and tells when they changed.
  template <typename Count>
  void count(Count count);
  // Whether the puzzle is today's: the statistics count it on that line.
  bool daily_puzzle();
  void move(BoardKey key);
  // The key help: what each key does once this state is painted.
  void set_key_help(BoardState& state) const;
  void congratulate(uint64_t now);

  PlayState& play;
  const SetupData& setup;
  Translate translation;
  Waiting waiting;
  std::string message;     // to show; empty: none
  uint32_t shown_seconds;  // the playing time of the last state
  BoardHint hint;
  std::string hint_board;  // board_text() when the hint was found
  std::string rated_givens;
  int rated;
  std::array<uint8_t, Zifora::SDIM> solution;  // of the rated givens; zeros without one
  StatsLink stats;
  bool new_best;  // the solve just counted is the line's best time
  bool time_shown = true;
};

}  // namespace ZiforaPlugin

#endif
