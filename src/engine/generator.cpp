#include "generator.h"

#include <cassert>
#include <cstdint>
#include <cstring>

#include "counter.h"
#include "solver.h"

namespace Zifora {

namespace {

constexpr Pos CENTER = SDIM / 2;
constexpr unsigned SYMMETRIC_LIMIT = 500;
constexpr unsigned PLAIN_LIMIT = 2000;
constexpr unsigned CLIMB_LIMIT = 2000;
// An attempt can reach 18 givens symmetric and 19 otherwise at the very
// least (its first descent costs free_count * (free_count + 1) / 2 tests),
// but below 22 nearly every attempt fails: 21 symmetric takes seconds, 20
// minutes. Fewer givens than MINIMUM_GIVENS are raised to it so that
// generation ends.

}  // namespace

Generator::Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations,
                     Random& random)
    : BackTrack::Algorithm(*this, max_iterations),
      puzzle(puzzle),
      full_puzzle(nullptr),
      free_index(),
      free_count(0),
      pos_list(),
      pos_count(0),
      symmetric(symmetric),
      free_center(false),
      full_cells(),
      other_solutions(),
      other_count(0),
      checks(0) {
  assert(givens_count <= SDIM);
  for (;;) {
    full_puzzle.reset();
    Solver solver(full_puzzle, &random, 0);
    solver.find_next_solution();
    if (solver.solution_is_valid()) break;
  }
  for (unsigned p = 0; p < SDIM; ++p) full_cells[p] = uint8_t(full_puzzle.get(p));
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
    unsigned k = random.below(pos_count - i);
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

bool Generator::keeps_one_solution(const uint64_t* empty) const {
  ++checks;
  const unsigned known = other_count < OTHER_SOLUTIONS ? other_count : OTHER_SOLUTIONS;
  for (unsigned i = 0; i < known; ++i)
    if (!(other_solutions[i][0] & ~empty[0]) && !(other_solutions[i][1] & ~empty[1])) return false;
  uint8_t cells[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) cells[p] = empty[p / 64] >> (p % 64) & 1 ? 0 : full_cells[p];
  uint8_t first[SDIM], last[SDIM];
  const unsigned long found = count_solutions(cells, 2, first, last);
  assert(found != 0);
  if (found == 1) return true;
  const uint8_t* other = std::memcmp(first, full_cells, SDIM) != 0 ? first : last;
  uint64_t* differs = other_solutions[other_count++ % OTHER_SOLUTIONS];
  differs[0] = differs[1] = 0;
  for (unsigned p = 0; p < SDIM; ++p)
    differs[p / 64] |= uint64_t(other[p] != full_cells[p]) << (p % 64);
  return false;
}

void Generator::add_choice(unsigned index, uint64_t* empty) const {
  const unsigned p = pos_list[index];
  empty[p / 64] |= uint64_t(1) << (p % 64);
  if (symmetric) empty[(Pos::last() - p) / 64] |= uint64_t(1) << ((Pos::last() - p) % 64);
}

bool Generator::climb(unsigned max_checks) {
  uint64_t base[2] = {0, 0};
  if (free_center) base[CENTER / 64] |= uint64_t(1) << (CENTER % 64);
  bool chosen[SDIM] = {};
  unsigned count = 0;
  // The choices, each tried once with what is chosen before it.
  auto grow = [&](unsigned skip) {
    for (unsigned i = 0; i < pos_count && count < free_count && checks < max_checks; ++i) {
      if (chosen[i] || i == skip) continue;
      uint64_t empty[2] = {base[0], base[1]};
      add_choice(i, empty);
      if (!keeps_one_solution(empty)) continue;
      chosen[i] = true;
      ++count;
      base[0] = empty[0];
      base[1] = empty[1];
    }
  };
  grow(pos_count);
  // Give back one choice r when two others can go in its place.
  for (bool better = true; better && count < free_count && checks < max_checks;) {
    better = false;
    for (unsigned r = 0; r < pos_count && !better && checks < max_checks; ++r) {
      if (!chosen[r]) continue;
      uint64_t without[2] = {0, 0};
      if (free_center) without[CENTER / 64] |= uint64_t(1) << (CENTER % 64);
      for (unsigned i = 0; i < pos_count; ++i)
        if (chosen[i] && i != r) add_choice(i, without);
      // The choices that can go alone in its place.
      unsigned alone[SDIM], alone_count = 0;
      for (unsigned a = 0; a < pos_count && checks < max_checks; ++a) {
        if (chosen[a]) continue;
        uint64_t empty[2] = {without[0], without[1]};
        add_choice(a, empty);
        if (keeps_one_solution(empty)) alone[alone_count++] = a;
      }
      for (unsigned x = 0; x < alone_count && !better && checks < max_checks; ++x)
        for (unsigned y = x + 1; y < alone_count && !better && checks < max_checks; ++y) {
          uint64_t empty[2] = {without[0], without[1]};
          add_choice(alone[x], empty);
          add_choice(alone[y], empty);
          if (!keeps_one_solution(empty)) continue;
          chosen[r] = false;
          chosen[alone[x]] = chosen[alone[y]] = true;
          ++count;
          base[0] = empty[0];
          base[1] = empty[1];
          better = true;
          grow(r);
        }
    }
  }
  if (count < free_count) return false;
  bool mask[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) mask[p] = !(base[p / 64] >> (p % 64) & 1);
  puzzle.set_givens(full_puzzle, mask);
  return true;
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
  uint64_t empty[2] = {0, 0};
  for (unsigned p = 0; p < SDIM; ++p) empty[p / 64] |= uint64_t(!mask[p]) << (p % 64);
  if (!keeps_one_solution(empty)) return false;
  // Only the complete candidate that passes is the search's result.
  if (is_last_level(level)) puzzle.set_givens(full_puzzle, mask);
  return true;
}

bool Generator::is_last_level(int level) const { return level >= int(free_count) - 1; }

void Puzzle::generate(unsigned int givens_count, bool symmetric, Random& random) {
  if (givens_count < MINIMUM_GIVENS) givens_count = MINIMUM_GIVENS;
  unsigned limit = symmetric ? SYMMETRIC_LIMIT : PLAIN_LIMIT;
  for (;;) {
    Generator generator(*this, givens_count, symmetric, limit, random);
    if (givens_count <= CLIMB_GIVENS) {
      if (generator.climb(CLIMB_LIMIT)) break;
      continue;
    }
    generator.find_next_solution();
    if (generator.solution_is_valid()) break;
  }
  reset();
}

}  // namespace Zifora
