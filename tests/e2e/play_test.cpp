// Playing in a real VDR: notes, undo and redo, the same-number highlight,
// the playing time and the game kept across restarts.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "screen/layout.h"
#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t NOTE = HALF | Rgb::DIGIT;
constexpr uint32_t POSSIBLE = HALF | Rgb::GIVEN;
constexpr uint32_t HIGHLIGHT = HALF | Rgb::EVEN;
constexpr uint32_t NOTES_CURSOR = HALF | Rgb::ODD;

using NoteMap = std::map<int, std::string>;

std::string notes_text(const NoteMap& notes) {
  std::string text;
  for (int pos = 0; pos < 81; pos++) {
    if (pos) text += ',';
    auto it = notes.find(pos);
    text += it == notes.end() ? "0" : it->second;
  }
  return text;
}

// A game file as the plugin writes it.
std::string game_text(const Grid& current, const Grid& marks, const NoteMap& notes, int cursor,
                      int seconds) {
  return "Zifora game 1\npuzzle " + puzzle_text(open_rows(), current, marks) + "\nnotes " +
         notes_text(notes) + "\ncursor " + std::to_string(cursor) + "\ntime " +
         std::to_string(seconds) + "\n";
}

VdrOptions seeded(const std::string& game, std::vector<std::string> setup = {}) {
  VdrOptions options;
  options.setup = std::move(setup);
  options.plugin_files = {{"zifora-game", game}};
  return options;
}

std::string notes_reply(VdrInstance& vdr) {
  Reply reply = vdr.command("PLUG zifora NOTES");
  EXPECT_EQ(reply.code, 900) << reply.text();
  return reply.text();
}

// A field of the notes reply.
std::string note_field(const std::string& reply, int pos) {
  size_t begin = 0;
  for (int k = 0; k < pos; k++) begin = reply.find(',', begin) + 1;
  return reply.substr(begin, reply.find(',', begin) - begin);
}

// Pixels of this colour in the small digit's place (1..9) of a cell.
int small_digit_pixels(const Screenshot& shot, int pos, int digit, uint32_t colour) {
  const int x0 = cell_left(pos) + CELL_SIZE * ((digit - 1) % 3) / 3;
  const int y0 = cell_top(pos) + CELL_SIZE * ((digit - 1) / 3) / 3;
  const int x1 = cell_left(pos) + CELL_SIZE * ((digit - 1) % 3 + 1) / 3;
  const int y1 = cell_top(pos) + CELL_SIZE * ((digit - 1) / 3 + 1) / 3;
  int count = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) count += shot.at(x, y) == colour;
  return count;
}

// The digits 1..9 whose small-digit place shows this colour, e.g. "19".
std::string small_digits(const Screenshot& shot, int pos, uint32_t colour) {
  std::string digits;
  for (int d = 1; d <= 9; d++)
    if (small_digit_pixels(shot, pos, d, colour) > 4) digits += char('0' + d);
  return digits;
}

// The value of a line "<key> <value>" of the game file.
std::string game_line(const std::string& file, const std::string& key) {
  const size_t at = file.find("\n" + key + " ");
  if (at == std::string::npos) return "";
  const size_t begin = at + key.size() + 2;
  return file.substr(begin, file.find('\n', begin) - begin);
}

Screenshot board_now(VdrInstance& vdr) { return grab(vdr); }

void choose_command(VdrInstance& vdr, const std::string& entry) {
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& m) { return m.items.size() == 15; }, "the command menu");
  // Reset asks first when the game has progress.
  if (entry == "Reset the puzzle")
    choose_and_answer(vdr, entry, true);
  else
    vdr.choose(entry);
  wait_screen(
      vdr,
      [](const Screenshot& s) { return cursor_pos(s) >= 0 || cursor_pos(s, NOTES_CURSOR) >= 0; },
      "the board after " + entry);
}

// ---- notes ----

class Notes : public BoardTest {};

TEST_F(Notes, InfoTogglesNotesModeAndDigitsToggleNotesInTheirPlaces) {
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, {}, 0, 0))));
  vdr.press("Info");
  EXPECT_EQ(cursor_pos(board_now(vdr), NOTES_CURSOR), 0);
  for (const char* key : {"1", "5", "9", "3", "5"}) vdr.press(key);
  EXPECT_EQ(note_field(notes_reply(vdr), 0), "139");
  Screenshot shot = board_now(vdr);
  vdr.snapshot("notes");
  EXPECT_EQ(small_digits(shot, 0, NOTE), "139");
  // A given cell takes no notes; the arrows move as before.
  vdr.press("Down");
  vdr.press("Down");
  vdr.press("4");
  EXPECT_EQ(note_field(notes_reply(vdr), 18), "0");
  vdr.press("Up");
  vdr.press("Up");
  vdr.press("0");  // clears the cell's notes
  EXPECT_EQ(note_field(notes_reply(vdr), 0), "0");
  EXPECT_EQ(small_digits(board_now(vdr), 0, NOTE), "");
  vdr.press("Info");
  EXPECT_EQ(cursor_pos(board_now(vdr)), 0);
  vdr.press("7");  // a number again
  const std::vector<uint32_t> cell = board_now(vdr).cell(0);
  EXPECT_GT(std::count(cell.begin(), cell.end(), HALF | Rgb::DIGIT), 20);
}

// The command menu's last entry says the way it switches.
TEST_F(Notes, CommandMenuSwitchesNotesMode) {
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, {}, 0, 0))));
  choose_command(vdr, "Notes mode on");
  EXPECT_EQ(cursor_pos(board_now(vdr), NOTES_CURSOR), 0);
  vdr.press("4");
  EXPECT_EQ(note_field(notes_reply(vdr), 0), "4");
  vdr.keys({"Blue"});
  MenuView menu =
      vdr.wait_menu([](const MenuView& m) { return m.items.size() == 15; }, "the command menu");
  EXPECT_NE(menu.items.back().find("Notes mode off"), std::string::npos) << menu.items.back();
  vdr.choose("Notes mode off");
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 0; }, "the board in number mode");
  vdr.press("4");
  EXPECT_EQ(note_field(notes_reply(vdr), 0), "4");  // a number now: notes stay under it
  Screenshot shot = board_now(vdr);
  const std::vector<uint32_t> cell = shot.cell(0);
  EXPECT_GT(std::count(cell.begin(), cell.end(), NOTE), 20);  // the number, in the digits' white
  EXPECT_EQ(small_digit_pixels(shot, 0, 4, NOTE), 0);         // and not the note
}

struct RemovalCase {
  const char* name;
  const char* setting;
  bool removed;
};

class NotesRemoval : public VdrParamTest<RemovalCase, BoardTest> {};

// Cell 0 gets its number: its row (1, 8), column (9) and region (11) lose
// that note, cell 13 shares no unit with it and keeps it.
TEST_P(NotesRemoval, NumberTakesItsNoteFromItsUnits) {
  const RemovalCase& c = GetParam();
  const std::string n = std::to_string(solution(0));
  const NoteMap notes = {{1, n}, {8, n}, {9, n}, {11, n}, {13, n}};
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, notes, 0, 0), {c.setting})));
  vdr.press(n);
  const std::string reply = notes_reply(vdr);
  for (int pos : {1, 8, 9, 11}) EXPECT_EQ(note_field(reply, pos), c.removed ? "0" : n) << pos;
  EXPECT_EQ(note_field(reply, 13), n);
  EXPECT_EQ(small_digits(board_now(vdr), 1, NOTE), c.removed ? "" : n);
}

INSTANTIATE_TEST_SUITE_P(Notes, NotesRemoval,
                         ::testing::Values(RemovalCase{"ByDefault", "zifora.Highlight = 0", true},
                                           RemovalCase{"SwitchedOff", "zifora.RemoveNotes = 0",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two possible numbers of an open cell, ascending.
std::string possibles(int pos) {
  const int a = solution(pos % 9), b = solution(pos % 9 + 9);
  return std::to_string(std::min(a, b)) + std::to_string(std::max(a, b));
}

TEST_F(Notes, FillInAllAndClearAllFromTheCommandMenu) {
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, {}, 0, 0))));
  choose_command(vdr, "Fill in all notes");
  const std::string filled = notes_reply(vdr);
  vdr.snapshot("filled");
  Screenshot shot = board_now(vdr);
  for (int pos = 0; pos < 81; pos++) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(note_field(filled, pos), pos < 18 ? possibles(pos) : "0");
    if (pos < 18) {
      EXPECT_EQ(small_digits(shot, pos, NOTE), possibles(pos));
    }
  }
  choose_command(vdr, "Clear all notes");
  EXPECT_EQ(notes_reply(vdr), notes_text({}));
  EXPECT_EQ(small_digits(board_now(vdr), 5, NOTE), "");
}

// Possible numbers as digits win over the pattern; notes win over both.
TEST_F(Notes, PossibleNumbersAsDigitsGiveWayToNotes) {
  ASSERT_TRUE(start_on_board(
      seeded(game_text(open_rows(), Grid{}, {{2, "5"}}, 40, 0),
             {"zifora.ShowPossiblesDigits = 1", "zifora.ShowPossiblesPattern = 1"})));
  vdr.snapshot("possibles");
  EXPECT_EQ(small_digits(board, 1, POSSIBLE), possibles(1));
  EXPECT_EQ(small_digits(board, 2, POSSIBLE), "");
  EXPECT_EQ(small_digits(board, 2, NOTE), "5");
  EXPECT_EQ(small_digits(board, 1, HALF | Rgb::ODD) + small_digits(board, 1, HALF | Rgb::EVEN), "");
}

// ---- undo and redo ----

struct Step {
  const char* name;
  std::vector<std::string> keys;  // pressed one by one
  const char* command;            // else chosen from the command menu
};

// Every kind of change the history keeps, each one step.
const Step STEPS[] = {
    {"number", {"Right", "3"}, nullptr},
    {"Red's next number", {"Right", "Red"}, nullptr},
    {"mark", {"Green"}, nullptr},
    {"note", {"Right", "Info", "2", "Info"}, nullptr},
    {"fill in all notes", {}, "Fill in all notes"},
    {"number taking notes", {"Down", "Right", std::to_string(solution(12))}, nullptr},
    {"reset", {}, "Reset the puzzle"},
    {"number after reset", {"Left", "8"}, nullptr},
};

struct Snapshot {
  std::vector<uint32_t> board;
  std::string notes;
  bool operator==(const Snapshot& o) const { return board == o.board && notes == o.notes; }
};

// The board without the cursor: every cell's inside, clear of the frame
// that reaches three pixels into a neighbour.
Snapshot snap(VdrInstance& vdr) {
  Screenshot shot = board_now(vdr);
  std::vector<uint32_t> cells;
  for (int pos = 0; pos < 81; pos++)
    for (int y = 4; y < CELL_SIZE - 4; y++)
      for (int x = 4; x < CELL_SIZE - 4; x++)
        cells.push_back(shot.at(cell_left(pos) + x, cell_top(pos) + y));
  return {cells, notes_reply(vdr)};
}

class UndoRedo : public BoardTest {};

TEST_F(UndoRedo, FastRewBackToTheStartAndFastFwdForwardAgain) {
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, {}, 0, 0))));
  std::vector<Snapshot> states{snap(vdr)};
  for (const Step& step : STEPS) {
    SCOPED_TRACE(step.name);
    for (const std::string& key : step.keys) vdr.press(key);
    if (step.command) choose_command(vdr, step.command);
    states.push_back(snap(vdr));
    EXPECT_FALSE(states.back() == states[states.size() - 2]) << "no visible change";
  }
  for (size_t k = states.size() - 1; k > 0; k--) {
    SCOPED_TRACE(STEPS[k - 1].name);
    vdr.press("FastRew");
    EXPECT_TRUE(snap(vdr) == states[k - 1]);
  }
  vdr.press("FastRew");  // nothing left to undo
  EXPECT_TRUE(snap(vdr) == states[0]);
  for (size_t k = 1; k < states.size(); k++) {
    SCOPED_TRACE(STEPS[k - 1].name);
    vdr.press("FastFwd");
    EXPECT_TRUE(snap(vdr) == states[k]);
  }
  // The command menu's entries do the same.
  choose_command(vdr, "Undo");
  EXPECT_TRUE(snap(vdr) == states[states.size() - 2]);
  choose_command(vdr, "Redo");
  EXPECT_TRUE(snap(vdr) == states.back());
}

// ---- highlight ----

struct HighlightCase {
  const char* name;
  const char* setting;
  bool shown;
};

class Highlight : public VdrParamTest<HighlightCase, BoardTest> {};

// The cursor on a given: its number's givens, entries and notes are
// highlighted; an entry in error keeps its colour. (Ambiguity is not marked
// here: the entry would show it, as it wins over the highlight too.)
TEST_P(Highlight, SameNumbersAndTheirNotes) {
  const HighlightCase& c = GetParam();
  const int cursor = 40, n = solution(40);
  Grid current = open_rows();
  int entry = -1, wrong = -1, other = -1;
  for (int pos = 0; pos < 9; pos++)
    if (solution(pos) == n) entry = pos;
  // In row 1, outside the entry's region, where the column's givens hold n.
  for (int pos = 9; pos < 18; pos++)
    if (wrong < 0 && pos % 9 / 3 != entry / 3 && solution(pos) != n) wrong = pos;
  for (int pos = 9; pos < 18; pos++)
    if (other < 0 && pos != wrong) other = pos;
  current[entry] = n;
  current[wrong] = n;
  const NoteMap notes = {{other, n == 9 ? "19" : std::to_string(n) + std::to_string(n + 1)}};
  ASSERT_TRUE(start_on_board(seeded(game_text(current, Grid{}, notes, cursor, 0),
                                    {c.setting, "zifora.MarkAmbiguous = 0"})));
  vdr.snapshot("highlight");
  for (int pos = 18; pos < 81; pos++) {
    SCOPED_TRACE(pos);
    const bool same = solution(pos) == n && pos != cursor;
    EXPECT_EQ(cell_colour(board, pos), same && c.shown ? HIGHLIGHT : HALF | Rgb::GIVEN);
  }
  EXPECT_EQ(cell_colour(board, entry), c.shown ? HIGHLIGHT : HALF | Rgb::BLACK);
  EXPECT_EQ(cell_colour(board, wrong), HALF | Rgb::ERROR);
  EXPECT_EQ(small_digits(board, other, HIGHLIGHT), c.shown ? std::to_string(n) : "");
  EXPECT_EQ(small_digits(board, other, NOTE).size(), c.shown ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Highlight, Highlight,
                         ::testing::Values(HighlightCase{"On", "zifora.Highlight = 1", true},
                                           HighlightCase{"Off", "zifora.Highlight = 0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- playing time ----

// Lets at least this much time pass, waiting on the clock itself.
void let_pass(VdrInstance& vdr, std::chrono::milliseconds span) {
  const auto until = Clock::now() + span;
  EXPECT_TRUE(vdr.poll([&] { return Clock::now() >= until; }));
}

int saved_seconds(VdrInstance& vdr) {
  const std::string value = game_line(vdr.plugin_file("zifora-game"), "time");
  return value.empty() ? -1 : std::stoi(value);
}

// The game file is written when the board closes: the time in it is what
// was played. Closed, the board's clock stands still.
class PlayTime : public VdrTest {};

TEST_F(PlayTime, CountsOnlyWhileTheBoardIsShown) {
  ASSERT_TRUE(start(seeded(game_text(open_rows(), Grid{}, {}, 0, 100))));
  const auto opened = Clock::now();
  open_board(vdr);
  let_pass(vdr, std::chrono::milliseconds(2100));
  vdr.press("Back");
  vdr.wait_no_osd();
  const auto open_span =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - opened).count();
  ASSERT_TRUE(vdr.poll([&] { return saved_seconds(vdr) != 100; }));
  const int first = saved_seconds(vdr);
  EXPECT_GE(first, 102);
  EXPECT_LE(first, 100 + open_span + 1);

  let_pass(vdr, std::chrono::milliseconds(4000));
  const auto reopened = Clock::now();
  open_board(vdr);
  vdr.press("Back");
  vdr.wait_no_osd();
  const auto second_span =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - reopened).count();
  // Written again on closing, with what the second opening added at most.
  const int second = saved_seconds(vdr);
  EXPECT_GE(second, first);
  EXPECT_LE(second, first + second_span + 1);
}

// ---- the game file ----

class GameFile : public BoardTest {};

TEST_F(GameFile, GameContinuesAfterVdrStopsAndStarts) {
  ASSERT_TRUE(start_on_board(seeded(game_text(open_rows(), Grid{}, {}, 0, 30))));
  for (const char* key :
       {"Right", "Red", "Green", "Right", "Info", "2", "7", "Info", "Down", "Right"})
    vdr.press(key);
  const Snapshot before = snap(vdr);
  const std::string notes = notes_reply(vdr);
  // VDR stops with the board open.
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  const std::string file = vdr.plugin_file("zifora-game");
  EXPECT_EQ(game_line(file, "cursor"), "12");
  EXPECT_EQ(game_line(file, "notes"), notes);
  EXPECT_GE(std::stoi(game_line(file, "time")), 30);
  EXPECT_EQ(notes_reply(vdr), notes);
  Screenshot shot = open_board(vdr);
  EXPECT_EQ(cursor_pos(shot), 12);
  EXPECT_TRUE(snap(vdr) == before);
  vdr.press("Back");
  vdr.wait_no_osd();
  EXPECT_EQ(game_line(vdr.plugin_file("zifora-game"), "puzzle"), game_line(file, "puzzle"));
  EXPECT_NE(vdr.log().find("game continued"), std::string::npos);
}

struct DamagedCase {
  const char* name;
  std::string text;
};

class DamagedGameFile : public VdrParamTest<DamagedCase> {};

TEST_P(DamagedGameFile, KeptAsideLoggedAndANewPuzzleStarts) {
  VdrOptions options = seeded(GetParam().text, {"zifora.GivensCount = 30"});
  ASSERT_TRUE(start(options));
  EXPECT_EQ(vdr.plugin_file("zifora-game.damaged"), GetParam().text);
  EXPECT_NE(vdr.log().find("kept as"), std::string::npos) << vdr.log();
  Screenshot shot = open_board(vdr);
  int givens = 0;
  for (int pos = 0; pos < 81; pos++) givens += cell_colour(shot, pos) == (HALF | Rgb::GIVEN);
  EXPECT_EQ(givens, 30);
  EXPECT_EQ(cursor_pos(shot), 40);
}

INSTANTIATE_TEST_SUITE_P(
    GameFile, DamagedGameFile,
    ::testing::Values(DamagedCase{"Garbage", "no game here\n"},
                      DamagedCase{"CutShort",
                                  game_text(open_rows(), Grid{}, {}, 0, 5).substr(0, 150)},
                      DamagedCase{"GivenOverwritten",
                                  [] {
                                    std::string text = game_text(open_rows(), Grid{}, {}, 0, 5);
                                    const size_t numbers = text.find("puzzle ") + 7 + 90;
                                    text[numbers + 40 + 4] =
                                        text[numbers + 40 + 4] == '1' ? '2' : '1';
                                    return text;
                                  }()}),
    [](const auto& info) { return std::string(info.param.name); });

// A tiny file system, full, under the plugin's directory: saving fails, is
// logged, and the previous game file stays as it was.
TEST_F(GameFile, FullDiskKeepsThePreviousGameFile) {
  // A mount namespace of this test's own, so the mount is seen by its VDR only.
  ASSERT_EQ(unshare(CLONE_NEWNS), 0);
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const std::string old = game_text(open_rows(), Grid{}, {{3, "48"}}, 3, 77);
  VdrOptions options = seeded(old);
  // The statistics cannot be saved either, and say so as well.
  options.allowed_errors = {"Cannot save the game", "Cannot save the statistics"};
  ASSERT_TRUE(start(options));
  const fs::path dir = vdr.plugin_dir();
  ASSERT_EQ(mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k"), 0);
  std::ofstream(dir / "zifora-game") << old;
  {
    std::ofstream filler(dir / "filler");
    const std::string block(1024, 'x');
    for (int k = 0; k < 128 && filler; k++) filler << block << std::flush;
  }
  open_board(vdr);
  vdr.press("5");
  vdr.press("Back");
  vdr.wait_no_osd();
  EXPECT_TRUE(
      vdr.poll([&] { return vdr.log().find("zifora: game not saved") != std::string::npos; }));
  vdr.wait_message("Cannot save the game");
  vdr.stop();
  std::ifstream in(dir / "zifora-game");
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, old);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("zifora-game.new"), std::string::npos)
        << entry.path() << " left beside the game file";
  umount2(dir.c_str(), MNT_DETACH);
}

// ---- the modern look ----

// The modern layout of the 720 x 576 screen in VDR's default OSD area.
Layout modern_layout() {
  return make_layout({720, 576, {720 * 8 / 100, 576 * 8 / 100, 720 * 87 / 100, 576 * 84 / 100}},
                     true);
}

VdrOptions modern(const std::string& game) { return seeded(game, {"zifora.Look = 1"}); }

OsdView open_modern_board(VdrInstance& vdr) {
  vdr.command("PLUG zifora MAIN");
  return vdr.wait_osd([](const OsdView& o) { return !o.areas.empty(); }, "the board");
}

// Leftmost and rightmost column of what differs from the rectangle's top
// left pixel; {-1, -1} when nothing does.
std::pair<int, int> text_span(const Screenshot& shot, const Rect& r) {
  const uint32_t background = shot.at(r.x, r.y);
  int left = -1, right = -1;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++)
      if (shot.at(x, y) != background) {
        if (left < 0 || x < left) left = x;
        if (x > right) right = x;
      }
  return {left, right};
}

int differing_pixels(const Screenshot& shot, const Rect& r, uint32_t colour) {
  int count = 0;
  for (int y = r.y; y <= r.bottom(); y++)
    for (int x = r.x; x <= r.right(); x++) count += shot.at(x, y) != colour;
  return count;
}

class ModernLook : public VdrTest {};

TEST_F(ModernLook, NotesInTheirPlacesAndTheNotesModeInTheStatusLine) {
  // Cell 0 has notes of its own, the other open cells their possible numbers.
  NoteMap notes = {{0, "159"}};
  for (int pos = 1; pos < 18; pos++) notes[pos] = possibles(pos);
  VdrOptions options = modern(game_text(open_rows(), Grid{}, notes, 40, 5));
  options.setup.push_back("zifora.Highlight = 1");
  ASSERT_TRUE(start(options));
  open_modern_board(vdr);
  const Layout l = modern_layout();
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return text_span(s, l.status).first >= 0; },
      "the status line with the time");
  vdr.snapshot("notes");
  const Rect& cell = l.cells[0];
  const uint32_t background = shot.at(cell.x + 1, cell.bottom() - 1);
  for (int n = 1; n <= 9; n++) {
    SCOPED_TRACE(n);
    const bool note = n == 1 || n == 5 || n == 9;
    EXPECT_EQ(differing_pixels(shot, l.small_digit(0, n), background) > 3, note);
  }
  // "Notes" joins the time: the text grows.
  const auto time_only = text_span(shot, l.status);
  vdr.press("Info");
  const auto with_notes = text_span(board_now(vdr), l.status);
  EXPECT_GT(with_notes.second - with_notes.first, time_only.second - time_only.first + 20);
  vdr.snapshot("notes-mode");
}

// The clock repaints the board, once a second at most.
TEST_F(ModernLook, StatusLineClockTicksAtMostOnceASecond) {
  ASSERT_TRUE(start(modern(game_text(open_rows(), Grid{}, {}, 40, 0))));
  OsdView before = open_modern_board(vdr);
  const auto start = Clock::now();
  OsdView now{};
  ASSERT_TRUE(vdr.poll([&] {
    for (const OsdView& o : vdr.osds())
      if (o.active) now = o;
    return now.flushes >= before.flushes + 2;
  })) << "the clock did not repaint";
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LE(now.flushes - before.flushes, unsigned(seconds) + 1);
}

// Rows of the box holding its text colour, as bands.
int text_bands(const Screenshot& shot, const Rect& box, uint32_t colour) {
  int bands = 0;
  bool in = false;
  for (int y = box.y + 2; y < box.bottom() - 1; y++) {
    bool row = false;
    for (int x = box.x + 2; x < box.right() - 1 && !row; x++) row = shot.at(x, y) == colour;
    bands += row && !in;
    in = row;
  }
  return bands;
}

TEST_F(ModernLook, CongratulationsSayTheTime) {
  Grid current = solution_grid();
  current[0] = 0;
  ASSERT_TRUE(start(modern(game_text(current, Grid{}, {}, 0, 42))));
  open_modern_board(vdr);
  const Layout l = modern_layout();
  wait_screen(
      vdr, [&](const Screenshot& s) { return text_span(s, l.status).first >= 0; }, "the board");
  vdr.press(std::to_string(solution(0)));
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return text_bands(s, l.message, 0xFF000000) > 0; },
      "the message box");
  vdr.snapshot("solved");
  // The two lines of the classic look, then "Solved in 0:42".
  EXPECT_EQ(text_bands(shot, l.message, 0xFF000000), 3);
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
