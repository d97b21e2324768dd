// The session's statistics in the file "zifora-stats" of the plugin's
// configuration directory, with what goes wrong logged.
#ifndef ZIFORA_STATSSTORE_H
#define ZIFORA_STATSSTORE_H

#include "vdr/session.h"

namespace ZiforaPlugin {

// The saved statistics into the session; a damaged file is logged and
// renamed aside, and the counts start afresh. A file that cannot be read
// (or set aside) stays as it is and the counts of this run are not kept
// (stats_file emptied). Trouble is left in session.stats_notice.
void load_stats(Session& session);

// The session's statistics, written the safe way; a failure is logged, and
// the first after a write that worked left in session.stats_notice.
void save_stats(Session& session);

// Takes the statistics trouble the player is yet to be told of: an empty
// text when there is none; error says whether it is an error.
cString take_stats_notice(Session& session, bool& error);

// The session's puzzle is a new game with an identity of its own: played
// afresh and counted on its band's line, or as today's puzzle of day. The
// game file is written first, then the statistics.
void start_game(Session& session, int32_t day = NO_DAY);

// The game file's game just loaded, taken by the statistics: counted where
// they lack it, never twice.
void resume_game(Session& session);

// Writes the game file and then the statistics: a change they both keep.
void save_both(Session& session);

}  // namespace ZiforaPlugin

#endif
