// The statistics in the file "zifora-stats" (the form statistics.h gives),
// read, written and kept aside as safely as the game file. Plain C++ and
// POSIX: no VDR header.
#ifndef ZIFORA_STATSFILE_H
#define ZIFORA_STATSFILE_H

#include <cstddef>
#include <string>

#include "game/keptfile.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

// A statistics file is never longer than this; a longer one is damaged.
constexpr std::size_t STATS_FILE_MAX = 4096;

// The statistics file, read the safe way (keptfile.h); stats is set only
// when READ.
KeptRead read_stats_file(const char* path, Statistics& stats);

// Written the safe way of safefile.h: on failure the old file stays and
// error says what failed.
bool write_stats_file(const char* path, const Statistics& stats, std::string& error);

}  // namespace ZiforaPlugin

#endif
