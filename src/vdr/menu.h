// The game screen: the board's OSD, VDR's keys handed to the board
// controller, the one child menu it may have open, and the commands of the
// command menu. It runs on VDR's main thread and holds the session's lock
// while it touches the session.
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

/// The game screen, which VDR opens from the main menu entry.
class Menu : public cOsdObject {
 public:
  /// Works on the plugin's setup, session and source, which all outlive the screen.
  Menu(cPlugin* plugin, const SetupData& setup, Session& session, PuzzleSource& source);
  /// Writes the game (unless a puzzle is awaited) and closes the board.
  ~Menu() override;
  void Show() override;
  eOSState ProcessKey(eKeys key) override;
  /// An open child menu is polled as VDR polls its own menus (with kNone
  /// about once a second, and at once on a key), so that an idle child menu
  /// is not redrawn all the time; the board itself is polled fast and paints
  /// only when something changed.
  bool NeedsFastResponse() override;

 private:
  // The child menu that is open instead of the board.
  enum class Child { NONE, COMMANDS, LIST, SETUP, KEYS, STATISTICS };

  void open_board();
  void paint();
  void close_osd();
  void open_child(Child kind, cOsdMenu* menu);
  void close_child();
  eOSState board_key(eKeys key);
  eOSState child_key(eKeys key);
  // Runs a command of the command menu. osContinue shows the board again;
  // osUnknown means that a child menu is open now.
  eOSState run(Command command);
  eOSState idle();
  // Returns true if the game may be dropped: it has no progress, or the player says so.
  bool confirm_discard();
  void show_trouble(const char* message, bool error = true);
  void tell_if_unshown();

  cPlugin* plugin;
  const SetupData& setup;
  Session& session;
  PuzzleSource& source;
  cOsd* osd;
  Style shown_style;  // The look as the open board's areas hold it.
  bool unshown;       // True if no way to show the board worked; nothing is played then.
  bool unshown_told;  // True if the player has been told so since the last key.
  Painter painter;
  Layout layout;  // Relative to the OSD's top left corner.
  int osd_size_state;
  unsigned session_version;
  BoardController controller;
  Child child_kind;
  cOsdMenu* child;
  cString list_file;
};

}  // namespace ZiforaPlugin

#endif
