#include "tools/board.h"

#include "engine/puzzletext.h"
#include "engine/units.h"
#include "tools/lines.h"

namespace Zifora {
namespace Tool {

const char BOARD_LEGEND[] = "[5] given   5 entered   !5! breaks a rule   * marked";

namespace {

enum class Kind { given, entered, broken, empty };

// A given breaks a rule where another given of its row, column or box holds
// its number; an entered number breaks one where any number there does.
bool given_breaks_a_rule(const Puzzle& puzzle, Pos pos) {
  if (!puzzle.given(pos)) return false;
  for (int peer : UNIT_TABLES.peers[pos])
    if (puzzle.given(peer) && puzzle.get(peer) == puzzle.get(pos)) return true;
  return false;
}

Kind kind_of(const Puzzle& puzzle, Pos pos) {
  if (puzzle.get(pos) == 0) return Kind::empty;
  if (puzzle.given(pos)) return given_breaks_a_rule(puzzle, pos) ? Kind::broken : Kind::given;
  return puzzle.error(pos) ? Kind::broken : Kind::entered;
}

// The ANSI colour of a cell's text; null for the terminal's own.
const char* cell_colour(Kind kind, bool marked) {
  switch (kind) {
    case Kind::given:
      return marked ? "1;36;42" : "1;36";
    case Kind::broken:
      return marked ? "1;31;42" : "1;31";
    default:
      return marked ? "30;42" : nullptr;
  }
}

const char NOTE_COLOUR[] = "2";

// The reset at the end keeps the colour from running into the frame and the next cell.
std::string paint(const std::string& text, const char* code, bool colour) {
  if (!colour || !code) return text;
  return "\x1b[" + std::string(code) + "m" + text + "\x1b[0m";
}

// Whether the cell shows a number framed by brackets ("[5]", "!5!"). Its
// mark then stands beside it where there is room, so that the frame stays
// whole.
bool bracketed(const Puzzle& puzzle, Pos pos) {
  const Kind kind = kind_of(puzzle, pos);
  return kind == Kind::given || kind == Kind::broken;
}

// Returns a cell's three characters: "[5]", " 5 ", "!5!" or " . ", with a
// mark as "*" on the right unless the mark stands outside (mark_inside
// false).
std::string cell_text(const Puzzle& puzzle, Pos pos, bool mark_inside = true) {
  const Kind kind = kind_of(puzzle, pos);
  const char left = kind == Kind::given ? '[' : kind == Kind::broken ? '!' : ' ';
  const char right = puzzle.marked(pos) && mark_inside ? '*' : kind == Kind::given ? ']' : left;
  const unsigned number = puzzle.get(pos);
  return {left, number ? char('0' + number) : '.', right};
}

std::string painted_cell(const Puzzle& puzzle, Pos pos, const std::string& text, bool colour) {
  return paint(text, cell_colour(kind_of(puzzle, pos), puzzle.marked(pos)), colour);
}

// Returns line sub (0..2) of a cell of a board with notes, four characters
// wide.
std::string noted_cell(const Puzzle& puzzle, const ZiforaPlugin::Notes& notes, Pos pos,
                       unsigned sub, bool colour) {
  if (puzzle.get(pos) == 0 && notes.any(pos)) {
    std::string digits;
    for (unsigned number = sub * 3 + 1; number <= sub * 3 + 3; ++number)
      digits += notes.has(pos, number) ? char('0' + number) : ' ';
    if (sub == 1 && puzzle.marked(pos)) return painted_cell(puzzle, pos, digits + "*", colour);
    return paint(digits, NOTE_COLOUR, colour) + " ";
  }
  if (sub == 1 && puzzle.marked(pos) && bracketed(puzzle, pos))
    return painted_cell(puzzle, pos, cell_text(puzzle, pos, false), colour) + "*";
  if (sub == 1) return painted_cell(puzzle, pos, cell_text(puzzle, pos), colour) + " ";
  return "    ";
}

}  // namespace

std::string printable(std::string text) {
  for (char& c : text)
    if ((c >= 0 && c < ' ') || c == 0x7f) c = ' ';
  return text;
}

bool givens_break_a_rule(const Puzzle& puzzle) {
  for (unsigned p = 0; p < SDIM; ++p)
    if (given_breaks_a_rule(puzzle, p)) return true;
  return false;
}

bool read_board_puzzle(const std::string& text, Puzzle& puzzle) {
  if (is_puzzle_text(text)) {
    puzzle = Puzzle(text.c_str());
    return true;
  }
  std::string cells, error;
  // Refused text returns before puzzle is touched, so the caller's puzzle stays as it was.
  if (text.size() != SDIM || !parse_puzzle(text, cells, error)) return false;
  Numbers numbers;
  bool all[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) {
    numbers.set(p, unsigned(cells[p] - '0'));
    all[p] = true;
  }
  puzzle = Puzzle();
  puzzle.set_givens(numbers, all);
  return true;
}

std::string format_board(const Puzzle& puzzle, const ZiforaPlugin::Notes& notes, bool colour,
                         int cursor, const std::string& status) {
  const bool noted = !notes.empty();
  const std::string rule = noted ? "+----------------+----------------+----------------+\n"
                                 : "+-------------+-------------+-------------+\n";
  std::string board = rule;
  for (unsigned row = 0; row < DIM; ++row) {
    for (unsigned sub = 0; sub < (noted ? 3u : 1u); ++sub) {
      board += '|';
      // On the cursor's line, the blanks left and right of its cell become > and <.
      const bool cursor_line = !noted || sub == 1;
      bool after_cursor = false;
      // A bracketed number's mark goes into the blank after it, where no
      // cursor frame stands.
      bool mark_after = false;
      for (unsigned col = 0; col < DIM; ++col) {
        const Pos pos = row * DIM + col;
        const bool at_cursor = cursor_line && int(pos) == cursor;
        board += at_cursor ? '>' : after_cursor ? '<' : mark_after ? '*' : ' ';
        const bool before_cursor = cursor_line && col % 3 != 2 && int(pos) + 1 == cursor;
        mark_after =
            !noted && puzzle.marked(pos) && bracketed(puzzle, pos) && !at_cursor && !before_cursor;
        std::string cell =
            noted ? noted_cell(puzzle, notes, pos, sub, colour)
                  : painted_cell(puzzle, pos, cell_text(puzzle, pos, !mark_after), colour);
        // A noted cell's fourth character is a blank, which takes the cursor's
        // right frame.
        if (at_cursor && noted && cell.back() == ' ') {
          cell.back() = '<';
          after_cursor = false;
        } else {
          after_cursor = at_cursor;
        }
        board += cell;
        if (col % 3 == 2) {
          board += after_cursor ? "<|" : mark_after ? "*|" : " |";
          after_cursor = false;
          mark_after = false;
        }
      }
      board += '\n';
    }
    if (row % 3 == 2) board += rule;
  }
  if (!status.empty()) board += printable(status) + "\n";
  return board + (puzzle.solved() ? "every cell filled, no rule broken" : BOARD_LEGEND) + "\n";
}

}  // namespace Tool
}  // namespace Zifora
