// Zifora's SVDRP commands (PLUG zifora ...) as a table, as VDR's own
// svdrp.c dispatches its commands: each command's name, whether it takes a
// parameter, its help page and what it does.
#ifndef ZIFORA_SVDRP_H
#define ZIFORA_SVDRP_H

#include "vdr/generation.h"
#include "vdr/host.h"
#include "vdr/session.h"

namespace ZiforaPlugin {

/// Returns the help pages of every command, as cPlugin::SVDRPHelpPages() returns them.
const char** svdrp_help_pages();

/// Runs the command (matched ignoring case) with its option on the session,
/// on VDR's SVDRP thread, taking the session's lock, and returns the reply
/// with reply_code set. Returns null for a command that is not Zifora's, as
/// cPlugin::SVDRPCommand() does.
cString svdrp_command(Session& session, PuzzleSource& source, const char* command,
                      const char* option, int& reply_code);

}  // namespace ZiforaPlugin

#endif
