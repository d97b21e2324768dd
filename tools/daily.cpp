/*
 * Turns a date argument, or today's local date, into that day's puzzle and writes it to out in one
 * of three forms. The options are read first and the date after them; the puzzle is made only when
 * both hold, so bad usage puts nothing on out.
 */
#include <ostream>

#include "engine/puzzletext.h"
#include "game/daily.h"
#include "game/statistics.h"
#include "tools/cli.h"
#include "tools/daily.h"
#include "tools/options.h"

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
  static const option LONG_OPTIONS[] = {{"format", required_argument, nullptr, 'f'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {nullptr, 0, nullptr, 0}};
  std::string format = "line";
  bool help = false;
  const TakeOption take = [&](int id, const std::string& value, std::string& message) {
    if (id == 'h') {
      help = true;
      return true;
    }
    // "81" is a second name for "line"; the message below still quotes the value as typed.
    format = value == "81" ? "line" : value;
    if (format == "line" || format == "text" || format == "grid") return true;
    message = "unknown format '" + value + "' (line, text or grid)";
    return false;
  };
  std::vector<std::string> operands;
  std::string error;
  if (!read_options(args, LONG_OPTIONS, take, operands, error)) return usage(err, error);
  if (help) {
    out << DAILY_USAGE;
    return 0;
  }
  if (operands.size() > 1) return usage(err, unexpected_argument("daily", operands[1]));
  const std::string date = operands.empty() ? "" : operands[0];
  // Today stands unless an operand is given, in which case parse_day() has to accept it.
  int32_t day = ZiforaPlugin::local_today();
  // An empty argument is not a date; it does not mean today.
  if (!operands.empty() && !ZiforaPlugin::parse_day(date, day))
    return usage(err, "not a date '" + date + "' (YYYY-MM-DD)");
  const Puzzle puzzle(ZiforaPlugin::daily_puzzle(day).get_dump());
  if (format == "text")
    out << puzzle.get_dump() << "\n";
  else if (format == "grid")
    out << format_grid(puzzle);
  else
    out << givens_line(puzzle) << "\n";
  // A full disk may show only when the buffer is written out, so the flush must come before the
  // test. The status 1 also keeps run() from printing the same message again.
  out.flush();
  if (out) return 0;
  err << "zifora: cannot write the output\n";
  return 1;
}

}  // namespace Tool
}  // namespace Zifora
