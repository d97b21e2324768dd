// A slow, literal model of the puzzle rules, the solver and the generator:
// every cell's possibilities rescanned over all 81 positions. The engine
// must answer exactly as this one does.
#ifndef ZIFORA_TESTS_REFERENCE_ENGINE_H
#define ZIFORA_TESTS_REFERENCE_ENGINE_H

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/backtrack.h"
#include "engine/puzzle.h"
#include "engine/random.h"

namespace Reference {

using Zifora::DIM;
using Zifora::Pos;
using Zifora::SDIM;

// Also true for a cell and itself, so a caller that wants only the other cells has to exclude it.
inline bool shares_unit(Pos a, Pos b) {
  return a.row() == b.row() || a.col() == b.col() || a.region() == b.region();
}

// The board as plain arrays. A zero in content or givens means an empty cell or no given, and
// possibles is derived from content, so each change of content must be followed by compute_numbers
// for the cells it affects.
class Puzzle {
 public:
  unsigned content[SDIM] = {};
  unsigned givens[SDIM] = {};
  unsigned marks[SDIM] = {};
  bool possibles[SDIM][DIM + 1] = {};
  unsigned possibles_count[SDIM] = {};

  Puzzle() { reset(true); }

  // Skips the cell's own content, so a placed number stays possible for its cell until another
  // cell of a shared unit holds it too.
  void compute_numbers(Pos pos) {
    for (unsigned n = 1; n <= DIM; ++n) possibles[pos][n] = true;
    for (unsigned q = 0; q < SDIM; ++q)
      if (q != pos && shares_unit(q, pos)) possibles[pos][content[q]] = false;
    possibles_count[pos] = 0;
    for (unsigned n = 1; n <= DIM; ++n) possibles_count[pos] += possibles[pos][n];
    // Empty neighbours have struck index 0 in the loop above. It is set again because a cell may
    // always be empty, and only after the count, which covers 1 to 9.
    possibles[pos][0] = true;
  }
  // Givens cannot be changed. A number that conflicts is accepted and shows up later through
  // correct.
  void set(Pos pos, unsigned number) {
    if (givens[pos] || content[pos] == number) return;
    content[pos] = number;
    for (unsigned q = 0; q < SDIM; ++q)
      if (shares_unit(q, pos)) compute_numbers(q);
  }
  void reset(bool clear_marks) {
    // All contents are restored before any possibilities are computed, since each cell's result
    // depends on the other cells.
    for (unsigned p = 0; p < SDIM; ++p) content[p] = givens[p];
    for (unsigned p = 0; p < SDIM; ++p) compute_numbers(p);
    if (clear_marks) std::memset(marks, 0, sizeof marks);
  }
  // The numbers may be this puzzle's own content, as Generator passes them: they are read
  // completely before reset overwrites content.
  void set_givens(const unsigned* numbers, const bool* mask) {
    for (unsigned p = 0; p < SDIM; ++p) givens[p] = mask[p] ? numbers[p] : 0;
    reset(true);
  }
  bool given(Pos pos) const { return givens[pos] != 0; }
  // An empty cell with no possible number is not correct either, although index 0 is allowed; the
  // count catches that dead end.
  bool correct(Pos pos) const { return possibles_count[pos] != 0 && possibles[pos][content[pos]]; }
  bool error(Pos pos) const { return !correct(pos); }
  bool ambiguous(Pos pos) const { return content[pos] != 0 && possibles_count[pos] > 1; }
  // Goes round through 0 to 9, with 0 as the step between the highest and the lowest number. With
  // 2, 7 and 9 possible, 7 is followed by 9, then 0, then 2.
  unsigned next_number(Pos pos) const {
    if (givens[pos]) return givens[pos];
    unsigned n = content[pos];
    for (unsigned k = 1; k <= 10; ++k)
      if (possibles[pos][(n + k) % 10]) return (n + k) % 10;
    return n;
  }
  // Finds the empty cell with the fewest possibilities. The strict comparison gives a tie to the
  // first one after pos, going round the grid, and SDIM comes back if no cell is empty.
  Pos next_free(Pos pos) const {
    Pos best = SDIM;
    unsigned best_count = 10;
    for (unsigned k = 1; k <= SDIM; ++k) {
      unsigned q = (unsigned(pos) + k) % SDIM;
      if (content[q] == 0 && possibles_count[q] < best_count) {
        best = q;
        best_count = possibles_count[q];
      }
    }
    return best;
  }
  bool solved() const {
    for (unsigned p = 0; p < SDIM; ++p)
      if (content[p] == 0 || !correct(p)) return false;
    return true;
  }
  bool untouched() const { return std::memcmp(content, givens, sizeof content) == 0; }
};

// Each level of the search fills one cell that is not given. The cell is chosen when the level is
// entered, so free_pos records which one it was for the later steps.
class Solver : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  Solver(Puzzle& puzzle, Zifora::Random* random)
      : BackTrack::Algorithm(*this, 0), puzzle(puzzle), random(random) {
    for (unsigned p = 0; p < SDIM; ++p) free_count += !puzzle.given(p);
  }
  void set_first_at(unsigned level) override {
    Pos p = puzzle.next_free(Pos::last());
    free_pos[level] = p;
    puzzle.set(p, 0);
    // Random choices last from level 0 until the first reset_at. After that numbers are tried from
    // the lowest up.
    if (level == 0) random_active = random != nullptr;
    unsigned n = puzzle.possibles_count[p];
    // A cell without possibilities gets a 1 all the same. Its count of zero makes is_valid_at
    // refuse the level, and is_last_at finds only 0 after it.
    if (n == 0) {
      puzzle.set(p, 1);
      return;
    }
    puzzle.set(p, puzzle.next_number(p));
    // With r below n the steps stay among the n possible numbers and never reach 0. Numbers below
    // the random start are not tried at that level, so a random search can end without a solution.
    if (random_active)
      for (unsigned r = random->below(n); r > 0; --r) puzzle.set(p, puzzle.next_number(p));
  }
  void set_next_at(unsigned level) override {
    unsigned m = puzzle.next_number(free_pos[level]);
    if (m) puzzle.set(free_pos[level], m);
  }
  void reset_at(unsigned level) override {
    puzzle.set(free_pos[level], 0);
    random_active = false;
  }
  // Next after the highest possible number comes 0, which marks the end of the choices here.
  bool is_last_at(unsigned level) const override {
    return puzzle.next_number(free_pos[level]) == 0;
  }
  bool is_valid_at(int level) const override {
    return level < 0 ? puzzle.solved() : !puzzle.error(free_pos[level]);
  }
  bool is_last_level(int level) const override { return level >= int(free_count) - 1; }

 private:
  Puzzle& puzzle;
  Pos free_pos[SDIM] = {};
  unsigned free_count = 0;
  Zifora::Random* random;
  bool random_active = false;
};

// Makes a random full grid, then searches for a set of positions to empty that leaves one
// solution. The levels hold rising indexes into the shuffled pos_list.
class Generator : public BackTrack::Algorithm, public BackTrack::Solution {
 public:
  Generator(Puzzle& puzzle, unsigned givens_count, bool symmetric, unsigned max_iterations,
            Zifora::Random& random)
      : BackTrack::Algorithm(*this, max_iterations), puzzle(puzzle), symmetric(symmetric) {
    // Repeats from an empty grid until the random search succeeds.
    for (;;) {
      full.set_givens(full.content, no_cells);
      Solver solver(full, &random);
      solver.find_next_solution();
      if (solver.solution_is_valid()) break;
    }
    unsigned empty = SDIM - givens_count;
    // With symmetry a level empties p and 80 - p together, so only positions 0 to 39 are listed
    // and the centre is handled apart. For 28 givens, 53 cells are empty: 26 pairs and the centre.
    pos_count = symmetric ? SDIM / 2 : SDIM;
    free_count = symmetric ? empty / 2 : empty;
    free_center = symmetric && empty % 2;
    bool left[SDIM];
    for (bool& flag : left) flag = true;
    for (unsigned i = 0; i < pos_count; ++i) {
      // Takes the k-th position still left, which yields a shuffled list without repeats.
      unsigned k = random.below(pos_count - i);
      unsigned p = 0;
      for (;; ++p)
        if (left[p] && k-- == 0) break;
      left[p] = false;
      pos_list[i] = p;
    }
  }
  void set_first_at(unsigned level) override { free_index[level] = 0; }
  void set_next_at(unsigned level) override { ++free_index[level]; }
  void reset_at(unsigned) override {}
  bool is_last_at(unsigned level) const override { return free_index[level] >= pos_count - 1; }
  bool is_last_level(int level) const override { return level >= int(free_count) - 1; }
  bool is_valid_at(int level) const override {
    // Rising indexes mean that a set of positions is tried in one order only.
    if (level > 0 && free_index[level] <= free_index[level - 1]) return false;
    // Leaves enough positions for the levels to come. With 40 positions and 26 levels, level 0 may
    // go up to 14, since 15 to 39 just suffice for the other 25.
    if (level >= 0 && int(free_index[level]) > int(pos_count) - (int(free_count) - level))
      return false;
    bool mask[SDIM];
    for (bool& flag : mask) flag = true;
    for (int i = 0; i <= level; ++i) {
      unsigned p = pos_list[free_index[i]];
      mask[p] = false;
      if (symmetric) mask[80 - p] = false;
    }
    if (free_center) mask[40] = false;
    // The givens of the last set tried stay in the puzzle, and generate reads its result from
    // there.
    puzzle.set_givens(full.content, mask);
    Solver solver(puzzle, nullptr);
    // The second search looks for another solution; the puzzle is valid only if there is none.
    solver.find_next_solution();
    solver.find_next_solution();
    return !solver.solution_is_valid();
  }

 private:
  Puzzle& puzzle;
  Puzzle full;
  bool no_cells[SDIM] = {};
  unsigned free_index[SDIM] = {};
  unsigned free_count = 0;
  unsigned pos_list[SDIM] = {};
  unsigned pos_count = 0;
  bool symmetric;
  bool free_center = false;
};

// The givens text of the puzzle the literal generator makes from the seed.
inline std::string generate(unsigned givens_count, bool symmetric, uint64_t seed) {
  Zifora::Random random(seed);
  Puzzle puzzle;
  for (;;) {
    // The same random generator runs on through the attempts, so a retry starts from a different
    // state and still depends only on the seed.
    Generator generator(puzzle, givens_count, symmetric, symmetric ? 500 : 2000, random);
    generator.find_next_solution();
    if (generator.solution_is_valid()) break;
  }
  std::string text;
  for (unsigned p = 0; p < SDIM; ++p) text += char('0' + puzzle.givens[p]);
  return text;
}

}  // namespace Reference

#endif
