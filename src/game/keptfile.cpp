/*
 * Turns the result of a file read into a state, and that state into a decision on whether to use
 * the file, start afresh or leave it alone. The caller's function judges the content, and the
 * error text from reading is carried into the log text of the decision.
 */
#include "game/keptfile.h"

#include <cstring>

#include "game/safefile.h"

namespace ZiforaPlugin {

KeptRead read_kept_file(const char* path, std::size_t max_bytes,
                        const std::function<bool(const std::string&)>& understand) {
  std::string text;
  int error = 0;
  const std::string name(path);
  switch (read_file(path, max_bytes, text, error)) {
    case FileState::READ:
      if (understand(text)) return {KeptState::READ, ""};
      return {KeptState::DAMAGED, "damaged: " + name};
    case FileState::MISSING:
      return {KeptState::MISSING, ""};
    case FileState::UNREADABLE:
      return {KeptState::UNREADABLE, "cannot read " + name + ": " + std::strerror(error)};
    case FileState::NOT_A_FILE:
      return {KeptState::NOT_A_FILE, "not a regular file: " + name};
    // An oversized file never reaches understand, but counts as damaged, so it is renamed aside
    // like one with bad content.
    case FileState::TOO_LARGE:
      return {KeptState::DAMAGED, "damaged (too large): " + name};
  }
  return {KeptState::UNREADABLE, "cannot read " + name};
}

KeptDecision decide_kept_file(const char* path, const KeptRead& read) {
  switch (read.state) {
    case KeptState::READ:
      return {KeptOutcome::USE, "", ""};
    case KeptState::MISSING:
      return {KeptOutcome::FRESH, "", ""};
    case KeptState::UNREADABLE:
    case KeptState::NOT_A_FILE:
      return {KeptOutcome::NOT_KEPT, "", read.error + "; left as it is"};
    case KeptState::DAMAGED:
      break;
  }
  // Only damaged files get here. If the rename fails, the outcome is NOT_KEPT, and both errors go
  // into the log.
  std::string aside, error;
  if (keep_aside(path, aside, error))
    return {KeptOutcome::KEPT_ASIDE, aside, read.error + "; kept as " + aside};
  return {KeptOutcome::NOT_KEPT, "", read.error + "; " + error + "; left as it is"};
}

}  // namespace ZiforaPlugin
