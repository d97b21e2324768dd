#include "vdr/statsstore.h"

#include "game/board_controller.h"
#include "game/daily.h"
#include "game/keptfile.h"
#include "game/safefile.h"
#include "game/statsfile.h"
#include "vdr/gamestore.h"
#include "vdr/i18n.h"

namespace ZiforaPlugin {

// Trouble is logged without the word ERROR, as the game file's trouble is.
void load_stats(Session& session) {
  const char* path = session.stats_file;
  if (!path || !*path) return;
  // The plugin is the file's only writer, so new files beside it were left by
  // a VDR that was killed.
  remove_new_files(path);
  const KeptDecision decision = decide_kept_file(path, read_stats_file(path, session.stats));
  switch (decision.outcome) {
    case KeptOutcome::USE:
    case KeptOutcome::FRESH:
      return;
    case KeptOutcome::KEPT_ASIDE:
      esyslog("zifora: statistics file %s, the counts start afresh", decision.log.c_str());
      session.stats_notice = cString::sprintf(tr("The statistics were damaged and are kept as %s"),
                                              decision.aside.c_str());
      return;
    case KeptOutcome::NOT_KEPT:
      esyslog("zifora: statistics file %s, the statistics are not kept", decision.log.c_str());
      session.stats_notice = tr("The statistics cannot be read and are not kept");
      session.stats_file = cString();
      return;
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
  // A failure is logged and told once, until a write works again.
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

void save_both(Session& session) {
  // An empty board waiting for its puzzle is not a game to keep.
  if (stats_givens(session.puzzle) != std::string(Zifora::SDIM, '0')) {
    const cString trouble = save_game(session);
    if (*trouble) session.file_notice = trouble;
  }
  save_stats(session);
}

void start_game(Session& session, int32_t day) {
  session.new_game();
  session.game_id = session.stats.next_id(wall_microseconds());
  session.game_day = day;
  session.stats.saw_day(local_today());
  count_new_game(session.stats, session);
  save_both(session);
}

void resume_game(Session& session) {
  Statistics& stats = session.stats;
  const std::string givens = stats_givens(session.puzzle);
  // A game file without identity is the statistics' game if the givens
  // match; the identity it gets goes into the file with its next write.
  if (session.game_id == 0) {
    if (stats.playing(givens) && stats.game_id()) {
      session.game_id = stats.game_id();
      session.game_day = stats.game_day();
    } else {
      session.game_id = stats.next_id(wall_microseconds());
      if (stats.playing(givens)) session.game_day = stats.game_day();
    }
  }
  KeptGame kept = kept_game(session);
  kept.line = game_stats_line(session.puzzle, session.game_day != NO_DAY);
  const int32_t today = local_today();
  const bool day_seen = stats.saw_day(today);
  if (stats.resume(kept, today) || day_seen) save_stats(session);
}

}  // namespace ZiforaPlugin
