#include "commands.h"

#include <cassert>
#include <cstddef>

namespace ZiforaPlugin {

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
    {"Undo", Command::UNDO},
    {"Redo", Command::REDO},
    {"Fill in all notes", Command::FILL_NOTES},
    {"Clear all notes", Command::CLEAR_NOTES},
    {"Hint", Command::HINT},
};
}  // namespace

CommandMenu::CommandMenu(bool notes_mode)
    : cOsdMenu(translate("Commands")), command(Command::NONE) {
  SetHasHotkeys();
  for (const Entry& entry : ENTRIES)
    Add(new CommandItem(hk(translate(entry.phrase)), entry.command));
  const char* mode = notes_mode ? translate("Notes mode off") : translate("Notes mode on");
  Add(new CommandItem(hk(mode), Command::NOTES_MODE));
}

CommandMenu::~CommandMenu() {}

eOSState CommandMenu::ProcessKey(eKeys key) {
  eOSState state = cOsdMenu::ProcessKey(key);
  if (state != osUnknown) return state;
  if (key == kOk) {
    CommandItem* entry = static_cast<CommandItem*>(Get(Current()));
    if (entry) command = entry->get_command();
    return osBack;
  }
  return osContinue;
}

Command CommandMenu::get_selected_command() const { return command; }

}  // namespace ZiforaPlugin
