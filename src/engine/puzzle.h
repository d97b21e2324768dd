// Cell positions, grids of 81 numbers with their text form, and the puzzle
// with its current numbers, givens, marks, possible numbers and rules.
#ifndef ZIFORA_PUZZLE_H
#define ZIFORA_PUZZLE_H

#include <cassert>
#include <cstdint>

#include "engine/units.h"

namespace Zifora {

class Random;

/// The largest number, which is also the count of rows, of columns and of
/// regions.
constexpr unsigned int DIM = 9;
constexpr unsigned int SDIM = 81;  ///< The count of cells.

/// A cell position 0..80, row by row from the top left; 81 is no position.
class Pos {
 public:
  constexpr Pos(unsigned int pos = 0) : pos(pos) {}
  constexpr operator unsigned int() const { return pos; }

  static constexpr Pos last() { return SDIM - 1; }
  constexpr unsigned int row() const { return pos / DIM; }
  constexpr unsigned int col() const { return pos % DIM; }
  /// The region 0..8, numbered row by row from the top left.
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

/// A grid of 81 numbers 0..9 (0 for empty) and its text form of 89
/// characters.
class Numbers {
  friend class Puzzle;

 public:
  /// Reads a grid from its text form leniently (see read_grid_leniently());
  /// null gives an empty grid.
  explicit Numbers(const char* dump = nullptr);
  /// Copies the numbers; the text buffer is never shared.
  Numbers(const Numbers& other);
  Numbers& operator=(const Numbers& other);
  virtual ~Numbers();

  /// Returns the grid's text form (89 characters). The text stays valid
  /// until the next call or the object's destruction.
  virtual const char* get_dump() const;
  /// Empties every cell.
  virtual void reset();
  /// Copies numbers.get(p) into each cell p whose flag mask[p] is true and
  /// empties the others; mask holds 81 flags. Meant for plain grids, never
  /// for a puzzle's current numbers.
  virtual void set_contents(const Numbers& numbers, const bool* mask);
  /// Puts number 0..9 (0 for empty) into the cell.
  virtual void set(Pos pos, unsigned int number);
  /// Returns the cell's number 0..9 (0 for empty).
  virtual unsigned int get(Pos pos) const;

 protected:
  unsigned int content[SDIM];
  mutable char* numbers_dump;
};

/// The state of one game and its rules.
class Puzzle : public Numbers {
 public:
  /// Reads a puzzle from its text form leniently: the givens' grid, then
  /// optionally ':' and the current numbers and ':' and the marks. Null
  /// gives an empty puzzle.
  explicit Puzzle(const char* dump = nullptr);
  /// Makes an empty puzzle for 0 givens, otherwise generates one as
  /// generate() does.
  Puzzle(unsigned int givens_count, bool symmetric, Random& random);
  /// Copies the numbers, givens, marks and possible numbers; the text
  /// buffers are never shared.
  Puzzle(const Puzzle& other);
  Puzzle& operator=(const Puzzle& other);
  ~Puzzle() override;

  /// Returns the puzzle's text form: the givens' grid, followed by ':' with
  /// the current numbers and ':' with the marks unless the puzzle is
  /// untouched and has no mark. The text stays valid until the next call or
  /// the object's destruction.
  const char* get_dump() const override;
  /// Does the same as reset(true).
  void reset() override;
  /// Enters number 0..9 (0 empties the cell) unless the cell is given.
  void set(Pos pos, unsigned int number) final;
  /// Sets the current numbers back to the givens, and clears the marks
  /// when clear_marks is true.
  virtual void reset(bool clear_marks);

  bool given(Pos pos) const;
  bool marked(Pos pos) const;
  /// Whether the cell's number also stands in one of its units, or the
  /// empty cell has no possible number left.
  bool error(Pos pos) const;
  /// Whether the cell holds a number while another number would be possible
  /// there too.
  bool ambiguous(Pos pos) const;
  /// Whether number 1..9 breaks no rule in the cell; 0 is always possible.
  bool possible_number(Pos pos, unsigned int number) const;
  /// Returns how many of the numbers 1..9 are possible in the cell.
  unsigned int numbers_count(Pos pos) const;
  /// Returns the smallest possible number above the cell's current one, or
  /// 0 when there is none; a given cell returns its given.
  unsigned int next_number(Pos pos) const;
  /// Returns the empty cell with the fewest possible numbers, searched
  /// cyclically from the cell after pos, or 81 when no cell is empty.
  Pos next_free(Pos pos) const;
  /// Whether every cell holds a number and none breaks a rule.
  bool solved() const;
  /// Whether the current numbers are exactly the givens.
  bool untouched() const;

  void toggle_mark(Pos pos);
  /// Makes the numbers flagged in mask (81 flags) the givens, as
  /// Numbers::set_contents() does, and resets the puzzle to them without
  /// marks.
  void set_givens(const Numbers& numbers, const bool* mask);
  /// Removes every given and empties the puzzle.
  void clear_givens();
  /// Replaces the puzzle by a new one with exactly givens_count givens (at
  /// least MINIMUM_GIVENS) and exactly one solution, drawn from random. With
  /// symmetric, the givens are symmetric about the centre.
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
  // The possible numbers of a cell as bits 0..9 (bit 0 is always set).
  unsigned int possibles(Pos pos) const;
  unsigned int possibles_count(Pos pos) const;

  Numbers givens;
  Numbers marks;
  // The possible numbers follow from these tables, one row for each unit
  // (rows 0..8, columns 9..17, regions 18..26): how many cells hold each
  // number, the numbers held, and the numbers held more than once.
  uint8_t unit_count[27][DIM + 1];
  uint16_t unit_mask[27];
  uint16_t unit_dup[27];
  // For each number, the rows, columns and regions holding it (9 bits each).
  uint16_t units_with[DIM + 1][3];
  // Cells as bit boards: cells 0..63 in the first word, 64..80 in the second.
  uint64_t empty_cells[2];
  // The possibles_count() of every empty cell, bit-sliced: count_bits[b]
  // holds bit b of each count.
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
