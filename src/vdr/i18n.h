// Translation as VDR's plugins do it: tr() looks a phrase up in the plugin's
// catalogue (gettext domain "vdr-zifora", made from po/*.po), trVDR() in VDR's
// own catalogue for the texts VDR translates itself ("Commands",
// "Button$Edit", "Button$Delete" and FileNameChars). trNOOP, and PHRASE in
// plain code, mark phrases that are looked up where they are shown. A phrase
// without a translation shows its English key without a prefix up to "$".
#ifndef ZIFORA_I18N_H
#define ZIFORA_I18N_H

#include "engine/phrases.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// Returns a phrase translated by the plugin's catalogue, or else by VDR's own
/// ("Commands", "yes").
inline const char* translate(const char* phrase) {
  const char* text = tr(phrase);
  return text != phrase ? text : trVDR(phrase);
}

}  // namespace ZiforaPlugin

#endif
