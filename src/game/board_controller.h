// The rules of play on the board: what each key and each game command of
// the command menu does to the game, the lock after solving, the playing
// time while the board is shown, the message to show, and the complete
// state the painter draws. Times are milliseconds of a monotonic clock that
// the caller passes in; texts go through the translation passed in.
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

/// The keys the board takes; a held key repeats as the same key.
enum class BoardKey {
  UP,
  DOWN,
  LEFT,
  RIGHT,
  OK,
  RED,     ///< Enters the cell's next possible number.
  GREEN,   ///< Marks or unmarks the cell.
  YELLOW,  ///< Jumps to the free cell with the fewest possible numbers.
  INFO,    ///< Turns notes mode on or off.
  UNDO,
  REDO,
  HINT,  ///< The first press shows the next step; the second applies it.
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
  OTHER,  ///< Any other key; on a locked board it only shows the message again.
};

/// Returns the key of a number 0..9.
constexpr BoardKey digit_key(unsigned number) { return BoardKey(int(BoardKey::DIGIT_0) + number); }

/// The commands of the command menu that change the game.
enum class GameCommand { UNDO, REDO, FILL_NOTES, CLEAR_NOTES, RESET, HINT, NOTES_MODE };

/// What the screen does after a key.
enum class BoardAction {
  NONE,        ///< Nothing changed, so there is no repaint.
  PAINT,       ///< Paint the board.
  NEW_PUZZLE,  ///< Start a new puzzle, call check_solved(), then paint.
};

/// Where the games are counted.
struct StatsLink {
  ZiforaPlugin::Statistics* stats = nullptr;  ///< Not owned; null means no counting.
  std::function<void()> changed;              ///< Called after each change to the statistics.
  std::function<int32_t()> today;             ///< Returns today's day number, for the daily streak.
};

/// Returns the puzzle's givens as the statistics name a game: 81 digits, with
/// 0 for each cell that is not a given.
std::string stats_givens(const Zifora::Puzzle& puzzle);

/// Returns the statistics line a game of this puzzle counts on: the line of
/// its band as the status line names it, or, if daily is true, the line of
/// today's puzzle.
ZiforaPlugin::StatsLine game_stats_line(const Zifora::Puzzle& puzzle, bool daily);

/// Counts play's puzzle as a new game in stats, named by play's identity. If
/// play.game_day is not NO_DAY, the game is today's puzzle of that date. An
/// empty board changes nothing.
void count_new_game(ZiforaPlugin::Statistics& stats, const PlayState& play);

/// Returns the game of the game file as the statistics take it at a restart.
ZiforaPlugin::KeptGame kept_game(const PlayState& play);

/// Returns a date such as "4 January" in the language of translate, through
/// the month's phrase "%d January" ... "%d December".
std::string date_text(int32_t day, const std::function<const char*(const char*)>& translate);

/// Applies the rules of play to one game. All of it is called on VDR's main
/// thread (or a test's); now is in milliseconds of a monotonic clock.
class BoardController {
 public:
  using Translate = std::function<const char*(const char*)>;
  /// Returns true while a new puzzle is being made; the board then takes no key.
  using Waiting = std::function<bool()>;

  /// Works on play and reads setup; both must outlive the controller.
  BoardController(PlayState& play, const SetupData& setup, Translate translate, Waiting waiting);

  /// Counts the games played from now on in link's statistics, which must
  /// outlive the controller.
  void count_in(StatsLink link);

  /// Applies a key and returns what the screen does next.
  BoardAction key(BoardKey key, uint64_t now);
  /// Applies a game command of the command menu.
  void command(GameCommand command, uint64_t now);
  /// If the puzzle is solved, locks the board until a new puzzle, counts the
  /// solve and shows the congratulations, which say the time if it is shown.
  void check_solved(uint64_t now);
  /// Tells that the board has just opened; a solved game shows its
  /// congratulations again.
  void opened(uint64_t now);
  /// Returns true if a new puzzle or Reset would lose progress: the puzzle is
  /// unsolved and holds a number, a mark or a note the player set.
  bool game_in_progress() const;
  /// Runs the playing time while the board is shown and the puzzle is not
  /// solved, and stops it otherwise.
  void track_time(bool board_shown, uint64_t now);

  /// Returns everything the painter draws. Its clock is the one clock_moved()
  /// compares with.
  BoardState state(uint64_t now);
  /// Tells that the state handed out last has been drawn, so its message is
  /// shown only once.
  void painted();
  /// Returns true if the status line's clock has changed since the last
  /// state; always false if the time is not shown.
  bool clock_moved(uint64_t now) const;
  /// Sets whether the screen shows the playing time: if it does, the clock is
  /// compared and the congratulations say the time. The time is shown until
  /// this says otherwise.
  void show_time(bool shown) { time_shown = shown; }

 private:
  const char* translate(const char* phrase) const { return translation(phrase); }
  // Returns the difficulty of the puzzle's givens. It is rated once for each
  // new puzzle, together with its solution.
  int puzzle_difficulty();
  // Returns true if the cell holds a number that the player entered and that
  // is not the solution's.
  bool wrong_number(Zifora::Pos pos);
  // Counts one more mistake if the number just entered at pos is wrong.
  void count_mistake(Zifora::Pos pos);
  // Returns the puzzle and the notes as text; a hint fits while they stay the same.
  std::string board_text() const;
  // Returns true if the hint found last still fits the board.
  bool hint_shown() const;
  void hint_key();
  // Enters a number, or in notes mode toggles a note (0 clears the cell's
  // notes); returns true if the game changed.
  bool number_key(unsigned number);
  // Counts a change of the game if changed is true.
  void game_changed(bool changed);
  // Runs count on the statistics, if there are any, and tells if they changed.
  template <typename Count>
  void count(Count count);
  // Returns true if the puzzle is today's; the statistics count it on that line.
  bool daily_puzzle();
  void move(BoardKey key);
  // Sets the key help: what each key does once this state is painted.
  void set_key_help(BoardState& state) const;
  void congratulate(uint64_t now);

  PlayState& play;
  const SetupData& setup;
  Translate translation;
  Waiting waiting;
  std::string message;     // The message to show; empty if none.
  uint32_t shown_seconds;  // The playing time of the last state.
  BoardHint hint;
  std::string hint_board;  // board_text() when the hint was found.
  std::string rated_givens;
  int rated;
  std::array<uint8_t, Zifora::SDIM> solution;  // Of the rated givens; all zeros if there is none.
  StatsLink stats;
  bool new_best;  // True if the solve just counted is the line's best time.
  bool time_shown = true;
};

}  // namespace ZiforaPlugin

#endif
