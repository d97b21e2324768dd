// The saved puzzle list in a real VDR: saving, loading, editing, deleting,
// odd list files, and list files that must not be replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"
#include "tests/e2e/vdr_instance.h"

namespace {

namespace fs = std::filesystem;
using namespace ZiforaPlugin::E2E;
using Keys = std::vector<std::string>;

const std::string LIST = "zifora-list";
const std::string LIST_TITLE = "Zifora list";
const std::string EDIT_TITLE = "Edit zifora list";
const std::string NOT_SAVED = "Cannot save the list of puzzles";
const std::string TOO_LARGE = "The list of puzzles is too large";
// The unprivileged user VDR runs as where file permissions matter.
const char* const VDR_USER = "vdr";

// The full grid without the given cells.
std::string with_holes(const std::vector<int>& holes) {
  Grid numbers = solution_grid();
  for (int h : holes) numbers[h] = 0;
  return numbers_text(numbers);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An item's text without the hotkey number VDR puts in front.
std::string description_of(const std::string& item) {
  size_t i = 0;
  while (i < item.size() && isdigit(static_cast<unsigned char>(item[i]))) ++i;
  while (i < item.size() && item[i] == ' ') ++i;
  return item.substr(i);
}

std::vector<std::string> descriptions(const MenuView& menu) {
  std::vector<std::string> result;
  for (const auto& item : menu.items) result.push_back(description_of(item));
  return result;
}

constexpr uint32_t GIVEN = Rgb::GIVEN;
constexpr uint32_t EMPTY = Rgb::BLACK;
constexpr uint32_t CURSOR = Rgb::CURSOR;

// Drives one VDR with Zifora's board.
class Screen : public VdrTest {
 public:
  using VdrTest::vdr;
  // VDR started and the board open; false when VDR does not run.
  bool start_on_board(VdrOptions options) {
    if (!start(std::move(options))) return false;
    open_board();
    return vdr.running();
  }

  std::string list_path() const { return (vdr.plugin_dir() / LIST).string(); }

  void open_board() {
    vdr.command("PLUG zifora MAIN");
    board = wait_board();
  }
  OsdView wait_board() {
    return vdr.wait_osd(
        [](const OsdView& o) { return o.areas.size() == 1 && o.areas[0].width == 410; },
        "the board");
  }
  MenuView wait_title(const std::string& title) {
    return vdr.wait_menu([&](const MenuView& m) { return m.title == title; }, "title " + title);
  }
  // Blue, then a command of the command menu.
  void command(const std::string& entry) {
    vdr.keys({"Blue"});
    wait_title("Commands");
    vdr.choose(entry);
  }
  // The list once VDR has drawn its colour buttons (they come after the title).
  MenuView open_load() {
    command("Load a puzzle");
    return vdr.wait_menu(
        [](const MenuView& m) { return m.title == LIST_TITLE && m.blue == "Back"; },
        "the list with its buttons");
  }
  MenuView open_save() {
    command("Save the puzzle");
    return wait_title(EDIT_TITLE);
  }
  void keys_then_title(const Keys& keys, const std::string& title) {
    if (!keys.empty()) vdr.keys(keys);
    wait_title(title);
  }
  // Keys that end on the board again.
  void keys_then_board(const Keys& keys) {
    vdr.keys(keys);
    vdr.wait_menu([](const MenuView& m) { return !m.open; }, "the board instead of a menu");
    board = wait_board();
  }
  // Waits until the list file holds exactly this text.
  void expect_file(const std::string& content) {
    vdr.poll([&] { return vdr.plugin_file(LIST) == content; });
    EXPECT_EQ(vdr.plugin_file(LIST), content);
  }
  // Moves the cursor onto the first item containing text, then presses key.
  void press_on(const std::string& text, const std::string& key) {
    MenuView shown =
        vdr.wait_menu([&](const MenuView& m) { return m.has_item(text); }, "an item " + text);
    const int target = shown.find(text);
    const int steps = target - shown.current;
    if (steps != 0) {
      vdr.keys(Keys(std::abs(steps), steps > 0 ? "Down" : "Up"));
      vdr.wait_menu([&](const MenuView& m) { return m.current == target; },
                    "the cursor on " + text);
    }
    vdr.keys({key});
  }
  // Waits for VDR's message on the list, then for its end (a key sent while
  // VDR shows it only ends the message); returns the menu after it.
  MenuView expect_message(const std::string& text) {
    MenuView shown =
        vdr.wait_menu([&](const MenuView& m) { return m.message == text; }, "the message " + text);
    EXPECT_EQ(shown.message, text);
    return vdr.wait_menu([](const MenuView& m) { return m.open && m.message.empty(); },
                         "the message to end");
  }
  // How often the list file was written so far.
  int rewrites() const {
    const std::string log = vdr.log();
    const std::string line = "Saving configfile " + list_path();
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
  uint32_t cell(int p) { return vdr.pixel(cell_left(p) + 8, cell_top(p) + 8) & 0xFFFFFF; }
  // A pixel of the cursor frame around cell p.
  uint32_t frame(int p) { return vdr.pixel(cell_left(p) - 3, cell_top(p) - 3) & 0xFFFFFF; }

  OsdView board{};
};

VdrOptions full_grid_options(std::vector<std::pair<std::string, std::string>> files = {},
                             std::vector<std::string> allowed_errors = {}) {
  VdrOptions o;
  // A known board (every cell given); messages long enough to be read back.
  o.setup = {"zifora.GivensCount = 81", "OSDMessageTime = 3"};
  o.plugin_files = std::move(files);
  o.allowed_errors = std::move(allowed_errors);
  return o;
}

// Saving, then loading the saved line into a new game and saving it again.
struct SaveCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  Keys before;            // on the board before saving
  Keys typed;             // in the editor's edit mode
  std::string described;  // what they type
  std::string expected;   // the saved puzzle text; empty: any untouched full grid
};

class SaveTest : public VdrParamTest<SaveCase, Screen> {};

TEST_P(SaveTest, SavedLineLoadsBackToTheSamePuzzle) {
  const SaveCase& c = GetParam();
  ASSERT_TRUE(start_on_board(full_grid_options(c.files)));
  if (!c.files.empty()) {
    open_load();
    keys_then_board({"Ok"});
  }
  if (!c.before.empty()) vdr.keys(c.before);

  MenuView editor = open_save();
  EXPECT_EQ(editor.value("Description").value_or("?"), "[ ]");  // edit mode at once
  vdr.keys(c.typed);
  vdr.keys({"Ok", "Ok"});
  MenuView list = vdr.wait_menu(
      [&](const MenuView& m) {
        return m.title == LIST_TITLE && description_of(m.current_item()) == c.described;
      },
      "the list with the saved line current");
  EXPECT_EQ(list.green, "");
  EXPECT_EQ(list.red, "Edit");
  EXPECT_EQ(list.yellow, "Delete");
  EXPECT_EQ(list.blue, "Back");
  EXPECT_EQ(description_of(list.current_item()), c.described);

  const size_t seeded = c.files.empty() ? 0 : lines_of(c.files[0].second).size();
  vdr.poll([&] { return lines_of(vdr.plugin_file(LIST)).size() == seeded + 1; });
  std::vector<std::string> lines = lines_of(vdr.plugin_file(LIST));
  ASSERT_EQ(lines.size(), seeded + 1);
  const std::string saved = lines.back().substr(0, lines.back().find(' '));
  EXPECT_EQ(lines.back(), saved + " " + c.described);
  if (c.expected.empty()) {
    EXPECT_EQ(saved.size(), 89u);
    EXPECT_EQ(saved.find(':'), std::string::npos);
  } else {
    EXPECT_EQ(saved, c.expected);
  }
  // Green does nothing in save mode, Ok closes without choosing.
  vdr.keys({"Green"});
  wait_title(LIST_TITLE);
  keys_then_board({"Ok"});

  // A new game, then the saved line again: saved once more (Back in the
  // editor leaves the description empty) it gives the same text.
  command("Generate a new puzzle");
  board = wait_board();
  open_load();
  vdr.choose(c.described);
  board = wait_board();
  open_save();
  keys_then_title({"Back", "Back"}, LIST_TITLE);
  std::string expected;
  for (const auto& line : lines) expected += line + "\n";
  expect_file(expected + saved + " \n");
}

const std::string HOLES = with_holes({0, 40, 80});

std::string touched_with_mark() {
  const std::string current = with_holes({0, 80});
  std::string marks(89, '_');
  for (int i = 9; i < 89; i += 10) marks[i] = '+';
  marks[4 * 10 + 4] = '1';
  return HOLES + ":" + current + ":" + marks;
}

INSTANTIATE_TEST_SUITE_P(List, SaveTest,
                         testing::Values(SaveCase{"untouched", {}, {}, {"2", "3", "4"}, "adg", ""},
                                         SaveCase{"touched_with_mark",
                                                  {{LIST, HOLES + " holes\n"}},
                                                  {std::to_string(solution(40)), "Green"},
                                                  {"5", "6"},
                                                  "jm",
                                                  touched_with_mark()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Load mode: which key loads which line, and the cursor stays.
struct LoadCase {
  const char* name;
  Keys keys;
  int loaded;  // index of the loaded line, -1 for none
};

class LoadTest : public VdrParamTest<LoadCase, Screen> {};

TEST_P(LoadTest, KeysChooseTheLine) {
  const LoadCase& c = GetParam();
  // Line i has its only empty cell at position i.
  const std::string file =
      with_holes({0}) + " first\n" + with_holes({1}) + " second\n" + with_holes({2}) + " third\n";
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, file}})));
  // A hole where no line has one: the board is not solved, so Up leaves it free.
  ASSERT_EQ(vdr.command("PLUG zifora SET " + with_holes({80})).code, 900);
  vdr.keys({"Up"});  // cursor from 40 to 31
  vdr.poll([&] { return frame(31) == CURSOR; });
  MenuView list = open_load();
  EXPECT_EQ(descriptions(list), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(list.red, "Edit");
  EXPECT_EQ(list.green, "Load");
  EXPECT_EQ(list.yellow, "Delete");
  EXPECT_EQ(list.blue, "Back");
  if (std::string(c.name) == "ok_on_first") vdr.snapshot("list");
  keys_then_board(c.keys);
  vdr.poll([&] { return c.loaded < 0 || cell(c.loaded) == EMPTY; });
  for (int p = 0; p < 3; ++p) EXPECT_EQ(cell(p), p == c.loaded ? EMPTY : GIVEN) << "cell " << p;
  EXPECT_EQ(frame(31), CURSOR);
  EXPECT_EQ(vdr.plugin_file(LIST), file);  // loading writes nothing
}

INSTANTIATE_TEST_SUITE_P(List, LoadTest,
                         testing::Values(LoadCase{"ok_on_first", {"Ok"}, 0},
                                         LoadCase{"hotkey_2", {"2"}, 1},
                                         LoadCase{"green_after_down", {"Down", "Down", "Green"}, 2},
                                         LoadCase{"ok_after_down_up", {"Down", "Up", "Ok"}, 0},
                                         LoadCase{"back", {"Back"}, -1},
                                         LoadCase{"blue", {"Down", "Blue"}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class ListEmpty : public Screen {};

TEST_F(ListEmpty, OkAndGreenCloseLoadingNothing) {
  for (const char* key : {"Ok", "Green"}) {
    ASSERT_TRUE(start_on_board(full_grid_options()));
    MenuView list = open_load();
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.green, "Load");
    keys_then_board({key});
    EXPECT_EQ(cell(0), GIVEN) << key;
    EXPECT_FALSE(fs::exists(list_path())) << key;
  }
}

// Editing and deleting in load mode: what the list file holds afterwards.
struct ChangeCase {
  const char* name;
  std::string file;  // seeded; empty for no file
  Keys keys;         // in the list; they end in the list
  int rewrites;      // how often the file is written meanwhile
  std::vector<std::string> items;
  std::string rewritten;
};

const std::string P1 = with_holes({3});
const std::string P2 = with_holes({4});
const std::string TWO = P1 + " first\n" + P2 + " second\n";

// A long list: the test display's LSTO PAGE gives only the items the skin
// shows (scripts/play prints those), the current one among them.
class ListPage : public Screen {};

TEST_F(ListPage, OnlyTheItemsOnTheScreen) {
  std::string file;
  for (int i = 1; i <= 300; ++i) file += P1 + " line " + std::to_string(i) + "\n";
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, file}})));
  open_load();
  vdr.keys({"Down", "Down"});
  vdr.wait_menu([](const MenuView& m) { return m.current == 2; }, "the third line current");
  const Reply whole = vdr.command("PLUG testdisplay LSTO");
  const Reply page = vdr.command("PLUG testdisplay LSTO PAGE");
  ASSERT_EQ(page.code, whole.code) << page.text();
  std::vector<std::string> items;
  for (const std::string& line : page.lines)
    if (line.rfind("I:", 0) == 0 || line.rfind("S:", 0) == 0) items.push_back(line.substr(2));
  EXPECT_GE(items.size(), 5u);
  EXPECT_LT(items.size(), 60u) << "a page, not the 300 lines";
  EXPECT_NE(page.text().find("S:"), std::string::npos) << page.text();
  EXPECT_NE(page.text().find("line 3"), std::string::npos) << page.text();
  EXPECT_EQ(page.text().find("line 299"), std::string::npos) << page.text();
  for (const std::string& item : items) EXPECT_NE(whole.text().find(item), std::string::npos);
  EXPECT_EQ(vdr.command("PLUG testdisplay LSTO ALL").code, 501);
}

class ChangeTest : public VdrParamTest<ChangeCase, Screen> {};

TEST_P(ChangeTest, ListFileFollows) {
  const ChangeCase& c = GetParam();
  VdrOptions options = full_grid_options();
  if (!c.file.empty()) options.plugin_files = {{LIST, c.file}};
  ASSERT_TRUE(start_on_board(options));
  open_load();
  vdr.keys(c.keys);
  EXPECT_TRUE(vdr.poll([&] { return rewrites() == c.rewrites; })) << rewrites();
  MenuView list = vdr.wait_menu(
      [&](const MenuView& m) { return m.title == LIST_TITLE && descriptions(m) == c.items; },
      "the changed list");
  EXPECT_EQ(descriptions(list), c.items);
  expect_file(c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    List, ChangeTest,
    testing::Values(
        ChangeCase{"red_edit_ok",
                   TWO,
                   {"Down", "Red", "Right", "2", "Ok", "Ok"},
                   1,
                   {"first", "aecond"},
                   P1 + " first\n" + P2 + " aecond\n"},
        ChangeCase{"red_back_keeps_description",
                   TWO,
                   {"Red", "Right", "2", "Back", "Back"},
                   1,
                   {"first", "second"},
                   TWO},
        ChangeCase{"editor_colour_keys_are_the_editors",
                   TWO,
                   {"Red", "Blue", "Green", "Yellow", "Red", "Ok"},
                   1,
                   {"first", "second"},
                   TWO},
        ChangeCase{"edit_mode_yellow_deletes_a_character",
                   TWO,
                   {"Red", "Right", "Yellow", "Green", "Blue", "Ok", "Ok"},
                   1,
                   {"irst", "second"},
                   P1 + " irst\n" + P2 + " second\n"},
        ChangeCase{
            "yellow_deletes_current", TWO, {"Down", "Yellow"}, 1, {"first"}, P1 + " first\n"},
        ChangeCase{"yellow_twice_empties", TWO, {"Yellow", "Yellow"}, 2, {}, ""},
        ChangeCase{"yellow_on_empty_list_writes_empty_file", "", {"Yellow"}, 1, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A key with VDR's repeat flag is left to VDR's menu: no remap, no edit,
// load or delete. A plain Down after it shows it was handled.
struct RepeatedKeyCase {
  const char* name;
  const char* key;
};

class RepeatedKeyTest : public VdrParamTest<RepeatedKeyCase, Screen> {};

TEST_P(RepeatedKeyTest, ListDoesNotAct) {
  const RepeatedKeyCase& c = GetParam();
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, TWO}})));
  open_load();
  vdr.repeat_keys({c.key});
  vdr.keys({"Down"});
  MenuView list =
      vdr.wait_menu([](const MenuView& m) { return m.title == LIST_TITLE && m.current == 1; },
                    "the list with its second line current");
  EXPECT_EQ(descriptions(list), (std::vector<std::string>{"first", "second"}));
  keys_then_board({"Back"});
  EXPECT_EQ(cell(3), GIVEN);
  EXPECT_EQ(cell(4), GIVEN);
  EXPECT_EQ(rewrites(), 0);
  EXPECT_EQ(vdr.plugin_file(LIST), TWO);
}

INSTANTIATE_TEST_SUITE_P(List, RepeatedKeyTest,
                         testing::Values(RepeatedKeyCase{"red_opens_no_editor", "Red"},
                                         RepeatedKeyCase{"green_loads_nothing", "Green"},
                                         RepeatedKeyCase{"yellow_deletes_nothing", "Yellow"},
                                         RepeatedKeyCase{"blue_keeps_the_list_open", "Blue"},
                                         RepeatedKeyCase{"ok_chooses_nothing", "Ok"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListEmpty, YellowCreatesTheFile) {
  ASSERT_TRUE(start_on_board(full_grid_options()));
  open_load();
  ASSERT_FALSE(fs::exists(list_path()));
  vdr.keys({"Yellow"});
  vdr.poll([&] { return fs::exists(list_path()); });
  EXPECT_TRUE(fs::is_regular_file(list_path()));
  EXPECT_EQ(fs::file_size(list_path()), 0u);
}

// A seeded file with every odd kind of line: what loads, what is logged,
// and what a rewrite makes of it.
class ListFile : public Screen {};

TEST_F(ListFile, OddLinesLoadAsWritten) {
  const std::string long_description(1000, 'x');
  // Byte 99 of it falls inside the two bytes of the "ä".
  const std::string split_character = std::string(98, 'u') + "\xc3\xa4" + "yy";
  const std::string long_puzzle = with_holes({5}) + std::string(60000, '9');
  const std::string nul(1, '\0');
  struct Line {
    std::string text;     // in the file
    std::string item;     // its description in the menu; "-" when not shown
    std::string written;  // after a rewrite; "-" when dropped
  };
  const std::vector<Line> lines = {
      {P1, "", P1 + " "},
      {" " + P2 + " leading blank", "-", " " + P2 + " leading blank"},
      {"", "-", "-"},
      {" \t  ", "-", "-"},
      {nul + P2 + " leading nul", "-", nul + P2 + " leading nul"},
      {P2 + " after" + nul + "nul \t", "-", P2 + " after" + nul + "nul \t"},
      {P2 + " \t \t tabs", "tabs", P2 + " tabs"},
      {P2 + "\ttabbed", "", P2 + "\ttabbed "},
      {P1 + " #1 # hash", "#1 # hash", P1 + " #1 # hash"},
      {P1 + " " + long_description, long_description.substr(0, 99), P1 + " " + long_description},
      {P1 + " " + split_character, split_character.substr(0, 98), P1 + " " + split_character},
      {long_puzzle + " very long", "very long", long_puzzle + " very long"},
      {P2 + " \xc3\xa4\xc3\xb6 umlauts", "\xc3\xa4\xc3\xb6 umlauts",
       P2 + " \xc3\xa4\xc3\xb6 umlauts"},
  };
  std::string file;
  std::vector<std::string> items;
  std::string rewritten;
  for (const auto& l : lines) {
    file += l.text + "\n";
    if (l.item != "-") items.push_back(l.item);
    if (l.written != "-") rewritten += l.written + "\n";
  }
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, file}}, {"error in"})));
  MenuView list = open_load();
  EXPECT_EQ(descriptions(list), items);
  // Each line the list cannot show is logged once; blank lines are not.
  const std::string log = vdr.log();
  for (int n : {2, 5, 6}) {
    const std::string line =
        "ERROR: error in " + list_path() + ", line " + std::to_string(n) + "\n";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << n;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << n;
  }
  EXPECT_EQ(log.find(list_path() + ", line 3"), std::string::npos);
  EXPECT_EQ(log.find(list_path() + ", line 4"), std::string::npos);

  // Red and Back rewrite the file: the readable lines as always, the others
  // byte for byte in their places.
  keys_then_title({"Red"}, EDIT_TITLE);
  keys_then_title({"Back"}, LIST_TITLE);
  expect_file(rewritten);

  // Confirmed unchanged, the long description stays whole.
  press_on(long_description.substr(0, 99), "Red");
  wait_title(EDIT_TITLE);
  keys_then_title({"Ok"}, LIST_TITLE);
  vdr.poll([&] { return rewrites() == 2; });
  expect_file(rewritten);

  // Changed, the description is cut before the character that does not fit.
  press_on(split_character.substr(0, 98), "Red");
  wait_title(EDIT_TITLE);
  keys_then_title({"Right", "2", "Ok", "Ok"}, LIST_TITLE);
  const std::string edited = "a" + split_character.substr(1, 97);
  vdr.wait_menu([&](const MenuView& m) { return m.has_item(edited); }, "the edited description");
  const std::string before = P1 + " " + split_character + "\n";
  std::string expected = rewritten;
  expected.replace(expected.find(before), before.size(), P1 + " " + edited + "\n");
  expect_file(expected);

  // The very long line and the one with bytes above 0x7F load.
  vdr.choose("very long");
  board = wait_board();
  vdr.poll([&] { return cell(5) == EMPTY; });
  EXPECT_EQ(cell(5), EMPTY);
  EXPECT_EQ(cell(4), GIVEN);
  open_load();
  vdr.choose("umlauts");
  board = wait_board();
  vdr.poll([&] { return cell(4) == EMPTY; });
  EXPECT_EQ(cell(4), EMPTY);
  EXPECT_EQ(cell(5), GIVEN);
}

// A symbolic link is followed as VDR follows its own: the file it points to
// is rewritten, the link stays.
TEST_F(ListFile, SymbolicLinkIsFollowed) {
  ASSERT_TRUE(start(full_grid_options()));
  const fs::path target = fs::path(vdr.dir()) / "cfg" / "lists" / "mine";
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << TWO;
  fs::create_directories(fs::path(list_path()).parent_path());
  fs::create_symlink("../../lists/mine", list_path());
  open_board();
  EXPECT_EQ(descriptions(open_load()), (std::vector<std::string>{"first", "second"}));
  vdr.keys({"Yellow"});
  vdr.poll([&] { return rewrites() == 1; });
  vdr.wait_menu([](const MenuView& m) { return m.items.size() == 1; }, "one line left");
  EXPECT_TRUE(fs::is_symlink(list_path()));
  EXPECT_EQ(fs::read_symlink(list_path()), "../../lists/mine");
  expect_file(P2 + " second\n");
}

// The full grid without the given cells, 81 characters with "." for empty.
std::string cells_with_holes(const std::vector<int>& holes) {
  Grid numbers = solution_grid();
  for (int h : holes) numbers[h] = 0;
  std::string cells;
  for (int n : numbers) cells += n ? char('0' + n) : '.';
  return cells;
}

// Puzzles the tool adds while VDR runs are in the list when it opens next,
// and load as a saved line does.
TEST_F(ListFile, ImportedPuzzlesShowAtOnce) {
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, with_holes({0}) + " mine\n"}})));
  EXPECT_EQ(descriptions(open_load()), (std::vector<std::string>{"mine"}));
  keys_then_board({"Back"});
  const std::string input = vdr.dir() + "/collection.txt";
  std::ofstream(input, std::ios::binary) << cells_with_holes({1}) << "\n"
                                         << cells_with_holes({2}) << " the third\n"
                                         << cells_with_holes({0}) << "\n";
  const std::string command = std::string(E2E_ZIFORA_TOOL) + " import --list '" + list_path() +
                              "' '" + input + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(descriptions(open_load()),
            (std::vector<std::string>{"mine", "collection #1", "the third"}));
  press_on("the third", "Ok");
  board = wait_board();
  vdr.poll([&] { return cell(2) == EMPTY; });
  for (int p = 0; p < 3; ++p) EXPECT_EQ(cell(p), p == 2 ? EMPTY : GIVEN) << "cell " << p;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// While another writer holds the list's lock, a delete waits for it a few
// seconds, then says the list cannot be saved and changes nothing; once the
// lock is free the delete works.
TEST_F(ListFile, AListAnotherWriterHoldsIsLeftAlone) {
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, TWO}}, {"could not rewrite", NOT_SAVED})));
  open_load();
  const int lock = open((list_path() + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  vdr.keys({"Yellow"});
  EXPECT_EQ(descriptions(expect_message(NOT_SAVED)), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(read_file(list_path()), TWO);
  EXPECT_NE(vdr.log().find("another writer holds " + list_path() + ".lock"), std::string::npos);
  close(lock);
  vdr.keys({"Yellow"});
  vdr.wait_menu([](const MenuView& m) { return m.items.size() == 1; }, "one line left");
  expect_file(P2 + " second\n");
}

// The open list never writes over what it did not read: puzzles the tool
// adds while it is open stay, and a delete takes the line it showed even
// when another writer has moved it since.
TEST_F(ListFile, AnOpenListKeepsWhatOthersAdded) {
  const std::string seeded =
      with_holes({0}) + " first\n" + with_holes({1}) + " second\n" + with_holes({2}) + " third\n";
  ASSERT_TRUE(start_on_board(full_grid_options({{LIST, seeded}})));
  EXPECT_EQ(descriptions(open_load()), (std::vector<std::string>{"first", "second", "third"}));

  std::string input, imported;
  std::vector<std::string> added;
  for (int p = 10; p < 15; ++p) {
    const std::string name = "imported " + std::to_string(p);
    input += cells_with_holes({p}) + " " + name + "\n";
    imported += with_holes({p}) + " " + name + "\n";
    added.push_back(name);
  }
  std::ofstream(vdr.dir() + "/collection.txt", std::ios::binary) << input;
  const std::string command = std::string(E2E_ZIFORA_TOOL) + " import --list '" + list_path() +
                              "' '" + vdr.dir() + "/collection.txt' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_EQ(read_file(list_path()), seeded + imported);
  // Another writer puts a line on top: "second" is now the file's third.
  const std::string top = with_holes({20}) + " top\n";
  std::ofstream(list_path() + ".other", std::ios::binary) << top << seeded << imported;
  ASSERT_EQ(rename((list_path() + ".other").c_str(), list_path().c_str()), 0);

  press_on("second", "Yellow");
  std::vector<std::string> shown{"top", "first", "third"};
  shown.insert(shown.end(), added.begin(), added.end());
  MenuView list = vdr.wait_menu(
      [&](const MenuView& m) { return m.title == LIST_TITLE && descriptions(m) == shown; },
      "the file's lines after the delete");
  EXPECT_EQ(descriptions(list), shown);
  expect_file(top + with_holes({0}) + " first\n" + with_holes({2}) + " third\n" + imported);
}

// A scratch directory that is the working directory while it lives.
struct ScratchWorkingDirectory {
  ScratchWorkingDirectory()
      : dir(fs::temp_directory_path() / ("zifora-cwd-" + std::to_string(getpid()))),
        old(fs::current_path()) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  ~ScratchWorkingDirectory() {
    fs::current_path(old);
    fs::remove_all(dir);
  }
  fs::path dir;
  fs::path old;
};

// When VDR cannot make the plugin's configuration directory (a file stands in
// its place), the list has no file: nothing is read from or written to a
// "zifora-list" in VDR's working directory.
TEST_F(ListFile, NoConfigDirectoryMeansNoListFile) {
  ScratchWorkingDirectory cwd;  // VDR inherits it
  const std::string stray = P1 + " stray\n";
  std::ofstream(cwd.dir / LIST, std::ios::binary) << stray;
  ASSERT_TRUE(
      start(full_grid_options({}, {"plugins/zifora: File exists", "not rewriting", NOT_SAVED})));
  const fs::path config = vdr.plugin_dir();
  fs::remove_all(config);
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "not a directory\n";

  open_board();
  EXPECT_TRUE(open_load().items.empty());
  keys_then_board({"Back"});
  open_save();
  vdr.keys({"2", "Ok", "Ok"});
  EXPECT_TRUE(expect_message(NOT_SAVED).items.empty());
  keys_then_board({"Back"});
  EXPECT_EQ(read_file((cwd.dir / LIST).string()), stray);
  EXPECT_TRUE(fs::is_regular_file(config));
  EXPECT_NE(vdr.log().find("not rewriting"), std::string::npos);
  vdr.stop();
}

// The realistic case: VDR runs without the right to read the file (as
// Debian's vdr user, or root without CAP_DAC_OVERRIDE) but may write the
// directory. The VDRs started from here on lose that capability; run this
// test last or alone.
class ZListUnreadable : public Screen {};

TEST_F(ZListUnreadable, FileWithoutReadPermissionIsKept) {
  if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 ||
      prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0)
    GTEST_SKIP() << "cannot drop the file-access capabilities";
  const std::string kept = P1 + " kept\n";
  ASSERT_TRUE(start(full_grid_options({{LIST, kept}}, {LIST, NOT_SAVED})));
  ASSERT_EQ(chmod(list_path().c_str(), 0), 0);
  open_board();
  MenuView list = open_load();
  EXPECT_TRUE(list.items.empty());
  vdr.keys({"Yellow"});
  EXPECT_TRUE(expect_message(NOT_SAVED).items.empty());
  keys_then_board({"Back"});
  open_save();
  vdr.keys({"Ok", "Ok"});
  EXPECT_TRUE(expect_message(NOT_SAVED).items.empty());
  keys_then_board({"Back"});
  EXPECT_EQ(read_file(list_path()), kept);
  EXPECT_NE(vdr.log().find("cannot be read (Permission denied)"), std::string::npos);
  EXPECT_NE(vdr.log().find("was not read, not rewriting it"), std::string::npos);
  vdr.stop();
}

// Every entry below top: its type and mode, owner, and content or link
// target, so that any change shows, a temporary file left behind as well.
std::map<std::string, std::string> tree(const fs::path& top) {
  auto describe = [](const fs::path& p) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0) return std::string("none");
    std::string d = std::to_string(st.st_mode) + " uid " + std::to_string(st.st_uid);
    std::error_code ec;
    if (S_ISLNK(st.st_mode)) d += " -> " + fs::read_symlink(p, ec).string();
    if (S_ISREG(st.st_mode)) {
      const std::string content = read_file(p.string());
      d += " " + std::to_string(content.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>{}(content));
    }
    return d;
  };
  std::map<std::string, std::string> entries{{top.string(), describe(top)}};
  std::error_code ec;
  // The list's lock file may be made by a writer that then fails.
  if (fs::is_directory(fs::symlink_status(top)))
    for (fs::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename() != LIST + ".lock")
        entries[it->path().string()] = describe(it->path());
  return entries;
}

// A list of many lines of its own, larger than the list takes.
std::string beyond_4_mib() {
  std::string file;
  while (file.size() <= (4u << 20)) file += TWO;
  return file;
}

bool fill_a_small_disk(Screen& s) {
  const passwd* pw = getpwnam(VDR_USER);
  const std::string dir = s.vdr.plugin_dir().string();
  const std::string options =
      "size=64k,mode=0755,uid=" + std::to_string(pw->pw_uid) + ",gid=" + std::to_string(pw->pw_gid);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
  std::ofstream(s.list_path(), std::ios::binary) << TWO;
  if (chown(s.list_path().c_str(), pw->pw_uid, pw->pw_gid) != 0) return false;
  std::ofstream filler(dir + "/filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {}
  return true;
}

// VDR runs as an unprivileged user, and the list file cannot be rewritten:
// each delete, edit and save says so on the screen, the menu keeps showing
// what the file holds, and nothing below the plugins' directory changes.
struct NotStoredCase {
  const char* name;
  std::function<bool(Screen&)> make;  // as root, once VDR runs
  bool shown;                         // the seeded two lines are shown
  std::string at_open;                // the message when the list opens
  std::vector<std::string> logged;
  bool mounts = false;  // needs a mount namespace of its own
};

class NotStoredTest : public VdrParamTest<NotStoredCase, Screen> {};

TEST_P(NotStoredTest, ShownAsAnErrorFileKept) {
  const NotStoredCase& c = GetParam();
  if (!getpwnam(VDR_USER)) GTEST_SKIP() << "no user " << VDR_USER;
  // Mounts stay in a namespace of this test's own, which VDR inherits.
  if (c.mounts && (unshare(CLONE_NEWNS) != 0 ||
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
    GTEST_SKIP() << "no private mount namespace";
  VdrOptions options = full_grid_options(
      {{LIST, TWO}}, {"plugins/zifora", "not rewriting it", NOT_SAVED, TOO_LARGE});
  options.user = VDR_USER;
  ASSERT_TRUE(start(options));
  ASSERT_TRUE(c.make(*this)) << "cannot set up " << c.name << ": " << strerror(errno);
  const fs::path plugins = vdr.plugin_dir().parent_path();
  const auto before = tree(plugins);
  const std::vector<std::string> shown =
      c.shown ? std::vector<std::string>{"first", "second"} : std::vector<std::string>{};

  open_board();
  open_load();
  if (!c.at_open.empty()) expect_message(c.at_open);
  EXPECT_EQ(descriptions(wait_title(LIST_TITLE)), shown);
  vdr.keys({"Yellow"});
  EXPECT_EQ(descriptions(expect_message(NOT_SAVED)), shown) << "after a delete";
  if (c.shown) {
    keys_then_title({"Red"}, EDIT_TITLE);
    vdr.keys({"Right", "2", "Ok", "Ok"});
    EXPECT_EQ(descriptions(expect_message(NOT_SAVED)), shown) << "after an edit";
  }
  keys_then_board({"Back"});
  open_save();
  vdr.keys({"2", "Ok", "Ok"});
  EXPECT_EQ(descriptions(expect_message(NOT_SAVED)), shown) << "after a save";
  keys_then_board({"Back"});
  EXPECT_EQ(tree(plugins), before);
  const std::string log = vdr.log();
  for (const auto& part : c.logged) EXPECT_NE(log.find(part), std::string::npos) << part;
  vdr.stop();
  if (c.mounts) umount2(vdr.plugin_dir().c_str(), MNT_DETACH);
}

INSTANTIATE_TEST_SUITE_P(
    List, NotStoredTest,
    testing::Values(
        NotStoredCase{"directory_not_writable",
                      [](Screen& s) {
                        return chown(s.vdr.plugin_dir().c_str(), 0, 0) == 0 &&
                               chmod(s.vdr.plugin_dir().c_str(), 0755) == 0;
                      },
                      true,
                      "",
                      {"zifora-list.lock: Permission denied", "could not rewrite"}},
        NotStoredCase{"file_unreadable",
                      [](Screen& s) { return chmod(s.list_path().c_str(), 0) == 0; },
                      false,
                      "",
                      {"cannot be read (Permission denied)", "was not read, not rewriting it"}},
        NotStoredCase{"fifo",
                      [](Screen& s) {
                        return fs::remove(s.list_path()) &&
                               mkfifo(s.list_path().c_str(), 0644) == 0;
                      },
                      false,
                      "",
                      {"is not a regular file", "was not read, not rewriting it"}},
        NotStoredCase{"directory",
                      [](Screen& s) {
                        return fs::remove(s.list_path()) && fs::create_directory(s.list_path());
                      },
                      false,
                      "",
                      {"is not a regular file", "was not read, not rewriting it"}},
        NotStoredCase{"symlink_loop",
                      [](Screen& s) {
                        return fs::remove(s.list_path()) &&
                               symlink(LIST.c_str(), s.list_path().c_str()) == 0;
                      },
                      false,
                      "",
                      {"cannot be read (Too many levels of symbolic links)"}},
        NotStoredCase{"no_configuration_directory",
                      [](Screen& s) {
                        fs::remove_all(s.vdr.plugin_dir());
                        std::ofstream(s.vdr.plugin_dir()) << "not a directory\n";
                        return fs::is_regular_file(s.vdr.plugin_dir());
                      },
                      false,
                      "",
                      {"plugins/zifora: File exists", "list file was not read, not rewriting it"}},
        NotStoredCase{"disk_full",
                      fill_a_small_disk,
                      true,
                      "",
                      {"No space left on device", "could not rewrite"},
                      true},
        NotStoredCase{"read_only",
                      [](Screen& s) { return chmod(s.list_path().c_str(), 0444) == 0; },
                      true,
                      "",
                      {"is read-only, not rewriting it"}},
        NotStoredCase{"file_beyond_4_mib",
                      [](Screen& s) {
                        std::ofstream(s.list_path(), std::ios::binary) << beyond_4_mib();
                        return fs::file_size(s.list_path()) > (4u << 20);
                      },
                      false,
                      TOO_LARGE,
                      {"is larger than 4194304 bytes", "ERROR: " + TOO_LARGE}},
        NotStoredCase{"line_beyond_64_kib",
                      [](Screen& s) {
                        std::ofstream(s.list_path(), std::ios::binary)
                            << TWO << P1 << " " << std::string(64 << 10, 'x') << "\n";
                        return true;
                      },
                      false,
                      TOO_LARGE,
                      {"or has a line longer than 65536 bytes", "ERROR: " + TOO_LARGE}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
