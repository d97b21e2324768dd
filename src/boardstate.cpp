/*
 * Picks a board cell's display state, the first match winning: given, marked, error, ambiguous,
 * else plain. Errors and ambiguity show only if switched on.
 */
#include "boardstate.h"

namespace ZiforaPlugin {

CellState cell_state(const BoardState& state, Zifora::Pos pos) {
  const Zifora::Puzzle& puzzle = *state.puzzle;
  if (puzzle.given(pos)) return CELL_GIVEN;
  if (puzzle.marked(pos)) return CELL_MARKED;
  if (state.mark_errors && puzzle.error(pos)) return CELL_ERROR;
  if (state.mark_ambiguous && puzzle.ambiguous(pos)) return CELL_AMBIGUOUS;
  return CELL_PLAIN;
}

}  // namespace ZiforaPlugin
