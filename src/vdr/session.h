// What every game screen and SVDRP command works on, owned by the plugin for
// as long as VDR runs.
#ifndef ZIFORA_SESSION_H
#define ZIFORA_SESSION_H

#include <string>

#include "game/playstate.h"
#include "game/saveschedule.h"
#include "game/statistics.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

struct Session : PlayState {
  // Where the game is kept across restarts; empty: nowhere.
  cString game_file;
  // When the open board writes the game; whether the last write failed (the
  // player is told once); game file trouble the player is yet to be told of.
  ZiforaPlugin::SaveSchedule saving;
  bool save_failed = false;
  cString file_notice;
  // The player's statistics and where they are kept; empty: nowhere.
  ZiforaPlugin::Statistics stats;
  cString stats_file;
  // Statistics trouble the player is yet to be told of (an error, else a
  // warning), and whether the last write of the statistics failed (told once).
  cString stats_notice;
  bool stats_notice_is_error = false;
  bool stats_save_failed = false;
  // SVDRP commands run in their own thread: they and the game screen's key
  // handling hold this while they touch the session.
  cMutex mutex;
  // Counts changes made from outside the game screen, so an open board
  // repaints on its next poll.
  unsigned version = 0;
  // The status line of the board on the screen, empty while none is open.
  std::string status;
  // The board's message box (the congratulations, say), empty without one.
  std::string message;
};

}  // namespace ZiforaPlugin

#endif
