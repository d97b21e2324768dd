// What the skin of the shown menu makes of tab columns, read from the skin
// itself: its text area's width and font, the pixel offsets of the tabs it
// sets for columns of given widths in characters, and the width it leaves for
// the last column. A skin that keeps tabs of its own (EnigmaNG) reports no
// tab offsets; for such a skin the columns follow from the width it leaves.
#ifndef ZIFORA_SKINCOLUMNS_H
#define ZIFORA_SKINCOLUMNS_H

#include <vdr/skins.h>

#include <array>

namespace ZiforaPlugin {

/// The most tab columns of a VDR menu item.
constexpr int TAB_COLUMNS = 5;
/// Column widths in average characters; 0 ends the list.
using Columns = std::array<int, TAB_COLUMNS>;

/// Reads the shown menu's skin. Use it on VDR's main thread while the menu is shown.
class SkinColumns {
 public:
  /// Reads the menu display shown now; valid() is false if there is none.
  SkinColumns();
  bool valid() const { return display != nullptr; }
  const cFont* font() const { return text_font; }
  /// Returns the width in pixels of an item's row from its text's start.
  int width() const { return text_width; }
  int char_width() const { return cSkinDisplay::AvgCharWidth(); }
  /// The tab offsets the skin sets for some columns (0 where it keeps its own
  /// tabs), and the width it leaves to the right of the last tab, in pixels.
  struct Tabs {
    Columns offsets{};
    int last_width = 0;
  };
  /// Returns the tabs the skin sets for these columns. The skin draws a probe
  /// item on the menu's first row, so the menu must be displayed again afterwards.
  Tabs probe(const Columns& columns);
  /// Returns where the tab after column n begins, in pixels to the right of
  /// the item's start: as the skin reports it, or else as VDR reckons columns.
  int offset(const Columns& columns, const Tabs& tabs, int n) const;

 private:
  cSkinDisplayMenu* display = nullptr;
  const cFont* text_font = nullptr;
  int text_width = 0;
};

}  // namespace ZiforaPlugin

#endif
