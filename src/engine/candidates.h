// The board as a logical solver sees it: each cell holds a number or a mask
// of candidates, and sets of cells are 81-bit masks. Nothing here uses the
// heap.
#ifndef ZIFORA_CANDIDATES_H
#define ZIFORA_CANDIDATES_H

#include <cstdint>

#include "engine/units.h"

namespace Zifora {

/// A set of cells: bit c of the 128 bits stands for cell c.
struct CellSet {
  uint64_t lo = 0, hi = 0;

  constexpr bool has(int c) const { return c < 64 ? (lo >> c) & 1 : (hi >> (c - 64)) & 1; }
  constexpr void add(int c) {
    if (c < 64)
      lo |= uint64_t(1) << c;
    else
      hi |= uint64_t(1) << (c - 64);
  }
  constexpr void remove(int c) {
    if (c < 64)
      lo &= ~(uint64_t(1) << c);
    else
      hi &= ~(uint64_t(1) << (c - 64));
  }
  constexpr bool empty() const { return !(lo | hi); }
  /// Returns the lowest cell of a non-empty set.
  constexpr int first() const { return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(hi); }
  /// Returns the set without its lowest cell (an empty set stays empty).
  constexpr CellSet drop_first() const {
    return lo ? CellSet{lo & (lo - 1), hi} : CellSet{0, hi & (hi ? hi - 1 : 0)};
  }
  /// Whether the set holds more than one cell.
  constexpr bool several() const { return !drop_first().empty(); }
  /// Whether the set holds exactly two cells.
  constexpr bool two() const { return several() && drop_first().drop_first().empty(); }
  /// Removes the lowest cell of a non-empty set and returns it.
  constexpr int pop_first() {
    int c = first();
    remove(c);
    return c;
  }
  constexpr CellSet operator&(CellSet o) const { return {lo & o.lo, hi & o.hi}; }
  constexpr CellSet operator|(CellSet o) const { return {lo | o.lo, hi | o.hi}; }
  constexpr CellSet without(CellSet o) const { return {lo & ~o.lo, hi & ~o.hi}; }
  constexpr CellSet& operator|=(CellSet o) {
    lo |= o.lo;
    hi |= o.hi;
    return *this;
  }
  constexpr CellSet& operator&=(CellSet o) {
    lo &= o.lo;
    hi &= o.hi;
    return *this;
  }
  constexpr bool operator==(CellSet o) const { return lo == o.lo && hi == o.hi; }
  /// Returns the nine bits that start at bit at, as a mask of positions 0..8.
  constexpr Mask nine_at(int at) const {
    uint64_t part = at >= 64 ? hi >> (at - 64) : (lo >> at) | (at ? hi << (64 - at) : 0);
    return Mask(part & 0x1FF);
  }
};

constexpr CellSet ALL_CELLS = {~uint64_t(0), (uint64_t(1) << (CELLS - 64)) - 1};

/// Returns a cell's index in the transposed grid (row and column swapped).
constexpr int transposed(int c) { return (c % 9) * 9 + c / 9; }

struct CellSetTables {
  CellSet peers[CELLS];             ///< The 20 peers of each cell.
  CellSet peers_transposed[CELLS];  ///< The same in transposed indexes.
  CellSet unit[UNITS];              ///< The nine cells of each unit.
};

constexpr CellSetTables make_cell_set_tables() {
  CellSetTables t{};
  for (int c = 0; c < CELLS; ++c)
    for (int p : UNIT_TABLES.peers[c]) {
      t.peers[c].add(p);
      t.peers_transposed[transposed(c)].add(transposed(p));
    }
  for (int u = 0; u < UNITS; ++u)
    for (int c : UNIT_TABLES.unit_cells[u]) t.unit[u].add(c);
  return t;
}

inline constexpr CellSetTables CELL_SETS = make_cell_set_tables();

/// Whether cells a and b share a unit (a cell does not see itself).
constexpr bool sees(int a, int b) { return CELL_SETS.peers[a].has(b); }

/// The board of a logical solver: the numbers placed and the candidates left.
struct Candidates {
  uint8_t value[CELLS];         ///< The number of a filled cell, 0 for an empty one.
  Mask mask[CELLS];             ///< The candidates of an empty cell, 0 for a filled one.
  CellSet with[10];             ///< with[d] holds the empty cells with candidate d.
  CellSet with_transposed[10];  ///< The same in transposed indexes.

  /// Loads 81 numbers 0..9 (0 for empty): each empty cell gets as candidates
  /// every digit that no filled peer holds. Returns false when two peers hold
  /// the same number; the board is then only partly loaded.
  bool load(const uint8_t* cells);
  /// Fills a cell with digit and removes the digit from its peers'
  /// candidates.
  void place(int cell, int digit);
  /// Removes digit from the candidates of cell.
  void remove(int cell, int digit) {
    mask[cell] &= Mask(~(1u << digit));
    with[digit].remove(cell);
    with_transposed[digit].remove(transposed(cell));
  }
  /// Whether every cell holds a number.
  bool solved() const;
  /// Returns the empty cells that hold digit as a candidate.
  CellSet cells_with(int digit) const { return with[digit]; }

  /// Returns the positions 0..8 in unit where digit is a candidate.
  Mask places(int unit, int digit) const {
    if (unit < 9) return with[digit].nine_at(9 * unit);
    if (unit < 18) return with_transposed[digit].nine_at(9 * (unit - 9));
    const int at = 27 * ((unit - 18) / 3) + 3 * ((unit - 18) % 3);
    const CellSet& w = with[digit];
    return Mask((w.nine_at(at) & 7) | (w.nine_at(at + 9) & 7) << 3 | (w.nine_at(at + 18) & 7) << 6);
  }
};

}  // namespace Zifora

#endif
