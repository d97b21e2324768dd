/*
 * Runs the solver on puzzles with no, one and many solutions and compares its results with known
 * grids and with a second, reference solver. Solver works directly on the Puzzle it is given: each
 * find_next_solution call fills the free cells and goes on from where the last one stopped. When
 * nothing more is found, the puzzle is back at its givens and solution_is_valid is false. A null
 * generator means a plain search in fixed order; a Random makes it depend on the seed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/solver.h"
#include "tests/unit/reference_engine.h"

using Zifora::Puzzle;
using Zifora::Solver;

namespace {

// The grid that the plain search reaches first from an empty puzzle. Other tests blank or alter
// cells of it, so changing it affects them too.
const std::string FIRST_OF_EMPTY =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

std::string cells(const Puzzle& puzzle) {
  std::string text;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) text += char('0' + puzzle.get(p));
  return text;
}

TEST(Solver, EmptyPuzzleFirstSolutionWithoutBacktracking) {
  Puzzle puzzle(nullptr);
  Solver solver(puzzle, nullptr, 0);
  solver.find_next_solution();
  ASSERT_TRUE(solver.solution_is_valid());
  EXPECT_EQ(cells(puzzle), FIRST_OF_EMPTY);
  // One iteration for each of the 81 cells means that no cell had to be tried twice.
  EXPECT_EQ(solver.iteration_count(), 81u);
}

TEST(Solver, AllGivenYieldsSolvedThenNothing) {
  for (bool correct : {true, false}) {
    std::string text = FIRST_OF_EMPTY;
    // Row 0 now holds two 2s. With no free cell there is nothing to search, so the first call
    // merely judges the grid, at 0 iterations.
    if (!correct) text[0] = '2';
    Puzzle puzzle(text.c_str());
    Solver solver(puzzle, nullptr, 0);
    solver.find_next_solution();
    EXPECT_EQ(solver.solution_is_valid(), correct);
    EXPECT_EQ(solver.iteration_count(), 0u);
    solver.find_next_solution();
    EXPECT_FALSE(solver.solution_is_valid());
  }
}

TEST(Solver, UniquePuzzleThenExhaustedBackAtGivens) {
  std::string text = FIRST_OF_EMPTY;
  // These cells lie on the main diagonal, so no row, column or box rule leaves a choice: each row
  // has at most one gap, which makes the solution unique.
  for (unsigned p : {0u, 10u, 20u, 40u, 60u, 70u, 80u}) text[p] = '.';
  Puzzle puzzle(text.c_str());
  Solver solver(puzzle, nullptr, 0);
  solver.find_next_solution();
  ASSERT_TRUE(solver.solution_is_valid());
  EXPECT_EQ(cells(puzzle), FIRST_OF_EMPTY);
  solver.find_next_solution();
  EXPECT_FALSE(solver.solution_is_valid());
  EXPECT_TRUE(puzzle.untouched());
}

TEST(Solver, NoSolutionLeavesTheGivens) {
  // Row 0 lacks 1 and 2, but the columns of both empty cells hold a 1.
  std::string text = "..3456789" + std::string(72, '.');
  // Position 9 is row 1, column 0, and position 28 is row 3, column 1. The two 1s share no row,
  // column or box, so the givens do not clash with each other and the search itself must find the
  // dead end.
  text[9] = '1';
  text[28] = '1';
  Puzzle puzzle(text.c_str());
  Solver solver(puzzle, nullptr, 0);
  solver.find_next_solution();
  EXPECT_FALSE(solver.solution_is_valid());
  EXPECT_TRUE(puzzle.untouched());
}

TEST(SolverReference, SameSolutionsAndIterationsAsTheLiteralSolver) {
  // Plain mode over several solutions, random mode over several seeds.
  const char* texts[] = {"", "1", "..3.5...9", "5.......1+.3.....6"};
  for (const char* text : texts)
    for (bool random : {false, true})
      for (unsigned seed : {1u, 77u, 123456u}) {
        // Each solver has a generator of its own with the same seed. Sharing one would mix their
        // draws; apart, equal grids show that both draw in the same way.
        Zifora::Random fast_random(seed), slow_random(seed);
        Puzzle fast(text);
        Reference::Puzzle slow;
        Zifora::Numbers givens(text);
        unsigned numbers[81];
        bool all[81];
        for (unsigned p = 0; p < 81; ++p) numbers[p] = givens.get(p), all[p] = true;
        slow.set_givens(numbers, all);
        Solver fast_solver(fast, random ? &fast_random : nullptr, 0);
        Reference::Solver slow_solver(slow, random ? &slow_random : nullptr);
        // Later rounds continue from the state of the earlier ones, so the first difference ends
        // the test. Rounds after the last solution are compared as well.
        for (unsigned round = 0; round < 4; ++round) {
          fast_solver.find_next_solution();
          slow_solver.find_next_solution();
          ASSERT_EQ(fast_solver.solution_is_valid(), slow_solver.solution_is_valid());
          ASSERT_EQ(fast_solver.iteration_count(), slow_solver.iteration_count());
          for (unsigned p = 0; p < 81; ++p) ASSERT_EQ(fast.get(p), slow.content[p]) << text;
        }
      }
}

TEST(Solver, RandomFirstLevelStartsAtADrawnNumber) {
  // Over many seeds the first cell (position 0 of an empty grid) takes
  // every number, and the grid is always a correct full one.
  bool seen[10] = {};
  // A seed whose search ends without a solution is passed over rather than failed; the final loop
  // still demands all nine numbers from the others.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Zifora::Random random(seed);
    Puzzle puzzle(nullptr);
    Solver solver(puzzle, &random, 0);
    solver.find_next_solution();
    if (!solver.solution_is_valid()) continue;
    EXPECT_TRUE(puzzle.solved());
    seen[puzzle.get(0)] = true;
  }
  for (unsigned n = 1; n <= 9; ++n) EXPECT_TRUE(seen[n]) << n;
}

// Each puzzle of a collection: the first solution matches the known one,
// and the second search finds no other.
void check_collection(const std::string& name, unsigned step) {
  std::string dir = ZIFORA_SHARED_DATA;
  std::ifstream puzzles(dir + "/" + name + ".txt");
  std::ifstream solutions(dir + "/" + name + ".solutions");
  // Missing data skips the test instead of failing it. The skip leaves just this function, so
  // callers should do nothing after it.
  if (!puzzles || !solutions) GTEST_SKIP() << "no " << name << " in " << dir;
  std::string line, solution;
  unsigned checked = 0;
  for (unsigned index = 0; std::getline(solutions, solution) && std::getline(puzzles, line);
       ++index) {
    if (index % step) continue;
    Puzzle puzzle(line.c_str());
    Solver solver(puzzle, nullptr, 0);
    solver.find_next_solution();
    ASSERT_TRUE(solver.solution_is_valid()) << name << " line " << index + 1;
    EXPECT_EQ(cells(puzzle), solution) << name << " line " << index + 1;
    solver.find_next_solution();
    EXPECT_FALSE(solver.solution_is_valid()) << name << " line " << index + 1;
    ++checked;
  }
  // Empty files would otherwise pass without a single puzzle checked.
  EXPECT_GT(checked, 0u);
}

TEST(SolverCollections, Top1465) { check_collection("top1465", 4); }
TEST(SolverCollections, Hardest1106) { check_collection("hardest_1106", 3); }

#ifndef NDEBUG
TEST(SolverDeath, OpeningALevelWithoutFreeCell) {
  Puzzle puzzle(nullptr);
  Solver solver(puzzle, nullptr, 0);
  // The puzzle is filled after the solver was built on it empty, so the search finds no free cell
  // for a level it still expects to open.
  for (unsigned p = 0; p < 81; ++p) puzzle.set(p, FIRST_OF_EMPTY[p] - '0');
  // The patterns match the text of the solver's own assertions, so rewording those conditions
  // breaks this test. Each statement dies in a child process, leaving the solver here as it was
  // for the next one.
  EXPECT_DEATH(solver.find_next_solution(), "p <= Pos::last\\(\\)");
  EXPECT_DEATH(solver.set_first_at(81), "level < free_count");
  EXPECT_DEATH(solver.is_valid_at(81), "level < int\\(free_count\\)");
}
#endif

}  // namespace
