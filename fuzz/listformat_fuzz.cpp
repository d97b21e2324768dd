// One list-file line through the loader's steps, written back and loaded
// again: the same puzzle text and description must come out. Only with an
// empty description does the written line end in the puzzle text, whose
// trailing white space the loader then cuts (a real puzzle text has none).
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "listformat.h"

namespace {

// VDR's loader cuts trailing white space and skips blank lines.
std::string loaded_form(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.pop_back();
  return s;
}

std::string written(const std::string& zifora, const std::string& description) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  if (!f || !ZiforaPlugin::write_list_line(f, zifora.c_str(), description.c_str()))
    abort();
  fclose(f);
  std::string s(data, size);
  free(data);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One line as the loader reads it: up to the line feed, as a C string.
  std::string raw(reinterpret_cast<const char*>(data), size);
  raw = raw.substr(0, raw.find('\n'));
  const std::string line = loaded_form(raw.c_str());
  if (ZiforaPlugin::is_blank_text(line.c_str()))
    return 0;

  std::string zifora;
  std::string description;
  if (!ZiforaPlugin::parse_list_line(line.c_str(), zifora, description))
    return 0;
  if (zifora.find(' ') != std::string::npos || (!description.empty() && ZiforaPlugin::is_blank_code(description[0])))
    abort();

  const std::string out = written(zifora, description);
  if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1)
    abort();
  std::string zifora2;
  std::string description2;
  if (!ZiforaPlugin::parse_list_line(loaded_form(out).c_str(), zifora2, description2))
    abort();
  const std::string expected = description.empty() ? loaded_form(zifora) : zifora;
  if (zifora2 != expected || description2 != description)
    abort();
  return 0;
}
