#include "vdr/skincolumns.h"

#include <algorithm>
#include <string>

namespace ZiforaPlugin {

namespace {

// Tab() is for the skins; a derived class may name it.
struct TabReader : cSkinDisplayMenu {
  static int tab(cSkinDisplayMenu* menu, int n) { return (menu->*(&TabReader::Tab))(n); }
};

}  // namespace

SkinColumns::SkinColumns() {
  display = dynamic_cast<cSkinDisplayMenu*>(cSkinDisplay::Current());
  if (!display) return;
  text_font = display->GetTextAreaFont(false);
  if (!text_font) text_font = cFont::GetFont(fontOsd);
  text_width = display->GetTextAreaWidth();
  if (text_width <= 0) {
    // A skin that does not tell: its editable width beside the first tab.
    probe({1});
    text_width = char_width() + display->EditableWidth();
  }
}

SkinColumns::Tabs SkinColumns::probe(const Columns& columns) {
  Tabs tabs;
  if (!display) return tabs;
  display->SetTabs(columns[0], columns[1], columns[2], columns[3], columns[4]);
  int count = 0;
  while (count < TAB_COLUMNS && columns[count]) count++;
  display->SetItem(std::string(count, '\t').c_str(), 0, false, false);
  for (int n = 0; n < TAB_COLUMNS; n++) tabs.offsets[n] = TabReader::tab(display, n + 1);
  tabs.last_width = display->EditableWidth();
  return tabs;
}

int SkinColumns::offset(const Columns& columns, const Tabs& tabs, int n) const {
  if (tabs.offsets[n] > 0) return tabs.offsets[n];
  // VDR's own reckoning: whole average characters.
  int characters = 0;
  for (int i = 0; i <= n; i++) characters += columns[i];
  return characters * char_width();
}

}  // namespace ZiforaPlugin
