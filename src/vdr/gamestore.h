// The session's game in the file "zifora-game" of the plugin's configuration
// directory, with what goes wrong logged.
#ifndef ZIFORA_GAMESTORE_H
#define ZIFORA_GAMESTORE_H

#include "session.h"

namespace ZiforaPlugin {

// The game file's path; empty when VDR has no configuration directory for
// the plugin. Call from the main thread.
cString game_file_path();

// The saved game into the session; false (session unchanged) when there is
// none. A damaged file is logged and renamed aside.
bool load_game(const char* path, Session& session);

// The session's game, written the safe way; a failure is logged and keeps
// the file as it was.
bool save_game(const char* path, const Session& session);

}  // namespace ZiforaPlugin

#endif
