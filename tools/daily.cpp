#include <getopt.h>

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
        return usage(err, "unexpected argument '" + std::string(argv[optind - 1]) + "'");
    }
  }
  const int operands = int(copies.size()) - optind;
  if (operands > 1) return usage(err, "unexpected argument '" + copies[optind + 1] + "'");
  const std::string date = operands == 1 ? std::string(argv[optind]) : "";
  int32_t day = ZiforaPlugin::local_today();
  if (!date.empty() && !ZiforaPlugin::parse_day(date, day))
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
