#include "vdr/keyspage.h"

#include <string>

#include "vdr/i18n.h"

namespace ZiforaPlugin {

namespace {
// Returns the key's name as VDR shows it in the OSD language.
std::string key_name(eKeys key) { return cKey::ToString(key, true); }
}  // namespace

cOsdMenu* new_keys_page(bool notes_mode) {
  const std::string arrows =
      key_name(kUp) + "/" + key_name(kDown) + "/" + key_name(kLeft) + "/" + key_name(kRight);
  // A front-end (Kodi's VNSI add-on among them) may not send some keys; each
  // such key names its entry in the command menu.
  const struct {
    std::string keys;
    const char* what;
    const char* entry = nullptr;
  } lines[] = {
      {arrows, tr("Move the cursor")},
      {"0-9", tr("Enter a number; 0 empties the cell")},
      {key_name(kOk), tr("After solving: start a new puzzle")},
      {key_name(kRed), tr("Try the cell's next possible number")},
      {key_name(kGreen), tr("Mark the cell")},
      {key_name(kYellow), tr("Jump to the free cell with the fewest possible numbers")},
      {key_name(kBlue), trVDR("Commands")},
      {key_name(kInfo), tr("Notes mode on or off: the digits then set notes, 0 clears them"),
       notes_mode ? tr("Notes mode off") : tr("Notes mode on")},
      {key_name(kFastRew), tr("Undo"), tr("Undo")},
      {key_name(kFastFwd), tr("Redo"), tr("Redo")},
      {key_name(kNext), tr("Show a hint; pressed again, apply it"), tr("Hint")},
      {key_name(kBack), tr("Leave the game; it is kept")},
  };
  std::string text;
  for (const auto& line : lines) {
    text += line.keys + ": " + line.what;
    if (line.entry)
      text += std::string(" (") +
              *cString::sprintf(tr("or %s, then \"%s\""), key_name(kBlue).c_str(), line.entry) +
              ")";
    text += "\n";
  }
  return new cMenuText(tr("Keys"), text.c_str());
}

}  // namespace ZiforaPlugin
