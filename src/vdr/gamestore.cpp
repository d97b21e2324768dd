#include "gamestore.h"

#include "gamefile.h"

namespace ZiforaPlugin {

cString game_file_path() {
  const char* dir = cPlugin::ConfigDirectory(PLUGIN_NAME);
  return dir ? AddDirectory(dir, "zifora-game") : cString();
}

// Logged at VDR's error level, without the word ERROR that VDR gives its own
// faults: a damaged or unwritable game file is the machine's trouble, not the
// plugin's, and play goes on.
bool load_game(const char* path, Session& session) {
  if (!path || !*path) return false;
  Zifora::SavedGame saved;
  std::string error;
  switch (Zifora::read_game_file(path, saved, error)) {
    case Zifora::GameFileStatus::READ:
      session.puzzle = saved.puzzle;
      session.game.start(saved.notes);
      session.curr = saved.cursor;
      session.time.set(saved.seconds);
      isyslog("zifora: game continued from %s", path);
      return true;
    case Zifora::GameFileStatus::MISSING:
      return false;
    case Zifora::GameFileStatus::DAMAGED:
      break;
  }
  std::string aside, aside_error;
  if (Zifora::keep_aside(path, aside, aside_error))
    esyslog("zifora: game file %s; kept as %s, a new puzzle starts", error.c_str(), aside.c_str());
  else
    esyslog("zifora: game file %s; %s; a new puzzle starts", error.c_str(), aside_error.c_str());
  return false;
}

bool save_game(const char* path, const Session& session) {
  if (!path || !*path) return false;
  const std::string text = Zifora::write_game_text(
      session.puzzle, session.game.notes(), session.curr, session.time.seconds(cTimeMs::Now()));
  std::string error;
  if (Zifora::write_game_file(path, text, error)) return true;
  esyslog("zifora: game not saved: %s", error.c_str());
  return false;
}

}  // namespace ZiforaPlugin
