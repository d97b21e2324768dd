// The list file changed by one writer at a time: read as it is now, changed
// and written whole under its FileLock, so that a change made by the list
// menu or the tool never writes over lines another writer added meanwhile.
// Plain C++ and POSIX: no VDR header.
#ifndef ZIFORA_LISTFILE_H
#define ZIFORA_LISTFILE_H

#include <functional>
#include <string>
#include <vector>

#include "game/listformat.h"

namespace ZiforaPlugin {

enum class ListWrite {
  WRITTEN,      // changed and written
  UNCHANGED,    // the change wanted nothing written
  LOCKED,       // another writer kept the lock, or there is no lock file: nothing read
  NOT_READ,     // the file as it is now cannot be read (state says why)
  NOT_WRITTEN,  // read and changed, but writing failed: the file is as it was
};

struct ListWriteResult {
  ListWrite status = ListWrite::NOT_READ;
  ListFileState state = ListFileState::MISSING;  // of the read under the lock
  int read_errno = 0;                            // for an UNREADABLE state
  std::vector<std::string> lines;                // as written, or as read
  std::string error;                             // for LOCKED and NOT_WRITTEN
};

// Changes the lines of the file (without their line feeds): false writes
// nothing (lines then still say what the file holds).
using ListChangeFunction = std::function<bool(std::vector<std::string>& lines)>;

// Takes the list's lock (waiting at most wait_ms), reads the file as it is
// now, lets change change its lines and writes them, each with a line feed.
ListWriteResult change_list_file(const char* path, int wait_ms, const ListChangeFunction& change);

// A change the list menu makes to one line, found in the file by its
// puzzle text and description, never by its place.
struct ListLineChange {
  enum Kind { REWRITE, DELETE, DESCRIBE, ADD } kind = REWRITE;
  std::string zifora;
  std::string description;  // as the menu read it; ADD: the new line's
  // Which of the readable lines equal to it (0: the first): the one the
  // menu meant when there are as many as it saw, else the first.
  int occurrence = 0;
  std::string new_description;  // DESCRIBE
};

// Applies the change to the lines: readable lines are written in the
// list's form ("<puzzle> <description>"), unreadable ones as they are, blank
// ones dropped, as the list menu has always written them. REWRITE changes
// nothing else; DELETE of a line no longer there deletes nothing. False
// for a DESCRIBE of a line no longer there. changed (if not null) is the
// index among the readable lines of the line described or added.
bool apply_list_change(const ListLineChange& change, std::vector<std::string>& lines,
                       int* changed = nullptr);

}  // namespace ZiforaPlugin

#endif
