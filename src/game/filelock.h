// One writer at a time for a file that is read, changed and written whole
// (the list): an advisory lock (flock) on the file "<file>.lock" beside the
// file a path names, its symbolic links followed. The lock file itself is
// never replaced, so the lock outlives every rename of the file. Plain C++
// and POSIX: no VDR header.
#ifndef ZIFORA_FILELOCK_H
#define ZIFORA_FILELOCK_H

#include <string>

namespace ZiforaPlugin {

// How long a writer waits for another one before it gives up.
constexpr int LOCK_WAIT_MS = 5000;

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock of the file path names, waiting at most wait_ms for a
  // writer that holds it; then removes the new files a killed writer left
  // (remove_new_files). False with error when the lock file cannot be made
  // or opened, or another writer kept the lock all that time.
  bool take(const char* path, int wait_ms, std::string& error);
  void release();
  bool held() const { return fd >= 0; }
  // The lock file of the file path names: its target's name + ".lock".
  static std::string lock_file(const char* path);

 private:
  int fd = -1;
};

}  // namespace ZiforaPlugin

#endif
