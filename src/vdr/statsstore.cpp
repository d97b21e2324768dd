#include "vdr/statsstore.h"

#include "game/board_controller.h"
#include "game/safefile.h"
#include "game/statsfile.h"
#include "vdr/i18n.h"

namespace ZiforaPlugin {

// Logged without the word ERROR, as the game file's troubles are.
void load_stats(Session& session) {
  const char* path = session.stats_file;
  if (!path || !*path) return;
  // The plugin is the file's only writer: new files beside it are a killed VDR's.
  ZiforaPlugin::remove_new_files(path);
  std::string error;
  switch (ZiforaPlugin::read_stats_file(path, session.stats, error)) {
    case ZiforaPlugin::StatsFileStatus::READ:
    case ZiforaPlugin::StatsFileStatus::MISSING:
      return;
    case ZiforaPlugin::StatsFileStatus::UNREADABLE:
      // Left as it is: the counts of this run are not kept.
      esyslog("zifora: statistics file %s; the statistics are not kept", error.c_str());
      session.stats_notice = tr("The statistics cannot be read and are not kept");
      session.stats_file = cString();
      return;
    case ZiforaPlugin::StatsFileStatus::DAMAGED:
      break;
  }
  session.stats = ZiforaPlugin::Statistics();
  std::string aside, aside_error;
  if (ZiforaPlugin::keep_stats_aside(path, aside, aside_error)) {
    esyslog("zifora: statistics file %s; kept as %s, the counts start afresh", error.c_str(),
            aside.c_str());
    session.stats_notice =
        cString::sprintf(tr("The statistics were damaged and are kept as %s"), aside.c_str());
  } else {
    // Never written over: what it held stays as it is.
    esyslog("zifora: statistics file %s; %s; the statistics are not kept", error.c_str(),
            aside_error.c_str());
    session.stats_notice = tr("The statistics cannot be read and are not kept");
    session.stats_file = cString();
  }
}

void save_stats(Session& session) {
  const char* path = session.stats_file;
  if (!path || !*path) return;
  std::string error;
  if (ZiforaPlugin::write_stats_file(path, session.stats, error)) {
    if (session.stats_save_failed) isyslog("zifora: statistics saved again");
    session.stats_save_failed = false;
    return;
  }
  // Logged and told once until a write works again.
  if (session.stats_save_failed) return;
  esyslog("zifora: statistics not saved: %s", error.c_str());
  session.stats_save_failed = true;
  session.stats_notice = tr("Cannot save the statistics");
  session.stats_notice_is_error = true;
}

cString take_stats_notice(Session& session, bool& error) {
  const cString notice = session.stats_notice;
  error = session.stats_notice_is_error;
  session.stats_notice = cString();
  session.stats_notice_is_error = false;
  return notice;
}

void start_game(Session& session, bool daily) {
  session.new_game();
  count_new_game(session.stats, session.puzzle, daily);
  save_stats(session);
}

}  // namespace ZiforaPlugin
