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

// One change a hint makes: a number placed, or a note removed.
struct HintAction {
  uint8_t cell;
  uint8_t digit;
  bool place;
};

// What the hint key finds on the player's board.
struct BoardHint {
  enum Kind { NONE, STEP, WRONG_NUMBER, NO_STEP } kind = NONE;
  // The status line's text: the technique with its digits and places.
  HintText text;
  // The cells the step rests on (or the wrong number) and those it changes.
  std::bitset<Zifora::SDIM> resting;
  std::bitset<Zifora::SDIM> changed;
  // In those cells, bit n for digit n: the candidates the step is about, and
  // those it removes.
  std::array<uint16_t, Zifora::SDIM> digits{};
  std::array<uint16_t, Zifora::SDIM> removed{};
  int wrong_cell = -1;
  int action_count = 0;
  HintAction actions[96];
};

// Adds one step of the ladder, found on these candidates (bit n for digit
// n, by cell), to the hint: its cells and digits, and its text in place of
// the hint's.
void describe_step(const Zifora::Step& step, const Zifora::Mask* candidates, BoardHint& hint);

// The hint from the puzzle's current numbers and the player's notes, if
// any (a cell without notes may hold every number its peers allow). With
// null notes the step is one that places a number, found after the
// removals it needs: it shows the cells of them all, and names the hardest
// technique of them with the number placed.
BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const ZiforaPlugin::Notes* notes);

// Places the hint's numbers and takes its removals out of the notes, each a
// change of the game's history.
void apply_board_hint(const BoardHint& hint, ZiforaPlugin::Game& game, bool remove_notes);

}  // namespace ZiforaPlugin

#endif
