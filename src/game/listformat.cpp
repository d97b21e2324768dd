#include "game/listformat.h"

#include <cerrno>
#include <cstring>

#include "game/safefile.h"

namespace ZiforaPlugin {

namespace {

// Returns true for what VDR's stripspace cuts from the end of a line.
bool is_trailing_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool flushed(FILE* f) { return std::fflush(f) == 0; }

}  // namespace

bool is_blank_text(const char* s) { return *skip_blank_codes(s ? s : "") == 0; }

const char* skip_blank_codes(const char* s) {
  while (is_blank_code(*s)) ++s;
  return s;
}

bool parse_list_line(const char* s, std::string& zifora, std::string& description) {
  // Only a space separates; a tab before it stays in the puzzle text. A line that starts with a
  // space has an empty puzzle text and gives false.
  const char* blank = std::strchr(s, ' ');
  if (blank) {
    zifora.assign(s, blank);
    description = skip_blank_codes(blank);
  } else {
    zifora = s;
    description.clear();
  }
  return !is_blank_text(zifora.c_str());
}

LineKind read_list_line(const std::string& raw, std::string& zifora, std::string& description) {
  // A line with a NUL byte would lose what follows the NUL, so it is never parsed.
  if (raw.find('\0') != std::string::npos) return LineKind::REJECTED;
  size_t end = raw.size();
  while (end > 0 && is_trailing_space(raw[end - 1])) --end;
  const std::string line = raw.substr(0, end);
  if (is_blank_text(line.c_str())) return LineKind::BLANK;
  return parse_list_line(line.c_str(), zifora, description) ? LineKind::PUZZLE : LineKind::REJECTED;
}

bool write_list_line(FILE* f, const char* zifora, const char* description) {
  // The line is flushed at once, so a stream that takes nothing fails on this line.
  return std::fprintf(f, "%s %s\n", zifora, description) > 0 && flushed(f);
}

bool write_kept_line(FILE* f, const std::string& raw) {
  return std::fwrite(raw.data(), 1, raw.size(), f) == raw.size() && std::fputc('\n', f) == '\n' &&
         flushed(f);
}

bool split_list_lines(const std::string& content, std::vector<std::string>& lines) {
  lines.clear();
  size_t at = 0;
  // Empty content gives no lines, and a final line feed adds no empty line after it.
  while (at < content.size()) {
    size_t end = content.find('\n', at);
    if (end == std::string::npos) end = content.size();
    if (end - at > MAX_LIST_LINE_BYTES) return false;
    lines.emplace_back(content, at, end - at);
    at = end + 1;
  }
  return true;
}

ListFileState read_list_file(const char* path, std::vector<std::string>& lines) {
  lines.clear();
  std::string content;
  int error = 0;
  const ZiforaPlugin::FileState state =
      ZiforaPlugin::read_file(path, MAX_LIST_FILE_BYTES, content, error);
  errno = error;
  switch (state) {
    case ZiforaPlugin::FileState::READ:
      break;
    case ZiforaPlugin::FileState::MISSING:
      return ListFileState::MISSING;
    case ZiforaPlugin::FileState::UNREADABLE:
      return ListFileState::UNREADABLE;
    case ZiforaPlugin::FileState::NOT_A_FILE:
      return ListFileState::NOT_A_FILE;
    case ZiforaPlugin::FileState::TOO_LARGE:
      return ListFileState::TOO_LARGE;
  }
  return split_list_lines(content, lines) ? ListFileState::READABLE : ListFileState::TOO_LARGE;
}

size_t text_prefix(const char* s, size_t max_bytes, bool utf8) {
  const size_t n = strnlen(s, max_bytes);
  if (!utf8 || s[n] == 0) return n;
  auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  // s[n] is the first byte left out; if it continues a character, that
  // character started before it.
  size_t lead = n;
  while (lead > 0 && n - lead < 4 && continuation(s[lead])) --lead;
  if (lead == n || continuation(s[lead])) return n;
  const unsigned char c = static_cast<unsigned char>(s[lead]);
  const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return lead + length <= n ? n : lead;
}

}  // namespace ZiforaPlugin
