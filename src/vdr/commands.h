// The command menu, which Blue opens on the game screen: the first six entries
// (new puzzle, load, save, reset, setup, exit), then undo, redo, the notes
// commands, the hint, today's puzzle, the statistics, the keys page and notes
// mode. Each entry names a command.
#ifndef ZIFORA_COMMANDS_H
#define ZIFORA_COMMANDS_H

#include "vdr/host.h"

namespace ZiforaPlugin {

/// The commands, in the menu's order; NONE if the menu was left without one.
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
  DAILY,  ///< Today's puzzle.
  STATISTICS,
  KEYS,        ///< The page that names every key.
  NOTES_MODE,  ///< Switches notes mode on or off.
};

/// One entry of the command menu.
class CommandItem : public cOsdItem {
 public:
  CommandItem(const char* text, Command command);
  ~CommandItem() override;
  Command get_command() const;

 private:
  Command command;
};

/// The command menu. OK closes it with the chosen command (osBack).
class CommandMenu : public cOsdMenu {
 public:
  /// The last entry switches notes mode, so its text names the opposite of
  /// notes_mode.
  explicit CommandMenu(bool notes_mode);
  ~CommandMenu() override;
  eOSState ProcessKey(eKeys key) override;
  /// Returns the command chosen with OK, or NONE.
  Command get_selected_command() const;

 private:
  Command command;
};

}  // namespace ZiforaPlugin

#endif
