#include "gamefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "puzzletext.h"

namespace Zifora {

namespace {

constexpr const char* HEADER = "Zifora game 1\n";
constexpr int ASIDE_TRIES = 100;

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

std::string failure(const std::string& what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string write_game_text(const Puzzle& puzzle, const Notes& notes, Pos cursor,
                            uint32_t seconds) {
  std::string out = HEADER;
  out += "puzzle " + full_puzzle_text(puzzle);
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
  PuzzleGrids grids;
  if (!take_line(in, end, "puzzle", value, value_size) ||
      !read_puzzle_text(value, value_size, grids))
    return false;
  const std::string puzzle_text(value, value_size);
  Notes notes;
  if (!take_line(in, end, "notes", value, value_size) || !read_notes(value, value_size, notes))
    return false;
  uint64_t cursor, seconds;
  if (!take_line(in, end, "cursor", value, value_size) ||
      !number_ok(value, value_size, Pos::last(), cursor))
    return false;
  if (!take_line(in, end, "time", value, value_size) ||
      !number_ok(value, value_size, UINT32_MAX, seconds))
    return false;
  if (in != end) return false;
  game.puzzle = Puzzle(puzzle_text.c_str());
  game.notes = notes;
  game.cursor = Pos(unsigned(cursor));
  game.seconds = uint32_t(seconds);
  return true;
}

GameFileStatus read_game_file(const char* path, SavedGame& game, std::string& error) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return GameFileStatus::MISSING;
    error = failure("cannot open", path);
    return GameFileStatus::DAMAGED;
  }
  char text[GAME_FILE_MAX + 1];
  std::size_t size = 0;
  bool read_error = false;
  while (size < sizeof text) {
    const ssize_t got = read(fd, text + size, sizeof text - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = failure("cannot read", path);
      read_error = true;
    }
    if (got <= 0) break;
    size += std::size_t(got);
  }
  close(fd);
  if (read_error) return GameFileStatus::DAMAGED;
  if (size > GAME_FILE_MAX) {
    error = "too large: " + std::string(path);
    return GameFileStatus::DAMAGED;
  }
  if (!read_game_text(text, size, game)) {
    error = "damaged: " + std::string(path);
    return GameFileStatus::DAMAGED;
  }
  return GameFileStatus::READ;
}

bool write_game_file(const char* path, const std::string& text, std::string& error) {
  const std::string temp = std::string(path) + ".new";
  std::FILE* file = std::fopen(temp.c_str(), "we");
  if (!file) {
    error = failure("cannot create", temp);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (ok) ok = std::fflush(file) == 0;
  if (ok) ok = fsync(fileno(file)) == 0;
  if (!ok) error = failure("cannot write", temp);
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = failure("cannot write", temp);
  }
  if (ok && std::rename(temp.c_str(), path) != 0) {
    ok = false;
    error = failure("cannot rename " + temp + " to", path);
  }
  if (!ok) {
    const int saved = errno;
    std::remove(temp.c_str());
    errno = saved;
  }
  return ok;
}

bool keep_aside(const char* path, std::string& aside, std::string& error) {
  for (int k = 1; k <= ASIDE_TRIES; ++k) {
    std::string name = std::string(path) + ".damaged";
    if (k > 1) name += "-" + std::to_string(k);
    struct stat info;
    if (lstat(name.c_str(), &info) == 0) continue;
    if (std::rename(path, name.c_str()) != 0) {
      error = failure("cannot rename " + std::string(path) + " to", name);
      return false;
    }
    aside = name;
    return true;
  }
  error = "no free name beside " + std::string(path);
  return false;
}

}  // namespace Zifora
