// The Keys page of the command menu: every key of the board and what it does.
#ifndef ZIFORA_KEYSPAGE_H
#define ZIFORA_KEYSPAGE_H

#include "vdr/host.h"

namespace ZiforaPlugin {

// A text page, in the OSD language; OK or Back closes it.
cOsdMenu* new_keys_page();

}  // namespace ZiforaPlugin

#endif
