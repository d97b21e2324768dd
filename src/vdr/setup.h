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
  enum Setting {
    DIFFICULTY,
    GIVENS_COUNT,
    SYMMETRIC,
    MARK_ERRORS,
    MARK_AMBIGUOUS,
    PATTERN,
    DIGITS,
    CLEAR_MARKS,
    TRANSPARENCY,
    LOOK,
    REMOVE_NOTES,
    HIGHLIGHT,
    SETTINGS
  };
  // The settings shown: the count of givens only where it decides the puzzle.
  std::vector<Setting> shown() const;
  // The layout for the shown settings in the skin's font and width.
  SetupLayout measured();
  // The items anew, the current one on the same setting.
  void build();
  cOsdItem* item(Setting setting, ValuePlace place);

  SetupData& setup;
  SetupData data;
  const char* looks[2];
  // The values of "Mark errors", translated.
  const char* mark_errors[3];
  // The difficulty item's texts, translated.
  const char* difficulties[DIFFICULTY_MAX - DIFFICULTY_MIN + 1];
  std::string labels[SETTINGS];
  SetupLayout layout;
  // The items by setting, of the items built last; null where not shown.
  cOsdItem* items[SETTINGS] = {};
};

}  // namespace ZiforaPlugin

#endif
