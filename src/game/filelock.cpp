#include "game/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "game/safefile.h"

namespace ZiforaPlugin {

namespace {

constexpr int POLL_MS = 10;

std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Makes a new lock file usable by every writer of the file (VDR's user and the
// tool's): it is readable by all and, where this process may give it away, has
// the file's owner.
void share(int fd, const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0)
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // If this process may not give it away, the lock file belongs to its maker.
    }
  fchmod(fd, 0644);
}

}  // namespace

std::string FileLock::lock_file(const char* path) { return link_target(path) + ".lock"; }

bool FileLock::take(const char* path, int wait_ms, std::string& error) {
  release();
  const std::string target = link_target(path);
  const std::string name = target + ".lock";
  // Read-only is enough for flock; O_NONBLOCK keeps a FIFO in its place from blocking.
  int lock = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  const char* what = "cannot open";
  if (lock < 0 && errno == ENOENT) {
    lock = open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    what = "cannot create";
    if (lock >= 0)
      share(lock, target);
    else if (errno == EEXIST)
      lock = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  }
  if (lock < 0) {
    error = failure(what, name);
    return false;
  }
  struct stat st;
  if (fstat(lock, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(lock);
    error = "the lock file is not a regular file: " + name;
    return false;
  }
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= give_up) {
      error = errno == EWOULDBLOCK ? "another writer holds " + name + " for more than " +
                                         std::to_string((wait_ms + 999) / 1000) + " s"
                                   : failure("cannot lock", name);
      close(lock);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
  }
  fd = lock;
  remove_new_files(target.c_str());
  return true;
}

void FileLock::release() {
  if (fd < 0) return;
  close(fd);  // releases the flock
  fd = -1;
}

}  // namespace ZiforaPlugin
