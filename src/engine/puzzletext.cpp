/*
 * Converts between puzzles and their text forms. The strict readers check each character, report
 * the index of the first bad one and share the rule that a cell is a digit or one of the caller's
 * characters for empty; read_grid_leniently() instead turns unknown characters into empty cells.
 * read_puzzle_text() builds on read_grid_text() for up to three grids, and is_puzzle_text() adds
 * the check of the rules.
 */
#include "engine/puzzletext.h"

#include <cstring>

#include "engine/puzzle.h"

namespace Zifora {

namespace {

// Returns the number of a cell's character: 1..highest for '1'..highest, 0
// for a character of empty, -1 for anything else.
int cell_of(char c, unsigned highest, const char* empty) {
  // With highest 1, as for marks, '2' is refused. '0' counts as empty only if the caller lists it.
  if (c >= '1' && unsigned(c - '0') <= highest) return c - '0';
  for (; *empty; ++empty)
    if (*empty == c) return 0;
  // A terminator ends up here too, so read_grid_text() stops at the end of a text that is too
  // short.
  return -1;
}

bool breaks_no_rule(const uint8_t* cells) {
  for (int c = 0; c < CELLS; c++) {
    if (!cells[c]) continue;
    for (int peer : UNIT_TABLES.peers[c])
      if (cells[peer] == cells[c]) return false;
  }
  return true;
}

}  // namespace

std::string givens_line(const Puzzle& puzzle) {
  std::string text;
  for (unsigned p = 0; p < SDIM; ++p) text += puzzle.given(p) ? char('0' + puzzle.get(p)) : '.';
  return text;
}

std::string full_puzzle_text(const Puzzle& puzzle) {
  char text[PUZZLE_TEXT_LENGTH + 1];
  write_grid_text([&](int p) { return puzzle.given(Pos(p)) ? puzzle.get(Pos(p)) : 0u; }, text);
  text[GRID_TEXT_LENGTH] = ':';
  char* numbers = text + GRID_TEXT_LENGTH + 1;
  write_grid_text([&](int p) { return puzzle.get(Pos(p)); }, numbers);
  numbers[GRID_TEXT_LENGTH] = ':';
  write_grid_text([&](int p) { return puzzle.marked(Pos(p)) ? 1u : 0u; },
                  numbers + GRID_TEXT_LENGTH + 1);
  return text;
}

bool read_grid_text(const char* text, unsigned highest, const char* empty, uint8_t* cells,
                    size_t& bad) {
  for (size_t i = 0, cell = 0; i < GRID_TEXT_LENGTH; i++) {
    const char c = text[i];
    // Rows of the grid are separated by '+' at indices 9, 19 and so on to 79, which makes 81 + 8 =
    // 89 characters.
    const int number = i % 10 == 9 ? (c == '+' ? 0 : -1) : cell_of(c, highest, empty);
    if (number < 0) {
      bad = i;
      return false;
    }
    if (i % 10 != 9) cells[cell++] = uint8_t(number);
  }
  return true;
}

bool read_line_text(const char* text, size_t size, const char* empty, uint8_t* cells, size_t& bad) {
  // Each character's cell from a table: -1 for anything else.
  int8_t cell[256];
  std::memset(cell, -1, sizeof cell);
  for (; *empty; ++empty) cell[uint8_t(*empty)] = 0;
  for (unsigned d = 1; d <= DIM; ++d) cell[uint8_t('0' + d)] = int8_t(d);
  for (size_t i = 0; i < size; i++) {
    const int number = cell[uint8_t(text[i])];
    if (number < 0) {
      bad = i;
      return false;
    }
    // Characters beyond the 81st are still checked but not stored, so bad names a wrong character
    // if there is one, and the size if only the length is wrong.
    if (i < LINE_TEXT_LENGTH) cells[i] = uint8_t(number);
  }
  bad = size;
  return size == LINE_TEXT_LENGTH;
}

bool read_puzzle_text(const char* text, size_t size, PuzzleGrids& grids) {
  // Reading into a local copy leaves grids unchanged on failure.
  PuzzleGrids read;
  size_t bad;
  if (size != GRID_TEXT_LENGTH && size != PUZZLE_TEXT_LENGTH) return false;
  if (!read_grid_text(text, DIM, "_", read.givens, bad)) return false;
  if (size == GRID_TEXT_LENGTH) {
    std::memcpy(read.numbers, read.givens, sizeof read.numbers);
    grids = read;
    return true;
  }
  const char* numbers = text + GRID_TEXT_LENGTH + 1;
  const char* marks = numbers + GRID_TEXT_LENGTH + 1;
  if (text[GRID_TEXT_LENGTH] != ':' || numbers[GRID_TEXT_LENGTH] != ':') return false;
  if (!read_grid_text(numbers, DIM, "_", read.numbers, bad) ||
      !read_grid_text(marks, 1, "_", read.marks, bad))
    return false;
  // A given cell must show its given among the current numbers; other cells may hold anything.
  for (int p = 0; p < CELLS; p++)
    if (read.givens[p] && read.numbers[p] != read.givens[p]) return false;
  grids = read;
  return true;
}

bool is_puzzle_text(const std::string& text) {
  PuzzleGrids grids;
  // Only the givens must obey the rules; a player's wrong entries do not disqualify the text.
  return read_puzzle_text(text.data(), text.size(), grids) && breaks_no_rule(grids.givens);
}

void read_grid_leniently(const char* text, unsigned* numbers) {
  unsigned pos = 0;
  // Cells after an early end are not written, so the caller must have set them beforehand.
  for (const char* c = text; *c && *c != ':' && pos < SDIM; ++c) {
    if (*c == '+') continue;
    numbers[pos++] = *c >= '1' && *c <= '9' ? unsigned(*c - '0') : 0;
  }
}

}  // namespace Zifora
