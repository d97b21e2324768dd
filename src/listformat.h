// One line of the saved puzzle list, without VDR: splitting a line into its
// puzzle text and description, writing a line, and checking that an existing
// list file can be read at all.
#ifndef ZIFORA_LISTFORMAT_H
#define ZIFORA_LISTFORMAT_H

#include <cstdio>
#include <string>

namespace ZiforaPlugin {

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

// "%s %s\n", flushed; true when more than 0 characters were written and
// the flush succeeded.
bool write_list_line(FILE* f, const char* zifora, const char* description);

enum class ListFileState {
  MISSING,     // no such file: an empty list
  READABLE,    // a regular file that reads to its end
  UNREADABLE,  // a regular file that cannot be opened or read to its end
  NOT_A_FILE,  // a directory, FIFO, device or socket of that name
};

// Looks at the list file before it is loaded. Only a regular file is opened,
// so a FIFO of that name cannot block; errno tells why it is unreadable.
ListFileState probe_list_file(const char* path);

}  // namespace ZiforaPlugin

#endif
