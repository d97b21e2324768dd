// Chooses which cells of a random full grid to empty so that the puzzle
// keeps exactly one solution, by backtracking over the candidate cells, or at
// CLIMB_GIVENS givens and fewer by climbing: empty what can go in the
// candidate order, then give back one cell to empty two others, as long as
// that helps, or swap one for another when nothing does. The solution counter
// tells whether a candidate puzzle still has one solution; the other
// solutions it finds, and those known from the grid, refuse later candidates
// without a count.
#ifndef ZIFORA_GENERATOR_H
#define ZIFORA_GENERATOR_H

#include <cstdint>

#include "engine/backtrack.h"
#include "engine/candidates.h"
#include "engine/other_solutions.h"
#include "engine/puzzle.h"
#include "engine/random.h"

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
  // The candidate puzzles the solution counter checked so far, by either
  // search.
  unsigned check_count() const { return checks; }

 private:
  // Keeps the sets in which two digits can swap places in the full grid.
  void keep_two_digit_swaps();
  // The choices holding the cells in which another solution of the full grid
  // with the choices of empty emptied differs from it, learned as such; an
  // empty set when that puzzle keeps one solution. Counts a check.
  CellSet other_solution(CellSet empty) const;
  // The cells of the choices of empty, as the flags of Puzzle::set_givens:
  // true for a given.
  void givens_of(CellSet empty, bool* mask) const;

  // Climbing (climb.cpp): what it has emptied so far and what it may try.
  struct Climb;
  // Empties the choices after base one batch at a time, skip excepted.
  void grow(Climb& climb, unsigned skip) const;
  // One trade: a choice given back for two others, or else a side step.
  // False when neither is left.
  bool trade(Climb& climb) const;
  // Gives back choice r for two of those that places allows in its place;
  // notes the first trade of r for one other that keeps one solution as the
  // climb's side step. False when no two can go.
  bool give_back(Climb& climb, unsigned r, const CellSet* places) const;
  Puzzle& puzzle;
  Puzzle full_puzzle;
  unsigned free_index[SDIM];
  unsigned free_count;
  Pos pos_list[SDIM];
  unsigned pos_count;
  bool symmetric;
  bool free_center;
  uint8_t full_cells[SDIM];
  // The choice (index of pos_list) that empties a cell; pos_count for the
  // centre of a symmetric grid.
  uint8_t choice_of[SDIM];
  mutable OtherSolutions others;
  mutable unsigned checks;
};

// Puzzle::generate climbs at this count of givens and fewer.
constexpr unsigned CLIMB_GIVENS = 26;

// Puzzle::generate raises a smaller count of givens to this one.
constexpr unsigned MINIMUM_GIVENS = 22;

}  // namespace Zifora

#endif
