#include "boardstate.h"

namespace ZiforaPlugin {

void add_status(BoardState& state, const std::string& part) {
  if (part.empty()) return;
  if (!state.status.empty()) state.status += " · ";
  state.status += part;
}

CellState cell_state(const BoardState& state, Zifora::Pos pos) {
  const Zifora::Puzzle& puzzle = *state.puzzle;
  if (state.hinted[pos]) return CELL_HINT;
  if (puzzle.given(pos)) return CELL_GIVEN;
  if (puzzle.marked(pos)) return CELL_MARKED;
  if (state.mark_errors && puzzle.error(pos)) return CELL_ERROR;
  if (state.mark_ambiguous && puzzle.ambiguous(pos)) return CELL_AMBIGUOUS;
  return CELL_PLAIN;
}

}  // namespace ZiforaPlugin
