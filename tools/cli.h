// The zifora command-line tool: generate, solve, count, rate, follow and show
// puzzles.
#ifndef ZIFORA_TOOLS_CLI_H
#define ZIFORA_TOOLS_CLI_H

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace Zifora {
namespace Tool {

/// Returns the givens as a 9 x 9 board with region borders.
std::string format_grid(const Puzzle& puzzle);
/// Returns "N puzzles: mean ... median ... p99 ... worst ..." for times in
/// milliseconds.
std::string format_stats(std::vector<double> milliseconds);

/// Runs the tool with args (without the program's name), reading in and
/// writing out and err. Returns the exit status: 0, 1 (bad input) or 2
/// (bad usage).
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace Tool
}  // namespace Zifora

#endif
