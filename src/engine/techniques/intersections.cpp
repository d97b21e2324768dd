#include "engine/techniques.h"

namespace Zifora {

namespace {

// Describes in step the removal of digit from the cells of target outside
// source; false when there is nothing to remove.
bool confine(const Candidates& board, int source, int target, int digit, Technique t, Step& step) {
  CellSet inside = board.cells_with(digit) & CELL_SETS.unit[source];
  CellSet outside =
      (board.cells_with(digit) & CELL_SETS.unit[target]).without(CELL_SETS.unit[source]);
  // Tested before step.clear, so a failed try leaves the caller's step as it was.
  if (outside.empty()) return false;
  step.clear(t);
  step.unit = int8_t(source);
  step.digit = uint8_t(digit);
  while (!inside.empty()) step.add_cell(inside.pop_first());
  while (!outside.empty()) step.add_action(outside.pop_first(), digit, false);
  return true;
}

// Returns the unit of the given kind (0 rows, 1 columns, 2 regions) that
// holds all of cells, or -1 when none does.
int common_unit(CellSet cells, int kind) {
  // Needs a non-empty set: the first cell's unit is the only one that could hold them all.
  int first = UNIT_TABLES.cell_units[cells.first()][kind];
  return (cells.without(CELL_SETS.unit[first])).empty() ? first : -1;
}

}  // namespace

bool find_pointing(const Candidates& board, Step& step, const Changes& fresh) {
  for (int d = 1; d <= 9; ++d) {
    if (!fresh.digit(d)) continue;
    CellSet with = board.cells_with(d);
    for (int g = 18; g < 27; ++g) {
      CellSet in = with & CELL_SETS.unit[g];
      if (!in.several()) continue;
      for (int kind = 0; kind < 2; ++kind) {
        // Places 0 and 2 of region unit 18 share row unit 0, so the digit goes from cells 3 to 8.
        int line = common_unit(in, kind);
        if (line >= 0 && confine(board, g, line, d, Technique::POINTING, step)) return true;
      }
    }
  }
  return false;
}

bool find_claiming(const Candidates& board, Step& step, const Changes& fresh) {
  for (int d = 1; d <= 9; ++d) {
    if (!fresh.digit(d)) continue;
    CellSet with = board.cells_with(d);
    for (int line = 0; line < 18; ++line) {
      CellSet in = with & CELL_SETS.unit[line];
      if (!in.several()) continue;
      int g = common_unit(in, 2);
      if (g >= 0 && confine(board, line, g, d, Technique::CLAIMING, step)) return true;
    }
  }
  return false;
}

}  // namespace Zifora
