#include "statsfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gamefile.h"

namespace Zifora {

StatsFileStatus read_stats_file(const char* path, Statistics& stats, std::string& error) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return StatsFileStatus::MISSING;
    error = "cannot open " + std::string(path) + ": " + std::strerror(errno);
    return StatsFileStatus::DAMAGED;
  }
  std::string text(STATS_FILE_MAX + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t got = read(fd, &text[size], text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + std::string(path) + ": " + std::strerror(errno);
      close(fd);
      return StatsFileStatus::DAMAGED;
    }
    if (got == 0) break;
    size += std::size_t(got);
  }
  close(fd);
  text.resize(size);
  if (size > STATS_FILE_MAX || !Statistics::read(text, stats)) {
    error = "damaged: " + std::string(path);
    return StatsFileStatus::DAMAGED;
  }
  return StatsFileStatus::READ;
}

// The game file's safe write and keep-aside serve this file too.
bool write_stats_file(const char* path, const Statistics& stats, std::string& error) {
  return write_game_file(path, stats.text(), error);
}

bool keep_stats_aside(const char* path, std::string& aside, std::string& error) {
  return keep_aside(path, aside, error);
}

}  // namespace Zifora
