#include "cli.h"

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

#include "banded.h"
#include "counter.h"
#include "daily_command.h"
#include "generator.h"
#include "import.h"
#include "lines.h"
#include "puzzletext.h"
#include "random.h"
#include "rated.h"

namespace Zifora {
namespace Tool {

namespace {

const char USAGE[] =
    "usage: zifora generate [--givens N] [--symmetric | --no-symmetric] [--count K]\n"
    "                       [--seed S] [--format line|text|grid] [--stats]\n"
    "                       [--difficulty easy|medium|hard|expert|extreme]\n"
    "       zifora solve [--stats] [FILE]\n"
    "       zifora count [--limit N] [--stats] [FILE]\n"
    "       zifora rate [--stats] [FILE]\n"
    "       zifora steps [--stats] [FILE]\n"
    "       zifora import --list FILE INPUT...   (zifora import --help)\n"
    "       zifora daily [--format line|text|grid] [YYYY-MM-DD]\n"
    "Puzzles are read one a line from FILE or standard input: 81 cells (digits,\n"
    "'.', '0' or '_' for empty) or the puzzle text form. Blank lines and lines\n"
    "starting with '#' are skipped; text after a blank, tab or comma that follows\n"
    "the puzzle is ignored. count stops at 1000 solutions unless --limit says.\n"
    "rate prints BAND SCORE TECHNIQUE for each puzzle, steps its solving path.\n"
    "With --difficulty only puzzles of that band, at a count of givens that suits\n"
    "it unless --givens says.\n"
    "Without --seed every run draws new puzzles.\n";

constexpr unsigned DEFAULT_LIMIT = 1000;

struct Options {
  std::string command;
  unsigned givens = 36;
  bool givens_chosen = false;
  bool banded = false;
  Band band = Band::easy;
  bool symmetric = true;
  unsigned long count = 1;
  bool seeded = false;
  unsigned seed = 0;
  std::string format = "line";
  bool stats = false;
  unsigned long limit = DEFAULT_LIMIT;
  std::string file;
};

bool parse_number(const std::string& text, unsigned long max, unsigned long& value) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno || v > max) return false;
  value = static_cast<unsigned long>(v);
  return true;
}

// Fills options from the arguments; false with a message on bad usage.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
  if (args.empty()) {
    error = "no command";
    return false;
  }
  options.command = args[0];
  const std::string& command = options.command;
  if (command != "generate" && command != "solve" && command != "count" && command != "rate" &&
      command != "steps") {
    error = "unknown command '" + command + "'";
    return false;
  }
  bool generating = command == "generate";
  for (size_t i = 1; i < args.size(); ++i) {
    // "--name value" or "--name=value".
    std::string arg = args[i];
    size_t equals = arg.compare(0, 2, "--") == 0 ? arg.find('=') : std::string::npos;
    bool inline_value = equals != std::string::npos;
    std::string given = inline_value ? arg.substr(equals + 1) : "";
    if (inline_value) arg.erase(equals);
    auto text = [&](std::string& out) {
      if (!inline_value) {
        if (i + 1 >= args.size()) {
          error = arg + " needs a value";
          return false;
        }
        given = args[++i];
      }
      out = given;
      return true;
    };
    auto value = [&](unsigned long max, unsigned long& out) {
      std::string digits;
      if (!text(digits)) return false;
      if (!parse_number(digits, max, out)) {
        error = "bad value '" + digits + "' for " + arg + " (0 to " + std::to_string(max) + ")";
        return false;
      }
      return true;
    };
    auto flag = [&]() {
      if (inline_value) error = arg + " takes no value";
      return !inline_value;
    };
    unsigned long number = 0;
    if (arg == "--stats") {
      if (!flag()) return false;
      options.stats = true;
    } else if (generating && arg == "--givens") {
      if (!value(SDIM, number)) return false;
      options.givens = unsigned(number);
      options.givens_chosen = true;
    } else if (generating && arg == "--difficulty") {
      std::string name;
      if (!text(name)) return false;
      if (!band_from_name(name.c_str(), options.band)) {
        error = "unknown difficulty '" + name + "' (easy, medium, hard, expert or extreme)";
        return false;
      }
      options.banded = true;
    } else if (generating && (arg == "--symmetric" || arg == "--no-symmetric")) {
      if (!flag()) return false;
      options.symmetric = arg == "--symmetric";
    } else if (generating && arg == "--count") {
      if (!value(100000000, options.count)) return false;
    } else if (generating && arg == "--seed") {
      if (!value(0xFFFFFFFFul, number)) return false;
      options.seeded = true;
      options.seed = unsigned(number);
    } else if (generating && arg == "--format") {
      if (!text(options.format)) return false;
      if (options.format == "81") options.format = "line";
      if (options.format != "line" && options.format != "text" && options.format != "grid") {
        error = "unknown format '" + options.format + "' (line, text or grid)";
        return false;
      }
    } else if (command == "count" && arg == "--limit") {
      if (!value(0xFFFFFFFFul, options.limit)) return false;
      if (options.limit == 0) {
        error = "--limit must be at least 1";
        return false;
      }
    } else if (!generating && (arg == "-" || arg.compare(0, 1, "-") != 0)) {
      if (!options.file.empty()) {
        error = "one FILE at most, not '" + options.file + "' and '" + arg + "'";
        return false;
      }
      options.file = arg;
    } else {
      error = "unknown option '" + args[i] + "' for " + command;
      return false;
    }
  }
  return true;
}

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// The seed of a run: the given one, or a fresh one so that every run differs.
uint64_t run_seed(const Options& options) { return options.seeded ? options.seed : fresh_seed(); }

// False with a message once the output cannot be written.
bool written(std::ostream& out, std::ostream& err) {
  if (out.flush()) return true;
  err << "zifora: cannot write the output\n";
  return false;
}

void write_puzzle(const Options& options, const Puzzle& puzzle, bool last, std::ostream& out) {
  if (options.format == "text")
    out << puzzle.get_dump() << "\n";
  else if (options.format == "grid")
    out << format_grid(puzzle) << (last ? "" : "\n");
  else
    out << givens_line(puzzle) << "\n";
}

// Seconds a banded puzzle may take before the tool gives up.
constexpr double BAND_BUDGET = 10;

int generate_banded(const Options& options, std::ostream& out, std::ostream& err) {
  const unsigned givens =
      options.givens_chosen ? options.givens : band_givens(options.band, options.symmetric);
  const uint64_t seed = run_seed(options);
  std::vector<double> times;
  Numbers numbers;
  bool all[SDIM];
  for (bool& a : all) a = true;
  int status = 0;
  for (unsigned long i = 0; i < options.count && out; ++i) {
    auto start = std::chrono::steady_clock::now();
    // Each puzzle its own seed, so that the first of a run is the first of a longer one.
    if (!generate_in_band(options.band, givens, options.symmetric, seed * 1000003 + i, nullptr,
                          numbers, BAND_BUDGET)) {
      err << "zifora: no " << band_name(options.band) << " puzzle with " << givens
          << " givens found within " << BAND_BUDGET << " s\n";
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
  unsigned long found = 0;  // solutions, as far as the limit
  std::string first;        // the first one, 81 digits
};

// Counts the solutions of 81 cells ('1'..'9', '0' empty) as far as limit.
Answer find_answer(const std::string& cells, unsigned long limit) {
  Answer answer;
  uint8_t grid[SDIM], first[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) grid[p] = uint8_t(cells[p] - '0');
  answer.found = count_solutions(grid, limit, first);
  if (answer.found)
    for (unsigned p = 0; p < SDIM; ++p) answer.first += char('0' + first[p]);
  return answer;
}

const char* verdict_text(Verdict verdict) {
  return verdict == Verdict::none ? "no solution" : "more than one solution";
}

// Rates a puzzle or writes its path (cells '0'..'9'); false when it has no
// single solution.
bool rate_cells(const Options& options, const std::string& text, std::ostream& out) {
  uint8_t cells[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) cells[p] = uint8_t(text[p] - '0');
  Verdict verdict;
  if (options.command == "steps") {
    verdict = write_steps(cells, out);
  } else {
    Rating rating = rate(cells);
    verdict = rating.verdict;
    if (verdict == Verdict::one) out << format_rating(rating) << "\n";
  }
  if (verdict == Verdict::one) return true;
  out << verdict_text(verdict) << "\n";
  return false;
}

// The named file, or standard input when in is std::cin, is a directory.
bool input_is_directory(const Options& options, bool from_file, const std::istream& in) {
  struct stat status;
  if (from_file) return stat(options.file.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  return &in == &std::cin && fstat(STDIN_FILENO, &status) == 0 && S_ISDIR(status.st_mode);
}

// Solves, counts, rates or follows every puzzle of the input, one output
// line (or block of lines for steps) for each.
int solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  std::ifstream file;
  std::istream* input = &in;
  bool from_file = !options.file.empty() && options.file != "-";
  std::string source = from_file ? options.file : "standard input";
  if (from_file) {
    file.open(options.file, std::ios::binary);
    if (!file) {
      err << "zifora: cannot open " << options.file << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    input = &file;
  }
  if (input_is_directory(options, from_file, in)) {
    err << "zifora: cannot read " << source << ": " << std::strerror(EISDIR) << "\n";
    return 1;
  }
  std::string where = from_file ? "zifora: " + options.file + ": line " : "zifora: line ";
  int status = 0;
  std::vector<double> times;
  std::string line, cells, error;
  LineReader reader(*input);
  const bool rating = options.command == "rate" || options.command == "steps";
  bool first = true;
  while (out && reader.next(line)) {
    if (!reader.too_long() && skipped_line(line)) continue;
    if (options.command == "steps" && !first) out << "\n";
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
    auto start = std::chrono::steady_clock::now();
    if (rating) {
      if (!rate_cells(options, cells, out)) status = 1;
      times.push_back(elapsed_ms(start));
      continue;
    }
    unsigned long limit = options.command == "count" ? options.limit : 2;
    Answer answer = find_answer(cells, limit);
    times.push_back(elapsed_ms(start));
    if (options.command == "count")
      out << answer.found << "\n";
    else
      out << (answer.found == 0   ? "no solution"
              : answer.found == 1 ? answer.first
                                  : "more than one solution")
          << "\n";
  }
  if (input->bad()) {
    err << "zifora: cannot read " << source << "\n";
    status = 1;
  }
  if (reader.endless()) {
    err << where << reader.line_number() << ": no line end within "
        << LineReader::MAX_SKIP + LineReader::MAX_LINE << " bytes; reading stopped\n";
    status = 1;
  }
  if (options.stats) err << format_stats(times) << "\n";
  if (!written(out, err)) status = 1;
  return status;
}

}  // namespace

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

std::string format_stats(std::vector<double> ms) {
  if (ms.empty()) return "0 puzzles";
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double t : ms) sum += t;
  size_t n = ms.size();
  double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  size_t rank = (99 * n + 99) / 100;  // nearest rank
  double p99 = ms[std::min(n, std::max<size_t>(rank, 1)) - 1];
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu puzzles: mean %.3f ms, median %.3f ms, p99 %.3f ms, worst %.3f ms", n,
                sum / double(n), median, p99, ms.back());
  return text;
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    out << USAGE;
    return 0;
  }
  if (!args.empty() && args[0] == "import") return run_import(args, in, out, err);
  if (!args.empty() && args[0] == "daily") return run_daily(args, out, err);
  Options options;
  std::string error;
  if (!parse_options(args, options, error)) {
    err << "zifora: " << error << "\n" << USAGE;
    return 2;
  }
  if (options.command == "generate") return generate(options, out, err);
  return solve(options, in, out, err);
}

}  // namespace Tool
}  // namespace Zifora
