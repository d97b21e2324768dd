// The saved puzzle list: the list file's lines, the list menu and the
// description editor. All of it runs on VDR's main thread.
#ifndef ZIFORA_LIST_H
#define ZIFORA_LIST_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/listfile.h"

#include "vdr/host.h"

namespace ZiforaPlugin {

/// One line of the list file: a puzzle text and its description, or a line
/// the list cannot read, which is kept as it was read and never shown.
class ListLine : public cListObject {
 public:
  ListLine();
  ListLine(const char* zifora, const char* description);
  ~ListLine() override;
  /// Returns a new line that holds raw, a line the list cannot read; the caller owns it.
  static ListLine* unreadable(const std::string& raw);

  const char* get_zifora() const;
  const char* get_description() const;
  void set_description(const char* new_description);
  bool is_readable() const { return kept.empty(); }

 private:
  cString zifora;
  cString description;
  std::string kept;  // An unreadable line's bytes; never empty for such a line.
};

/// The list menu of saved puzzles, in load mode (puzzle_text null) or in save
/// mode, which adds puzzle_text to the list.
class ListMenu : public cOsdMenu {
 public:
  ListMenu(const char* file_name, const char* puzzle_text);
  ~ListMenu() override;
  eOSState ProcessKey(eKeys key) override;

  /// Shows the list with item current as the current item, or, if current is
  /// -1, with the current item kept.
  void refresh(int current = -1);
  /// Returns the chosen puzzle text, or null if nothing was chosen.
  const char* get_selected_zifora() const;

 private:
  // Returns false for a list file that is too large to be loaded.
  bool load();
  // Returns false, and logs why, for a file that cannot be read as it is.
  bool file_state_ok(ListFileState state, int error) const;
  // Makes the list from these lines of the file; rejected lines are logged if log is true.
  void take_lines(const std::vector<std::string>& lines, bool log);
  // Returns how many readable lines equal to line come before it.
  int occurrence(const ListLine* line) const;
  // Returns the line shown as item index; the items are the readable lines in file order.
  ListLine* line_at(int index) const;
  bool has_current_line() const;
  void open_editor(ListLine* line, bool new_line);
  void editor_closed();
  // Applies the change to the file as it is now, under its lock, and takes
  // the lines the file then holds. Returns false, telling the player nothing,
  // if the change was refused or failed.
  bool store(const ListLineChange& change, int* changed = nullptr);
  void show_not_saved();

  cList<ListLine> list;
  int32_t selected;  // An item index.
  bool save_mode;
  cString file_name;
  // False while an existing list file could not be read or was too large,
  // and if there is no list file; nothing is written then.
  bool file_read;
  // The line in the editor, and what to undo if it cannot be stored.
  ListLine* edited;
  bool edited_is_new;
  cString edited_description;
};

/// The editor of one line's description.
class ListEdit : public cOsdMenu {
 public:
  /// A description is edited, and shown in the list, as its whole characters
  /// within the first 99 bytes; the file keeps it whole.
  static constexpr int BUFFER_SIZE = 100;

  /// Edits line's description; OK stores it into line, which must outlive the editor.
  explicit ListEdit(ListLine& line);
  ~ListEdit() override;
  eOSState ProcessKey(eKeys key) override;

 private:
  ListLine& line;
  const std::string shown;  // The description as the editor starts with it.
  char buffer[BUFFER_SIZE];
};

}  // namespace ZiforaPlugin

#endif
