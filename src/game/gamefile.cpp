/*
 * Turns a running game into the text of the game file and back. saved_game() copies the play state
 * into a SavedGame and write_game_text() prints it line by line; read_game_text() takes the same
 * lines in the same order, checking the values as it goes, and continue_game() puts the result
 * into play. The small readers share one convention: a pointer into the text moves past what was
 * taken, and false means the text is damaged. A caller's game is replaced only after the whole
 * text, its history included, has passed.
 */
#include "game/gamefile.h"

#include <cstdio>
#include <cstring>

#include "engine/puzzletext.h"
#include "game/safefile.h"

namespace ZiforaPlugin {

namespace {

// The three headers must stay equally long: read_game_text() compares and skips all of them with
// the length of HEADER.
constexpr const char* HEADER_1 = "Zifora game 1\n";
constexpr const char* HEADER_2 = "Zifora game 2\n";
constexpr const char* HEADER = "Zifora game 3\n";

// Takes a line "<key> <value>\n" at in; value is its text up to the line feed.
bool take_line(const char*& in, const char* end, const char* key, const char*& value,
               std::size_t& size) {
  const std::size_t key_size = std::strlen(key);
  // The length is tested first so that the key and the space after it are compared within the
  // text.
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

// Reads a decimal number without sign or leading zeros, at most max.
bool number_ok(const char* text, std::size_t size, uint64_t max, uint64_t& value) {
  // Ten digits are enough for UINT32_MAX (4294967295) and cannot overflow 64 bits, so comparing
  // with max can wait until the end.
  if (size == 0 || size > 10 || (size > 1 && text[0] == '0')) return false;
  value = 0;
  for (std::size_t k = 0; k < size; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + unsigned(text[k] - '0');
  }
  return value <= max;
}

const char HEX[] = "0123456789abcdef";

// Writes a fixed number of digits, highest first, with leading zeros: 0x1a in 4 digits gives
// "001a". Bits above those digits are dropped.
void put_hex(std::string& out, uint64_t value, int digits) {
  for (int d = digits; d-- > 0;) out += HEX[value >> (4 * d) & 0xF];
}

// Reads a lower-case hexadecimal number of 1..digits digits.
bool hex_ok(const char* text, std::size_t size, std::size_t digits, uint64_t& value) {
  if (size == 0 || size > digits) return false;
  value = 0;
  for (std::size_t k = 0; k < size; ++k) {
    const char* at = std::strchr(HEX, text[k]);
    // strchr() also finds the string's terminating zero, so a zero byte in the text needs its own
    // test.
    if (!at || !text[k]) return false;
    value = value << 4 | uint64_t(at - HEX);
  }
  return true;
}

// Takes the next field of a line, up to a space or the line's end.
bool next_field(const char*& in, const char* end, const char*& field, std::size_t& size) {
  if (in >= end) return false;
  field = in;
  const void* space = std::memchr(in, ' ', std::size_t(end - in));
  const char* stop = space ? static_cast<const char*>(space) : end;
  size = std::size_t(stop - in);
  in = space ? stop + 1 : end;
  // Two spaces in a row, or a space at the start, give an empty field, which fails here.
  return size > 0;
}

// Reads the "<tag> <tag> <change> ..." of a step line.
bool read_step(const char* text, std::size_t size, SavedStep& step) {
  const char* in = text;
  const char* end = text + size;
  const char* field;
  std::size_t field_size;
  if (!next_field(in, end, field, field_size) || !hex_ok(field, field_size, 11, step.tag_before) ||
      !next_field(in, end, field, field_size) || !hex_ok(field, field_size, 11, step.tag_after))
    return false;
  while (in < end) {
    uint64_t change;
    // Exactly ten digits are needed because the cell and both states are cut out by position, and
    // hex_ok() alone would take fewer. The size is tested before the push, so a step stays within
    // History::STEP_MAX.
    if (!next_field(in, end, field, field_size) || field_size != 10 ||
        !hex_ok(field, field_size, 10, change) || step.changes.size() == History::STEP_MAX)
      return false;
    // "2800001400" is cell 0x28 = 40, state before 0 and state after 0x1400, which is the number 5
    // in bits 10..13 without notes or mark.
    step.changes.push_back(
        CellChange{uint8_t(change >> 32), uint16_t(change >> 16), uint16_t(change)});
  }
  return !step.changes.empty();
}

}  // namespace

SavedGame saved_game(const PlayState& play, uint64_t now) {
  SavedGame game;
  game.puzzle = play.puzzle;
  game.notes = play.game.notes();
  game.cursor = play.curr;
  game.seconds = play.time.seconds(now);
  game.solved = play.solved;
  game.mistakes = play.mistakes;
  game.hints = play.hint_numbers;
  game.id = play.game_id;
  game.day = play.game_day;
  game.steps = play.game.history_steps();
  game.redo = play.game.redo_steps();
  return game;
}

void continue_game(PlayState& play, const SavedGame& saved) {
  play.puzzle = saved.puzzle;
  // The puzzle is set before this, because the history is tested against the puzzle as it is now.
  // If it does not lead there, the game still goes on with its notes and an empty history.
  if (!play.game.start(saved.notes, saved.steps, saved.redo)) play.game.start(saved.notes);
  play.curr = saved.cursor;
  play.time.set(saved.seconds);
  play.solved = saved.solved;
  play.mistakes = saved.mistakes;
  play.hint_numbers = saved.hints;
  play.game_id = saved.id;
  play.game_day = saved.day;
}

std::string write_game_text(const SavedGame& game) {
  std::string out = HEADER;
  out += "puzzle " + Zifora::full_puzzle_text(game.puzzle);
  char notes_text[NOTES_TEXT_MAX + 1];
  write_notes(game.notes, notes_text);
  out += "\nnotes ";
  out += notes_text;
  out += "\ncursor " + std::to_string(unsigned(game.cursor));
  out += "\ntime " + std::to_string(game.seconds);
  out += "\nsolved ";
  out += game.solved ? '1' : '0';
  out += "\nmistakes " + std::to_string(game.mistakes);
  out += "\nhints ";
  for (uint8_t hint : game.hints) out += char('0' + hint % 10);
  // %llx gives at most 16 digits and no leading zeros, as the reader demands, so 20 bytes are
  // enough with the terminating zero.
  char id[20];
  std::snprintf(id, sizeof id, "%llx", static_cast<unsigned long long>(game.id));
  out += "\ngame ";
  out += id;
  out += ' ';
  out += game.day == NO_DAY ? "-" : format_day(game.day);
  // redo must not exceed the number of steps: the subtraction is unsigned and would wrap. With 12
  // steps of which 3 are undone the line reads "history 9 3".
  out += "\nhistory " + std::to_string(game.steps.size() - game.redo) + ' ' +
         std::to_string(game.redo) + '\n';
  for (const SavedStep& step : game.steps) {
    out += "step ";
    put_hex(out, step.tag_before, 11);
    out += ' ';
    put_hex(out, step.tag_after, 11);
    for (const CellChange& c : step.changes) {
      out += ' ';
      put_hex(out, uint64_t(c.pos) << 32 | uint64_t(c.before) << 16 | c.after, 10);
    }
    out += '\n';
  }
  return out;
}

// The fields not set here keep SavedGame's defaults, so the text says unsolved, identity 0, day
// "-" and "history 0 0".
std::string write_game_text(const Zifora::Puzzle& puzzle, const Notes& notes, Zifora::Pos cursor,
                            uint32_t seconds) {
  SavedGame game;
  game.puzzle = puzzle;
  game.notes = notes;
  game.cursor = cursor;
  game.seconds = seconds;
  return write_game_text(game);
}

bool read_game_text(const char* text, std::size_t size, SavedGame& game) {
  const char* in = text;
  const char* end = text + size;
  const std::size_t header = std::strlen(HEADER);
  if (size > GAME_FILE_MAX || size < header) return false;
  const bool first_form = std::memcmp(in, HEADER_1, header) == 0;
  const bool second_form = std::memcmp(in, HEADER_2, header) == 0;
  if (!first_form && !second_form && std::memcmp(in, HEADER, header) != 0) return false;
  in += header;
  const char* value;
  std::size_t value_size;
  if (!take_line(in, end, "puzzle", value, value_size)) return false;
  // Givens that break a rule make the file damaged; the text is what SVDRP's
  // GET answers and SET takes.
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
  // Everything is collected in read, so that a failure further down leaves the caller's game as it
  // was.
  SavedGame read;
  read.puzzle = Zifora::Puzzle(puzzle_text.c_str());
  read.notes = notes;
  read.cursor = Zifora::Pos(unsigned(cursor));
  read.seconds = uint32_t(seconds);
  // Form 1 ends here and keeps SavedGame's defaults for the rest; form 2 skips only the game line.
  if (!first_form) {
    uint64_t solved, mistakes, done, redo;
    // The reverse is allowed: a solved board may carry "solved 0".
    if (!take_line(in, end, "solved", value, value_size) ||
        !number_ok(value, value_size, 1, solved) || (solved && !read.puzzle.solved()))
      return false;
    read.solved = solved != 0;
    if (!take_line(in, end, "mistakes", value, value_size) ||
        !number_ok(value, value_size, UINT32_MAX, mistakes))
      return false;
    read.mistakes = uint32_t(mistakes);
    if (!take_line(in, end, "hints", value, value_size) || value_size != Zifora::SDIM) return false;
    for (unsigned p = 0; p < Zifora::SDIM; ++p) {
      if (value[p] < '0' || value[p] > '9') return false;
      read.hints[p] = uint8_t(value[p] - '0');
    }
    if (!second_form) {
      const char* field;
      std::size_t field_size;
      const char* line_end;
      uint64_t id;
      if (!take_line(in, end, "game", value, value_size)) return false;
      line_end = value + value_size;
      // next_field() moves value itself along the line, so comparing it with line_end finds a
      // third field. An identity with a leading zero is refused, except the single digit 0.
      if (!next_field(value, line_end, field, field_size) || !hex_ok(field, field_size, 16, id) ||
          (field_size > 1 && field[0] == '0') || !next_field(value, line_end, field, field_size) ||
          value != line_end)
        return false;
      const std::string day(field, field_size);
      if (day != "-" && !parse_day(day, read.day)) return false;
      read.id = id;
    }
    if (!take_line(in, end, "history", value, value_size)) return false;
    const char* field;
    std::size_t field_size;
    const char* line_end = value + value_size;
    if (!next_field(value, line_end, field, field_size) ||
        !number_ok(field, field_size, History::STEPS, done) ||
        !next_field(value, line_end, field, field_size) ||
        !number_ok(field, field_size, History::STEPS, redo) || value != line_end ||
        done + redo > History::STEPS)
      return false;
    read.redo = std::size_t(redo);
    // The counts fix how many step lines follow: with fewer, take_line() fails here; with more,
    // the rest is caught by the test for the end of the text.
    for (uint64_t s = 0; s < done + redo; ++s) {
      SavedStep step;
      if (!take_line(in, end, "step", value, value_size) || !read_step(value, value_size, step))
        return false;
      read.steps.push_back(std::move(step));
    }
    // The history must lead to the board as it is.
    Zifora::Puzzle board = read.puzzle;
    // Game takes a puzzle it may change, so the history is tried on a copy and read.puzzle stays
    // as the file gave it.
    Game check(board);
    if (!check.start(read.notes, read.steps, read.redo)) return false;
  }
  if (in != end) return false;
  game = std::move(read);
  return true;
}

KeptRead read_game_file(const char* path, SavedGame& game) {
  return read_kept_file(path, GAME_FILE_MAX, [&](const std::string& text) {
    return read_game_text(text.data(), text.size(), game);
  });
}

}  // namespace ZiforaPlugin
