// Rating by human techniques: a logical solver that always takes the
// easiest step of the ladder that makes progress, and records every step.
#ifndef ZIFORA_RATING_H
#define ZIFORA_RATING_H

#include <cstdint>

#include "engine/candidates.h"
#include "engine/counter.h"
#include "engine/ladder.h"
#include "engine/step.h"

namespace Zifora {

struct Rating {
  Verdict verdict = Verdict::NONE;  // the rest is set only for one solution
  Band band = Band::EASY;
  Technique hardest = Technique::HIDDEN_SINGLE_REGION;
  // The hardest technique's score plus less than 0.09 for the work beyond
  // singles: the candidates left when singles first stall, and four for
  // each time they stall (a round of harder steps); stays below the next
  // score of the ladder.
  double score = 0;
  unsigned steps = 0;             // every step of the path
  unsigned hard_steps = 0;        // steps beyond singles
  unsigned hard_rounds = 0;       // runs of them between singles
  unsigned stall_candidates = 0;  // candidates before the first of them
  uint8_t solution[CELLS] = {};
};

// Receives each step of a solving path in order.
class StepSink {
 public:
  virtual ~StepSink() = default;
  virtual void step(const Step& step) = 0;
};

// Places the numbers and removes the candidates of the step.
void apply_step(Candidates& board, const Step& step);

// Rates a puzzle (81 numbers 0..9); sink, when given, receives the path. A
// guess places the solution's number in the most constrained cell.
Rating rate(const uint8_t* cells, StepSink* sink = nullptr);

// Follows the path of a puzzle with one solution until it is solved or a
// step needs a technique above ceiling; rating receives what the path needs
// so far (hardest: the technique that stopped it). True when solved.
bool rate_up_to(const uint8_t* cells, const uint8_t* solution, Technique ceiling, Rating& rating);

// What a hint finds on the player's board.
enum class HintResult : uint8_t {
  STEP,          // step holds the next step
  WRONG_NUMBER,  // wrong_cell holds a number that is not the solution's
  SOLVED,        // nothing left to do
  NO_SOLUTION,   // the givens have no or several solutions
};

struct Hint {
  HintResult result = HintResult::NO_SOLUTION;
  int8_t wrong_cell = -1;  // 0..80 for wrong_number
  Step step;
  Mask candidates[CELLS] = {};  // the board the step was found on
};

// The hint from the player's board: givens (81 numbers, 0 for empty) and
// cells (the givens and the player's numbers), with the player's notes when
// not null (candidate masks, bits 1..9; a cell with 0, or notes that lack
// the solution's number, takes every digit its peers allow). The step is
// the easiest the ladder finds, or a guess of the solution's number in the
// most constrained cell. A wrong number is the first in reading order.
Hint find_hint(const uint8_t* givens, const uint8_t* cells, const Mask* notes);

}  // namespace Zifora

#endif
