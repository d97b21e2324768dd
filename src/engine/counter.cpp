#include "engine/counter.h"
#include "engine/counter_paths.h"

#include <cstring>
#if defined(__SSE2__) && !defined(ZIFORA_PORTABLE)
#define ZIFORA_COUNTER_SSE2 1
#include <emmintrin.h>
#endif
// On x86-64 the guess is chosen by a second copy of its code built for
// processors that count bits in one instruction, taken when the processor has
// it. The choice is made as the program loads, before ThreadSanitizer's
// runtime could watch it, so its builds keep one copy. The propagation
// likewise has a second copy for processors with AVX-512VL, the cheap guess
// one for processors that also count the bits of vector lanes, and the guess
// after a dead end one for processors that also compress bytes, all picked at
// the first count; ThreadSanitizer's builds keep the plain ones as well.
#if defined(__x86_64__) && defined(__linux__) && !defined(ZIFORA_PORTABLE) && \
    !defined(__SANITIZE_THREAD__)
#define ZIFORA_COUNTER_CLONES 1
#define ZIFORA_COUNTER_WIDE 1
#include <immintrin.h>
#define ZIFORA_COUNTER_POPCNT_CLONE __attribute__((target_clones("popcnt", "default")))
#else
#define ZIFORA_COUNTER_POPCNT_CLONE
#endif

#include "engine/units.h"

namespace Zifora {

namespace {

// A band is three rows of the grid. Its 27 cells are one bit each in reading
// order, bit 9 * row + column. A digit's candidates are one such mask per
// band.
constexpr uint32_t BAND = 0x7FFFFFF;
constexpr uint32_t ROW = 0x1FF;
// Multiplying a set of columns (bits 0..8) by this gives those columns in all
// three rows.
constexpr uint32_t COLUMN_SPREAD = 0x40201;
constexpr int DIGITS = 9;
constexpr unsigned ALL = (1u << DIGITS) - 1;

// A digit sits once in each row and box of a band, and once in each column
// and band of a stack. In both cases three lines meet three boxes in a 3 x 3
// pattern (bit 3 * line + box), and a placement of the digit uses one bit of
// each line and one of each box. This returns the bits of the pattern that
// some placement uses.
constexpr unsigned placements_of(unsigned pattern) {
  constexpr int PERMUTATIONS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                      {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  unsigned all = 0;
  for (const auto& p : PERMUTATIONS) {
    unsigned one = 0;
    for (int line = 0; line < 3; ++line) one |= 1u << (3 * line + p[line]);
    if ((one & pattern) == one) all |= one;
  }
  return all;
}

struct Tables {
  // Indexed by the cells of row r of a band: bits 3 * r + 0..2 are the boxes
  // that hold any of them, bits 32 + 9 * r + 0..8 the cell when it is the
  // only one, and bit 59 + r is set when there are exactly two.
  uint64_t rows[3][512];
  // Indexed by a band's (row, box) pattern: the cells of the parts that some
  // placement uses, or 0 when no placement is left.
  uint32_t row_cells[512];
  // Indexed by a stack's (band, column) pattern: the columns that some
  // placement uses, band b's at bits 9 * b + 0..2, or 0 when no placement is
  // left.
  uint32_t stack_columns[512];
  // For each cell, every cell of the band except the other cells of its row
  // and box.
  uint32_t keep[27];
  // For each cell, its peers in the layout of seen_by(): its row and box in
  // bits 0..26, and its column in the first other band in bits 32..58.
  uint64_t peers[27];
  // For each cell, its column in a band.
  uint32_t spread[27];
  // Indexed by the (row, box) pattern of a number's givens in a band: the
  // cells of the rows and boxes the givens take, and bit 31 when two of them
  // share a box.
  uint32_t taken[512];
};

constexpr Tables make_tables() {
  Tables t{};
  for (unsigned row = 0; row < 512; ++row) {
    const uint64_t boxes = (row & 7 ? 1 : 0) | (row & 070 ? 2 : 0) | (row & 0700 ? 4 : 0);
    const uint64_t alone = row && !(row & (row - 1)) ? row : 0;
    const uint64_t rest = row & (row - 1);
    const uint64_t two = rest && !(rest & (rest - 1)) ? 1 : 0;
    for (int r = 0; r < 3; ++r)
      t.rows[r][row] = boxes << (3 * r) | alone << (32 + 9 * r) | two << (59 + r);
  }
  for (unsigned pattern = 0; pattern < 512; ++pattern) {
    const unsigned used = placements_of(pattern);
    uint32_t cells = 0, columns = 0;
    for (int line = 0; line < 3; ++line)
      for (int box = 0; box < 3; ++box)
        if (used >> (3 * line + box) & 1) {
          cells |= uint32_t(7) << (9 * line + 3 * box);
          columns |= uint32_t(1) << (9 * line + box);
        }
    t.row_cells[pattern] = cells;
    t.stack_columns[pattern] = columns;
    uint32_t taken = 0;
    for (int line = 0; line < 3; ++line)
      if (pattern >> (3 * line) & 7) taken |= ROW << (9 * line);
    for (int box = 0; box < 3; ++box) {
      const unsigned rows = pattern >> box & 0111;
      if (rows) taken |= (uint32_t(7) << (3 * box)) * COLUMN_SPREAD;
      if (rows & (rows - 1)) taken |= uint32_t(1) << 31;
    }
    t.taken[pattern] = taken;
  }
  for (int x = 0; x < 27; ++x) {
    uint32_t row = ROW << (9 * (x / 9));
    uint32_t box = (uint32_t(7) << (3 * (x % 9 / 3))) * COLUMN_SPREAD;
    t.keep[x] = (BAND & ~(row | box)) | uint32_t(1) << x;
    t.spread[x] = COLUMN_SPREAD << (x % 9);
    t.peers[x] = (BAND & ~t.keep[x]) | uint64_t(t.spread[x]) << 32;
  }
  return t;
}

constexpr Tables TABLES = make_tables();

// The loops below over digits, bands and stacks are short and hot, so they
// are unrolled ("#pragma GCC unroll", which clang reads too).

struct State {
  uint32_t candidates[3][DIGITS];  // [band][digit], digit 1 at index 0
  uint32_t unsolved[3];
  unsigned dirty;  // the digits whose candidates changed since they were narrowed
};

using Propagate = bool (*)(State&, uint32_t*);
struct Guess;
using Busiest = void (*)(const State&, const uint32_t*, Guess&);
using Weighed = void (*)(const State&, const uint32_t*, bool, Guess&);

struct Count {
  unsigned long limit;
  unsigned long found;
  uint8_t* first;
  uint8_t* last;
  unsigned long nodes;  // the states propagated, the givens' state included
  bool dead_end;        // whether a guess has led to a contradiction
  bool any_order;       // whether the solutions may come in any order
  Propagate propagate;  // the propagation for this processor
  Busiest busiest;      // busiest_pair() in vector lanes, or null
  Weighed weighed;      // the choice after a dead end in vector lanes, or null
};

// The columns (bits 0..8) where a band mask has any cell.
inline uint32_t columns_of(uint32_t m) { return (m | m >> 9 | m >> 18) & ROW; }

// A band mask's (row, box) pattern in bits 0..8, and in bits 32..58 the cells
// that are alone in their rows.
inline uint64_t rows_of(uint32_t m) {
  return TABLES.rows[0][m & ROW] | TABLES.rows[1][(m >> 9) & ROW] | TABLES.rows[2][m >> 18];
}

// The cells alone in their rows, taken from the result of rows_of(). Bits
// 27..29 beside them mark the rows of two cells.
inline uint32_t alone(uint64_t rows) { return uint32_t(rows >> 32); }

#if !defined(ZIFORA_COUNTER_SSE2)
// The rows (bits 0..2) with exactly two cells, taken from the result of
// rows_of(). Only the plain path of find_twos() needs it.
inline unsigned rows_of_two(uint64_t rows) { return unsigned(rows >> 59); }
#endif

// Drops the cells of a band mask that no placement by rows and boxes uses.
// rows receives rows_of(m).
inline uint32_t by_rows(uint32_t m, uint64_t& rows) {
  rows = rows_of(m);
  return m & TABLES.row_cells[uint32_t(rows)];
}

// Finds the columns of each band (bits 9 * band + column) that a placement
// by columns and bands can use in every stack. Returns false when some stack
// has no placement left.
inline bool by_columns(uint32_t m0, uint32_t m1, uint32_t m2, uint32_t& all) {
  const uint32_t c0 = columns_of(m0), c1 = columns_of(m1), c2 = columns_of(m2);
  all = 0;
#pragma GCC unroll 3
  for (int stack = 0; stack < 3; ++stack) {
    const int at = 3 * stack;
    const uint32_t part =
        TABLES.stack_columns[(c0 >> at & 7) | (c1 >> at & 7) << 3 | (c2 >> at & 7) << 6];
    if (!part) return false;
    all |= part << at;
  }
  return true;
}

// Writes a band's nine digit masks from from into masks, without the given
// cells; masks may be from itself. Returns the digits that had any of the
// cells.
inline unsigned remove_cells(const uint32_t* from, uint32_t* masks, uint32_t cells) {
  unsigned had = 0;
#if defined(ZIFORA_COUNTER_SSE2)
  // Digits 1..8 are done four at a time, digit 9 alone.
  const __m128i remove = _mm_set1_epi32(int(cells));
  const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 2
  for (int d = 0; d < 8; d += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(masks + d);
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + d));
    const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(m, remove), zero);
    had |= (~unsigned(_mm_movemask_ps(_mm_castsi128_ps(none))) & 15) << d;
    _mm_storeu_si128(at, _mm_andnot_si128(remove, m));
  }
  had |= unsigned((from[8] & cells) != 0) << 8;
  masks[8] = from[8] & ~cells;
#else
#pragma GCC unroll 9
  for (int d = 0; d < DIGITS; ++d) {
    had |= unsigned((from[d] & cells) != 0) << d;
    masks[d] = from[d] & ~cells;
  }
#endif
  return had;
}

// The digits (bits 0..8) that have bit x in a band's nine digit masks.
inline unsigned digits_at(const uint32_t* masks, int x) {
#if defined(ZIFORA_COUNTER_SSE2)
  const __m128i shift = _mm_cvtsi32_si128(31 - x);
  const __m128i low =
      _mm_sll_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(masks)), shift);
  const __m128i high =
      _mm_sll_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 4)), shift);
  return unsigned(_mm_movemask_ps(_mm_castsi128_ps(low))) |
         unsigned(_mm_movemask_ps(_mm_castsi128_ps(high))) << 4 | (masks[8] >> x & 1) << 8;
#else
  unsigned digits = 0;
#pragma GCC unroll 9
  for (int d = 0; d < DIGITS; ++d) digits |= (masks[d] >> x & 1) << d;
  return digits;
#endif
}

// Narrows one digit by its placements in bands and stacks until the two
// agree. Then the cells that only it can take (a row's only cell) are fixed
// and removed from the other digits. Returns false on a contradiction. dirty
// and unsolved stand in for the state's own fields while the propagation
// runs.
__attribute__((always_inline)) inline bool narrow(State& s, int digit, unsigned& dirty,
                                                  uint32_t* unsolved) {
  // i0..i2 are what by_rows narrowed last, and r0..r2 their rows_of().
  uint32_t i0 = s.candidates[0][digit], i1 = s.candidates[1][digit], i2 = s.candidates[2][digit];
  uint64_t r0, r1, r2;
  uint32_t m0 = by_rows(i0, r0), m1 = by_rows(i1, r1), m2 = by_rows(i2, r2);
  for (;;) {
    // An empty band needs no test of its own: it leaves its stacks no
    // placement.
    uint32_t columns;
    if (!by_columns(m0, m1, m2, columns)) return false;
    const uint32_t n0 = m0 & (columns & ROW) * COLUMN_SPREAD;
    const uint32_t n1 = m1 & (columns >> 9 & ROW) * COLUMN_SPREAD;
    const uint32_t n2 = m2 & (columns >> 18 & ROW) * COLUMN_SPREAD;
    if (n0 == m0 && n1 == m1 && n2 == m2) break;
    // Each narrowing keeps what it left before: when the rows drop nothing
    // more, neither will the columns.
    i0 = n0;
    i1 = n1;
    i2 = n2;
    m0 = by_rows(n0, r0);
    m1 = by_rows(n1, r1);
    m2 = by_rows(n2, r2);
    if (m0 == n0 && m1 == n1 && m2 == n2) break;
  }
  const uint32_t narrowed[3] = {m0, m1, m2};
  // For a band that by_rows left as it was, the lone cells are already known.
  const uint32_t lone[3] = {m0 == i0 ? alone(r0) : alone(rows_of(m0)),
                            m1 == i1 ? alone(r1) : alone(rows_of(m1)),
                            m2 == i2 ? alone(r2) : alone(rows_of(m2))};
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    const uint32_t m = narrowed[band];
    const uint32_t fixed = lone[band] & unsolved[band];
    if (!fixed) {
      s.candidates[band][digit] = m;
      continue;
    }
    unsolved[band] &= ~fixed;
    const unsigned touched = remove_cells(s.candidates[band], s.candidates[band], fixed);
    s.candidates[band][digit] = m;
    dirty |= touched & ~(1u << digit);
  }
  return true;
}

// For each open cell with one candidate left, removes that digit from the
// rest of the cell's row and box. Returns false when an open cell has no
// candidate. progress is set when such a cell was found; when none was, pairs
// receives each band's open cells of two candidates.
inline bool naked_singles(State& s, bool& progress, uint32_t* pairs, unsigned& dirty,
                          const uint32_t* unsolved) {
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    uint32_t one = 0, two = 0, three = 0;
#pragma GCC unroll 9
    for (int d = 0; d < DIGITS; ++d) {
      const uint32_t m = s.candidates[band][d];
      three |= two & m;
      two |= one & m;
      one |= m;
    }
    if (unsolved[band] & ~one) return false;
    pairs[band] = unsolved[band] & two & ~three;
    const uint32_t singles = unsolved[band] & ~two;
    if (!singles) continue;
    progress = true;
#pragma GCC unroll 9
    for (int d = 0; d < DIGITS; ++d) {
      uint32_t& m = s.candidates[band][d];
      uint32_t cells = singles & m;
      if (!cells) continue;
      dirty |= 1u << d;
      for (; cells; cells &= cells - 1) {
        const int x = __builtin_ctz(cells);
        if (!(m >> x & 1)) return false;  // another single in its row or box took it
        m &= TABLES.keep[x];
      }
    }
  }
  return true;
}

#if defined(ZIFORA_COUNTER_WIDE)
// The wide propagation uses AVX2's 256-bit forms with AVX-512VL's 32 vector
// registers and three-way logic instructions.
#define ZIFORA_WIDE_TARGET __attribute__((target("avx2,avx512f,avx512vl")))
#define ZIFORA_WIDE ZIFORA_WIDE_TARGET __attribute__((always_inline)) inline

// Below this many open cells the digits are narrowed one at a time.
constexpr int FEW_OPEN = 16;

// The wide propagation holds each band's digits 1..8 in one vector, lane d
// for digit d + 1, and the three bands' masks of digit 9 in a fourth vector,
// whose lanes 0..7 hold bands 0, 1, 2, 0, 1, 2, 0, 1, so no lane is ever
// zero.
using V = __m256i;

ZIFORA_WIDE V v_set(uint32_t x) { return _mm256_set1_epi32(int(x)); }
ZIFORA_WIDE V v_and(V a, V b) { return _mm256_and_si256(a, b); }
ZIFORA_WIDE V v_or(V a, V b) { return _mm256_or_si256(a, b); }
// a without the bits of b.
ZIFORA_WIDE V v_but(V a, V b) { return _mm256_andnot_si256(b, a); }
ZIFORA_WIDE V v_shr(V a, int n) { return _mm256_srli_epi32(a, n); }
ZIFORA_WIDE V v_shl(V a, int n) { return _mm256_slli_epi32(a, n); }

// Moves each row of x up by one (row r receives row r + 1, row 2 receives
// row 0) and keeps the bits that are in keep.
ZIFORA_WIDE V v_up(V x, V keep) { return v_and(v_or(v_shr(x, 9), v_shl(x, 18)), keep); }

// The cells of a band mask that some placement by rows and boxes uses. A
// (row, box) part is kept when the other two rows can take the other two
// boxes in some order.
ZIFORA_WIDE V v_by_rows(V m) {
  const V lows = v_set(0x1249249);  // the first cell of each (row, box) part
  const V a = v_and(v_or(m, v_or(v_shr(m, 1), v_shr(m, 2))), lows);
  // Each row's parts moved by one box (in b1, box b receives box b + 1) and
  // by two boxes (in b2).
  const V b1 = v_or(v_and(v_shr(a, 3), v_set(0x241209)), v_and(v_shl(a, 6), v_set(0x1008040)));
  const V b2 = v_or(v_and(v_shl(a, 3), v_set(0x1209048)), v_and(v_shr(a, 6), v_set(0x40201)));
  // The parts of the other two rows that can pair with part (r, b) are
  // (r + 1, b + 1) with (r + 2, b + 2), or (r + 1, b + 2) with (r + 2, b + 1).
  const V pair = v_or(v_and(b1, v_up(b2, lows)), v_and(b2, v_up(b1, lows)));
  const V kept = v_up(pair, a);
  return v_and(m, v_or(kept, v_or(v_shl(kept, 1), v_shl(kept, 2))));
}

// The columns (bits 0..8) where a band mask has any cell.
ZIFORA_WIDE V v_columns(V m) { return v_and(v_or(m, v_or(v_shr(m, 9), v_shr(m, 18))), v_set(ROW)); }

// Columns moved within their stacks: column j receives column j + 1 in
// v_c1() and column j + 2 in v_c2().
ZIFORA_WIDE V v_c1(V c) {
  return v_or(v_and(v_shr(c, 1), v_set(0xDB)), v_and(v_shl(c, 2), v_set(0x124)));
}
ZIFORA_WIDE V v_c2(V c) {
  return v_or(v_and(v_shl(c, 1), v_set(0x1B6)), v_and(v_shr(c, 2), v_set(0x49)));
}

// The columns of a band that a placement by bands and columns of their stack
// uses: a column is kept when the other two bands can take the stack's other
// two columns in some order. c holds the band's columns, n1 and n2 the next
// band's columns moved by one and two, and f1 and f2 those of the band after
// that.
ZIFORA_WIDE V v_stack_kept(V c, V n1, V n2, V f1, V f2) {
  return v_and(c, v_or(v_and(n1, f2), v_and(n2, f1)));
}

ZIFORA_WIDE V v_spread(V m, V columns) {
  return v_and(m, v_or(columns, v_or(v_shl(columns, 9), v_shl(columns, 18))));
}

// The cells of m that are alone in their rows. Every row of m must have a
// cell.
ZIFORA_WIDE V v_alone(V m) {
  // m without each row's lowest cell.
  const V rest = v_and(m, _mm256_sub_epi32(m, v_set(0x40201)));
  const V zero = _mm256_setzero_si256();
  V keep = zero;
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) {
    const V row = v_set(ROW << (9 * r));
    keep = v_or(keep, v_and(_mm256_cmpeq_epi32(v_and(rest, row), zero), row));
  }
  return v_and(m, keep);
}

// Returns m without the other cells in the rows of the cells in singles (a
// subset of m). When a row holds two cells of singles, bad receives them.
ZIFORA_WIDE V v_single_rows(V m, V singles, V& bad) {
  const V low8 = v_set(0xFF * 0x40201);
  const V ninth =
      v_and(v_or(_mm256_add_epi32(v_and(singles, low8), low8), singles), v_set(0x4020100));
  const V first = v_shr(ninth, 8);
  bad = v_or(bad, v_and(singles, _mm256_sub_epi32(singles, first)));
  const V rows = v_or(_mm256_sub_epi32(ninth, first), ninth);
  return v_but(m, v_but(rows, singles));
}

// The union of all lanes of x, in every lane.
ZIFORA_WIDE V v_any(V x) {
  x = v_or(x, _mm256_permute2x128_si256(x, x, 1));
  x = v_or(x, _mm256_shuffle_epi32(x, 0x4E));
  return v_or(x, _mm256_shuffle_epi32(x, 0xB1));
}

// Counts each bit over the lanes of x: one receives the bits set in some
// lane and two the bits set in at least two lanes, both in every lane.
ZIFORA_WIDE void v_tally(V x, V& one, V& two) {
  V o = x, t = _mm256_setzero_si256();
  const V a = _mm256_permute2x128_si256(o, o, 1);
  t = v_and(o, a);
  o = v_or(o, a);
  const V b = _mm256_shuffle_epi32(o, 0x4E), bt = _mm256_shuffle_epi32(t, 0x4E);
  t = v_or(v_or(t, bt), v_and(o, b));
  o = v_or(o, b);
  const V c = _mm256_shuffle_epi32(o, 0xB1), ct = _mm256_shuffle_epi32(t, 0xB1);
  t = v_or(v_or(t, ct), v_and(o, c));
  o = v_or(o, c);
  one = o;
  two = t;
}

// Narrows all digits at once, in rounds, until a round changes nothing. Each
// round narrows by rows and boxes, then by bands and columns, then clears the
// rows of the open cells that have one candidate, and finally fixes the cells
// alone in their rows and removes them from the other digits. Returns false
// on a contradiction.
ZIFORA_WIDE bool narrow_all(State& s, uint32_t* unsolved) {
  uint32_t* c = &s.candidates[0][0];
  // Each band's digits 1..8 are loaded in two halves, as remove_cells() stores
  // them: a load that spans two stores not yet written waits for both.
  V m[3] = {_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(c + 4),
                                reinterpret_cast<const __m128i*>(c)),
            _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(c + 13),
                                reinterpret_cast<const __m128i*>(c + 9)),
            _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(c + 22),
                                reinterpret_cast<const __m128i*>(c + 18))};
  V m9 = _mm256_setr_epi32(int(c[8]), int(c[17]), int(c[26]), int(c[8]), int(c[17]), int(c[26]),
                           int(c[8]), int(c[17]));
  const V next = _mm256_setr_epi32(1, 2, 0, 4, 5, 3, 7, 5);   // each lane's next band
  const V after = _mm256_setr_epi32(2, 0, 1, 5, 3, 4, 5, 6);  // and the band after that
  const V zero = _mm256_setzero_si256();
  V u[3] = {v_set(unsolved[0]), v_set(unsolved[1]), v_set(unsolved[2])};
  V u9 = _mm256_blend_epi32(_mm256_blend_epi32(u[0], u[1], 0x92), u[2], 0x24);
  for (;;) {
    const V r[3] = {v_by_rows(m[0]), v_by_rows(m[1]), v_by_rows(m[2])};
    const V r9 = v_by_rows(m9);
    V n[3], n9;
    {
      const V k[3] = {v_columns(r[0]), v_columns(r[1]), v_columns(r[2])};
      const V k1[3] = {v_c1(k[0]), v_c1(k[1]), v_c1(k[2])};
      const V k2[3] = {v_c2(k[0]), v_c2(k[1]), v_c2(k[2])};
      const V k9 = v_columns(r9), k91 = v_c1(k9), k92 = v_c2(k9);
      n[0] = v_spread(r[0], v_stack_kept(k[0], k1[1], k2[1], k1[2], k2[2]));
      n[1] = v_spread(r[1], v_stack_kept(k[1], k1[2], k2[2], k1[0], k2[0]));
      n[2] = v_spread(r[2], v_stack_kept(k[2], k1[0], k2[0], k1[1], k2[1]));
      n9 = v_spread(r9, v_stack_kept(k9, _mm256_permutevar8x32_epi32(k91, next),
                                     _mm256_permutevar8x32_epi32(k92, next),
                                     _mm256_permutevar8x32_epi32(k91, after),
                                     _mm256_permutevar8x32_epi32(k92, after)));
    }
    // A digit with an empty band has no placement left.
    const V empty = v_or(v_or(_mm256_cmpeq_epi32(n[0], zero), _mm256_cmpeq_epi32(n[1], zero)),
                         v_or(_mm256_cmpeq_epi32(n[2], zero), _mm256_cmpeq_epi32(n9, zero)));
    if (!_mm256_testz_si256(empty, empty)) return false;
    // For the open cells of one candidate, the rest of their row loses the
    // digit, so they are alone in their rows below; the next round clears their
    // boxes and columns. An open cell without candidates, or two such cells of
    // one digit in a row, is a contradiction.
    V clash = zero;
    {
      V single[3];
#pragma GCC unroll 3
      for (int b = 0; b < 3; ++b) {
        V one, two;
        v_tally(n[b], one, two);
        const V own9 = _mm256_permutevar8x32_epi32(n9, v_set(uint32_t(b)));
        two = v_or(two, v_and(one, own9));
        one = v_or(one, own9);
        // A solved cell that still has two candidates was fixed for two
        // digits in the round before, which is a contradiction too.
        clash = v_or(clash, v_or(v_but(u[b], one), v_but(two, u[b])));
        single[b] = v_but(u[b], two);
      }
      const V single9 =
          _mm256_blend_epi32(_mm256_blend_epi32(single[0], single[1], 0x92), single[2], 0x24);
#pragma GCC unroll 3
      for (int b = 0; b < 3; ++b) n[b] = v_single_rows(n[b], v_and(n[b], single[b]), clash);
      n9 = v_single_rows(n9, v_and(n9, single9), clash);
    }
    const V l[3] = {v_and(v_alone(n[0]), u[0]), v_and(v_alone(n[1]), u[1]),
                    v_and(v_alone(n[2]), u[2])};
    const V l9 = v_and(v_alone(n9), u9);
    V fixed[3];
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b)
      fixed[b] = v_or(v_any(l[b]), _mm256_permutevar8x32_epi32(l9, v_set(uint32_t(b))));
    if (!_mm256_testz_si256(clash, clash)) return false;
    const V fixed9 =
        _mm256_blend_epi32(_mm256_blend_epi32(fixed[0], fixed[1], 0x92), fixed[2], 0x24);
    // Each narrowing keeps what it left before: when the columns dropped
    // nothing and no cell was fixed, another round would change nothing.
    V changed = v_or(v_or(fixed[0], fixed[1]), fixed[2]);
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
      changed = v_or(changed, _mm256_xor_si256(n[b], r[b]));
      m[b] = v_or(v_but(n[b], fixed[b]), l[b]);
      u[b] = v_but(u[b], fixed[b]);
    }
    changed = v_or(changed, _mm256_xor_si256(n9, r9));
    m9 = v_or(v_but(n9, fixed9), l9);
    u9 = v_but(u9, fixed9);
    if (_mm256_testz_si256(changed, changed)) break;
  }
  _mm256_storeu_si256(reinterpret_cast<V*>(c), m[0]);
  _mm256_storeu_si256(reinterpret_cast<V*>(c + 9), m[1]);
  _mm256_storeu_si256(reinterpret_cast<V*>(c + 18), m[2]);
  c[8] = uint32_t(_mm256_extract_epi32(m9, 0));
  c[17] = uint32_t(_mm256_extract_epi32(m9, 1));
  c[26] = uint32_t(_mm256_extract_epi32(m9, 2));
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) unsolved[b] = uint32_t(_mm256_cvtsi256_si32(u[b]));
  return true;
}

// The same as propagate_plain() below, but all digits are narrowed at once
// while many cells are open, and one digit at a time only when few are.
ZIFORA_WIDE_TARGET bool propagate_wide(State& s, uint32_t* pairs) {
  unsigned dirty = s.dirty;
  uint32_t unsolved[3] = {s.unsolved[0], s.unsolved[1], s.unsolved[2]};
  for (;;) {
    if (__builtin_popcount(unsolved[0]) + __builtin_popcount(unsolved[1]) +
            __builtin_popcount(unsolved[2]) <
        FEW_OPEN) {
      while (dirty) {
        const int digit = __builtin_ctz(dirty);
        dirty &= dirty - 1;
        if (!narrow(s, digit, dirty, unsolved)) return false;
      }
    } else if (dirty) {
      if (!narrow_all(s, unsolved)) return false;
      dirty = 0;
    }
    if (!(unsolved[0] | unsolved[1] | unsolved[2])) break;
    bool progress = false;
    if (!naked_singles(s, progress, pairs, dirty, unsolved)) return false;
    if (!progress) break;
  }
  s.dirty = 0;
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) s.unsolved[band] = unsolved[band];
  return true;
}
#endif

// Narrows until nothing changes. Returns false on a contradiction. Unless the
// grid is solved, pairs receives each band's open cells of two candidates.
bool propagate_plain(State& s, uint32_t* pairs) {
  // The digits to narrow and the open cells are kept in locals: in the state,
  // each store to a mask would make the compiler load them again. A state
  // that fails is not written back, since nothing reads it again.
  unsigned dirty = s.dirty;
  uint32_t unsolved[3] = {s.unsolved[0], s.unsolved[1], s.unsolved[2]};
  for (;;) {
    while (dirty) {
      const int digit = __builtin_ctz(dirty);
      dirty &= dirty - 1;
      if (!narrow(s, digit, dirty, unsolved)) return false;
    }
    if (!(unsolved[0] | unsolved[1] | unsolved[2])) break;
    bool progress = false;
    if (!naked_singles(s, progress, pairs, dirty, unsolved)) return false;
    if (!progress) break;
  }
  s.dirty = 0;
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) s.unsolved[band] = unsolved[band];
  return true;
}

#if defined(ZIFORA_COUNTER_WIDE)
#define ZIFORA_BUSIEST_TARGET __attribute__((target("avx2,avx512f,avx512vl,avx512vpopcntdq")))
ZIFORA_BUSIEST_TARGET void busiest_pair_wide(const State& s, const uint32_t* pairs, Guess& guess);
#define ZIFORA_WEIGHED_TARGET \
  __attribute__((target("popcnt,avx2,avx512f,avx512vl,avx512bw,avx512vbmi2,avx512vpopcntdq")))
ZIFORA_WEIGHED_TARGET void weighed_wide(const State& s, const uint32_t* pairs, bool places,
                                        Guess& guess);
#endif

// The parts of the search in vector lanes that this processor runs, picked
// at the first count; null where it keeps the plain loop.
struct Paths {
  Propagate propagate;  // the wide propagation with AVX-512VL, else the plain one
  Busiest busiest;      // the cheap guess where vector lanes' bits can be counted
  Weighed weighed;      // the weighed guess where bytes can be compressed too
};

// AVX2 alone, with 16 vector registers and no three-way logic, made the wide
// propagation slower than the plain one on some collections, so such
// processors take the plain one.
const Paths& chosen_paths() {
  static const Paths paths = [] {
    Paths chosen{propagate_plain, nullptr, nullptr};
#if defined(ZIFORA_COUNTER_WIDE)
    __builtin_cpu_init();
    const bool vl = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    const bool bit_counts = vl && __builtin_cpu_supports("avx512vpopcntdq");
    if (vl) chosen.propagate = propagate_wide;
    if (bit_counts) chosen.busiest = busiest_pair_wide;
    if (bit_counts && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2"))
      chosen.weighed = weighed_wide;
#endif
    return chosen;
  }();
  return paths;
}

// Runs the propagation that count holds (the plain one where there is no other).
inline bool propagate(const Count& count, State& s, uint32_t* pairs) {
#if defined(ZIFORA_COUNTER_WIDE)
  return count.propagate(s, pairs);
#else
  (void)count;
  return propagate_plain(s, pairs);
#endif
}

void write(const State& s, uint8_t* cells) {
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band)
#pragma GCC unroll 9
    for (int d = 0; d < DIGITS; ++d)
      for (uint32_t m = s.candidates[band][d]; m; m &= m - 1)
        cells[band * 27 + __builtin_ctz(m)] = uint8_t(d + 1);
}

// Writes the first solution into first (or into last when first is null) and
// each later one into last. count_all() copies a lone solution into last at
// the end.
void record(const State& s, Count& count) {
  uint8_t* into = count.found++ == 0 && count.first ? count.first : count.last;
  if (into) write(s, into);
}

// The number of bits set.
inline int bit_count(uint64_t v) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__) && \
    !defined(ZIFORA_COUNTER_CLONES)
  v -= v >> 1 & 0x5555555555555555;
  v = (v & 0x3333333333333333) + (v >> 2 & 0x3333333333333333);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return int((v * 0x0101010101010101) >> 56);
#else
  return __builtin_popcountll(v);
#endif
}

constexpr int OTHER_BANDS[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// Three band masks as the cells of band see them: that band's mask in bits
// 0..26 and the first other band's in bits 32..58. The second other band's
// mask is used on its own.
inline uint64_t seen_by(const uint32_t* masks, int band) {
  return masks[band] | uint64_t(masks[OTHER_BANDS[band][0]]) << 32;
}

// A guess tries each candidate of a cell in turn, or places a digit in one of
// two cells and then in the other.
struct Guess {
  int band, x;
  int digit;      // -1 for the cell's candidates, else the digit placed at (band, x)
  int band2, x2;  // and then the cell where the digit goes instead
};

// When the best cell of two candidates weighs less than this (after a dead
// end, when the order of the solutions does not matter), a digit's two cells
// in a row or column may be the guess instead.
constexpr int WEAK = 16;
// That is tried only once the search has propagated this many states: in
// short searches the look costs more than it saves.
constexpr unsigned long LONG_SEARCH = 32;

// Finds, for each row of each band, the digits with exactly two cells in it
// (bits 0..8), and for each digit the columns where it has exactly two cells.
inline void find_twos(const State& s, unsigned (*two_rows)[3], uint32_t* two_columns) {
#if defined(ZIFORA_COUNTER_SSE2)
  const __m128i row = _mm_set1_epi32(int(ROW));
  const __m128i guard = _mm_set1_epi32(1 << 9 | 1 << 19 | 1 << 29);
  const __m128i low = _mm_set1_epi32(1 | 1 << 10 | 1 << 20);
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) two_rows[b][0] = two_rows[b][1] = two_rows[b][2] = 0;
#pragma GCC unroll 3
  for (int g = 0; g < 3; ++g) {
    __m128i one = _mm_setzero_si128(), two = one, three = one;
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
      const __m128i v =
          g < 2 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.candidates[b] + 4 * g))
                : _mm_cvtsi32_si128(int(s.candidates[b][8]));
      const __m128i r[3] = {_mm_and_si128(v, row), _mm_and_si128(_mm_srli_epi32(v, 9), row),
                            _mm_srli_epi32(v, 18)};
#pragma GCC unroll 3
      for (const __m128i& x : r) {
        three = _mm_or_si128(three, _mm_and_si128(two, x));
        two = _mm_or_si128(two, _mm_and_si128(one, x));
        one = _mm_or_si128(one, x);
      }
      // The rows are put side by side with a guard bit above each. Taking
      // the lowest bit of each row twice tells which rows have two.
      const __m128i w =
          _mm_or_si128(_mm_or_si128(r[0], _mm_slli_epi32(r[1], 10)), _mm_slli_epi32(r[2], 20));
      const __m128i y = _mm_and_si128(w, _mm_sub_epi32(_mm_or_si128(w, guard), low));
      const __m128i u = _mm_sub_epi32(_mm_or_si128(y, guard), low);
      const __m128i z = _mm_and_si128(y, u);
      const __m128i f = _mm_andnot_si128(_mm_sub_epi32(_mm_or_si128(z, guard), low), u);
      two_rows[b][0] |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(f, 22))))
                        << (4 * g);
      two_rows[b][1] |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(f, 12))))
                        << (4 * g);
      two_rows[b][2] |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(f, 2))))
                        << (4 * g);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(two_columns + 4 * g), _mm_andnot_si128(three, two));
  }
#else
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) two_rows[b][0] = two_rows[b][1] = two_rows[b][2] = 0;
  for (int d = 0; d < DIGITS; ++d) {
    uint32_t one = 0, two = 0, three = 0;
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
      const uint32_t m = s.candidates[b][d];
      for (unsigned rows = rows_of_two(rows_of(m)); rows; rows &= rows - 1)
        two_rows[b][__builtin_ctz(rows)] |= 1u << d;
#pragma GCC unroll 3
      for (int r = 0; r < 3; ++r) {
        const uint32_t x = m >> (9 * r) & ROW;
        three |= two & x;
        two |= one & x;
        one |= x;
      }
    }
    two_columns[d] = two & ~three;
  }
#endif
}

// Fills seen[band][digit] with seen_by() of every digit's masks; entries 9..11
// are unused.
inline void fill_seen(const State& s, uint64_t (*seen)[12]) {
#if defined(ZIFORA_COUNTER_SSE2)
#pragma GCC unroll 3
  for (int g = 0; g < 3; ++g) {
    __m128i v[3];
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b)
      v[b] = g < 2 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.candidates[b] + 4 * g))
                   : _mm_cvtsi32_si128(int(s.candidates[b][8]));
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
      __m128i* at = reinterpret_cast<__m128i*>(seen[b] + 4 * g);
      _mm_storeu_si128(at, _mm_unpacklo_epi32(v[b], v[OTHER_BANDS[b][0]]));
      _mm_storeu_si128(at + 1, _mm_unpackhi_epi32(v[b], v[OTHER_BANDS[b][0]]));
    }
  }
#else
  for (int b = 0; b < 3; ++b)
    for (int d = 0; d < DIGITS; ++d)
      seen[b][d] = s.candidates[b][d] | uint64_t(s.candidates[OTHER_BANDS[b][0]][d]) << 32;
#endif
}

// The weight of what placing digit d in a cell of band b removes from the
// cell's peers: each candidate counts once, and twice more where it leaves a
// cell of two candidates with one.
inline int removed(const State& s, const uint32_t* pairs, const uint64_t* pairs_seen,
                   const uint64_t (*all_seen)[12], int d, int b, int cell) {
  const uint64_t peers = TABLES.peers[cell];
  const uint32_t column = TABLES.spread[cell];
  const uint64_t seen = all_seen[b][d];
  const uint32_t far = s.candidates[OTHER_BANDS[b][1]][d] & column;
  return bit_count(seen & peers) + bit_count(far) +
         2 * (bit_count(seen & pairs_seen[b] & peers) + bit_count(far & pairs[OTHER_BANDS[b][1]]));
}

// The strategies below are inlined into choose(), which is compiled once
// with POPCNT and once without it.
#define ZIFORA_COUNTER_STRATEGY __attribute__((always_inline)) inline

// Before the first dead end, the guess is the cell of two candidates with the
// most open cells in its row, column and box.
ZIFORA_COUNTER_STRATEGY void busiest_pair(const State& s, const uint32_t* pairs, Guess& guess) {
  int best = -1;
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) {
    const uint32_t open = s.unsolved[b], first = s.unsolved[OTHER_BANDS[b][0]],
                   second = s.unsolved[OTHER_BANDS[b][1]];
    for (uint32_t cells = pairs[b]; cells; cells &= cells - 1) {
      const int cell = __builtin_ctz(cells);
      const int score =
          bit_count(open & ~TABLES.keep[cell]) +
          bit_count((first & TABLES.spread[cell]) | uint64_t(second & TABLES.spread[cell]) << 32);
      if (score <= best) continue;
      best = score;
      guess.band = b;
      guess.x = cell;
    }
  }
}

#if defined(ZIFORA_COUNTER_WIDE)
// busiest_pair() for eight cells at a time, on processors that count the bits
// of each vector lane. Each cell's key is its score above its place from the
// end, so the greatest key is the first cell of the best score.
ZIFORA_BUSIEST_TARGET void busiest_pair_wide(const State& s, const uint32_t* pairs, Guess& guess) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i best = _mm256_set1_epi32(-1);
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) {
    const __m256i open = _mm256_set1_epi32(int(s.unsolved[b]));
    const __m256i first = _mm256_set1_epi32(int(s.unsolved[OTHER_BANDS[b][0]]));
    const __m256i second = _mm256_set1_epi32(int(s.unsolved[OTHER_BANDS[b][1]]));
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
      const __mmask8 cells = __mmask8(pairs[b] >> (8 * q));
      // The last eight hold cells 24..26 only.
      const __mmask8 real = q == 3 ? 0x07 : 0xFF;
      const __m256i keep = _mm256_maskz_loadu_epi32(real, TABLES.keep + 8 * q);
      const __m256i spread = _mm256_maskz_loadu_epi32(real, TABLES.spread + 8 * q);
      const __m256i score =
          _mm256_add_epi32(_mm256_popcnt_epi32(_mm256_andnot_si256(keep, open)),
                           _mm256_add_epi32(_mm256_popcnt_epi32(_mm256_and_si256(first, spread)),
                                            _mm256_popcnt_epi32(_mm256_and_si256(second, spread))));
      const __m256i place = _mm256_sub_epi32(_mm256_set1_epi32(127 - 27 * b - 8 * q), lane);
      const __m256i key = _mm256_or_si256(_mm256_slli_epi32(score, 7), place);
      best = _mm256_mask_max_epi32(best, cells, best, key);
    }
  }
  best = _mm256_max_epi32(best, _mm256_permute2x128_si256(best, best, 1));
  best = _mm256_max_epi32(best, _mm256_shuffle_epi32(best, 0x4E));
  best = _mm256_max_epi32(best, _mm256_shuffle_epi32(best, 0xB1));
  const int at = 127 - (_mm256_cvtsi256_si32(best) & 127);
  guess.band = at / 27;
  guess.x = at % 27;
}
#endif

// After a dead end, the guess is the cell of two candidates whose two
// placements remove the most between them, weighed by removed(). Returns
// that weight.
ZIFORA_COUNTER_STRATEGY int weighed_pair(const State& s, const uint32_t* pairs,
                                         const uint64_t* pairs_seen, const uint64_t (*all_seen)[12],
                                         Guess& guess) {
  int best = -1;
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b)
    for (uint32_t cells = pairs[b]; cells; cells &= cells - 1) {
      const int cell = __builtin_ctz(cells);
      const unsigned digits = digits_at(s.candidates[b], cell);
      const int two[2] = {__builtin_ctz(digits), 31 - __builtin_clz(digits)};
      int value = 0;
#pragma GCC unroll 2
      for (const int d : two) value += removed(s, pairs, pairs_seen, all_seen, d, b, cell);
      if (value <= best) continue;
      best = value;
      guess.band = b;
      guess.x = cell;
    }
  return best;
}

// Looks for a digit's only two cells in a row or column, both with three
// candidates or more (when one has two, guessing that cell splits the same
// way). They are weighed as weighed_pair() does, plus a constant 6 for what
// the placed cell loses, and replace the guess when they weigh more than
// best.
ZIFORA_COUNTER_STRATEGY void digit_two_cells(const State& s, const uint32_t* pairs,
                                             const uint64_t* pairs_seen,
                                             const uint64_t (*all_seen)[12], int best,
                                             Guess& guess) {
  unsigned two_rows[3][3];
  uint32_t two_columns[12];
  find_twos(s, two_rows, two_columns);
  const uint32_t wide[3] = {s.unsolved[0] & ~pairs[0], s.unsolved[1] & ~pairs[1],
                            s.unsolved[2] & ~pairs[2]};
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b)
#pragma GCC unroll 3
    for (int r = 0; r < 3; ++r)
      for (unsigned digits = two_rows[b][r]; digits; digits &= digits - 1) {
        const int d = __builtin_ctz(digits);
        const uint32_t cells = s.candidates[b][d] & ROW << (9 * r);
        if (cells & ~wide[b]) continue;
        const int a = __builtin_ctz(cells), c = 31 - __builtin_clz(cells);
        const int value = removed(s, pairs, pairs_seen, all_seen, d, b, a) +
                          removed(s, pairs, pairs_seen, all_seen, d, b, c) + 6;
        if (value <= best) continue;
        best = value;
        guess = {b, a, d, b, c};
      }
  for (int d = 0; d < DIGITS; ++d)
    for (uint32_t columns = two_columns[d]; columns; columns &= columns - 1) {
      const uint32_t spread = COLUMN_SPREAD << __builtin_ctz(columns);
      const uint32_t masks[3] = {s.candidates[0][d], s.candidates[1][d], s.candidates[2][d]};
      const uint32_t cells[3] = {masks[0] & spread, masks[1] & spread, masks[2] & spread};
      if ((cells[0] & ~wide[0]) | (cells[1] & ~wide[1]) | (cells[2] & ~wide[2])) continue;
      // The upper cell is in the first band with any cell, the lower one in
      // the last.
      const int b0 = cells[0] ? 0 : cells[1] ? 1 : 2, b1 = cells[2] ? 2 : cells[1] ? 1 : 0;
      const int x0 = __builtin_ctz(cells[b0]), x1 = 31 - __builtin_clz(cells[b1]);
      const int value = removed(s, pairs, pairs_seen, all_seen, d, b0, x0) +
                        removed(s, pairs, pairs_seen, all_seen, d, b1, x1) + 6;
      if (value <= best) continue;
      best = value;
      guess = {b0, x0, d, b1, x1};
    }
}

#if defined(ZIFORA_COUNTER_WIDE)
// Each cell of the grid in reading order as a byte, 32 * band + cell.
struct CellIds {
  uint8_t id[128];
};

constexpr CellIds make_cell_ids() {
  CellIds ids{};
  for (int at = 0; at < CELLS; ++at) ids.id[at] = uint8_t(32 * (at / 27) + at % 27);
  return ids;
}

alignas(64) constexpr CellIds CELL_IDS = make_cell_ids();

// GCC 12's 512-bit intrinsics start from an undefined vector that it then
// warns about.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The masks that removed_wide() reads, each 27-word table in two vectors.
struct WideMasks {
  __m512i c_lo, c_hi, keep_lo, keep_hi, spread_lo, spread_hi;
  __m512i own_at, first_at, second_at, own_pairs, first_pairs, second_pairs;
};

// removed() of digit d in the cell id (32 * band + cell), lane by lane.
ZIFORA_WEIGHED_TARGET __attribute__((always_inline)) inline __m512i removed_wide(const WideMasks& w,
                                                                                 __m512i id,
                                                                                 __m512i d) {
  const __m512i c_lo = w.c_lo, c_hi = w.c_hi, keep_lo = w.keep_lo, keep_hi = w.keep_hi;
  const __m512i spread_lo = w.spread_lo, spread_hi = w.spread_hi, own_at = w.own_at;
  const __m512i first_at = w.first_at, second_at = w.second_at, own_pairs = w.own_pairs;
  const __m512i first_pairs = w.first_pairs, second_pairs = w.second_pairs;

  const __m512i b = _mm512_srli_epi32(id, 5);
  const __m512i x = _mm512_and_si512(id, _mm512_set1_epi32(31));
  const __m512i own = _mm512_permutex2var_epi32(
      c_lo, _mm512_add_epi32(_mm512_permutexvar_epi32(b, own_at), d), c_hi);
  const __m512i near = _mm512_permutex2var_epi32(
      c_lo, _mm512_add_epi32(_mm512_permutexvar_epi32(b, first_at), d), c_hi);
  const __m512i far = _mm512_permutex2var_epi32(
      c_lo, _mm512_add_epi32(_mm512_permutexvar_epi32(b, second_at), d), c_hi);
  const __m512i peers =
      _mm512_andnot_si512(_mm512_permutex2var_epi32(keep_lo, x, keep_hi), _mm512_set1_epi32(BAND));
  const __m512i column = _mm512_permutex2var_epi32(spread_lo, x, spread_hi);
  const __m512i a = _mm512_and_si512(own, peers);
  const __m512i n1 = _mm512_and_si512(near, column), f1 = _mm512_and_si512(far, column);
  // The column's two parts, moved by one column, share no bit.
  const __m512i once = _mm512_add_epi32(
      _mm512_popcnt_epi32(a), _mm512_popcnt_epi32(_mm512_or_si512(n1, _mm512_slli_epi32(f1, 1))));
  const __m512i twice = _mm512_add_epi32(
      _mm512_popcnt_epi32(_mm512_and_si512(a, _mm512_permutexvar_epi32(b, own_pairs))),
      _mm512_popcnt_epi32(_mm512_or_si512(
          _mm512_and_si512(n1, _mm512_permutexvar_epi32(b, first_pairs)),
          _mm512_slli_epi32(_mm512_and_si512(f1, _mm512_permutexvar_epi32(b, second_pairs)), 1))));
  return _mm512_add_epi32(once, _mm512_slli_epi32(twice, 1));
}

// digit_two_cells() with the two placements weighed sixteen pairs of cells
// at a time. The pairs of cells are listed in the order in which
// digit_two_cells() meets them, and each one's key is its weight above its
// place in the list from the end, so the greatest key is the first of the
// best weight.
ZIFORA_WEIGHED_TARGET __attribute__((always_inline)) inline void digit_two_cells_wide(
    const State& s, const uint32_t* pairs, int best, Guess& guess) {
  // The candidates as in the state: lanes 0..8 of c_lo are band 0's digits,
  // lanes 9..15 and lanes 0..1 of c_hi band 1's, lanes 2..10 of c_hi band 2's.
  const uint32_t* c = &s.candidates[0][0];
  const __m512i c_lo = _mm512_loadu_si512(c);
  const __m512i c_hi = _mm512_maskz_loadu_epi32(0x7FF, c + 16);
  // The cells that are solved or have two candidates, lane by lane.
  const uint32_t narrow[3] = {~(s.unsolved[0] & ~pairs[0]), ~(s.unsolved[1] & ~pairs[1]),
                              ~(s.unsolved[2] & ~pairs[2])};
  const __m512i narrow_lo = _mm512_mask_blend_epi32(0xFE00, _mm512_set1_epi32(int(narrow[0])),
                                                    _mm512_set1_epi32(int(narrow[1])));
  const __m512i narrow_hi = _mm512_mask_blend_epi32(0x07FC, _mm512_set1_epi32(int(narrow[1])),
                                                    _mm512_set1_epi32(int(narrow[2])));
  const __m512i two = _mm512_set1_epi32(2);
  // For each row of the bands, the digits (bit 9 * band + digit) with
  // exactly two cells in it, both of three candidates or more.
  uint32_t rows[3];
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) {
    const __m512i row = _mm512_set1_epi32(int(ROW << (9 * r)));
    const __m512i lo = _mm512_and_si512(c_lo, row), hi = _mm512_and_si512(c_hi, row);
    const __mmask16 lo_two = _mm512_cmpeq_epi32_mask(_mm512_popcnt_epi32(lo), two);
    const __mmask16 hi_two = _mm512_cmpeq_epi32_mask(_mm512_popcnt_epi32(hi), two);
    rows[r] = uint32_t(_mm512_mask_testn_epi32_mask(lo_two, lo, narrow_lo)) |
              uint32_t(_mm512_mask_testn_epi32_mask(hi_two, hi, narrow_hi)) << 16;
  }
  // For each digit (lanes 0..8), the columns where it has exactly two cells,
  // all of three candidates or more.
  const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i bands[3] = {
      c_lo, _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(lane, _mm512_set1_epi32(9)), c_hi),
      _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(lane, _mm512_set1_epi32(18)), c_hi)};
  const __m512i row_bits = _mm512_set1_epi32(int(ROW));
  __m512i one = _mm512_setzero_si512(), twice = one, thrice = one, bad = one;
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b) {
    const __m512i m = bands[b];
    const __m512i x[3] = {_mm512_and_si512(m, row_bits),
                          _mm512_and_si512(_mm512_srli_epi32(m, 9), row_bits),
                          _mm512_srli_epi32(m, 18)};
#pragma GCC unroll 3
    for (const __m512i& y : x) {
      thrice = _mm512_or_si512(thrice, _mm512_and_si512(twice, y));
      twice = _mm512_or_si512(twice, _mm512_and_si512(one, y));
      one = _mm512_or_si512(one, y);
    }
    const __m512i off = _mm512_and_si512(m, _mm512_set1_epi32(int(narrow[b])));
    bad = _mm512_or_si512(bad, _mm512_or_si512(off, _mm512_or_si512(_mm512_srli_epi32(off, 9),
                                                                    _mm512_srli_epi32(off, 18))));
  }
  alignas(64) uint32_t columns_of_digit[16];
  const __m512i columns =
      _mm512_andnot_si512(_mm512_or_si512(thrice, bad), _mm512_and_si512(twice, row_bits));
  _mm512_store_si512(columns_of_digit, columns);
  const unsigned column_digits = _mm512_test_epi32_mask(columns, columns) & ALL;
  if (!(rows[0] | rows[1] | rows[2] | column_digits)) return;
  // Each entry is the first cell (32 * band + cell) in bits 0..7, the second
  // in bits 8..15 and the digit in bits 16..19.
  uint32_t entries[3 * 3 * DIGITS + DIGITS * DIGITS + 16];
  int n = 0;
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b)
#pragma GCC unroll 3
    for (int r = 0; r < 3; ++r)
      for (unsigned digits = rows[r] >> (9 * b) & ALL; digits; digits &= digits - 1) {
        const int d = __builtin_ctz(digits);
        const uint32_t cells = s.candidates[b][d] & ROW << (9 * r);
        const uint32_t a = uint32_t(__builtin_ctz(cells)), c2 = uint32_t(31 - __builtin_clz(cells));
        entries[n++] = (32 * uint32_t(b) + a) | (32 * uint32_t(b) + c2) << 8 | uint32_t(d) << 16;
      }
  for (unsigned digits = column_digits; digits; digits &= digits - 1) {
    const int d = __builtin_ctz(digits);
    for (uint32_t cs = columns_of_digit[d]; cs; cs &= cs - 1) {
      const uint32_t spread = COLUMN_SPREAD << __builtin_ctz(cs);
      const uint32_t cells[3] = {s.candidates[0][d] & spread, s.candidates[1][d] & spread,
                                 s.candidates[2][d] & spread};
      const uint32_t b0 = cells[0] ? 0 : cells[1] ? 1 : 2, b1 = cells[2] ? 2 : cells[1] ? 1 : 0;
      const uint32_t x0 = uint32_t(__builtin_ctz(cells[b0])),
                     x1 = uint32_t(31 - __builtin_clz(cells[b1]));
      entries[n++] = (32 * b0 + x0) | (32 * b1 + x1) << 8 | uint32_t(d) << 16;
    }
  }
  const __m512i keep_lo = _mm512_loadu_si512(TABLES.keep);
  const __m512i keep_hi = _mm512_maskz_loadu_epi32(0x7FF, TABLES.keep + 16);
  const __m512i spread_lo = _mm512_loadu_si512(TABLES.spread);
  const __m512i spread_hi = _mm512_maskz_loadu_epi32(0x7FF, TABLES.spread + 16);
  const __m512i own_at = _mm512_setr_epi32(0, 9, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m512i first_at = _mm512_setr_epi32(9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m512i second_at = _mm512_setr_epi32(18, 18, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m512i own_pairs = _mm512_setr_epi32(int(pairs[0]), int(pairs[1]), int(pairs[2]), 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m512i first_pairs = _mm512_setr_epi32(int(pairs[1]), int(pairs[0]), int(pairs[0]), 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m512i second_pairs = _mm512_setr_epi32(int(pairs[2]), int(pairs[2]), int(pairs[1]), 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const WideMasks w{c_lo,   c_hi,     keep_lo,   keep_hi,   spread_lo,   spread_hi,
                    own_at, first_at, second_at, own_pairs, first_pairs, second_pairs};
  const __m512i byte = _mm512_set1_epi32(0xFF);
  __m512i top = _mm512_set1_epi32(-1);
  for (int from = 0; from < n; from += 16) {
    const __mmask16 real = n - from >= 16 ? 0xFFFF : __mmask16((1u << (n - from)) - 1);
    const __m512i e = _mm512_maskz_loadu_epi32(real, entries + from);
    const __m512i d = _mm512_srli_epi32(e, 16);
    const __m512i weight = _mm512_add_epi32(
        _mm512_add_epi32(removed_wide(w, _mm512_and_si512(e, byte), d),
                         removed_wide(w, _mm512_and_si512(_mm512_srli_epi32(e, 8), byte), d)),
        _mm512_set1_epi32(6));
    const __m512i place = _mm512_sub_epi32(_mm512_set1_epi32(511 - from), lane);
    top =
        _mm512_mask_max_epi32(top, real, top, _mm512_or_si512(_mm512_slli_epi32(weight, 9), place));
  }
  const int key = _mm512_reduce_max_epi32(top);
  if ((key >> 9) <= best) return;
  const uint32_t e = entries[511 - (key & 511)];
  guess = {int(e >> 5 & 3), int(e & 31), int(e >> 16), int(e >> 13 & 3), int(e >> 8 & 31)};
}

// weighed_pair() for sixteen cells at a time, then digit_two_cells() as
// choose() calls it. The open cells of two candidates are packed into the
// lanes as bytes, and each lane reads its two digits' masks from the
// candidates by lane permutations. The weight is the same as removed()
// gives, and each cell's key is its weight above its place from the end, so
// the greatest key is the first cell of the best weight.
ZIFORA_WEIGHED_TARGET void weighed_wide(const State& s, const uint32_t* pairs, bool places,
                                        Guess& guess) {
  const uint64_t low = uint64_t(pairs[0]) | uint64_t(pairs[1]) << 27 | uint64_t(pairs[2]) << 54;
  const uint64_t high = pairs[2] >> 10;
  const int in_low = __builtin_popcountll(low);
  const int total = in_low + __builtin_popcountll(high);
  int best;
  if (total > 64) {
    const uint64_t pairs_seen[3] = {seen_by(pairs, 0), seen_by(pairs, 1), seen_by(pairs, 2)};
    uint64_t all_seen[3][12];
    fill_seen(s, all_seen);
    best = weighed_pair(s, pairs, pairs_seen, all_seen, guess);
  } else {
    __m512i ids = _mm512_maskz_compress_epi8(low, _mm512_load_si512(CELL_IDS.id));
    const __m512i rest = _mm512_maskz_compress_epi8(high, _mm512_load_si512(CELL_IDS.id + 64));
    ids = _mm512_mask_expand_epi8(ids, in_low == 64 ? 0 : ~uint64_t(0) << in_low, rest);
    const uint32_t* c = &s.candidates[0][0];
    const __m512i c_lo = _mm512_loadu_si512(c);
    const __m512i c_hi = _mm512_maskz_loadu_epi32(0x7FF, c + 16);
    const __m512i keep_lo = _mm512_loadu_si512(TABLES.keep);
    const __m512i keep_hi = _mm512_maskz_loadu_epi32(0x7FF, TABLES.keep + 16);
    const __m512i spread_lo = _mm512_loadu_si512(TABLES.spread);
    const __m512i spread_hi = _mm512_maskz_loadu_epi32(0x7FF, TABLES.spread + 16);
    // By band, in lanes 0..2: the index of its digit 1 among the candidates,
    // those of the first and second other bands, and the three bands' pairs.
    const __m512i own_at = _mm512_setr_epi32(0, 9, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i first_at = _mm512_setr_epi32(9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i second_at = _mm512_setr_epi32(18, 18, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i places_at =
        _mm512_setr_epi32(127, 100, 73, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i own_pairs = _mm512_setr_epi32(int(pairs[0]), int(pairs[1]), int(pairs[2]), 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i first_pairs = _mm512_setr_epi32(int(pairs[1]), int(pairs[0]), int(pairs[0]), 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i second_pairs = _mm512_setr_epi32(int(pairs[2]), int(pairs[2]), int(pairs[1]), 0,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i one = _mm512_set1_epi32(1);
    __m512i top = _mm512_set1_epi32(-1);
    for (int from = 0; from < total; from += 16) {
      const __m512i id = _mm512_cvtepu8_epi32(_mm512_castsi512_si128(ids));
      ids = _mm512_alignr_epi32(_mm512_setzero_si512(), ids, 4);
      const __mmask16 real = total - from >= 16 ? 0xFFFF : __mmask16((1u << (total - from)) - 1);
      const __m512i b = _mm512_srli_epi32(id, 5);
      const __m512i x = _mm512_and_si512(id, _mm512_set1_epi32(31));
      const __m512i bit = _mm512_sllv_epi32(one, x);
      const __m512i own = _mm512_permutexvar_epi32(b, own_at);
      // The cell's digits, and the lowest and highest of its two.
      __m512i digits = _mm512_setzero_si512();
#pragma GCC unroll 9
      for (int d = 0; d < DIGITS; ++d) {
        const __m512i m =
            _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(own, _mm512_set1_epi32(d)), c_hi);
        digits = _mm512_mask_or_epi32(digits, _mm512_test_epi32_mask(m, bit), digits,
                                      _mm512_set1_epi32(1 << d));
      }
      const __m512i lowest =
          _mm512_and_si512(digits, _mm512_sub_epi32(_mm512_setzero_si512(), digits));
      const __m512i d1 = _mm512_popcnt_epi32(_mm512_sub_epi32(lowest, one));
      const __m512i d2 =
          _mm512_popcnt_epi32(_mm512_sub_epi32(_mm512_xor_si512(digits, lowest), one));
      const __m512i first = _mm512_permutexvar_epi32(b, first_at);
      const __m512i second = _mm512_permutexvar_epi32(b, second_at);
      const __m512i own1 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(own, d1), c_hi);
      const __m512i own2 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(own, d2), c_hi);
      const __m512i near1 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(first, d1), c_hi);
      const __m512i near2 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(first, d2), c_hi);
      const __m512i far1 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(second, d1), c_hi);
      const __m512i far2 = _mm512_permutex2var_epi32(c_lo, _mm512_add_epi32(second, d2), c_hi);
      const __m512i peers = _mm512_andnot_si512(_mm512_permutex2var_epi32(keep_lo, x, keep_hi),
                                                _mm512_set1_epi32(BAND));
      const __m512i column = _mm512_permutex2var_epi32(spread_lo, x, spread_hi);
      const __m512i pb = _mm512_permutexvar_epi32(b, own_pairs);
      const __m512i p1 = _mm512_permutexvar_epi32(b, first_pairs);
      const __m512i p2 = _mm512_permutexvar_epi32(b, second_pairs);
      const __m512i a1 = _mm512_and_si512(own1, peers), a2 = _mm512_and_si512(own2, peers);
      const __m512i n1 = _mm512_and_si512(near1, column), n2 = _mm512_and_si512(near2, column);
      const __m512i f1 = _mm512_and_si512(far1, column), f2 = _mm512_and_si512(far2, column);
      // The column's four parts are one column each of a band, so moved by
      // one to three columns they share no bit and one count takes them all.
      const __m512i columns =
          _mm512_or_si512(_mm512_or_si512(n1, _mm512_slli_epi32(f1, 1)),
                          _mm512_or_si512(_mm512_slli_epi32(n2, 2), _mm512_slli_epi32(f2, 3)));
      const __m512i column_pairs = _mm512_or_si512(
          _mm512_or_si512(_mm512_and_si512(n1, p1), _mm512_slli_epi32(_mm512_and_si512(f1, p2), 1)),
          _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(n2, p1), 2),
                          _mm512_slli_epi32(_mm512_and_si512(f2, p2), 3)));
      const __m512i once =
          _mm512_add_epi32(_mm512_add_epi32(_mm512_popcnt_epi32(a1), _mm512_popcnt_epi32(a2)),
                           _mm512_popcnt_epi32(columns));
      const __m512i twice =
          _mm512_add_epi32(_mm512_add_epi32(_mm512_popcnt_epi32(_mm512_and_si512(a1, pb)),
                                            _mm512_popcnt_epi32(_mm512_and_si512(a2, pb))),
                           _mm512_popcnt_epi32(column_pairs));
      const __m512i weight = _mm512_add_epi32(once, _mm512_slli_epi32(twice, 1));
      const __m512i place = _mm512_sub_epi32(_mm512_permutexvar_epi32(b, places_at), x);
      const __m512i key = _mm512_or_si512(_mm512_slli_epi32(weight, 7), place);
      top = _mm512_mask_max_epi32(top, real, top, key);
    }
    const int key = _mm512_reduce_max_epi32(top);
    const int at = 127 - (key & 127);
    guess.band = at / 27;
    guess.x = at % 27;
    best = key >> 7;
  }
  if (places && best < WEAK) digit_two_cells_wide(s, pairs, best, guess);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// With no cell of two candidates, the guess is the first cell with the fewest
// candidates.
ZIFORA_COUNTER_STRATEGY void fewest_candidates(const State& s, Guess& guess) {
  int fewest = DIGITS + 1;
#pragma GCC unroll 3
  for (int b = 0; b < 3; ++b)
    for (uint32_t cells = s.unsolved[b]; cells; cells &= cells - 1) {
      const int cell = __builtin_ctz(cells);
      int n = 0;
#pragma GCC unroll 9
      for (int d = 0; d < DIGITS; ++d) n += s.candidates[b][d] >> cell & 1;
      if (n < fewest) {
        fewest = n;
        guess.band = b;
        guess.x = cell;
      }
    }
}

// Chooses the guess: busiest_pair() until the search has met a dead end (most
// searches that find their solutions at once never do), weighed_pair() after
// one (weigh), and, when places is set and the best pair weighs below WEAK,
// digit_two_cells(). fewest_candidates() is used when no cell has two
// candidates. pairs holds each band's open cells of two candidates.
ZIFORA_COUNTER_POPCNT_CLONE void choose(const State& s, const uint32_t* pairs, bool weigh,
                                        bool places, Guess& guess) {
  guess.digit = -1;
  if (!(pairs[0] | pairs[1] | pairs[2])) return fewest_candidates(s, guess);
  if (!weigh) return busiest_pair(s, pairs, guess);
  const uint64_t pairs_seen[3] = {seen_by(pairs, 0), seen_by(pairs, 1), seen_by(pairs, 2)};
  uint64_t all_seen[3][12];
  fill_seen(s, all_seen);
  const int best = weighed_pair(s, pairs, pairs_seen, all_seen, guess);
  if (places && best < WEAK) digit_two_cells(s, pairs, pairs_seen, all_seen, best, guess);
}

// Places digit in band's cell x. The state s is a copy of from, or from
// itself. The cell loses its other candidates and is solved; the digit leaves
// the rest of the cell's row, box and column. The masks are read from from,
// not from s: read back from a copy just stored, they would wait for its
// stores, which do not line up with them.
void assign(const State& from, State& s, int band, int x, int digit) {
  const uint32_t own = from.candidates[band][digit];
  const int other = OTHER_BANDS[band][0], last = OTHER_BANDS[band][1];
  const uint32_t column = TABLES.spread[x];
  const uint32_t first_other = from.candidates[other][digit] & ~column,
                 second_other = from.candidates[last][digit] & ~column;
  s.dirty = from.dirty | remove_cells(from.candidates[band], s.candidates[band], uint32_t(1) << x);
  s.candidates[band][digit] = own & TABLES.keep[x];
  s.candidates[other][digit] = first_other;
  s.candidates[last][digit] = second_other;
  s.unsolved[band] = from.unsolved[band] & ~(uint32_t(1) << x);
}

inline void search(State& s, const uint32_t* pairs, Count& count);

// Follows one guess in s: propagates it and searches on.
void follow(State& s, Count& count) {
  ++count.nodes;
  uint32_t pairs[3];
  if (!propagate(count, s, pairs)) {
    count.dead_end = true;
    return;
  }
  if (!(s.unsolved[0] | s.unsolved[1] | s.unsolved[2]))
    record(s, count);
  else
    search(s, pairs, count);
}

// Searches on from s as propagate() left it, with the pairs it found.
__attribute__((always_inline)) inline void search(State& s, const uint32_t* pairs, Count& count) {
  Guess g{0, 0, -1, 0, 0};
#if defined(ZIFORA_COUNTER_WIDE)
  if (count.busiest && !count.dead_end && (pairs[0] | pairs[1] | pairs[2]))
    count.busiest(s, pairs, g);
  else if (count.weighed && count.dead_end && (pairs[0] | pairs[1] | pairs[2]))
    count.weighed(s, pairs, count.any_order && count.nodes >= LONG_SEARCH, g);
  else
#endif
    choose(s, pairs, count.dead_end, count.any_order && count.nodes >= LONG_SEARCH, g);
  const int band = g.band, x = g.x;
  if (g.digit >= 0) {
    State guess = s;
    assign(s, guess, band, x, g.digit);
    follow(guess, count);
    if (count.found >= count.limit) return;
    assign(s, s, g.band2, g.x2, g.digit);
    follow(s, count);
    return;
  }
  unsigned digits = digits_at(s.candidates[band], x);
  while (digits) {
    const int d = __builtin_ctz(digits);
    digits &= digits - 1;
    if (!digits) {
      assign(s, s, band, x, d);
      follow(s, count);
      return;
    }
    State guess = s;
    assign(s, guess, band, x, d);
    follow(guess, count);
    if (count.found >= count.limit) return;
  }
}

// Fills givens[band][v] with the cells of the band that hold v, for v from 1
// to 9; givens[band][0] is left as it is or receives the empty cells. Returns
// false when a cell holds a number above 9.
inline bool load(const uint8_t* cells, uint32_t (*givens)[16]) {
#if defined(ZIFORA_COUNTER_SSE2)
  // A band's 27 bytes are read as bytes 0..15 and bytes 11..26.
  __m128i high = _mm_setzero_si128();
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 27 * band));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 27 * band + 11));
    high = _mm_max_epu8(high, _mm_max_epu8(a, b));
#pragma GCC unroll 9
    for (int v = 1; v <= DIGITS; ++v) {
      const __m128i value = _mm_set1_epi8(char(v));
      givens[band][v] = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, value))) |
                        unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, value))) << 11;
    }
  }
  const __m128i nine = _mm_set1_epi8(DIGITS);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(high, nine), nine)) == 0xFFFF;
#else
  std::memset(givens, 0, 3 * sizeof *givens);
  unsigned high = 0;
  for (int c = 0; c < CELLS; ++c) {
    const unsigned v = cells[c];
    high |= v > DIGITS;
    givens[c / 27][v & 15] |= uint32_t(1) << (c % 27);
  }
  return !high;
#endif
}

}  // namespace

unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first) {
  return count_solutions(cells, limit, first, nullptr);
}

unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last) {
  return count_solutions(cells, limit, first, last, nullptr);
}

namespace {

// any_order tells whether the search may guess a digit's two cells, which
// changes the order of the solutions. Callers that take the first or last of
// several solutions keep the order that guessing cells gives.
unsigned long count_all(const uint8_t* cells, unsigned long limit, uint8_t* first, uint8_t* last,
                        unsigned long* nodes, bool any_order, bool plain = false) {
  if (nodes) *nodes = 0;
  if (limit == 0) limit = 1;
  State s;
  uint32_t givens[3][16];
  if (!load(cells, givens)) return 0;
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    uint32_t taken = 0;
#pragma GCC unroll 9
    for (int d = 1; d <= DIGITS; ++d) taken |= givens[band][d];
    s.unsolved[band] = BAND & ~taken;
    uint32_t broken = 0;
#pragma GCC unroll 9
    for (int d = 0; d < DIGITS; ++d) {
      const uint32_t g = givens[band][d + 1];
      // Two givens of a number in a row or a box break a rule.
      const uint64_t rows = rows_of(g);
      const uint32_t seen = TABLES.taken[uint32_t(rows)];
      broken |= (alone(rows) ^ g) | (seen >> 31);
      s.candidates[band][d] = (s.unsolved[band] & ~seen) | g;
    }
    if (broken) return 0;
  }
  s.dirty = ALL;
  Count count{limit,
              0,
              first,
              last,
              0,
              false,
              any_order,
              plain ? propagate_plain : chosen_paths().propagate,
              plain ? nullptr : chosen_paths().busiest,
              plain ? nullptr : chosen_paths().weighed};
  follow(s, count);
  if (nodes) *nodes = count.nodes;
  if (count.found == 1 && first && last) std::memcpy(last, first, CELLS);
  return count.found;
}

}  // namespace

unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last, unsigned long* nodes) {
  return count_all(cells, limit, first, last, nodes, !first && !last);
}

unsigned long count_solutions_plain(const uint8_t* cells, unsigned long limit, uint8_t* first,
                                    uint8_t* last, unsigned long* nodes) {
  return count_all(cells, limit, first, last, nodes, !first && !last, true);
}

bool counter_runs_wide() { return chosen_paths().propagate != propagate_plain; }

SolutionCount count_solutions(const uint8_t* cells) {
  SolutionCount result{Verdict::NONE, {}};
  // The solution is kept only when it is the only one, so any order will do.
  const unsigned long found = count_all(cells, 2, result.solution, nullptr, nullptr, true);
  result.verdict = found == 0 ? Verdict::NONE : found == 1 ? Verdict::ONE : Verdict::MANY;
  return result;
}

}  // namespace Zifora
