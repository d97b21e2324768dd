// The techniques of the ladder. Each finds the first instance that makes
// progress on the board and describes it in step without applying it; it
// returns false when it finds nothing. Given the changes since it last
// found nothing, a technique looks only at instances that involve a change:
// the others still remove nothing, since candidates are only ever removed.
#ifndef ZIFORA_TECHNIQUES_H
#define ZIFORA_TECHNIQUES_H

#include "engine/candidates.h"
#include "engine/step.h"

namespace Zifora {

/// The candidates a board has lost since a technique last found nothing.
struct Changes {
  bool all = true;   ///< Nothing is known: everything counts as changed.
  CellSet lost[10];  ///< lost[d] holds the cells that lost candidate d.
  CellSet cells;     ///< The cells that lost any candidate.

  /// Whether some cell lost candidate d.
  bool digit(int d) const { return all || !lost[d].empty(); }
  /// Whether cell c lost a candidate.
  bool cell(int c) const { return all || cells.has(c); }
  /// Whether a cell of unit u lost a candidate.
  bool unit(int u) const { return all || !(cells & CELL_SETS.unit[u]).empty(); }
  /// Whether a cell of unit u lost candidate d.
  bool digit_in(int d, int u) const { return all || !(lost[d] & CELL_SETS.unit[u]).empty(); }
  /// Whether cell c or one of its peers lost a candidate.
  bool near(int c) const { return all || !(cells & CELL_SETS.peers[c]).empty() || cells.has(c); }
};

/// The changes that make a technique look at everything.
inline const Changes EVERYTHING{};

/// Singles: a digit with one place left in a region (in_region) or in a row
/// or column, and a cell with one candidate left.
bool find_hidden_single(const Candidates& board, bool in_region, Step& step);
bool find_naked_single(const Candidates& board, Step& step);

/// A digit of a region confined to one line (pointing), or a digit of a
/// line confined to one region (claiming).
bool find_pointing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
bool find_claiming(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);

/// n cells of a unit that hold only n digits between them (naked), or n
/// digits of a unit with only n places (hidden); size is n, 2..4. Each
/// leaves out what a subset earlier on the ladder finds: a unit of k open
/// cells holds a naked subset of n cells exactly when it holds a hidden one
/// of the other k - n digits.
bool find_naked_subset(const Candidates& board, int size, Step& step,
                       const Changes& fresh = EVERYTHING);
bool find_hidden_subset(const Candidates& board, int size, Step& step,
                        const Changes& fresh = EVERYTHING);

/// X-wing (size 2), swordfish (3) and jellyfish (4): a digit whose places in
/// n rows (or columns) lie in only n columns (or rows).
bool find_fish(const Candidates& board, int size, Step& step, const Changes& fresh = EVERYTHING);

/// A pivot and two wings of two candidates each; the pivot has two
/// candidates for the XY-wing and three for the XYZ-wing.
bool find_xy_wing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
bool find_xyz_wing(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);

/// Chains of one digit (x-chains, which include the chains of simple
/// colouring).
bool find_x_chain(const Candidates& board, Step& step, const Changes& fresh = EVERYTHING);
/// Alternating inference chains over candidates of any digit and cell.
bool find_aic(const Candidates& board, Step& step);
/// A candidate whose placement leads by singles to a contradiction.
bool find_forcing_chain(const Candidates& board, Step& step);

}  // namespace Zifora

#endif
