// zifora daily [--format line|text|grid] [YYYY-MM-DD]: the puzzle of a day.
#ifndef ZIFORA_TOOLS_DAILY_H
#define ZIFORA_TOOLS_DAILY_H

#include <iosfwd>
#include <string>
#include <vector>

namespace Zifora {
namespace Tool {

/// Runs the daily command with args (args[0] is "daily"). Returns the exit
/// status: 0, or 2 for bad usage.
int run_daily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tool
}  // namespace Zifora

#endif
