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
// An attempt can reach 18 givens with symmetry and 19 without at the very
// least (its first descent costs free_count * (free_count + 1) / 2 tests),
// but below 22 givens nearly every attempt fails: 21 with symmetry takes
// seconds, 20 takes minutes. A count below MINIMUM_GIVENS is raised to it
// so that generation ends.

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
      // A cell holding a or b is joined, in each of its units, to the cell
      // holding the other digit; the cells joined so form one set.
      bool seen[SDIM] = {};
      for (unsigned row = 0; row < DIM; ++row) {
        const unsigned start = where[row][a];
        if (seen[start]) continue;
        CellSet choices;
        bool centre_given = false;
        uint8_t stack[2 * DIM];
        unsigned top = 0;
        stack[top++] = uint8_t(start);
        seen[start] = true;
        while (top > 0) {
          const unsigned c = stack[--top];
          const unsigned choice = choice_of[c];
          if (choice < pos_count)
            choices.add(choice);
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

CellSet Generator::other_solution(CellSet empty) const {
  ++checks;
  uint8_t cells[SDIM];
  std::memcpy(cells, full_cells, SDIM);
  for (CellSet left = empty; !left.empty();) {
    const Pos p = pos_list[left.pop_first()];
    cells[p] = 0;
    if (symmetric) cells[Pos::last() - p] = 0;
  }
  if (free_center) cells[CENTER] = 0;
  uint8_t first[SDIM], last[SDIM];
  const unsigned long found = count_solutions(cells, 2, first, last);
  assert(found != 0);
  if (found == 1) return CellSet{};
  // One of the two solutions found may be the full grid itself, which
  // differs nowhere and is skipped.
  CellSet learned;
  for (const uint8_t* other : {last, first}) {
    CellSet differs;
    for (unsigned p = 0; p < SDIM; ++p)
      if (other[p] != full_cells[p] && choice_of[p] < pos_count) differs.add(choice_of[p]);
    if (differs.empty()) continue;
    others.learn(differs);
    learned = differs;
  }
  return learned;
}

void Generator::givens_of(CellSet empty, bool* mask) const {
  for (unsigned p = 0; p < SDIM; ++p) {
    const unsigned choice = choice_of[p];
    mask[p] = choice < pos_count ? !empty.has(choice) : !free_center;
  }
}

bool Generator::is_valid_at(int level) const {
  assert(level < int(free_count));
  if (level > 0 && free_index[level] <= free_index[level - 1]) return false;
  if (level >= 0 && int(free_index[level]) > int(pos_count) - (int(free_count) - level))
    return false;
  CellSet empty;
  for (int i = 0; i <= level; ++i) empty.add(free_index[i]);
  if (others.within(empty) || !other_solution(empty).empty()) return false;
  bool mask[SDIM];
  givens_of(empty, mask);
  // Only a complete candidate that passes is the search's result.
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
