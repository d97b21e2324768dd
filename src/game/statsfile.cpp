#include "game/statsfile.h"

#include <cstring>

#include "game/safefile.h"

namespace ZiforaPlugin {

StatsFileStatus read_stats_file(const char* path, Statistics& stats, std::string& error) {
  std::string text;
  int read_error = 0;
  switch (read_file(path, STATS_FILE_MAX, text, read_error)) {
    case FileState::READ:
      break;
    case FileState::MISSING:
      return StatsFileStatus::MISSING;
    case FileState::UNREADABLE:
      error = "cannot read " + std::string(path) + ": " + std::strerror(read_error);
      return StatsFileStatus::UNREADABLE;
    case FileState::NOT_A_FILE:
      error = "not a regular file: " + std::string(path);
      return StatsFileStatus::UNREADABLE;
    case FileState::TOO_LARGE:
      error = "damaged (too large): " + std::string(path);
      return StatsFileStatus::DAMAGED;
  }
  if (!Statistics::read(text, stats)) {
    error = "damaged: " + std::string(path);
    return StatsFileStatus::DAMAGED;
  }
  return StatsFileStatus::READ;
}

bool write_stats_file(const char* path, const Statistics& stats, std::string& error) {
  return write_file(path, stats.text(), error);
}

bool keep_stats_aside(const char* path, std::string& aside, std::string& error) {
  return keep_aside(path, aside, error);
}

}  // namespace ZiforaPlugin
