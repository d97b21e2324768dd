/*
 * Runs the game screen as one VDR OSD object that either shows the board or lends the display to a
 * single child menu. ProcessKey first lets the puzzle source deliver, then passes the key to the
 * open child or to the board. The board's OSD is closed before a child opens; when the child
 * returns osBack it is deleted and Show opens the OSD and paints again, unless the chosen command
 * opened another child or ended the screen. The puzzle and the cursor are references, so key
 * handling changes the caller's objects directly.
 */
#include "menu.h"

#include "bitmap.h"
#include "commands.h"
#include "generation.h"
#include "list.h"

namespace ZiforaPlugin {

namespace {
// The size follows from the cell layout: the last cell begins at offset 363, is 42 pixels wide and
// leaves a margin of 5, and 363 + 42 + 5 = 410.
const int AREA_SIZE = 410;
const int AREA_BPP = 4;

// No list file when VDR cannot make the plugin's configuration directory:
// AddDirectory would otherwise place it in VDR's working directory.
cString list_file_path(cPlugin* plugin) {
  const char* dir = cPlugin::ConfigDirectory(plugin->Name());
  return dir ? AddDirectory(dir, "zifora-list") : cString();
}
}  // namespace

Menu::Menu(cPlugin* plugin, const SetupData& setup, PuzzleSource& source, Zifora::Puzzle& puzzle,
           Zifora::Pos& curr)
    : cOsdObject(true),
      plugin(plugin),
      setup(setup),
      source(source),
      puzzle(puzzle),
      curr(curr),
      x_pos(155),
      y_pos(83),
      osd(NULL),
      message_box(NULL),
      message(NULL),
      puzzle_solved(false),
      command_menu(NULL),
      list_menu(NULL),
      setup_page(NULL),
      list_file(list_file_path(plugin)) {}

Menu::~Menu() {
  delete setup_page;
  delete list_menu;
  delete command_menu;
  delete message_box;
  delete osd;
}

void Menu::Show() {
  source.update(puzzle);
  osd = open_osd(0, 0);
  if (!osd) return;
  // The corners of a tArea are inclusive, hence the - 1: x runs from 155 to 564, which is 410
  // pixels.
  tArea area = {x_pos, y_pos, x_pos + AREA_SIZE - 1, y_pos + AREA_SIZE - 1, AREA_BPP};
  // Without its area the OSD cannot be painted; the screen then runs blind.
  if (osd->SetAreas(&area, 1) != oeOk) {
    delete osd;
    osd = NULL;
    return;
  }
  paint();
}

void Menu::close_osd() {
  if (!osd) return;
  osd->Flush();
  delete osd;
  osd = NULL;
}

eOSState Menu::ProcessKey(eKeys key) {
  // A puzzle made in the background arrives between keys; the board shows it
  // when it is open (no child).
  if (source.update(puzzle)) paint();
  if (command_menu) return command_key(key);
  if (list_menu) return list_key(key);
  if (setup_page) return setup_key(key);
  return board_key(key);
}

eOSState Menu::command_key(eKeys key) {
  eOSState state = command_menu->ProcessKey(key);
  if (state != osBack) return state;
  // osBack comes with and without a choice; a null member pointer means that none was made. The
  // menu is deleted before the command runs, since the command may put up another child.
  MenuCommand command = command_menu->get_selected_command();
  delete command_menu;
  command_menu = NULL;
  if (!command) {
    Show();
    return osContinue;
  }
  state = (this->*command)();
  if (state == osContinue) {
    Show();
    return osContinue;
  }
  // With osUnknown, load, save and open_setup say that their child now has the display, so the
  // board must not be shown over it.
  if (state == osUnknown) return osContinue;
  return state;
}

eOSState Menu::list_key(eKeys key) {
  eOSState state = list_menu->ProcessKey(key);
  if (state != osBack) return state;
  const char* zifora = list_menu->get_selected_zifora();
  if (zifora) {
    // The text comes from the list menu, so the puzzle is built from it before that menu is
    // deleted.
    puzzle = Zifora::Puzzle(zifora);
    source.forget();
  }
  delete list_menu;
  list_menu = NULL;
  Show();
  return osContinue;
}

eOSState Menu::setup_key(eKeys key) {
  eOSState state = setup_page->ProcessKey(key);
  if (state != osBack) return state;
  // The page can return osBack for OK and for Back, so the key decides whether the settings are
  // written to disk.
  if (key == kOk) Setup.Save();
  delete setup_page;
  setup_page = NULL;
  Show();
  return osContinue;
}

eOSState Menu::board_key(eKeys key) {
  // VDR polls a fast-response object with kNone; that is no key press.
  if (key == kNone) return osContinue;
  if (key == kBack) return exit();
  if (key == kBlue) {
    close_osd();
    command_menu = new CommandMenu;
    command_menu->Display();
    return osContinue;
  }
  // No board to play on until the new puzzle has been made.
  if (source.waiting()) return osContinue;
  // On a solved board, keys other than OK that get this far change nothing and reach solved()
  // below, which puts the message up again.
  if (puzzle_solved) {
    if (key == kOk) generate();
  } else {
    const unsigned row = curr / 9;
    const unsigned col = curr % 9;
    // The repeat flag is or-ed into the key code, so a held arrow arrives as kUp | k_Repeat. Only
    // the arrows accept it; a held digit or colour key ends in default.
    switch (int(key)) {
      case kUp:
      case kUp | k_Repeat:
        if (row > 0) curr = curr - 9;
        break;
      case kDown:
      case kDown | k_Repeat:
        if (row < 8) curr = curr + 9;
        break;
      case kLeft:
      case kLeft | k_Repeat:
        if (col > 0) curr = curr - 1;
        break;
      case kRight:
      case kRight | k_Repeat:
        if (col < 8) curr = curr + 1;
        break;
      case kRed:
        puzzle.set(curr, puzzle.next_number(curr));
        break;
      case kGreen:
        puzzle.toggle_mark(curr);
        break;
      case kYellow: {
        Zifora::Pos next = puzzle.next_free(curr);
        if (next <= Zifora::Pos::last()) curr = next;
        break;
      }
      case k0: case k1: case k2: case k3: case k4:
      case k5: case k6: case k7: case k8: case k9:
        puzzle.set(curr, key - k0);
        break;
      default:
        return osContinue;
    }
  }
  if (puzzle.solved()) {
    puzzle_solved = true;
    message = translate("Congratulations!\nPress OK to start a new puzzle");
  }
  paint();
  return osContinue;
}

eOSState Menu::generate() {
  source.generate(puzzle);
  return osContinue;
}

eOSState Menu::load() {
  close_osd();
  list_menu = new ListMenu(list_file, NULL);
  list_menu->Display();
  return osUnknown;
}

eOSState Menu::save() {
  close_osd();
  list_menu = new ListMenu(list_file, puzzle.get_dump());
  list_menu->Display();
  return osUnknown;
}

eOSState Menu::reset() {
  puzzle.reset(setup.clear_marks != 0);
  return osContinue;
}

eOSState Menu::open_setup() {
  close_osd();
  setup_page = plugin->SetupMenu();
  setup_page->SetPlugin(plugin);
  setup_page->Display();
  return osUnknown;
}

eOSState Menu::exit() { return osEnd; }

}  // namespace ZiforaPlugin
