// The Keys page of the command menu: every key of the board and what it does.
#ifndef ZIFORA_KEYSPAGE_H
#define ZIFORA_KEYSPAGE_H

#include "vdr/host.h"

namespace ZiforaPlugin {

/// Returns a new text page in the OSD language, which OK or Back closes; the
/// caller owns it (VDR, once it is added as a submenu). For each key that a
/// front-end may not send, the page names its entry in the command menu,
/// whose notes mode entry names the opposite of notes_mode.
cOsdMenu* new_keys_page(bool notes_mode);

}  // namespace ZiforaPlugin

#endif
