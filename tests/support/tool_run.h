// Runs the command-line tool on strings, for the tool's tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/cli.h"

namespace ZiforaTest {

struct Result {
  int status;
  std::string out;
  std::string err;
};

inline Result tool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  // The tool reads and writes only these local streams, so their text is copied into the result
  // before they go.
  int status = Zifora::Tool::run(args, in, out, err);
  return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  // A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives
  // three.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace ZiforaTest
