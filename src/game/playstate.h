// What one game is played on: the puzzle, the cursor, the notes and undo
// history, notes mode, the playing time and the numbers hints placed.
#ifndef ZIFORA_PLAYSTATE_H
#define ZIFORA_PLAYSTATE_H

#include <array>
#include <cstdint>

#include "engine/puzzle.h"
#include "game/game.h"
#include "game/playtime.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

struct PlayState {
  Zifora::Puzzle puzzle{nullptr};
  Zifora::Pos curr = 0;
  // The notes and the undo history of the puzzle above.
  ZiforaPlugin::Game game{puzzle};
  // Counts while the board is shown and the puzzle is not solved.
  ZiforaPlugin::PlayTime time;
  bool notes_mode = false;
  // The numbers hints placed, by cell (0: none): the solution's, so certain
  // while the cell holds them.
  std::array<uint8_t, Zifora::SDIM> hint_numbers{};
  // The player solved the puzzle: the board stays locked until a new puzzle.
  bool solved = false;
  // Numbers entered that differ from the solution.
  uint32_t mistakes = 0;
  // The game's identity as the statistics know it (0: unknown) and, for
  // today's puzzle, its date.
  uint64_t game_id = 0;
  int32_t game_day = NO_DAY;

  // After a new or loaded puzzle: no notes, a new history, no time played.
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
