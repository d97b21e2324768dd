// The puzzle text forms SVDRP's SET takes: exactly those the plugin writes.
#include "puzzletext.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle.h"
#include "random.h"

namespace {

using ZiforaPlugin::is_puzzle_text;

// A valid full grid, row by row.
int solution(int pos) {
  const int row = pos / 9, col = pos % 9;
  return (row % 3 * 3 + row / 3 + col) % 9 + 1;
}

// A grid text from a function of the cell: 0 for '_'.
template <typename F>
std::string grid(F number) {
  std::string text;
  for (int pos = 0; pos < 81; pos++) {
    if (pos > 0 && pos % 9 == 0) text += '+';
    const int n = number(pos);
    text += n ? char('0' + n) : '_';
  }
  return text;
}

const std::string GIVENS = grid([](int p) { return p % 2 ? solution(p) : 0; });
const std::string CURRENT = grid([](int p) { return p % 2 || p % 3 == 0 ? solution(p) : 0; });
const std::string MARKS = grid([](int p) { return p % 7 == 0 ? 1 : 0; });
const std::string FULL = GIVENS + ":" + CURRENT + ":" + MARKS;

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
    const Zifora::Pos free = puzzle.next_free(Zifora::Pos(0));
    puzzle.set(free, puzzle.next_number(free));
    puzzle.toggle_mark(Zifora::Pos(80));
    EXPECT_EQ(std::string(puzzle.get_dump()).size(), 269u);
    EXPECT_TRUE(is_puzzle_text(puzzle.get_dump())) << puzzle.get_dump();
  }
}

struct BadCase {
  const char* name;
  std::string text;
};

TEST(PuzzleText, AnythingElseIsRefused) {
  const std::string duplicate_in_row = grid([](int p) { return p == 0 || p == 8 ? 5 : 0; });
  const std::string duplicate_in_column = grid([](int p) { return p == 4 || p == 76 ? 3 : 0; });
  const std::string duplicate_in_box = grid([](int p) { return p == 30 || p == 50 ? 9 : 0; });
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
