// Counts the solutions of a grid: none, exactly one (with it) or more than
// one. Candidates are bit masks per digit and band, narrowed by singles and
// by the digit's placements within each band and each stack; when that is
// not enough, a cell of two candidates is guessed, the one whose two
// placements remove the most candidates (else a cell of the fewest). In long
// searches whose solutions the caller does not take in order (only the count,
// or the solution of a grid that has one), a digit's two cells in a row or
// column may be guessed instead.
#ifndef ZIFORA_COUNTER_H
#define ZIFORA_COUNTER_H

#include <cstdint>

namespace Zifora {

enum class Verdict { NONE, ONE, MANY };

struct SolutionCount {
  Verdict verdict;
  uint8_t solution[81];  // valid when verdict == one
};

// cells: 81 numbers 0..9 (0 = empty), row by row. Givens that break a rule
// (or a number above 9) give none.
SolutionCount count_solutions(const uint8_t* cells);

// The number of solutions as far as limit (at least 1); the first one found
// goes into first (81 numbers) when first is not null and one exists.
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first);

// As above, and the last one found (the limit-th when there are that many)
// into last when it is not null.
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last);

// As above, and the states the search propagated (the givens' one included)
// into nodes when it is not null. With first and last both null the search
// may differ from theirs (the same count).
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last, unsigned long* nodes);

}  // namespace Zifora

#endif
