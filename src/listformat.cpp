#include "listformat.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZiforaPlugin {

bool is_blank_text(const char* s) {
  return *skip_blank_codes(s ? s : "") == 0;
}

const char* skip_blank_codes(const char* s) {
  while (is_blank_code(*s))
    ++s;
  return s;
}

bool parse_list_line(const char* s, std::string& zifora, std::string& description) {
  const char* blank = std::strchr(s, ' ');
  if (blank) {
    zifora.assign(s, blank);
    description = skip_blank_codes(blank);
  } else {
    zifora = s;
    description.clear();
  }
  return !is_blank_text(zifora.c_str());
}

bool write_list_line(FILE* f, const char* zifora, const char* description) {
  // Flushed at once: a full disk then fails here and leaves the stream's
  // error flag set, which keeps VDR's cSafeFile from renaming a short file
  // over the old one (its Close ignores the result of its own flush).
  return std::fprintf(f, "%s %s\n", zifora, description) > 0 && std::fflush(f) == 0;
}

ListFileState probe_list_file(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0)
    return errno == ENOENT ? ListFileState::MISSING : ListFileState::UNREADABLE;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return ListFileState::NOT_A_FILE;
  }
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? ListFileState::MISSING : ListFileState::UNREADABLE;
  char chunk[4096];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
  }
  const int read_error = errno;
  close(fd);
  if (n < 0) {
    errno = read_error;
    return ListFileState::UNREADABLE;
  }
  return ListFileState::READABLE;
}

}  // namespace ZiforaPlugin
