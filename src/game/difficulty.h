// The plugin's door to the rating engine: puzzles of a difficulty, the
// difficulty of any puzzle, and hints on the player's board, with the
// phrases that name them. Plain C++: no VDR header, so the unit tests reach it.
#ifndef ZIFORA_DIFFICULTY_H
#define ZIFORA_DIFFICULTY_H

#include <atomic>
#include <bitset>
#include <cstdint>
#include <string>

#include "game.h"
#include "notes.h"
#include "puzzle.h"

namespace ZiforaPlugin {

// The values of the setting: 0 by the count of givens, 1..5 easy .. extreme.
constexpr int DIFFICULTIES = 6;
// Their phrases, by value.
extern const char* const DIFFICULTY_NAMES[DIFFICULTIES];

// A puzzle of difficulty 1..5 into givens, at the count of givens that suits
// it; the same seed gives the same puzzle. False once abandon is true, which
// it checks often. Safe on any thread.
bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens);

// The difficulty 1..5 of the puzzle's givens; 0 when they have no single solution.
int rated_difficulty(const Zifora::Puzzle& puzzle);

// One change a hint makes: a number placed, or a note removed.
struct HintAction {
  uint8_t cell;
  uint8_t digit;
  bool place;
};

// What the hint key finds on the player's board.
struct BoardHint {
  enum Kind { NONE, STEP, WRONG_NUMBER, NO_STEP } kind = NONE;
  // The status line's text: a phrase with up to two numbers for its %d.
  const char* phrase = nullptr;
  int first = 0;
  int second = 0;
  std::bitset<Zifora::SDIM> cells;  // highlighted: what the step rests on, or the wrong number
  int wrong_cell = -1;
  int action_count = 0;
  HintAction actions[96];
};

// The hint from the puzzle's current numbers and the player's notes, if
// any (a cell without notes may hold every number its peers allow). With
// null notes the step is one that places a number, found after the
// removals it needs, and it names the hardest technique of them.
BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const Zifora::Notes* notes);

// Places the hint's numbers and takes its removals out of the notes, each a
// change of the game's history.
void apply_board_hint(const BoardHint& hint, Zifora::Game& game, bool remove_notes);

}  // namespace ZiforaPlugin

#endif
