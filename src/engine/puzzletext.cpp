#include "puzzletext.h"

#include "units.h"

namespace ZiforaPlugin {

namespace {

constexpr size_t GRID_LENGTH = 89;
constexpr int CELLS = Zifora::CELLS;

// Reads one grid of nine groups of nine joined by '+'; 0 for '_'.
bool read_grid(const std::string& text, size_t start, int* cells) {
  for (size_t i = 0, cell = 0; i < GRID_LENGTH; i++) {
    const char c = text[start + i];
    if (i % 10 == 9) {
      if (c != '+') return false;
      continue;
    }
    if (c == '_')
      cells[cell++] = 0;
    else if (c >= '1' && c <= '9')
      cells[cell++] = c - '0';
    else
      return false;
  }
  return true;
}

bool breaks_no_rule(const int* cells) {
  for (int c = 0; c < CELLS; c++) {
    if (!cells[c]) continue;
    for (int peer : Zifora::UNIT_TABLES.peers[c])
      if (cells[peer] == cells[c]) return false;
  }
  return true;
}

}  // namespace

bool is_puzzle_text(const std::string& text) {
  int givens[CELLS], current[CELLS], marks[CELLS];
  if (text.size() == GRID_LENGTH) return read_grid(text, 0, givens) && breaks_no_rule(givens);
  if (text.size() != 3 * GRID_LENGTH + 2 || text[GRID_LENGTH] != ':' ||
      text[2 * GRID_LENGTH + 1] != ':')
    return false;
  if (!read_grid(text, 0, givens) || !read_grid(text, GRID_LENGTH + 1, current) ||
      !read_grid(text, 2 * GRID_LENGTH + 2, marks) || !breaks_no_rule(givens))
    return false;
  for (int p = 0; p < CELLS; p++)
    if ((givens[p] && current[p] != givens[p]) || marks[p] > 1) return false;
  return true;
}

}  // namespace ZiforaPlugin
