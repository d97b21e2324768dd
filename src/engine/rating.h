// Rating by human techniques: a logical solver always takes the easiest
// step of the ladder that makes progress, and records every step.
#ifndef ZIFORA_RATING_H
#define ZIFORA_RATING_H

#include <cstdint>

#include "engine/candidates.h"
#include "engine/counter.h"
#include "engine/ladder.h"
#include "engine/step.h"

namespace Zifora {

/// How hard a puzzle is, and what its solving path needed.
struct Rating {
  Verdict verdict = Verdict::NONE;  ///< The other fields are set only for one solution.
  Band band = Band::EASY;           ///< The band of the hardest technique.
  Technique hardest = Technique::HIDDEN_SINGLE_REGION;  ///< The hardest technique used.
  /// The hardest technique's score plus less than 0.09 for the work beyond
  /// singles: the candidates left when singles first stall, and four more
  /// for each time they stall (each round of harder steps). The score stays
  /// below the next score of the ladder.
  double score = 0;
  unsigned steps = 0;             ///< The count of all steps of the path.
  unsigned hard_steps = 0;        ///< The count of steps beyond singles.
  unsigned hard_rounds = 0;       ///< The count of runs of such steps between singles.
  unsigned stall_candidates = 0;  ///< The candidates left before the first such step.
  uint8_t solution[CELLS] = {};   ///< The solution's 81 numbers.
};

/// Receives each step of a solving path in order.
class StepSink {
 public:
  virtual ~StepSink() = default;
  virtual void step(const Step& step) = 0;
};

/// Places the numbers and removes the candidates that the step names.
void apply_step(Candidates& board, const Step& step);

/// Rates a puzzle given as 81 numbers 0..9 (0 for empty). sink, when not
/// null, receives each step of the path. A guess places the solution's
/// number in the most constrained cell.
Rating rate(const uint8_t* cells, StepSink* sink = nullptr);

/// Follows the path of a puzzle with one solution (solution holds its 81
/// numbers) until it is solved or a step needs a technique above ceiling.
/// rating receives what the path needs so far; hardest is then the
/// technique that stopped it. Returns true when the puzzle is solved.
bool rate_up_to(const uint8_t* cells, const uint8_t* solution, Technique ceiling, Rating& rating);

/// What a hint finds on the player's board.
enum class HintResult : uint8_t {
  STEP,          ///< Hint::step holds the next step.
  WRONG_NUMBER,  ///< Hint::wrong_cell holds a number that is not the solution's.
  SOLVED,        ///< Nothing is left to do.
  NO_SOLUTION,   ///< The givens have no solution or several.
};

struct Hint {
  HintResult result = HintResult::NO_SOLUTION;
  int8_t wrong_cell = -1;       ///< The cell 0..80 for WRONG_NUMBER, else -1.
  Step step;                    ///< The step for STEP.
  Mask candidates[CELLS] = {};  ///< The candidates of the board the step was found on.
};

/// Finds the hint for the player's board: givens holds 81 numbers (0 for
/// empty), cells the givens and the player's numbers. notes, when not null,
/// holds the player's notes as candidate masks (bits 1..9); a cell whose
/// notes are 0 or lack the solution's number takes every digit its peers
/// allow. The step is the easiest that the ladder finds, or else a guess of
/// the solution's number in the most constrained cell. A wrong number found
/// is the first in reading order.
Hint find_hint(const uint8_t* givens, const uint8_t* cells, const Mask* notes);

}  // namespace Zifora

#endif
