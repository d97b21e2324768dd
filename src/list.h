// The saved puzzle list: the list file's lines, the list menu and the
// description editor.
#ifndef ZIFORA_LIST_H
#define ZIFORA_LIST_H

#include <cstdint>
#include <cstdio>

#include "host.h"

namespace ZiforaPlugin {

// One line of the list file: a puzzle text and its description.
class ListLine : public cListObject {
 public:
  ListLine();
  ListLine(const char* zifora, const char* description);
  ~ListLine() override;

  bool Parse(const char* s);
  bool Save(FILE* f) const;

  const char* get_zifora() const;
  const char* get_description() const;
  void set_description(const char* new_description);

 private:
  cString zifora;
  cString description;
};

// The list of saved puzzles, in load mode (puzzle_text null) or in save mode.
class ListMenu : public cOsdMenu {
 public:
  ListMenu(const char* file_name, const char* puzzle_text);
  ~ListMenu() override;
  eOSState ProcessKey(eKeys key) override;

  void refresh();
  // The chosen puzzle text, or null when nothing was chosen.
  const char* get_selected_zifora() const;

 private:
  void load();
  bool has_current_line() const;
  void rewrite();

  cConfig<ListLine> list;
  int32_t selected;
  bool save_mode;
  cString file_name;
  // False while an existing list file could not be read: it is never replaced then.
  bool file_read;
};

// The editor of one line's description.
class ListEdit : public cOsdMenu {
 public:
  explicit ListEdit(ListLine& line);
  ~ListEdit() override;
  eOSState ProcessKey(eKeys key) override;

 private:
  static constexpr int BUFFER_SIZE = 100;
  ListLine& line;
  char buffer[BUFFER_SIZE];
};

}  // namespace ZiforaPlugin

#endif
