// Translation: the phrase table and the gettext domain it is compiled into.
#ifndef ZIFORA_I18N_H
#define ZIFORA_I18N_H

#include "phrases.h"

namespace ZiforaPlugin {

// The plugin's gettext domain under VDR's locale directory (po/*.po).
constexpr const char* I18N_DOMAIN = "vdr-zifora";

}  // namespace ZiforaPlugin

#endif
