#include "vdr/gamestore.h"

#include "game/gamefile.h"
#include "game/safefile.h"

namespace ZiforaPlugin {

// Logged at VDR's error level, without the word ERROR that VDR gives its own
// faults: a damaged or unwritable game file is the machine's trouble, not the
// plugin's, and play goes on.
bool load_game(Session& session) {
  const char* path = session.game_file;
  if (!path || !*path) return false;
  ZiforaPlugin::SavedGame saved;
  std::string error;
  switch (ZiforaPlugin::read_game_file(path, saved, error)) {
    case ZiforaPlugin::GameFileStatus::READ:
      ZiforaPlugin::continue_game(session, saved);
      session.saving.written(session.game.changes());
      isyslog("zifora: game continued from %s", path);
      return true;
    case ZiforaPlugin::GameFileStatus::MISSING:
      return false;
    case ZiforaPlugin::GameFileStatus::UNREADABLE:
    case ZiforaPlugin::GameFileStatus::NOT_A_FILE:
      esyslog("zifora: game file %s; left as it is, the game is not kept", error.c_str());
      session.file_notice = tr("The saved game cannot be read");
      session.game_file = cString();
      return false;
    case ZiforaPlugin::GameFileStatus::DAMAGED:
      break;
  }
  std::string aside, aside_error;
  if (ZiforaPlugin::keep_aside(path, aside, aside_error)) {
    esyslog("zifora: game file %s; kept as %s, a new puzzle starts", error.c_str(), aside.c_str());
    session.file_notice =
        cString::sprintf(tr("The saved game was damaged and is kept as %s"), aside.c_str());
  } else {
    esyslog("zifora: game file %s; %s; a new puzzle starts", error.c_str(), aside_error.c_str());
    session.file_notice = tr("The saved game cannot be read");
    session.game_file = cString();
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
  // Tried again every few seconds: logged and told once.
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
