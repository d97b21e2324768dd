/*
 * Joins the text form of the statistics to the file functions: reading parses into a local copy
 * inside the callback, and writing passes on the whole of text().
 */
#include "game/statsfile.h"

#include "game/safefile.h"

namespace ZiforaPlugin {

KeptRead read_stats_file(const char* path, Statistics& stats) {
  Statistics read;
  KeptRead result = read_kept_file(
      path, STATS_FILE_MAX, [&](const std::string& text) { return Statistics::read(text, read); });
  if (result.state == KeptState::READ) stats = read;
  return result;
}

bool write_stats_file(const char* path, const Statistics& stats, std::string& error) {
  return write_file(path, stats.text(), error);
}

}  // namespace ZiforaPlugin
