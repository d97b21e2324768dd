// Fills the free cells of a puzzle by backtracking, most constrained cell
// first, in plain or random order.
#ifndef ZIFORA_SOLVER_H
#define ZIFORA_SOLVER_H

#include "engine/backtrack.h"
#include "engine/puzzle.h"
#include "engine/random.h"

namespace Zifora {

/// Solves a puzzle in place: each solution found leaves its numbers in the
/// puzzle.
class Solver : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  /// Every cell that is not given must be empty when the first search
  /// starts; puzzle must outlive the solver. With random (not null) the
  /// first descent starts each cell at a number drawn from it; random must
  /// then outlive the solver too. max_iterations 0 means no limit.
  Solver(Puzzle& puzzle, Random* random, unsigned max_iterations);

  void set_first_at(unsigned level) override;
  void set_next_at(unsigned level) override;
  void reset_at(unsigned level) override;
  bool is_last_at(unsigned level) const override;
  bool is_valid_at(int level) const override;
  bool is_last_level(int level) const override;

 private:
  Puzzle& puzzle;
  Pos free_pos[SDIM];
  unsigned free_count;
  Random* random;
  bool random_active;
};

}  // namespace Zifora

#endif
