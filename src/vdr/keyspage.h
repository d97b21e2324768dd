// The Keys page of the command menu: every key of the board and what it does.
#ifndef ZIFORA_KEYSPAGE_H
#define ZIFORA_KEYSPAGE_H

#include "vdr/host.h"

namespace ZiforaPlugin {

// A text page, in the OSD language; OK or Back closes it. The keys a
// front-end may not send name their way through the command menu, whose
// notes mode entry says the other way of notes_mode.
cOsdMenu* new_keys_page(bool notes_mode);

}  // namespace ZiforaPlugin

#endif
