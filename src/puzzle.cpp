/*
 * Holds the state of a 9 by 9 number puzzle and answers what the rules allow. Numbers from a text
 * or from the player end up in content; from it come counts and bit masks per row, column and
 * region, and from those the possible numbers of each cell, which the queries read. A single
 * change goes through set and enter, which update only the affected cells, while a new grid goes
 * through reset and recompute_all. Code that writes a puzzle's content in another way must call
 * recompute_all before the next query, or the tables no longer match the numbers.
 */
#include "puzzle.h"

#include <cassert>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The assertion texts compare unsigned values with 0 on purpose.
#pragma GCC diagnostic ignored "-Wtype-limits"

namespace Zifora {

namespace {

// 81 cells and 8 plus signs between the nine rows. A puzzle text is three such grids and two
// colons, 3 * 89 + 2 = 269.
constexpr unsigned int DUMP_LENGTH = 89;
constexpr unsigned int PUZZLE_DUMP_LENGTH = 3 * DUMP_LENGTH + 2;
constexpr uint8_t FILLED_KEY = 10;  // never below next_free's starting count
constexpr uint16_t NUMBER_BITS = 0x3FE;

// Cell tables: the three units of each cell and the 20 cells sharing one.
struct Cells {
  // The units share one numbering: cell 40 lies in row 4, column 4 and region 4 and so has the
  // units 4, 9 + 4 = 13 and 18 + 4 = 22.
  uint8_t unit[SDIM][3];
  uint8_t peers[SDIM][20];
  // Counts bits 1 to 9 only, so the result is 0 to 9 and stays below FILLED_KEY.
  uint8_t bit_count[1 << 10];

  constexpr Cells() : unit(), peers(), bit_count() {
    for (unsigned int p = 0; p < SDIM; ++p) {
      Pos pos(p);
      unit[p][0] = uint8_t(pos.row());
      unit[p][1] = uint8_t(DIM + pos.col());
      unit[p][2] = uint8_t(2 * DIM + pos.region());
      unsigned int n = 0;
      for (unsigned int q = 0; q < SDIM; ++q) {
        Pos other(q);
        if (q != p && (other.row() == pos.row() || other.col() == pos.col() ||
                       other.region() == pos.region()))
          peers[p][n++] = uint8_t(q);
      }
    }
    for (unsigned int m = 0; m < (1u << 10); ++m) {
      unsigned int c = 0;
      for (unsigned int b = 1; b <= DIM; ++b) c += (m >> b) & 1;
      bit_count[m] = uint8_t(c);
    }
  }
};

constexpr Cells CELLS;

// Writes the numbers text form of grid into dump (89 characters and NUL).
void write_dump(const Numbers& grid, char* dump) {
  char* out = dump;
  for (unsigned int p = 0; p < SDIM; ++p) {
    if (p != 0 && p % DIM == 0) *out++ = '+';
    unsigned int n = grid.get(p);
    *out++ = n ? char('0' + n) : '_';
  }
  *out = '\0';
}

// The lowest set bit of mask, or 0 when there is none.
inline unsigned int lowest_bit(unsigned int mask) {
  return mask ? unsigned(__builtin_ctz(mask)) : 0;
}

}  // namespace

// ---- Numbers ----

Numbers::Numbers(const char* dump) : content(), numbers_dump(nullptr) {
  if (dump) {
    unsigned int pos = 0;
    // Reading stops at a colon, so a whole puzzle text yields its first grid. Plus signs are
    // skipped wherever they stand, and any other character outside 1 to 9 makes an empty cell:
    // "5_3" fills cells 0 and 2 and leaves cell 1 at 0. Cells beyond the end of a short text stay
    // 0.
    for (const char* c = dump; *c && *c != ':' && pos < SDIM; ++c) {
      if (*c == '+') continue;
      if (*c >= '1' && *c <= '9') content[pos] = unsigned(*c - '0');
      ++pos;
    }
  }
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
  if (!numbers_dump) numbers_dump = new (std::nothrow) char[DUMP_LENGTH + 1];
  assert(numbers_dump);
  write_dump(*this, numbers_dump);
  return numbers_dump;
}

void Numbers::reset() { std::memset(content, 0, sizeof content); }

void Numbers::set_contents(const Numbers& numbers, const bool* mask) {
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

Puzzle::Puzzle(const char* dump) : Numbers(nullptr), givens(dump), marks(nullptr), puzzle_dump(nullptr) {
  // Must come first: it copies the givens into content and builds the tables that set() relies on.
  // As set() ignores given cells, the current numbers in the text cannot replace a given.
  reset();
  const char* colon = dump ? std::strchr(dump, ':') : nullptr;
  if (colon) {
    Numbers current(colon + 1);
    for (unsigned int p = 0; p < SDIM; ++p)
      if (unsigned int n = current.get(p)) set(p, n);
    const char* second = std::strchr(colon + 1, ':');
    if (second) marks = Numbers(second + 1);
  }
  assert(!puzzle_dump);
}

Puzzle::Puzzle(unsigned int givens_count, bool symmetric)
    : Numbers(nullptr), givens(nullptr), marks(nullptr), puzzle_dump(nullptr) {
  if (givens_count == 0)
    clear_givens();
  else
    generate(givens_count, symmetric);
  assert(!puzzle_dump);
}

Puzzle::Puzzle(const Puzzle& other)
    : Numbers(other), givens(other.givens), marks(other.marks), puzzle_dump(nullptr) {
  // The tables are copied as they are instead of being recomputed; a table added to the class has
  // to be added here and in operator= as well.
  std::memcpy(possibles, other.possibles, sizeof possibles);
  std::memcpy(possibles_count, other.possibles_count, sizeof possibles_count);
  std::memcpy(free_count_key, other.free_count_key, sizeof free_count_key);
  std::memcpy(unit_count, other.unit_count, sizeof unit_count);
  std::memcpy(unit_mask, other.unit_mask, sizeof unit_mask);
  std::memcpy(unit_dup, other.unit_dup, sizeof unit_dup);
}

Puzzle& Puzzle::operator=(const Puzzle& other) {
  Numbers::operator=(other);
  givens = other.givens;
  marks = other.marks;
  std::memcpy(possibles, other.possibles, sizeof possibles);
  std::memcpy(possibles_count, other.possibles_count, sizeof possibles_count);
  std::memcpy(free_count_key, other.free_count_key, sizeof free_count_key);
  std::memcpy(unit_count, other.unit_count, sizeof unit_count);
  std::memcpy(unit_mask, other.unit_mask, sizeof unit_mask);
  std::memcpy(unit_dup, other.unit_dup, sizeof unit_dup);
  return *this;
}

Puzzle::~Puzzle() { delete[] puzzle_dump; }

const char* Puzzle::get_dump() const {
  if (!puzzle_dump) puzzle_dump = new (std::nothrow) char[PUZZLE_DUMP_LENGTH + 1];
  assert(puzzle_dump);
  // The NUL is copied too, so the text of an untouched puzzle ends here. Otherwise a colon
  // replaces it at index 89, the current numbers take 90 to 178, a second colon 179 and the marks
  // 180 to 268, with the NUL at 269. Marks alone do not count as a change and are then left out.
  std::memcpy(puzzle_dump, givens.get_dump(), DUMP_LENGTH + 1);
  if (!untouched()) {
    puzzle_dump[DUMP_LENGTH] = ':';
    // The qualified call picks the base version; a plain get_dump() would call this method again
    // without end.
    std::memcpy(puzzle_dump + DUMP_LENGTH + 1, Numbers::get_dump(), DUMP_LENGTH);
    puzzle_dump[2 * DUMP_LENGTH + 1] = ':';
    std::memcpy(puzzle_dump + 2 * DUMP_LENGTH + 2, marks.get_dump(), DUMP_LENGTH + 1);
  }
  return puzzle_dump;
}

void Puzzle::reset() { reset(true); }

void Puzzle::reset(bool clear_marks) {
  for (unsigned int p = 0; p < SDIM; ++p) content[p] = givens.get(p);
  recompute_all();
  if (clear_marks) marks.reset();
}

// A cell's possible numbers depend only on the other 20 cells of its units:
// a number is blocked when a unit holds it, except the cell's own number,
// which is blocked only when a unit holds it more than once.
void Puzzle::compute_numbers(Pos pos) {
  const uint8_t* unit = CELLS.unit[pos];
  unsigned int held = unit_mask[unit[0]] | unit_mask[unit[1]] | unit_mask[unit[2]];
  unsigned int dup = unit_dup[unit[0]] | unit_dup[unit[1]] | unit_dup[unit[2]];
  unsigned int own = 1u << content[pos];
  // A 5 that stands once in its units does not block itself; a second 5 in the row sets the bit in
  // dup and blocks it for both cells, so both become errors. In an empty cell own is bit 0, which
  // no unit mask contains.
  unsigned int blocked = (held & ~own) | (dup & own);
  unsigned int mask = (~blocked & NUMBER_BITS) | 1u;
  uint8_t count = CELLS.bit_count[mask];
  possibles[pos] = uint16_t(mask);
  possibles_count[pos] = count;
  free_count_key[pos] = content[pos] ? FILLED_KEY : count;
}

void Puzzle::recompute_all() {
  std::memset(unit_count, 0, sizeof unit_count);
  std::memset(unit_mask, 0, sizeof unit_mask);
  std::memset(unit_dup, 0, sizeof unit_dup);
  for (unsigned int p = 0; p < SDIM; ++p) {
    unsigned int n = content[p];
    if (!n) continue;
    for (unsigned int u : CELLS.unit[p]) {
      if (++unit_count[u][n] > 1) unit_dup[u] |= uint16_t(1u << n);
      unit_mask[u] |= uint16_t(1u << n);
    }
  }
  for (unsigned int p = 0; p < SDIM; ++p) compute_numbers(p);
  // Entries 81 to 95 belong to no cell; the filled key keeps the block scan in next_free from
  // choosing them.
  std::memset(free_count_key + SDIM, FILLED_KEY, sizeof free_count_key - SDIM);
}

// Changes one cell and brings the table up to date. The table depends only
// on the current numbers, so a change is made as a removal and an entry,
// each with a shortcut when no other cell of the units holds the number.
void Puzzle::enter(Pos pos, unsigned int number) {
  const uint8_t* unit = CELLS.unit[pos];
  const uint8_t* peers = CELLS.peers[pos];
  unsigned int old = content[pos];
  if (old) {
    unsigned int bit = 1u << old;
    // True when no other cell in the row, column and region holds the number, so the removal
    // changes no other cell's duplicate state.
    bool alone = unit_count[unit[0]][old] == 1 && unit_count[unit[1]][old] == 1 &&
                 unit_count[unit[2]][old] == 1;
    for (unsigned int i = 0; i < 3; ++i) {
      unsigned int u = unit[i];
      unsigned int left = --unit_count[u][old];
      if (left == 0) unit_mask[u] &= uint16_t(~bit);
      if (left < 2) unit_dup[u] &= uint16_t(~bit);
    }
    content[pos] = 0;
    if (alone) {
      // The cell's own possibilities stay; peers may regain the number.
      for (unsigned int i = 0; i < 20; ++i) {
        unsigned int q = peers[i];
        const uint8_t* qu = CELLS.unit[q];
        // A peer may also see the number through a unit that pos is not in, and then it stays
        // blocked. Otherwise the bit was clear until now, because the peer shares a unit with pos,
        // and the count rises by exactly one.
        if ((unit_mask[qu[0]] | unit_mask[qu[1]] | unit_mask[qu[2]]) & bit) continue;
        possibles[q] |= uint16_t(bit);
        ++possibles_count[q];
        if (free_count_key[q] != FILLED_KEY) ++free_count_key[q];
      }
      free_count_key[pos] = possibles_count[pos];
    } else {
      compute_numbers(pos);
      for (unsigned int i = 0; i < 20; ++i) compute_numbers(peers[i]);
    }
  }
  if (number) {
    unsigned int bit = 1u << number;
    // Read before the counts change. The cell is empty at this point, so the bit means that none
    // of its units holds the number.
    bool free = possibles[pos] & bit;
    for (unsigned int i = 0; i < 3; ++i) {
      unsigned int u = unit[i];
      if (++unit_count[u][number] > 1) unit_dup[u] |= uint16_t(bit);
      unit_mask[u] |= uint16_t(bit);
    }
    content[pos] = number;
    if (free) {
      // No peer holds the number: it only becomes impossible for them.
      for (unsigned int i = 0; i < 20; ++i) {
        unsigned int q = peers[i];
        // Already blocked through another unit; counting down again would make the count too
        // small.
        if (!(possibles[q] & bit)) continue;
        possibles[q] &= uint16_t(~bit);
        --possibles_count[q];
        if (free_count_key[q] != FILLED_KEY) --free_count_key[q];
      }
      free_count_key[pos] = FILLED_KEY;
    } else {
      compute_numbers(pos);
      for (unsigned int i = 0; i < 20; ++i) compute_numbers(peers[i]);
    }
  }
}

void Puzzle::set(Pos pos, unsigned int number) {
  assert(pos <= Pos::last());
  assert(0 <= number && number <= DIM);
  if (givens.get(pos) != 0) return;
  if (content[pos] == number) return;
  enter(pos, number);
}

bool Puzzle::given(Pos pos) const {
  assert(pos <= Pos::last());
  return givens.get(pos) != 0;
}

bool Puzzle::marked(Pos pos) const {
  assert(pos <= Pos::last());
  return marks.get(pos) != 0;
}

bool Puzzle::correct(Pos pos) const {
  // A filled cell loses the bit of its own number only through a duplicate. An empty cell always
  // has bit 0, so there the count decides: with no number left it is an error.
  return possibles_count[pos] != 0 && ((possibles[pos] >> content[pos]) & 1u);
}

bool Puzzle::error(Pos pos) const {
  assert(pos <= Pos::last());
  return !correct(pos);
}

bool Puzzle::ambiguous(Pos pos) const {
  assert(pos <= Pos::last());
  // The count includes the cell's own number, so more than one means that another number would fit
  // as well.
  return content[pos] != 0 && possibles_count[pos] > 1;
}

bool Puzzle::possible_number(Pos pos, unsigned int number) const {
  assert(pos <= Pos::last());
  assert(0 <= number && number <= DIM);
  return (possibles[pos] >> number) & 1u;
}

unsigned int Puzzle::numbers_count(Pos pos) const {
  assert(pos <= Pos::last());
  return possibles_count[pos];
}

unsigned int Puzzle::next_number(Pos pos) const {
  assert(pos <= Pos::last());
  if (unsigned int g = givens.get(pos)) return g;
  // Possible numbers above the current one; 0 (always possible) otherwise.
  unsigned int above = possibles[pos] & ~((2u << content[pos]) - 1u);
  // With 3 in the cell and 2, 3, 5 and 8 possible, (2 << 3) - 1 = 15 clears bits 0 to 3 and the
  // result is 5. From 8 nothing is left above, and the 0 returned empties the cell when passed to
  // set().
  return lowest_bit(above);
}

Pos Puzzle::next_free(Pos pos) const {
  if (pos > Pos::last()) {
    // Out of the board: the plain cyclic scan, wrapping as unsigned does.
    Pos best = SDIM;
    unsigned int best_count = FILLED_KEY;
    for (unsigned int k = 1; k <= SDIM; ++k) {
      unsigned int q = (pos + k) % SDIM;
      if (free_count_key[q] < best_count) {
        best = q;
        best_count = free_count_key[q];
      }
    }
    return best;
  }
  // The smallest key, then its first cell in the order pos + 1 .. 80, 0 .. pos.
  uint64_t low = 0, high = 0;
#ifdef __SSE2__
  __m128i block[6];
  __m128i least = _mm_set1_epi8(char(FILLED_KEY));
  for (unsigned int i = 0; i < 6; ++i) {
    block[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(free_count_key + 16 * i));
    least = _mm_min_epu8(least, block[i]);
  }
  // Folds the 16 minima into the lowest byte by comparing with a copy shifted down by 8, 4, 2 and
  // 1 bytes.
  least = _mm_min_epu8(least, _mm_srli_si128(least, 8));
  least = _mm_min_epu8(least, _mm_srli_si128(least, 4));
  least = _mm_min_epu8(least, _mm_srli_si128(least, 2));
  least = _mm_min_epu8(least, _mm_srli_si128(least, 1));
  unsigned int min_key = unsigned(_mm_cvtsi128_si32(least)) & 0xFF;
  if (min_key == FILLED_KEY) return SDIM;
  least = _mm_set1_epi8(char(min_key));
  for (unsigned int i = 0; i < 6; ++i) {
    // One bit per byte that equals the smallest key. Blocks 0 to 3 fill low with cells 0 to 63,
    // blocks 4 and 5 fill high from cell 64 on.
    uint64_t bits = uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block[i], least)));
    if (i < 4)
      low |= bits << (16 * i);
    else
      high |= bits << (16 * (i - 4));
  }
#else
  unsigned int min_key = FILLED_KEY;
  for (unsigned int q = 0; q < SDIM; ++q)
    if (free_count_key[q] < min_key) min_key = free_count_key[q];
  if (min_key == FILLED_KEY) return SDIM;
  for (unsigned int q = 0; q < SDIM; ++q)
    if (free_count_key[q] == min_key) (q < 64 ? low : high) |= uint64_t(1) << (q % 64);
#endif
  unsigned int start = pos + 1;  // 81 after the last cell: nothing above it
  // Shifting by 64 or more is undefined, hence the separate case from start 64 on. After cell 70
  // start is 71: nothing of low remains, and high keeps bits 7 and up, which are cells 71 to 80.
  uint64_t low_after = start < 64 ? low & (~uint64_t(0) << start) : 0;
  uint64_t high_after = start < 64 ? high : high & (~uint64_t(0) << (start - 64));
  if (low_after) return unsigned(__builtin_ctzll(low_after));
  if (high_after) return 64 + unsigned(__builtin_ctzll(high_after));
  if (low) return unsigned(__builtin_ctzll(low));
  // Some cell has the smallest key, so high cannot be zero here, a value for which __builtin_ctzll
  // has no defined result.
  return 64 + unsigned(__builtin_ctzll(high));
}

// Judged by the rules alone, without a stored solution: each cell is filled and none repeats a
// number in its units.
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
  marks.set(pos, marks.get(pos) == 0 ? 1 : 0);
}

void Puzzle::set_givens(const Numbers& numbers, const bool* mask) {
  givens.set_contents(numbers, mask);
  reset();
}

void Puzzle::clear_givens() {
  givens.reset();
  reset();
}

}  // namespace Zifora
