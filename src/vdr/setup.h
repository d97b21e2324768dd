// The setup page: an item for every setting, on a copy of the settings, all stored on OK.
#ifndef ZIFORA_SETUP_H
#define ZIFORA_SETUP_H

#include "host.h"
#include "setupdata.h"

namespace ZiforaPlugin {

class SetupPage : public cMenuSetupPage {
 public:
  explicit SetupPage(SetupData& setup);
  ~SetupPage() override;

 protected:
  void Store() override;

 private:
  SetupData& setup;
  SetupData data;
  const char* looks[2];
  // The difficulty item's texts, translated.
  const char* difficulties[DIFFICULTY_MAX - DIFFICULTY_MIN + 1];
};

}  // namespace ZiforaPlugin

#endif
