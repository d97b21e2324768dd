// What the painter draws: one state of the board, put together by the game
// screen. Plain C++: no VDR header.
#ifndef ZIFORA_BOARDSTATE_H
#define ZIFORA_BOARDSTATE_H

#include <array>
#include <cstdint>
#include <string>

#include "puzzle.h"

namespace ZiforaPlugin {

// How a cell is coloured, in the order the states win over each other.
enum CellState { CELL_PLAIN, CELL_GIVEN, CELL_MARKED, CELL_ERROR, CELL_AMBIGUOUS, CELL_STATES };

struct BoardState {
  const Zifora::Puzzle* puzzle = nullptr;
  Zifora::Pos cursor = 0;
  const char* message = nullptr;  // the message box's text; null: no box
  std::string status;             // the status line's text (shown where the style has one)
  // Small digits in a cell without a number, bit n for digit n (1..9), each
  // in its place of the cell's 3 x 3 grid: notes, possible numbers as digits.
  std::array<uint16_t, 81> small_digits{};
  // Later features add their fields here (a digit to highlight, hint cells)
  // and the painter reads them; it never changes the state.
  // The settings that change what is drawn.
  bool mark_errors = true;
  bool mark_ambiguous = true;
  bool show_possibles_pattern = false;
  int transparency = 50;  // percent, 0..100
};

// Given, else marked, else a rule broken (when marked), else ambiguous (when marked).
CellState cell_state(const BoardState& state, Zifora::Pos pos);

}  // namespace ZiforaPlugin

#endif
