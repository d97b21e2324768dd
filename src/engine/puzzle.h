// Cell positions, grids of 81 numbers with their text form, and the puzzle:
// current numbers, givens, marks, the possible numbers and the rules.
#ifndef ZIFORA_PUZZLE_H
#define ZIFORA_PUZZLE_H

#include <cassert>
#include <cstdint>

#include "engine/units.h"

namespace Zifora {

class Random;

constexpr unsigned int DIM = 9;    // largest number; rows, columns, regions
constexpr unsigned int SDIM = 81;  // cells

// A cell position 0..80, row by row from the top left; 81 is no position.
class Pos {
 public:
  constexpr Pos(unsigned int pos = 0) : pos(pos) {}
  constexpr operator unsigned int() const { return pos; }

  static constexpr Pos last() { return SDIM - 1; }
  constexpr unsigned int row() const { return pos / DIM; }
  constexpr unsigned int col() const { return pos % DIM; }
  constexpr unsigned int region() const { return col() / 3 + (row() / 3) * 3; }

  Pos& operator++() {
    ++pos;
    return *this;
  }
  Pos operator++(int) {
    Pos old = *this;
    ++pos;
    return old;
  }
  Pos& operator--() {
    --pos;
    return *this;
  }
  Pos operator--(int) {
    Pos old = *this;
    --pos;
    return old;
  }

 private:
  unsigned int pos;
};

// A grid of 81 numbers 0..9 (0 = empty) and its text form of 89 characters.
class Numbers {
  friend class Puzzle;

 public:
  // Reads the numbers text form leniently; null gives an empty grid.
  explicit Numbers(const char* dump = nullptr);
  // Copies the numbers; the text buffer is never shared.
  Numbers(const Numbers& other);
  Numbers& operator=(const Numbers& other);
  virtual ~Numbers();

  // The numbers text form; valid until the next call or destruction.
  virtual const char* get_dump() const;
  virtual void reset();
  // Takes numbers.get(p) where mask[p] is true, 0 elsewhere (81 flags).
  // For plain grids only, never for a puzzle's current numbers.
  virtual void set_contents(const Numbers& numbers, const bool* mask);
  virtual void set(Pos pos, unsigned int number);
  virtual unsigned int get(Pos pos) const;

 protected:
  unsigned int content[SDIM];
  mutable char* numbers_dump;
};

// The state of one game and its rules.
class Puzzle : public Numbers {
 public:
  // Reads the puzzle text form leniently; null gives an empty puzzle.
  explicit Puzzle(const char* dump = nullptr);
  // Empty for 0 givens, otherwise a newly generated puzzle.
  Puzzle(unsigned int givens_count, bool symmetric, Random& random);
  // Copies numbers, givens, marks and the possible numbers; text buffers
  // are never shared.
  Puzzle(const Puzzle& other);
  Puzzle& operator=(const Puzzle& other);
  ~Puzzle() override;

  // Givens, then ":" current numbers ":" marks unless untouched and
  // without a mark.
  const char* get_dump() const override;
  // Same as reset(true).
  void reset() override;
  // Enters number (0 empties) unless the cell is given.
  void set(Pos pos, unsigned int number) final;
  // Current numbers back to the givens; marks cleared when asked.
  virtual void reset(bool clear_marks);

  bool given(Pos pos) const;
  bool marked(Pos pos) const;
  bool error(Pos pos) const;
  bool ambiguous(Pos pos) const;
  bool possible_number(Pos pos, unsigned int number) const;
  unsigned int numbers_count(Pos pos) const;
  // The next possible number after the current one, 0 after the last.
  unsigned int next_number(Pos pos) const;
  // The empty cell with the fewest possible numbers, searched cyclically
  // from the cell after pos; 81 when no cell is empty.
  Pos next_free(Pos pos) const;
  bool solved() const;
  bool untouched() const;

  void toggle_mark(Pos pos);
  void set_givens(const Numbers& numbers, const bool* mask);
  void clear_givens();
  // A new puzzle with exactly givens_count givens and one solution, drawn
  // from random.
  void generate(unsigned int givens_count, bool symmetric, Random& random);

 private:
  bool correct(Pos pos) const;
  void compute_numbers(Pos pos);
  void recompute_all();
  void enter(Pos pos, unsigned int number);
  void add_number(Pos pos, unsigned int number);
  void remove_number(Pos pos, unsigned int number);
  void covered(unsigned int number, uint64_t* cells) const;
  void count_up(const uint64_t* cells);
  void count_down(const uint64_t* cells);
  void copy_table(const Puzzle& other);
  // Possible numbers of a cell as bits 0..9 (bit 0 always set).
  unsigned int possibles(Pos pos) const;
  unsigned int possibles_count(Pos pos) const;

  Numbers givens;
  Numbers marks;
  // The possible numbers follow from these per unit (rows 0..8, columns
  // 9..17, regions 18..26): how many cells hold each number, the numbers
  // held, and the numbers held more than once.
  uint8_t unit_count[27][DIM + 1];
  uint16_t unit_mask[27];
  uint16_t unit_dup[27];
  // For each number, the rows, columns and regions holding it (9 bits each).
  uint16_t units_with[DIM + 1][3];
  // Cells as bit boards: cells 0..63 in the first word, 64..80 in the second.
  uint64_t empty_cells[2];
  // possibles_count of the empty cells, bit-sliced: bit b of each count.
  uint64_t count_bits[4][2];
  mutable char* puzzle_dump;
};

// The assertion texts compare unsigned values with 0 on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtype-limits"

// A cell's possible numbers depend only on the other 20 cells of its units:
// a number is blocked when a unit holds it, except the cell's own number,
// which is blocked only when a unit holds it more than once.
inline unsigned int Puzzle::possibles(Pos pos) const {
  const auto& unit = UNIT_TABLES.cell_units[pos];
  unsigned int held = unit_mask[unit[0]] | unit_mask[unit[1]] | unit_mask[unit[2]];
  unsigned int dup = unit_dup[unit[0]] | unit_dup[unit[1]] | unit_dup[unit[2]];
  unsigned int own = 1u << content[pos];
  unsigned int blocked = (held & ~own) | (dup & own);
  return (~blocked & 0x3FEu) | 1u;
}

inline unsigned int Puzzle::possibles_count(Pos pos) const {
  return unsigned(bits(possibles(pos) & ALL_DIGITS));
}

inline void Puzzle::set(Pos pos, unsigned int number) {
  assert(pos <= Pos::last());
  assert(0 <= number && number <= DIM);
  if (givens.content[pos] != 0) return;
  if (content[pos] == number) return;
  enter(pos, number);
}

inline bool Puzzle::given(Pos pos) const {
  assert(pos <= Pos::last());
  return givens.content[pos] != 0;
}

inline bool Puzzle::correct(Pos pos) const {
  unsigned int mask = possibles(pos);
  return (mask & ALL_DIGITS) != 0 && ((mask >> content[pos]) & 1u);
}

inline bool Puzzle::error(Pos pos) const {
  assert(pos <= Pos::last());
  return !correct(pos);
}

inline bool Puzzle::possible_number(Pos pos, unsigned int number) const {
  assert(pos <= Pos::last());
  assert(0 <= number && number <= DIM);
  return (possibles(pos) >> number) & 1u;
}

inline unsigned int Puzzle::numbers_count(Pos pos) const {
  assert(pos <= Pos::last());
  return possibles_count(pos);
}

inline unsigned int Puzzle::next_number(Pos pos) const {
  assert(pos <= Pos::last());
  if (unsigned int g = givens.content[pos]) return g;
  // Possible numbers above the current one; 0 (always possible) otherwise.
  unsigned int above = possibles(pos) & ~((2u << content[pos]) - 1u);
  return above ? unsigned(lowest(above)) : 0;
}

#pragma GCC diagnostic pop

}  // namespace Zifora

#endif
