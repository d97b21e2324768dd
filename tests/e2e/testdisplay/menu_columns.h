// What the skin's menu display uses for its items: the pixel offset of its
// first tab, the width it leaves right of it, and the OSD font's widths.
#ifndef TESTDISPLAY_MENU_COLUMNS_H
#define TESTDISPLAY_MENU_COLUMNS_H

#include <vdr/tools.h>

namespace ZiforaPlugin::TestDisplay {

// "tab <pixels> editable <pixels> tabs <t1> ... <t5>" for the menu shown
// now (tabs: where the skin starts columns 1 to 5, 0 for none); 550 without one.
cString menu_columns(int& reply_code);
// The width of the text in the OSD font, in pixels.
cString text_width(const char* text, int& reply_code);

}  // namespace ZiforaPlugin::TestDisplay

#endif
