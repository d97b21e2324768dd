#include <getopt.h>

#include <cstring>
#include <ostream>

#include "cli.h"
#include "daily.h"
#include "engine/puzzletext.h"
#include "game/daily.h"
#include "game/statistics.h"

namespace Zifora {
namespace Tool {

namespace {
const char DAILY_USAGE[] =
    "usage: zifora daily [--format line|text|grid] [YYYY-MM-DD]\n"
    "The puzzle of the day (default today's local date), the same on every run\n"
    "and machine: its band follows the weekday, from easy on Monday to extreme\n"
    "on Sunday.\n";

// The argument getopt stopped at: a short option's letter left it in the
// middle of its argument ("-001-01-01"), which is then the current one.
std::string unknown_argument(char* const* argv, int optind, int optopt) {
  const char* current = argv[optind];
  if (optopt && current && current[0] == '-' && current[1] != '-' &&
      std::strchr(current + 1, optopt))
    return current;
  return argv[optind - 1];
}

int usage(std::ostream& err, const std::string& error) {
  err << "zifora: " << error << "\n" << DAILY_USAGE;
  return 2;
}
}  // namespace

int run_daily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> copies(args);  // getopt_long reorders them
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  static const option LONG_OPTIONS[] = {{"format", required_argument, nullptr, 'f'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {nullptr, 0, nullptr, 0}};
  optind = 0;  // a fresh scan on every call
  opterr = 0;
  std::string format = "line";
  for (int c;
       (c = getopt_long(int(copies.size()), argv.data(), ":h", LONG_OPTIONS, nullptr)) != -1;) {
    switch (c) {
      case 'f':
        format = optarg;
        if (format == "81") format = "line";
        if (format != "line" && format != "text" && format != "grid")
          return usage(err, "unknown format '" + format + "' (line, text or grid)");
        break;
      case 'h':
        out << DAILY_USAGE;
        return 0;
      case ':':
        return usage(err, std::string(argv[optind - 1]) + " needs a value");
      default:
        return usage(err,
                     "unexpected argument '" + unknown_argument(argv.data(), optind, optopt) + "'");
    }
  }
  const int operands = int(copies.size()) - optind;
  if (operands > 1) return usage(err, "unexpected argument '" + copies[optind + 1] + "'");
  int32_t day = ZiforaPlugin::local_today();
  const std::string date = operands == 1 ? std::string(argv[optind]) : "";
  if (operands == 1 && !ZiforaPlugin::parse_day(date, day))
    return usage(err, "not a date '" + date + "' (YYYY-MM-DD)");
  const Puzzle puzzle(ZiforaPlugin::daily_puzzle(day).get_dump());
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
