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

/// A list file beyond these bounds is neither loaded nor rewritten.
constexpr size_t MAX_LIST_FILE_BYTES = 4 << 20;
constexpr size_t MAX_LIST_LINE_BYTES = 64 << 10;  ///< Without its line feed.

/// Returns true for the codes 1..32, which VDR's skipspace and isempty treat as white space.
inline bool is_blank_code(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

/// Returns true for a null or empty text and for a text of codes 1..32 only.
bool is_blank_text(const char* s);

/// Returns s after its leading codes 1..32.
const char* skip_blank_codes(const char* s);

/// Splits s at its first blank: the puzzle text is what comes before it, and
/// the description is what follows the run of codes 1..32 that starts there.
/// Without a blank, the whole line is the puzzle text. Returns false for a
/// blank puzzle text.
bool parse_list_line(const char* s, std::string& zifora, std::string& description);

/// What read_list_line() found in a line.
enum class LineKind {
  PUZZLE,    ///< zifora and description are filled.
  BLANK,     ///< Empty or white space only: skipped and not written back.
  REJECTED,  ///< Not readable (a NUL byte, a blank puzzle text): kept as it is.
};

/// Reads one line of the file as it was read (without its line feed, with any
/// NUL bytes): trailing white space is cut as VDR's stripspace does, and then
/// the line is split with parse_list_line().
LineKind read_list_line(const std::string& raw, std::string& zifora, std::string& description);

/// Writes "%s %s\n" and flushes it; returns true if more than 0 characters were
/// written and the flush succeeded.
bool write_list_line(FILE* f, const char* zifora, const char* description);

/// Writes a rejected line back byte for byte with its line feed, and flushes it.
bool write_kept_line(FILE* f, const std::string& raw);

/// Splits the content at its line feeds (a last line without one counts as
/// well). Returns false if a line is longer than MAX_LIST_LINE_BYTES.
bool split_list_lines(const std::string& content, std::vector<std::string>& lines);

/// What reading the list file found.
enum class ListFileState {
  MISSING,     ///< No such file: the list is empty.
  READABLE,    ///< A regular file, read to its end into lines.
  UNREADABLE,  ///< A regular file that cannot be opened or read to its end.
  NOT_A_FILE,  ///< A directory, FIFO, device or socket of that name.
  TOO_LARGE,   ///< Beyond MAX_LIST_FILE_BYTES, or with a line beyond MAX_LIST_LINE_BYTES.
};

/// Reads the list file into its lines the safe way (safefile.h): only a
/// regular file is read, so a FIFO of that name cannot block, and never more
/// than MAX_LIST_FILE_BYTES + 1 bytes are read. For UNREADABLE, errno says why.
ListFileState read_list_file(const char* path, std::vector<std::string>& lines);

/// Returns the length in bytes of the longest start of s within max_bytes; if
/// utf8 is true, it ends on a character boundary.
size_t text_prefix(const char* s, size_t max_bytes, bool utf8);

}  // namespace ZiforaPlugin

#endif
