/*
 * Drives the game screen in a running VDR and turns what it shows into pixels that tests can ask
 * about. A snapshot request writes a PNG, which is read back into a Screenshot; checks on fixed
 * pixels then tell which cell has the cursor, what colour a cell has and whether the message box
 * is up. Helpers that press keys wait for the resulting menu or screen, so that the next key meets
 * the one it is meant for. The rest builds puzzles from one fixed solution and passes them to VDR
 * as the plugin's list file before the start.
 */
#include "tests/e2e/board_view.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ZiforaPlugin::E2E {

namespace {
// Cells repeat every 44 pixels, with 3 more after every third: index 8 gives 5 + 352 + 6 = 363,
// and 363 + 42 + 5 is BOARD_SIZE.
int offset(int index) { return 5 + 44 * index + 3 * (index / 3); }

Screenshot read_png(const std::string& path) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Set before the buffer is sized: PNG_IMAGE_SIZE depends on the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  Screenshot shot;
  shot.width = int(image.width);
  shot.height = int(image.height);
  shot.pixels.resize(size_t(shot.width) * shot.height);
  for (size_t i = 0; i < shot.pixels.size(); i++)
    shot.pixels[i] = uint32_t(rgba[i * 4 + 3]) << 24 | uint32_t(rgba[i * 4]) << 16 |
                     uint32_t(rgba[i * 4 + 1]) << 8 | rgba[i * 4 + 2];
  return shot;
}

std::vector<uint32_t> block(const Screenshot& shot, int x, int y, int width, int height) {
  std::vector<uint32_t> out;
  for (int j = 0; j < height; j++)
    for (int i = 0; i < width; i++) out.push_back(shot.at(x + i, y + j));
  return out;
}
}  // namespace

int cell_left(int pos) { return BOARD_LEFT + offset(pos % 9); }
int cell_top(int pos) { return BOARD_TOP + offset(pos / 9); }

uint32_t Screenshot::at(int x, int y) const {
  // 0 has no alpha, so a pixel off the screen or of an unreadable screenshot matches no board or
  // box colour.
  if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[size_t(y) * width + x];
}

std::vector<uint32_t> Screenshot::cell(int pos) const {
  return block(*this, cell_left(pos), cell_top(pos), CELL_SIZE, CELL_SIZE);
}

std::vector<uint32_t> Screenshot::board() const {
  return block(*this, BOARD_LEFT, BOARD_TOP, BOARD_SIZE, BOARD_SIZE);
}

Screenshot grab(VdrInstance& vdr) {
  std::string path = vdr.dir() + "/grab.png";
  Reply reply = vdr.command("PLUG testdisplay SNAP " + path);
  if (reply.code != 900) return {};
  return read_png(path);
}

// pred sees the very screenshot that is returned, not a later one; a timeout doesn't stop the
// test.
Screenshot wait_screen(VdrInstance& vdr, const std::function<bool(const Screenshot&)>& pred,
                       const std::string& what) {
  Screenshot last;
  if (!vdr.poll([&] { return pred(last = grab(vdr)); }))
    ADD_FAILURE() << "timed out waiting for " << what;
  return last;
}

uint32_t cell_colour(const Screenshot& shot, int pos) {
  return shot.at(cell_left(pos) + 3, cell_top(pos) + CELL_SIZE - 4);
}

int cursor_pos(const Screenshot& shot, uint32_t colour) {
  for (int pos = 0; pos < 81; pos++) {
    int x = cell_left(pos), y = cell_top(pos);
    // One pixel 3 beyond each edge of the cell: its last column is x + 41, so the right side is x
    // + 44.
    if (shot.at(x - 3, y + 20) == colour && shot.at(x + 44, y + 20) == colour &&
        shot.at(x + 20, y - 3) == colour && shot.at(x + 20, y + 44) == colour)
      return pos;
  }
  return -1;
}

// Two opposite corners of a 390 x 90 box and a pixel just inside; full alpha tells its red from a
// half-transparent ERROR cell of the same RGB.
bool box_shown(const Screenshot& s) {
  return s.at(BOARD_LEFT + 10, BOARD_TOP + 10) == BOX_FRAME &&
         s.at(BOARD_LEFT + 399, BOARD_TOP + 99) == BOX_FRAME &&
         s.at(BOARD_LEFT + 12, BOARD_TOP + 12) == BOX_BACKGROUND;
}

Screenshot open_board(VdrInstance& vdr) {
  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "main menu");
  vdr.choose("Zifora");
  return wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
}

Screenshot load_first(VdrInstance& vdr) {
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Load a puzzle"); }, "command menu");
  vdr.choose("Load a puzzle");
  vdr.wait_menu(
      [](const MenuView& m) {
        // Ok needs a current item, so the title alone isn't enough.
        return m.title.find("Zifora list") != std::string::npos && !m.items.empty();
      },
      "list menu");
  vdr.keys({"Ok"});
  return wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
}

void choose_and_answer(VdrInstance& vdr, const std::string& text, bool discard) {
  const MenuView shown = vdr.wait_menu([&](const MenuView& m) { return m.has_item(text); },
                                       "an item \"" + text + "\"");
  choose_and_answer(vdr, shown.find(text), discard);
}

void choose_and_answer(VdrInstance& vdr, int index, bool discard) {
  const MenuView shown =
      vdr.wait_menu([&](const MenuView& m) { return index < int(m.items.size()); }, "enough items");
  const int steps = index - shown.current;
  if (steps != 0) {
    // From item 1 to item 4 this is three times Down; Ok must wait until the cursor has arrived,
    // or it acts on another item.
    vdr.keys(std::vector<std::string>(std::abs(steps), steps > 0 ? "Down" : "Up"));
    vdr.wait_menu([&](const MenuView& m) { return m.current == index; },
                  "the cursor on item " + std::to_string(index));
  }
  ok_and_answer(vdr, discard);
}

void ok_and_answer(VdrInstance& vdr, bool discard) {
  const std::vector<std::string> before = vdr.messages();
  // Counted before Ok is sent: with one question already in the messages, the wait is for the
  // second.
  const int asked = int(std::count(before.begin(), before.end(), DISCARD_QUESTION));
  EXPECT_EQ(vdr.command("PLUG testdisplay KEY Ok").code, 900);
  vdr.wait_message(DISCARD_QUESTION, asked + 1);
  EXPECT_EQ(vdr.command(std::string("PLUG testdisplay KEY ") + (discard ? "Ok" : "Back")).code,
            900);
}

int solution(int pos) {
  int row = pos / 9, col = pos % 9;
  // Row 0 starts with 1, row 1 with 4, row 3 with 2: each row has its own shift, and rows of one
  // box differ by 3, so no column or box repeats a number.
  return (row % 3 * 3 + row / 3 + col) % 9 + 1;
}

Grid solution_grid() {
  Grid grid;
  for (int pos = 0; pos < 81; pos++) grid[pos] = solution(pos);
  return grid;
}

Grid solution_without(const std::vector<int>& open) {
  Grid givens = solution_grid();
  for (int pos : open) givens[pos] = 0;
  return givens;
}

Grid open_rows() {
  Grid givens = solution_grid();
  for (int pos = 0; pos < 18; pos++) givens[pos] = 0;
  return givens;
}

std::string numbers_text(const Grid& numbers) {
  std::string text;
  for (int pos = 0; pos < 81; pos++) {
    if (pos > 0 && pos % 9 == 0) text += '+';
    text += numbers[pos] ? char('0' + numbers[pos]) : '_';
  }
  return text;
}

std::string puzzle_text(const Grid& givens, const Grid& current, const Grid& marks) {
  return numbers_text(givens) + ":" + numbers_text(current) + ":" + numbers_text(marks);
}

std::string list_file(const std::vector<std::string>& puzzles) {
  std::string text;
  for (size_t i = 0; i < puzzles.size(); i++)
    text += puzzles[i] + " puzzle " + std::to_string(i + 1) + "\n";
  return text;
}

VdrOptions with_list(const std::vector<std::string>& puzzles, std::vector<std::string> setup) {
  VdrOptions options;
  options.setup = std::move(setup);
  options.plugin_files = {{"zifora-list", list_file(puzzles)}};
  return options;
}

bool BoardTest::start_on_board(VdrOptions options) {
  if (!start(std::move(options))) return false;
  board = open_board(vdr);
  // Asked again after the keys, so a VDR that ended meanwhile makes the start fail.
  return vdr.running();
}

bool BoardTest::start_loaded(VdrOptions options) {
  if (!start_on_board(std::move(options))) return false;
  loaded = load_first(vdr);
  return vdr.running();
}

}  // namespace ZiforaPlugin::E2E
