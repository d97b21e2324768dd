#include "game/gamefile.h"

#include <cstring>

#include "engine/puzzletext.h"
#include "game/safefile.h"

namespace ZiforaPlugin {

namespace {

constexpr const char* HEADER = "Zifora game 1\n";

// A line "<key> <value>\n" at in; value is its text up to the line feed.
bool take_line(const char*& in, const char* end, const char* key, const char*& value,
               std::size_t& size) {
  const std::size_t key_size = std::strlen(key);
  if (std::size_t(end - in) < key_size + 1 || std::memcmp(in, key, key_size) != 0 ||
      in[key_size] != ' ')
    return false;
  value = in + key_size + 1;
  const void* feed = std::memchr(value, '\n', std::size_t(end - value));
  if (!feed) return false;
  size = std::size_t(static_cast<const char*>(feed) - value);
  in = value + size + 1;
  return true;
}

// Decimal without sign or leading zeros, at most max.
bool number_ok(const char* text, std::size_t size, uint64_t max, uint64_t& value) {
  if (size == 0 || size > 10 || (size > 1 && text[0] == '0')) return false;
  value = 0;
  for (std::size_t k = 0; k < size; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + unsigned(text[k] - '0');
  }
  return value <= max;
}

}  // namespace

std::string write_game_text(const Zifora::Puzzle& puzzle, const Notes& notes, Zifora::Pos cursor,
                            uint32_t seconds) {
  std::string out = HEADER;
  out += "puzzle " + Zifora::full_puzzle_text(puzzle);
  char notes_text[NOTES_TEXT_MAX + 1];
  write_notes(notes, notes_text);
  out += "\nnotes ";
  out += notes_text;
  out += "\ncursor " + std::to_string(unsigned(cursor));
  out += "\ntime " + std::to_string(seconds) + "\n";
  return out;
}

bool read_game_text(const char* text, std::size_t size, SavedGame& game) {
  const char* in = text;
  const char* end = text + size;
  const std::size_t header = std::strlen(HEADER);
  if (size > GAME_FILE_MAX || size < header || std::memcmp(in, HEADER, header) != 0) return false;
  in += header;
  const char* value;
  std::size_t value_size;
  if (!take_line(in, end, "puzzle", value, value_size)) return false;
  // Givens that break a rule make the file damaged: what GET answers, SET takes.
  const std::string puzzle_text(value, value_size);
  if (!Zifora::is_puzzle_text(puzzle_text)) return false;
  Notes notes;
  if (!take_line(in, end, "notes", value, value_size) || !read_notes(value, value_size, notes))
    return false;
  uint64_t cursor, seconds;
  if (!take_line(in, end, "cursor", value, value_size) ||
      !number_ok(value, value_size, Zifora::Pos::last(), cursor))
    return false;
  if (!take_line(in, end, "time", value, value_size) ||
      !number_ok(value, value_size, UINT32_MAX, seconds))
    return false;
  if (in != end) return false;
  game.puzzle = Zifora::Puzzle(puzzle_text.c_str());
  game.notes = notes;
  game.cursor = Zifora::Pos(unsigned(cursor));
  game.seconds = uint32_t(seconds);
  return true;
}

KeptRead read_game_file(const char* path, SavedGame& game) {
  return read_kept_file(path, GAME_FILE_MAX, [&](const std::string& text) {
    return read_game_text(text.data(), text.size(), game);
  });
}

}  // namespace ZiforaPlugin
