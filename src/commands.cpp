#include "commands.h"

#include <cassert>
#include <cstddef>

#include "menu.h"

namespace ZiforaPlugin {

Command::Command(const char* text, MenuCommand command)
    : cOsdItem(text, osUnknown, true), command(command) {
  assert(text != __null);
  assert(command != __null);
}

Command::~Command() {}

MenuCommand Command::get_command() const { return command; }

namespace {
struct Entry {
  const char* phrase;
  MenuCommand command;
};

const Entry ENTRIES[] = {
    {"Generate a new puzzle", &Menu::generate},
    {"Load a puzzle", &Menu::load},
    {"Save the puzzle", &Menu::save},
    {"Reset the puzzle", &Menu::reset},
    {"Open setup menu", &Menu::open_setup},
    {"Exit", &Menu::exit},
};
}  // namespace

CommandMenu::CommandMenu() : cOsdMenu(translate("Commands")), command(NULL) {
  SetHasHotkeys();
  for (const Entry& entry : ENTRIES)
    Add(new Command(hk(translate(entry.phrase)), entry.command));
}

CommandMenu::~CommandMenu() {}

eOSState CommandMenu::ProcessKey(eKeys key) {
  eOSState state = cOsdMenu::ProcessKey(key);
  if (state != osUnknown) return state;
  if (key == kOk) {
    Command* entry = static_cast<Command*>(Get(Current()));
    if (entry) command = entry->get_command();
    return osBack;
  }
  return osContinue;
}

MenuCommand CommandMenu::get_selected_command() const { return command; }

}  // namespace ZiforaPlugin
