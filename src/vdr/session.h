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

/// The game in play and everything kept with it. Hold mutex to touch any of it.
struct Session : PlayState {
  /// Where the game is kept across restarts; empty if it is not kept.
  cString game_file;
  /// When the open board writes the game.
  ZiforaPlugin::SaveSchedule saving;
  /// True if the last write of the game failed (the player is told once).
  bool save_failed = false;
  /// Game file trouble that the player has not been told about yet.
  cString file_notice;
  /// The player's statistics.
  ZiforaPlugin::Statistics stats;
  /// Where the statistics are kept; empty if they are not kept.
  cString stats_file;
  /// Statistics trouble that the player has not been told about yet.
  cString stats_notice;
  /// True if stats_notice is an error; otherwise it is a warning.
  bool stats_notice_is_error = false;
  /// True if the last write of the statistics failed (the player is told once).
  bool stats_save_failed = false;
  /// SVDRP commands run in their own thread; they and the game screen's key
  /// handling hold this lock while they touch the session.
  cMutex mutex;
  /// Counts the changes made from outside the game screen, so that an open
  /// board repaints on its next poll.
  unsigned version = 0;
  /// The status line of the board on the screen; empty while no board is open.
  std::string status;
  /// The text of the board's message box (the congratulations, for example);
  /// empty if there is no box.
  std::string message;
};

}  // namespace ZiforaPlugin

#endif
