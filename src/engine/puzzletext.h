// The puzzle's text forms, each read and written here:
//   the line: 81 cells, '1'..'9' and '.' for empty (the tool's output);
//   the grid: nine groups of nine of '1'..'9' and '_' joined by '+' (89);
//   the puzzle text: the givens' grid alone, or the grids of the givens,
//   the current numbers and the marks ('1') joined by ':' (269).
// The plugin writes only these. SVDRP and the game file read them strictly,
// the tool too but with '.' and '0' also for empty; a list line is read
// leniently.
#ifndef ZIFORA_PUZZLETEXT_H
#define ZIFORA_PUZZLETEXT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/units.h"

namespace Zifora {

class Puzzle;

constexpr size_t LINE_TEXT_LENGTH = 81;
constexpr size_t GRID_TEXT_LENGTH = 89;
constexpr size_t PUZZLE_TEXT_LENGTH = 3 * GRID_TEXT_LENGTH + 2;

// ---- Writing.

// The grid of number_at(0) .. number_at(80), 0 for empty: 89 characters
// and a NUL into out.
template <typename NumberAt>
void write_grid_text(NumberAt number_at, char* out) {
  for (int p = 0; p < CELLS; ++p) {
    if (p > 0 && p % 9 == 0) *out++ = '+';
    const unsigned n = number_at(p);
    *out++ = n ? char('0' + n) : '_';
  }
  *out = '\0';
}

// The givens as a line.
std::string givens_line(const Puzzle& puzzle);

// The givens, current numbers and marks, also when untouched (269).
std::string full_puzzle_text(const Puzzle& puzzle);

// ---- Reading strictly.

// Reads a grid of exactly GRID_TEXT_LENGTH characters at text: '1' up to
// highest as cells, each character of empty as 0, '+' after every ninth
// cell. False at the first character that is not so: bad is its index.
bool read_grid_text(const char* text, unsigned highest, const char* empty, uint8_t* cells,
                    size_t& bad);

// Reads a line of exactly LINE_TEXT_LENGTH cells as read_grid_text does,
// without the '+'. False for another character (bad is its index) or length
// (bad is the length).
bool read_line_text(const char* text, size_t size, const char* empty, uint8_t* cells, size_t& bad);

struct PuzzleGrids {
  uint8_t givens[CELLS] = {};
  uint8_t numbers[CELLS] = {};  // the givens' numbers when the text has only them
  uint8_t marks[CELLS] = {};    // 1 for a mark
};

// The puzzle text as the plugin writes it: the givens alone, or givens,
// current numbers that keep every given, and marks; false for anything else.
bool read_puzzle_text(const char* text, size_t size, PuzzleGrids& grids);

// A puzzle text as read_puzzle_text reads it whose givens break no rule.
bool is_puzzle_text(const std::string& text);

// ---- Reading leniently.

// The numbers of a grid up to its end, a ':' or 81 cells: '+' is skipped,
// '1'..'9' are numbers, any other character is an empty cell.
void read_grid_leniently(const char* text, unsigned* numbers);

}  // namespace Zifora

#endif
