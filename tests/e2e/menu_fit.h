// Whether the menu on the screen fits the skin that draws it: every text of
// its items whole inside the box the skin gave it and inside its pixmap,
// and the columns of a row apart by at least a space of their font. Read
// from what testdisplay logs of the skin's drawing (PLUG testdisplay TEXTS).
#ifndef E2E_MENU_FIT_H
#define E2E_MENU_FIT_H

#include <cstddef>
#include <string>
#include <vector>

#include "tests/e2e/vdr_instance.h"

namespace ZiforaPlugin::E2E {

struct ShownText {
  int x = 0, y = 0, width = 0, height = 0;  // the ink, screen pixels
  int box_x = 0, box_width = 0;             // the box the skin drew it in
  int view_x = 0, view_width = 0;           // its pixmap's visible part
  int space = 0;                            // a space in its font
  std::string text;
};

std::vector<ShownText> shown_texts(VdrInstance& vdr);

// What does not fit, one line a fault: the items' texts (the parts between
// tabs) and, for a text page, the lines of its text.
std::vector<std::string> menu_faults(const MenuView& menu, const std::vector<ShownText>& texts);

// The parts of the items that are not shown whole as texts of their own.
std::vector<std::string> missing_parts(const MenuView& menu, const std::vector<ShownText>& texts);

// The setup page's settings, the count of givens among them where the
// difficulty is "by givens count".
constexpr size_t SETUP_PAGE_ITEMS = 12;

// Main menu > Setup (its last item) > Plugins (hotkey 9) > zifora, in any
// language; waits for the page with all its settings but the count of givens.
MenuView open_setup_page(VdrInstance& vdr);

}  // namespace ZiforaPlugin::E2E

#endif
