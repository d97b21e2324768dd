// Counts the solutions of a grid: none, exactly one (with that solution) or
// more than one. The candidates are bit masks, one per digit and band. They
// are narrowed by the cells of one candidate and by the places the digit can
// still take in each band and each stack. When that is not enough, the
// search guesses a cell of two candidates: the one whose two placements
// remove the most candidates, or else a cell with the fewest candidates. In
// long searches whose solutions the caller does not need in order (only the
// count, or the solution of a grid that has just one), the search may guess
// between a digit's two cells in a row or column instead.
#ifndef ZIFORA_COUNTER_H
#define ZIFORA_COUNTER_H

#include <cstdint>

namespace Zifora {

enum class Verdict { NONE, ONE, MANY };

struct SolutionCount {
  Verdict verdict;       ///< Whether the grid has no solution, one, or more than one.
  uint8_t solution[81];  ///< The solution, row by row, when verdict is Verdict::ONE.
};

/// The verdict on a grid and its solution when it has exactly one.
/// cells: 81 numbers from 0 to 9, row by row, 0 for an empty cell. Givens
/// that break a rule, or a number above 9, give Verdict::NONE.
SolutionCount count_solutions(const uint8_t* cells);

/// The number of solutions, counted up to limit (a limit of 0 counts as 1).
/// When first is not null and a solution exists, the first one found is
/// written to first (81 numbers).
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first);

/// The same, and when last is not null the last solution found is written to
/// last: the limit-th when there are that many, the only one when there is
/// one.
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last);

/// The same, and when nodes is not null the number of states the search
/// propagated (the givens' state included) is written to it. With first and
/// last both null the search may take another path than with either one
/// given; the count is the same.
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last, unsigned long* nodes);

}  // namespace Zifora

#endif
