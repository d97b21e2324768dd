// Rating by human techniques: a logical solver that always takes the
// easiest step of the ladder that makes progress, and records every step.
#ifndef ZIFORA_RATING_H
#define ZIFORA_RATING_H

#include <cstdint>

#include "candidates.h"
#include "counter.h"
#include "step.h"

namespace Zifora {

struct Rating {
  Verdict verdict = Verdict::none;  // the rest is set only for one solution
  Band band = Band::easy;
  Technique hardest = Technique::hidden_single_region;
  // The hardest technique's score plus a small amount for the number of
  // steps beyond singles; stays below the next score of the ladder.
  double score = 0;
  unsigned steps = 0;       // every step of the path
  unsigned hard_steps = 0;  // steps beyond singles
  uint8_t solution[CELLS] = {};
};

// Receives each step of a solving path in order.
class StepSink {
 public:
  virtual ~StepSink() = default;
  virtual void step(const Step& step) = 0;
};

// The easiest step of the ladder on board, up to forcing chains; false when
// none makes progress (then only a guess does).
bool find_step(const Candidates& board, Step& step);

// Places the numbers and removes the candidates of the step.
void apply_step(Candidates& board, const Step& step);

// Rates a puzzle (81 numbers 0..9); sink, when given, receives the path. A
// guess sets the solution's number in the most constrained cell.
Rating rate(const uint8_t* cells, StepSink* sink = nullptr);

// The hint from a board of givens and the player's numbers (0 for empty),
// optionally with the player's notes (candidate masks, bits 1..9; a cell
// with 0, or notes that lack the solution's number, takes every digit the
// numbers allow). The step is
// the easiest the ladder finds, or a guess of the solution's number when it
// finds none; false when the board is full, in error, or has no single
// solution.
bool next_step(const uint8_t* cells, const Mask* notes, Step& step);

}  // namespace Zifora

#endif
