// The command menu of the game screen in a real VDR: its entries, and what
// each command does to the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// Rows 0 and 1 open; 1 entered at 0, 3 entered and marked at 4; given 18 marked.
std::string touched_puzzle() {
  const Grid givens = open_rows();
  // The current numbers include the givens, so the entries go on top of a copy. Cell 4 gets 3
  // where the solution has 5.
  Grid current = givens;
  current[0] = 1;
  current[4] = 3;
  Grid marks{};
  marks[4] = marks[18] = 1;
  return puzzle_text(givens, current, marks);
}

// Without a list of its own, a test finds just the touched puzzle in zifora-list, as "puzzle 1".
VdrOptions options_with(std::vector<std::string> setup,
                        std::vector<std::string> puzzles = {touched_puzzle()}) {
  return with_list(puzzles, std::move(setup));
}

uint32_t corner(const Screenshot& s, int pos) { return cell_colour(s, pos); }

int given_cells(const Screenshot& s) {
  int count = 0;
  // The pixel read is clear of the mark and the cursor frame, so the marked given 18 counts too:
  // the touched puzzle gives 81 - 18 = 63.
  for (int pos = 0; pos < 81; pos++) count += corner(s, pos) == (HALF | Rgb::GIVEN);
  return count;
}

// The number's pixels, outside the top right corner where a mark's triangle goes.
size_t digit_pixels(const Screenshot& s, int pos) {
  // The cell comes as one run of 42 x 42 pixels: i % 42 is the column, i / 42 the row. Left out is
  // the corner of columns 31 to 41 in rows 0 to 9, from 42 * 3 / 4 = 31 and 42 / 4 = 10.
  auto cell = s.cell(pos);
  size_t count = 0;
  for (size_t i = 0; i < cell.size(); i++)
    count += !(int(i % CELL_SIZE) >= CELL_SIZE * 3 / 4 && int(i / CELL_SIZE) < CELL_SIZE / 4) &&
             cell[i] == (HALF | Rgb::DIGIT);
  return count;
}

// Waits for the cursor on a certain cell, by default 40, the middle one (row 4, column 4), where
// the tests here expect it after a start. A board with the cursor elsewhere doesn't end the wait.
Screenshot wait_board(VdrInstance& vdr, int cursor = 40) {
  return wait_screen(
      vdr, [&](const Screenshot& s) { return cursor_pos(s) == cursor; }, "the board");
}

MenuView open_commands(VdrInstance& vdr) {
  vdr.keys({"Blue"});
  // Six entries and nine play commands; a menu with another number of items runs into the timeout,
  // so this changes together with the lists in the LanguageCase values.
  return vdr.wait_menu([](const MenuView& m) { return m.items.size() == 15; }, "command menu");
}

// ---- the menu ----

struct LanguageCase {
  // Becomes the end of the test's name, so letters and digits only.
  const char* name;
  std::vector<std::string> setup;
  std::string title;
  std::vector<std::string> entries;
  std::vector<std::string> play_entries;
};

class CommandMenuText : public VdrParamTest<LanguageCase, BoardTest> {};

TEST_P(CommandMenuText, SixNumberedEntriesThenThePlayCommands) {
  const LanguageCase& c = GetParam();
  ASSERT_TRUE(start_on_board(options_with(c.setup)));
  MenuView menu = open_commands(vdr);
  vdr.snapshot("commands");
  EXPECT_EQ(menu.title, c.title);
  // Fatal, since the loops below index the items by these sizes.
  ASSERT_EQ(menu.items.size(), c.entries.size() + c.play_entries.size());
  for (size_t i = 0; i < c.entries.size(); i++)
    EXPECT_EQ(menu.items[i], std::to_string(i + 1) + " " + c.entries[i]);
  // Then the play commands: hotkeys 7 to 9, then none.
  for (size_t i = 0; i < c.play_entries.size(); i++) {
    const std::string& item = menu.items[c.entries.size() + i];
    const size_t number = c.entries.size() + i + 1;
    // From the tenth item on just the end of the text is compared, which leaves open what stands
    // before it in place of a hotkey.
    EXPECT_EQ(item.substr(item.size() - c.play_entries[i].size()), c.play_entries[i]);
    if (number <= 9) {
      EXPECT_EQ(item, std::to_string(number) + " " + c.play_entries[i]);
    }
  }
  EXPECT_EQ(menu.current, 0);
  // The board OSD is closed while the menu is shown.
  for (const OsdView& osd : vdr.osds())
    EXPECT_NE(osd.areas.size() == 1 && osd.areas[0].bpp == 4, true);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandMenuText,
    ::testing::Values(LanguageCase{"English",
                                   {},
                                   "Commands",
                                   {"Generate a new puzzle", "Load a puzzle", "Save the puzzle",
                                    "Reset the puzzle", "Open setup menu", "Exit"},
                                   {"Undo", "Redo", "Fill in all notes", "Clear all notes", "Hint",
                                    "Today's puzzle", "Statistics", "Keys", "Notes mode on"}},
                      LanguageCase{"German",
                                   {"OSDLanguage = de_DE"},
                                   "Befehle",
                                   {"Neues Puzzle erzeugen", "Puzzle laden", "Puzzle speichern",
                                    "Puzzle zurücksetzen", "Einstellungsmenü öffnen", "Beenden"},
                                   {"Rückgängig", "Wiederherstellen", "Alle Notizen ausfüllen",
                                    "Alle Notizen löschen", "Tipp", "Puzzle des Tages", "Statistik",
                                    "Tasten", "Notizmodus einschalten"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Commands : public BoardTest {};

TEST_F(Commands, BackReturnsToTheUnchangedBoard) {
  ASSERT_TRUE(start_loaded(options_with({})));
  // From 40 Up leads to 31 and Left to 30, off the starting cell, so a cursor set back by the menu
  // would be noticed. Cell 30 is a given, in row 3.
  vdr.keys({"Up", "Left", "7"});
  Screenshot before = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 30; }, "cursor at 30");
  open_commands(vdr);
  vdr.keys({"Back"});
  EXPECT_EQ(wait_board(vdr, 30).board(), before.board());
}

TEST_F(Commands, HotkeyRunsItsCommand) {
  ASSERT_TRUE(start_on_board(options_with({})));
  open_commands(vdr);
  // The digit alone, without Ok: 2 is "Load a puzzle", and the list's title must begin with the
  // expected text.
  vdr.keys({"2"});
  EXPECT_EQ(vdr.wait_title("Zifora list").title.find("Zifora list"), 0u);
}

// The Keys page names every key of the board once, in the OSD language;
// Back (or OK) returns to the board.
struct KeysPageCase {
  const char* name;
  std::vector<std::string> setup;
  // Names both the menu entry to choose and the page it opens.
  const char* title;
  std::vector<std::string> lines;
  // The key that closes the page: Back in one case, Ok in the other, so both ways are covered.
  const char* leave;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const KeysPageCase& c, std::ostream* os) { *os << c.name; }

class KeysPage : public VdrParamTest<KeysPageCase, BoardTest> {};

TEST_P(KeysPage, NamesEveryKeyAndReturnsToTheBoard) {
  const KeysPageCase& c = GetParam();
  ASSERT_TRUE(start_on_board(options_with(c.setup)));
  // Away from 40, so that the wait for 41 at the end proves the cursor was kept.
  vdr.keys({"Right"});
  wait_board(vdr, 41);
  open_commands(vdr);
  vdr.choose(c.title);
  const MenuView page = vdr.wait_menu(
      [&](const MenuView& m) { return m.title == c.title && !m.text.empty(); }, "the keys page");
  vdr.snapshot("keys");
  // A line may stand anywhere in the page's text, so the German case can give fragments.
  for (const std::string& line : c.lines)
    EXPECT_NE(page.text.find(line), std::string::npos) << line << " in\n" << page.text;
  vdr.keys({c.leave});
  wait_board(vdr, 41);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeysPage,
    ::testing::Values(
        KeysPageCase{
            "English",
            {},
            "Keys",
            {"Up/Down/Left/Right: Move the cursor", "0-9: Enter a number; 0 empties the cell",
             "Ok: After solving: start a new puzzle", "Red: Try the cell's next possible number",
             "Green: Mark the cell",
             "Yellow: Jump to the free cell with the fewest possible numbers", "Blue: Commands",
             "Info: Notes mode on or off: the digits then set notes, 0 clears them (or Blue, "
             "then \"Notes mode on\")",
             "FastRew: Undo (or Blue, then \"Undo\")", "FastFwd: Redo (or Blue, then \"Redo\")",
             "Next: Show a hint; pressed again, apply it (or Blue, then \"Hint\")",
             "Back: Leave the game; it is kept"},
            "Back"},
        KeysPageCase{"German",
                     {"OSDLanguage = de_DE"},
                     "Tasten",
                     {"Rot: Nächste mögliche Zahl des Felds probieren", "Grün: Feld markieren",
                      "Info: Notizmodus ein oder aus", "Rückgängig", "Tipp zeigen",
                      "(oder Blau, dann \"Rückgängig\")", "(oder Blau, dann \"Tipp\")",
                      "(oder Blau, dann \"Notizmodus einschalten\")"},
                     "Ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the commands ----

TEST_F(Commands, GenerateUsesTheSettings) {
  ASSERT_TRUE(start_loaded(options_with({"zifora.GivensCount = 30", "zifora.Symmetric = 0"})));
  // 81 - 18 open cells: different from the setting, so the 30 found later can't be the loaded
  // puzzle's.
  ASSERT_EQ(given_cells(loaded), 63);
  open_commands(vdr);
  choose_and_answer(vdr, "Generate a new puzzle", true);  // the loaded game has numbers
  Screenshot shot = wait_board(vdr);
  EXPECT_EQ(given_cells(shot), 30);
}

TEST_F(Commands, LoadReplacesThePuzzleAndKeepsTheCursor) {
  // The second puzzle is a numbers text alone, without entries or marks: all 81 cells are givens,
  // against 63 in the first.
  ASSERT_TRUE(start_on_board(options_with({}, {touched_puzzle(), numbers_text(solution_grid())})));
  vdr.keys({"Down", "Right"});
  wait_board(vdr, 50);
  open_commands(vdr);
  vdr.choose("Load a puzzle");
  vdr.wait_title("Zifora list");
  // list_file numbers its lines from 1, so this is the full grid. The player has only moved the
  // cursor, so no discard question is awaited.
  vdr.choose("puzzle 2");
  Screenshot shot = wait_board(vdr, 50);
  EXPECT_EQ(given_cells(shot), 81);
}

TEST_F(Commands, SaveAddsTheCurrentPuzzleToTheList) {
  ASSERT_TRUE(start_loaded(options_with({})));
  open_commands(vdr);
  vdr.choose("Save the puzzle");
  vdr.wait_title("Edit zifora list");
  // The first Back ends the editing of the description, the second the editor.
  vdr.keys({"Back", "Back"});
  vdr.wait_title("Zifora list");
  vdr.keys({"Back"});
  EXPECT_EQ(wait_board(vdr).board(), loaded.board());
  // The old line stays and a new one follows with the same givens, entries and marks; its
  // description is empty, hence the bare space before the line end.
  EXPECT_EQ(vdr.plugin_file("zifora-list"),
            list_file({touched_puzzle()}) + touched_puzzle() + " \n");
}

struct ResetCase {
  const char* name;
  int clear_marks;
  // Expected colour of cell 4, which is entered and marked: once the entry is gone, it shows the
  // mark or plain black. The test adds the alpha.
  uint32_t cell4;
};

class CommandsReset : public VdrParamTest<ResetCase, BoardTest> {};

TEST_P(CommandsReset, EntriesGoAndMarksAsSet) {
  const ResetCase& c = GetParam();
  ASSERT_TRUE(start_loaded(options_with({"zifora.ClearMarks = " + std::to_string(c.clear_marks)})));
  // Cell 0 must show a digit first, or finding none after the reset would prove nothing.
  ASSERT_GT(digit_pixels(loaded, 0), 0u);
  open_commands(vdr);
  choose_and_answer(vdr, "Reset the puzzle", true);
  Screenshot shot = wait_board(vdr);
  EXPECT_EQ(digit_pixels(shot, 0), 0u);
  EXPECT_EQ(digit_pixels(shot, 4), 0u);
  EXPECT_EQ(corner(shot, 0), HALF | Rgb::BLACK);
  EXPECT_EQ(corner(shot, 4), HALF | c.cell4);
  // This given is marked as well but has the given colour in both cases, so the check is about the
  // given, not its mark.
  EXPECT_EQ(corner(shot, 18), HALF | Rgb::GIVEN);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsReset,
                         ::testing::Values(ResetCase{"KeepsMarks", 0, Rgb::MARKED},
                                           ResetCase{"ClearsMarks", 1, Rgb::BLACK}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SetupCase {
  const char* name;
  std::string leave;
  bool saved;
  int givens;  // of the puzzle generated afterwards
};

class CommandsSetup : public VdrParamTest<SetupCase, BoardTest> {};

TEST_P(CommandsSetup, PageSavesSetupConfOnlyOnOk) {
  const SetupCase& c = GetParam();
  ASSERT_TRUE(start_on_board(options_with({"zifora.GivensCount = 30"})));
  // Kept as whole text, so after Back any change to setup.conf is noticed, not just one to the
  // givens count.
  const std::string before = vdr.setup_conf();
  open_commands(vdr);
  vdr.choose("Open setup menu");
  MenuView page = vdr.wait_menu(
      [](const MenuView& m) { return m.value("Givens count") == std::string("30"); }, "setup page");
  EXPECT_EQ(page.settings().size(), 12u);
  // Down reaches the givens count and Right raises it by one; the wait makes sure 31 is set before
  // the page is left.
  vdr.keys({"Down", "Right"});
  vdr.wait_menu([](const MenuView& m) { return m.value("Givens count") == std::string("31"); },
                "31 givens");
  vdr.keys({c.leave});
  wait_board(vdr);
  if (c.saved) {
    auto values = vdr.setup_values();
    EXPECT_EQ(values["zifora.GivensCount"], "31");
    EXPECT_EQ(values["zifora.Transparency"], "50");  // stored too, though untouched
  } else {
    EXPECT_EQ(vdr.setup_conf(), before);
  }
  // The file alone doesn't show which value is in effect; the next puzzle does, with 31 givens
  // after Ok and still 30 after Back.
  open_commands(vdr);
  vdr.choose("Generate a new puzzle");
  EXPECT_EQ(given_cells(wait_board(vdr)), c.givens);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsSetup,
                         ::testing::Values(SetupCase{"OkSavesAndApplies", "Ok", true, 31},
                                           SetupCase{"BackDiscards", "Back", false, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, ExitEndsTheScreen) {
  ASSERT_TRUE(start_on_board(options_with({})));
  open_commands(vdr);
  vdr.choose("Exit");
  // Must come before the Menu key, which a screen still closing could otherwise take.
  vdr.wait_no_osd();
  EXPECT_FALSE(vdr.menu().open);
  // The screen is gone: Menu reaches VDR, not the board.
  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "VDR's main menu");
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
