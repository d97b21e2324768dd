// The tool's command line: the commands, their options (read with
// getopt_long) and their usage texts.
#ifndef ZIFORA_TOOLS_OPTIONS_H
#define ZIFORA_TOOLS_OPTIONS_H

#include <getopt.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rating.h"

namespace Zifora {
namespace Tool {

/// When the board is coloured: on a terminal unless NO_COLOR says otherwise
/// (automatic), always, or never.
enum class Colour { automatic, always, never };

/// The command and its options, as the command line gives them.
struct Options {
  std::string command;
  bool help = false;
  unsigned givens = 36;
  bool givens_chosen = false;  ///< Whether --givens was given.
  bool banded = false;         ///< Whether --difficulty chose band.
  Band band = Band::EASY;
  bool symmetric = true;
  unsigned long count = 1;  ///< How many puzzles generate makes.
  bool seeded = false;      ///< Whether --seed chose seed.
  unsigned seed = 0;
  std::string format = "line";  ///< "line", "text" or "grid".
  bool stats = false;
  unsigned long limit = 1000;  ///< Where count stops counting solutions; at least 1.
  std::string notes;           ///< The board's notes in their text form, "" for none.
  int cursor = -1;             ///< The board's cursor cell, -1 for none.
  std::string status;          ///< The board's status line.
  Colour colour = Colour::automatic;
  std::string file;  ///< The input file; "" or "-" for standard input.
};

/// Takes one option of a command: its id in the command's table and its
/// value ("" for none). Returns false with a message in error.
using TakeOption = std::function<bool(int id, const std::string& value, std::string& error)>;

/// Reads the options of args (args[0] is the command, "" for the tool's own
/// options) by the table, as getopt_long does for every command: long
/// options also by an unambiguous abbreviation, a value after '=' or as the
/// next argument, options and operands in any order, and -h for the table's
/// 'h' (--help). Each option goes to take; the operands go to operands in
/// their order. Returns false with a message worded alike for every
/// command, which names the option by its long name.
bool read_options(const std::vector<std::string>& args, const option* table, const TakeOption& take,
                  std::vector<std::string>& operands, std::string& error);

/// Returns the message for an operand beyond those that the command takes.
std::string unexpected_argument(const std::string& command, const std::string& operand);

/// Returns the usage of one command, with what it does; for any other name,
/// the usage of every command.
std::string command_usage(const std::string& command);

/// Fills options from the arguments (the command, then its options and
/// operands); false with a message on bad usage.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace Tool
}  // namespace Zifora

#endif
