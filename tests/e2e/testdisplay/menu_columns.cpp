/*
 * Measures menu layout on demand, either from the skin's menu display now current or from the OSD
 * font. Both functions write reply_code only on failure, so on success the caller's value stands.
 */
#include "menu_columns.h"

#include <vdr/font.h>
#include <vdr/skins.h>

namespace ZiforaPlugin::TestDisplay {

namespace {

// Tab() is for the skins; a derived class may name it.
struct TabReader : cSkinDisplayMenu {
  // Naming Tab through TabReader satisfies the protected access check, while the resulting member
  // pointer belongs to the base class and so works on a menu that is no TabReader.
  static int tab(cSkinDisplayMenu* menu, int n) { return (menu->*(&TabReader::Tab))(n); }
};

}  // namespace

cString menu_columns(int& reply_code) {
  auto* menu = dynamic_cast<cSkinDisplayMenu*>(cSkinDisplay::Current());
  if (!menu) {
    reply_code = 550;
    return "no menu shown";
  }
  return cString::sprintf("tab %d editable %d tabs %d %d %d %d %d area %d", TabReader::tab(menu, 1),
                          menu->EditableWidth(), TabReader::tab(menu, 1), TabReader::tab(menu, 2),
                          TabReader::tab(menu, 3), TabReader::tab(menu, 4), TabReader::tab(menu, 5),
                          menu->GetTextAreaWidth());
}

cString text_width(const char* text, int& reply_code) {
  const cFont* font = cFont::GetFont(fontOsd);
  if (!text || !font) {
    reply_code = 501;
    return "expected: WIDTH <text>";
  }
  return cString::sprintf("%d", font->Width(text));
}

}  // namespace ZiforaPlugin::TestDisplay
