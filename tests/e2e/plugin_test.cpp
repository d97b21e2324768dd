// The plugin shell in a real VDR: entry, version, settings, setup page, phrases.
#include <gtest/gtest.h>

#include "vdr_instance.h"

namespace ZiforaPlugin::E2E {
namespace {

TEST(PluginEntry, MainMenuListsZifora) {
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  vdr.keys({"Menu"});
  EXPECT_TRUE(vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }).has_item("Zifora"));
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
