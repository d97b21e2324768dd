// The setup page: an item for every setting, edited on a copy of the
// settings, all of which are stored on OK. The value column is placed by the
// skin's font and width.
#ifndef ZIFORA_SETUP_H
#define ZIFORA_SETUP_H

#include <string>
#include <vector>

#include "game/setupdata.h"
#include "game/setuplayout.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// The plugin's page in VDR's setup menu.
class SetupPage : public cMenuSetupPage {
 public:
  /// Edits a copy of setup and stores it into setup on OK; setup must outlive the page.
  explicit SetupPage(SetupData& setup);
  ~SetupPage() override;

  void Display() override;
  eOSState ProcessKey(eKeys key) override;

 protected:
  void Store() override;

 private:
  // Returns the rows of SETUP_KEYS shown, in the page's order.
  std::vector<int> shown() const;
  // Returns the layout for the shown settings in the skin's font and width.
  SetupLayout measured();
  // Builds the items again, with the current item on the same setting.
  void build();
  cOsdItem* item(int row, ValuePlace place);

  SetupData& setup;
  SetupData data;
  // For each row of SETUP_KEYS: the label and the names of the values, translated.
  std::string labels[SETUP_KEY_COUNT];
  std::vector<const char*> names[SETUP_KEY_COUNT];
  SetupLayout layout;
  // The items built last, by row; null where a row is not shown.
  cOsdItem* items[SETUP_KEY_COUNT] = {};
};

}  // namespace ZiforaPlugin

#endif
