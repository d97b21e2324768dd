#include "tools/lines.h"

#include <algorithm>
#include <cstdio>

#include "engine/puzzle.h"
#include "engine/puzzletext.h"

namespace Zifora {
namespace Tool {

namespace {

// The tool reads '.', '0' and '_' as empty cells in every form.
constexpr const char* EMPTY = "._0";

// The kinds of characters: those that end a line's first field, and the
// marks of the puzzle text form.
constexpr uint8_t SEPARATOR = 1, TEXT_FORM = 2;
struct CharacterKinds {
  uint8_t kinds[256] = {};
  constexpr CharacterKinds() {
    for (char c : {' ', '\t', ',', '\r'}) kinds[uint8_t(c)] = SEPARATOR;
    for (char c : {':', '+'}) kinds[uint8_t(c)] = TEXT_FORM;
  }
  constexpr uint8_t operator[](uint8_t c) const { return kinds[c]; }
};
constexpr CharacterKinds CHARACTER_KINDS;

// Returns where the field that starts at begin ends, and or-s the kinds of
// its characters into kinds.
size_t field_end(const std::string& line, size_t begin, unsigned& kinds) {
  size_t end = begin;
  for (; end < line.size() && !(CHARACTER_KINDS[uint8_t(line[end])] & SEPARATOR); ++end)
    kinds |= CHARACTER_KINDS[uint8_t(line[end])];
  return end;
}

// Returns a character as a message shows it: quoted when printable, in hex
// otherwise.
std::string shown(char c) {
  char text[8];
  if (c >= 0x20 && c < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", c);
  else
    std::snprintf(text, sizeof text, "0x%02X", unsigned(static_cast<unsigned char>(c)));
  return text;
}

// Returns the cells as '1'..'9' and '0'.
std::string cell_text(const uint8_t* cells) {
  std::string text(CELLS, '0');
  for (int p = 0; p < CELLS; ++p) text[size_t(p)] = char('0' + cells[p]);
  return text;
}

// Reads a grid of the text form, nine groups of nine cells joined by "+",
// into cells; false with a message. column is where the grid starts in the
// line.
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

bool LineReader::refill() {
  pending.clear();
  at = 0;
  // Flushes the tied stream, as every formatted read does, so that what was
  // written goes out before the wait.
  if (in.tie()) in.tie()->flush();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || buffer->sgetc() == EOF) return false;
  constexpr std::streamsize CHUNK = 64 * 1024;
  const std::streamsize held = std::min(std::max<std::streamsize>(buffer->in_avail(), 1), CHUNK);
  pending.resize(size_t(held));
  pending.resize(size_t(buffer->sgetn(&pending[0], held)));
  return !pending.empty();
}

bool LineReader::next(std::string& line) {
  line.clear();
  skipped = 0;
  if (stopped) return false;
  try {
    if (at == pending.size() && !refill()) {
      in.setstate(std::ios::eofbit);
      return false;
    }
    while (at < pending.size() || refill()) {
      const char* begin = pending.data() + at;
      const char* end = pending.data() + pending.size();
      const char* stop = begin;
      while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
      const size_t length = size_t(stop - begin);
      const size_t kept = std::min(length, MAX_LINE - line.size());
      line.append(begin, kept);
      at += length;
      if (length - kept > MAX_SKIP - skipped) {
        skipped = MAX_SKIP + 1;
        stopped = true;
        break;
      }
      skipped += length - kept;
      if (stop == end) continue;
      ++at;
      if (*stop == '\r' && (at < pending.size() || refill()) && pending[at] == '\n') ++at;
      break;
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
  const size_t begin = std::min(raw.find_first_not_of(" \t"), raw.size());
  unsigned kinds = 0;
  const size_t end = field_end(raw, begin, kinds);
  const char* field = raw.data() + begin;
  const size_t size = end - begin;
  if (kinds & TEXT_FORM) {
    const std::string line(field, size);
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
  if (read_line_text(field, size, EMPTY, grid, bad)) {
    cells = cell_text(grid);
    return true;
  }
  if (bad < size)
    error = "bad character " + shown(field[bad]) + " at column " + std::to_string(begin + bad + 1) +
            " (digits, '.', '0' or '_' expected)";
  else
    error = std::to_string(bad) + (bad == 1 ? " cell" : " cells") + ", expected 81";
  return false;
}

size_t puzzle_end(const std::string& line) {
  unsigned kinds = 0;
  return field_end(line, std::min(line.find_first_not_of(" \t"), line.size()), kinds);
}

}  // namespace Tool
}  // namespace Zifora
