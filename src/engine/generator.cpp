#include "engine/generator.h"

#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/counter.h"
#include "engine/solver.h"
#include "engine/units.h"

namespace Zifora {

namespace {

constexpr Pos CENTER = SDIM / 2;
constexpr unsigned SYMMETRIC_LIMIT = 500;
constexpr unsigned PLAIN_LIMIT = 2000;
constexpr unsigned CLIMB_LIMIT = 2000;
// More side steps find hardly more puzzles.
constexpr unsigned SIDE_STEPS = 4;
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
      choice_of(),
      others(),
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
  for (uint8_t& choice : choice_of) choice = uint8_t(pos_count);
  for (unsigned i = 0; i < pos_count; ++i) {
    choice_of[pos_list[i]] = uint8_t(i);
    if (symmetric) choice_of[Pos::last() - pos_list[i]] = uint8_t(i);
  }
  keep_two_digit_swaps();
}

void Generator::keep_two_digit_swaps() {
  // where[u][d]: the cell of unit u that holds digit d.
  uint8_t where[UNITS][DIM + 1];
  for (int u = 0; u < UNITS; ++u)
    for (int c : UNIT_TABLES.unit_cells[u]) where[u][full_cells[c]] = uint8_t(c);
  for (unsigned a = 1; a <= DIM; ++a)
    for (unsigned b = a + 1; b <= DIM; ++b) {
      // A cell of a or b joins, in each of its units, the cell of the other.
      bool seen[SDIM] = {};
      for (unsigned row = 0; row < DIM; ++row) {
        const unsigned start = where[row][a];
        if (seen[start]) continue;
        uint64_t choices[2] = {0, 0};
        bool centre_given = false;
        uint8_t stack[2 * DIM];
        unsigned top = 0;
        stack[top++] = uint8_t(start);
        seen[start] = true;
        while (top > 0) {
          const unsigned c = stack[--top];
          const unsigned choice = choice_of[c];
          if (choice < pos_count)
            choices[choice / 64] |= uint64_t(1) << (choice % 64);
          else
            centre_given = !free_center;
          const unsigned other = full_cells[c] == a ? b : a;
          for (int u : UNIT_TABLES.cell_units[c]) {
            const unsigned partner = where[u][other];
            if (seen[partner]) continue;
            seen[partner] = true;
            stack[top++] = uint8_t(partner);
          }
        }
        if (!centre_given) others.keep(choices);
      }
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

const uint64_t* Generator::other_solution(const uint64_t* empty) const {
  ++checks;
  uint8_t cells[SDIM];
  std::memcpy(cells, full_cells, SDIM);
  for (unsigned w = 0; w < 2; ++w)
    for (uint64_t bits = empty[w]; bits; bits &= bits - 1) {
      const Pos p = pos_list[64 * w + __builtin_ctzll(bits)];
      cells[p] = 0;
      if (symmetric) cells[Pos::last() - p] = 0;
    }
  if (free_center) cells[CENTER] = 0;
  uint8_t first[SDIM], last[SDIM];
  const unsigned long found = count_solutions(cells, 2, first, last);
  assert(found != 0);
  if (found == 1) return nullptr;
  // Neither may be the full grid.
  const uint64_t* learned = nullptr;
  for (const uint8_t* other : {last, first}) {
    uint64_t differs[2] = {0, 0};
    for (unsigned p = 0; p < SDIM; ++p)
      if (other[p] != full_cells[p] && choice_of[p] < pos_count)
        differs[choice_of[p] / 64] |= uint64_t(1) << (choice_of[p] % 64);
    if (differs[0] | differs[1]) learned = others.learn(differs);
  }
  return learned;
}

void Generator::givens_of(const uint64_t* empty, bool* mask) const {
  for (unsigned p = 0; p < SDIM; ++p) {
    const unsigned choice = choice_of[p];
    mask[p] = choice < pos_count ? !(empty[choice / 64] >> (choice % 64) & 1) : !free_center;
  }
}

bool Generator::climb(unsigned max_checks) {
  // The choices emptied, bit i of word i / 64.
  uint64_t base[2] = {0, 0};
  unsigned count = 0;
  auto has = [](const uint64_t* set, unsigned i) { return set[i / 64] >> (i % 64) & 1; };
  auto with = [](const uint64_t* set, unsigned i, uint64_t* result) {
    result[0] = set[0];
    result[1] = set[1];
    result[i / 64] |= uint64_t(1) << (i % 64);
  };
  // The choices, each tried once with what is chosen before it. They are
  // checked in batches: a batch that keeps one solution goes as a whole; one
  // that does not drops the last choice the other solution needs and is
  // checked again without it, the choices after that one tried anew.
  auto grow = [&](unsigned skip) {
    unsigned next = 0;
    while (next < pos_count && count < free_count && checks < max_checks) {
      unsigned batch[SDIM], size = 0;
      uint64_t empty[2] = {base[0], base[1]};
      const unsigned wanted = (free_count - count + 1) / 2;
      for (; next < pos_count && size < wanted; ++next) {
        if (has(base, next) || next == skip) continue;
        uint64_t trial[2];
        with(empty, next, trial);
        if (others.within(trial, next)) continue;
        batch[size++] = next;
        empty[0] = trial[0];
        empty[1] = trial[1];
      }
      while (size > 0 && checks < max_checks) {
        const uint64_t* other = other_solution(empty);
        if (!other) {
          count += size;
          base[0] = empty[0];
          base[1] = empty[1];
          break;
        }
        unsigned last = size - 1;
        while (!has(other, batch[last])) --last;
        next = batch[last] + 1;
        size = last;
        empty[0] = base[0];
        empty[1] = base[1];
        for (unsigned k = 0; k < size; ++k) empty[batch[k] / 64] |= uint64_t(1) << (batch[k] % 64);
      }
    }
  };
  grow(pos_count);
  // Give back one choice r when two others can go in its place; when none
  // can, swap the first r found for one other (at most SIDE_STEPS times), r
  // then no more tried in another's place.
  unsigned side_steps = 0;
  uint64_t kept[2] = {0, 0};
  for (bool better = true; better && count < free_count && checks < max_checks;) {
    better = false;
    unsigned side_r = pos_count, side_y = pos_count;
    // Those with the most others that no known other solution refuses in
    // their place first.
    uint64_t places[SDIM][2];
    others.places_for(base, pos_count, places);
    unsigned order[SDIM], order_count = 0, open_of[SDIM] = {};
    for (unsigned r = 0; r < pos_count; ++r) {
      if (!has(base, r)) continue;
      for (unsigned a = 0; a < pos_count; ++a)
        if (!has(base, a) && !has(kept, a) && has(places[a], r)) ++open_of[r];
      unsigned k = order_count++;
      for (; k > 0 && open_of[order[k - 1]] < open_of[r]; --k) order[k] = order[k - 1];
      order[k] = r;
    }
    for (unsigned o = 0;
         o < order_count && open_of[order[o]] >= 2 && !better && checks < max_checks; ++o) {
      const unsigned r = order[o];
      uint64_t without[2] = {base[0], base[1]};
      without[r / 64] &= ~(uint64_t(1) << (r % 64));
      // The choices that can go alone in its place, of those no known other
      // solution refuses, each tried with those found before it.
      unsigned alone[SDIM], alone_count = 0, open_count = 0;
      for (unsigned a = 0; a < pos_count; ++a) {
        if (has(base, a) || has(kept, a) || !has(places[a], r)) continue;
        uint64_t trial[2];
        with(without, a, trial);
        if (!others.within(trial, a)) alone[open_count++] = a;
      }
      for (unsigned k = 0;
           k < open_count && alone_count + open_count - k >= 2 && !better && checks < max_checks;
           ++k) {
        const unsigned y = alone[k];
        uint64_t trial[2];
        with(without, y, trial);
        if (others.within(trial, y) || other_solution(trial)) continue;
        if (side_r == pos_count) {
          side_r = r;
          side_y = y;
        }
        for (unsigned x = 0; x < alone_count && !better && checks < max_checks; ++x) {
          uint64_t empty[2];
          with(trial, alone[x], empty);
          if (others.within(empty, alone[x], y) || other_solution(empty)) continue;
          ++count;
          base[0] = empty[0];
          base[1] = empty[1];
          better = true;
          grow(r);
        }
        alone[alone_count++] = y;
      }
    }
    if (!better && side_r < pos_count && side_steps < SIDE_STEPS) {
      base[side_r / 64] &= ~(uint64_t(1) << (side_r % 64));
      base[side_y / 64] |= uint64_t(1) << (side_y % 64);
      kept[side_r / 64] |= uint64_t(1) << (side_r % 64);
      ++side_steps;
      better = true;
    }
  }
  if (count < free_count) return false;
  bool mask[SDIM];
  givens_of(base, mask);
  puzzle.set_givens(full_puzzle, mask);
  return true;
}

bool Generator::is_valid_at(int level) const {
  assert(level < int(free_count));
  if (level > 0 && free_index[level] <= free_index[level - 1]) return false;
  if (level >= 0 && int(free_index[level]) > int(pos_count) - (int(free_count) - level))
    return false;
  uint64_t empty[2] = {0, 0};
  for (int i = 0; i <= level; ++i) empty[free_index[i] / 64] |= uint64_t(1) << (free_index[i] % 64);
  if (others.within(empty) || other_solution(empty)) return false;
  bool mask[SDIM];
  givens_of(empty, mask);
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
