// The tool's import command: the puzzles of collection files added to a
// list file, each checked for exactly one solution.
#ifndef ZIFORA_TOOLS_IMPORT_H
#define ZIFORA_TOOLS_IMPORT_H

#include <iosfwd>
#include <string>
#include <vector>

namespace Zifora {
namespace Tool {

// Runs "import --list FILE INPUT..." (args[0] is "import"). The exit
// status: 0 (imported; lines may have been skipped), 1 (an input or the list
// could not be read, or the list not written: it is then unchanged) or 2
// (bad usage). A progress line goes to err when it is std::cerr on a terminal.
int run_import(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace Tool
}  // namespace Zifora

#endif
