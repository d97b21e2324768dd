// The board's states and small print as the test display shows them: each
// state's shape, ink heights at 720x576, the message box around its lines;
// snapshots as drawn and as seen in greyscale and with deuteranopia.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "screen/layout.h"
#include "screen/style.h"
#include "tests/e2e/board_view.h"
#include "tests/support/colour_vision.h"

namespace ZiforaPlugin::E2E {
namespace {

constexpr uint32_t OPAQUE = 0xFF000000;

// The board's layout on a screen with VDR's default OSD area.
Layout layout_at(const Style& style, int width = 720, int height = 576) {
  return make_layout(
      {width, height, {width * 8 / 100, height * 8 / 100, width * 87 / 100, height * 84 / 100}},
      style.extras);
}

// The colour a style's front (digits, shapes) has on screen.
uint32_t front(const Style& style, uint32_t rgb) {
  return (style.opaque_digits ? OPAQUE : HALF) | rgb;
}

bool channels_far(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most > 96;
}

// The rows of a rectangle holding ink: pixels far from the background.
int ink_height(const Screenshot& s, const Rect& r, uint32_t background) {
  int first = -1, last = -1;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++)
      if (channels_far(s.at(x, y), background)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The height of the first glyph's ink in a rectangle: its columns are the
// first run of columns with ink.
int first_glyph_height(const Screenshot& s, const Rect& r, uint32_t background) {
  int left = -1, right = -1;
  for (int x = r.x; x <= r.right(); x++) {
    bool ink = false;
    for (int y = r.y; y <= r.bottom() && !ink; y++) ink = channels_far(s.at(x, y), background);
    if (ink && left < 0) left = x;
    if (!ink && left >= 0) break;
    if (ink) right = x;
  }
  if (left < 0) return 0;
  return ink_height(s, {left, r.y, right - left + 1, r.height}, background);
}

// The screen as seen with a vision, written beside the snapshot.
std::string simulated(const std::string& snapshot, Zifora::Test::Vision vision) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, snapshot.c_str())) return "";
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return "";
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const uint32_t rgb = uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
    const uint32_t seen = Zifora::Test::simulate(rgb, vision);
    rgba[i] = png_byte(seen >> 16);
    rgba[i + 1] = png_byte(seen >> 8);
    rgba[i + 2] = png_byte(seen);
  }
  const std::string path =
      snapshot.substr(0, snapshot.size() - 4) + "-" + Zifora::Test::vision_name(vision) + ".png";
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) return "";
  return path;
}

// A snapshot as drawn, in greyscale and with deuteranopia.
void snapshots(VdrInstance& vdr, const std::string& name) {
  const std::string shot = vdr.snapshot(name);
  for (Zifora::Test::Vision v : {Zifora::Test::VISION_GREY, Zifora::Test::VISION_DEUTAN})
    EXPECT_FALSE(simulated(shot, v).empty()) << shot;
}

// The top left two cells and the centre open.
VdrOptions three_open(int look) {
  return with_list({numbers_text(solution_without({0, 1, 40}))},
                   {"zifora.MarkErrors = 2", "zifora.Look = " + std::to_string(look)});
}

void to_top_left(VdrInstance& vdr) {
  vdr.keys({"Up", "Up", "Up", "Up", "Left", "Left", "Left", "Left"});
}

// The board with the list's first puzzle, waiting for a given cell.
void load(VdrInstance& vdr, const Style& style, const Layout& l, int given = 2) {
  vdr.command("PLUG zifora MAIN");
  vdr.wait_osd([](const OsdView&) { return true; }, "the board");
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.items.size() > 10; }, "command menu");
  vdr.choose(1);  // "Load a puzzle", in any language
  vdr.wait_menu([](const MenuView& m) { return m.items.size() == 1; }, "list menu");
  vdr.keys({"Ok"});
  const Rect& c = l.cells[given];
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return s.at(c.x + 3, c.bottom() - 3) == (HALF | style.cell[CELL_GIVEN]);
      },
      "the puzzle");
}

const char* look_name(int look) { return look == LOOK_CLASSIC ? "Classic" : "Modern"; }

class States : public VdrParamTest<int> {};

// A wrong number underlined, a mark in the corner, a hint's cells framed:
// those it rests on whole, those it changes at their corners.
TEST_P(States, EachWithItsShape) {
  const int look = GetParam();
  const Style& style = style_of(look);
  const Layout l = layout_at(style);
  ASSERT_TRUE(start(three_open(look)));
  load(vdr, style, l);
  to_top_left(vdr);

  // The hint: some cell framed whole, some at its corners only.
  const uint32_t hint_ink = front(style, style.digit[CELL_HINT]);
  const uint32_t change_ink = front(style, style.digit[CELL_HINT_CHANGE]);
  auto framed = [&](const Screenshot& s, int pos, uint32_t ink) {
    const Rect& c = l.cells[pos];
    return s.at(c.x + 1, c.y + 3) == ink && s.at(c.x + 1, c.y + c.height / 2) == ink;
  };
  auto bracketed = [&](const Screenshot& s, int pos, uint32_t ink) {
    const Rect& c = l.cells[pos];
    return s.at(c.x + 1, c.y + 3) == ink && s.at(c.x + 1, c.y + c.height / 2) != ink;
  };
  // A single: the cell it changes, at its corners.
  vdr.keys({"Next"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return bracketed(s, 0, change_ink); },
      "the hint's cell, framed at its corners");
  snapshots(vdr, std::string("hint-change-") + look_name(look));

  // A number that is not the solution's, underlined.
  const Rect& c0 = l.cells[0];
  const uint32_t wrong_ink = front(style, style.digit[CELL_ERROR]);
  vdr.keys({solution(0) == 7 ? "8" : "7"});
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        const int y = c0.y + c0.height * 13 / 16;
        return s.at(c0.x + c0.width / 2, y) == wrong_ink &&
               s.at(c0.x + c0.width / 4 + 1, y) == wrong_ink &&
               s.at(c0.x + c0.width * 3 / 4 - 2, y) == wrong_ink && !bracketed(s, 0, change_ink);
      },
      "the wrong number underlined");
  snapshots(vdr, std::string("wrong-") + look_name(look));

  // A mark: a triangle in the top right corner.
  const Rect& c1 = l.cells[1];
  const int side = c1.height / 4;
  const uint32_t mark_ink = front(style, style.digit[CELL_MARKED]);
  vdr.keys({"Right", std::to_string(solution(1)), "Green"});
  wait_screen(
      vdr,
      [&](const Screenshot& s) {
        return s.at(c1.right() - 2, c1.y + 2) == mark_ink &&
               s.at(c1.right() - side + 3, c1.y + 2) == mark_ink &&
               s.at(c1.right() - 2, c1.y + side - 3) == mark_ink &&
               s.at(c1.right() - side + 3, c1.y + side - 3) != mark_ink;
      },
      "the mark's corner");
  snapshots(vdr, std::string("mark-") + look_name(look));

  // The hint on the wrong number: the cell it rests on, framed whole.
  vdr.keys({"Next"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return framed(s, 0, hint_ink); },
      "the wrong number framed by the hint");
  snapshots(vdr, std::string("hint-reason-") + look_name(look));
}

// Where the possible numbers show, an empty cell none is possible in is
// crossed: cell 0 once cell 1 holds cell 0's number.
TEST_P(States, NoPossibleNumberCrossed) {
  const int look = GetParam();
  const Style& style = style_of(look);
  const Layout l = layout_at(style);
  VdrOptions options = three_open(look);
  options.setup.push_back("zifora.ShowPossiblesDigits = 1");
  ASSERT_TRUE(start(options));
  load(vdr, style, l);
  to_top_left(vdr);
  const Rect& c = l.cells[0];
  const uint32_t ink = front(style, style.digit[CELL_PLAIN]);
  auto crossed = [&](const Screenshot& s) {
    const int x = c.x + c.width / 2, y = c.y + c.height / 2;
    return s.at(x, y) == ink && s.at(x - 3, y - 3) == ink && s.at(x + 3, y - 3) == ink;
  };
  EXPECT_FALSE(crossed(grab(vdr)));
  vdr.keys({"Right", std::to_string(solution(0)), "Down"});
  wait_screen(vdr, crossed, "cell 0 crossed");
}

INSTANTIATE_TEST_SUITE_P(Looks, States, ::testing::Values(LOOK_CLASSIC, LOOK_MODERN),
                         [](const auto& info) { return std::string(look_name(info.param)); });

// Small print at 720x576 in the modern look: notes, the status line, the
// numbers' counts and the key help, each glyph's ink measured on screen.
class Legible : public VdrTest {};

TEST_F(Legible, SmallPrintAt720x576) {
  const Style& style = MODERN_STYLE;
  const Layout l = layout_at(style);
  ASSERT_TRUE(start(three_open(LOOK_MODERN)));
  load(vdr, style, l);
  to_top_left(vdr);
  // Notes 1 to 9 in cell 0.
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Notes mode on"); }, "command menu");
  vdr.choose("Notes mode on");
  // The cursor then on cell 18: its frame does not reach cell 0.
  vdr.keys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "Down", "Down"});
  const uint32_t cell = HALF | style.cell[CELL_PLAIN];
  const Screenshot shot = wait_screen(
      vdr,
      [&](const Screenshot& s) {
        const Rect& c = l.cells[0];
        if (s.at(c.x, c.y + c.height / 2) != cell) return false;
        for (int n = 1; n <= 9; n++)
          if (!ink_height(s, l.small_digit(0, n), cell)) return false;
        return true;
      },
      "nine notes in cell 0, the cursor away");
  vdr.snapshot("notes");
  for (int n = 1; n <= 9; n++)
    EXPECT_GE(first_glyph_height(shot, l.small_digit(0, n), cell), 9) << "note " << n;
  EXPECT_GE(first_glyph_height(shot, l.status, OPAQUE | style.status_background), 12)
      << "status line";
  for (int k = 0; k < KEY_COLOURS; k++)
    EXPECT_GE(first_glyph_height(shot, l.keys[k], OPAQUE | style.key[k]), 12) << "key " << k;
  for (int n : {1, 2, 9})
    EXPECT_GE(first_glyph_height(shot, l.left_count(n), OPAQUE | style.digits_tile), 12)
        << "count of " << n;
}

// ---- the message box grows with its lines ----

// The box's frame: its rows from the top at its left edge.
struct Box {
  int top = -1, bottom = -1;
};

Box frame_of(const Screenshot& s, const Rect& m, uint32_t frame) {
  Box box;
  for (int y = m.y; s.at(m.x, y) == frame; y++) {
    if (box.top < 0) box.top = y;
    box.bottom = y;
  }
  return box;
}

// The rows holding the text, in bands, inside the frame.
int text_bands(const Screenshot& s, const Rect& m, const Box& box, uint32_t text) {
  int bands = 0;
  bool in = false;
  for (int y = box.top + 2; y <= box.bottom - 2; y++) {
    bool row = false;
    for (int x = m.x + 2; x <= m.right() - 2 && !row; x++) row = s.at(x, y) == text;
    bands += row && !in;
    in = row;
  }
  return bands;
}

// The frame whole on its four sides, no text on it, and this many lines of text inside.
bool box_holds(const Screenshot& s, const Rect& m, const Box& box, const MessageBoxColours& c,
               int lines) {
  if (box.top != m.y || box.bottom - box.top < 20) return false;
  for (int x = m.x; x <= m.right(); x++)
    for (int y : {box.top, box.top + 1, box.bottom - 1, box.bottom})
      if (s.at(x, y) != (OPAQUE | c.frame)) return false;
  for (int y = box.top; y <= box.bottom; y++)
    for (int x : {m.x, m.x + 1, m.right() - 1, m.right()})
      if (s.at(x, y) != (OPAQUE | c.frame)) return false;
  return text_bands(s, m, box, OPAQUE | c.text) >= lines;
}

struct MessageCase {
  std::string language;
  int look;
};

class Messages : public VdrParamTest<MessageCase> {};

// The congratulations with all their lines (the time in the modern look, a
// new best time) inside the frame, at 720x576 and at 1920x1080.
TEST_P(Messages, TheLongestFitsItsBox) {
  const MessageCase& c = GetParam();
  const Style& style = style_of(c.look);
  VdrOptions options;
  options.plugin_files = {
      {"zifora-list", list_file({numbers_text(solution_without({40}))})},
      {"zifora-stats",
       "Zifora statistics 2\neasy 1 1 1 3600 3600 1\nmedium 1 1 1 3600 3600 1\n"
       "hard 1 1 1 3600 3600 1\nexpert 1 1 1 3600 3600 1\nextreme 1 1 1 3600 3600 1\n"
       "daily 0 0 0 - 0 0 - 0\n"}};
  options.setup = {"zifora.Look = " + std::to_string(c.look)};
  if (c.language != "en_US") options.setup.push_back("OSDLanguage = " + c.language);
  ASSERT_TRUE(start(options));
  Layout l = layout_at(style);
  load(vdr, style, l, 1);
  vdr.keys({std::to_string(solution(40))});
  const int lines = style.extras ? 4 : 3;
  const MessageBoxColours& colours =
      style.true_colour ? style.message_box : style.palette_message_box;
  // The congratulations inside their frame, the frame on the board.
  const auto expect_box = [&](const std::string& size) {
    Screenshot shot = wait_screen(
        vdr,
        [&](const Screenshot& s) {
          return box_holds(s, l.message, frame_of(s, l.message, OPAQUE | colours.frame), colours,
                           lines);
        },
        "the congratulations inside their frame at " + size);
    EXPECT_LE(frame_of(shot, l.message, OPAQUE | colours.frame).bottom, l.board.bottom());
  };
  expect_box("720x576");
  if (c.language == "de_DE" || c.language == "en_US")
    vdr.snapshot("congratulations-" + c.language + "-" + look_name(c.look));
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 1920x1080").code, 900);
  l = layout_at(style, 1920, 1080);
  expect_box("1920x1080");
}

std::vector<MessageCase> message_cases() {
  std::vector<MessageCase> cases;
  for (const std::string& language : OSD_LANGUAGES)
    for (int look : {LOOK_CLASSIC, LOOK_MODERN}) cases.push_back({language, look});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, Messages, ::testing::ValuesIn(message_cases()),
                         [](const auto& info) {
                           return info.param.language + look_name(info.param.look);
                         });

}  // namespace
}  // namespace ZiforaPlugin::E2E
