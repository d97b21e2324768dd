// The tool's input: lines of a puzzle file and the puzzle each one holds.
#ifndef ZIFORA_TOOLS_LINES_H
#define ZIFORA_TOOLS_LINES_H

#include <istream>
#include <string>

namespace Zifora {
namespace Tool {

// Splits the input into lines ended by LF, CR LF or a lone CR; drops a byte
// order mark at the start.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in(in) {}

  // False at the end of the input or on a read error.
  bool next(std::string& line);
  // The number of the line last read, from 1.
  unsigned long line_number() const { return number; }

 private:
  std::istream& in;
  std::string pending;
  size_t at = 0;
  unsigned long number = 0;
};

// A blank line or a comment, starting with "#" after any blanks.
bool skipped_line(const std::string& line);

// Reads one input line: 81 cells (digits; ".", "0" or "_" for empty) or the
// puzzle text form (its givens), then optionally a blank, tab or comma and any
// text. The cells go into cells as '1'..'9' and '0'. False with a message on
// bad input.
bool parse_puzzle(const std::string& line, std::string& cells, std::string& error);

}  // namespace Tool
}  // namespace Zifora

#endif
