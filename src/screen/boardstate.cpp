/*
 * Collects what the painter needs from a puzzle and decides the colouring of each cell. set_cells
 * takes a snapshot of the puzzle, and the other functions work on that copy alone, so it has to be
 * filled again after the puzzle changes.
 */
#include "screen/boardstate.h"

namespace ZiforaPlugin {

namespace {
CellState part_state(const BoardState& state, Zifora::Pos pos) {
  const BoardCell& cell = state.cells[pos];
  if (cell.given) return CELL_GIVEN;
  if (cell.marked) return CELL_MARKED;
  if (state.mark_errors && cell.error) return CELL_ERROR;
  if (state.mark_ambiguous && cell.ambiguous) return CELL_AMBIGUOUS;
  return CELL_PLAIN;
}
}  // namespace

void set_cells(BoardState& state, const Zifora::Puzzle& puzzle) {
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    BoardCell& cell = state.cells[p];
    cell.number = puzzle.get(p);
    cell.given = puzzle.given(p);
    cell.marked = puzzle.marked(p);
    cell.error = puzzle.error(p);
    cell.ambiguous = puzzle.ambiguous(p);
    // Cleared first because the loop only adds bits and the state may hold an earlier snapshot.
    cell.possible = 0;
    for (unsigned n = 1; n <= Zifora::DIM; ++n)
      if (puzzle.possible_number(p, n)) cell.possible |= uint16_t(1u << n);
  }
}

DigitsLeft digits_left(const std::array<BoardCell, Zifora::SDIM>& cells) {
  std::array<unsigned, 10> placed{};
  std::array<bool, 10> broken{};
  for (const BoardCell& cell : cells) {
    // Skips empty cells and keeps the index inside the ten-entry arrays.
    if (cell.number < 1 || cell.number > 9) continue;
    ++placed[cell.number];
    if (cell.error) broken[cell.number] = true;
  }
  DigitsLeft digits;
  for (unsigned n = 1; n <= 9; ++n) {
    // The subtraction is unsigned, so ten cells with the same number must give 0 here instead of
    // wrapping round.
    digits.left[n] = placed[n] < 9 ? 9 - placed[n] : 0;
    digits.done[n] = placed[n] == 9 && !broken[n];
  }
  return digits;
}

void add_status(BoardState& state, const std::string& part) {
  if (part.empty()) return;
  if (!state.status.empty()) state.status += " · ";
  state.status += part;
}

CellState cell_state(const BoardState& state, Zifora::Pos pos) {
  if (state.hinted[pos]) return state.hint_changes[pos] ? CELL_HINT_CHANGE : CELL_HINT;
  const CellState part = part_state(state, pos);
  // The test for a nonzero highlight comes first because empty cells hold 0 and would otherwise
  // all match.
  const bool highlighted =
      state.highlight && pos != state.cursor && state.cells[pos].number == state.highlight;
  return highlighted && (part == CELL_PLAIN || part == CELL_GIVEN) ? CELL_HIGHLIGHT : part;
}

bool note_highlighted(const BoardState& state, unsigned number) {
  return state.highlight != 0 && number == state.highlight;
}

}  // namespace ZiforaPlugin
