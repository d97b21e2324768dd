/*
 * Covers the 81-cell grid: reading it from text, writing it as a dump, copying it, and turning a
 * position into row, column and region. Most checks go through cells(), which spells out each cell
 * as a digit, so reading is judged without relying on the dump. The dump has its own tests because
 * it returns a pointer into a buffer held by the grid, whose text changes with later calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/puzzle.h"

using Zifora::Numbers;
using Zifora::Pos;

namespace {

// Nine rows of nine marks and eight joins make 89 characters.
const std::string EMPTY_DUMP =
    "_________+_________+_________+_________+_________+_________+_________+_________+_________";

// The 81 cells of a grid, "0" for empty.
std::string cells(const Numbers& grid) {
  std::string text;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) text += char('0' + grid.get(p));
  return text;
}

// Pads with empty cells up to 81. The head must not be longer, or the unsigned subtraction would
// wrap to a huge length.
std::string filled(const std::string& head) { return head + std::string(81 - head.size(), '0'); }

const std::string DIGITS81 =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

struct ReadCase {
  const char* name;
  // A plain pointer, so that null can be a case too. The text it points to must live until the
  // tests run.
  const char* text;
  std::string expected;
};

class NumbersRead : public testing::TestWithParam<ReadCase> {};

TEST_P(NumbersRead, ReadsCells) {
  Numbers grid(GetParam().text);
  EXPECT_EQ(cells(grid), GetParam().expected);
}

// Defined as named constants because ReadCase keeps just the pointer, and c_str() of a temporary
// would dangle. They also have to stand above the instantiation, since objects in one source file
// are initialised in order.
const std::string SEPARATED =
    DIGITS81.substr(0, 9) + "+" + DIGITS81.substr(9, 9) + "+" + DIGITS81.substr(18, 9) + "+" +
    DIGITS81.substr(27, 9) + "+" + DIGITS81.substr(36, 9) + "+" + DIGITS81.substr(45, 9) + "+" +
    DIGITS81.substr(54, 9) + "+" + DIGITS81.substr(63, 9) + "+" + DIGITS81.substr(72, 9);
const std::string LONG = DIGITS81 + "999:123";
// The colon ends the grid: 40 cells are read and the other 41 stay empty although digits follow.
const std::string COLON_AFTER_40 = DIGITS81.substr(0, 40) + ":" + DIGITS81.substr(40);

// A plus is skipped, a digit fills a cell and other characters take up an empty one, so 1_2.3 4056
// reads as 1020304056. A two-byte character takes up two cells: a, 1, those two bytes and 2 give
// 01002. Text beyond 81 cells is ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumbersRead,
    testing::Values(ReadCase{"null", nullptr, filled("")}, ReadCase{"empty", "", filled("")},
                    ReadCase{"leading_colon", ":123", filled("")},
                    ReadCase{"plain_digits", DIGITS81.c_str(), DIGITS81},
                    ReadCase{"separated", SEPARATED.c_str(), DIGITS81},
                    ReadCase{"empty_marks", "1_2.3 4056", filled("1020304056")},
                    ReadCase{"plus_anywhere", "+1++2+", filled("12")},
                    ReadCase{"letters_and_high_bytes",
                             "a1\xC3\xA9"
                             "2",
                             filled("01002")},
                    ReadCase{"short", "98", filled("98")},
                    ReadCase{"colon_after_40", COLON_AFTER_40.c_str(),
                             filled(DIGITS81.substr(0, 40))},
                    ReadCase{"too_long", LONG.c_str(), DIGITS81}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Numbers, EmptyGridWritesUnderscoresJoinedByPlus) {
  Numbers grid(nullptr);
  EXPECT_EQ(std::string(grid.get_dump()), EMPTY_DUMP);
}

TEST(Numbers, WrittenTextReadsBackToTheSameText) {
  Numbers grid("1.3.5.7.9+.2.4.6.8.+9");
  std::string text = grid.get_dump();
  ASSERT_EQ(text.size(), 89u);
  // Dots are read as empty cells and written as underscores, so the input differs from the first
  // dump; from then on the text stays the same.
  EXPECT_EQ(text.substr(0, 10), "1_3_5_7_9+");
  Numbers again(text.c_str());
  EXPECT_EQ(std::string(again.get_dump()), text);
  EXPECT_EQ(cells(again), cells(grid));
}

TEST(Numbers, DumpKeepsItsBufferAndFollowsChanges) {
  Numbers grid(nullptr);
  const char* first = grid.get_dump();
  grid.set(80, 7);
  const char* second = grid.get_dump();
  // Compares the addresses, not the characters: the second call rewrites the same buffer, so text
  // from an earlier call has to be copied if it is still needed.
  EXPECT_EQ(first, second);
  // Cell 80 has eight joins before it, which puts it at index 80 + 8 = 88.
  EXPECT_EQ(second[88], '7');
  grid.reset();
  EXPECT_EQ(grid.get_dump(), first);
  EXPECT_EQ(std::string(first), EMPTY_DUMP);
}

TEST(Numbers, SetContentsTakesMaskedCells) {
  Numbers source(DIGITS81.c_str());
  bool none[81] = {};
  bool all[81];
  bool odd[81];
  for (unsigned p = 0; p < 81; ++p) all[p] = true, odd[p] = p % 2;
  Numbers grid(DIGITS81.c_str());
  // Cells outside the mask are emptied, not left as they were: with nothing selected the full grid
  // becomes empty.
  grid.set_contents(source, none);
  EXPECT_EQ(cells(grid), filled(""));
  grid.set_contents(source, all);
  EXPECT_EQ(cells(grid), DIGITS81);
  grid.set_contents(source, odd);
  for (unsigned p = 0; p < 81; ++p) EXPECT_EQ(grid.get(p), p % 2 ? source.get(p) : 0u) << p;
}

TEST(Numbers, CopiesNeverShareTheTextBuffer) {
  Numbers grid(DIGITS81.c_str());
  const char* own = grid.get_dump();
  Numbers copy(grid);
  // A shared buffer would let a change to one grid alter the text of the other.
  EXPECT_NE(copy.get_dump(), own);
  Numbers other(nullptr);
  other.set(0, 5);
  grid = other;
  // Assignment takes over the cells but keeps the target's own buffer, so the old pointer shows
  // the new content after the next dump.
  EXPECT_EQ(grid.get_dump(), own);
  EXPECT_EQ(own[0], '5');
  EXPECT_EQ(cells(grid), cells(other));
}

TEST(Pos, RowColumnRegion) {
  struct Case {
    unsigned pos, row, col, region;
  };
  // Regions are numbered row by row: cell 30 lies in row 30 / 9 = 3 and column 30 % 9 = 3, and so
  // in region 3 / 3 * 3 + 3 / 3 = 4.
  for (Case c : {Case{0, 0, 0, 0}, Case{8, 0, 8, 2}, Case{40, 4, 4, 4}, Case{30, 3, 3, 4},
                 Case{60, 6, 6, 8}, Case{80, 8, 8, 8}, Case{72, 8, 0, 6}}) {
    Pos p(c.pos);
    EXPECT_EQ(p.row(), c.row) << c.pos;
    EXPECT_EQ(p.col(), c.col) << c.pos;
    EXPECT_EQ(p.region(), c.region) << c.pos;
  }
  EXPECT_EQ(unsigned(Pos::last()), 80u);
}

#ifndef NDEBUG
// Built only while assert is active, since NDEBUG removes the checks. The patterns match the
// printed expression, so rewording an assertion in the engine breaks this test.
TEST(NumbersDeath, AssertsItsPreconditions) {
  Numbers grid(nullptr);
  EXPECT_DEATH(grid.get(81), "pos <= Pos::last\\(\\)");
  EXPECT_DEATH(grid.set(81, 1), "pos <= Pos::last\\(\\)");
  EXPECT_DEATH(grid.set(0, 10), "0 <= number && number <= DIM");
}
#endif

}  // namespace
