// The saved puzzle list in a real VDR: saving, loading, editing, deleting,
// odd list files, and list files that must not be replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <linux/capability.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board_view.h"
#include "vdr_instance.h"

namespace {

namespace fs = std::filesystem;
using namespace ZiforaPlugin::E2E;
using Keys = std::vector<std::string>;

const std::string LIST = "zifora-list";
const std::string LIST_TITLE = "Zifora list";
const std::string EDIT_TITLE = "Edit zifora list";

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
class Screen {
 public:
  explicit Screen(VdrOptions options) : vdr(std::move(options)) {}

  std::string list_path() const { return vdr.dir() + "/cfg/plugins/zifora/" + LIST; }

  void open_board() {
    vdr.command("PLUG zifora MAIN");
    board = wait_board();
  }
  OsdView wait_board() {
    return vdr.wait_osd([](const OsdView& o) { return o.areas.size() == 1 && o.areas[0].width == 410; },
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
  MenuView open_load() {
    command("Load a puzzle");
    return wait_title(LIST_TITLE);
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

  VdrInstance vdr;
  OsdView board{};
};

VdrOptions full_grid_options(std::vector<std::pair<std::string, std::string>> files = {},
                             std::vector<std::string> allowed_errors = {}) {
  VdrOptions o;
  o.setup = {"zifora.GivensCount = 81"};  // a known board: every cell given
  o.plugin_files = std::move(files);
  o.allowed_errors = std::move(allowed_errors);
  return o;
}

#define REQUIRE_ZIFORA() \
  if (!VdrInstance::zifora_available()) GTEST_SKIP() << "zifora plugin not built"

// Saving, then loading the saved line into a new game and saving it again.
struct SaveCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  Keys before;            // on the board before saving
  Keys typed;             // in the editor's edit mode
  std::string described;  // what they type
  std::string expected;   // the saved puzzle text; empty: any untouched full grid
};

class SaveTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, SavedLineLoadsBackToTheSamePuzzle) {
  REQUIRE_ZIFORA();
  const SaveCase& c = GetParam();
  Screen s(full_grid_options(c.files));
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  if (!c.files.empty()) {
    s.open_load();
    s.keys_then_board({"Ok"});
  }
  if (!c.before.empty()) s.vdr.keys(c.before);

  MenuView editor = s.open_save();
  EXPECT_EQ(editor.value("Description").value_or("?"), "[ ]");  // edit mode at once
  s.vdr.keys(c.typed);
  s.keys_then_title({"Ok", "Ok"}, LIST_TITLE);
  MenuView list = s.wait_title(LIST_TITLE);
  EXPECT_EQ(list.green, "");
  EXPECT_EQ(list.red, "Edit");
  EXPECT_EQ(list.yellow, "Delete");
  EXPECT_EQ(list.blue, "Back");
  EXPECT_EQ(description_of(list.current_item()), c.described);

  const size_t seeded = c.files.empty() ? 0 : lines_of(c.files[0].second).size();
  s.vdr.poll([&] { return lines_of(s.vdr.plugin_file(LIST)).size() == seeded + 1; });
  std::vector<std::string> lines = lines_of(s.vdr.plugin_file(LIST));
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
  s.vdr.keys({"Green"});
  s.wait_title(LIST_TITLE);
  s.keys_then_board({"Ok"});

  // A new game, then the saved line again: saved once more (Back in the
  // editor leaves the description empty) it gives the same text.
  s.command("Generate a new puzzle");
  s.board = s.wait_board();
  s.open_load();
  s.vdr.choose(c.described);
  s.board = s.wait_board();
  s.open_save();
  s.keys_then_title({"Back", "Back"}, LIST_TITLE);
  std::string expected;
  for (const auto& line : lines) expected += line + "\n";
  s.expect_file(expected + saved + " \n");
}

const std::string HOLES = with_holes({0, 40, 80});

std::string touched_with_mark() {
  const std::string current = with_holes({0, 80});
  std::string marks(89, '_');
  for (int i = 9; i < 89; i += 10) marks[i] = '+';
  marks[4 * 10 + 4] = '1';
  return HOLES + ":" + current + ":" + marks;
}

INSTANTIATE_TEST_SUITE_P(
    List, SaveTest,
    testing::Values(
        SaveCase{"untouched", {}, {}, {"2", "3", "4"}, "adg", ""},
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

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, KeysChooseTheLine) {
  REQUIRE_ZIFORA();
  const LoadCase& c = GetParam();
  // Line i has its only empty cell at position i.
  const std::string file = with_holes({0}) + " first\n" + with_holes({1}) + " second\n" +
                           with_holes({2}) + " third\n";
  Screen s(full_grid_options({{LIST, file}}));
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  s.vdr.keys({"Up"});  // cursor from 40 to 31
  s.vdr.poll([&] { return s.frame(31) == CURSOR; });
  MenuView list = s.open_load();
  EXPECT_EQ(descriptions(list), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(list.red, "Edit");
  EXPECT_EQ(list.green, "Load");
  EXPECT_EQ(list.yellow, "Delete");
  EXPECT_EQ(list.blue, "Back");
  if (std::string(c.name) == "ok_on_first") s.vdr.snapshot("list");
  s.keys_then_board(c.keys);
  s.vdr.poll([&] { return c.loaded < 0 || s.cell(c.loaded) == EMPTY; });
  for (int p = 0; p < 3; ++p) EXPECT_EQ(s.cell(p), p == c.loaded ? EMPTY : GIVEN) << "cell " << p;
  EXPECT_EQ(s.frame(31), CURSOR);
  EXPECT_EQ(s.vdr.plugin_file(LIST), file);  // loading writes nothing
}

INSTANTIATE_TEST_SUITE_P(List, LoadTest,
                         testing::Values(LoadCase{"ok_on_first", {"Ok"}, 0},
                                         LoadCase{"hotkey_2", {"2"}, 1},
                                         LoadCase{"green_after_down", {"Down", "Down", "Green"}, 2},
                                         LoadCase{"ok_after_down_up", {"Down", "Up", "Ok"}, 0},
                                         LoadCase{"back", {"Back"}, -1},
                                         LoadCase{"blue", {"Down", "Blue"}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListEmpty, OkAndGreenCloseLoadingNothing) {
  REQUIRE_ZIFORA();
  for (const char* key : {"Ok", "Green"}) {
    Screen s(full_grid_options());
    ASSERT_TRUE(s.vdr.running());
    s.open_board();
    MenuView list = s.open_load();
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.green, "Load");
    s.keys_then_board({key});
    EXPECT_EQ(s.cell(0), GIVEN) << key;
    EXPECT_FALSE(fs::exists(s.list_path())) << key;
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

class ChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeTest, ListFileFollows) {
  REQUIRE_ZIFORA();
  const ChangeCase& c = GetParam();
  VdrOptions options = full_grid_options();
  if (!c.file.empty()) options.plugin_files = {{LIST, c.file}};
  Screen s(options);
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  s.open_load();
  s.vdr.keys(c.keys);
  EXPECT_TRUE(s.vdr.poll([&] { return s.rewrites() == c.rewrites; })) << s.rewrites();
  MenuView list = s.vdr.wait_menu(
      [&](const MenuView& m) { return m.title == LIST_TITLE && descriptions(m) == c.items; },
      "the changed list");
  EXPECT_EQ(descriptions(list), c.items);
  s.expect_file(c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    List, ChangeTest,
    testing::Values(
        ChangeCase{"red_edit_ok", TWO, {"Down", "Red", "Right", "2", "Ok", "Ok"}, 1,
                   {"first", "aecond"}, P1 + " first\n" + P2 + " aecond\n"},
        ChangeCase{"red_back_keeps_description", TWO, {"Red", "Right", "2", "Back", "Back"}, 1,
                   {"first", "second"}, TWO},
        ChangeCase{"editor_colour_keys_are_the_editors", TWO,
                   {"Red", "Blue", "Green", "Yellow", "Red", "Ok"}, 1, {"first", "second"}, TWO},
        ChangeCase{"edit_mode_yellow_deletes_a_character", TWO,
                   {"Red", "Right", "Yellow", "Green", "Blue", "Ok", "Ok"}, 1, {"irst", "second"},
                   P1 + " irst\n" + P2 + " second\n"},
        ChangeCase{"yellow_deletes_current", TWO, {"Down", "Yellow"}, 1, {"first"}, P1 + " first\n"},
        ChangeCase{"yellow_twice_empties", TWO, {"Yellow", "Yellow"}, 2, {}, ""},
        ChangeCase{"yellow_on_empty_list_writes_empty_file", "", {"Yellow"}, 1, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A key with VDR's repeat flag is left to VDR's menu: no remap, no edit,
// load or delete. A plain Down after it shows it was handled.
struct RepeatedKeyCase {
  const char* name;
  const char* key;
};

class RepeatedKeyTest : public testing::TestWithParam<RepeatedKeyCase> {};

TEST_P(RepeatedKeyTest, ListDoesNotAct) {
  REQUIRE_ZIFORA();
  const RepeatedKeyCase& c = GetParam();
  Screen s(full_grid_options({{LIST, TWO}}));
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  s.open_load();
  s.vdr.repeat_keys({c.key});
  s.vdr.keys({"Down"});
  MenuView list = s.vdr.wait_menu([](const MenuView& m) { return m.title == LIST_TITLE && m.current == 1; },
                                  "the list with its second line current");
  EXPECT_EQ(descriptions(list), (std::vector<std::string>{"first", "second"}));
  s.keys_then_board({"Back"});
  EXPECT_EQ(s.cell(3), GIVEN);
  EXPECT_EQ(s.cell(4), GIVEN);
  EXPECT_EQ(s.rewrites(), 0);
  EXPECT_EQ(s.vdr.plugin_file(LIST), TWO);
}

INSTANTIATE_TEST_SUITE_P(List, RepeatedKeyTest,
                         testing::Values(RepeatedKeyCase{"red_opens_no_editor", "Red"},
                                         RepeatedKeyCase{"green_loads_nothing", "Green"},
                                         RepeatedKeyCase{"yellow_deletes_nothing", "Yellow"},
                                         RepeatedKeyCase{"blue_keeps_the_list_open", "Blue"},
                                         RepeatedKeyCase{"ok_chooses_nothing", "Ok"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListEmpty, YellowCreatesTheFile) {
  REQUIRE_ZIFORA();
  Screen s(full_grid_options());
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  s.open_load();
  ASSERT_FALSE(fs::exists(s.list_path()));
  s.vdr.keys({"Yellow"});
  s.vdr.poll([&] { return fs::exists(s.list_path()); });
  EXPECT_TRUE(fs::is_regular_file(s.list_path()));
  EXPECT_EQ(fs::file_size(s.list_path()), 0u);
}

// A seeded file with every odd kind of line: what loads, what is logged,
// and what a rewrite makes of it.
TEST(ListFile, OddLinesLoadAsWritten) {
  REQUIRE_ZIFORA();
  const std::string long_description(120, 'x');
  const std::string long_puzzle = with_holes({5}) + std::string(200000, '9');
  struct Line {
    std::string text;     // in the file
    std::string item;     // its description in the menu; "-" when dropped
    std::string written;  // after a rewrite
  };
  const std::vector<Line> lines = {
      {P1, "", P1 + " "},
      {" " + P2 + " leading blank", "-", ""},
      {"", "-", ""},
      {" \t  ", "-", ""},
      {P2 + " \t \t tabs", "tabs", P2 + " tabs"},
      {P2 + "\ttabbed", "", P2 + "\ttabbed "},
      {P1 + " #1 # hash", "#1 # hash", P1 + " #1 # hash"},
      {P1 + " " + long_description, long_description, P1 + " " + long_description},
      {long_puzzle + " very long", "very long", long_puzzle + " very long"},
      {P2 + " \xc3\xa4\xc3\xb6 umlauts", "\xc3\xa4\xc3\xb6 umlauts", P2 + " \xc3\xa4\xc3\xb6 umlauts"},
  };
  std::string file;
  std::vector<std::string> items;
  std::string rewritten;
  for (const auto& l : lines) {
    file += l.text + "\n";
    if (l.item != "-") items.push_back(l.item), rewritten += l.written + "\n";
  }
  Screen s(full_grid_options({{LIST, file}}, {"error in"}));
  ASSERT_TRUE(s.vdr.running());
  s.open_board();
  MenuView list = s.open_load();
  EXPECT_EQ(descriptions(list), items);
  EXPECT_NE(s.vdr.log().find("ERROR: error in " + s.list_path() + ", line 2"), std::string::npos);
  EXPECT_EQ(s.vdr.log().find(s.list_path() + ", line 3"), std::string::npos);
  EXPECT_EQ(s.vdr.log().find(s.list_path() + ", line 4"), std::string::npos);

  // Red and Back rewrite the file without changing a line.
  s.keys_then_title({"Red"}, EDIT_TITLE);
  s.keys_then_title({"Back"}, LIST_TITLE);
  s.expect_file(rewritten);

  // Confirming the long description keeps its first 99 characters.
  s.keys_then_title({"Down", "Down", "Down", "Down", "Red"}, EDIT_TITLE);
  s.keys_then_title({"Ok"}, LIST_TITLE);
  const std::string cut = P1 + " " + long_description.substr(0, 99);
  s.vdr.poll([&] { return lines_of(s.vdr.plugin_file(LIST))[4] == cut; });
  EXPECT_EQ(lines_of(s.vdr.plugin_file(LIST))[4], cut);

  // The very long line and the one with bytes above 0x7F load.
  s.keys_then_board({"Down", "Ok"});
  EXPECT_EQ(s.cell(5), EMPTY);
  EXPECT_EQ(s.cell(4), GIVEN);
  s.open_load();
  s.keys_then_board({"Down", "Down", "Down", "Down", "Down", "Down", "Ok"});
  EXPECT_EQ(s.cell(4), EMPTY);
  EXPECT_EQ(s.cell(5), GIVEN);
}

// A list file that exists but is no file to read, or cannot be read: the
// list starts empty and the file is never replaced.
struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  std::function<bool(const std::string& path)> unchanged;
};

class UnreadableTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableTest, NeverReplaced) {
  REQUIRE_ZIFORA();
  const UnreadableCase& c = GetParam();
  Screen s(full_grid_options({{"keep", ""}}, {LIST}));
  ASSERT_TRUE(s.vdr.running());
  c.make(s.list_path());
  s.open_board();
  MenuView list = s.open_load();
  EXPECT_TRUE(list.items.empty());
  s.vdr.keys({"Yellow"});
  s.keys_then_board({"Back"});
  s.open_save();
  s.keys_then_title({"2", "Ok", "Ok"}, LIST_TITLE);
  s.keys_then_board({"Back"});
  EXPECT_TRUE(c.unchanged(s.list_path()));
  EXPECT_FALSE(fs::exists(s.list_path() + ".$$$"));
  EXPECT_NE(s.vdr.log().find("ERROR: " + s.list_path() + " was not read, not rewriting it"),
            std::string::npos);
  s.vdr.stop();
}

INSTANTIATE_TEST_SUITE_P(
    List, UnreadableTest,
    testing::Values(
        UnreadableCase{"directory", [](const std::string& p) { fs::create_directory(p); },
                       [](const std::string& p) { return fs::is_directory(p); }},
        UnreadableCase{"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
                       [](const std::string& p) { return fs::is_fifo(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch directory that is the working directory while it lives.
struct ScratchWorkingDirectory {
  ScratchWorkingDirectory()
      : dir(fs::temp_directory_path() / ("zifora-cwd-" + std::to_string(getpid()))), old(fs::current_path()) {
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
TEST(ListFile, NoConfigDirectoryMeansNoListFile) {
  REQUIRE_ZIFORA();
  ScratchWorkingDirectory cwd;  // VDR inherits it
  const std::string stray = P1 + " stray\n";
  std::ofstream(cwd.dir / LIST, std::ios::binary) << stray;
  Screen s(full_grid_options({}, {"plugins/zifora: File exists", "not rewriting"}));
  ASSERT_TRUE(s.vdr.running());
  const fs::path config = fs::path(s.vdr.dir()) / "cfg" / "plugins" / "zifora";
  fs::remove_all(config);
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "not a directory\n";

  s.open_board();
  EXPECT_TRUE(s.open_load().items.empty());
  s.keys_then_board({"Back"});
  s.open_save();
  s.keys_then_title({"2", "Ok", "Ok"}, LIST_TITLE);
  s.keys_then_board({"Back"});
  EXPECT_EQ(read_file((cwd.dir / LIST).string()), stray);
  EXPECT_TRUE(fs::is_regular_file(config));
  EXPECT_NE(s.vdr.log().find("not rewriting"), std::string::npos);
  s.vdr.stop();
}

// The realistic case: VDR runs without the right to read the file (as
// Debian's vdr user, or root without CAP_DAC_OVERRIDE) but may write the
// directory. The VDRs started from here on lose that capability; run this
// test last or alone.
TEST(ZListUnreadable, FileWithoutReadPermissionIsKept) {
  REQUIRE_ZIFORA();
  if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0)
    GTEST_SKIP() << "cannot drop the file-access capabilities";
  const std::string kept = P1 + " kept\n";
  Screen s(full_grid_options({{LIST, kept}}, {LIST}));
  ASSERT_TRUE(s.vdr.running());
  ASSERT_EQ(chmod(s.list_path().c_str(), 0), 0);
  s.open_board();
  MenuView list = s.open_load();
  EXPECT_TRUE(list.items.empty());
  s.vdr.keys({"Yellow"});
  s.keys_then_board({"Back"});
  s.open_save();
  s.keys_then_title({"Ok", "Ok"}, LIST_TITLE);
  s.keys_then_board({"Back"});
  EXPECT_EQ(read_file(s.list_path()), kept);
  EXPECT_NE(s.vdr.log().find("cannot be read (Permission denied)"), std::string::npos);
  EXPECT_NE(s.vdr.log().find("was not read, not rewriting it"), std::string::npos);
  s.vdr.stop();
}

// A rewrite that fails keeps the old file and is logged.
struct FailedRewriteCase {
  const char* name;
  std::function<bool(Screen&)> break_writing;  // false: cannot set up here
  const char* logged;
};

class FailedRewriteTest : public testing::TestWithParam<FailedRewriteCase> {};

TEST_P(FailedRewriteTest, OldFileKept) {
  REQUIRE_ZIFORA();
  const FailedRewriteCase& c = GetParam();
  // Mounts of this test stay in a namespace of its own, which VDR inherits.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no private mount namespace";
  Screen s(full_grid_options({{LIST, TWO}}, {LIST}));
  ASSERT_TRUE(s.vdr.running());
  if (!c.break_writing(s)) GTEST_SKIP() << "cannot set up " << c.name;
  s.open_board();
  s.open_load();
  s.vdr.keys({"Yellow"});
  s.vdr.poll([&] { return s.vdr.log().find("could not rewrite") != std::string::npos; });
  EXPECT_EQ(read_file(s.list_path()), TWO);
  EXPECT_NE(s.vdr.log().find("ERROR: could not rewrite " + s.list_path()), std::string::npos);
  EXPECT_NE(s.vdr.log().find(c.logged), std::string::npos);
  // The list itself still changed.
  EXPECT_EQ(descriptions(s.wait_title(LIST_TITLE)), std::vector<std::string>{"second"});
  s.keys_then_board({"Back"});
  s.vdr.stop();
  umount2((s.vdr.dir() + "/cfg/plugins/zifora").c_str(), MNT_DETACH);
}

bool fill_a_small_disk(Screen& s) {
  const std::string dir = s.vdr.dir() + "/cfg/plugins/zifora";
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  std::ofstream(dir + "/" + LIST, std::ios::binary) << TWO;
  std::ofstream filler(dir + "/filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {
  }
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    List, FailedRewriteTest,
    testing::Values(
        FailedRewriteCase{"temp_name_taken",
                          [](Screen& s) { return fs::create_directory(s.list_path() + ".$$$"); },
                          "Is a directory"},
        FailedRewriteCase{"disk_full", fill_a_small_disk, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
