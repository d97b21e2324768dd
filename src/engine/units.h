// The grid's fixed structure as tables built at compile time: for every
// cell its row, column and region, the 27 units (rows 0-8, columns 9-17,
// regions 18-26) with their cells, and the 20 peers of every cell; also the
// count of digits in a mask.
#ifndef ZIFORA_UNITS_H
#define ZIFORA_UNITS_H

#include <array>
#include <cstdint>

namespace Zifora {

constexpr int CELLS = 81;
constexpr int UNITS = 27;
constexpr int PEERS = 20;

/// A set of digits 1..9 as bits 1..9, or of unit positions 0..8 as bits 0..8.
using Mask = uint16_t;
constexpr Mask ALL_DIGITS = 0x3FE;  ///< The digits 1..9.

constexpr int row_of(int cell) { return cell / 9; }
constexpr int col_of(int cell) { return cell % 9; }
/// The region 0..8 of a cell, numbered row by row from the top left.
constexpr int region_of(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

struct UnitTables {
  /// unit_cells[u][i] is the i-th cell of unit u, in reading order.
  std::array<std::array<uint8_t, 9>, UNITS> unit_cells{};
  /// cell_units[c] holds the row, column and region unit of cell c.
  std::array<std::array<uint8_t, 3>, CELLS> cell_units{};
  /// peers[c] holds the 20 other cells that share a unit with c, ascending.
  std::array<std::array<uint8_t, PEERS>, CELLS> peers{};
};

constexpr UnitTables make_unit_tables() {
  UnitTables t{};
  for (int c = 0; c < CELLS; ++c) {
    const int r = row_of(c), k = col_of(c), g = region_of(c);
    t.unit_cells[r][k] = uint8_t(c);
    t.unit_cells[9 + k][r] = uint8_t(c);
    t.unit_cells[18 + g][(r % 3) * 3 + k % 3] = uint8_t(c);
    t.cell_units[c] = {uint8_t(r), uint8_t(9 + k), uint8_t(18 + g)};
  }
  for (int c = 0; c < CELLS; ++c) {
    int n = 0;
    for (int o = 0; o < CELLS; ++o) {
      if (o == c) continue;
      if (row_of(o) == row_of(c) || col_of(o) == col_of(c) || region_of(o) == region_of(c))
        t.peers[c][n++] = uint8_t(o);
    }
  }
  return t;
}

inline constexpr UnitTables UNIT_TABLES = make_unit_tables();

/// of[m] is the count of bits set in the 10-bit mask m.
struct BitCounts {
  uint8_t of[1024];
};

constexpr BitCounts make_bit_counts() {
  BitCounts t{};
  for (int m = 1; m < 1024; ++m) t.of[m] = uint8_t(t.of[m >> 1] + (m & 1));
  return t;
}

inline constexpr BitCounts BIT_COUNTS = make_bit_counts();

/// Returns the count of bits 0..9 set in a mask. It reads a table, so that
/// no function is called where the processor lacks a popcount instruction.
constexpr int bits(unsigned m) { return BIT_COUNTS.of[m & 0x3FF]; }

/// Returns the lowest digit or position in a non-empty mask.
constexpr int lowest(unsigned m) { return __builtin_ctz(m); }

}  // namespace Zifora

#endif
