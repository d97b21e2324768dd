// The techniques of the ladder. Each finds the first instance that makes
// progress on the board and describes it in step (without applying it);
// false when the technique finds nothing. Given the changes since it last
// found nothing, a technique looks only at instances that involve one: the
// others still remove nothing, as candidates only ever go.
#ifndef ZIFORA_TECHNIQUES_H
#define ZIFORA_TECHNIQUES_H

#include "engine/candidates.h"
#include "engine/step.h"

namespace Zifora {

struct Changes {
  bool all = true;   // nothing known: everything counts as changed
  CellSet lost[10];  // lost[d]: the cells that lost candidate d
  CellSet cells;     // the cells that lost any

  bool digit(int d) const { return all || !lost[d].empty(); }
  bool cell(int c) const { return all || cells.has(c); }
  bool unit(int u) const { return all || !(cells & CELL_SETS.unit[u]).empty(); }
  bool digit_in(int d, int u) const { return all || !(lost[d] & CELL_SETS.unit[u]).empty(); }
  bool near(int c) const { return all || !(cells & CELL_SETS.peers[c]).empty() || cells.has(c); }
};

inline const Changes EVERYTHING{};

// Singles: a digit with one place left in a region (or a row or column), a
// cell with one candidate left.
bool find_hidden_single(const Candidates& board, bool in_region, Step& step);
bool find_naked_single(const Candidates& board, Step& step);

// A digit of a region confined to one line (pointing), or of a line to one
// region (claiming).
bool find_pointing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
bool find_claiming(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);

// n cells of a unit holding n digits between them (naked), or n digits of a
// unit with only n places (hidden); n 2..4. Each leaves out what a subset
// earlier on the ladder does: a unit of k open cells holds a naked subset
// of n cells exactly when it holds a hidden one of the other k - n.
bool find_naked_subset(const Candidates& board, int size, Step& step,
                       const Changes& fresh = EVERYTHING);
bool find_hidden_subset(const Candidates& board, int size, Step& step,
                        const Changes& fresh = EVERYTHING);

// X-wing (2), swordfish (3), jellyfish (4): a digit in n lines confined to n
// cross lines.
bool find_fish(const Candidates& board, int size, Step& step, const Changes& fresh = EVERYTHING);

// A pivot and two wings of two candidates each (the pivot two for XY, three
// for XYZ).
bool find_xy_wing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
bool find_xyz_wing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);

// Chains of one digit (x-chains, the chains of simple colouring).
bool find_x_chain(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
// Alternating inference chains over candidates of any digit and cell.
bool find_aic(const Candidates& board, Step& step);
// A candidate whose placement leads by singles to a contradiction.
bool find_forcing_chain(const Candidates& board, Step& step);

}  // namespace Zifora

#endif
