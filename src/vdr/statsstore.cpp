#include "vdr/statsstore.h"

#include "game/board_controller.h"
#include "game/statsfile.h"

namespace ZiforaPlugin {

// Logged without the word ERROR, as the game file's troubles are.
void load_stats(Session& session) {
  const char* path = session.stats_file;
  if (!path || !*path) return;
  std::string error;
  switch (ZiforaPlugin::read_stats_file(path, session.stats, error)) {
    case ZiforaPlugin::StatsFileStatus::READ:
    case ZiforaPlugin::StatsFileStatus::MISSING:
      return;
    case ZiforaPlugin::StatsFileStatus::UNREADABLE:
      // Left as it is: the counts of this run are not kept.
      esyslog("zifora: statistics file %s; the statistics are not kept", error.c_str());
      session.stats_file = cString();
      return;
    case ZiforaPlugin::StatsFileStatus::DAMAGED:
      break;
  }
  session.stats = ZiforaPlugin::Statistics();
  std::string aside, aside_error;
  if (ZiforaPlugin::keep_stats_aside(path, aside, aside_error))
    esyslog("zifora: statistics file %s; kept as %s, the counts start afresh", error.c_str(),
            aside.c_str());
  else
    esyslog("zifora: statistics file %s; %s; the counts start afresh", error.c_str(),
            aside_error.c_str());
}

void save_stats(const Session& session) {
  const char* path = session.stats_file;
  if (!path || !*path) return;
  std::string error;
  if (!ZiforaPlugin::write_stats_file(path, session.stats, error))
    esyslog("zifora: statistics not saved: %s", error.c_str());
}

void start_game(Session& session, bool daily) {
  session.new_game();
  count_new_game(session.stats, session.puzzle, daily);
  save_stats(session);
}

}  // namespace ZiforaPlugin
