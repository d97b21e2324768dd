// The plugin shell in a real VDR: entry, version, settings, setup page, phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/e2e/menu_fit.h"
#include "tests/e2e/vdr_fixture.h"

namespace ZiforaPlugin::E2E {
namespace {

// Runs the plugin inside a live VDR and checks what a user meets there: the menu entry, the SVDRP
// replies, the setup page, the stored keys, the painted board and the translated texts. A test
// seeds setup.conf lines, starts VDR with them, sends keys or SVDRP commands, waits for the menu
// or OSD it needs, and then compares what was read back. The tables of cases feed the
// parameterised suites, and the out-of-range table serves two of them. Keys act on whatever is
// open at that moment, so the helpers depend on the state their caller leaves: a closed OSD or an
// open setup page.
const char* const DESCRIPTION = "Zifora - generate and solve Number Place puzzles";

class PluginTest : public VdrTest {};

// Takes whole setup.conf lines, such as "zifora.Look = 1" or VDR's own "OSDLanguage = de_DE".
// Everything else in the options keeps its default.
VdrOptions with_setup(std::vector<std::string> lines) {
  VdrOptions options;
  options.setup = std::move(lines);
  return options;
}

// Keeps the page's order, so comparing the result with a list also catches an item that has moved.
std::vector<std::string> labels(const MenuView& page) {
  std::vector<std::string> out;
  for (const auto& setting : page.settings()) out.push_back(setting.first);
  return out;
}

// Runs in the same order as labels(), so the entries at one index belong to the same setting.
std::vector<std::string> values(const MenuView& page) {
  std::vector<std::string> out;
  for (const auto& setting : page.settings()) out.push_back(setting.second);
  return out;
}

// Back from the setup page to the plugin list: zifora's item shows its version and description.
void expect_plugin_list_description(VdrInstance& vdr, const std::string& description) {
  // The setup page must be the open menu here, since one Back has to land on the plugin list.
  vdr.keys({"Back"});
  MenuView plugins =
      vdr.wait_menu([](const MenuView& m) { return m.has_item("zifora ("); }, "the plugin list");
  // Guards the index taken from find() below. A failed ASSERT leaves only this helper; the calling
  // test runs on.
  ASSERT_TRUE(plugins.has_item("zifora ("));
  std::string item = plugins.items[plugins.find("zifora (")];
  // Compares from "zifora (" onwards, so whatever VDR puts in front of the name does not matter.
  // ZIFORA_VERSION is joined to its neighbours by literal concatenation and must therefore be a
  // string literal.
  EXPECT_EQ(item.substr(item.find("zifora (")),
            std::string("zifora (" ZIFORA_VERSION ") - ") + description);
}

// The board OSD opens from the main menu entry and Back closes it.
void expect_board_opens(VdrInstance& vdr) {
  // Expects no menu to be open, as it opens the main menu itself. Callers that have looked at a
  // menu close it first.
  vdr.keys({"Menu"});
  vdr.choose("Zifora");
  // VDR's menus are true colour; the board is one 16-colour area.
  OsdView board = vdr.wait_osd([](const OsdView& o) { return !o.true_color; }, "the board");
  // Stops here if the board has no single area, because the checks below read areas[0].
  ASSERT_EQ(board.areas.size(), 1u);
  EXPECT_EQ(board.areas[0].width, 410);
  EXPECT_EQ(board.areas[0].height, 410);
  // Four bits per pixel give the 16 colours of the board's palette.
  EXPECT_EQ(board.areas[0].bpp, 4);
  vdr.snapshot("board");
  vdr.keys({"Back"});
  // Waits until the OSD is gone, so that the caller goes on from a closed screen.
  vdr.wait_no_osd();
}

TEST_F(PluginTest, MainMenuEntryOpensTheBoard) {
  ASSERT_TRUE(start());
  vdr.keys({"Menu"});
  MenuView main = vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); },
                                "Zifora in the main menu");
  ASSERT_TRUE(main.has_item("Zifora"));
  // "5 Zifora": the hotkey VDR gives, then the entry itself.
  std::string entry = main.items[main.find("Zifora")];
  // Drops all up to the first space: in "5 Zifora" the space is at 1, so the text from 2 on is
  // compared. Without a space, npos + 1 wraps to 0 and the whole entry is compared.
  EXPECT_EQ(entry.substr(entry.find(' ') + 1), "Zifora");
  // The menu has to be closed again before expect_board_opens() presses Menu itself.
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  expect_board_opens(vdr);
}

TEST_F(PluginTest, SvdrpReportsVersionAndDescription) {
  ASSERT_TRUE(start());
  Reply help = vdr.command("PLUG zifora");
  // 214 is SVDRP's reply code for help text.
  EXPECT_EQ(help.code, 214);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], std::string("Plugin zifora v" ZIFORA_VERSION " - ") + DESCRIPTION);
  Reply list = vdr.command("PLUG");
  // Searches the whole reply, because other plugins may be listed before this one.
  EXPECT_NE(std::find(list.lines.begin(), list.lines.end(),
                      std::string("zifora v" ZIFORA_VERSION " - ") + DESCRIPTION),
            list.lines.end())
      << list.text();
}

// Stored settings, as the page shows them: every item in order.
struct StoredCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // characters GoogleTest accepts there.
  const char* name;
  std::vector<std::string> stored;
  // The first value is the difficulty, and it also decides whether a count of givens follows:
  // twelve values with "by givens count", eleven otherwise.
  std::vector<std::string> shown;  // page values, in the page's order
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw content.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// Instantiated twice below, once for values within the bounds and once for values beyond them.
class StoredSettings : public PluginTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, PageShowsTheValuesInForce) {
  ASSERT_TRUE(start(with_setup(GetParam().stored)));
  MenuView page = open_setup_page(vdr);
  std::vector<std::string> all = {"Difficulty",
                                  "Givens count",
                                  "Symmetric givens",
                                  "Mark errors",
                                  "Mark ambiguous numbers",
                                  "Show possible numbers as pattern",
                                  "Show possible numbers as digits",
                                  "Clear marks on reset",
                                  "Transparency (%)",
                                  "Look",
                                  "Remove notes automatically",
                                  "Highlight same numbers"};
  // The count of givens is shown only where it decides the puzzle.
  if (GetParam().shown.front() != "by givens count") all.erase(all.begin() + 1);
  // Checks labels and values as two full lists. With "hard" stored, "Givens count" has been
  // erased, which leaves eleven labels for eleven values.
  EXPECT_EQ(labels(page), all);
  EXPECT_EQ(values(page), GetParam().shown);
  EXPECT_EQ(page.value("Difficulty"), GetParam().shown.front());
  // The page must open with the cursor on the difficulty, the first item, so the current line has
  // to contain its value.
  EXPECT_TRUE(page.current_item().find(GetParam().shown.front()) != std::string::npos)
      << page.current_item();
}

// Each row gives the seeded lines and then the page's values from top to bottom. Keys match in any
// case, a non-zero number means yes (2, 7 and -1 alike), and a number is read up to the first
// character that does not fit, so "40abc" gives 40 and "10%" gives 10. The classic look and the
// "no" for highlighting come from lines the rig seeds itself, so the first row does not show the
// plugin's own defaults for these two.
const StoredCase STORED_CASES[] = {
    {"FreshInstallHasTheDefaults",
     {},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"KeyInLowerCase",
     {"zifora.givenscount = 30"},
     {"by givens count", "30", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"KeyInUpperCase",
     {"zifora.GIVENSCOUNT = 30"},
     {"by givens count", "30", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"EveryKeyInMixedCase",
     {"zifora.gIvEnScOuNt = 44", "zifora.symmetric = 0", "zifora.MARKERRORS = 0",
      "zifora.markAmbiguous = 0", "zifora.showpossiblespattern = 1",
      "zifora.ShowPossiblesDigits = 1", "zifora.CLEARMARKS = 1", "zifora.transparency = 20"},
     {"by givens count", "44", "no", "no", "no", "yes", "yes", "yes", "20", "classic", "yes",
      "no"}},
    {"NonZeroCountsAsYes",
     {"zifora.ShowPossiblesPattern = 2", "zifora.ClearMarks = 7"},
     {"by givens count", "36", "yes", "yes", "yes", "yes", "no", "yes", "50", "classic", "yes",
      "no"}},
    {"NegativeCountsAsYes",
     {"zifora.ClearMarks = -1"},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "yes", "50", "classic", "yes",
      "no"}},
    {"TrailingTextIsIgnored",
     {"zifora.GivensCount = 40abc", "zifora.Transparency = 10%"},
     {"by givens count", "40", "yes", "yes", "yes", "no", "no", "no", "10", "classic", "yes",
      "no"}},
    {"LookModern",
     {"zifora.Look = 1"},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "no", "50", "modern", "yes", "no"}},
    {"LookBeyondTheValues",
     {"zifora.Look = 7"},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "no", "50", "modern", "yes", "no"}},
    {"DifficultyByItsBand",
     {"zifora.Difficulty = 3"},
     {"hard", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes", "no"}},
};

// Beyond the page's bounds: read, then clamped where used (and shown clamped).
const StoredCase OUT_OF_RANGE_CASES[] = {
    {"GivensBelowTheBounds",
     {"zifora.GivensCount = 5"},
     {"by givens count", "26", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"GivensAboveTheBounds",
     {"zifora.GivensCount = 500"},
     {"by givens count", "81", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"GivensNegative",
     {"zifora.GivensCount = -3"},
     {"by givens count", "26", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
    {"TransparencyAboveTheBounds",
     {"zifora.Transparency = 150"},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "no", "100", "classic", "yes",
      "no"}},
    {"DifficultyAboveTheBounds",
     {"zifora.Difficulty = 9"},
     {"extreme", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes", "no"}},
    {"DifficultyNegative",
     {"zifora.Difficulty = -2"},
     {"by givens count", "36", "yes", "yes", "yes", "no", "no", "no", "50", "classic", "yes",
      "no"}},
};

INSTANTIATE_TEST_SUITE_P(Setup, StoredSettings, ::testing::ValuesIn(STORED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
// A second prefix for the same suite keeps the test names apart. The page must show the nearest
// bound: 5 and -3 givens become 26, 500 becomes 81, and a transparency of 150 becomes 100.
// Difficulty 9 shows as "extreme", while -2 falls to "by givens count", which brings the count of
// givens back onto the page.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StoredSettings, ::testing::ValuesIn(OUT_OF_RANGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Out-of-range values neither hang nor abort VDR, and the board still opens.
class OutOfRange : public PluginTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(OutOfRange, PluginStillWorks) {
  ASSERT_TRUE(start(with_setup(GetParam().stored)));
  expect_board_opens(vdr);
  // stop() reports ERROR lines from VDR's log as test failures, so trouble that left the board
  // looking right still shows up here.
  vdr.stop();
}

// The same rows as for StoredSettings, here only to open the board. The names read like
// OutOfRange/OutOfRange.PluginStillWorks/GivensNegative.
INSTANTIATE_TEST_SUITE_P(OutOfRange, OutOfRange, ::testing::ValuesIn(OUT_OF_RANGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The alpha values along one row of the board, as painted with this transparency.
std::set<unsigned> board_alphas(const std::string& transparency) {
  // A VDR of its own for each call, separate from the fixture's instance, because the transparency
  // is seeded before the start.
  VdrInstance vdr(with_setup({"zifora.Transparency = " + transparency}));
  std::set<unsigned> alphas;
  // An empty set stands for a VDR that does not run or a board without its single area.
  if (!vdr.running()) return alphas;
  // Opens the board straight through SVDRP, without a way through the main menu.
  vdr.command("PLUG zifora MAIN");
  OsdView board = vdr.wait_osd([](const OsdView& o) { return !o.true_color; }, "the board");
  if (board.areas.size() != 1) return alphas;
  const AreaView& area = board.areas[0];
  // Samples every third pixel of the row 20 pixels below the area's top: 0, 3, ... 408 on a board
  // 410 wide, which makes 137 samples. Shifting an ARGB pixel right by 24 leaves its alpha, so
  // 0x80FF0000 gives 0x80. The set keeps which alphas occur, not where.
  for (int x = 0; x < area.width; x += 3)
    alphas.insert(vdr.pixel(board.left + area.x + x, board.top + area.y + 20) >> 24);
  return alphas;
}

// A transparency beyond the page's bounds paints like the bound itself.
TEST_F(PluginTest, TransparencyIsClampedWhenPainted) {
  std::set<unsigned> at_bound = board_alphas("100");
  // Shows first that this row depends on the setting at all. If 100 and 50 painted alike, the
  // comparisons with the bounds below would prove nothing.
  EXPECT_NE(at_bound, board_alphas("50")) << "the row does not show the transparency";
  EXPECT_EQ(board_alphas("150"), at_bound);
  EXPECT_EQ(board_alphas("-20"), board_alphas("0"));
}

// The zifora lines of setup.conf (case of the key kept) as a set.
std::set<std::string> zifora_lines(const std::string& setup_conf) {
  // A set ignores the order of the lines but keeps different spellings apart: an old
  // "zifora.givenscount = 30" left beside a new "zifora.GivensCount = 31" would be an extra
  // element and break the comparison.
  std::set<std::string> lines;
  std::istringstream in(setup_conf);
  std::string line;
  // rfind() with position 0 matches only at the start of the line, so a key that merely contains
  // "zifora." further on is not taken.
  while (std::getline(in, line))
    if (line.rfind("zifora.", 0) == 0) lines.insert(line);
  return lines;
}

// Keys in other cases than Store writes them, so a stored key is told from a seeded one.
const std::vector<std::string> SEEDED = {
    "zifora.givenscount = 30", "zifora.showpossiblesdigits = 1", "zifora.TRANSPARENCY = 70"};

// OK on the page: every key in setup.conf, in their own case, at once.
struct StoreCase {
  const char* name;
  std::vector<std::string> seeded;
  // The complete set of zifora lines expected afterwards; a missing line fails as much as a
  // surplus one.
  std::set<std::string> stored;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class OkOnThePage : public PluginTest, public ::testing::WithParamInterface<StoreCase> {};

// Changes two settings and confirms, then checks three places: the file while VDR runs, the
// reopened page, and the file after VDR has ended. Each case expects twelve keys, including those
// nobody touched.
TEST_P(OkOnThePage, StoresAllNineKeys) {
  ASSERT_TRUE(start(with_setup(GetParam().seeded)));
  // Read before the keys are sent, so the check on the reopened page can be relative to the old
  // count.
  MenuView before = open_setup_page(vdr);
  // Relies on the cursor starting at the difficulty and on "by givens count" being in force; with
  // another difficulty the second item would be the symmetry instead.
  vdr.keys({"Down", "Right", "Down", "Left"});  // givens +1, symmetric yes -> no
  // Waits for the effect of the last key, which shows that the earlier ones have been handled too,
  // before Ok confirms the page.
  vdr.wait_menu([](const MenuView& m) { return m.value("Symmetric givens") == "no"; },
                "symmetric off");
  vdr.keys({"Ok"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("zifora ("); }, "the plugin list");
  // VDR saves its setup file when a setup page is confirmed.
  EXPECT_TRUE(vdr.poll([&] { return zifora_lines(vdr.setup_conf()) == GetParam().stored; }))
      << vdr.setup_conf();
  // The new values are in force at once.
  vdr.choose("zifora (");
  // Asks for the full number of settings, so that the values below come from a complete page.
  MenuView page = vdr.wait_menu(
      [](const MenuView& m) { return m.settings().size() == SETUP_PAGE_ITEMS; }, "the page again");
  // From 36 this expects "37", from the seeded 30 it expects "31". If the item was missing before,
  // value_or("0") keeps stoi() from throwing and the comparison fails in the ordinary way.
  EXPECT_EQ(page.value("Givens count"),
            std::to_string(std::stoi(before.value("Givens count").value_or("0")) + 1));
  EXPECT_EQ(page.value("Symmetric givens"), "no");
  vdr.stop();
  // VDR writes setup.conf again when it exits, so the stored lines must survive that second write
  // unchanged.
  EXPECT_EQ(zifora_lines(vdr.setup_conf()), GetParam().stored);
}

// In the seeded case the count goes from 30 to 31, while 70 and the digits setting keep their
// values. All three appear under the spelling the plugin stores, and the seeded spellings must be
// gone.
const StoreCase STORE_CASES[] = {
    {"FreshInstall",
     {},
     {"zifora.GivensCount = 37", "zifora.Symmetric = 0", "zifora.MarkErrors = 1",
      "zifora.MarkAmbiguous = 1", "zifora.ShowPossiblesPattern = 0",
      "zifora.ShowPossiblesDigits = 0", "zifora.ClearMarks = 0", "zifora.Transparency = 50",
      "zifora.Look = 0", "zifora.RemoveNotes = 1", "zifora.Highlight = 0",
      "zifora.Difficulty = 0"}},
    {"SeededKeysInOtherCases",
     SEEDED,
     {"zifora.GivensCount = 31", "zifora.Symmetric = 0", "zifora.MarkErrors = 1",
      "zifora.MarkAmbiguous = 1", "zifora.ShowPossiblesPattern = 0",
      "zifora.ShowPossiblesDigits = 1", "zifora.ClearMarks = 0", "zifora.Transparency = 70",
      "zifora.Look = 0", "zifora.RemoveNotes = 1", "zifora.Highlight = 0",
      "zifora.Difficulty = 0"}},
};

INSTANTIATE_TEST_SUITE_P(Setup, OkOnThePage, ::testing::ValuesIn(STORE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginTest, BackOnThePageStoresNothing) {
  ASSERT_TRUE(start(with_setup(SEEDED)));
  open_setup_page(vdr);
  // The same edits as in the OK test, waited for below, so there really is a change for Back to
  // discard.
  vdr.keys({"Down", "Right", "Down", "Left"});
  vdr.wait_menu([](const MenuView& m) { return m.value("Symmetric givens") == "no"; },
                "symmetric off");
  vdr.keys({"Back"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("zifora ("); }, "the plugin list");
  // Opening the page again shows the values in force, which must still be the seeded 30 and "yes".
  vdr.choose("zifora (");
  MenuView page = vdr.wait_menu(
      [](const MenuView& m) { return m.settings().size() == SETUP_PAGE_ITEMS; }, "the page again");
  EXPECT_EQ(page.value("Givens count"), "30");
  EXPECT_EQ(page.value("Symmetric givens"), "yes");
  vdr.stop();
  std::set<std::string> seeded(SEEDED.begin(), SEEDED.end());
  seeded.insert("zifora.Look = 0");       // the rig's classic look
  seeded.insert("zifora.Highlight = 0");  // and no highlight
  // Compared after the exit write. The seeded spellings must still be there: had the page stored
  // anything, its keys would appear in the plugin's own case.
  EXPECT_EQ(zifora_lines(vdr.setup_conf()), seeded);
}

// Every phrase reachable from VDR's menus, per OSD language.
struct LanguageCase {
  const char* name;
  const char* language;  // nullptr: English
  // The text after the version in the plugin list. It is translated as a whole: the Spanish one
  // does not contain the plugin's name.
  const char* description;
  // All twelve labels in page order; the default difficulty keeps the count of givens among them.
  std::vector<std::string> labels;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class Phrases : public PluginTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Phrases, MenusShowTheLanguagesTexts) {
  const LanguageCase& c = GetParam();
  VdrOptions options;
  // Without a language no line is seeded, and VDR keeps its default.
  if (c.language) options.setup = {std::string("OSDLanguage = ") + c.language};
  ASSERT_TRUE(start(options));
  vdr.keys({"Menu"});
  MenuView main =
      vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "the main menu");
  EXPECT_TRUE(main.has_item("Zifora"));
  if (c.language) {
    // An untranslated "Setup" means that VDR's locale or catalogue did not take effect, which
    // would otherwise look like missing translations in the plugin.
    EXPECT_FALSE(main.has_item("Setup")) << "VDR's own catalogue is not in use";
  }
  // open_setup_page() is called with a closed OSD in the other tests, so the main menu is closed
  // before it here as well.
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  MenuView page = open_setup_page(vdr);
  EXPECT_EQ(labels(page), c.labels);
  // Comes last because it leaves the setup page with Back.
  expect_plugin_list_description(vdr, c.description);
}

const LanguageCase LANGUAGE_CASES[] = {
    {"English",
     nullptr,
     DESCRIPTION,
     {"Difficulty", "Givens count", "Symmetric givens", "Mark errors", "Mark ambiguous numbers",
      "Show possible numbers as pattern", "Show possible numbers as digits", "Clear marks on reset",
      "Transparency (%)", "Look", "Remove notes automatically", "Highlight same numbers"}},
    {"German",
     "de_DE",
     "Zifora - Erzeugen und Lösen von Zahlenpuzzles",
     {"Schwierigkeit", "Anzahl vorgegebener Zahlen", "Vorgegebene Zahlen symmetrisch anordnen",
      "Fehler markieren", "Unklare Zahlen markieren", "Mögliche Zahlen als Muster anzeigen",
      "Mögliche Zahlen als Ziffern anzeigen", "Markierungen löschen beim Reset", "Transparenz (%)",
      "Aussehen", "Notizen automatisch entfernen", "Gleiche Zahlen hervorheben"}},
    {"Italian",
     "it_IT",
     "Zifora - Genera e risolvi il rompicapo dei numeri",
     {"Difficoltà", "Numero cifre assegnate", "Cifre simmetriche assegnate", "Segna errori",
      "Segna numeri ambigui", "Mostra num. possibili in valori", "Mostra num. possibili in cifre",
      "Pulisci segni al riavvio", "Trasparenza (%)", "Aspetto", "Rimuovi note automaticamente",
      "Evidenzia numeri uguali"}},
    {"Finnish",
     "fi_FI",
     "Zifora-numeroristikot",
     {"Vaikeustaso", "Annettujen numeroiden lukumäärä", "Järjestä annetut symmetrisesti",
      "Merkitse virheet", "Merkitse epävarmat", "Näytä mahdolliset kuviona",
      "Näytä mahdolliset numeroina", "Poista merkinnät aloitettaessa", "Läpinäkyvyys (%)",
      "Ulkoasu", "Poista muistiinpanot automaattisesti", "Korosta samat numerot"}},
    {"Spanish",
     "es_ES",
     "Solucionar rompecabezas numérico",
     {"Dificultad", "Celdas rellenadas", "Números simétricos rellenados", "Marcar errores",
      "Marcar números ambiguos", "Mostrar los números posibles como patrón",
      "Mostrar los números posibles como cifras", "Quitar marcas al reiniciar", "Transparencia (%)",
      "Aspecto", "Quitar notas automáticamente", "Resaltar números iguales"}},
};

INSTANTIATE_TEST_SUITE_P(Languages, Phrases, ::testing::ValuesIn(LANGUAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The hand-kept catalogues of VDR's further languages reach VDR too.
struct FurtherLanguageCase {
  // Names the test, under the same rules as in the other tables.
  const char* name;
  const char* language;
  const char* description;
  const char* givens_count;  // the setup page's second item, after the difficulty
  const char* look;          // the look item and its value, the rig's classic
  const char* classic;
};

void PrintTo(const FurtherLanguageCase& c, std::ostream* os) { *os << c.name; }

class FurtherLanguages : public PluginTest,
                         public ::testing::WithParamInterface<FurtherLanguageCase> {};

TEST_P(FurtherLanguages, DescriptionAndSetupPageAreTranslated) {
  const FurtherLanguageCase& c = GetParam();
  ASSERT_TRUE(start(with_setup({std::string("OSDLanguage = ") + c.language})));
  MenuView page = open_setup_page(vdr);
  // Protects the index 1 below from a page with too few items.
  ASSERT_GE(labels(page).size(), 2u);
  EXPECT_EQ(labels(page)[1], c.givens_count);
  // Checks label and value in one step: value() finds the item by its translated label, and a
  // label that is not on the page gives an empty optional, which fails the comparison instead of
  // throwing.
  EXPECT_EQ(page.value(c.look), std::optional<std::string>(c.classic));
  expect_plugin_list_description(vdr, c.description);
}

// These rows check the description, two labels and one value rather than the whole page.
const FurtherLanguageCase FURTHER_LANGUAGE_CASES[] = {
    {"French", "fr_FR", "Zifora - générer et résoudre des grilles de chiffres",
     "Nombre de chiffres donnés", "Apparence", "classique"},
    {"Russian", "ru_RU", "Zifora - создание и решение числовых головоломок",
     "Количество заданных чисел", "Вид", "классический"},
};

INSTANTIATE_TEST_SUITE_P(Languages, FurtherLanguages, ::testing::ValuesIn(FURTHER_LANGUAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
