/*
 * Shows the saved puzzles as a menu in which one can be chosen, deleted or given a new
 * description. The constructor loads the file and, in save mode, appends the new puzzle and opens
 * the editor on it. Edits and deletions change list in memory first, then refresh() rebuilds the
 * rows and rewrite() saves. Rows and list keep the same order, so Current() indexes both.
 */
#include "list.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <string>

#include "listformat.h"

namespace ZiforaPlugin {

// ListLine

ListLine::ListLine() = default;

ListLine::ListLine(const char* zifora, const char* description) {
  assert(zifora != __null);
  assert(description != __null);
  this->zifora = zifora;
  this->description = description;
}

ListLine::~ListLine() = default;

bool ListLine::Parse(const char* s) {
  std::string z;
  std::string d;
  const bool ok = parse_list_line(s, z, d);
  // cString copies the text, so the members outlive z and d; they are set even when false is
  // returned.
  zifora = z.c_str();
  description = d.c_str();
  assert((const char*)zifora != __null);
  assert((const char*)description != __null);
  return ok;
}

bool ListLine::Save(FILE* f) const {
  return write_list_line(f, zifora, description);
}

const char* ListLine::get_zifora() const {
  assert((const char*)zifora != __null);
  return zifora;
}

const char* ListLine::get_description() const {
  assert((const char*)description != __null);
  return description;
}

void ListLine::set_description(const char* new_description) {
  assert(new_description != __null);
  // Leading blanks go, as in Parse(), so the text in memory equals what a reload gives.
  description = skip_blank_codes(new_description);
}

// ListMenu

ListMenu::ListMenu(const char* file_name, const char* puzzle_text)
    : cOsdMenu(translate("Zifora list")),
      selected(-1),
      save_mode(puzzle_text != NULL),
      file_name(file_name),
      file_read(false) {
  // Must precede list.Add(), because cConfig::Load() clears the list.
  load();
  if (save_mode)
    list.Add(new ListLine(puzzle_text, ""));
  refresh();
  if (save_mode) {
    // The new line is the last row: after 3 stored lines it is row 3, which Current() then gives
    // to the editor.
    SetCurrent(Get(Count() - 1));
    AddSubMenu(new ListEdit(*list.Get(Current())));
    ProcessKey(kRight);
  }
}

ListMenu::~ListMenu() = default;

void ListMenu::load() {
  // file_read stays false without a name, so rewrite() saves nothing.
  if (!*file_name)
    return;
  switch (probe_list_file(file_name)) {
    // A missing file counts as read, which lets rewrite() create it.
    case ListFileState::MISSING:
    case ListFileState::READABLE:
      list.Load(file_name, false, false);
      file_read = true;
      break;
    case ListFileState::UNREADABLE: {
      // Kept before Load(), whose own calls may change errno.
      const int error = errno;
      list.Load(file_name, false, false);
      esyslog("ERROR: %s cannot be read (%s), it will not be rewritten", *file_name, strerror(error));
      break;
    }
    case ListFileState::NOT_A_FILE:
      // Not opened at all, so a FIFO cannot block VDR.
      esyslog("ERROR: %s is not a regular file, it will not be read or rewritten", *file_name);
      break;
  }
}

bool ListMenu::has_current_line() const {
  return Current() >= 0 && Current() < list.Count();
}

void ListMenu::rewrite() {
  // Saving now would replace lines that were never loaded.
  if (!file_read) {
    esyslog("ERROR: %s was not read, not rewriting it", *file_name ? *file_name : "list file");
    return;
  }
  dsyslog("Saving configfile %s", *file_name);
  if (!list.Save())
    esyslog("ERROR: could not rewrite %s", *file_name);
}

void ListMenu::refresh() {
  // Clear() forgets the current row. After the last of 5 rows is deleted, current is 4 and Count()
  // is 4, so it is not restored.
  const int current = Current();
  Clear();
  SetHasHotkeys();
  for (const ListLine* line = list.First(); line; line = list.Next(line))
    Add(new cOsdItem(hk(line->get_description()), osUnknown, true));
  if (current >= 0 && current < Count())
    SetCurrent(Get(current));
  SetHelp(translate("Button$Edit"), save_mode ? NULL : translate("Button$Load"),
          translate("Button$Delete"), translate("Button$Back"));
  Display();
}

eOSState ListMenu::ProcessKey(eKeys key) {
  if (HasSubMenu()) {
    const eOSState state = cOsdMenu::ProcessKey(key);
    // Whichever key closed the editor, the list is redrawn and saved.
    if (!HasSubMenu()) {
      refresh();
      rewrite();
    }
    return state;
  }
  if (key == kBlue)
    key = kBack;
  else if (key == kGreen && !save_mode)
    key = kOk;
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state != osUnknown)
    return state;
  switch (key) {  // plain keys only: a repeated one ends in the default
    case kOk:
      // In save mode selected stays -1, so get_selected_zifora() returns null.
      if (!save_mode && has_current_line())
        selected = Current();
      return osBack;
    case kRed:
      if (has_current_line())
        return AddSubMenu(new ListEdit(*list.Get(Current())));
      return osContinue;
    case kYellow:
      if (has_current_line())
        list.Del(list.Get(Current()));
      refresh();
      rewrite();
      return osContinue;
    default:
      return osContinue;
  }
}

const char* ListMenu::get_selected_zifora() const {
  if (selected < 0 || selected >= list.Count())
    return NULL;
  // The text belongs to the line in list, so it must not be used after this menu is gone.
  return list.Get(selected)->get_zifora();
}

// ListEdit

ListEdit::ListEdit(ListLine& line) : cOsdMenu(translate("Edit zifora list"), 15), line(line) {
  // The field edits this copy, cut to 99 bytes, and line stays unchanged until kOk.
  strn0cpy(buffer, line.get_description(), sizeof buffer);
  Add(new cMenuEditStrItem(translate("Description"), buffer, sizeof buffer, translate(FileNameChars)));
}

ListEdit::~ListEdit() = default;

eOSState ListEdit::ProcessKey(eKeys key) {
  const eOSState state = cOsdMenu::ProcessKey(key);
  // osUnknown means the field did not use kOk itself, as it does to end text entry.
  if (state == osUnknown && key == kOk) {
    line.set_description(buffer);
    return osBack;
  }
  return state;
}

}  // namespace ZiforaPlugin
