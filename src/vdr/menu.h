// The game screen: the board OSD, VDR's keys handed to the board controller,
// its one open child menu and the commands of the command menu.
#ifndef ZIFORA_MENU_H
#define ZIFORA_MENU_H

#include "game/board_controller.h"
#include "game/setupdata.h"
#include "screen/layout.h"
#include "vdr/commands.h"
#include "vdr/generation.h"
#include "vdr/host.h"
#include "vdr/painter.h"
#include "vdr/session.h"

namespace ZiforaPlugin {

class Menu : public cOsdObject {
 public:
  Menu(cPlugin* plugin, const SetupData& setup, Session& session, PuzzleSource& source);
  ~Menu() override;
  void Show() override;
  eOSState ProcessKey(eKeys key) override;
  // An open child menu is polled as VDR polls its own menus (with kNone
  // about once a second, at once on a key), so an idle one is not redrawn
  // all the time; the board itself is polled fast and paints only on change.
  bool NeedsFastResponse() override;

 private:
  // What is open instead of the board.
  enum class Child { NONE, COMMANDS, LIST, SETUP, KEYS, STATISTICS };

  void open_board();
  void paint();
  void close_osd();
  void open_child(Child kind, cOsdMenu* menu);
  void close_child();
  eOSState board_key(eKeys key);
  eOSState child_key(eKeys key);
  // Runs a command of the command menu: osContinue shows the board again,
  // osUnknown means a child menu is open now.
  eOSState run(Command command);
  eOSState idle();
  // Whether the game may go: it has no progress, or the player says so.
  bool confirm_discard();
  void show_trouble(const char* message, bool error = true);
  void tell_if_unshown();

  cPlugin* plugin;
  const SetupData& setup;
  Session& session;
  PuzzleSource& source;
  cOsd* osd;
  Style shown_style;  // the look as the open board's areas hold it
  bool unshown;       // no way to show the board was taken: nothing is played
  bool unshown_told;  // and the player has been told so since the last key
  Painter painter;
  Layout layout;  // relative to the OSD's corner
  int osd_size_state;
  unsigned session_version;
  BoardController controller;
  Child child_kind;
  cOsdMenu* child;
  cString list_file;
};

}  // namespace ZiforaPlugin

#endif
