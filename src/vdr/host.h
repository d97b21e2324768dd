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

/// The plugin's name: VDR's name for it and the context of its phrases.
constexpr const char* PLUGIN_NAME = "zifora";

/// Returns a new OSD for the board at (left, top) on VDR's default level, or
/// null if VDR cannot give one. The caller owns it.
inline cOsd* open_osd(int left, int top) { return cOsdProvider::NewOsd(left, top); }

/// Returns the screen's size and the OSD area on it, as VDR has them now.
inline ScreenGeometry screen_geometry() {
  ScreenGeometry screen;
  double aspect = 1;
  if (cDevice* device = cDevice::PrimaryDevice())
    device->GetOsdSize(screen.width, screen.height, aspect);
  screen.osd = {cOsd::OsdLeft(), cOsd::OsdTop(), cOsd::OsdWidth(), cOsd::OsdHeight()};
  return screen;
}

/// Returns the path of a file in the plugin's configuration directory, or an
/// empty text if VDR cannot make that directory (AddDirectory would otherwise
/// name a file in VDR's working directory). Call it on VDR's main thread.
inline cString config_file_path(const char* name) {
  const char* dir = cPlugin::ConfigDirectory(PLUGIN_NAME);
  return dir ? AddDirectory(dir, name) : cString();
}

// VDR makes its fonts again when the OSD size or the font settings change, so
// fonts are fetched at each use and never kept.
inline const cFont* fix_font() { return cFont::GetFont(fontFix); }
inline const cFont* osd_font() { return cFont::GetFont(fontOsd); }

}  // namespace ZiforaPlugin

#endif
