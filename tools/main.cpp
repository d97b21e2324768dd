/*
 * Hands the arguments after the program's name to run, with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Zifora::Tool::run(args, std::cin, std::cout, std::cerr);
}
