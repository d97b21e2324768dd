/*
 * Drives BackTrack::Algorithm over Toy, a small problem in which every level picks a candidate
 * index and, by default, each pick must exceed the one before. The algorithm moves the choice
 * through Toy's overrides, and the tests look at both sides: validity and iteration count from the
 * algorithm, the current choice, the resets and the number of validity checks from Toy. Toy's
 * flags are set before the search starts, to make it refuse choices that would otherwise pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backtrack.h"

namespace {

// Levels over candidate indices; accepted is asked for each partial choice.
class Toy : public BackTrack::Solution {
 public:
  Toy(int levels, unsigned candidates)
      : levels(levels), candidates(candidates), choice(levels, -1) {}

  void set_first_at(unsigned level) override { choice[level] = 0; }
  void set_next_at(unsigned level) override { ++choice[level]; }
  void reset_at(unsigned level) override {
    choice[level] = -1;
    resets.push_back(level);
  }
  bool is_last_at(unsigned level) const override { return choice[level] == int(candidates) - 1; }
  bool is_valid_at(int level) const override {
    ++tests;
    // A negative level is the empty choice, the case of a Toy with no levels.
    if (level < 0) return empty_valid;
    if (increasing)
      for (int l = 1; l <= level; ++l)
        if (choice[l] <= choice[l - 1]) return false;
    return accept_all;
  }
  bool is_last_level(int level) const override { return level >= levels - 1; }

  int levels;
  unsigned candidates;
  std::vector<int> choice;
  std::vector<unsigned> resets;
  mutable unsigned tests = 0;
  bool empty_valid = true;
  bool increasing = true;
  bool accept_all = true;
};

TEST(BackTrack, NoLevels) {
  for (bool valid : {true, false}) {
    Toy toy(0, 1);
    toy.empty_valid = valid;
    BackTrack::Algorithm algorithm(toy, 0);
    algorithm.find_next_solution();
    EXPECT_EQ(algorithm.solution_is_valid(), valid);
    EXPECT_EQ(algorithm.iteration_count(), 0u);
    // The empty choice counts as one solution at most, so the second search finds none.
    algorithm.find_next_solution();
    EXPECT_FALSE(algorithm.solution_is_valid());
  }
}

TEST(BackTrack, IncreasingTriplesInLexicographicOrder) {
  Toy toy(3, 10);
  BackTrack::Algorithm algorithm(toy, 0);
  std::vector<std::vector<int>> found;
  for (;;) {
    algorithm.find_next_solution();
    if (!algorithm.solution_is_valid()) break;
    found.push_back(toy.choice);
    if (found.size() == 1) {
      // One check for the first level, two for the second (0 refused, 1 taken), three for the
      // third: 1 + 2 + 3 = 6.
      EXPECT_EQ(algorithm.iteration_count(), 6u);
    }
  }
  // There are 10 * 9 * 8 / 6 = 120 ways to pick three of ten numbers in rising order.
  ASSERT_EQ(found.size(), 120u);
  EXPECT_EQ(found.front(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(found.back(), (std::vector<int>{7, 8, 9}));
  for (size_t i = 1; i < found.size(); ++i) EXPECT_LT(found[i - 1], found[i]);
  // Exhausted: every level reset, deepest first, as the search climbed out.
  EXPECT_EQ(toy.choice, (std::vector<int>{-1, -1, -1}));
  ASSERT_GE(toy.resets.size(), 3u);
  EXPECT_EQ(std::vector<unsigned>(toy.resets.end() - 2, toy.resets.end()),
            (std::vector<unsigned>{1, 0}));
  algorithm.find_next_solution();
  EXPECT_FALSE(algorithm.solution_is_valid());
}

TEST(BackTrack, IterationLimitStopsForGood) {
  Toy toy(1, 10);
  toy.accept_all = false;
  BackTrack::Algorithm algorithm(toy, 5);
  algorithm.find_next_solution();
  EXPECT_FALSE(algorithm.solution_is_valid());
  // 0 to 4 are checked and refused; 5 is set but no longer checked.
  EXPECT_EQ(toy.tests, 5u);
  EXPECT_EQ(toy.choice[0], 5);  // the stopped search keeps its choice
  algorithm.reset();
  algorithm.find_next_solution();
  EXPECT_FALSE(algorithm.solution_is_valid());
  // reset() does not renew the allowance: no further check is made.
  EXPECT_EQ(toy.tests, 5u);
}

TEST(BackTrack, SolutionFoundByTheLastAllowedTestCounts) {
  Toy toy(3, 10);
  // Six checks are just what {0, 1, 2} takes; the next solution would need a seventh.
  BackTrack::Algorithm algorithm(toy, 6);
  algorithm.find_next_solution();
  EXPECT_TRUE(algorithm.solution_is_valid());
  algorithm.find_next_solution();
  EXPECT_FALSE(algorithm.solution_is_valid());
}

TEST(BackTrack, NoLimitKeepsCounting) {
  Toy toy(1, 10);
  toy.accept_all = false;
  BackTrack::Algorithm algorithm(toy, 0);
  algorithm.find_next_solution();
  EXPECT_FALSE(algorithm.solution_is_valid());
  // Each candidate is checked once, then the only level is reset as the search gives up.
  EXPECT_EQ(algorithm.iteration_count(), 10u);
  EXPECT_EQ(toy.resets, (std::vector<unsigned>{0}));
}

TEST(BackTrack, ResetRestartsFromTheFirstSolution) {
  Toy toy(3, 10);
  BackTrack::Algorithm algorithm(toy, 0);
  algorithm.find_next_solution();
  algorithm.find_next_solution();
  EXPECT_EQ(toy.choice, (std::vector<int>{0, 1, 3}));
  algorithm.reset();
  EXPECT_EQ(toy.choice, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(std::vector<unsigned>(toy.resets.end() - 3, toy.resets.end()),
            (std::vector<unsigned>{2, 1, 0}));
  algorithm.find_next_solution();
  EXPECT_EQ(toy.choice, (std::vector<int>{0, 1, 2}));
}

}  // namespace
