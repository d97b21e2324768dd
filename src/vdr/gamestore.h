// The session's game in the file "zifora-game" of the plugin's configuration
// directory, with what goes wrong logged and put into words for the player.
#ifndef ZIFORA_GAMESTORE_H
#define ZIFORA_GAMESTORE_H

#include "vdr/session.h"

namespace ZiforaPlugin {

// The saved game of session.game_file into the session; false (session
// unchanged) when there is none. A damaged file is renamed aside; a file
// that cannot be read, or is no regular file, stays as it is and the game
// is not kept (game_file emptied). Trouble is logged and left in
// session.file_notice.
bool load_game(Session& session);

// Writes the session's game now, the safe way; a failure is logged and
// keeps the file as it was. Returns what to tell the player: the first
// failure after a write that worked, else an empty text.
cString save_game(Session& session);

// The same when the session's schedule says so.
cString save_game_if_due(Session& session);

// Shows a message of game file trouble on VDR's message line (main thread):
// an error (a save that failed) or a warning.
void tell_player(const char* message, bool error);

}  // namespace ZiforaPlugin

#endif
