/*
 * Finds a digit that is forced, either by having one place left in a unit or by being the last
 * candidate of a cell, and describes its placement in step. The first one in scan order wins, and
 * step is untouched when there is none.
 */
#include "engine/techniques.h"

namespace Zifora {

namespace {

// Returns the digits that are candidates in exactly one cell of the unit.
Mask unique_digits(const Candidates& board, int unit) {
  Mask once = 0, twice = 0;
  for (int c : UNIT_TABLES.unit_cells[unit]) {
    // twice must be updated before once, or each digit would count as repeated at its first cell.
    // Cells {1,2} and {2,3} give once {1,2,3} and twice {2}, so {1,3} remain.
    twice |= once & board.mask[c];
    once |= board.mask[c];
  }
  return once & ~twice;
}

int cell_holding(const Candidates& board, int unit, int digit) {
  for (int c : UNIT_TABLES.unit_cells[unit])
    if (board.mask[c] >> digit & 1) return c;
  return -1;
}

}  // namespace

bool find_hidden_single(const Candidates& board, bool in_region, Step& step) {
  const int from = in_region ? 18 : 0, to = in_region ? 27 : 18;
  for (int u = from; u < to; ++u) {
    Mask digits = unique_digits(board, u);
    if (!digits) continue;
    int d = lowest(digits);
    int c = cell_holding(board, u, d);
    step.clear(in_region ? Technique::HIDDEN_SINGLE_REGION : Technique::HIDDEN_SINGLE_LINE);
    step.unit = int8_t(u);
    step.digit = uint8_t(d);
    step.add_cell(c);
    step.add_action(c, d, true);
    return true;
  }
  return false;
}

bool find_naked_single(const Candidates& board, Step& step) {
  for (int c = 0; c < CELLS; ++c) {
    Mask m = board.mask[c];
    // m & (m - 1) drops the lowest bit, so zero means one candidate; a cell without candidates is
    // skipped.
    if (m && !(m & (m - 1))) {
      step.clear(Technique::NAKED_SINGLE);
      step.digit = uint8_t(lowest(m));
      step.add_cell(c);
      step.add_action(c, lowest(m), true);
      return true;
    }
  }
  return false;
}

}  // namespace Zifora
