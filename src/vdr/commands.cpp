/*
 * Builds a menu from a fixed table of phrases and commands and remembers which entry OK picked.
 * ProcessKey() only stores the choice and closes the menu; the caller must then read
 * get_selected_command() before deleting it, and NONE means that nothing was chosen.
 */
#include "vdr/commands.h"

#include <cassert>
#include <cstddef>

#include "vdr/i18n.h"

namespace ZiforaPlugin {

CommandItem::CommandItem(const char* text, Command command)
    : cOsdItem(text, osUnknown, true), command(command) {
  assert(text != __null);
  // An entry with NONE would look like a menu left without a choice.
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
    {trNOOP("Generate a new puzzle"), Command::GENERATE},
    {trNOOP("Load a puzzle"), Command::LOAD},
    {trNOOP("Save the puzzle"), Command::SAVE},
    {trNOOP("Reset the puzzle"), Command::RESET},
    {trNOOP("Open setup menu"), Command::SETUP},
    {trNOOP("Exit"), Command::EXIT},
    {trNOOP("Undo"), Command::UNDO},
    {trNOOP("Redo"), Command::REDO},
    {trNOOP("Fill in all notes"), Command::FILL_NOTES},
    {trNOOP("Clear all notes"), Command::CLEAR_NOTES},
    {trNOOP("Hint"), Command::HINT},
    {trNOOP("Today's puzzle"), Command::DAILY},
    {trNOOP("Statistics"), Command::STATISTICS},
    {trNOOP("Keys"), Command::KEYS},
};
}  // namespace

CommandMenu::CommandMenu(bool notes_mode) : cOsdMenu(trVDR("Commands")), command(Command::NONE) {
  SetHasHotkeys();
  // The table's order sets the hotkeys, since hk() numbers the entries as they are added. The
  // phrases are translated here, as trNOOP only marks them.
  for (const Entry& entry : ENTRIES) Add(new CommandItem(hk(tr(entry.phrase)), entry.command));
  // TRANSLATORS: a command: it turns notes mode off (on); say what it does, not the mode's state.
  const char* mode = notes_mode ? tr("Notes mode off") : tr("Notes mode on");
  Add(new CommandItem(hk(mode), Command::NOTES_MODE));
}

CommandMenu::~CommandMenu() {}

eOSState CommandMenu::ProcessKey(eKeys key) {
  eOSState state = cOsdMenu::ProcessKey(key);
  // OK gets past this line because the items carry osUnknown; Back returns osBack here, leaving
  // NONE.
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
