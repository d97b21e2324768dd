// The puzzle's text forms, each read and written here:
//   the line: 81 cells, '1'..'9' and '.' for empty (the tool's output);
//   the grid: nine groups of nine of '1'..'9' and '_', joined by '+' (89
//   characters);
//   the puzzle text: the givens' grid alone, or the grids of the givens,
//   the current numbers and the marks ('1'), joined by ':' (269 characters).
// The plugin writes only these. SVDRP and the game file read them strictly;
// so does the tool, but it also takes '.' and '0' for empty. A list line is
// read leniently.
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

/// Writes the grid of number_at(0) .. number_at(80), 0 for empty, into out:
/// 89 characters and a NUL.
template <typename NumberAt>
void write_grid_text(NumberAt number_at, char* out) {
  for (int p = 0; p < CELLS; ++p) {
    if (p > 0 && p % 9 == 0) *out++ = '+';
    const unsigned n = number_at(p);
    *out++ = n ? char('0' + n) : '_';
  }
  *out = '\0';
}

/// Returns the givens as a line.
std::string givens_line(const Puzzle& puzzle);

/// Returns the puzzle text of the givens, current numbers and marks, even
/// for an untouched puzzle (269 characters).
std::string full_puzzle_text(const Puzzle& puzzle);

// ---- Reading strictly.

/// Reads a grid of exactly GRID_TEXT_LENGTH characters at text into cells:
/// '1' up to highest are numbers, each character of empty is 0, and '+'
/// stands after every ninth cell. Returns false at the first character that
/// does not fit, with its index in bad.
bool read_grid_text(const char* text, unsigned highest, const char* empty, uint8_t* cells,
                    size_t& bad);

/// Reads a line of exactly LINE_TEXT_LENGTH cells of size characters into
/// cells, as read_grid_text() does but without the '+' and with '1'..'9'.
/// Returns false for another character (bad is its index) or another length
/// (bad is the length).
bool read_line_text(const char* text, size_t size, const char* empty, uint8_t* cells, size_t& bad);

/// The three grids of a puzzle text, 81 numbers each (0 for empty).
struct PuzzleGrids {
  uint8_t givens[CELLS] = {};
  uint8_t numbers[CELLS] = {};  ///< The givens again when the text holds only them.
  uint8_t marks[CELLS] = {};    ///< 1 for a mark.
};

/// Reads the puzzle text of size characters as the plugin writes it: the
/// givens alone, or the givens, current numbers that keep every given, and
/// marks. Returns false for anything else, with grids unchanged.
bool read_puzzle_text(const char* text, size_t size, PuzzleGrids& grids);

/// Whether text is a puzzle text as read_puzzle_text() reads it, with
/// givens that break no rule.
bool is_puzzle_text(const std::string& text);

// ---- Reading leniently.

/// Reads the numbers of a grid into numbers, up to the text's end, a ':' or
/// 81 cells: '+' is skipped, '1'..'9' are numbers, and any other character
/// is an empty cell. Cells the text does not reach keep their numbers.
void read_grid_leniently(const char* text, unsigned* numbers);

}  // namespace Zifora

#endif
