// Keeps the session's game in the file "zifora-game" of the plugin's
// configuration directory; what goes wrong is logged and put into words for
// the player. Callers hold the session's lock.
#ifndef ZIFORA_GAMESTORE_H
#define ZIFORA_GAMESTORE_H

#include "vdr/session.h"

namespace ZiforaPlugin {

/// Loads the saved game of session.game_file into the session. Returns false,
/// with the game unchanged, if there is none. A damaged file is renamed aside.
/// A file that cannot be read, or is not a regular file, stays as it is, and
/// the game is not kept (game_file is emptied). Trouble is logged and left in
/// session.file_notice.
bool load_game(Session& session);

/// Writes the session's game now, the safe way; after a failure, which is
/// logged, the file stays as it was. Returns what to tell the player: a text
/// for the first failure after a write that worked, and an empty text otherwise.
cString save_game(Session& session);

/// Does the same as save_game() if the session's save schedule says it is due.
cString save_game_if_due(Session& session);

/// Shows a message about trouble with the game file on VDR's message line, as
/// an error (a save that failed) or as a warning. Call it on VDR's main thread.
void tell_player(const char* message, bool error);

}  // namespace ZiforaPlugin

#endif
