// The tool's input: lines of a puzzle file and the puzzle each one holds.
#ifndef ZIFORA_TOOLS_LINES_H
#define ZIFORA_TOOLS_LINES_H

#include <cstddef>
#include <istream>
#include <string>

namespace Zifora {
namespace Tool {

// Splits the input into lines ended by LF, CR LF or a lone CR; drops a byte
// order mark at the start. A line keeps at most MAX_LINE bytes: the rest is
// skipped up to the line end, as far as MAX_SKIP bytes.
class LineReader {
 public:
  static constexpr size_t MAX_LINE = 64 * 1024;
  static constexpr size_t MAX_SKIP = 16 * 1024 * 1024;

  explicit LineReader(std::istream& in) : in(in) {}

  // False at the end of the input, on a read error, and after a line whose
  // end did not come within MAX_SKIP bytes.
  bool next(std::string& line);
  // The number of the line last read, from 1.
  unsigned long line_number() const { return number; }
  // The line last read had more than MAX_LINE bytes; it holds the first ones.
  bool too_long() const { return skipped != 0; }
  // Reading stopped in a line that did not end within MAX_SKIP bytes.
  bool endless() const { return stopped; }

 private:
  // Takes what the stream holds into pending, waiting for one byte at least;
  // false at its end.
  bool refill();

  std::istream& in;
  std::string pending;
  size_t at = 0;  // the next byte of pending
  unsigned long number = 0;
  size_t skipped = 0;
  bool stopped = false;
};

// A blank line or a comment, starting with "#" after any blanks.
bool skipped_line(const std::string& line);

// Reads one input line: 81 cells (digits; ".", "0" or "_" for empty) or the
// puzzle text form (its givens), then optionally a blank, tab or comma and any
// text. The cells go into cells as '1'..'9' and '0'. False with a message on
// bad input.
bool parse_puzzle(const std::string& line, std::string& cells, std::string& error);

// Where the puzzle of a line ends: its first blank, tab, comma or CR after
// the blanks before it, else the line's end.
size_t puzzle_end(const std::string& line);

}  // namespace Tool
}  // namespace Zifora

#endif
