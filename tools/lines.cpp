#include "lines.h"

#include <algorithm>
#include <cstdio>

#include "puzzle.h"
#include "puzzletext.h"

namespace Zifora {
namespace Tool {

namespace {

// The tool reads '.', '0' and '_' as empty cells in every form.
constexpr const char* EMPTY = "._0";

// A character as a message shows it: quoted when printable, in hex otherwise.
std::string shown(char c) {
  char text[8];
  if (c >= 0x20 && c < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", c);
  else
    std::snprintf(text, sizeof text, "0x%02X", unsigned(static_cast<unsigned char>(c)));
  return text;
}

// The cells as '1'..'9' and '0'.
std::string cell_text(const uint8_t* cells) {
  std::string text;
  for (int p = 0; p < CELLS; ++p) text += char('0' + cells[p]);
  return text;
}

// A grid of the text form: nine groups of nine cells joined by "+". column
// is where the grid starts in the line.
bool parse_grid(const std::string& text, size_t column, std::string& cells, std::string& error) {
  if (text.size() != GRID_TEXT_LENGTH) {
    error = "grid of " + std::to_string(text.size()) +
            " characters, expected 89 (nine groups of nine cells joined by '+')";
    return false;
  }
  uint8_t grid[CELLS];
  size_t bad = 0;
  if (!read_grid_text(text.c_str(), DIM, EMPTY, grid, bad)) {
    const std::string at = " at column " + std::to_string(column + bad);
    if (bad % 10 == 9)
      error = "'+' expected" + at + ", not " + shown(text[bad]);
    else
      error = "bad character " + shown(text[bad]) + at + " (digits, '_', '.' or '0' expected)";
    return false;
  }
  cells = cell_text(grid);
  return true;
}

}  // namespace

bool LineReader::next(std::string& line) {
  line.clear();
  skipped = 0;
  if (stopped) return false;
  // As every formatted read does: what was written goes out before waiting.
  if (in.tie()) in.tie()->flush();
  std::streambuf* buffer = in.rdbuf();
  try {
    int c = buffer ? buffer->sbumpc() : EOF;
    if (c == EOF) {
      in.setstate(std::ios::eofbit);
      return false;
    }
    for (; c != EOF; c = buffer->sbumpc()) {
      if (c == '\n') break;
      if (c == '\r') {
        if (buffer->sgetc() == '\n') buffer->sbumpc();
        break;
      }
      if (line.size() < MAX_LINE) {
        line += char(c);
      } else if (++skipped > MAX_SKIP) {
        stopped = true;
        break;
      }
    }
  } catch (...) {
    in.setstate(std::ios::badbit);
    return false;
  }
  if (number++ == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  return true;
}

bool skipped_line(const std::string& line) {
  size_t begin = line.find_first_not_of(" \t");
  return begin == std::string::npos || line[begin] == '#';
}

bool parse_puzzle(const std::string& raw, std::string& cells, std::string& error) {
  // The puzzle is the line's first field; what follows a separator is ignored.
  size_t begin = std::min(raw.find_first_not_of(" \t"), raw.size());
  size_t end = puzzle_end(raw);
  std::string line = raw.substr(begin, end - begin);
  if (line.find(':') != std::string::npos || line.find('+') != std::string::npos) {
    std::string givens = line.substr(0, line.find(':'));
    if (!parse_grid(givens, begin + 1, cells, error)) return false;
    size_t colons = std::count(line.begin(), line.end(), ':');
    if (colons != 0 && (colons != 2 || line.size() != 269)) {
      error = "puzzle text of " + std::to_string(line.size()) + " characters, expected 89 or 269";
      return false;
    }
    std::string ignored;
    for (size_t at = 90; colons && at < line.size(); at += 90)
      if (!parse_grid(line.substr(at, 89), begin + at + 1, ignored, error)) return false;
    return true;
  }
  uint8_t grid[CELLS];
  size_t bad = 0;
  if (read_line_text(line.c_str(), line.size(), EMPTY, grid, bad)) {
    cells = cell_text(grid);
    return true;
  }
  if (bad < line.size())
    error = "bad character " + shown(line[bad]) + " at column " + std::to_string(begin + bad + 1) +
            " (digits, '.', '0' or '_' expected)";
  else
    error = std::to_string(bad) + (bad == 1 ? " cell" : " cells") + ", expected 81";
  return false;
}

size_t puzzle_end(const std::string& line) {
  const size_t begin = std::min(line.find_first_not_of(" \t"), line.size());
  return std::min(line.find_first_of(" \t,\r", begin), line.size());
}

}  // namespace Tool
}  // namespace Zifora
