// The statistics in the file "zifora-stats" (the form statistics.h gives),
// read, written and kept aside as safely as the game file. Plain C++ and
// POSIX: no VDR header.
#ifndef ZIFORA_STATSFILE_H
#define ZIFORA_STATSFILE_H

#include <cstddef>
#include <string>

#include "game/statistics.h"

namespace ZiforaPlugin {

// A statistics file is never longer than this; a longer one is damaged.
constexpr std::size_t STATS_FILE_MAX = 4096;

// UNREADABLE: a file this process may not read, or no regular file in its
// place (never opened): left alone, as the game file is.
enum class StatsFileStatus { READ, MISSING, DAMAGED, UNREADABLE };

// error says why for DAMAGED and UNREADABLE.
StatsFileStatus read_stats_file(const char* path, Statistics& stats, std::string& error);

// Written the safe way of safefile.h: on failure the old file stays and
// error says what failed.
bool write_stats_file(const char* path, const Statistics& stats, std::string& error);

// Renames path to path + ".damaged" (or ".damaged-2", "-3" ...); aside is the new name.
bool keep_stats_aside(const char* path, std::string& aside, std::string& error);

}  // namespace ZiforaPlugin

#endif
