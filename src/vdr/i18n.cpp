#include "i18n.h"

#include <cstring>

#include "host.h"

namespace ZiforaPlugin {

const char* translate(const char* key) {
  if (!key) return key;
  // VDR answers with the key after its "$" prefix when it has no translation.
  const char* dollar = strchr(key, '$');
  const char* untranslated = dollar ? dollar + 1 : key;
  const char* own = I18nTranslate(key, I18N_DOMAIN);
  if (own != untranslated) return own;
  return I18nTranslate(key);
}

}  // namespace ZiforaPlugin
