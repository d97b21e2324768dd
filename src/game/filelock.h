// Lets one writer at a time change a file that is read, changed and written
// whole (the list): an advisory lock (flock) on the file "<file>.lock" beside
// the file a path names, after following its symbolic links. The lock file
// itself is never replaced, so the lock outlives every rename of the file. Plain C++
// and POSIX: no VDR header.
#ifndef ZIFORA_FILELOCK_H
#define ZIFORA_FILELOCK_H

#include <string>

namespace ZiforaPlugin {

/// How long, in milliseconds, a writer waits for another one before it gives up.
constexpr int LOCK_WAIT_MS = 5000;

/// The lock of one file, held from take() until release() or destruction.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Takes the lock of the file that path names, waiting at most wait_ms
  /// milliseconds for a writer that holds it, and then removes the new files
  /// a killed writer left (remove_new_files). Returns false and sets error if
  /// the lock file cannot be made or opened, or if another writer kept the
  /// lock all that time. A lock already held is released first.
  bool take(const char* path, int wait_ms, std::string& error);
  void release();  ///< Releases the lock, if it is held.
  bool held() const { return fd >= 0; }
  /// Returns the lock file of the file that path names: its target's name + ".lock".
  static std::string lock_file(const char* path);

 private:
  int fd = -1;
};

}  // namespace ZiforaPlugin

#endif
