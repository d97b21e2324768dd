// A whole list file through the reader (from a file and from memory),
// written back and read again: the readable lines come back with the same
// puzzle text and description, the rejected ones byte for byte in their
// places, blank lines are gone. Only with an empty description does the
// written line end in the puzzle text, whose trailing white space the reader
// then cuts (a real puzzle text has none).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "game/listformat.h"

namespace {

using ZiforaPlugin::LineKind;

struct Read {
  LineKind kind;
  std::string zifora;  // the rejected line itself for REJECTED
  std::string description;
};

// The lines that a rewrite keeps, in file order.
std::vector<Read> read_all(const std::string& content) {
  std::vector<std::string> lines;
  std::vector<Read> result;
  if (!ZiforaPlugin::split_list_lines(content, lines)) return result;
  for (const std::string& raw : lines) {
    Read r;
    r.kind = ZiforaPlugin::read_list_line(raw, r.zifora, r.description);
    if (r.kind == LineKind::BLANK) continue;
    if (r.kind == LineKind::REJECTED)
      r.zifora = raw;
    else if (r.zifora.find(' ') != std::string::npos ||
             (!r.description.empty() && ZiforaPlugin::is_blank_code(r.description[0])))
      abort();
    result.push_back(r);
  }
  return result;
}

std::string written(const std::vector<Read>& lines) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  if (!f) abort();
  for (const Read& r : lines) {
    const bool ok = r.kind == LineKind::PUZZLE
                        ? ZiforaPlugin::write_list_line(f, r.zifora.c_str(), r.description.c_str())
                        : ZiforaPlugin::write_kept_line(f, r.zifora);
    if (!ok) abort();
  }
  fclose(f);
  std::string s(data, size);
  free(data);
  return s;
}

// The file reader gives the lines that splitting the content gives.
void check_file_reader(const std::string& content, const std::vector<std::string>& lines) {
  const int fd = memfd_create("zifora-list", MFD_CLOEXEC);
  if (fd < 0 || write(fd, content.data(), content.size()) != ssize_t(content.size())) abort();
  std::vector<std::string> read;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (ZiforaPlugin::read_list_file(path.c_str(), read) != ZiforaPlugin::ListFileState::READABLE ||
      read != lines)
    abort();
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  if (!ZiforaPlugin::split_list_lines(content, lines)) return 0;
  check_file_reader(content, lines);
  const std::vector<Read> first = read_all(content);
  const std::string out = written(first);
  const std::vector<Read> again = read_all(out);
  if (again.size() != first.size()) abort();
  for (size_t i = 0; i < first.size(); ++i) {
    const Read& a = first[i];
    const Read& b = again[i];
    if (a.kind != b.kind || a.description != b.description) abort();
    std::string expected = a.zifora;
    if (a.kind == LineKind::PUZZLE && a.description.empty())
      while (!expected.empty() &&
             (expected.back() == ' ' || (expected.back() >= '\t' && expected.back() <= '\r')))
        expected.pop_back();
    if (b.zifora != expected) abort();
  }
  // The cut for the editor stays within the limit and drops at most the
  // three bytes of a character begun before it.
  for (const Read& r : first) {
    const size_t whole = std::min<size_t>(r.description.size(), 99);
    const size_t n = ZiforaPlugin::text_prefix(r.description.c_str(), 99, true);
    if (n > whole || n + 3 < whole) abort();
  }
  return 0;
}
