// The hint key on the player's board: the next step found by the rating
// engine, the cells and digits it shows, its text, and what it changes.
// Plain C++: no VDR header, so the unit tests reach it.
#ifndef ZIFORA_BOARDHINT_H
#define ZIFORA_BOARDHINT_H

#include <array>
#include <bitset>
#include <cstdint>

#include "engine/puzzle.h"
#include "engine/step.h"
#include "engine/units.h"
#include "game/game.h"
#include "game/hinttext.h"
#include "game/notes.h"

namespace ZiforaPlugin {

/// One change a hint makes: a number placed, or a note removed.
struct HintAction {
  uint8_t cell;   ///< The cell's position, 0..80.
  uint8_t digit;  ///< The number placed or the note removed, 1..9.
  bool place;     ///< True if the digit is placed; false if the note is removed.
};

/// What the hint key finds on the player's board.
struct BoardHint {
  /// NONE: no hint yet; STEP: a step of the ladder; WRONG_NUMBER: a number
  /// that is not the solution's; NO_STEP: no step was found.
  enum Kind { NONE, STEP, WRONG_NUMBER, NO_STEP } kind = NONE;
  /// The status line's text: the technique with its digits and places.
  HintText text;
  /// The cells the step rests on (or the wrong number's cell).
  std::bitset<Zifora::SDIM> resting;
  /// The cells the step changes.
  std::bitset<Zifora::SDIM> changed;
  /// For each cell, bit n for digit n: the candidates the step is about.
  std::array<uint16_t, Zifora::SDIM> digits{};
  /// For each cell, bit n for digit n: the candidates the step removes.
  std::array<uint16_t, Zifora::SDIM> removed{};
  int wrong_cell = -1;   ///< The wrong number's cell, or -1.
  int action_count = 0;  ///< The number of entries of actions in use.
  HintAction actions[96];
};

/// Adds one step of the ladder to the hint: the step's cells and digits, and
/// its text in place of the hint's. candidates holds, for each cell, bit n for
/// digit n: the candidates the step was found on.
void describe_step(const Zifora::Step& step, const Zifora::Mask* candidates, BoardHint& hint);

/// Returns the hint for the puzzle's current numbers and the player's notes, if
/// any (a cell without notes may hold every number its peers allow). If notes
/// is null, the step is one that places a number, found after the removals it
/// needs: the hint shows the cells of all of them and names the hardest
/// technique among them together with the number placed.
BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const ZiforaPlugin::Notes* notes);

/// Places the hint's numbers and takes its removals out of the notes; each
/// change is an entry of the game's history. If remove_notes is true, a placed
/// number also leaves the notes of its row, column and region.
void apply_board_hint(const BoardHint& hint, ZiforaPlugin::Game& game, bool remove_notes);

}  // namespace ZiforaPlugin

#endif
