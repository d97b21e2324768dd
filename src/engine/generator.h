// Chooses which cells of a random full grid to empty so that the puzzle
// keeps exactly one solution. Above CLIMB_GIVENS givens it backtracks over
// the candidate cells. At CLIMB_GIVENS givens and fewer it climbs: it
// empties every cell that can go, in the candidate order, then gives back
// one cell to empty two others as long as that helps, or swaps one for
// another when nothing does. The solution counter tells whether a candidate
// puzzle still has one solution. The other solutions it finds, and those
// known from the grid, let the generator refuse later candidates without
// counting again.
#ifndef ZIFORA_GENERATOR_H
#define ZIFORA_GENERATOR_H

#include <cstdint>

#include "engine/backtrack.h"
#include "engine/candidates.h"
#include "engine/other_solutions.h"
#include "engine/puzzle.h"
#include "engine/random.h"

namespace Zifora {

/// A search for the givens of a puzzle with givens_count givens and one
/// solution. The choices at each level are the cells (or symmetric pairs of
/// cells) to empty.
class Generator : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  /// Draws the full grid and the candidate order from random. puzzle, which
  /// must outlive the generator, receives the givens when a search succeeds.
  /// max_iterations limits the backtracking search (0: no limit).
  Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations,
            Random& random);

  void set_first_at(unsigned level) override;
  void set_next_at(unsigned level) override;
  void reset_at(unsigned level) override;
  bool is_last_at(unsigned level) const override;
  /// Tests whether the candidate puzzle still has one solution; a complete
  /// candidate that passes is written into the puzzle.
  bool is_valid_at(int level) const override;
  bool is_last_level(int level) const override;

  /// Climbs down to the count of givens with at most max_checks checks of a
  /// candidate puzzle. Returns true when it gets there; the puzzle then holds
  /// the givens. On false the puzzle is unchanged.
  bool climb(unsigned max_checks);
  /// Returns how many candidate puzzles the solution counter has checked so
  /// far, in either search.
  unsigned check_count() const { return checks; }

 private:
  // Keeps the sets in which two digits can swap places in the full grid.
  void keep_two_digit_swaps();
  // Checks the puzzle that is the full grid with the choices in empty
  // emptied, and counts the check. Returns an empty set when that puzzle has
  // one solution; otherwise the choices holding the cells in which another
  // solution differs from the full grid, which are also learned.
  CellSet other_solution(CellSet empty) const;
  // Writes into mask, as the 81 flags of Puzzle::set_givens(), which cells
  // stay given when the choices in empty are emptied.
  void givens_of(CellSet empty, bool* mask) const;

  // The state of a climb (climb.cpp): what it has emptied so far and what
  // it may still try.
  struct Climb;
  // Empties the choices after the climb's base, one batch at a time, except
  // the choice skip.
  void grow(Climb& climb, unsigned skip) const;
  // Makes one trade: a choice given back for two others, or else a side
  // step. Returns false when neither is left.
  bool trade(Climb& climb) const;
  // Gives back choice r for two of the choices that places allows in its
  // place. Notes the first trade of r for a single other choice that keeps
  // one solution as the climb's side step. Returns false when no two can go.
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
  // For each cell, the choice (an index of pos_list) that empties it;
  // pos_count for the centre of a symmetric grid.
  uint8_t choice_of[SDIM];
  mutable OtherSolutions others;
  mutable unsigned checks;
};

/// Puzzle::generate() climbs at this count of givens and fewer.
constexpr unsigned CLIMB_GIVENS = 26;

/// Puzzle::generate() raises a smaller count of givens to this one.
constexpr unsigned MINIMUM_GIVENS = 22;

}  // namespace Zifora

#endif
