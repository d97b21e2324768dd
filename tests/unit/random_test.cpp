#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using Zifora::Random;

namespace {

// xoshiro256** from a state of four splitmix64 outputs, as its authors
// publish them (checked against an independent model of both).
TEST(Random, FirstNumbersOfASeed) {
  struct Case {
    uint64_t seed;
    uint64_t first[3];
  };
  const Case cases[] = {
      {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0}},
      {2026, {0x92e011592e98ae15, 0x489f37946d6d18d8, 0xd0009e279d9cdeda}},
  };
  for (const Case& c : cases) {
    Random random(c.seed);
    for (uint64_t expected : c.first) EXPECT_EQ(random.next(), expected) << c.seed;
  }
}

TEST(Random, BelowIsUniformAndInRange) {
  Random random(7);
  EXPECT_EQ(random.below(0), 0u);
  EXPECT_EQ(random.below(1), 0u);
  for (uint32_t n : {2u, 9u, 81u, 3u << 30, 0xFFFFFFFFu})
    for (int k = 0; k < 1000; ++k) EXPECT_LT(random.below(n), n) << n;
  // 60000 draws of six values: each count within five standard deviations.
  int counts[6] = {};
  for (int k = 0; k < 60000; ++k) ++counts[random.below(6)];
  for (int count : counts) EXPECT_NEAR(count, 10000, 460);
}

TEST(Random, ShuffleIsAPermutationFixedByTheSeed) {
  auto shuffled = [](uint64_t seed) {
    std::vector<int> items(20);
    for (int i = 0; i < 20; ++i) items[size_t(i)] = i;
    Random random(seed);
    random.shuffle(items.data(), items.size());
    return items;
  };
  const std::vector<int> order = shuffled(3);
  EXPECT_EQ(shuffled(3), order);
  EXPECT_NE(shuffled(4), order);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[size_t(i)], i);
}

}  // namespace
