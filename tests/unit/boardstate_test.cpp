// Which colour state a cell is drawn in, with the same-number highlight.
#include "boardstate.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZiforaPlugin;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// The solution's first row open; entered there: 1 at 0 (right), 5 at 1
// (wrong: its column holds 5 in row 1) and a marked 3 at 2.
Zifora::Puzzle sample() {
  std::string givens = SOLUTION;
  for (int p = 0; p < 9; p++) givens[p] = '_';
  Zifora::Puzzle puzzle(givens.c_str());
  puzzle.set(0, 1);
  puzzle.set(1, 5);
  puzzle.set(2, 3);
  puzzle.toggle_mark(2);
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

}  // namespace
