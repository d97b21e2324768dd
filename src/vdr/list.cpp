/*
 * Shows the saved puzzles as a menu and carries each change back to the list file. The file's
 * lines become list entries, and only the readable ones become menu items, so an item index has to
 * be turned into a line by counting. A change is not written from the list in memory: it is
 * described by the line's old content and applied to the file as it is at that moment, and the
 * list is then rebuilt from the result. Rebuilding frees the old entries, so no pointer to a line
 * may be kept across store().
 */
#include "vdr/list.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/filelock.h"
#include "game/listfile.h"
#include "game/listformat.h"
#include "game/safefile.h"
#include "vdr/i18n.h"

namespace ZiforaPlugin {

namespace {

// Returns as much of a description as the editor takes, cut on a character
// boundary if VDR runs in UTF-8.
std::string description_start(const char* description) {
  // The buffer's last byte is for the terminating zero, which leaves 99. A two-byte character
  // starting at the 99th byte would be split, so the copy then ends after 98 bytes.
  const bool utf8 = cCharSetConv::SystemCharacterTable() == nullptr;
  return std::string(description, text_prefix(description, ListEdit::BUFFER_SIZE - 1, utf8));
}

}  // namespace

// ListLine

ListLine::ListLine() = default;

ListLine::ListLine(const char* zifora, const char* description) {
  assert(zifora != __null);
  assert(description != __null);
  this->zifora = zifora;
  this->description = description;
}

ListLine::~ListLine() = default;

ListLine* ListLine::unreadable(const std::string& raw) {
  // An empty raw text would make the line count as readable, since is_readable() only tests
  // whether kept is empty.
  assert(!raw.empty());
  ListLine* line = new ListLine;
  line->kept = raw;
  return line;
}

// Only for readable lines: an unreadable one has neither text, and the assertion here and in
// get_description() would fail.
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
  description = skip_blank_codes(new_description);
}

// ListMenu

ListMenu::ListMenu(const char* file_name, const char* puzzle_text)
    : cOsdMenu(tr("Zifora list")),
      selected(-1),
      save_mode(puzzle_text != nullptr),
      file_name(file_name),
      file_read(false),
      edited(nullptr),
      edited_is_new(false) {
  const bool too_large = !load();
  // So far the new line exists in memory only; editor_closed() sends it to the file.
  if (save_mode) list.Add(new ListLine(puzzle_text, ""));
  refresh();
  if (too_large) Skins.Message(mtError, tr("The list of puzzles is too large"));
  if (save_mode) {
    SetCurrent(Get(Count() - 1));
    open_editor(list.Last(), true);
    // Goes through the submenu branch to the editor just opened, so that the player can start
    // typing without pressing a key first.
    ProcessKey(kRight);
  }
}

ListMenu::~ListMenu() = default;

// The result only tells whether the file was too large. Other failures return true as well, and it
// is file_read that keeps store() from writing. A missing file counts as read with no lines, so a
// puzzle can still be saved.
bool ListMenu::load() {
  if (!*file_name) return true;
  std::vector<std::string> lines;
  const ListFileState state = read_list_file(file_name, lines);
  // Taken at once, because logging may change errno.
  const int error = errno;
  if (state != ListFileState::MISSING) isyslog("loading %s", *file_name);
  if (!file_state_ok(state, error)) return state != ListFileState::TOO_LARGE;
  take_lines(lines, true);
  file_read = true;
  return true;
}

bool ListMenu::file_state_ok(ListFileState state, int error) const {
  switch (state) {
    case ListFileState::MISSING:
    case ListFileState::READABLE:
      return true;
    case ListFileState::UNREADABLE:
      esyslog("ERROR: %s cannot be read (%s), it will not be rewritten", *file_name,
              strerror(error));
      return false;
    case ListFileState::NOT_A_FILE:
      // The file is not opened at all, so a FIFO cannot block VDR.
      esyslog("ERROR: %s is not a regular file, it will not be read or rewritten", *file_name);
      return false;
    case ListFileState::TOO_LARGE:
      esyslog(
          "ERROR: %s is larger than %zu bytes or has a line longer than %zu bytes, it will not be "
          "read or rewritten",
          *file_name, MAX_LIST_FILE_BYTES, MAX_LIST_LINE_BYTES);
      return false;
  }
  return false;
}

void ListMenu::take_lines(const std::vector<std::string>& lines, bool log) {
  // Frees every line, so pointers into the list are invalid from here on.
  list.Clear();
  bool rejected = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string zifora;
    std::string description;
    switch (read_list_line(lines[i], zifora, description)) {
      case LineKind::PUZZLE:
        list.Add(new ListLine(zifora.c_str(), description.c_str()));
        break;
      case LineKind::BLANK:
        break;
      case LineKind::REJECTED:
        // The line is kept in its place and written back as it is.
        if (log) esyslog("ERROR: error in %s, line %zu", *file_name, i + 1);
        list.Add(ListLine::unreadable(lines[i]));
        rejected = true;
        break;
    }
  }
  if (rejected && log) fprintf(stderr, "vdr: error while reading '%s'\n", *file_name);
}

// Tells equal lines apart when a change is applied to the file. For the third of three identical
// lines the result is 2.
int ListMenu::occurrence(const ListLine* line) const {
  int n = 0;
  for (const ListLine* l = list.First(); l && l != line; l = list.Next(l))
    if (l->is_readable() && strcmp(l->get_zifora(), line->get_zifora()) == 0 &&
        strcmp(l->get_description(), line->get_description()) == 0)
      ++n;
  return n;
}

// Unreadable lines do not use up the index. With puzzle A, a rejected line and puzzle B, index 1
// gives B. An index beyond the last item gives null.
ListLine* ListMenu::line_at(int index) const {
  for (const ListLine* line = list.First(); line; line = list.Next(line))
    if (line->is_readable() && index-- == 0) return const_cast<ListLine*>(line);
  return nullptr;
}

bool ListMenu::has_current_line() const { return Current() >= 0 && Current() < Count(); }

void ListMenu::open_editor(ListLine* line, bool new_line) {
  edited = line;
  edited_is_new = new_line;
  // The editor writes into the line itself, so the old description is needed later to find the
  // line in the file.
  edited_description = line->get_description();
  AddSubMenu(new ListEdit(*line));
}

// However the editor closed, the change goes to the file as it is now. The
// menu shows the line as edited at once (VDR has just shown it as it was),
// and then what the file holds, with the line stored or not.
void ListMenu::editor_closed() {
  refresh();
  ListLineChange change;
  change.zifora = edited->get_zifora();
  if (edited_is_new) {
    change.kind = ListLineChange::ADD;
    change.description = edited->get_description();
    // Frees the temporary line. If the write succeeds, the line comes back from the file; if not,
    // it is gone from the menu too.
    list.Del(edited);
  } else {
    change.kind = ListLineChange::DESCRIBE;
    change.new_description = edited->get_description();
    // The old description is put back before occurrence() counts, since the file still holds the
    // line in its old form.
    edited->set_description(edited_description);
    change.description = edited->get_description();
    change.occurrence = occurrence(edited);
  }
  edited = nullptr;
  // Stays -1 if store() is refused before the change is applied, and refresh() then keeps the
  // current item.
  int changed = -1;
  const bool stored = store(change, &changed);
  refresh(changed);
  if (!stored) show_not_saved();
}

bool ListMenu::store(const ListLineChange& change, int* changed) {
  // Writing after a failed read could replace puzzles that were never loaded.
  if (!file_read) {
    esyslog("ERROR: %s was not read, not rewriting it", *file_name ? *file_name : "list file");
    return false;
  }
  if (ZiforaPlugin::is_read_only(file_name)) {
    esyslog("ERROR: %s is read-only, not rewriting it", *file_name);
    return false;
  }
  dsyslog("Saving configfile %s", *file_name);
  const ListWriteResult result = change_list_file(
      file_name, LOCK_WAIT_MS,
      [&](std::vector<std::string>& lines) { return apply_list_change(change, lines, changed); });
  switch (result.status) {
    case ListWrite::WRITTEN:
      take_lines(result.lines, false);
      return true;
    case ListWrite::UNCHANGED:
      esyslog("ERROR: could not rewrite %s: the line is no longer in it", *file_name);
      take_lines(result.lines, false);
      return false;
    // Here and for a file that could not be read, the list in memory stays as it was; the other
    // results replace it with the lines returned.
    case ListWrite::LOCKED:
      esyslog("ERROR: could not rewrite %s: %s", *file_name, result.error.c_str());
      return false;
    case ListWrite::NOT_READ:
      file_state_ok(result.state, result.read_errno);
      return false;
    case ListWrite::NOT_WRITTEN:
      esyslog("ERROR: could not rewrite %s: %s", *file_name, result.error.c_str());
      take_lines(result.lines, false);
      return false;
  }
  return false;
}

void ListMenu::show_not_saved() { Skins.Message(mtError, tr("Cannot save the list of puzzles")); }

void ListMenu::refresh(int current) {
  // Has to be read before Clear(), which forgets the current item.
  if (current < 0) current = Current();
  Clear();
  SetHasHotkeys();
  for (const ListLine* line = list.First(); line; line = list.Next(line))
    if (line->is_readable())
      Add(new cOsdItem(hk(description_start(line->get_description()).c_str()), osUnknown, true));
  // After the last of three items is deleted, current is 2 and Count() is 2, so no item is chosen
  // here.
  if (current >= 0 && current < Count()) SetCurrent(Get(current));
  SetHelp(trVDR("Button$Edit"), save_mode ? nullptr : tr("Button$Load"), trVDR("Button$Delete"),
          tr("Button$Back"));
  Display();
}

eOSState ListMenu::ProcessKey(eKeys key) {
  if (HasSubMenu()) {
    const eOSState state = cOsdMenu::ProcessKey(key);
    // The key may have closed the editor, and this is the only place where that is noticed.
    if (!HasSubMenu()) editor_closed();
    return state;
  }
  if (key == kBlue)
    key = kBack;
  else if (key == kGreen && !save_mode)
    key = kOk;
  // The items carry osUnknown as their state, so OK on an item is not consumed here and reaches
  // the switch below.
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state != osUnknown) return state;
  switch (key) {  // Plain keys only: a repeated key ends in the default.
    case kOk:
      if (!save_mode && has_current_line()) selected = Current();
      return osBack;
    case kRed:
      if (has_current_line()) open_editor(line_at(Current()), false);
      return osContinue;
    case kYellow: {
      // The line is deleted from the file as it is now; the menu then shows the file.
      const ListLine* line = has_current_line() ? line_at(Current()) : nullptr;
      ListLineChange change;
      if (line) {
        change.kind = ListLineChange::DELETE;
        change.zifora = line->get_zifora();
        change.description = line->get_description();
        change.occurrence = occurrence(line);
      }
      const bool stored = store(change);
      refresh();
      if (!stored) show_not_saved();
      return osContinue;
    }
    default:
      return osContinue;
  }
}

// The text belongs to the list's line, so it must be used before this menu is deleted.
const char* ListMenu::get_selected_zifora() const {
  const ListLine* line = selected >= 0 ? line_at(selected) : nullptr;
  return line ? line->get_zifora() : nullptr;
}

// ListEdit

ListEdit::ListEdit(ListLine& line)
    : cOsdMenu(tr("Edit zifora list"), 15),
      line(line),
      shown(description_start(line.get_description())) {
  strn0cpy(buffer, shown.c_str(), sizeof buffer);
  Add(new cMenuEditStrItem(tr("Description"), buffer, sizeof buffer, trVDR(FileNameChars)));
}

ListEdit::~ListEdit() = default;

eOSState ListEdit::ProcessKey(eKeys key) {
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state == osUnknown && key == kOk) {
    // A description longer than the editor takes stays whole if confirmed unchanged.
    if (shown != buffer) line.set_description(buffer);
    return osBack;
  }
  return state;
}

}  // namespace ZiforaPlugin
