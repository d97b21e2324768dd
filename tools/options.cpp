/*
 * Turns a command line into an Options value, or into the message that says why it was refused. A
 * table row joins a command's name, the options getopt_long accepts for it and its help text, so
 * parsing and usage draw on the same entries. parse_options finds the row and gives read_options a
 * callback; read_options scans the arguments, passes each option to the callback and collects the
 * rest as operands. The scan works through getopt's global variables, so two scans must not
 * overlap, neither on two threads nor from inside a callback.
 */
#include "tools/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/puzzle.h"

namespace Zifora {
namespace Tool {

namespace {

// The values getopt_long returns for the long options, above every
// character's value.
enum OptionId : int {
  // Equal to the letter's own value, so that -h and --help reach the same case in take_option.
  HELP = 'h',
  STATS = 256,
  GIVENS,
  DIFFICULTY,
  SYMMETRIC,
  NO_SYMMETRIC,
  COUNT,
  SEED,
  FORMAT,
  LIMIT,
  NOTES,
  COLOUR,
  CURSOR,
  STATUS_LINE,
};

// The row of nulls at the end stops getopt_long as well as the loops in long_name and
// option_error. An option added to a table also needs a case in take_option, else it is refused as
// unknown.
const option GENERATE_OPTIONS[] = {
    {"givens", required_argument, nullptr, GIVENS},
    {"difficulty", required_argument, nullptr, DIFFICULTY},
    {"symmetric", no_argument, nullptr, SYMMETRIC},
    {"no-symmetric", no_argument, nullptr, NO_SYMMETRIC},
    {"count", required_argument, nullptr, COUNT},
    {"seed", required_argument, nullptr, SEED},
    {"format", required_argument, nullptr, FORMAT},
    {"stats", no_argument, nullptr, STATS},
    {"help", no_argument, nullptr, HELP},
    {nullptr, 0, nullptr, 0},
};
const option SOLVE_OPTIONS[] = {
    {"stats", no_argument, nullptr, STATS},
    {"help", no_argument, nullptr, HELP},
    {nullptr, 0, nullptr, 0},
};
const option COUNT_OPTIONS[] = {
    {"limit", required_argument, nullptr, LIMIT},
    {"stats", no_argument, nullptr, STATS},
    {"help", no_argument, nullptr, HELP},
    {nullptr, 0, nullptr, 0},
};
const option BOARD_OPTIONS[] = {
    {"notes", required_argument, nullptr, NOTES},
    {"colour", required_argument, nullptr, COLOUR},
    {"cursor", required_argument, nullptr, CURSOR},
    {"status", required_argument, nullptr, STATUS_LINE},
    {"help", no_argument, nullptr, HELP},
    {nullptr, 0, nullptr, 0},
};

// Breaks off in mid-sentence: the literal after it must complete the sentence, as "the puzzle is
// ignored." does. A macro lets the compiler join it to its neighbours.
#define INPUT_TEXT                                                               \
  "Puzzles are read one a line from FILE or standard input: 81 cells (digits,\n" \
  "'.', '0' or '_' for empty) or the puzzle text form. Blank lines and lines\n"  \
  "starting with '#' are skipped; text after a blank, tab or comma that follows\n"

// The synopsis comes without "usage: ", which command_usage and whole_usage put in front; its
// continuation lines are indented with those seven characters counted in. Both texts end with a
// newline, so they can be joined as they are.
struct Command {
  const char* name;
  const option* options;
  const char* synopsis;
  const char* description;
};

// import and daily have no row: parse_options refuses them as unknown commands, command_usage
// answers them with the whole usage, and whole_usage spells out their lines itself.
const Command COMMANDS[] = {
    {"generate", GENERATE_OPTIONS,
     "zifora generate [--givens N] [--symmetric | --no-symmetric] [--count K]\n"
     "                       [--seed S] [--format line|text|grid] [--stats]\n"
     "                       [--difficulty easy|medium|hard|expert|extreme]\n",
     "Prints K new puzzles (1), each with exactly one solution and N givens (36;\n"
     "fewer than 22 are raised to 22), symmetric unless --no-symmetric, as 81\n"
     "characters ('.' empty), the list file's text form or a grid. With\n"
     "--difficulty only puzzles of that band, at a count of givens that suits it\n"
     "unless --givens says. The same --seed gives the same puzzles; without it\n"
     "every run draws new ones. --stats: the timings on standard error.\n"},
    {"solve", SOLVE_OPTIONS, "zifora solve [--stats] [FILE]\n",
     "Prints each puzzle's solution as 81 digits, or that it has none or more\n"
     "than one.\n" INPUT_TEXT "the puzzle is ignored.\n"},
    {"count", COUNT_OPTIONS, "zifora count [--limit N] [--stats] [FILE]\n",
     "Prints each puzzle's count of solutions, stopping at N (1000).\n" INPUT_TEXT
     "the puzzle is ignored.\n"},
    {"rate", SOLVE_OPTIONS, "zifora rate [--stats] [FILE]\n",
     "Prints BAND SCORE TECHNIQUE for each puzzle: the hardest technique its\n"
     "solving path needs.\n" INPUT_TEXT "the puzzle is ignored.\n"},
    {"steps", SOLVE_OPTIONS, "zifora steps [--stats] [FILE]\n",
     "Prints each puzzle's solving path, one step a line, a blank line between\n"
     "puzzles.\n" INPUT_TEXT "the puzzle is ignored.\n"},
    {"board", BOARD_OPTIONS,
     "zifora board [--notes NOTES] [--cursor N] [--status TEXT]\n"
     "                    [--colour auto|always|never] [FILE]\n",
     "Prints each puzzle as a text board: [5] a given, ' 5 ' an entered number,\n"
     "!5! a number that breaks a rule, ' . ' an empty cell, '*' a mark. "
     "The puzzle\nis 81 cells or a text form as PLUG zifora GET answers (89 or 269 "
     "characters).\n" INPUT_TEXT
     "the puzzle (a list file's description) is printed above its board.\n"
     "NOTES, as PLUG zifora NOTES answers, are shown in the empty cells at their\n"
     "places. --cursor N frames cell N (0 top left ... 80 bottom right) as >5<,\n"
     "--status prints TEXT, the board's status line, under the board. Colours\n"
     "on a terminal unless NO_COLOR is set, or as --colour says.\n"},
};

// Names must match exactly, with no abbreviations. The result points into the static table and
// stays valid; null means there is no such command.
const Command* find_command(const std::string& name) {
  for (const Command& command : COMMANDS)
    if (name == command.name) return &command;
  return nullptr;
}

std::string whole_usage() {
  std::string text;
  // Both prefixes are seven characters wide, so the synopses line up under the first.
  for (const Command& command : COMMANDS)
    text += (text.empty() ? "usage: " : "       ") + std::string(command.synopsis);
  return text +
         "       zifora import --list FILE INPUT...   (zifora import --help)\n"
         "       zifora daily [--format line|text|grid] [YYYY-MM-DD]\n"
         "       zifora --version | --help | COMMAND --help\n" INPUT_TEXT
         "the puzzle is ignored (board prints it). count stops at 1000 solutions\n"
         "unless --limit says. rate prints BAND SCORE TECHNIQUE for each puzzle,\n"
         "steps its solving path, board the text board. With --difficulty only\n"
         "puzzles of that band, at a count of givens that suits it unless --givens\n"
         "says. Without --seed every run draws new puzzles.\n";
}

// Returns " for COMMAND", or nothing for the tool's own options.
std::string for_command(const std::string& command) {
  return command.empty() ? "" : " for " + command;
}

// Returns the long name of the table's option id, such as "--givens".
std::string long_name(const option* table, int id) {
  for (; table->name; ++table)
    if (table->val == id) return std::string("--") + table->name;
  return "";
}

// Returns the message for what getopt_long refused ('?' or ':' in id) in
// the argument given: an unknown, ambiguous or short option, a missing
// value or one too many.
std::string option_error(int id, const std::string& given, const option* table,
                         const std::string& command) {
  if (given.compare(0, 2, "--") != 0) {
    // An unknown letter is named with the whole argument it stands in
    // ("-001-01-01" for its "-0").
    const std::string name = std::string("-") + char(optopt);
    return id == ':' ? name + " needs a value"
                     : "unknown option '" + given + "'" + for_command(command);
  }
  const std::string name = long_name(table, optopt);
  // getopt_long leaves optopt at 0 for an unknown or ambiguous name. Otherwise it holds the id of
  // the option that was recognised, and only the value is at fault.
  if (optopt != 0 && !name.empty())
    return name + (id == ':' ? " needs a value" : " takes no value");
  // Without a '=' the count is npos - 2, still far more than the text holds, so substr takes the
  // rest. Both "--giv=5" and "--giv" yield "giv".
  const std::string typed = given.substr(2, given.find('=') - 2);
  std::string matches;
  unsigned count = 0;
  // Repeats getopt_long's prefix match to find the candidates. For generate, "--s" fits
  // --symmetric, --seed and --stats, and the message lists all three.
  for (const option* o = table; o->name; ++o)
    if (std::string(o->name).compare(0, typed.size(), typed) == 0) {
      matches += std::string(count ? ", " : "") + "--" + o->name;
      ++count;
    }
  const std::string option = given.substr(0, given.find('='));
  if (count > 1)
    return "ambiguous option '" + option + "'" + for_command(command) + " (" + matches + ")";
  return "unknown option '" + option + "'" + for_command(command);
}

// Takes decimal digits only; strtoull by itself would also accept leading blanks and a sign, and
// wrap "-1" to a huge number. Text of more than 20 digits is refused even if it is mostly leading
// zeros. value is written on success only.
bool parse_number(const std::string& text, unsigned long max, unsigned long& value) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // strtoull sets errno on overflow but does not clear it on success. 99999999999999999999 has 20
  // digits and passes the length test, but exceeds 64 bits and is caught through errno.
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno || v > max) return false;
  value = static_cast<unsigned long>(v);
  return true;
}

// Takes the value of option id into options; false with a message in
// error.
bool take_option(const option* table, int id, const std::string& value, Options& options,
                 std::string& error) {
  const std::string name = long_name(table, id);
  unsigned long number = 0;
  // Malformed and too large numbers share one message, which names the range. The range starts at
  // 0, so a case that cannot accept 0 must test for it afterwards, as LIMIT does.
  auto numeric = [&](unsigned long max, unsigned long& out) {
    if (parse_number(value, max, out)) return true;
    error = "bad value '" + value + "' for " + name + " (0 to " + std::to_string(max) + ")";
    return false;
  };
  // Each case overwrites what an earlier option stored, so the last one wins: "--symmetric
  // --no-symmetric" leaves symmetric false.
  switch (id) {
    case HELP:
      options.help = true;
      return true;
    case STATS:
      options.stats = true;
      return true;
    case GIVENS:
      if (!numeric(SDIM, number)) return false;
      options.givens = unsigned(number);
      // Keeps a chosen number distinguishable from a default of the same value.
      options.givens_chosen = true;
      return true;
    case DIFFICULTY:
      if (!band_from_name(value.c_str(), options.band)) {
        error = "unknown difficulty '" + value + "' (easy, medium, hard, expert or extreme)";
        return false;
      }
      options.banded = true;
      return true;
    case SYMMETRIC:
    case NO_SYMMETRIC:
      options.symmetric = id == SYMMETRIC;
      return true;
    case COUNT:
      return numeric(100000000, options.count);
    case SEED:
      if (!numeric(0xFFFFFFFFul, number)) return false;
      options.seeded = true;
      options.seed = unsigned(number);
      return true;
    case FORMAT:
      // "81" is a second spelling of line, stored as "line" so that one name stands for the
      // format.
      options.format = value == "81" ? "line" : value;
      if (options.format != "line" && options.format != "text" && options.format != "grid") {
        error = "unknown format '" + value + "' (line, text or grid)";
        return false;
      }
      return true;
    case LIMIT:
      if (!numeric(0xFFFFFFFFul, options.limit)) return false;
      if (options.limit == 0) {
        error = "--limit must be at least 1";
        return false;
      }
      return true;
    case NOTES:
      options.notes = value;
      return true;
    case CURSOR:
      // Cells are numbered from 0, so the highest is SDIM - 1, whereas a count of givens may reach
      // SDIM.
      if (!numeric(SDIM - 1, number)) return false;
      options.cursor = int(number);
      return true;
    case STATUS_LINE:
      options.status = value;
      return true;
    case COLOUR:
      if (value == "auto") {
        options.colour = Colour::automatic;
      } else if (value == "always") {
        options.colour = Colour::always;
      } else if (value == "never") {
        options.colour = Colour::never;
      } else {
        error = "unknown colour choice '" + value + "' (auto, always or never)";
        return false;
      }
      return true;
  }
  error = "unknown option " + name;
  return false;
}

}  // namespace

// A name without a row, the empty one included, gets the usage of the whole tool.
std::string command_usage(const std::string& name) {
  const Command* command = find_command(name);
  if (!command) return whole_usage();
  return "usage: " + std::string(command->synopsis) + command->description;
}

// args[0] is the command and takes the place of the program's name, which getopt_long skips.
// operands is filled only once the whole scan has succeeded; on failure, options ahead of the bad
// one have already gone to take.
bool read_options(const std::vector<std::string>& args, const option* table, const TakeOption& take,
                  std::vector<std::string>& operands, std::string& error) {
  const std::string command = args.empty() ? "" : args[0];
  // getopt_long reorders the pointers, never the texts.
  std::vector<std::string> texts(args);
  if (texts.empty()) texts.push_back("");
  std::vector<char*> argv;
  // The pointers lead into texts, which must not grow from here on. The closing null is not
  // counted in argc.
  for (std::string& text : texts) argv.push_back(&text[0]);
  argv.push_back(nullptr);
  const int argc = int(texts.size());
  optind = 0;  // starts a fresh scan
  opterr = 0;  // the messages are the tool's own
  // The leading colon makes a missing value come back as ':' instead of '?'. GNU getopt moves
  // operands behind the options unless POSIXLY_CORRECT is set, so "solve FILE --stats" works like
  // "solve --stats FILE".
  for (int id; (id = getopt_long(argc, argv.data(), ":h", table, nullptr)) != -1;) {
    if (id == ':' || id == '?') {
      // Within a cluster of short letters ("-001-01-01") getopt has not yet
      // moved past the argument it refuses.
      const char* current = argv[optind];
      const bool inside = optopt && current && current[0] == '-' && current[1] != '-' &&
                          std::strchr(current + 1, optopt);
      error = option_error(id, inside ? current : argv[optind - 1], table, command);
      return false;
    }
    if (!take(id, optarg ? optarg : "", error)) return false;
  }
  // optind now stands at the first operand; the end is moved back by one to leave out the closing
  // null.
  operands.assign(argv.begin() + optind, argv.end() - 1);
  return true;
}

std::string unexpected_argument(const std::string& command, const std::string& operand) {
  return "unexpected argument '" + operand + "'" + for_command(command);
}

// When this returns false, options may already hold the command and some values, so it is complete
// only after true.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
  if (args.empty()) {
    error = "no command";
    return false;
  }
  options.command = args[0];
  const Command* command = find_command(options.command);
  if (!command) {
    error = "unknown command '" + options.command + "'";
    return false;
  }
  std::vector<std::string> operands;
  const TakeOption take = [&](int id, const std::string& value, std::string& message) {
    return take_option(command->options, id, value, options, message);
  };
  if (!read_options(args, command->options, take, operands, error)) return false;
  // Operands are checked after the scan, so a bad option is reported before a surplus operand.
  for (const std::string& operand : operands) {
    if (options.command == "generate") {
      error = unexpected_argument(options.command, operand);
      return false;
    }
    if (!options.file.empty()) {
      error = "one FILE at most, not '" + options.file + "' and '" + operand + "'";
      return false;
    }
    options.file = operand;
  }
  return true;
}

}  // namespace Tool
}  // namespace Zifora
