// The command menu of the game screen: the six first entries, then
// undo, redo, the notes commands, the hint, today's puzzle, the statistics,
// the keys page and notes mode; each names a command.
#ifndef ZIFORA_COMMANDS_H
#define ZIFORA_COMMANDS_H

#include "vdr/host.h"

namespace ZiforaPlugin {

// The commands, in the menu's order; NONE when the menu was left otherwise.
enum class Command {
  NONE,
  GENERATE,
  LOAD,
  SAVE,
  RESET,
  SETUP,
  EXIT,
  UNDO,
  REDO,
  FILL_NOTES,
  CLEAR_NOTES,
  HINT,
  DAILY,  // today's puzzle
  STATISTICS,
  KEYS,        // the page naming every key
  NOTES_MODE,  // switches notes mode on or off
};

class CommandItem : public cOsdItem {
 public:
  CommandItem(const char* text, Command command);
  ~CommandItem() override;
  Command get_command() const;

 private:
  Command command;
};

class CommandMenu : public cOsdMenu {
 public:
  // The last entry switches notes mode, so its text says the other way.
  explicit CommandMenu(bool notes_mode);
  ~CommandMenu() override;
  eOSState ProcessKey(eKeys key) override;
  // The command chosen with OK.
  Command get_selected_command() const;

 private:
  Command command;
};

}  // namespace ZiforaPlugin

#endif
