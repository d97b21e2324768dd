// The tool's line reader takes any bytes: lines hold no line end and at most
// MAX_LINE bytes, and the puzzle parser answers every one of them.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Zifora::Tool::LineReader reader(in);
  std::string line, cells, error;
  unsigned long lines = 0;
  while (reader.next(line)) {
    if (++lines != reader.line_number()) std::abort();
    if (line.size() > Zifora::Tool::LineReader::MAX_LINE) std::abort();
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    // A long first line may have lost a byte order mark.
    if (reader.too_long() && line.size() + 3 < Zifora::Tool::LineReader::MAX_LINE) std::abort();
    if (Zifora::Tool::parse_puzzle(line, cells, error)) {
      if (cells.size() != 81 || cells.find_first_not_of("0123456789") != std::string::npos)
        std::abort();
    } else if (error.empty()) {
      std::abort();
    }
  }
  if (lines > size) std::abort();
  return 0;
}
