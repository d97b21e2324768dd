// What the painter draws: one state of the board, put together by the game
// screen. Plain C++: no VDR header. Later features add fields here.
#ifndef ZIFORA_BOARDSTATE_H
#define ZIFORA_BOARDSTATE_H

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
