// The files Zifora keeps between runs (the game, the statistics): how one is
// read, and what becomes of one that cannot be used. Plain C++: no VDR
// header.
#ifndef ZIFORA_KEPTFILE_H
#define ZIFORA_KEPTFILE_H

#include <cstddef>
#include <functional>
#include <string>

namespace ZiforaPlugin {

enum class KeptState {
  READ,        // read and understood
  MISSING,     // no such file (a dangling link as well)
  DAMAGED,     // a regular file that is not what Zifora writes, or too large
  UNREADABLE,  // a file this process may not or cannot read
  NOT_A_FILE,  // a directory, FIFO, device or socket of that name: never opened
};

struct KeptRead {
  KeptState state = KeptState::MISSING;
  std::string error;  // what is wrong, naming the file, unless READ or MISSING
};

/// Reads path the safe way (safefile.h), at most max_bytes, and hands its
/// content to understand, which returns false for a damaged one.
KeptRead read_kept_file(const char* path, std::size_t max_bytes,
                        const std::function<bool(const std::string&)>& understand);

enum class KeptOutcome {
  USE,         // read: play on with what it holds
  FRESH,       // missing: start afresh, nothing to tell
  KEPT_ASIDE,  // damaged: renamed aside (aside), start afresh
  NOT_KEPT,    // unreadable, not a file, or damaged and not renamed: left as it
               // is, and nothing is written to it this run
};

struct KeptDecision {
  KeptOutcome outcome = KeptOutcome::FRESH;
  std::string aside;  // KEPT_ASIDE: the file's new name
  std::string log;    // KEPT_ASIDE and NOT_KEPT: what happened, for the log
};

/// The one policy for a kept file read as read says: a damaged file is
/// renamed aside, so that what it held is never written over.
KeptDecision decide_kept_file(const char* path, const KeptRead& read);

}  // namespace ZiforaPlugin

#endif
