// What the painter draws: one state of the board, complete, put together by
// the board controller. Plain C++: no VDR header.
#ifndef ZIFORA_BOARDSTATE_H
#define ZIFORA_BOARDSTATE_H

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "engine/puzzle.h"
#include "screen/layout.h"

namespace ZiforaPlugin {

// How a cell is coloured. The first states win over each other in the order
// given, marked, error, ambiguous; a highlighted number only colours a cell
// that would be plain or given; a hint's cells win over everything, those
// it changes told apart from those it rests on.
enum CellState {
  CELL_PLAIN,
  CELL_GIVEN,
  CELL_MARKED,
  CELL_ERROR,
  CELL_AMBIGUOUS,
  CELL_HIGHLIGHT,
  CELL_HINT,
  CELL_HINT_CHANGE,
  CELL_STATES
};

// One cell as the puzzle has it.
struct BoardCell {
  unsigned number = 0;  // 0: empty
  bool given = false;
  bool marked = false;
  bool error = false;  // breaks a rule
  bool ambiguous = false;
  uint16_t possible = 0;  // bit n for each number n (1..9) the cell's peers allow
};

// Each number's count still to place: 9 less the cells holding it (never
// below 0), and whether it is done: placed nine times, none breaking a rule.
struct DigitsLeft {
  std::array<unsigned, 10> left{};  // index 1..9
  std::array<bool, 10> done{};
};

struct BoardState {
  std::array<BoardCell, Zifora::SDIM> cells{};
  Zifora::Pos cursor = 0;
  std::string message;  // the message box's text; empty: no box
  std::string status;   // the status line's text (shown where the style has one)
  // The key help line's labels (shown where the style has one); an empty
  // label hides its key, which does nothing at the moment.
  std::array<std::string, KEY_COLOURS> key_labels;
  // What OK does, shown where Red, Green and Yellow stand; empty: nothing.
  std::string ok_label;
  // How many of each number (1..9) are still to place.
  DigitsLeft digits_left;
  // Small digits in a cell without a number, bit n for digit n (1..9), each
  // in its place of the cell's 3 x 3 grid: notes, possible numbers as digits.
  std::array<uint16_t, 81> small_digits{};
  // Cells whose small digits are the possible numbers, not the player's notes.
  std::array<bool, 81> possible_digits{};
  // The cursor cell's number, highlighted in the other cells and in small digits; 0: none.
  unsigned highlight = 0;
  bool notes_mode = false;                 // the cursor frame in its notes-mode colour
  std::bitset<Zifora::SDIM> hinted;        // the cells a hint shows
  std::bitset<Zifora::SDIM> hint_changes;  // those of them it changes
  // Small digits a hint removes, drawn crossed out: bit n for digit n.
  std::array<uint16_t, 81> removed_digits{};
  // The settings that change what is drawn (the painter reads the state and
  // never changes it).
  bool mark_errors = true;
  bool mark_ambiguous = true;
  bool show_possibles_pattern = false;
  int transparency = 50;  // percent, 0..100
};

// The puzzle's cells into the state.
void set_cells(BoardState& state, const Zifora::Puzzle& puzzle);
// The numbers still to place on these cells.
DigitsLeft digits_left(const std::array<BoardCell, Zifora::SDIM>& cells);
// Adds a part to the status line, after those it holds.
void add_status(BoardState& state, const std::string& part);

// Shown by a hint (changed by it, or what it rests on), else given, else marked, else a rule broken
// (when marked), else ambiguous (when marked). Highlighted: a cell other than the cursor's holding
// the highlighted number.
CellState cell_state(const BoardState& state, Zifora::Pos pos);
// Whether a small digit of this number is drawn highlighted.
bool note_highlighted(const BoardState& state, unsigned number);

}  // namespace ZiforaPlugin

#endif
