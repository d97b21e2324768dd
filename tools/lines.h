// The tool's input: the lines of a puzzle file and the puzzle each holds.
#ifndef ZIFORA_TOOLS_LINES_H
#define ZIFORA_TOOLS_LINES_H

#include <cstddef>
#include <istream>
#include <string>

namespace Zifora {
namespace Tool {

/// Splits the input into lines ended by LF, CR LF or a lone CR, and drops a
/// byte order mark at the start. A line keeps at most MAX_LINE bytes: the
/// rest is skipped up to the line's end, for at most MAX_SKIP bytes.
class LineReader {
 public:
  static constexpr size_t MAX_LINE = 64 * 1024;
  static constexpr size_t MAX_SKIP = 16 * 1024 * 1024;

  /// Reads from in, which must outlive the reader.
  explicit LineReader(std::istream& in) : in(in) {}

  /// Reads the next line, without its line end, into line. Returns false at
  /// the end of the input, on a read error, and after a line whose end did
  /// not come within MAX_SKIP bytes.
  bool next(std::string& line);
  /// Returns the number of the line last read, counted from 1.
  unsigned long line_number() const { return number; }
  /// Whether the line last read had more than MAX_LINE bytes; it then holds
  /// the first of them.
  bool too_long() const { return skipped != 0; }
  /// Whether reading stopped in a line that did not end within MAX_SKIP
  /// bytes.
  bool endless() const { return stopped; }

 private:
  // Takes what the stream holds into pending, waiting for at least one
  // byte; false at the stream's end.
  bool refill();

  std::istream& in;
  std::string pending;
  size_t at = 0;  // the next byte of pending
  unsigned long number = 0;
  size_t skipped = 0;
  bool stopped = false;
};

/// Whether the line is blank or a comment, which starts with "#" after any
/// blanks.
bool skipped_line(const std::string& line);

/// Reads one input line: 81 cells (digits, with ".", "0" or "_" for empty)
/// or the puzzle text form (its givens are taken), then optionally a blank,
/// tab or comma and any text. The cells go into cells as '1'..'9' and '0'.
/// Returns false with a message in error on bad input.
bool parse_puzzle(const std::string& line, std::string& cells, std::string& error);

/// Returns where the puzzle of a line ends: at its first blank, tab, comma
/// or CR after the blanks before it, else at the line's end.
size_t puzzle_end(const std::string& line);

}  // namespace Tool
}  // namespace Zifora

#endif
