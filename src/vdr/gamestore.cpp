#include "vdr/gamestore.h"

#include "game/gamefile.h"
#include "game/keptfile.h"
#include "game/safefile.h"

namespace ZiforaPlugin {

// Trouble is logged at VDR's error level, without the word ERROR that VDR
// gives its own faults: a damaged or unwritable game file is the machine's
// trouble, not the plugin's, and play goes on.
bool load_game(Session& session) {
  const char* path = session.game_file;
  if (!path || !*path) return false;
  // The plugin is the file's only writer, so new files beside it were left by
  // a VDR that was killed.
  remove_new_files(path);
  SavedGame saved;
  const KeptDecision decision = decide_kept_file(path, read_game_file(path, saved));
  switch (decision.outcome) {
    case KeptOutcome::USE:
      continue_game(session, saved);
      session.saving.written(session.game.changes());
      isyslog("zifora: game continued from %s", path);
      return true;
    case KeptOutcome::FRESH:
      return false;
    case KeptOutcome::KEPT_ASIDE:
      esyslog("zifora: game file %s, a new puzzle starts", decision.log.c_str());
      session.file_notice = cString::sprintf(tr("The saved game was damaged and is kept as %s"),
                                             decision.aside.c_str());
      return false;
    case KeptOutcome::NOT_KEPT:
      esyslog("zifora: game file %s, the game is not kept", decision.log.c_str());
      session.file_notice = tr("The saved game cannot be read");
      session.game_file = cString();
      return false;
  }
  return false;
}

cString save_game(Session& session) {
  const char* path = session.game_file;
  if (!path || !*path) return cString();
  const uint64_t now = cTimeMs::Now();
  const std::string text = ZiforaPlugin::write_game_text(ZiforaPlugin::saved_game(session, now));
  std::string error;
  if (ZiforaPlugin::write_file(path, text, error)) {
    if (session.save_failed) isyslog("zifora: game saved again");
    session.save_failed = false;
    session.saving.written(session.game.changes());
    return cString();
  }
  session.saving.failed(now);
  // The write is tried again every few seconds, but a failure is logged and
  // told only once.
  if (session.save_failed) return cString();
  session.save_failed = true;
  esyslog("zifora: game not saved: %s", error.c_str());
  return tr("Cannot save the game");
}

cString save_game_if_due(Session& session) {
  if (!session.saving.due(session.game.changes(), cTimeMs::Now())) return cString();
  return save_game(session);
}

void tell_player(const char* message, bool error) {
  Skins.Message(error ? mtError : mtWarning, message);
}

}  // namespace ZiforaPlugin
