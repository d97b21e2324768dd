// The game screen: the board OSD, its keys and its child menus.
#ifndef ZIFORA_MENU_H
#define ZIFORA_MENU_H

#include "host.h"
#include "puzzle.h"
#include "setupdata.h"

namespace ZiforaPlugin {

class Bitmap;
class PuzzleSource;
class CommandMenu;
class ListMenu;

class Menu : public cOsdObject {
 public:
  Menu(cPlugin* plugin, const SetupData& setup, PuzzleSource& source, Zifora::Puzzle& puzzle,
       Zifora::Pos& curr);
  ~Menu() override;
  void Show() override;
  eOSState ProcessKey(eKeys key) override;

  // The six commands of the command menu.
  eOSState generate();
  eOSState load();
  eOSState save();
  eOSState reset();
  eOSState open_setup();
  eOSState exit();

  void paint();

 private:
  void close_osd();
  eOSState board_key(eKeys key);
  eOSState command_key(eKeys key);
  eOSState list_key(eKeys key);
  eOSState setup_key(eKeys key);

  cPlugin* plugin;
  const SetupData& setup;
  PuzzleSource& source;
  // Owned by the caller, like source and curr, and must outlive the menu.
  Zifora::Puzzle& puzzle;
  Zifora::Pos& curr;
  int x_pos;
  int y_pos;
  // NULL while a child menu has the display or when VDR gave no usable OSD; paint then draws
  // nothing.
  cOsd* osd;
  Bitmap* message_box;
  // Shown by the next paint that has an OSD, which then clears it, so a text is drawn once.
  const char* message;
  bool puzzle_solved;
  // At most one of these three children exists at a time, and ProcessKey sends the keys to it.
  CommandMenu* command_menu;
  ListMenu* list_menu;
  cMenuSetupPage* setup_page;
  cString list_file;
};

}  // namespace ZiforaPlugin

#endif
