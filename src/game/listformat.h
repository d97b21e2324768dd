// The saved puzzle list without VDR: reading the list file into its lines,
// splitting a line into its puzzle text and description, writing lines back,
// and cutting a description to a size.
#ifndef ZIFORA_LISTFORMAT_H
#define ZIFORA_LISTFORMAT_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace ZiforaPlugin {

// A list file beyond these bounds is neither loaded nor rewritten.
constexpr size_t MAX_LIST_FILE_BYTES = 4 << 20;
constexpr size_t MAX_LIST_LINE_BYTES = 64 << 10;  // without its line feed

// Codes 1..32: what VDR's skipspace and isempty treat as white space.
inline bool is_blank_code(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// True for a null or empty text and for one of codes 1..32 only.
bool is_blank_text(const char* s);

// The text with its leading codes 1..32 removed.
const char* skip_blank_codes(const char* s);

// Splits s at its first blank: the puzzle text is what comes before it, the
// description what follows after every code 1..32 from the blank on. Without
// a blank the whole line is the puzzle text. False for a blank puzzle text.
bool parse_list_line(const char* s, std::string& zifora, std::string& description);

enum class LineKind {
  PUZZLE,    // zifora and description filled
  BLANK,     // empty or white space only: skipped and not written back
  REJECTED,  // not readable (a NUL byte, a blank puzzle text): kept as it is
};

// One line of the file as it was read (no line feed, NUL bytes included):
// trailing white space is cut as VDR's stripspace does, then the line is
// split with parse_list_line.
LineKind read_list_line(const std::string& raw, std::string& zifora, std::string& description);

// "%s %s\n", flushed; true when more than 0 characters were written and
// the flush succeeded.
bool write_list_line(FILE* f, const char* zifora, const char* description);

// A rejected line written back byte for byte with its line feed, flushed.
bool write_kept_line(FILE* f, const std::string& raw);

// The content split at its line feeds (a last line without one counts as
// well). False when a line is longer than MAX_LIST_LINE_BYTES.
bool split_list_lines(const std::string& content, std::vector<std::string>& lines);

enum class ListFileState {
  MISSING,     // no such file: an empty list
  READABLE,    // a regular file read to its end into lines
  UNREADABLE,  // a regular file that cannot be opened or read to its end
  NOT_A_FILE,  // a directory, FIFO, device or socket of that name
  TOO_LARGE,   // beyond MAX_LIST_FILE_BYTES or with a line beyond MAX_LIST_LINE_BYTES
};

// Reads the list file into its lines, the safe way (safefile.h): only a
// regular file is read, so a FIFO of that name cannot block; never more than
// MAX_LIST_FILE_BYTES + 1 bytes are read. errno tells why a file is unreadable.
ListFileState read_list_file(const char* path, std::vector<std::string>& lines);

// The byte count of the longest start of s within max_bytes; in UTF-8 text
// it ends on a character boundary.
size_t text_prefix(const char* s, size_t max_bytes, bool utf8);

}  // namespace ZiforaPlugin

#endif
