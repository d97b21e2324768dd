/*
 * Lets the player pick one command from a menu. Each row carries a Command value; OK stores the
 * current row's value and closes the menu, and the caller then reads it with get_selected_command.
 */
#include "commands.h"

#include <cassert>
#include <cstddef>

namespace ZiforaPlugin {

// The osUnknown state makes OK on a row come back unhandled from cOsdMenu::ProcessKey, which lets
// CommandMenu act on it.
CommandItem::CommandItem(const char* text, Command command)
    : cOsdItem(text, osUnknown, true), command(command) {
  assert(text != __null);
  assert(command != Command::NONE);
}

CommandItem::~CommandItem() {}

Command CommandItem::get_command() const { return command; }

namespace {
struct Entry {
  const char* phrase;
  Command command;
};

const Entry ENTRIES[] = {
    {"Generate a new puzzle", Command::GENERATE},
    {"Load a puzzle", Command::LOAD},
    {"Save the puzzle", Command::SAVE},
    {"Reset the puzzle", Command::RESET},
    {"Open setup menu", Command::SETUP},
    {"Exit", Command::EXIT},
};
}  // namespace

CommandMenu::CommandMenu() : cOsdMenu(translate("Commands")), command(Command::NONE) {
  SetHasHotkeys();
  for (const Entry& entry : ENTRIES)
    Add(new CommandItem(hk(translate(entry.phrase)), entry.command));
}

CommandMenu::~CommandMenu() {}

eOSState CommandMenu::ProcessKey(eKeys key) {
  eOSState state = cOsdMenu::ProcessKey(key);
  if (state != osUnknown) return state;
  if (key == kOk) {
    CommandItem* entry = static_cast<CommandItem*>(Get(Current()));
    // Without a current row, command stays NONE, the same result as leaving the menu without a
    // choice.
    if (entry) command = entry->get_command();
    return osBack;
  }
  return osContinue;
}

Command CommandMenu::get_selected_command() const { return command; }

}  // namespace ZiforaPlugin
