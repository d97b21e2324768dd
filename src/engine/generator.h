// Chooses which cells of a random full grid to empty so that the puzzle
// keeps exactly one solution, by backtracking over the candidate cells, or at
// CLIMB_GIVENS givens and fewer by climbing: empty what can go in the
// candidate order, then give back one cell to empty two others, as long as
// that helps. The solution counter tells whether a candidate puzzle still
// has one solution.
#ifndef ZIFORA_GENERATOR_H
#define ZIFORA_GENERATOR_H

#include <cstdint>

#include "backtrack.h"
#include "puzzle.h"
#include "random.h"

namespace Zifora {

class Generator : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  // Draws the full grid and the candidate order from random; puzzle
  // receives the givens.
  Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations,
            Random& random);

  void set_first_at(unsigned level) override;
  void set_next_at(unsigned level) override;
  void reset_at(unsigned level) override;
  bool is_last_at(unsigned level) const override;
  // Tests the candidate puzzle's uniqueness; a complete one that passes goes
  // into the target.
  bool is_valid_at(int level) const override;
  bool is_last_level(int level) const override;

  // Climbs to the count of givens with at most max_checks checks of a
  // candidate puzzle; true when it got there (puzzle then has the givens).
  bool climb(unsigned max_checks);
  // The candidate puzzles checked so far, by either search.
  unsigned check_count() const { return checks; }

 private:
  // Whether the full grid with the cells of empty (bit p % 64 of word p / 64)
  // open keeps one solution; a second one found is remembered.
  bool keeps_one_solution(const uint64_t* empty) const;
  // The cells a choice (an index of pos_list) empties added to empty.
  void add_choice(unsigned index, uint64_t* empty) const;
  Puzzle& puzzle;
  Puzzle full_puzzle;
  unsigned free_index[SDIM];
  unsigned free_count;
  Pos pos_list[SDIM];
  unsigned pos_count;
  bool symmetric;
  bool free_center;
  uint8_t full_cells[SDIM];
  // Cells in which another solution found for a candidate differs from the
  // full grid (bit p % 64 of word p / 64): a candidate that empties all of
  // them has that solution too. The latest ones, in a ring.
  static constexpr unsigned OTHER_SOLUTIONS = 64;
  mutable uint64_t other_solutions[OTHER_SOLUTIONS][2];
  mutable unsigned other_count;
  mutable unsigned checks;
};

// Puzzle::generate climbs at this count of givens and fewer.
constexpr unsigned CLIMB_GIVENS = 24;

// Puzzle::generate raises a smaller count of givens to this one.
constexpr unsigned MINIMUM_GIVENS = 22;

}  // namespace Zifora

#endif
