/*
 * Tests a store of choice sets, some kept for good and others learned into a limited number of
 * places. within() looks for a stored set that lies completely inside a given set of emptied
 * choices, optionally one holding certain choices. places_for() uses the sets that stick out of
 * the emptied choices by a single one, and narrows down what may make way for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/other_solutions.h"

using Zifora::CellSet;
using Zifora::OtherSolutions;

namespace {

struct Choices {
  CellSet bits;
  Choices(std::initializer_list<unsigned> list) {
    for (unsigned c : list) bits.add(c);
  }
  // Lets the result of within() be compared directly: null, meaning no set was found, equals
  // nothing.
  bool operator==(const CellSet* set) const { return set && *set == bits; }
  bool operator==(const CellSet& set) const { return set == bits; }
};

TEST(OtherSolutions, WithinFindsOnlyASetAllOfWhoseChoicesAreEmptied) {
  OtherSolutions others;
  const Choices kept{1, 2}, learned{3, 70, 80};
  others.keep(kept.bits);
  others.learn(learned.bits);
  struct Case {
    Choices empty;
    // Equal values ask for a single choice, as in the cases that name 1 or 5 twice.
    unsigned choice, other;  // the set looked for holds both
    const Choices* found;
  };
  const Case cases[] = {
      {{1, 2}, 1, 2, &kept},
      {{1, 2, 5}, 2, 1, &kept},
      {{1}, 1, 1, nullptr},
      {{3, 70, 80, 9}, 70, 3, &learned},
      {{3, 70}, 3, 70, nullptr},
      {{1, 2, 3, 70, 80}, 80, 3, &learned},
      {{1, 2, 3, 70, 80}, 5, 5, nullptr},  // 5 open in no set
      {{1, 3, 70}, 1, 3, nullptr},
  };
  for (const Case& c : cases) {
    // With a choice given, the found set must contain it: with 1, 2, 3, 70 and 80 emptied both
    // sets fit, and asking for 80 has to give the learned one.
    const CellSet* holding = others.within(c.empty.bits, c.choice);
    const CellSet* both = others.within(c.empty.bits, c.choice, c.other);
    if (c.found) {
      EXPECT_TRUE(*c.found == holding) << c.choice;
      EXPECT_TRUE(*c.found == both) << c.choice;
      EXPECT_NE(others.within(c.empty.bits), nullptr) << c.choice;
    } else {
      EXPECT_EQ(holding, nullptr) << c.choice;
      EXPECT_EQ(both, nullptr) << c.choice;
    }
  }
  // Choices from both sets are emptied here, but neither set completely, so together they must not
  // count as a match.
  EXPECT_EQ(others.within(Choices{1, 3, 70}.bits), nullptr);
}

TEST(OtherSolutions, TheOldestLearnedSetMakesWayForANewOneButKeptOnesStay) {
  OtherSolutions others;
  others.keep(Choices{0, 1}.bits);
  others.learn(Choices{2, 3}.bits);
  // Starts at 1 because the set 2, 3 already takes one place; the loop fills the rest exactly.
  // Equal sets each take a place of their own.
  for (unsigned i = 1; i < OtherSolutions::LEARNED; ++i) others.learn(Choices{10, 11}.bits);
  EXPECT_TRUE(Choices({2, 3}) == others.within(Choices{2, 3}.bits, 2));
  // One more than fits, so the oldest learned set goes, while the kept one survives.
  others.learn(Choices{20, 21}.bits);
  EXPECT_EQ(others.within(Choices{2, 3}.bits, 2), nullptr);
  EXPECT_TRUE(Choices({20, 21}) == others.within(Choices{20, 21}.bits, 21));
  EXPECT_TRUE(Choices({0, 1}) == others.within(Choices{0, 1}.bits, 0));
}

TEST(OtherSolutions, PlacesForAChoiceAreThoseEverySetWithItAloneOutsideHolds) {
  // Empty holds 0..5; a set with 6 as its only choice outside bars every
  // choice of empty it does not hold from making way for 6.
  OtherSolutions others;
  const Choices empty{0, 1, 2, 3, 4, 5};
  others.keep(Choices{1, 2, 6}.bits);
  others.learn(Choices{2, 3, 6}.bits);
  others.learn(Choices{0, 7, 8}.bits);  // two choices outside: bars nothing
  others.learn(Choices{4, 7}.bits);
  CellSet places[10];
  others.places_for(empty.bits, 10, places);
  // The sets holding 6 allow 1, 2 and 2, 3; only 2 is in both. For 7 the set 4, 7 leaves just 4,
  // as 0, 7, 8 has two choices outside and does not count.
  EXPECT_TRUE(Choices({2}) == places[6]);
  EXPECT_TRUE(Choices({4}) == places[7]);
  EXPECT_TRUE(empty == places[8]);
  // No stored set contains 9, so nothing is ruled out and the whole of empty remains.
  EXPECT_TRUE(empty == places[9]);
}

}  // namespace
