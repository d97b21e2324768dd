// Reads, writes and keeps aside the statistics in the file "zifora-stats" (in
// the form statistics.h gives) as safely as the game file. Plain C++ and
// POSIX: no VDR header.
#ifndef ZIFORA_STATSFILE_H
#define ZIFORA_STATSFILE_H

#include <cstddef>
#include <string>

#include "game/keptfile.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

/// The longest statistics file in bytes; a longer one is damaged.
constexpr std::size_t STATS_FILE_MAX = 4096;

/// Reads the statistics file the safe way (keptfile.h); stats is set only if
/// the state is READ.
KeptRead read_stats_file(const char* path, Statistics& stats);

/// Writes the statistics file the safe way (safefile.h). On failure, the old
/// file stays as it was, error says what failed, and the result is false.
bool write_stats_file(const char* path, const Statistics& stats, std::string& error);

}  // namespace ZiforaPlugin

#endif
