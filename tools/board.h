// The text board, a puzzle as scripts/play shows it: "[5]" is a given,
// " 5 " an entered number, "!5!" a given or entered number that breaks a
// rule, and " . " an empty cell. A "*" on a cell's right is its mark; after
// a bracketed number it stands outside the brackets where there is room.
// With notes, each row takes three lines and an empty cell shows its notes
// at their places (1 top left ... 9 bottom right). The cursor's cell is
// framed as ">5<", and the status line stands under the board.
#ifndef ZIFORA_TOOLS_BOARD_H
#define ZIFORA_TOOLS_BOARD_H

#include <string>

#include "engine/puzzle.h"
#include "game/notes.h"

namespace Zifora {
namespace Tool {

/// The last line of a board that is not solved.
extern const char BOARD_LEGEND[];

/// Reads into puzzle 81 cells (digits, with '.', '0' or '_' for empty) or
/// the text form of the list file (89 or 269 characters); false for
/// anything else.
bool read_board_puzzle(const std::string& text, Puzzle& puzzle);

/// Whether a given breaks a rule; the puzzle then has no solution.
bool givens_break_a_rule(const Puzzle& puzzle);

/// Returns the text with each control character turned into a blank, as
/// import writes a description.
std::string printable(std::string text);

/// Returns the board's lines, each ended by '\n'. The notes are shown
/// unless they are empty, the cursor stands on cell cursor (none for -1),
/// the status line follows unless it is empty, and colour adds ANSI escapes.
std::string format_board(const Puzzle& puzzle, const ZiforaPlugin::Notes& notes, bool colour,
                         int cursor = -1, const std::string& status = "");

}  // namespace Tool
}  // namespace Zifora

#endif
