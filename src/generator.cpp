#include "generator.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "solver.h"

namespace Zifora {

namespace {

constexpr Pos CENTER = SDIM / 2;
constexpr unsigned SYMMETRIC_LIMIT = 500;
constexpr unsigned PLAIN_LIMIT = 2000;
// An attempt can reach 18 givens symmetric and 19 otherwise at the very
// least (its first descent costs free_count * (free_count + 1) / 2 tests),
// but below 22 nearly every attempt fails: 21 symmetric takes seconds, 20
// minutes. Fewer givens than MINIMUM_GIVENS are raised to it so that
// generation ends.

// Seeded from the clock at first use; a static local is initialised once,
// also when threads race for it.
unsigned& seed() {
  static unsigned value = unsigned(time(NULL));
  return value;
}

// Uniform in 0..n-1 (0 for n = 0): floor(n * r / 2^31) for r in 0..2^31-1.
unsigned rand(unsigned n) {
  uint64_t r = uint64_t(rand_r(&seed()));
  return unsigned((uint64_t(n) * r) >> 31);
}

}  // namespace

void set_generator_seed(unsigned value) { seed() = value; }

Generator::Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations)
    : BackTrack::Algorithm(*this, max_iterations), puzzle(puzzle), full_puzzle(nullptr),
      free_index(), free_count(0), pos_list(), pos_count(0), symmetric(symmetric),
      free_center(false) {
  assert(givens_count <= SDIM);
  for (;;) {
    full_puzzle.reset();
    Solver solver(full_puzzle, true, 0);
    solver.find_next_solution();
    if (solver.solution_is_valid()) break;
  }
  unsigned empty = SDIM - givens_count;
  if (symmetric) {
    pos_count = SDIM / 2;
    free_count = empty / 2;
    free_center = empty % 2 != 0;
  } else {
    pos_count = SDIM;
    free_count = empty;
  }
  bool left[SDIM];
  for (unsigned p = 0; p < pos_count; ++p) left[p] = true;
  for (unsigned i = 0; i < pos_count; ++i) {
    unsigned k = rand(pos_count - i);
    unsigned p = 0;
    for (; p < pos_count; ++p)
      if (left[p] && k-- == 0) break;
    assert(p < pos_count);
    left[p] = false;
    pos_list[i] = p;
  }
}

void Generator::set_first_at(unsigned level) {
  assert(level < free_count);
  free_index[level] = 0;
}

void Generator::set_next_at(unsigned level) {
  assert(level < free_count);
  ++free_index[level];
}

void Generator::reset_at(unsigned) {}

bool Generator::is_last_at(unsigned level) const {
  assert(level < free_count);
  return free_index[level] >= pos_count - 1;
}

bool Generator::is_valid_at(int level) const {
  assert(level < int(free_count));
  if (level > 0 && free_index[level] <= free_index[level - 1]) return false;
  if (level >= 0 && int(free_index[level]) > int(pos_count) - (int(free_count) - level))
    return false;
  bool mask[SDIM];
  for (bool& flag : mask) flag = true;
  for (int i = 0; i <= level; ++i) {
    Pos p = pos_list[free_index[i]];
    mask[p] = false;
    if (symmetric) mask[Pos::last() - p] = false;
  }
  if (free_center) mask[CENTER] = false;
  puzzle.set_givens(full_puzzle, mask);
  Solver solver(puzzle, false, 0);
  solver.find_next_solution();
  assert(solver.solution_is_valid());
  solver.find_next_solution();
  return !solver.solution_is_valid();
}

bool Generator::is_last_level(int level) const { return level >= int(free_count) - 1; }

void Puzzle::generate(unsigned int givens_count, bool symmetric) {
  if (givens_count < MINIMUM_GIVENS) givens_count = MINIMUM_GIVENS;
  unsigned limit = symmetric ? SYMMETRIC_LIMIT : PLAIN_LIMIT;
  for (;;) {
    Generator generator(*this, givens_count, symmetric, limit);
    generator.find_next_solution();
    if (generator.solution_is_valid()) break;
  }
  reset();
}

}  // namespace Zifora
