// The session's statistics in the file "zifora-stats" of the plugin's
// configuration directory, with what goes wrong logged.
#ifndef ZIFORA_STATSSTORE_H
#define ZIFORA_STATSSTORE_H

#include "vdr/session.h"

namespace ZiforaPlugin {

// The saved statistics into the session; a damaged file is logged and
// renamed aside, and the counts start afresh.
void load_stats(Session& session);

// The session's statistics, written the safe way; a failure is logged.
void save_stats(const Session& session);

// The session's puzzle is a new game: played afresh and counted on its
// band's line, or on today's puzzle's with daily; the statistics are saved.
void start_game(Session& session, bool daily = false);

}  // namespace ZiforaPlugin

#endif
