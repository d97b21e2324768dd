// Everything one game is played with: the puzzle, the cursor, the notes and
// the undo history, notes mode, the playing time and the numbers that hints
// placed.
#ifndef ZIFORA_PLAYSTATE_H
#define ZIFORA_PLAYSTATE_H

#include <array>
#include <cstdint>

#include "engine/puzzle.h"
#include "game/game.h"
#include "game/playtime.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

/// The state of the game being played.
struct PlayState {
  Zifora::Puzzle puzzle{nullptr};
  Zifora::Pos curr = 0;  ///< The cursor's cell.
  /// The notes and the undo history of the puzzle above.
  ZiforaPlugin::Game game{puzzle};
  /// Runs while the board is shown and the puzzle is not solved.
  ZiforaPlugin::PlayTime time;
  bool notes_mode = false;
  /// The number a hint placed in each cell (0 if none). It is the solution's,
  /// so it is certain while the cell holds it.
  std::array<uint8_t, Zifora::SDIM> hint_numbers{};
  /// True if the player solved the puzzle; the board stays locked until a new puzzle.
  bool solved = false;
  /// How many numbers the player entered that differ from the solution.
  uint32_t mistakes = 0;
  /// The game's identity as the statistics know it (0 if unknown).
  uint64_t game_id = 0;
  /// For today's puzzle, its date as a day number; otherwise NO_DAY.
  int32_t game_day = NO_DAY;

  /// Starts a new or loaded puzzle: no notes, an empty history, no time played.
  void new_game() {
    game.start();
    time.set(0);
    hint_numbers = {};
    solved = false;
    mistakes = 0;
  }
};

}  // namespace ZiforaPlugin

#endif
