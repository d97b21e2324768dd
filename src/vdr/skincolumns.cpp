#include "vdr/skincolumns.h"

#include <algorithm>
#include <string>

namespace ZiforaPlugin {

namespace {

// Tab() is protected for the skins; a derived class may call it.
struct TabReader : cSkinDisplayMenu {
  static int tab(cSkinDisplayMenu* menu, int n) { return (menu->*(&TabReader::Tab))(n); }
};

}  // namespace

SkinColumns::SkinColumns() {
  display = dynamic_cast<cSkinDisplayMenu*>(cSkinDisplay::Current());
  if (!display) return;
  text_font = display->GetTextAreaFont(false);
  if (!text_font) text_font = cFont::GetFont(fontOsd);
  // An item without tabs leaves its whole row to its text; the text area may
  // be wider by the skin's indent of its items.
  text_width = probe({}).last_width;
  if (text_width <= 0) text_width = display->GetTextAreaWidth();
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
  // VDR's own reckoning in average characters, stretched to where the skin's
  // last column begins, as far as the last column's width tells that.
  int characters = 0, all = 0, last = 0;
  for (int i = 0; i < TAB_COLUMNS && columns[i]; i++) {
    all += columns[i];
    if (i <= n) characters += columns[i];
    last = i;
  }
  const int reckoned = characters * char_width();
  const int last_start = text_width - tabs.last_width;
  if (n > last || tabs.last_width <= 0 || all == 0 || last_start <= all * char_width())
    return reckoned;
  return (characters * last_start + all - 1) / all;
}

}  // namespace ZiforaPlugin
