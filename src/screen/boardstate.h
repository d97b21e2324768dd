// What the painter draws: one complete state of the board, put together by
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

/// How a cell is coloured. Of given, marked, error and ambiguous, the first
/// that applies wins. A highlighted number colours only a cell that would
/// otherwise be plain or given. A hint's cells win over everything, and the
/// cells the hint changes are told apart from the cells it rests on.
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

/// One cell as the puzzle has it.
struct BoardCell {
  unsigned number = 0;  ///< 1..9, or 0 if the cell is empty.
  bool given = false;
  bool marked = false;
  bool error = false;  ///< True if the number breaks a rule.
  bool ambiguous = false;
  uint16_t possible = 0;  ///< Bit n is set for each number n (1..9) the cell's peers allow.
};

/// How many of each number are still to place: 9 minus the cells holding it
/// (never below 0), and whether the number is done, that is, placed nine times
/// with none of them breaking a rule.
struct DigitsLeft {
  std::array<unsigned, 10> left{};  ///< Indexed by the number 1..9.
  std::array<bool, 10> done{};      ///< Indexed by the number 1..9.
};

/// Everything the painter needs to draw the board.
struct BoardState {
  std::array<BoardCell, Zifora::SDIM> cells{};
  Zifora::Pos cursor = 0;
  std::string message;  ///< The message box's text; if empty, no box is shown.
  std::string status;   ///< The status line's text, shown if the style has a status line.
  /// The labels of the key help line, shown if the style has one. An empty
  /// label hides its key, which does nothing at the moment.
  std::array<std::string, KEY_COLOURS> key_labels;
  /// What OK does, shown in place of Red, Green and Yellow; if empty, OK does nothing.
  std::string ok_label;
  /// How many of each number (1..9) are still to place.
  DigitsLeft digits_left;
  /// The small digits of each cell without a number: bit n for digit n (1..9),
  /// each drawn in its place of the cell's 3 x 3 grid. They are either the
  /// player's notes or the possible numbers.
  std::array<uint16_t, 81> small_digits{};
  /// True for each cell whose small digits are the possible numbers rather than
  /// the player's notes.
  std::array<bool, 81> possible_digits{};
  /// The cursor cell's number, highlighted in the other cells and in small
  /// digits; 0 if none.
  unsigned highlight = 0;
  bool notes_mode = false;                 ///< If true, the cursor frame has its notes-mode colour.
  std::bitset<Zifora::SDIM> hinted;        ///< The cells a hint shows.
  std::bitset<Zifora::SDIM> hint_changes;  ///< The hinted cells the hint changes.
  /// The small digits a hint removes, drawn crossed out: bit n for digit n.
  std::array<uint16_t, 81> removed_digits{};
  // The settings that change what is drawn. The painter reads the state and
  // never changes it.
  bool mark_errors = true;
  bool mark_ambiguous = true;
  bool show_possibles_pattern = false;
  int transparency = 50;  ///< In percent, 0..100.
};

/// Copies the puzzle's cells into the state.
void set_cells(BoardState& state, const Zifora::Puzzle& puzzle);
/// Returns how many of each number are still to place on these cells.
DigitsLeft digits_left(const std::array<BoardCell, Zifora::SDIM>& cells);
/// Appends a part to the status line, after the parts it already holds.
void add_status(BoardState& state, const std::string& part);

/// Returns how the cell at pos is coloured. The first that applies wins: shown
/// by a hint (changed by it, or what it rests on), given, marked, breaking a
/// rule (if errors are marked), ambiguous (if ambiguity is marked). A cell
/// other than the cursor's that holds the highlighted number is highlighted.
CellState cell_state(const BoardState& state, Zifora::Pos pos);
/// Returns true if a small digit of this number is drawn highlighted.
bool note_highlighted(const BoardState& state, unsigned number);

}  // namespace ZiforaPlugin

#endif
