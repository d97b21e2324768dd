// Which colour state a cell is drawn in, with the same-number highlight.
#include "screen/boardstate.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZiforaPlugin;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// The solution's first row open; entered there: 1 at 0 (right), 5 at 1
// (wrong: its column holds 5 in row 1), a marked 3 at 2 and a marked 2 at 3
// (wrong: its column holds 2 in row 6).
Zifora::Puzzle sample() {
  std::string givens = SOLUTION;
  for (int p = 0; p < 9; p++) givens[p] = '_';
  Zifora::Puzzle puzzle(givens.c_str());
  puzzle.set(0, 1);
  puzzle.set(1, 5);
  puzzle.set(2, 3);
  puzzle.toggle_mark(2);
  puzzle.set(3, 2);
  puzzle.toggle_mark(3);
  return puzzle;
}

struct Case {
  const char* name;
  unsigned highlight;
  unsigned pos;
  CellState state;
};

// Cursor at 80 (a given 2).
const Case CASES[] = {
    {"given with the number", 1, 15, CELL_HIGHLIGHT},
    {"given with another number", 1, 9, CELL_GIVEN},
    {"entry with the number", 1, 0, CELL_HIGHLIGHT},
    {"wrong entry keeps its error", 5, 1, CELL_ERROR},
    {"marked entry keeps its mark", 3, 2, CELL_MARKED},
    {"a mark comes before an error", 0, 3, CELL_MARKED},
    {"empty cell", 1, 5, CELL_PLAIN},
    {"the cursor cell itself", 2, 80, CELL_GIVEN},
    {"no highlight", 0, 17, CELL_GIVEN},
};

TEST(BoardState, HighlightColoursOnlyPlainAndGivenCells) {
  const Zifora::Puzzle puzzle = sample();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    BoardState state;
    set_cells(state, puzzle);
    state.cursor = 80;
    state.mark_ambiguous = false;
    state.highlight = c.highlight;
    EXPECT_EQ(cell_state(state, c.pos), c.state);
  }
}

TEST(BoardState, NotesOfTheHighlightedNumber) {
  const Zifora::Puzzle puzzle = sample();
  BoardState state;
  set_cells(state, puzzle);
  state.highlight = 1;
  EXPECT_TRUE(note_highlighted(state, 1));
  EXPECT_FALSE(note_highlighted(state, 2));
  state.highlight = 0;
  EXPECT_FALSE(note_highlighted(state, 1));
}

struct DigitsCase {
  const char* name;
  const char* numbers;  // 81 cells, '_' empty
  unsigned error_at;    // a cell marked as breaking a rule; 81: none
  const char* left;     // the count left of 1..9
  const char* done;     // the numbers done
};

const DigitsCase DIGITS_CASES[] = {
    {"a full grid", SOLUTION.c_str(), 81, "000000000", "123456789"},
    {"one cell open",
     "_23456789456789123789123456231674895875912364694538217317265948542897631968341572", 81,
     "100000000", "23456789"},
    {"a rule broken keeps the number undone", SOLUTION.c_str(), 4, "000000000", "12346789"},
    {"an empty board", nullptr, 81, "999999999", ""},
    {"ten times still none left", "1111111111", 81, "099999999", ""},
};

TEST(BoardState, DigitsLeftCountWhatIsStillToPlace) {
  for (const DigitsCase& c : DIGITS_CASES) {
    SCOPED_TRACE(c.name);
    std::array<BoardCell, Zifora::SDIM> cells{};
    const std::string numbers = c.numbers ? c.numbers : "";
    for (size_t p = 0; p < numbers.size(); ++p)
      cells[p].number = numbers[p] == '_' ? 0 : unsigned(numbers[p] - '0');
    if (c.error_at < Zifora::SDIM) cells[c.error_at].error = true;
    const DigitsLeft digits = digits_left(cells);
    std::string left, done;
    for (unsigned n = 1; n <= 9; ++n) {
      left += char('0' + digits.left[n]);
      if (digits.done[n]) done += char('0' + n);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(done, c.done);
  }
}

// The board state carries the counts of the puzzle it shows.
TEST(BoardState, SetCellsGivesTheDigitsLeftOfThePuzzle) {
  BoardState state;
  set_cells(state, sample());
  const DigitsLeft digits = digits_left(state.cells);
  // Row 1 open: each number once left, 1 and 3 entered, 2 and 5 entered
  // where their column holds them already.
  EXPECT_EQ(digits.left[1], 0u);
  EXPECT_EQ(digits.left[2], 0u);
  EXPECT_FALSE(digits.done[2]);
  EXPECT_EQ(digits.left[4], 1u);
  EXPECT_EQ(digits.left[3], 0u);
  EXPECT_EQ(digits.left[5], 0u);
  EXPECT_FALSE(digits.done[5]);  // twice in its column: a rule broken
  EXPECT_TRUE(digits.done[1]);
}

}  // namespace
