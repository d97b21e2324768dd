#include "game/safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace ZiforaPlugin {

namespace {

constexpr int LINK_LEVELS = 40;  // As many links as the kernel follows.
constexpr int ASIDE_TRIES = 100;
constexpr int NEW_NAME_TRIES = 100;
constexpr char NEW_SUFFIX[] = ".new-";
constexpr std::size_t NEW_RANDOM = 6;
constexpr char NEW_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Reads errno, so it has to be called before a close or unlink that could change it.
std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool write_all(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than offered, so the next round goes on behind those already
    // written.
    const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += std::size_t(wrote);
  }
  return true;
}

std::string base_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Returns six letters or digits, different in every thread and process.
std::string random_letters() {
  static std::atomic<unsigned> calls{0};
  thread_local std::mt19937_64 random(
      std::random_device{}() ^ (uint64_t(getpid()) << 32) ^ uint64_t(++calls) ^
      uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string letters(NEW_RANDOM, 'x');
  for (char& c : letters) c = NEW_LETTERS[random() % (sizeof NEW_LETTERS - 1)];
  return letters;
}

// Makes a file with a name no other file has, as O_EXCL makes it (mode 0666
// minus the umask, as for any new file): target + ".new-" + six letters.
int open_new_file(const std::string& target, std::string& name) {
  for (int k = 0; k < NEW_NAME_TRIES; ++k) {
    name = target + NEW_SUFFIX + random_letters();
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A renamed file is safely on the disk only once its directory is flushed.
void flush_directory(const std::string& path) {
  const int fd = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives the new file the replaced file's mode, and its owner where this
// process may give it away, so that it takes the old file's place as it was.
void keep_mode_and_owner(int fd, const std::string& path) {
  struct stat old, made;
  if (stat(path.c_str(), &old) != 0 || fstat(fd, &made) != 0) return;
  if (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      // If this process may not give it away, the file belongs to its writer.
    }
  // The mode comes after the owner, because a change of owner can clear the set-user-ID and
  // set-group-ID bits.
  fchmod(fd, old.st_mode & 07777);
}

}  // namespace

FileState read_file(const char* path, std::size_t max_bytes, std::string& content, int& error) {
  content.clear();
  error = 0;
  struct stat st;
  if (stat(path, &st) != 0) {
    error = errno;
    return error == ENOENT ? FileState::MISSING : FileState::UNREADABLE;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return FileState::NOT_A_FILE;
  }
  // With O_NONBLOCK, if a FIFO takes the file's place after the stat, opening
  // it does not wait for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? FileState::MISSING : FileState::UNREADABLE;
  }
  // Checks the file that was really opened, as the name may have come to stand for another one
  // since the stat.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = EINVAL;
    return FileState::NOT_A_FILE;
  }
  if (st.st_size > off_t(max_bytes)) {
    close(fd);
    return FileState::TOO_LARGE;
  }
  // The size is only a hint: files in /proc have none, and a file may grow.
  char chunk[64 * 1024];
  ssize_t got = 0;
  while (content.size() <= max_bytes &&
         ((got = read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)))
    if (got > 0) content.append(chunk, std::size_t(got));
  // Saved before close, which may set errno itself.
  const int read_error = errno;
  close(fd);
  if (content.size() > max_bytes) {
    content.clear();
    return FileState::TOO_LARGE;
  }
  if (got < 0) {
    content.clear();
    error = read_error;
    return FileState::UNREADABLE;
  }
  return FileState::READ;
}

std::string link_target(const char* path) {
  std::string name = path;
  for (int level = 0; level < LINK_LEVELS; ++level) {
    struct stat st;
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    char target[4096];
    const ssize_t size = readlink(name.c_str(), target, sizeof target - 1);
    if (size <= 0) return name;
    target[size] = 0;
    // A relative target counts from the link's directory: /a/b/list pointing to c/list gives
    // /a/b/c/list.
    name = target[0] == '/' ? std::string(target) : directory_of(name) + "/" + target;
  }
  return path;
}

bool is_read_only(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path, W_OK) != 0;
}

bool write_file(const char* path, const std::string& content, std::string& error) {
  const std::string target = link_target(path);
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = "not a regular file: " + target;
    return false;
  }
  if (is_read_only(target.c_str())) {
    error = "read-only: " + target;
    return false;
  }
  std::string temp;
  const int fd = open_new_file(target, temp);
  if (fd < 0) {
    error = failure("cannot create", temp);
    return false;
  }
  keep_mode_and_owner(fd, target);
  bool ok = write_all(fd, content) && fsync(fd) == 0;
  if (!ok) error = failure("cannot write", temp);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = failure("cannot write", temp);
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = failure("cannot rename " + temp + " to", target);
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  flush_directory(target);
  return true;
}

bool is_new_file_name(const std::string& name, const std::string& base) {
  const std::string prefix = base + NEW_SUFFIX;
  if (name == base + ".new") return true;
  if (name.size() != prefix.size() + NEW_RANDOM || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::strchr(NEW_LETTERS, name[i])) return false;
  return true;
}

int remove_new_files(const char* path) {
  const std::string target = link_target(path);
  const std::string directory = directory_of(target);
  const std::string base = base_of(target);
  DIR* dir = opendir(directory.c_str());
  if (!dir) return 0;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir))
    if (is_new_file_name(entry->d_name, base)) names.push_back(entry->d_name);
  closedir(dir);
  int removed = 0;
  for (const std::string& name : names) {
    const std::string file = directory + "/" + name;
    struct stat st;
    if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(file.c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool keep_aside(const char* path, std::string& aside, std::string& error) {
  const std::string target = link_target(path);
  for (int k = 1; k <= ASIDE_TRIES; ++k) {
    std::string name = target + ".damaged";
    if (k > 1) name += "-" + std::to_string(k);
    struct stat st;
    // lstat also finds a dangling link, so a name held by one counts as taken.
    if (lstat(name.c_str(), &st) == 0) continue;
    if (std::rename(target.c_str(), name.c_str()) != 0) {
      error = failure("cannot rename " + target + " to", name);
      return false;
    }
    aside = name;
    return true;
  }
  error = "no free name beside " + target;
  return false;
}

}  // namespace ZiforaPlugin
