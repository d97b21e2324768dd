// Keeps the session's statistics in the file "zifora-stats" of the plugin's
// configuration directory; what goes wrong is logged. Callers hold the
// session's lock.
#ifndef ZIFORA_STATSSTORE_H
#define ZIFORA_STATSSTORE_H

#include "vdr/session.h"

namespace ZiforaPlugin {

/// Loads the saved statistics into the session. A damaged file is logged and
/// renamed aside, and the counts start afresh. A file that cannot be read (or
/// set aside) stays as it is, and the counts of this run are not kept
/// (stats_file is emptied). Trouble is left in session.stats_notice.
void load_stats(Session& session);

/// Writes the session's statistics the safe way. A failure is logged, and the
/// first failure after a write that worked is left in session.stats_notice.
void save_stats(Session& session);

/// Takes the statistics trouble that the player has not been told about yet;
/// returns an empty text if there is none. error tells whether it is an error.
cString take_stats_notice(Session& session, bool& error);

/// Starts the session's puzzle as a new game with an identity of its own,
/// played afresh and counted on its band's line, or as today's puzzle of day.
/// The game file is written first, then the statistics.
void start_game(Session& session, int32_t day = NO_DAY);

/// Hands the game just loaded from the game file to the statistics, which
/// count what they lack of it, never anything twice.
void resume_game(Session& session);

/// Writes the game file and then the statistics, for a change they both keep.
void save_both(Session& session);

}  // namespace ZiforaPlugin

#endif
