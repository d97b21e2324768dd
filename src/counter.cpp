#include "counter.h"

namespace Zifora {

namespace {

// A band is three rows of the grid, its 27 cells one bit each in reading
// order: bit 9 * row + column. A digit's candidates are one such mask per band.
constexpr uint32_t BAND = 0x7FFFFFF;
constexpr uint32_t ROW = 0x1FF;
// Times a set of columns (bits 0..8): those columns in all three rows.
constexpr uint32_t COLUMN_SPREAD = 0x40201;
constexpr int DIGITS = 9;

struct Tables {
  // A row's cells -> the boxes (bits 0..2) that hold any of them.
  uint8_t boxes[512];
  // Which boxes each row of a band can use (bit 3 * row + box) -> the cells
  // of those (row, box) parts that belong to some placement of the digit
  // once in every row and box: 0 when there is none.
  uint32_t placements[512];
  // A row's cells -> the cell when it is the only one, else 0.
  uint16_t alone[512];
  // Every cell of a band but the other cells of a cell's row and box.
  uint32_t keep[27];
};

constexpr Tables make_tables() {
  Tables t{};
  for (unsigned row = 0; row < 512; ++row) {
    t.boxes[row] = uint8_t((row & 7 ? 1 : 0) | (row & 070 ? 2 : 0) | (row & 0700 ? 4 : 0));
    t.alone[row] = uint16_t(row && !(row & (row - 1)) ? row : 0);
  }
  constexpr int PERMUTATIONS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                      {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (unsigned used = 0; used < 512; ++used) {
    uint32_t cells = 0;
    for (const auto& p : PERMUTATIONS) {
      bool possible = true;
      for (int r = 0; r < 3; ++r) possible = possible && (used >> (3 * r + p[r]) & 1);
      if (!possible) continue;
      for (int r = 0; r < 3; ++r) cells |= uint32_t(7) << (9 * r + 3 * p[r]);
    }
    t.placements[used] = cells;
  }
  for (int x = 0; x < 27; ++x) {
    uint32_t row = ROW << (9 * (x / 9));
    uint32_t box = (uint32_t(7) << (3 * (x % 9 / 3))) * COLUMN_SPREAD;
    t.keep[x] = (BAND & ~(row | box)) | uint32_t(1) << x;
  }
  return t;
}

constexpr Tables TABLES = make_tables();

struct State {
  uint32_t candidates[DIGITS * 3];  // [digit * 3 + band], digits 1..9 at 0..8
  uint32_t narrowed[DIGITS * 3];    // candidates as the band's placements last saw them
  uint32_t unsolved[3];
};

struct Count {
  unsigned long limit;
  unsigned long found;
  uint8_t* first;
};

void assign(State& s, int band, int x, int digit) {
  const uint32_t bit = uint32_t(1) << x;
  const uint32_t own = s.candidates[digit * 3 + band];
  for (int d = 0; d < DIGITS; ++d) s.candidates[d * 3 + band] &= ~bit;
  s.candidates[digit * 3 + band] = (own | bit) & TABLES.keep[x];
}

// A digit's placements within one band: drops cells outside every possible
// placement, fixes cells alone in their row and clears their columns in the
// other bands and their other digits. False on a contradiction.
bool narrow(State& s, int i) {
  const int digit = i / 3, band = i % 3;
  uint32_t m = s.candidates[i];
  const unsigned used = TABLES.boxes[m & ROW] | TABLES.boxes[(m >> 9) & ROW] << 3 |
                        TABLES.boxes[m >> 18] << 6;
  m &= TABLES.placements[used];
  if (!m) return false;
  s.narrowed[i] = m;
  const uint32_t fixed = (uint32_t(TABLES.alone[m & ROW]) | uint32_t(TABLES.alone[(m >> 9) & ROW]) << 9 |
                          uint32_t(TABLES.alone[m >> 18]) << 18) &
                         s.unsolved[band];
  if (fixed) {
    s.unsolved[band] &= ~fixed;
    for (int d = 0; d < DIGITS; ++d) s.candidates[d * 3 + band] &= ~fixed;
    const uint32_t columns = ((fixed | fixed >> 9 | fixed >> 18) & ROW) * COLUMN_SPREAD;
    s.candidates[digit * 3 + (band + 1) % 3] &= ~columns;
    s.candidates[digit * 3 + (band + 2) % 3] &= ~columns;
  }
  s.candidates[i] = m;
  return true;
}

// Fixes the cells of mask to digit in band; false when one lost it already.
bool fix_cells(State& s, int digit, int band, uint32_t cells) {
  uint32_t& m = s.candidates[digit * 3 + band];
  for (; cells; cells &= cells - 1) {
    const int x = __builtin_ctz(cells);
    if (!(m >> x & 1)) return false;
    m &= TABLES.keep[x];
  }
  return true;
}

// Cells with one candidate left; false when a cell has none.
bool naked_singles(State& s, bool& progress) {
  for (int band = 0; band < 3; ++band) {
    uint32_t one = 0, two = 0;
    for (int d = 0; d < DIGITS; ++d) {
      const uint32_t m = s.candidates[d * 3 + band];
      two |= one & m;
      one |= m;
    }
    if (s.unsolved[band] & ~one) return false;
    const uint32_t singles = s.unsolved[band] & ~two;
    if (!singles) continue;
    progress = true;
    for (int d = 0; d < DIGITS; ++d) {
      const uint32_t cells = singles & s.candidates[d * 3 + band];
      if (cells && !fix_cells(s, d, band, cells)) return false;
    }
  }
  return true;
}

// Digits with one place left in a column; false when a column has none.
bool column_singles(State& s, bool& progress) {
  for (int d = 0; d < DIGITS; ++d) {
    uint32_t any[3], once[3];
    for (int band = 0; band < 3; ++band) {
      const uint32_t m = s.candidates[d * 3 + band];
      const uint32_t r0 = m & ROW, r1 = (m >> 9) & ROW, r2 = m >> 18;
      any[band] = r0 | r1 | r2;
      once[band] = (r0 ^ r1 ^ r2) & ~((r0 & r1) | (r1 & r2) | (r0 & r2));
    }
    if ((any[0] | any[1] | any[2]) != ROW) return false;
    const uint32_t one_band =
        (any[0] ^ any[1] ^ any[2]) & ~((any[0] & any[1]) | (any[1] & any[2]) | (any[0] & any[2]));
    for (int band = 0; band < 3; ++band) {
      const uint32_t columns = one_band & once[band];
      if (!columns) continue;
      const uint32_t cells =
          columns * COLUMN_SPREAD & s.candidates[d * 3 + band] & s.unsolved[band];
      if (!cells) continue;
      progress = true;
      if (!fix_cells(s, d, band, cells)) return false;
    }
  }
  return true;
}

// Narrows until nothing changes; false on a contradiction.
bool propagate(State& s) {
  for (;;) {
    bool changed;
    do {
      changed = false;
      for (int i = 0; i < DIGITS * 3; ++i)
        if (s.candidates[i] != s.narrowed[i]) {
          changed = true;
          if (!narrow(s, i)) return false;
        }
    } while (changed);
    if (!(s.unsolved[0] | s.unsolved[1] | s.unsolved[2])) return true;
    bool progress = false;
    if (!naked_singles(s, progress)) return false;
    if (progress) continue;
    if (!column_singles(s, progress)) return false;
    if (!progress) return true;
  }
}

void record(const State& s, Count& count) {
  if (count.found++ != 0 || !count.first) return;
  for (int band = 0; band < 3; ++band)
    for (int d = 0; d < DIGITS; ++d)
      for (uint32_t m = s.candidates[d * 3 + band]; m; m &= m - 1)
        count.first[band * 27 + __builtin_ctz(m)] = uint8_t(d + 1);
}

// An unsolved cell with the fewest candidates: its band and bit.
void choose_cell(const State& s, int& band, int& x) {
  for (int b = 0; b < 3; ++b) {
    uint32_t one = 0, two = 0, three = 0;
    for (int d = 0; d < DIGITS; ++d) {
      const uint32_t m = s.candidates[d * 3 + b];
      three |= two & m;
      two |= one & m;
      one |= m;
    }
    const uint32_t pairs = s.unsolved[b] & two & ~three;
    if (pairs) {
      band = b;
      x = __builtin_ctz(pairs);
      return;
    }
  }
  int fewest = DIGITS + 1;
  for (int b = 0; b < 3; ++b)
    for (uint32_t cells = s.unsolved[b]; cells; cells &= cells - 1) {
      const int cell = __builtin_ctz(cells);
      int n = 0;
      for (int d = 0; d < DIGITS; ++d) n += s.candidates[d * 3 + b] >> cell & 1;
      if (n < fewest) {
        fewest = n;
        band = b;
        x = cell;
      }
    }
}

void search(State& s, Count& count);

// Follows one guess in s: propagates and searches on.
void follow(State& s, Count& count) {
  if (!propagate(s)) return;
  if (!(s.unsolved[0] | s.unsolved[1] | s.unsolved[2]))
    record(s, count);
  else
    search(s, count);
}

void search(State& s, Count& count) {
  int band = 0, x = 0;
  choose_cell(s, band, x);
  unsigned digits = 0;
  for (int d = 0; d < DIGITS; ++d) digits |= (s.candidates[d * 3 + band] >> x & 1) << d;
  while (digits) {
    const int d = __builtin_ctz(digits);
    digits &= digits - 1;
    if (!digits) {
      assign(s, band, x, d);
      follow(s, count);
      return;
    }
    State guess = s;
    assign(guess, band, x, d);
    follow(guess, count);
    if (count.found >= count.limit) return;
  }
}

}  // namespace

unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first) {
  if (limit == 0) limit = 1;
  State s;
  for (int i = 0; i < DIGITS * 3; ++i) {
    s.candidates[i] = BAND;
    s.narrowed[i] = 0;
  }
  for (uint32_t& u : s.unsolved) u = BAND;
  for (int c = 0; c < 81; ++c) {
    const int v = cells[c];
    if (v == 0) continue;
    const int band = c / 27, x = c % 27;
    if (v > DIGITS || !(s.candidates[(v - 1) * 3 + band] >> x & 1)) return 0;
    assign(s, band, x, v - 1);
  }
  Count count{limit, 0, first};
  follow(s, count);
  return count.found;
}

SolutionCount count_solutions(const uint8_t* cells) {
  SolutionCount result{Verdict::none, {}};
  const unsigned long found = count_solutions(cells, 2, result.solution);
  result.verdict = found == 0 ? Verdict::none : found == 1 ? Verdict::one : Verdict::many;
  return result;
}

}  // namespace Zifora
