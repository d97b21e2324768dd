/*
 * Replaces a file's content by filling a temporary file and renaming it into place. Links are
 * resolved first, because rename would replace the link itself. The temporary file sits in the
 * target's directory, which keeps the rename within one file system. Mode, content and flush must
 * all succeed before the rename; a failure up to then removes the temporary file.
 */
#include "safewrite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zifora {
namespace Tool {

namespace {

// Links followed at most, as the kernel does.
constexpr int MAX_LINKS = 40;

// "a" gives ".", "/a" gives "/" and "/x/a" gives "/x".
std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with its symbolic links followed to the file they name, which
// need not exist yet.
bool follow_links(std::string& path, std::string& error) {
  // The extra round checks where the 40th link led; a 41st link ends in ELOOP.
  for (int links = 0; links <= MAX_LINKS; ++links) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      error = path + ": " + std::strerror(errno);
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
    // readlink adds no terminating null, so the length comes from n.
    const std::string named(target, size_t(n));
    // A relative target counts from the link's own directory, not the working one: /x/a naming b
    // gives /x/b.
    path = named[0] == '/' ? named : directory_of(path) + "/" + named;
  }
  error = path + ": " + std::strerror(ELOOP);
  return false;
}

bool write_all(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    // A write may take only part of the content, so the next one starts after what is done.
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The mode and owner of the file replaced, or of a file made anew.
bool take_mode_and_owner(int fd, const std::string& path) {
  struct stat old;
  if (stat(path.c_str(), &old) != 0) {
    // The umask can be read only by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
  }
  struct stat made;
  if (fstat(fd, &made) != 0) return false;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  // The mode comes after the owner, as fchown may clear the set-user-ID and set-group-ID bits.
  return fchmod(fd, old.st_mode & 07777) == 0;
}

void sync_directory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool write_file_safely(const std::string& path, const std::string& content, std::string& error) {
  std::string target = path;
  if (!follow_links(target, error)) return false;
  std::string temporary = target + ".XXXXXX";
  int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) {
    error = "cannot make a new file beside " + target + ": " + std::strerror(errno);
    return false;
  }
  auto fail = [&](const char* what) {
    // The message is built first, since close and unlink may change errno.
    error = std::string("cannot ") + what + " " + temporary + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    return false;
  };
  if (!take_mode_and_owner(fd, target)) return fail("give the old file's mode and owner to");
  if (!write_all(fd, content)) return fail("write");
  if (fsync(fd) != 0) return fail("flush to the disk");
  const int closed = close(fd);
  // Keeps fail from closing the descriptor a second time.
  fd = -1;
  if (closed != 0) return fail("close");
  if (rename(temporary.c_str(), target.c_str()) != 0) return fail("rename over the old file");
  // Flushes the directory entry so the rename itself lasts; the result is not reported, as the new
  // content is already in place.
  sync_directory(directory_of(target));
  return true;
}

}  // namespace Tool
}  // namespace Zifora
