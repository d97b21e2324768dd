#include "engine/techniques.h"

namespace Zifora {

namespace {

// Describes in step the removal of digit from the cells in targets that
// hold it, other than the wing's own; false when there are none.
bool wing(const Candidates& board, Technique t, int pivot, int a, int b, int digit, CellSet targets,
          Step& step) {
  targets &= board.cells_with(digit);
  targets.remove(pivot);
  targets.remove(a);
  targets.remove(b);
  if (targets.empty()) return false;
  step.clear(t);
  step.digit = uint8_t(digit);
  step.add_cell(pivot);
  step.add_cell(a);
  step.add_cell(b);
  while (!targets.empty()) step.add_action(targets.pop_first(), digit, false);
  return true;
}

}  // namespace

bool find_xy_wing(const Candidates& board, Step& step, const Changes& fresh) {
  for (int p = 0; p < CELLS; ++p) {
    Mask pm = board.mask[p];
    if (bits(pm) != 2) continue;
    // Only a wing with a changed cell, the pivot or one of its peers, is new.
    const bool pivot_changed = fresh.cell(p);
    if (!pivot_changed && !fresh.near(p)) continue;
    for (int a : UNIT_TABLES.peers[p]) {
      Mask am = board.mask[a];
      if (bits(am) != 2 || bits(am & pm) != 1) continue;
      Mask z = am & ~pm;
      Mask want = Mask((pm & ~am) | z);  // the pivot's other digit and z
      const bool known = !pivot_changed && !fresh.cell(a);
      for (int b : UNIT_TABLES.peers[p]) {
        if (b <= a || board.mask[b] != want || (known && !fresh.cell(b))) continue;
        if (wing(board, Technique::XY_WING, p, a, b, lowest(z),
                 CELL_SETS.peers[a] & CELL_SETS.peers[b], step))
          return true;
      }
    }
  }
  return false;
}

bool find_xyz_wing(const Candidates& board, Step& step, const Changes& fresh) {
  for (int p = 0; p < CELLS; ++p) {
    Mask pm = board.mask[p];
    if (bits(pm) != 3) continue;
    // Only a wing with a changed cell, the pivot or one of its peers, is new.
    const bool pivot_changed = fresh.cell(p);
    if (!pivot_changed && !fresh.near(p)) continue;
    for (int a : UNIT_TABLES.peers[p]) {
      Mask am = board.mask[a];
      if (bits(am) != 2 || (am & ~pm)) continue;
      const bool known = !pivot_changed && !fresh.cell(a);
      for (int b : UNIT_TABLES.peers[p]) {
        Mask bm = board.mask[b];
        if (b <= a || bits(bm) != 2 || (bm & ~pm) || (am | bm) != pm || (known && !fresh.cell(b)))
          continue;
        if (wing(board, Technique::XYZ_WING, p, a, b, lowest(am & bm),
                 CELL_SETS.peers[p] & CELL_SETS.peers[a] & CELL_SETS.peers[b], step))
          return true;
      }
    }
  }
  return false;
}

}  // namespace Zifora
