// The files Zifora keeps between runs (the game and the statistics): how such
// a file is read, and what becomes of one that cannot be used. Plain C++: no
// VDR header.
#ifndef ZIFORA_KEPTFILE_H
#define ZIFORA_KEPTFILE_H

#include <cstddef>
#include <functional>
#include <string>

namespace ZiforaPlugin {

/// What reading a kept file found.
enum class KeptState {
  READ,        ///< Read and understood.
  MISSING,     ///< No such file (a dangling link counts as missing).
  DAMAGED,     ///< A regular file that is not what Zifora writes, or too large.
  UNREADABLE,  ///< A file this process may not or cannot read.
  NOT_A_FILE,  ///< A directory, FIFO, device or socket of that name; it is never opened.
};

/// The result of reading a kept file.
struct KeptRead {
  KeptState state = KeptState::MISSING;
  std::string error;  ///< What is wrong, naming the file; empty if READ or MISSING.
};

/// Reads path the safe way (safefile.h), at most max_bytes, and hands its
/// content to understand, which returns false if the content is damaged.
KeptRead read_kept_file(const char* path, std::size_t max_bytes,
                        const std::function<bool(const std::string&)>& understand);

/// What becomes of a kept file after it was read.
enum class KeptOutcome {
  USE,         ///< Read: play on with what it holds.
  FRESH,       ///< Missing: start afresh, with nothing to tell.
  KEPT_ASIDE,  ///< Damaged: renamed aside (to KeptDecision::aside); start afresh.
  /// Unreadable, not a file, or damaged and not renamed: the file is left as
  /// it is, and nothing is written to it during this run.
  NOT_KEPT,
};

/// The outcome for a kept file, with what to tell about it.
struct KeptDecision {
  KeptOutcome outcome = KeptOutcome::FRESH;
  std::string aside;  ///< For KEPT_ASIDE: the file's new name.
  std::string log;    ///< For KEPT_ASIDE and NOT_KEPT: what happened, for the log.
};

/// Decides what becomes of the kept file at path after reading it found read,
/// and renames a damaged file aside, so that what it held is never written over.
KeptDecision decide_kept_file(const char* path, const KeptRead& read);

}  // namespace ZiforaPlugin

#endif
