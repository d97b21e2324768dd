/*
 * Checks the puzzle generator by way of Puzzle::generate, a generating Puzzle constructor and
 * Generator itself. givens() and count_givens() read the fixed cells back, and unique() solves a
 * copy to prove there is exactly one solution. A seeded Random drives each run, so a seed repeats
 * its puzzle, which lets results be compared with a reference generator and lets a failure name
 * its seed. The tests that hold a Generator also read its counters, which tell how much work a
 * result cost.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/generator.h"
#include "engine/solver.h"
#include "tests/unit/reference_engine.h"

using Zifora::Puzzle;

namespace {

// One character per cell in index order, '0' where the cell is not a given, even if it holds a
// number. Two puzzles have equal texts exactly when their givens agree.
std::string givens(const Puzzle& puzzle) {
  std::string text;
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    text += char('0' + (puzzle.given(p) ? puzzle.get(p) : 0));
  return text;
}

unsigned count_givens(const Puzzle& puzzle) {
  unsigned count = 0;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) count += puzzle.given(p);
  return count;
}

// Exactly one solution, checked by a fresh plain search.
bool unique(const Puzzle& generated) {
  // The solver writes its solution into the puzzle it is handed, so it gets a copy and the
  // generated puzzle stays as it was.
  Puzzle puzzle(generated);
  Zifora::Solver solver(puzzle, nullptr, 0);
  solver.find_next_solution();
  // Leaves early when there is no solution at all; otherwise the second search below would fail
  // too and look like uniqueness.
  if (!solver.solution_is_valid() || !puzzle.solved()) return false;
  solver.find_next_solution();
  return !solver.solution_is_valid();
}

struct Request {
  unsigned givens;
  bool symmetric;
};

class GeneratorProperties : public testing::TestWithParam<Request> {};

// The number and the mark set before generating must be gone afterwards: generate has to replace
// the old state, not add to it.
TEST_P(GeneratorProperties, GivensUniqueSymmetricUntouched) {
  const Request r = GetParam();
  for (unsigned seed = 1; seed <= 25; ++seed) {
    Zifora::Random random(seed);
    Puzzle puzzle(nullptr);
    puzzle.set(3, 4);
    puzzle.toggle_mark(5);
    puzzle.generate(r.givens, r.symmetric, random);
    EXPECT_EQ(count_givens(puzzle), r.givens) << seed;
    EXPECT_TRUE(unique(puzzle)) << seed;
    EXPECT_TRUE(puzzle.untouched()) << seed;
    for (unsigned p = 0; p < Zifora::SDIM; ++p) {
      EXPECT_FALSE(puzzle.marked(p)) << seed;
      if (r.symmetric) {
        // 80 - p is the cell after half a turn of the board: row r, column c goes to row 8 - r,
        // column 8 - c, so 3 pairs with 77.
        EXPECT_EQ(puzzle.given(p), puzzle.given(80 - p)) << seed << " " << p;
      }
    }
    if (r.symmetric) {
      // Cell 40 is its own partner while the other givens come in twos, so it is given exactly
      // when the count is odd: 45 is 22 pairs and the centre, 36 is 18 pairs without it.
      EXPECT_EQ(puzzle.given(40), r.givens % 2 == 1) << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, GeneratorProperties,
                         testing::Values(Request{22, true}, Request{23, false}, Request{24, true},
                                         Request{26, true}, Request{27, false}, Request{36, true},
                                         Request{36, false}, Request{45, true}, Request{80, true},
                                         Request{80, false}, Request{81, true}, Request{81, false}),
                         [](const testing::TestParamInfo<Request>& info) {
                           // Both forms of 36, 80 and 81 are in the list, so the suffix is needed
                           // to keep the test names distinct.
                           return std::to_string(info.param.givens) +
                                  (info.param.symmetric ? "_symmetric" : "_plain");
                         });

TEST(GeneratorReference, SameSeedGivesTheLiteralGeneratorsPuzzle) {
  // Few givens: most candidates have several solutions, and many are refused
  // by one found before.
  for (Request r : {Request{27, true}, Request{27, false}, Request{30, true}, Request{30, false},
                    Request{36, true}, Request{50, false}, Request{80, true}, Request{81, false}})
    for (unsigned seed : {3u, 1000u, 99991u}) {
      Zifora::Random random(seed);
      Puzzle puzzle(nullptr);
      puzzle.generate(r.givens, r.symmetric, random);
      // Equal texts mean that the engine drew the same random numbers and took the same decisions;
      // an extra draw from Random can change the puzzle and fail here.
      EXPECT_EQ(givens(puzzle), Reference::generate(r.givens, r.symmetric, seed))
          << r.givens << " " << r.symmetric << " " << seed;
    }
}

TEST(Generator, SameSeedsSamePuzzle) {
  // By backtracking, and by climbing at few givens.
  for (Request r : {Request{36, true}, Request{22, true}, Request{24, false}}) {
    std::string first;
    for (int round = 0; round < 2; ++round) {
      // Made anew in each round: a Random kept from the first round would go on in its sequence
      // instead of starting again at 42.
      Zifora::Random random(42);
      Puzzle puzzle(r.givens, r.symmetric, random);
      if (round == 0) {
        first = givens(puzzle);
      } else {
        EXPECT_EQ(givens(puzzle), first) << r.givens;
      }
    }
  }
}

// climb() either reaches 24 givens or fails and leaves a puzzle with no givens, and in both cases
// it keeps to its limit, even a limit of 1.
TEST(Generator, ClimbStaysWithinItsChecks) {
  unsigned made = 0;
  for (unsigned limit : {1u, 40u, 300u, 2000u})
    for (unsigned seed = 1; seed <= 8; ++seed) {
      Zifora::Random random(seed);
      Puzzle puzzle(nullptr);
      Zifora::Generator generator(puzzle, 24, true, 0, random);
      const bool climbed = generator.climb(limit);
      EXPECT_LE(generator.check_count(), limit);
      EXPECT_EQ(count_givens(puzzle), climbed ? 24u : 0u) << limit << " " << seed;
      if (climbed) {
        EXPECT_TRUE(unique(puzzle)) << limit << " " << seed;
        ++made;
      }
    }
  // Without one success among the 32 runs, the uniqueness check above would never have run.
  EXPECT_GT(made, 0u);
}

TEST(Generator, AllGivensIsTheFullGridWithoutCountedTests) {
  Zifora::Random random(5);
  Puzzle puzzle(nullptr);
  Zifora::Generator generator(puzzle, 81, false, 2000, random);
  generator.find_next_solution();
  ASSERT_TRUE(generator.solution_is_valid());
  EXPECT_EQ(generator.iteration_count(), 0u);
  EXPECT_EQ(count_givens(puzzle), 81u);
  EXPECT_TRUE(puzzle.solved());
}

// One empty cell is fixed by the other eight of its row, so whichever cell is taken out first
// passes its single test.
TEST(Generator, EightyPlainAcceptsTheFirstCandidate) {
  Zifora::Random random(6);
  Puzzle puzzle(nullptr);
  Zifora::Generator generator(puzzle, 80, false, 2000, random);
  generator.find_next_solution();
  ASSERT_TRUE(generator.solution_is_valid());
  EXPECT_EQ(generator.iteration_count(), 1u);
  EXPECT_EQ(count_givens(puzzle), 80u);
}

// Emptying any other cell would empty its partner too and leave 79, so only the centre can go and
// no test is counted.
TEST(Generator, EightySymmetricEmptiesTheCentre) {
  Zifora::Random random(7);
  Puzzle puzzle(nullptr);
  Zifora::Generator generator(puzzle, 80, true, 500, random);
  generator.find_next_solution();
  ASSERT_TRUE(generator.solution_is_valid());
  EXPECT_EQ(generator.iteration_count(), 0u);
  EXPECT_FALSE(puzzle.given(40));
  EXPECT_EQ(count_givens(puzzle), 80u);
}

// 81 - 36 = 45 cells to empty: the centre and 22 pairs, one pair a level. The sum 1 + ... + 22 is
// 22 * 23 / 2 = 253.
TEST(Generator, DefaultFirstDescentCosts253Tests) {
  // 22 symmetric levels: at least 1 + 2 + ... + 22 counted tests.
  Zifora::Random random(11);
  Puzzle puzzle(nullptr);
  Zifora::Generator generator(puzzle, 36, true, 500, random);
  generator.find_next_solution();
  if (generator.solution_is_valid()) {
    EXPECT_GE(generator.iteration_count(), 253u);
    EXPECT_EQ(count_givens(puzzle), 36u);
  } else {
    // No result is allowed only once the limit of 500 given above has been passed.
    EXPECT_GT(generator.iteration_count(), 500u);
  }
}

// The property tests want exactly 22 givens for a request of 22, so the minimum cannot grow past
// that without changing them.
TEST(Generator, CountsBelowTheMinimumAreRaisedAndEnd) {
  for (unsigned count : {0u, 5u, 17u, 21u}) {
    Zifora::Random random(count + 1);
    Puzzle puzzle(nullptr);
    puzzle.generate(count, false, random);
    EXPECT_EQ(count_givens(puzzle), Zifora::MINIMUM_GIVENS) << count;
    EXPECT_TRUE(unique(puzzle));
  }
}

#ifndef NDEBUG
// 82 is one more than the board has cells. The text is matched against the message of an assert,
// which exists only without NDEBUG, hence the guard.
TEST(GeneratorDeath, MoreThanAllCells) {
  Zifora::Random random(1);
  Puzzle puzzle(nullptr);
  EXPECT_DEATH(puzzle.generate(82, true, random), "givens_count <= SDIM");
}
#endif

}  // namespace
