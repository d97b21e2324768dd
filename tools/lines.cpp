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

bool LineReader::refill() {
  pending.clear();
  at = 0;
  // As every formatted read does: what was written goes out before waiting.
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
  size_t begin = 0;
  while (begin < raw.size() && (raw[begin] == ' ' || raw[begin] == '\t')) ++begin;
  size_t end = begin;
  bool text_form = false;
  for (; end < raw.size(); ++end) {
    const char c = raw[end];
    if (c == ' ' || c == '\t' || c == ',' || c == '\r') break;
    text_form |= c == ':' || c == '+';
  }
  if (text_form) {
    const std::string line = raw.substr(begin, end - begin);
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
  cells.resize(end - begin);
  for (size_t i = begin; i < end; ++i) {
    const char c = raw[i];
    if (c >= '1' && c <= '9') {
      cells[i - begin] = c;
    } else if (empty_cell(c)) {
      cells[i - begin] = '0';
    } else {
      error = "bad character " + shown(c) + " at column " + std::to_string(i + 1) +
              " (digits, '.', '0' or '_' expected)";
      return false;
    }
  }
  if (cells.size() != SDIM) {
    error =
        std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") + ", expected 81";
    return false;
  }
  return true;
}

}  // namespace Tool
}  // namespace Zifora
