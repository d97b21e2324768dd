// Chooses which cells of a random full grid to empty so that the puzzle
// keeps exactly one solution, by backtracking over the candidate cells.
#ifndef ZIFORA_GENERATOR_H
#define ZIFORA_GENERATOR_H

#include "backtrack.h"
#include "puzzle.h"

namespace Zifora {

class Generator : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  // Draws the full grid and the candidate order; puzzle receives the givens.
  Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations);

  void set_first_at(unsigned level) override;
  void set_next_at(unsigned level) override;
  void reset_at(unsigned level) override;
  bool is_last_at(unsigned level) const override;
  // Writes the candidate puzzle into the target and tests its uniqueness.
  bool is_valid_at(int level) const override;
  bool is_last_level(int level) const override;

 private:
  Puzzle& puzzle;
  Puzzle full_puzzle;
  unsigned free_index[SDIM];
  unsigned free_count;
  Pos pos_list[SDIM];
  unsigned pos_count;
  bool symmetric;
  bool free_center;
};

// Puzzle::generate raises a smaller count of givens to this one.
constexpr unsigned MINIMUM_GIVENS = 22;

// Replaces the clock seed of the generator's random numbers (tests and tools).
void set_generator_seed(unsigned seed);

}  // namespace Zifora

#endif
