/*
 * Supplies the moves of a backtracking search in which each level fills one free cell.
 * set_first_at() chooses the cell and records it in free_pos. The other calls for that level look
 * it up there, so they must come later.
 */
#include "engine/solver.h"

#include <cassert>

namespace Zifora {

Solver::Solver(Puzzle& puzzle, Random* random, unsigned max_iterations)
    : BackTrack::Algorithm(*this, max_iterations),
      puzzle(puzzle),
      free_pos(),
      free_count(0),
      random(random),
      random_active(false) {
  for (unsigned int p = 0; p < SDIM; ++p)
    if (!puzzle.given(p)) ++free_count;
}

void Solver::set_first_at(unsigned level) {
  assert(level < free_count);
  Pos p = puzzle.next_free(Pos::last());
  assert(p <= Pos::last());
  free_pos[level] = p;
  puzzle.set(p, 0);
  if (level == 0) random_active = random != nullptr;
  unsigned n = puzzle.numbers_count(p);
  // No number fits, so 1 breaks a rule and is_valid_at() can reject the level.
  if (n == 0) {
    puzzle.set(p, 1);
    return;
  }
  puzzle.set(p, puzzle.next_number(p));
  if (random_active) {
    // Stepping r times with next_number reaches the (r+1)-th smallest
    // possible number, since the cell's own number never limits its possible
    // numbers.
    unsigned r = random->below(n);
    // With 2, 5 and 9 possible, r = 1 stops at 2, then at 5; r = 0 keeps the 2 already set.
    if (r > 0) {
      unsigned number = 0;
      for (unsigned k = 0; k <= r; ++k) do
          ++number;
        while (!puzzle.possible_number(p, number));
      puzzle.set(p, number);
    }
  }
}

void Solver::set_next_at(unsigned level) {
  assert(level < free_count);
  Pos p = free_pos[level];
  unsigned m = puzzle.next_number(p);
  if (m != 0) puzzle.set(p, m);
}

void Solver::reset_at(unsigned level) {
  assert(level < free_count);
  puzzle.set(free_pos[level], 0);
  // After the first retreat, cells start at their smallest possible number.
  random_active = false;
}

bool Solver::is_last_at(unsigned level) const {
  assert(level < free_count);
  return puzzle.next_number(free_pos[level]) == 0;
}

bool Solver::is_valid_at(int level) const {
  assert(level < int(free_count));
  if (level < 0) return puzzle.solved();
  return !puzzle.error(free_pos[level]);
}

// With no free cell, level -1 is already the last; the cast keeps 0 - 1 from wrapping.
bool Solver::is_last_level(int level) const { return level >= int(free_count) - 1; }

}  // namespace Zifora
