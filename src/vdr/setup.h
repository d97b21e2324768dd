// The setup page: an item for every setting, on a copy of the settings, all
// stored on OK. The value column is placed from the skin's font and width.
#ifndef ZIFORA_SETUP_H
#define ZIFORA_SETUP_H

#include <string>
#include <vector>

#include "game/setupdata.h"
#include "game/setuplayout.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

class SetupPage : public cMenuSetupPage {
 public:
  explicit SetupPage(SetupData& setup);
  ~SetupPage() override;

  void Display() override;
  eOSState ProcessKey(eKeys key) override;

 protected:
  void Store() override;

 private:
  // The rows of SETUP_KEYS shown, in the page's order.
  std::vector<int> shown() const;
  // The layout for the shown settings in the skin's font and width.
  SetupLayout measured();
  // The items anew, the current one on the same setting.
  void build();
  cOsdItem* item(int row, ValuePlace place);

  SetupData& setup;
  SetupData data;
  // By row of SETUP_KEYS: the label and the names of the values, translated.
  std::string labels[SETUP_KEY_COUNT];
  std::vector<const char*> names[SETUP_KEY_COUNT];
  SetupLayout layout;
  // The items by row, of the items built last; null where not shown.
  cOsdItem* items[SETUP_KEY_COUNT] = {};
};

}  // namespace ZiforaPlugin

#endif
