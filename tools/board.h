// The text board: a puzzle as scripts/play shows it, [5] a given, " 5 " an
// entered number, !5! a number that breaks a rule (given or entered),
// " . " an empty cell, "*" on a cell's right its mark (after a bracketed
// number where there is room); with notes, three lines a row and the notes
// of an empty cell at their places (1 top left ... 9 bottom right); the
// cursor cell framed as ">5<", the status line under the board.
#ifndef ZIFORA_TOOLS_BOARD_H
#define ZIFORA_TOOLS_BOARD_H

#include <string>

#include "engine/puzzle.h"
#include "game/notes.h"

namespace Zifora {
namespace Tool {

// The last line of a board that is not solved.
extern const char BOARD_LEGEND[];

// Reads 81 cells (digits; '.', '0' or '_' empty) or the text form of the
// list file (89 or 269 characters); false for anything else.
bool read_board_puzzle(const std::string& text, Puzzle& puzzle);

// Whether a given breaks a rule: the puzzle then has no solution.
bool givens_break_a_rule(const Puzzle& puzzle);

// The text with each control character as a blank, as import writes a
// description.
std::string printable(std::string text);

// The board's lines, each ended by '\n'; notes shown unless they are empty;
// the cursor on cell cursor (none for -1); the status line unless empty;
// coloured with ANSI escapes when asked.
std::string format_board(const Puzzle& puzzle, const ZiforaPlugin::Notes& notes, bool colour,
                         int cursor = -1, const std::string& status = "");

}  // namespace Tool
}  // namespace Zifora

#endif
