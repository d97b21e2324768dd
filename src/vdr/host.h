// What Zifora takes from VDR, in one place, with the small adaptations that
// VDR 2.6 needs beyond the plugin interface the rest of the code is written for.
#ifndef ZIFORA_HOST_H
#define ZIFORA_HOST_H

#include <vdr/config.h>
#include <vdr/device.h>
#include <vdr/font.h>
#include <vdr/i18n.h>
#include <vdr/interface.h>
#include <vdr/keys.h>
#include <vdr/menu.h>
#include <vdr/menuitems.h>
#include <vdr/osd.h>
#include <vdr/osdbase.h>
#include <vdr/plugin.h>
#include <vdr/skins.h>
#include <vdr/tools.h>

#include "screen/layout.h"

namespace ZiforaPlugin {

// The plugin's name: VDR's name for it and the context of its phrases.
constexpr const char* PLUGIN_NAME = "zifora";

// The board's OSD at (left, top) on VDR's default level; null when VDR has none.
inline cOsd* open_osd(int left, int top) { return cOsdProvider::NewOsd(left, top); }

// The screen's size and the OSD area on it, as VDR has them now.
inline ScreenGeometry screen_geometry() {
  ScreenGeometry screen;
  double aspect = 1;
  if (cDevice* device = cDevice::PrimaryDevice())
    device->GetOsdSize(screen.width, screen.height, aspect);
  screen.osd = {cOsd::OsdLeft(), cOsd::OsdTop(), cOsd::OsdWidth(), cOsd::OsdHeight()};
  return screen;
}

// A file of the plugin's configuration directory; empty when VDR cannot
// make that directory (AddDirectory would otherwise name one in VDR's
// working directory). Call from the main thread.
inline cString config_file_path(const char* name) {
  const char* dir = cPlugin::ConfigDirectory(PLUGIN_NAME);
  return dir ? AddDirectory(dir, name) : cString();
}

// VDR recreates its fonts when the OSD size or font settings change, so fonts
// are fetched at each use and never kept.
inline const cFont* fix_font() { return cFont::GetFont(fontFix); }
inline const cFont* osd_font() { return cFont::GetFont(fontOsd); }

}  // namespace ZiforaPlugin

#endif
