#include "tools/cli.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/band_generator.h"
#include "engine/counter.h"
#include "engine/generator.h"
#include "engine/puzzletext.h"
#include "engine/random.h"
#include "tools/board.h"
#include "tools/daily.h"
#include "tools/import.h"
#include "tools/lines.h"
#include "tools/options.h"
#include "tools/rated.h"

#ifndef ZIFORA_VERSION
#error "ZIFORA_VERSION: the build takes it from src/vdr/zifora.cpp"
#endif

namespace Zifora {
namespace Tool {

namespace {

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// Returns the seed of a run: the given one, or a fresh one so that every run
// differs.
uint64_t run_seed(const Options& options) { return options.seeded ? options.seed : fresh_seed(); }

// Flushes out; false with a message on err when the output cannot be
// written.
bool written(std::ostream& out, std::ostream& err) {
  // Buffered output may fail only when flushed, so without this a full disk could still end with
  // status 0.
  if (out.flush()) return true;
  err << "zifora: cannot write the output\n";
  return false;
}

// Only the grid format looks at last: a blank line separates two grids and none follows the final
// one.
void write_puzzle(const Options& options, const Puzzle& puzzle, bool last, std::ostream& out) {
  if (options.format == "text")
    out << puzzle.get_dump() << "\n";
  else if (options.format == "grid")
    out << format_grid(puzzle) << (last ? "" : "\n");
  else
    out << givens_line(puzzle) << "\n";
}

// The seconds a banded puzzle may take before the tool gives up.
constexpr double BAND_BUDGET = 10;

int generate_banded(const Options& options, std::ostream& out, std::ostream& err) {
  const unsigned givens =
      options.givens_chosen ? options.givens : band_givens(options.band, options.symmetric);
  // The loop uses seed * 1000003 + i: seed 2 gives 2000006, 2000007 and so on, and seed 3 starts
  // at 3000009. Runs with neighbouring seeds therefore share no puzzle seed until one is more than
  // 1000003 puzzles long. Overflow only wraps, as the type is unsigned.
  const uint64_t seed = run_seed(options);
  std::vector<double> times;
  Numbers numbers;
  bool all[SDIM];
  for (bool& a : all) a = true;
  int status = 0;
  // Testing out ends a long run as soon as its output can no longer be written.
  for (unsigned long i = 0; i < options.count && out; ++i) {
    auto start = std::chrono::steady_clock::now();
    // Each puzzle has its own seed, so that the first of a run is also the first of a longer
    // one.
    if (!generate_in_band(options.band, givens, options.symmetric, seed * 1000003 + i, nullptr,
                          numbers, BAND_BUDGET)) {
      err << "zifora: no " << band_name(options.band) << " puzzle with " << givens
          << " givens found within " << BAND_BUDGET << " s\n";
      // The puzzles already written stay, and the timings and the final flush below still happen.
      status = 1;
      break;
    }
    times.push_back(elapsed_ms(start));
    Puzzle puzzle(nullptr);
    puzzle.set_givens(numbers, all);
    write_puzzle(options, puzzle, i + 1 == options.count, out);
  }
  if (options.stats) err << format_stats(times) << "\n";
  if (!written(out, err)) status = 1;
  return status;
}

int generate(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.banded) return generate_banded(options, out, err);
  // One random source serves the whole run, so a puzzle depends on the seed and on those drawn
  // before it, unlike in generate_banded, where each has its own seed.
  Random random(run_seed(options));
  if (options.givens < MINIMUM_GIVENS)
    err << "zifora: " << options.givens << " givens raised to " << MINIMUM_GIVENS
        << "; fewer take the generator minutes or never end\n";
  std::vector<double> times;
  Puzzle puzzle(nullptr);
  for (unsigned long i = 0; i < options.count && out; ++i) {
    auto start = std::chrono::steady_clock::now();
    puzzle.generate(options.givens, options.symmetric, random);
    times.push_back(elapsed_ms(start));
    write_puzzle(options, puzzle, i + 1 == options.count, out);
  }
  if (options.stats) err << format_stats(times) << "\n";
  return written(out, err) ? 0 : 1;
}

struct Answer {
  unsigned long found = 0;  // the count of solutions, up to the limit
  std::string first;        // the only solution, as 81 digits
};

// Counts the solutions of 81 cells ('1'..'9', '0' for empty) up to limit.
// Only with a limit of two does it also give the solution, when it is the
// only one (the counter may then search in any order).
void find_answer(const std::string& cells, unsigned long limit, Answer& answer) {
  uint8_t grid[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) grid[p] = uint8_t(cells[p] - '0');
  // The count command with a limit of 2 goes on below as well: 0, 1 or 2 is the same answer there,
  // and the solution is then simply not printed.
  if (limit != 2) {
    answer.found = count_solutions(grid, limit, nullptr);
    return;
  }
  const SolutionCount count = count_solutions(grid);
  answer.found = count.verdict == Verdict::NONE ? 0 : count.verdict == Verdict::ONE ? 1 : 2;
  if (answer.found == 1) {
    answer.first.resize(SDIM);
    for (unsigned p = 0; p < SDIM; ++p) answer.first[p] = char('0' + count.solution[p]);
  }
}

// Meant for a verdict other than ONE, which would be worded as more than one solution; rate_cells
// returns before that.
const char* verdict_text(Verdict verdict) {
  return verdict == Verdict::NONE ? "no solution" : "more than one solution";
}

// Rates a puzzle (cells '0'..'9') or writes its path; false when it does not
// have exactly one solution.
bool rate_cells(const Options& options, const std::string& text, std::ostream& out) {
  uint8_t cells[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) cells[p] = uint8_t(text[p] - '0');
  Verdict verdict;
  // write_steps writes the path to out itself, while rate only returns a Rating that is written
  // here.
  if (options.command == "steps") {
    verdict = write_steps(cells, out);
  } else {
    Rating rating = rate(cells);
    verdict = rating.verdict;
    if (verdict == Verdict::ONE) out << format_rating(rating) << "\n";
  }
  if (verdict == Verdict::ONE) return true;
  out << verdict_text(verdict) << "\n";
  return false;
}

// No file name and "-" both stand for standard input.
bool from_file(const Options& options) { return !options.file.empty() && options.file != "-"; }

// Whether the named file, or standard input when in is std::cin, is a
// directory.
bool input_is_directory(const Options& options, const std::istream& in) {
  struct stat status;
  if (from_file(options))
    return stat(options.file.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  // The descriptor is asked only when in really is std::cin; another stream passed to run has
  // nothing to do with it.
  return &in == &std::cin && fstat(STDIN_FILENO, &status) == 0 && S_ISDIR(status.st_mode);
}

std::string source_name(const Options& options) {
  return from_file(options) ? options.file : "standard input";
}

// Returns the start of a message about a line of the input.
std::string line_prefix(const Options& options) {
  return from_file(options) ? "zifora: " + options.file + ": line " : "zifora: line ";
}

// Returns the input: the named file (opened into file), or else in. Null
// with a message when it cannot be read.
std::istream* open_input(const Options& options, std::istream& in, std::ifstream& file,
                         std::ostream& err) {
  // The result points either to in or to the caller's file, so file must live as long as the
  // pointer is used.
  std::istream* input = &in;
  if (from_file(options)) {
    file.open(options.file, std::ios::binary);
    if (!file) {
      // errno still holds the reason of the failed open here, so nothing that may change it should
      // come between.
      err << "zifora: cannot open " << options.file << ": " << std::strerror(errno) << "\n";
      return nullptr;
    }
    input = &file;
  }
  // Opening a directory can succeed with only the reading failing later, so this is checked after
  // the open, for a clear message before any line is read.
  if (input_is_directory(options, in)) {
    err << "zifora: cannot read " << source_name(options) << ": " << std::strerror(EISDIR) << "\n";
    return nullptr;
  }
  return input;
}

// Returns false with a message when reading failed or stopped in an endless
// line.
bool read_through(const Options& options, const std::istream& input, const LineReader& reader,
                  std::ostream& err) {
  bool whole = true;
  if (input.bad()) {
    err << "zifora: cannot read " << source_name(options) << "\n";
    whole = false;
  }
  if (reader.endless()) {
    err << line_prefix(options) << reader.line_number() << ": no line end within "
        << LineReader::MAX_SKIP + LineReader::MAX_LINE << " bytes; reading stopped\n";
    whole = false;
  }
  return whole;
}

// Solves, counts, rates or follows every puzzle of the input, writing one
// output line (or a block of lines for steps) for each.
int solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  std::ifstream file;
  std::istream* input = open_input(options, in, file, err);
  if (!input) return 1;
  const std::string where = line_prefix(options);
  int status = 0;
  std::vector<double> times;
  std::string line, cells, error;
  LineReader reader(*input);
  const bool rating = options.command == "rate" || options.command == "steps";
  const bool steps = options.command == "steps", counting = options.command == "count";
  const unsigned long limit = counting ? options.limit : 2;
  bool first = true;
  Answer answer;
  while (out && reader.next(line)) {
    if (!reader.too_long() && skipped_line(line)) continue;
    if (steps && !first) out << "\n";
    first = false;
    if (reader.too_long()) {
      err << where << reader.line_number() << ": more than " << LineReader::MAX_LINE << " bytes\n";
      out << "invalid\n";
      status = 1;
      continue;
    }
    if (!parse_puzzle(line, cells, error)) {
      err << where << reader.line_number() << ": " << error << "\n";
      out << "invalid\n";
      status = 1;
      continue;
    }
    // The clock is read only for --stats.
    const auto start =
        options.stats ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    if (rating) {
      if (!rate_cells(options, cells, out)) status = 1;
      if (options.stats) times.push_back(elapsed_ms(start));
      continue;
    }
    find_answer(cells, limit, answer);
    if (options.stats) times.push_back(elapsed_ms(start));
    if (counting) {
      out << answer.found << "\n";
      continue;
    }
    out << (answer.found == 0   ? "no solution"
            : answer.found == 1 ? answer.first
                                : "more than one solution")
        << "\n";
    if (answer.found != 1) status = 1;
  }
  if (!read_through(options, *input, reader, err)) status = 1;
  if (options.stats) err << format_stats(times) << "\n";
  if (!written(out, err)) status = 1;
  return status;
}

// Whether the board is coloured: as --colour says, or by default on a
// terminal that has colours unless NO_COLOR is set.
bool board_coloured(const Options& options, const std::ostream& out) {
  if (options.colour != Colour::automatic) return options.colour == Colour::always;
  const char* no_colour = std::getenv("NO_COLOR");
  const char* terminal = std::getenv("TERM");
  // isatty speaks for standard output only, hence the test that out is std::cout. An empty
  // NO_COLOR counts as not set, and a missing TERM means no colours.
  return &out == &std::cout && isatty(STDOUT_FILENO) && !(no_colour && *no_colour) && terminal &&
         std::strcmp(terminal, "dumb") != 0;
}

// Prints every puzzle of the input as its board, with a list file's
// description above it.
int board(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  int status = 0;
  ZiforaPlugin::Notes notes;
  if (!options.notes.empty() &&
      !ZiforaPlugin::read_notes(options.notes.data(), options.notes.size(), notes)) {
    err << "zifora: --notes takes 81 comma-separated fields as PLUG zifora NOTES answers;"
           " the boards are shown without notes\n";
    status = 1;
  }
  std::ifstream file;
  std::istream* input = open_input(options, in, file, err);
  if (!input) return 1;
  const bool colour = board_coloured(options, out);
  std::string line;
  LineReader reader(*input);
  while (out && reader.next(line)) {
    if (!reader.too_long() && skipped_line(line)) continue;
    const size_t begin = line.find_first_not_of(" \t");
    const size_t end = std::min(line.find_first_of(" \t,", begin), line.size());
    const std::string text = line.substr(begin, end - begin);
    if (end + 1 < line.size()) out << printable(line.substr(end + 1)) << "\n";
    Puzzle puzzle;
    if (reader.too_long() || !read_board_puzzle(text, puzzle)) {
      out << "  (not a puzzle: \"" << text << "\")\n";
      status = 1;
      continue;
    }
    out << format_board(puzzle, notes, colour, options.cursor, options.status);
    if (givens_break_a_rule(puzzle)) status = 1;
  }
  if (!read_through(options, *input, reader, err)) status = 1;
  if (!written(out, err)) status = 1;
  return status;
}

}  // namespace

// Shows the givens alone: a number entered in a cell that is not a given appears as a dot.
std::string format_grid(const Puzzle& puzzle) {
  const std::string border = "+-------+-------+-------+\n";
  std::string text;
  for (unsigned row = 0; row < DIM; ++row) {
    if (row % 3 == 0) text += border;
    for (unsigned col = 0; col < DIM; ++col) {
      if (col % 3 == 0) text += "| ";
      Pos p = row * DIM + col;
      text += puzzle.given(p) ? char('0' + puzzle.get(p)) : '.';
      text += ' ';
    }
    text += "|\n";
  }
  return text + border;
}

// Takes a copy, since sorting would otherwise reorder the caller's times. The empty case must
// return first, as the mean divides by n and the ranks index into ms.
std::string format_stats(std::vector<double> ms) {
  if (ms.empty()) return "0 puzzles";
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double t : ms) sum += t;
  size_t n = ms.size();
  // Five times give ms[2]; four give the mean of ms[1] and ms[2].
  double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // This is 99 n / 100 rounded up: 200 times give 19899 / 100 = 198, so ms[197]; 10 times give 10,
  // the worst one.
  size_t rank = (99 * n + 99) / 100;  // nearest rank
  double p99 = ms[std::min(n, std::max<size_t>(rank, 1)) - 1];
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu puzzles: mean %.3f ms, median %.3f ms, p99 %.3f ms, worst %.3f ms", n,
                sum / double(n), median, p99, ms.back());
  return text;
}

namespace {

// The tool's own options, before any command.
enum GlobalOption : int { GLOBAL_HELP = 'h', GLOBAL_VERSION = 256 };
const option GLOBAL_OPTIONS[] = {
    {"help", no_argument, nullptr, GLOBAL_HELP},
    {"version", no_argument, nullptr, GLOBAL_VERSION},
    {nullptr, 0, nullptr, 0},
};

// Runs zifora --help, --version (each by any abbreviation) or -h.
int run_global(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> with_command{""};
  with_command.insert(with_command.end(), args.begin(), args.end());
  bool help = false, version = false;
  std::vector<std::string> operands;
  std::string error;
  const TakeOption take = [&](int id, const std::string&, std::string&) {
    (id == GLOBAL_HELP ? help : version) = true;
    return true;
  };
  if (read_options(with_command, GLOBAL_OPTIONS, take, operands, error) && !operands.empty())
    error = unexpected_argument("", operands[0]);
  if (!error.empty()) {
    err << "zifora: " << error << "\n" << command_usage("");
    return 2;
  }
  if (help)
    out << command_usage("");
  else
    out << "zifora " << ZIFORA_VERSION << "\n";
  return 0;
}

int run_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  if (args.size() == 1 && args[0] == "help") {
    out << command_usage("");
    return 0;
  }
  if (!args.empty() && args[0].size() > 1 && args[0][0] == '-') return run_global(args, out, err);
  if (!args.empty() && args[0] == "import") return run_import(args, in, out, err);
  if (!args.empty() && args[0] == "daily") return run_daily(args, out, err);
  Options options;
  std::string error;
  if (!parse_options(args, options, error)) {
    err << "zifora: " << error << "\n" << command_usage(options.command);
    return 2;
  }
  if (options.help) {
    out << command_usage(options.command);
    return 0;
  }
  if (options.command == "generate") return generate(options, out, err);
  if (options.command == "board") return board(options, in, out, err);
  return solve(options, in, out, err);
}

}  // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  const int status = run_command(args, in, out, err);
  // Every command's output, its usage too, must reach standard output, or
  // the run fails (a command that noticed the failure has said so already).
  if (status == 0 && !written(out, err)) return 1;
  return status;
}

}  // namespace Tool
}  // namespace Zifora
