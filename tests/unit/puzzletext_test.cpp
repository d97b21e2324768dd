// The puzzle's text forms: what the plugin writes reads back, and SVDRP's
// SET takes exactly those.
#include "engine/puzzletext.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/puzzle.h"
#include "engine/random.h"

namespace {

using Zifora::is_puzzle_text;

// A valid full grid, row by row.
int solution(int pos) {
  // Shifts the row 1 to 9 by a different amount in each row: 0, 3, 6, then 1, 4, 7, then 2, 5, 8.
  // Different shifts keep the columns free of repeats, and steps of 3 inside a band do so for the
  // boxes. Cell 10 (row 1, column 1) gives (3 + 0 + 1) % 9 + 1 = 5.
  const int row = pos / 9, col = pos % 9;
  return (row % 3 * 3 + row / 3 + col) % 9 + 1;
}

// A grid text from a function of the cell: 0 for '_'.
template <typename F>
std::string grid(F number) {
  // One more than the text's length, for the closing zero that the conversion to std::string
  // needs.
  char text[Zifora::GRID_TEXT_LENGTH + 1];
  Zifora::write_grid_text([&](int p) { return unsigned(number(p)); }, text);
  return text;
}

// These four build on each other and are initialised in the order written here. CURRENT has to
// hold all the odd cells of GIVENS with the same numbers, or FULL would be refused; it adds the
// even cells divisible by 3.
const std::string GIVENS = grid([](int p) { return p % 2 ? solution(p) : 0; });
const std::string CURRENT = grid([](int p) { return p % 2 || p % 3 == 0 ? solution(p) : 0; });
const std::string MARKS = grid([](int p) { return p % 7 == 0 ? 1 : 0; });
const std::string FULL = GIVENS + ":" + CURRENT + ":" + MARKS;

// Takes its text by value, so the shared constants stay as they are.
std::string with(std::string text, size_t at, char c) {
  text[at] = c;
  return text;
}

TEST(PuzzleText, TheFormsThePluginWrites) {
  EXPECT_TRUE(is_puzzle_text(GIVENS));
  EXPECT_TRUE(is_puzzle_text(FULL));
  EXPECT_TRUE(is_puzzle_text(grid([](int) { return 0; })));
  // Current numbers may break rules: errors are part of playing.
  EXPECT_TRUE(is_puzzle_text(GIVENS + ":" + with(CURRENT, 0, '2') + ":" + MARKS));
  for (unsigned seed_round = 0; seed_round < 3; seed_round++) {
    Zifora::Random random(seed_round);
    Zifora::Puzzle puzzle(36, seed_round % 2 == 0, random);
    EXPECT_TRUE(is_puzzle_text(puzzle.get_dump())) << puzzle.get_dump();
    // A given would ignore the entry, so a free cell is looked up first.
    const Zifora::Pos free = puzzle.next_free(Zifora::Pos(0));
    puzzle.set(free, puzzle.next_number(free));
    puzzle.toggle_mark(Zifora::Pos(80));
    // The entry and the mark switch the text from 89 characters to the full form of 269.
    EXPECT_EQ(std::string(puzzle.get_dump()).size(), 269u);
    EXPECT_TRUE(is_puzzle_text(puzzle.get_dump())) << puzzle.get_dump();
  }
}

TEST(PuzzleText, WrittenFormsReadBack) {
  Zifora::Random random(5);
  Zifora::Puzzle puzzle(30, true, random);
  const Zifora::Pos free = puzzle.next_free(Zifora::Pos(0));
  puzzle.set(free, puzzle.next_number(free));
  puzzle.toggle_mark(Zifora::Pos(7));
  const std::string full = Zifora::full_puzzle_text(puzzle);
  // Equal only because of the entry and the mark above; an untouched puzzle dumps its givens
  // alone.
  EXPECT_EQ(full, puzzle.get_dump());
  Zifora::PuzzleGrids grids;
  ASSERT_TRUE(Zifora::read_puzzle_text(full.data(), full.size(), grids));
  const std::string line = Zifora::givens_line(puzzle);
  ASSERT_EQ(line.size(), Zifora::LINE_TEXT_LENGTH);
  uint8_t cells[81];
  size_t bad = 0;
  ASSERT_TRUE(Zifora::read_line_text(line.data(), line.size(), ".", cells, bad));
  for (unsigned p = 0; p < 81; p++) {
    // The entered number must not turn up among the givens, so its cell counts as 0 in both forms.
    const unsigned given = puzzle.given(p) ? puzzle.get(p) : 0;
    EXPECT_EQ(grids.givens[p], given) << p;
    EXPECT_EQ(cells[p], given) << p;
    EXPECT_EQ(grids.numbers[p], puzzle.get(p)) << p;
    EXPECT_EQ(grids.marks[p], puzzle.marked(p) ? 1 : 0) << p;
  }
  // The givens alone: their numbers are the current ones, no marks.
  ASSERT_TRUE(Zifora::read_puzzle_text(GIVENS.data(), GIVENS.size(), grids));
  for (int p = 0; p < 81; p++) {
    EXPECT_EQ(grids.numbers[p], grids.givens[p]);
    EXPECT_EQ(grids.marks[p], 0);
  }
}

// Where a strict reading stops: the index of the first character it refuses.
TEST(PuzzleText, StrictReadingNamesTheBadCharacter) {
  struct Case {
    const char* name;
    std::string text;
    bool grid;  // else a line
    size_t bad;
  };
  const std::string line(81, '.');
  // An index counts the '+' signs too: 19 is the second separator, 20 the first cell of the third
  // row. A line of the wrong length has no single bad character, so its length is named instead,
  // 80 or 82.
  const Case cases[] = {
      {"letter in a grid", with(GIVENS, 12, 'x'), true, 12},
      {"no plus", with(GIVENS, 19, '1'), true, 19},
      {"plus in a cell", with(GIVENS, 20, '+'), true, 20},
      {"empty character not allowed", with(GIVENS, 0, '.'), true, 0},
      {"letter in a line", with(line, 80, 'x'), false, 80},
      {"short line", line.substr(0, 80), false, 80},
      {"long line", line + ".", false, 82},
  };
  for (const Case& c : cases) {
    uint8_t cells[81];
    // Lies outside every text here, so a reader that left it unset would be noticed.
    size_t bad = 999;
    const bool read = c.grid
                          ? Zifora::read_grid_text(c.text.c_str(), 9, "_", cells, bad)
                          : Zifora::read_line_text(c.text.data(), c.text.size(), ".", cells, bad);
    EXPECT_FALSE(read) << c.name;
    EXPECT_EQ(bad, c.bad) << c.name;
  }
}

struct BadCase {
  const char* name;
  std::string text;
};

TEST(PuzzleText, AnythingElseIsRefused) {
  // Each pair shares one unit only: 0 and 8 a row, 4 and 76 a column, 30 and 50 a box. A check
  // left out for one kind of unit therefore fails its own case.
  const std::string duplicate_in_row = grid([](int p) { return p == 0 || p == 8 ? 5 : 0; });
  const std::string duplicate_in_column = grid([](int p) { return p == 4 || p == 76 ? 3 : 0; });
  const std::string duplicate_in_box = grid([](int p) { return p == 30 || p == 50 ? 9 : 0; });
  // Nearly all cases are a valid text with one thing changed. Index 9 is the first '+', 89 and 179
  // are the colons, and cell 1 is a given: its 2 is once dropped and once turned into 3. Two grids
  // without marks are refused here although the Puzzle constructor reads them.
  const BadCase cases[] = {
      {"empty", ""},
      {"one short", GIVENS.substr(0, 88)},
      {"one more", GIVENS + "_"},
      {"trailing blank", GIVENS + " "},
      {"trailing line feed", FULL + "\n"},
      {"zero for empty", with(GIVENS, 0, '0')},
      {"dot for empty", with(GIVENS, 0, '.')},
      {"letter", with(GIVENS, 0, 'a')},
      {"no plus", with(GIVENS, 9, '_')},
      {"plus misplaced", with(with(GIVENS, 9, '_'), 8, '+')},
      {"two grids", GIVENS + ":" + CURRENT},
      {"semicolon", with(FULL, 89, ';')},
      {"second colon missing", with(FULL, 179, '+')},
      {"givens in a row twice", duplicate_in_row},
      {"givens in a column twice", duplicate_in_column},
      {"givens in a box twice", duplicate_in_box},
      {"full form with bad givens", duplicate_in_row + ":" + duplicate_in_row + ":" + MARKS},
      {"current drops a given", GIVENS + ":" + with(CURRENT, 1, '_') + ":" + MARKS},
      {"current changes a given",
       GIVENS + ":" + with(CURRENT, 1, solution(1) % 9 + '1') + ":" + MARKS},
      {"mark of 2", GIVENS + ":" + CURRENT + ":" + with(MARKS, 0, '2')},
      {"plus in the marks misplaced", GIVENS + ":" + CURRENT + ":" + with(MARKS, 9, '_')},
  };
  for (const BadCase& c : cases) EXPECT_FALSE(is_puzzle_text(c.text)) << c.name << ": " << c.text;
}

}  // namespace
