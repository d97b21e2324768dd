/*
 * Tracks the digits still open in each cell and, for each digit, the cells still open to it, in
 * normal and transposed numbering; place() updates these views together.
 */
#include "engine/candidates.h"

namespace Zifora {

bool Candidates::load(const uint8_t* cells) {
  for (int c = 0; c < CELLS; ++c) {
    value[c] = 0;
    mask[c] = ALL_DIGITS;
  }
  with[0] = with_transposed[0] = {};
  for (int d = 1; d <= 9; ++d) with[d] = with_transposed[d] = ALL_CELLS;
  for (int c = 0; c < CELLS; ++c) {
    int d = cells[c];
    if (!d) continue;
    // Earlier givens already removed their digit from their peers, so a clash shows here.
    if (!(mask[c] & (1u << d))) return false;
    place(c, d);
  }
  return true;
}

void Candidates::place(int cell, int digit) {
  value[cell] = uint8_t(digit);
  const int t = transposed(cell);
  // The old mask names the sets that hold this cell, so it is cleared only afterwards.
  for (Mask m = mask[cell]; m; m &= Mask(m - 1)) {
    with[lowest(m)].remove(cell);
    with_transposed[lowest(m)].remove(t);
  }
  mask[cell] = 0;
  with[digit] = with[digit].without(CELL_SETS.peers[cell]);
  with_transposed[digit] = with_transposed[digit].without(CELL_SETS.peers_transposed[t]);
  const Mask keep = Mask(~(1u << digit));
  for (int p : UNIT_TABLES.peers[cell]) mask[p] &= keep;
}

bool Candidates::solved() const {
  for (int c = 0; c < CELLS; ++c)
    if (!value[c]) return false;
  return true;
}

}  // namespace Zifora
