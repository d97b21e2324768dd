#include <ostream>

#include "cli.h"
#include "daily.h"
#include "daily_command.h"
#include "puzzletext.h"
#include "statistics.h"

namespace Zifora {
namespace Tool {

namespace {
const char DAILY_USAGE[] =
    "usage: zifora daily [--format line|text|grid] [YYYY-MM-DD]\n"
    "The puzzle of the day (default today's local date), the same on every run\n"
    "and machine: its band follows the weekday, from easy on Monday to extreme\n"
    "on Sunday.\n";

int usage(std::ostream& err, const std::string& error) {
  err << "zifora: " << error << "\n" << DAILY_USAGE;
  return 2;
}
}  // namespace

int run_daily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string format = "line";
  std::string date;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << DAILY_USAGE;
      return 0;
    }
    if (arg == "--format" || arg.compare(0, 9, "--format=") == 0) {
      if (arg == "--format") {
        if (++i == args.size()) return usage(err, "--format needs a value");
        format = args[i];
      } else {
        format = arg.substr(9);
      }
      if (format == "81") format = "line";
      if (format != "line" && format != "text" && format != "grid")
        return usage(err, "unknown format '" + format + "' (line, text or grid)");
    } else if (date.empty() && arg.compare(0, 1, "-") != 0) {
      date = arg;
    } else {
      return usage(err, "unexpected argument '" + arg + "'");
    }
  }
  int32_t day = local_today();
  if (!date.empty() && !parse_day(date, day))
    return usage(err, "not a date '" + date + "' (YYYY-MM-DD)");
  const Puzzle puzzle(daily_puzzle(day).get_dump());
  if (format == "text")
    out << puzzle.get_dump() << "\n";
  else if (format == "grid")
    out << format_grid(puzzle);
  else
    out << givens_line(puzzle) << "\n";
  out.flush();
  if (out) return 0;
  err << "zifora: cannot write the output\n";
  return 1;
}

}  // namespace Tool
}  // namespace Zifora
