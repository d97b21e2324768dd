#include "lines.h"

#include <algorithm>
#include <cstdio>

#include "puzzle.h"

namespace Zifora {
namespace Tool {

namespace {

bool empty_cell(char c) { return c == '.' || c == '0' || c == '_'; }

// A character as a message shows it: quoted when printable, in hex otherwise.
std::string shown(char c) {
  char text[8];
  if (c >= 0x20 && c < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", c);
  else
    std::snprintf(text, sizeof text, "0x%02X", unsigned(static_cast<unsigned char>(c)));
  return text;
}

// Appends one cell, '0' for empty; false for anything else.
bool add_cell(char c, std::string& cells) {
  if (c >= '1' && c <= '9')
    cells += c;
  else if (empty_cell(c))
    cells += '0';
  else
    return false;
  return true;
}

// A grid of the text form: nine groups of nine cells joined by "+". column
// is where the grid starts in the line.
bool parse_grid(const std::string& text, size_t column, std::string& cells, std::string& error) {
  if (text.size() != 89) {
    error = "grid of " + std::to_string(text.size()) +
            " characters, expected 89 (nine groups of nine cells joined by '+')";
    return false;
  }
  cells.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    std::string at = " at column " + std::to_string(column + i);
    if (i % 10 == 9) {
      if (c != '+') {
        error = "'+' expected" + at + ", not " + shown(c);
        return false;
      }
    } else if (!add_cell(c, cells)) {
      error = "bad character " + shown(c) + at + " (digits, '_', '.' or '0' expected)";
      return false;
    }
  }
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
  cells.clear();
  for (size_t i = 0; i < line.size(); ++i)
    if (!add_cell(line[i], cells)) {
      error = "bad character " + shown(line[i]) + " at column " + std::to_string(begin + i + 1) +
              " (digits, '.', '0' or '_' expected)";
      return false;
    }
  if (cells.size() != SDIM) {
    error =
        std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") + ", expected 81";
    return false;
  }
  return true;
}

size_t puzzle_end(const std::string& line) {
  const size_t begin = std::min(line.find_first_not_of(" \t"), line.size());
  return std::min(line.find_first_of(" \t,\r", begin), line.size());
}

}  // namespace Tool
}  // namespace Zifora
