#include "boardstate.h"

namespace ZiforaPlugin {

namespace {
CellState part_state(const BoardState& state, Zifora::Pos pos) {
  const Zifora::Puzzle& puzzle = *state.puzzle;
  if (puzzle.given(pos)) return CELL_GIVEN;
  if (puzzle.marked(pos)) return CELL_MARKED;
  if (state.mark_errors && puzzle.error(pos)) return CELL_ERROR;
  if (state.mark_ambiguous && puzzle.ambiguous(pos)) return CELL_AMBIGUOUS;
  return CELL_PLAIN;
}
}  // namespace

void add_status(BoardState& state, const std::string& part) {
  if (part.empty()) return;
  if (!state.status.empty()) state.status += " · ";
  state.status += part;
}

CellState cell_state(const BoardState& state, Zifora::Pos pos) {
  if (state.hinted[pos]) return CELL_HINT;
  const CellState part = part_state(state, pos);
  const bool highlighted =
      state.highlight && pos != state.cursor && state.puzzle->get(pos) == state.highlight;
  return highlighted && (part == CELL_PLAIN || part == CELL_GIVEN) ? CELL_HIGHLIGHT : part;
}

bool note_highlighted(const BoardState& state, unsigned number) {
  return state.highlight != 0 && number == state.highlight;
}

}  // namespace ZiforaPlugin
