// What the skin of the shown menu makes of tab columns, read from the skin
// itself: its text area's width and font, the pixel offsets of the tabs it
// sets for columns so many characters wide, and the width it leaves the
// last column. A skin that keeps tabs of its own (EnigmaNG) reports no tab
// offsets; there the columns follow from the width it leaves.
#ifndef ZIFORA_SKINCOLUMNS_H
#define ZIFORA_SKINCOLUMNS_H

#include <vdr/skins.h>

#include <array>

namespace ZiforaPlugin {

constexpr int TAB_COLUMNS = 5;
using Columns = std::array<int, TAB_COLUMNS>;  // in average characters, 0 ends

class SkinColumns {
 public:
  // The menu display shown now; valid() is false without one.
  SkinColumns();
  bool valid() const { return display != nullptr; }
  const cFont* font() const { return text_font; }
  int width() const { return text_width; }  // an item's row from its text's start, pixels
  int char_width() const { return cSkinDisplay::AvgCharWidth(); }
  // The tab offsets the skin sets for these columns (0 where it keeps its
  // own), and the width it leaves right of the last tab. The skin draws a
  // probe item on the menu's first row: the menu is to be displayed again.
  struct Tabs {
    Columns offsets{};
    int last_width = 0;
  };
  Tabs probe(const Columns& columns);
  // Where the tab after column n begins, pixels right of the item's start:
  // as the skin reports it, else as VDR reckons columns.
  int offset(const Columns& columns, const Tabs& tabs, int n) const;

 private:
  cSkinDisplayMenu* display = nullptr;
  const cFont* text_font = nullptr;
  int text_width = 0;
};

}  // namespace ZiforaPlugin

#endif
