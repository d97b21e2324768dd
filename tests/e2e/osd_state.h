// What the tests read back from VDR's screen: the menu as vdr-plugin-svdrposd
// reports it (PLUG svdrposd LSTO) and the OSDs as testdisplay reports them.
#ifndef E2E_OSD_STATE_H
#define E2E_OSD_STATE_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/svdrp_client.h"

namespace ZiforaPlugin::E2E {

struct MenuView {
  bool open = false;                     // false when svdrposd answers 930 (nothing shown)
  std::string title;                     // T:
  std::vector<std::string> items;        // I: and S:, trimmed; edit items read "Label:\tvalue"
  int current = -1;                      // index of the S: item
  std::string red, green, yellow, blue;  // R: G: Y: B:
  std::string message;                   // M:
  std::string text;                      // X: lines joined by "\n"

  // Index of the first item containing the text, or -1.
  int find(const std::string& text) const;
  bool has_item(const std::string& text) const { return find(text) >= 0; }
  // An edit page's settings, label (without its colon) and value: items
  // "label:\tvalue", and a row "label:" with the value on the row after it.
  std::vector<std::pair<std::string, std::string>> settings() const;
  // Value of the setting (label with or without its colon).
  std::optional<std::string> value(const std::string& label) const;
  std::string current_item() const;
};

MenuView parse_menu(const Reply& lsto);

struct AreaView {
  int x, y, width, height, bpp;  // relative to the OSD's left/top
};

struct OsdView {
  unsigned level;
  bool active;
  bool true_color;
  int left, top;     // on the screen
  unsigned flushes;  // Flush calls since its areas were set: 0 = nothing shown yet
  std::vector<AreaView> areas;
};

std::vector<OsdView> parse_osds(const Reply& osds);

}  // namespace ZiforaPlugin::E2E

#endif
