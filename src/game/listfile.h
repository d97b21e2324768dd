// Changes the list file with one writer at a time: the file is read as it is
// now, changed and written whole under its FileLock, so that a change made by
// the list menu or the tool never writes over lines another writer added in
// the meantime.
// Plain C++ and POSIX: no VDR header.
#ifndef ZIFORA_LISTFILE_H
#define ZIFORA_LISTFILE_H

#include <functional>
#include <string>
#include <vector>

#include "game/listformat.h"

namespace ZiforaPlugin {

/// What change_list_file() did.
enum class ListWrite {
  WRITTEN,    ///< The lines were changed and written.
  UNCHANGED,  ///< The change asked for nothing to be written.
  /// Another writer kept the lock, or the lock file could not be made or opened; nothing was read.
  LOCKED,
  NOT_READ,     ///< The file as it is now cannot be read (state says why).
  NOT_WRITTEN,  ///< The lines were read and changed, but writing failed; the file is as it was.
};

/// The result of change_list_file().
struct ListWriteResult {
  ListWrite status = ListWrite::NOT_READ;
  ListFileState state = ListFileState::MISSING;  ///< What the read under the lock found.
  int read_errno = 0;                            ///< The errno of an UNREADABLE state.
  std::vector<std::string> lines;                ///< The lines as written, or as read.
  std::string error;                             ///< What failed, for LOCKED and NOT_WRITTEN.
};

/// Changes the lines of the file (without their line feeds). Returning false
/// writes nothing, and lines must then still say what the file holds.
using ListChangeFunction = std::function<bool(std::vector<std::string>& lines)>;

/// Takes the list's lock (waiting at most wait_ms milliseconds), reads the file
/// as it is now, lets change change its lines, and writes them, each with a
/// line feed. The lock is released before it returns.
ListWriteResult change_list_file(const char* path, int wait_ms, const ListChangeFunction& change);

/// A change the list menu makes to one line. The line is found in the file by
/// its puzzle text and description, never by its position.
struct ListLineChange {
  /// REWRITE writes the lines again in the list's form; DELETE removes the line;
  /// DESCRIBE gives it new_description; ADD appends a new line.
  enum Kind { REWRITE, DELETE, DESCRIBE, ADD } kind = REWRITE;
  std::string zifora;       ///< The line's puzzle text.
  std::string description;  ///< The description as the menu read it; for ADD, the new line's.
  /// Which of the equal readable lines is meant, counting from 0. It is used
  /// if the file holds as many equal lines as the menu saw; otherwise the
  /// first one is meant.
  int occurrence = 0;
  std::string new_description;  ///< For DESCRIBE: the line's new description.
};

/// Applies the change to the lines. Readable lines are written in the list's
/// form ("<puzzle> <description>"), unreadable lines as they are, and blank
/// lines are dropped. REWRITE changes nothing else; a DELETE of a line that is
/// no longer there deletes nothing. Returns false for a DESCRIBE of a line
/// that is no longer there. If changed is not null, it receives the index,
/// among the readable lines, of the line described or added.
bool apply_list_change(const ListLineChange& change, std::vector<std::string>& lines,
                       int* changed = nullptr);

}  // namespace ZiforaPlugin

#endif
