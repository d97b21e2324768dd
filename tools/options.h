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

// When the board is coloured: on a terminal unless NO_COLOR says, always, never.
enum class Colour { automatic, always, never };

struct Options {
  std::string command;
  bool help = false;
  unsigned givens = 36;
  bool givens_chosen = false;
  bool banded = false;
  Band band = Band::EASY;
  bool symmetric = true;
  unsigned long count = 1;
  bool seeded = false;
  unsigned seed = 0;
  std::string format = "line";
  bool stats = false;
  unsigned long limit = 1000;
  std::string notes;
  int cursor = -1;     // the board's cursor cell, -1 for none
  std::string status;  // the board's status line
  Colour colour = Colour::automatic;
  std::string file;
};

// Takes one option of a command: its id in the command's table and its
// value ("" for none); false with a message.
using TakeOption = std::function<bool(int id, const std::string& value, std::string& error)>;

// Reads the options of args (args[0] the command, "" for the tool's own
// options) by the table, as getopt_long does for every command: long options
// also by an unambiguous abbreviation, a value after '=' or as the next
// argument, options and operands in any order, -h for the table's 'h'
// (--help). The operands go to operands in their order. False with a
// message worded alike for every command, the option named by its long
// name.
bool read_options(const std::vector<std::string>& args, const option* table, const TakeOption& take,
                  std::vector<std::string>& operands, std::string& error);

// The message for an operand that the command takes no more of.
std::string unexpected_argument(const std::string& command, const std::string& operand);

// The usage of one command, with what it does; of every command for any
// other name.
std::string command_usage(const std::string& command);

// Fills options from the arguments (the command, then its options and
// operands); false with a message on bad usage.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace Tool
}  // namespace Zifora

#endif
