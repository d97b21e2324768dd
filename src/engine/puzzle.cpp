/*
 * Keeps a game's numbers together with tables that tell which numbers each cell can take, so that
 * a query needs no scan of the board. A change of one cell goes through set() to enter(), which
 * updates the unit tables and the counts of the affected empty cells, while reset() copies the
 * givens and rebuilds everything. next_free() reads the counts, which lie in four bit planes so
 * that one operation adjusts up to 64 cells. Code that writes a puzzle's content directly must
 * bring the tables up to date as well.
 */
#include "engine/puzzle.h"

#include <cassert>
#include <cstring>
#include <new>

#include "engine/candidates.h"
#include "engine/puzzletext.h"

// The assertion texts compare unsigned values with 0 on purpose.
#pragma GCC diagnostic ignored "-Wtype-limits"

namespace Zifora {

namespace {

// The cells of a set of units, looked up by the low 5 and high 4 bits of a
// 9-bit set of rows, columns or regions.
struct UnitSets {
  // Indexed by kind (0 rows, 1 columns, 2 regions), then by the partial set of units, giving two
  // words of cells. Splitting the 9 bits into 5 and 4 takes 32 + 16 entries for each kind instead
  // of 512.
  uint64_t units_low[3][32][2];
  uint64_t units_high[3][16][2];

  constexpr UnitSets() : units_low(), units_high() {
    for (unsigned int kind = 0; kind < 3; ++kind)
      for (unsigned int p = 0; p < SDIM; ++p) {
        // Units are numbered 0..26 across the kinds, so this gives 0..8 within the kind: column
        // unit 12 becomes 12 - 9 = 3.
        unsigned int index = UNIT_TABLES.cell_units[p][kind] - kind * DIM;
        uint64_t bit = uint64_t(1) << (p % 64);
        for (unsigned int m = 0; m < 32; ++m)
          if (index < 5 && (m >> index) & 1) units_low[kind][m][p / 64] |= bit;
        for (unsigned int m = 0; m < 16; ++m)
          if (index >= 5 && (m >> (index - 5)) & 1) units_high[kind][m][p / 64] |= bit;
      }
  }
};

constexpr UnitSets UNIT_SETS;

}  // namespace

// ---- Numbers ----

Numbers::Numbers(const char* dump) : content(), numbers_dump(nullptr) {
  // content starts as zeros, so the cells a short text does not reach stay empty.
  if (dump) read_grid_leniently(dump, content);
  assert(!numbers_dump);
}

Numbers::Numbers(const Numbers& other) : numbers_dump(nullptr) {
  std::memcpy(content, other.content, sizeof content);
}

Numbers& Numbers::operator=(const Numbers& other) {
  std::memcpy(content, other.content, sizeof content);
  return *this;
}

Numbers::~Numbers() { delete[] numbers_dump; }

const char* Numbers::get_dump() const {
  // The buffer is allocated at the first call and then reused, so a pointer from an earlier call
  // shows the newer text.
  if (!numbers_dump) numbers_dump = new (std::nothrow) char[GRID_TEXT_LENGTH + 1];
  assert(numbers_dump);
  write_grid_text([this](int p) { return content[p]; }, numbers_dump);
  return numbers_dump;
}

void Numbers::reset() { std::memset(content, 0, sizeof content); }

void Numbers::set_contents(const Numbers& numbers, const bool* mask) {
  // This writes content without touching any tables, so on a puzzle's current numbers it would
  // leave the possible numbers out of date.
  for (unsigned int p = 0; p < SDIM; ++p) content[p] = mask[p] ? numbers.get(p) : 0;
}

void Numbers::set(Pos pos, unsigned int number) {
  assert(pos <= Pos::last());
  assert(0 <= number && number <= DIM);
  content[pos] = number;
}

unsigned int Numbers::get(Pos pos) const {
  assert(pos <= Pos::last());
  assert(0 <= content[pos] && content[pos] <= DIM);
  return content[pos];
}

// ---- Puzzle ----

Puzzle::Puzzle(const char* dump)
    : Numbers(nullptr), givens(dump), marks(nullptr), puzzle_dump(nullptr) {
  // The tables have no initial values; this builds them from the givens, and must come before
  // set() below, which updates them in place.
  reset();
  const char* colon = dump ? std::strchr(dump, ':') : nullptr;
  if (colon) {
    Numbers current(colon + 1);
    // set() refuses given cells, so a current number that contradicts a given is dropped and the
    // given stays.
    for (unsigned int p = 0; p < SDIM; ++p)
      if (unsigned int n = current.get(p)) set(p, n);
    const char* second = std::strchr(colon + 1, ':');
    if (second) marks = Numbers(second + 1);
  }
  assert(!puzzle_dump);
}

Puzzle::Puzzle(unsigned int givens_count, bool symmetric, Random& random)
    : Numbers(nullptr), givens(nullptr), marks(nullptr), puzzle_dump(nullptr) {
  if (givens_count == 0)
    clear_givens();
  else
    generate(givens_count, symmetric, random);
  assert(!puzzle_dump);
}

Puzzle::Puzzle(const Puzzle& other)
    : Numbers(other), givens(other.givens), marks(other.marks), puzzle_dump(nullptr) {
  copy_table(other);
}

Puzzle& Puzzle::operator=(const Puzzle& other) {
  Numbers::operator=(other);
  givens = other.givens;
  marks = other.marks;
  copy_table(other);
  return *this;
}

void Puzzle::copy_table(const Puzzle& other) {
  std::memcpy(unit_count, other.unit_count, sizeof unit_count);
  std::memcpy(unit_mask, other.unit_mask, sizeof unit_mask);
  std::memcpy(unit_dup, other.unit_dup, sizeof unit_dup);
  std::memcpy(units_with, other.units_with, sizeof units_with);
  std::memcpy(empty_cells, other.empty_cells, sizeof empty_cells);
  std::memcpy(count_bits, other.count_bits, sizeof count_bits);
}

Puzzle::~Puzzle() { delete[] puzzle_dump; }

const char* Puzzle::get_dump() const {
  if (!puzzle_dump) puzzle_dump = new (std::nothrow) char[PUZZLE_TEXT_LENGTH + 1];
  assert(puzzle_dump);
  // The copy includes the terminator, which ends the text here for an untouched puzzle without
  // marks; otherwise ':' overwrites it at offset 89, the numbers start at 90, the second ':' is at
  // 179 and the marks start at 180.
  std::memcpy(puzzle_dump, givens.get_dump(), GRID_TEXT_LENGTH + 1);
  // A mark alone is worth keeping too.
  bool marked_cell = false;
  for (unsigned int p = 0; p < SDIM && !marked_cell; ++p) marked_cell = marks.get(p) != 0;
  if (!untouched() || marked_cell) {
    puzzle_dump[GRID_TEXT_LENGTH] = ':';
    // The qualified call is needed: a plain get_dump() would call this override again without end.
    std::memcpy(puzzle_dump + GRID_TEXT_LENGTH + 1, Numbers::get_dump(), GRID_TEXT_LENGTH);
    puzzle_dump[2 * GRID_TEXT_LENGTH + 1] = ':';
    std::memcpy(puzzle_dump + 2 * GRID_TEXT_LENGTH + 2, marks.get_dump(), GRID_TEXT_LENGTH + 1);
  }
  return puzzle_dump;
}

void Puzzle::reset() { reset(true); }

void Puzzle::reset(bool clear_marks) {
  std::memcpy(content, givens.content, sizeof content);
  recompute_all();
  if (clear_marks) marks.reset();
}

// Stores the count of an empty cell's possible numbers in the bit-sliced
// counts.
inline void Puzzle::compute_numbers(Pos pos) {
  // A count is 0..9 and fits in four bits: 9 is binary 1001, so the cell's bit is set in planes 0
  // and 3 and cleared in planes 1 and 2.
  unsigned int count = possibles_count(pos);
  uint64_t bit = uint64_t(1) << (pos % 64);
  for (unsigned int b = 0; b < 4; ++b) {
    uint64_t& word = count_bits[b][pos / 64];
    word = ((count >> b) & 1) ? word | bit : word & ~bit;
  }
}

void Puzzle::recompute_all() {
  std::memset(unit_count, 0, sizeof unit_count);
  std::memset(unit_mask, 0, sizeof unit_mask);
  std::memset(unit_dup, 0, sizeof unit_dup);
  std::memset(units_with, 0, sizeof units_with);
  std::memset(empty_cells, 0, sizeof empty_cells);
  std::memset(count_bits, 0, sizeof count_bits);
  for (unsigned int p = 0; p < SDIM; ++p) {
    if (content[p])
      add_number(p, content[p]);
    else
      empty_cells[p / 64] |= uint64_t(1) << (p % 64);
  }
  // This needs a second pass, because a cell's count is right only once the numbers of all its
  // units are in the tables.
  for (unsigned int p = 0; p < SDIM; ++p)
    if (!content[p]) compute_numbers(p);
}

// Adds 1 to the counts of the given cells (bit-sliced, with carry).
inline void Puzzle::count_up(const uint64_t* cells) {
  for (unsigned int half = 0; half < 2; ++half) {
    // Each plane is a binary digit of 64 counts, and a carry moves on where the digit was already
    // 1. A count of 7 (0111) clears planes 0, 1 and 2 and sets plane 3, giving 8 (1000). Nothing
    // carries out of plane 3, as counts stay at 9 or below.
    uint64_t carry = cells[half];
    uint64_t next = count_bits[0][half] & carry;
    count_bits[0][half] ^= carry;
    carry = next;
    next = count_bits[1][half] & carry;
    count_bits[1][half] ^= carry;
    carry = next;
    next = count_bits[2][half] & carry;
    count_bits[2][half] ^= carry;
    count_bits[3][half] ^= next;
  }
}

// Subtracts 1 from the counts of the given cells (bit-sliced, with borrow).
inline void Puzzle::count_down(const uint64_t* cells) {
  for (unsigned int half = 0; half < 2; ++half) {
    // A borrow moves on where the digit was 0: 8 (1000) becomes 7 (0111). The cells passed must
    // have a count of at least 1, which holds because the number being taken away was possible in
    // them.
    uint64_t borrow = cells[half];
    uint64_t next = ~count_bits[0][half] & borrow;
    count_bits[0][half] ^= borrow;
    borrow = next;
    next = ~count_bits[1][half] & borrow;
    count_bits[1][half] ^= borrow;
    borrow = next;
    next = ~count_bits[2][half] & borrow;
    count_bits[2][half] ^= borrow;
    count_bits[3][half] ^= next;
  }
}

// Adds number to the unit tables of pos only; the caller sets content.
inline void Puzzle::add_number(Pos pos, unsigned int number) {
  const auto& unit = UNIT_TABLES.cell_units[pos];
  uint16_t bit = uint16_t(1u << number);
  for (unsigned int kind = 0; kind < 3; ++kind) {
    unsigned int u = unit[kind];
    // The counts per unit let a repeated number be removed once while the unit still holds it:
    // with two 5s in a row, removing one clears the duplicate bit, and only removing the other
    // clears the bit in unit_mask.
    if (++unit_count[u][number] > 1) unit_dup[u] |= bit;
    unit_mask[u] |= bit;
    units_with[number][kind] |= uint16_t(1u << (u - kind * DIM));
  }
}

inline void Puzzle::remove_number(Pos pos, unsigned int number) {
  const auto& unit = UNIT_TABLES.cell_units[pos];
  uint16_t bit = uint16_t(1u << number);
  for (unsigned int kind = 0; kind < 3; ++kind) {
    unsigned int u = unit[kind];
    unsigned int left = --unit_count[u][number];
    if (left < 2) unit_dup[u] &= uint16_t(~bit);
    if (left == 0) {
      unit_mask[u] &= uint16_t(~bit);
      units_with[number][kind] &= uint16_t(~(1u << (u - kind * DIM)));
    }
  }
}

// The cells of the rows, columns and regions that hold number.
inline void Puzzle::covered(unsigned int number, uint64_t* cells) const {
  // The low 5 bits pick units 0..4 and the rest units 5..8. A number held in rows 0 and 6 gives
  // binary 001000001: the low part is 1 for row 0, the high part is 2 for row 6.
  const uint16_t* with = units_with[number];
  const uint64_t* row_low = UNIT_SETS.units_low[0][with[0] & 31];
  const uint64_t* row_high = UNIT_SETS.units_high[0][with[0] >> 5];
  const uint64_t* col_low = UNIT_SETS.units_low[1][with[1] & 31];
  const uint64_t* col_high = UNIT_SETS.units_high[1][with[1] >> 5];
  const uint64_t* region_low = UNIT_SETS.units_low[2][with[2] & 31];
  const uint64_t* region_high = UNIT_SETS.units_high[2][with[2] >> 5];
  cells[0] = row_low[0] | row_high[0] | col_low[0] | col_high[0] | region_low[0] | region_high[0];
  cells[1] = row_low[1] | row_high[1] | col_low[1] | col_high[1] | region_low[1] | region_high[1];
}

// Changes one cell. An empty cell can hold a number exactly when none of
// its units holds it, so only the empty cells sharing a unit with the cell
// and not covered by another unit holding that number change their count.
void Puzzle::enter(Pos pos, unsigned int number) {
  const CellSet& peers = CELL_SETS.peers[pos];
  uint64_t cells[2];
  unsigned int old = content[pos];
  if (old) {
    // The old number leaves the tables before covered() runs, so that this cell's own units count
    // as covering only if another cell there still holds the number.
    remove_number(pos, old);
    covered(old, cells);
    cells[0] = peers.lo & empty_cells[0] & ~cells[0];
    cells[1] = peers.hi & empty_cells[1] & ~cells[1];
    count_up(cells);
  }
  if (number) {
    // Here covered() must run before add_number(), or all peers would seem blocked already and
    // none would be counted down. If the row already holds a 5, entering another 5 lowers only the
    // empty peers that no 5 reaches yet.
    covered(number, cells);
    cells[0] = peers.lo & empty_cells[0] & ~cells[0];
    cells[1] = peers.hi & empty_cells[1] & ~cells[1];
    count_down(cells);
    add_number(pos, number);
  }
  content[pos] = number;
  uint64_t bit = uint64_t(1) << (pos % 64);
  unsigned int half = pos / 64;
  if (number) {
    empty_cells[half] &= ~bit;
    for (unsigned int b = 0; b < 4; ++b) count_bits[b][half] &= ~bit;
  } else {
    empty_cells[half] |= bit;
    // Runs last, since the count depends on content[pos] being 0 and on the old number having left
    // the tables.
    compute_numbers(pos);
  }
}

bool Puzzle::marked(Pos pos) const {
  assert(pos <= Pos::last());
  return marks.get(pos) != 0;
}

bool Puzzle::ambiguous(Pos pos) const {
  assert(pos <= Pos::last());
  return content[pos] != 0 && possibles_count(pos) > 1;
}

Pos Puzzle::next_free(Pos pos) const {
  if (pos > Pos::last()) {
    // For a position off the board, a plain cyclic scan that wraps around as
    // unsigned arithmetic does.
    Pos best = SDIM;
    // One above the largest count, so even a cell with all 9 numbers possible is taken; the strict
    // comparison keeps the first of equals.
    unsigned int best_count = DIM + 1;
    for (unsigned int k = 1; k <= SDIM; ++k) {
      unsigned int q = (pos + k) % SDIM;
      if (content[q] == 0 && possibles_count(q) < best_count) {
        best = q;
        best_count = possibles_count(q);
      }
    }
    return best;
  }
  // Narrows the empty cells to those with the smallest count, from the
  // highest count bit down; then takes the first of them in the order
  // pos + 1 .. 80, 0 .. pos.
  uint64_t low = empty_cells[0], high = empty_cells[1];
  if (!(low | high)) return SDIM;
  // If some remaining cell has a 0 in this plane, those with a 1 are larger and drop out; if none
  // has, the plane decides nothing. With counts 2, 3 and 4, plane 2 drops the 4, plane 1 keeps
  // both others and plane 0 leaves the 2.
  for (int b = 3; b >= 0; --b) {
    uint64_t low_zero = low & ~count_bits[b][0];
    uint64_t high_zero = high & ~count_bits[b][1];
    if (low_zero | high_zero) {
      low = low_zero;
      high = high_zero;
    }
  }
  unsigned int start = pos + 1;  // 81 after the last cell, with no cell above it
  // The cases are split at 64 because shifting a 64-bit word by 64 or more is undefined.
  uint64_t low_after = start < 64 ? low & (~uint64_t(0) << start) : 0;
  uint64_t high_after = start < 64 ? high : high & (~uint64_t(0) << (start - 64));
  if (low_after) return unsigned(__builtin_ctzll(low_after));
  if (high_after) return 64 + unsigned(__builtin_ctzll(high_after));
  if (low) return unsigned(__builtin_ctzll(low));
  // The narrowing never removes the last cell, so high is not 0 here, as __builtin_ctzll requires.
  return 64 + unsigned(__builtin_ctzll(high));
}

bool Puzzle::solved() const {
  for (unsigned int p = 0; p < SDIM; ++p)
    if (content[p] == 0 || !correct(p)) return false;
  return true;
}

bool Puzzle::untouched() const {
  for (unsigned int p = 0; p < SDIM; ++p)
    if (content[p] != givens.get(p)) return false;
  return true;
}

void Puzzle::toggle_mark(Pos pos) {
  assert(pos <= Pos::last());
  // marks is a plain grid, so given cells can be marked too.
  marks.set(pos, marks.get(pos) == 0 ? 1 : 0);
}

void Puzzle::set_givens(const Numbers& numbers, const bool* mask) {
  // The givens are filled before reset() overwrites content, so numbers may be this puzzle itself.
  givens.set_contents(numbers, mask);
  reset();
}

void Puzzle::clear_givens() {
  givens.reset();
  reset();
}

}  // namespace Zifora
