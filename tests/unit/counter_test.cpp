/*
 * Checks the solution counter against answers reached by other means: solution files kept beside
 * puzzle collections, the engine's plain solver, and the counter's own other modes. Puzzles are
 * texts of 81 characters; grid() turns them into the cells that count_solutions takes, and
 * digits() turns cells back into text for comparing. Random puzzles come from fixed seeds, so a
 * failure comes back on the next run. The collection tests skip themselves when the shared data
 * can't be opened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/counter.h"
#include "engine/counter_paths.h"
#include "engine/generator.h"
#include "engine/solver.h"
#include "tests/support/collections.h"

using Zifora::count_solutions;
using Zifora::Verdict;
using ZiforaTest::digits;
using ZiforaTest::grid;
using ZiforaTest::Grid;

namespace {

// A full grid that breaks no rule. Tests open cells in it, which leaves at least this one
// solution, or change a cell to break a rule.
const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// Solutions found by the engine's plain solver, as far as limit.
unsigned long solver_count(const std::string& text, unsigned long limit, std::string* first) {
  Zifora::Puzzle puzzle(digits(grid(text).cells).c_str());
  // Givens that already clash can't be completed, so the answer is 0 without a search.
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if (puzzle.error(p)) return 0;
  // The solver works on this puzzle in place: after each find, the solution is read from puzzle
  // itself.
  Zifora::Solver solver(puzzle, nullptr, 0);
  unsigned long found = 0;
  while (found < limit) {
    solver.find_next_solution();
    // Ends the count before the limit when the solver has no further solution to give.
    if (!solver.solution_is_valid() || !puzzle.solved()) break;
    // The increment happens in the test, so only the first solution is written, and only if the
    // caller asked for it. Its digits are appended, so the caller must pass an empty string.
    if (found++ == 0 && first)
      for (unsigned p = 0; p < Zifora::SDIM; ++p) *first += char('0' + puzzle.get(p));
  }
  // At most limit: with a limit of 2, a result of 2 means two or more.
  return found;
}

// A full grid by the rules that keeps the puzzle's givens.
bool solves(const std::string& puzzle, const uint8_t* cells) {
  // One set of bits for each unit: 0 to 8 the rows, 9 to 17 the columns, 18 to 26 the regions. Bit
  // n stands for number n.
  unsigned seen[27] = {};
  for (int p = 0; p < 81; ++p) {
    // Also keeps the shift below within the bits 1 to 9.
    if (cells[p] < 1 || cells[p] > 9) return false;
    if (puzzle[size_t(p)] >= '1' && puzzle[size_t(p)] <= '9' && puzzle[size_t(p)] - '0' != cells[p])
      return false;
    // Cell 40 is in row 4, column 4 and the middle region: units 4, 13 and 18 + 3 + 1 = 22.
    for (int unit : {p / 9, 9 + p % 9, 18 + p / 27 * 3 + p % 9 / 3}) seen[unit] |= 1u << cells[p];
  }
  // 0x3FE has bits 1 to 9 set. A unit has nine cells, so it can fill all nine bits only if no
  // number repeats.
  for (unsigned s : seen)
    if (s != 0x3FE) return false;
  return true;
}

// The ASSERT leaves only this helper: the caller goes on with its next puzzle, and the solution is
// compared only when there is exactly one.
void expect_unique(const std::string& puzzle, const std::string& solution) {
  Zifora::SolutionCount count = count_solutions(grid(puzzle).cells);
  ASSERT_EQ(count.verdict, Verdict::ONE) << puzzle;
  EXPECT_EQ(digits(count.solution), solution) << puzzle;
}

TEST(CounterCollections, EveryPuzzleHasItsSolution) {
  for (const char* name : {"top1465", "hardest_1106"}) {
    const std::string base = std::string(ZIFORA_SHARED_DATA) + "/" + name;
    std::ifstream puzzles(base + ".txt"), solutions(base + ".solutions");
    if (!puzzles || !solutions) GTEST_SKIP() << "no shared data";
    unsigned checked = 0;
    for (std::string puzzle, solution; std::getline(puzzles, puzzle);) {
      if (!std::getline(solutions, solution)) break;  // top1465: only the first 1000
      expect_unique(puzzle, solution);
      ++checked;
    }
    // A floor, so that an empty or cut-off file can't pass by checking next to nothing.
    EXPECT_GE(checked, 375u) << name;
  }
}

TEST(CounterCollections, RatedCollectionHasItsSolutions) {
  std::ifstream file(std::string(ZIFORA_SHARED_DATA) + "/kaggle_rated_2500.csv");
  if (!file) GTEST_SKIP() << "no shared data";
  std::string line;
  std::getline(file, line);  // header
  unsigned checked = 0;
  while (std::getline(file, line)) {
    // 81 characters of puzzle, one separator at index 81 and 81 of solution, which therefore
    // starts at 82.
    ASSERT_GE(line.size(), 163u);
    expect_unique(line.substr(0, 81), line.substr(82, 81));
    ++checked;
  }
  EXPECT_EQ(checked, 2500u);
}

// Asked only for the count, the search may guess a digit's two cells: the
// same counts as the search that keeps the solutions' order, on long searches.
TEST(CounterCollections, CountsAloneAgreeWithOrderedSearch) {
  std::ifstream puzzles(std::string(ZIFORA_SHARED_DATA) + "/hardest_1106.txt");
  if (!puzzles) GTEST_SKIP() << "no shared data";
  std::mt19937 random(7);
  unsigned checked = 0;
  for (std::string puzzle; std::getline(puzzles, puzzle) && checked < 100; ++checked) {
    // Opens up to four cells, so that some puzzles gain solutions; those with checked at 0, 5, 10
    // and so on stay whole. A draw may hit a cell that is open already.
    for (unsigned k = 0; k < checked % 5; ++k) puzzle[random() % 81] = '.';
    for (unsigned long limit : {2ul, 30ul}) {
      uint8_t first[81];
      // Asking for the first solution is what makes this search keep the order; the call below
      // passes null and leaves it free.
      const unsigned long ordered = count_solutions(grid(puzzle).cells, limit, first);
      EXPECT_EQ(count_solutions(grid(puzzle).cells, limit, nullptr), ordered) << puzzle;
    }
  }
  EXPECT_EQ(checked, 100u);
}

// Works on its own copy, so the shared constants stay as they are. Positions run from 0 to 80, row
// by row.
std::string with(std::string text, std::initializer_list<std::pair<int, char>> cells) {
  for (auto [p, c] : cells) text[size_t(p)] = c;
  return text;
}

const std::string EMPTY(81, '.');
// A hard puzzle of one solution (hardest_1106's first).
const std::string HARD =
    "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3";

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string puzzle;
  Verdict verdict;
};

class CounterVerdicts : public testing::TestWithParam<Case> {};

TEST_P(CounterVerdicts, AgreeWithThePlainSolver) {
  const Case& c = GetParam();
  Zifora::SolutionCount count = count_solutions(grid(c.puzzle).cells);
  EXPECT_EQ(count.verdict, c.verdict);
  std::string first;
  unsigned long found = solver_count(c.puzzle, 2, &first);
  // The solver stops at 2, which is enough to tell the three verdicts apart.
  EXPECT_EQ(found, c.verdict == Verdict::NONE ? 0u : c.verdict == Verdict::ONE ? 1u : 2u);
  if (c.verdict == Verdict::ONE) {
    EXPECT_EQ(digits(count.solution), first);
  }
}

// The first three clashes each break a single kind of unit. Cells 30 and 50, for example, share
// the middle region but lie in rows 3 and 5 and columns 3 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, CounterVerdicts,
    testing::Values(
        Case{"same_number_in_a_row", with(EMPTY, {{0, '1'}, {8, '1'}}), Verdict::NONE},
        Case{"same_number_in_a_column", with(EMPTY, {{4, '5'}, {76, '5'}}), Verdict::NONE},
        Case{"same_number_in_a_region", with(EMPTY, {{30, '9'}, {50, '9'}}), Verdict::NONE},
        Case{"conflict_in_a_full_grid", with(SOLUTION, {{0, '2'}}), Verdict::NONE},
        // Row 0 holds 1..8, column 0 a 9: its first cell has no number left.
        Case{"cell_without_a_number",
             with("." + SOLUTION.substr(1, 8) + std::string(72, '.'), {{27, SOLUTION[0]}}),
             Verdict::NONE},
        // Row 0 holds 2..7, and the 1 of its first region sits in row 1.
        Case{"number_without_a_place",
             with(EMPTY, {{3, '2'}, {4, '3'}, {5, '4'}, {6, '5'}, {7, '6'}, {8, '7'}, {9, '1'}}),
             Verdict::NONE},
        // One given changed to a number that breaks no rule: the dead end
        // shows only in the search.
        Case{"dead_end_found_by_search", with(HARD, {{11, '2'}}), Verdict::NONE},
        Case{"full_grid", SOLUTION, Verdict::ONE}, Case{"hard_puzzle", HARD, Verdict::ONE},
        Case{"one_cell_open", with(SOLUTION, {{40, '.'}}), Verdict::ONE},
        Case{"empty_grid", EMPTY, Verdict::MANY},
        Case{"one_given", with(EMPTY, {{40, '5'}}), Verdict::MANY},
        Case{"hard_puzzle_less_one_given", with(HARD, {{8, '.'}}), Verdict::MANY},
        // 4 and 6 swap in rows 0 and 3 at columns 3 and 5 (a rectangle).
        Case{"open_rectangle", with(SOLUTION, {{3, '.'}, {5, '.'}, {30, '.'}, {32, '.'}}),
             Verdict::MANY}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Counter, NumbersAboveNineBreakTheRules) {
  Grid g = grid(SOLUTION);
  // Set in the cells directly, because 10 doesn't fit the one character a cell has in the text.
  g.cells[80] = 10;
  EXPECT_EQ(count_solutions(g.cells).verdict, Verdict::NONE);
}

// Generated puzzles, and from each one with givens taken away (often several
// solutions) and one with a number changed (often none).
std::vector<std::string> altered_puzzles() {
  std::mt19937 random(2024);
  std::vector<std::string> puzzles;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Zifora::Random source(seed);
    Zifora::Puzzle puzzle(nullptr);
    // The first argument runs from 22 to 41 over the seeds and the flag changes with each seed, to
    // vary the puzzles.
    puzzle.generate(22 + seed % 20, seed % 2 == 0, source);
    std::string text;
    for (unsigned p = 0; p < Zifora::SDIM; ++p)
      text += puzzle.given(p) ? char('0' + puzzle.get(p)) : '.';
    std::string fewer = text, changed = text;
    for (unsigned k = 0; k < 1 + seed % 4; ++k) fewer[random() % 81] = '.';
    // May hit an open cell or put back the same number, so a changed puzzle can still have
    // solutions.
    changed[random() % 81] = char('1' + random() % 9);
    puzzles.push_back(text);
    puzzles.push_back(fewer);
    puzzles.push_back(changed);
  }
  return puzzles;
}

TEST(CounterAgainstSolver, GeneratedAndAlteredPuzzles) {
  unsigned verdicts[3] = {};
  for (const std::string& puzzle : altered_puzzles()) {
    std::string first;
    const unsigned long found = solver_count(puzzle, 2, &first);
    Zifora::SolutionCount count = count_solutions(grid(puzzle).cells);
    const Verdict expected = found == 0 ? Verdict::NONE : found == 1 ? Verdict::ONE : Verdict::MANY;
    EXPECT_EQ(count.verdict, expected) << puzzle;
    if (expected == Verdict::ONE) {
      EXPECT_EQ(digits(count.solution), first) << puzzle;
    }
    // Uses the verdict as an index, which needs the three enum values to be 0, 1 and 2.
    ++verdicts[int(expected)];
  }
  // Each verdict must have come up at least once, or the comparison would say nothing about it.
  for (unsigned n : verdicts) EXPECT_GT(n, 0u);
}

TEST(CounterAgainstSolver, CountsAsFarAsTheLimit) {
  std::mt19937 random(99);
  for (unsigned open : {6u, 12u, 20u, 28u}) {
    std::string puzzle = SOLUTION;
    // Draws may repeat, so open is the most cells that are emptied, not the exact number.
    for (unsigned k = 0; k < open; ++k) puzzle[random() % 81] = '.';
    for (unsigned long limit : {1ul, 3ul, 40ul}) {
      std::string solver_first;
      uint8_t first[81] = {};
      const unsigned long expected = solver_count(puzzle, limit, &solver_first);
      EXPECT_EQ(count_solutions(grid(puzzle).cells, limit, first), expected)
          << puzzle << " " << limit;
      // The array starts as zeros, so a first cell other than 0 shows that a solution was written.
      EXPECT_EQ(grid(digits(first)).cells[0] != 0, expected > 0);
      uint8_t last[81] = {};
      EXPECT_EQ(count_solutions(grid(puzzle).cells, limit, nullptr, last), expected);
      if (expected > 0) {
        EXPECT_TRUE(solves(puzzle, last)) << puzzle << " " << limit;
        // Solutions found are all different, so first and last agree only when a single one was
        // counted, be it for lack of others or because the limit is 1.
        EXPECT_EQ(digits(last) == digits(first), expected == 1) << puzzle << " " << limit;
        // Asking for both ends in one call must give the same grids as asking for each alone.
        uint8_t both_first[81] = {}, both_last[81] = {};
        EXPECT_EQ(count_solutions(grid(puzzle).cells, limit, both_first, both_last), expected);
        EXPECT_EQ(digits(both_first), digits(first)) << puzzle << " " << limit;
        EXPECT_EQ(digits(both_last), digits(last)) << puzzle << " " << limit;
      }
    }
  }
  EXPECT_EQ(count_solutions(grid(EMPTY).cells, 5000, nullptr), 5000u);
}

}  // namespace

// Where the processor runs the wide propagation, it and the plain one give
// the same counts, solutions and nodes: the search is the same.
TEST(CounterPaths, WideAndPlainAgree) {
  if (!Zifora::counter_runs_wide()) GTEST_SKIP() << "this processor runs the plain one only";
  std::vector<std::string> puzzles = altered_puzzles();
  std::ifstream hardest(std::string(ZIFORA_SHARED_DATA) + "/hardest_1106.txt");
  std::mt19937 random(11);
  std::string line;
  // If the file can't be opened this adds nothing, and the test still runs on the generated
  // puzzles and the empty grid.
  for (unsigned n = 0; n < 150 && std::getline(hardest, line); ++n) {
    for (unsigned k = 0; k < n % 7; ++k) line[random() % 81] = '.';
    puzzles.push_back(line);
  }
  puzzles.push_back(EMPTY);
  for (const std::string& puzzle : puzzles) {
    const Grid g = grid(puzzle);
    for (unsigned long limit : {1ul, 2ul, 25ul}) {
      // Unordered runs pass null for the solutions, so their arrays stay zero and only the counts
      // and nodes are really compared.
      for (bool ordered : {false, true}) {
        uint8_t wide_first[81] = {}, wide_last[81] = {}, plain_first[81] = {}, plain_last[81] = {};
        unsigned long wide_nodes = 0, plain_nodes = 0;
        const unsigned long wide = count_solutions(g.cells, limit, ordered ? wide_first : nullptr,
                                                   ordered ? wide_last : nullptr, &wide_nodes);
        const unsigned long plain =
            Zifora::count_solutions_plain(g.cells, limit, ordered ? plain_first : nullptr,
                                          ordered ? plain_last : nullptr, &plain_nodes);
        ASSERT_EQ(wide, plain) << puzzle << " " << limit;
        // A propagation that misses a deduction can still reach the right count, but by a longer
        // search. Comparing nodes brings that to light.
        EXPECT_EQ(wide_nodes, plain_nodes) << puzzle << " " << limit;
        EXPECT_EQ(digits(wide_first), digits(plain_first)) << puzzle << " " << limit;
        EXPECT_EQ(digits(wide_last), digits(plain_last)) << puzzle << " " << limit;
      }
    }
  }
}
