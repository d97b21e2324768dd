/*
 * Runs a read, change and write cycle on the list file while holding its lock, and supplies the
 * line edits for such a cycle. An edit first sorts the lines into readable, rejected and blank
 * ones, then finds its target by content among the readable ones, and replaces the caller's lines
 * only at the end.
 */
#include "game/listfile.h"

#include <cerrno>

#include "game/filelock.h"
#include "game/safefile.h"

namespace ZiforaPlugin {

ListWriteResult change_list_file(const char* path, int wait_ms, const ListChangeFunction& change) {
  ListWriteResult result;
  FileLock lock;
  if (!lock.take(path, wait_ms, result.error)) {
    result.status = ListWrite::LOCKED;
    return result;
  }
  result.state = read_list_file(path, result.lines);
  // Saved at once, before a later call can overwrite errno.
  result.read_errno = errno;
  if (result.state != ListFileState::READABLE && result.state != ListFileState::MISSING) {
    result.status = ListWrite::NOT_READ;
    return result;
  }
  // The change works on a copy, so an unchanged or failed write still reports the lines as read.
  std::vector<std::string> lines = result.lines;
  if (!change(lines)) {
    result.status = ListWrite::UNCHANGED;
    return result;
  }
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += '\n';
  }
  if (!write_file(path, content, result.error)) {
    result.status = ListWrite::NOT_WRITTEN;
    return result;
  }
  result.lines = std::move(lines);
  result.status = ListWrite::WRITTEN;
  return result;
}

bool apply_list_change(const ListLineChange& change, std::vector<std::string>& lines,
                       int* changed) {
  // Two indexes are in use: after one rejected line, the first puzzle has readable index 0 but at
  // 1.
  struct Readable {
    size_t at;  // its index in the written lines
    std::string zifora, description;
  };
  std::vector<std::string> written;
  std::vector<Readable> readable;
  for (const std::string& raw : lines) {
    std::string zifora, description;
    switch (read_list_line(raw, zifora, description)) {
      case LineKind::PUZZLE:
        readable.push_back({written.size(), zifora, description});
        written.push_back(zifora + " " + description);
        break;
      case LineKind::BLANK:
        break;
      case LineKind::REJECTED:
        written.push_back(raw);
        break;
    }
  }
  int found = -1;
  if (change.kind == ListLineChange::DELETE || change.kind == ListLineChange::DESCRIBE) {
    std::vector<int> equal;
    for (size_t i = 0; i < readable.size(); ++i)
      if (readable[i].zifora == change.zifora && readable[i].description == change.description)
        equal.push_back(int(i));
    // With equal lines at readable indexes 1, 4 and 6, occurrence 1 picks 4, while occurrence 3 is
    // out of range and picks 1.
    if (!equal.empty())
      found = change.occurrence >= 0 && change.occurrence < int(equal.size())
                  ? equal[size_t(change.occurrence)]
                  : equal.front();
  }
  int index = -1;
  switch (change.kind) {
    case ListLineChange::REWRITE:
      break;
    case ListLineChange::DELETE:
      if (found >= 0) written.erase(written.begin() + long(readable[size_t(found)].at));
      break;
    case ListLineChange::DESCRIBE:
      // Returns before lines is assigned, so the caller's lines stay untouched.
      if (found < 0) return false;
      written[readable[size_t(found)].at] = change.zifora + " " + change.new_description;
      index = found;
      break;
    case ListLineChange::ADD:
      written.push_back(change.zifora + " " + change.description);
      index = int(readable.size());
      break;
  }
  if (changed) *changed = index;
  lines = std::move(written);
  return true;
}

}  // namespace ZiforaPlugin
