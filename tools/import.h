// The tool's import command: the puzzles of collection files added to a
// list file, each checked for exactly one solution.
#ifndef ZIFORA_TOOLS_IMPORT_H
#define ZIFORA_TOOLS_IMPORT_H

#include <iosfwd>
#include <string>
#include <vector>

namespace Zifora {
namespace Tool {

/// How long import waits for another writer of the list, in milliseconds.
extern int import_lock_wait_ms;

/// Runs "import --list FILE INPUT..." (args[0] is "import"). Returns the
/// exit status: 0 (imported, though lines may have been skipped), 1 (an
/// input or the list could not be read, another writer held the list's
/// lock all the while, or the list could not be written; the list is then
/// unchanged) or 2 (bad usage). The puzzles are added to the list as it is
/// when they are written, under its lock. A progress line goes to err when
/// err is std::cerr on a terminal.
int run_import(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace Tool
}  // namespace Zifora

#endif
