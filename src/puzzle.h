// Cell positions, grids of 81 numbers with their text form, and the puzzle:
// current numbers, givens, marks, the possible numbers and the rules.
#ifndef ZIFORA_PUZZLE_H
#define ZIFORA_PUZZLE_H

#include <cstdint>

namespace Zifora {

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

  Pos& operator++() { ++pos; return *this; }
  Pos operator++(int) { Pos old = *this; ++pos; return old; }
  Pos& operator--() { --pos; return *this; }
  Pos operator--(int) { Pos old = *this; --pos; return old; }

 private:
  unsigned int pos;
};

// A grid of 81 numbers 0..9 (0 = empty) and its text form of 89 characters.
class Numbers {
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
  Puzzle(unsigned int givens_count, bool symmetric);
  // Copies numbers, givens, marks and the possible numbers; text buffers
  // are never shared.
  Puzzle(const Puzzle& other);
  Puzzle& operator=(const Puzzle& other);
  ~Puzzle() override;

  // Givens, then ":" current numbers ":" marks unless untouched.
  const char* get_dump() const override;
  // Same as reset(true).
  void reset() override;
  // Enters number (0 empties) unless the cell is given.
  void set(Pos pos, unsigned int number) override;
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
  // A new puzzle with exactly givens_count givens and one solution.
  void generate(unsigned int givens_count, bool symmetric);

 private:
  bool correct(Pos pos) const;
  void compute_numbers(Pos pos);
  void recompute_all();
  void enter(Pos pos, unsigned int number);

  Numbers givens;
  Numbers marks;
  // Possible numbers of each cell as bits 0..9 (bit 0 always set).
  uint16_t possibles[SDIM];
  uint8_t possibles_count[SDIM];
  // possibles_count of empty cells, 10 for filled ones (next_free's key);
  // padded for block-wise scanning.
  uint8_t free_count_key[96];
  // Per unit (rows 0..8, columns 9..17, regions 18..26): how many cells hold
  // each number, the numbers held, and the numbers held more than once.
  uint8_t unit_count[27][DIM + 1];
  uint16_t unit_mask[27];
  uint16_t unit_dup[27];
  mutable char* puzzle_dump;
};

}  // namespace Zifora

#endif
