// The rig itself, without Zifora: VDR with testdisplay and svdrposd only.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <net/if.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/vdr_fixture.h"

namespace ZiforaPlugin::E2E {
namespace {

VdrOptions bare(std::vector<std::string> setup = {}) {
  VdrOptions options;
  options.load_zifora = false;
  options.setup = std::move(setup);
  return options;
}

bool is_png(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, sizeof magic);
  return in && std::string(magic + 1, 3) == "PNG";
}

class Rig : public VdrTest {};

TEST_F(Rig, RunsInANetworkWithLoopbackOnly) {
  std::vector<std::string> names;
  if (struct if_nameindex* list = if_nameindex()) {
    for (struct if_nameindex* i = list; i->if_index; i++) names.push_back(i->if_name);
    if_freenameindex(list);
  }
  EXPECT_EQ(names, std::vector<std::string>{"lo"});
}

TEST_F(Rig, MainMenuIsReadAndDrawnInTrueColour) {
  ASSERT_TRUE(start(bare()));
  vdr.keys({"Menu"});
  // svdrposd hears the title before the items: wait for what is checked.
  MenuView menu = vdr.wait_menu(
      [](const MenuView& m) { return m.title == "VDR" && m.has_item("Setup") && m.current == 0; },
      "VDR's main menu");
  EXPECT_TRUE(menu.has_item("Setup"));
  EXPECT_EQ(menu.current, 0);
  OsdView osd = vdr.wait_osd([](const OsdView& o) { return !o.areas.empty(); });
  ASSERT_EQ(osd.areas.size(), 1u);
  EXPECT_TRUE(osd.true_color);
  EXPECT_EQ(osd.areas[0].bpp, 32);
  // The skin paints its frame opaque; nothing is drawn outside the OSD.
  EXPECT_EQ(vdr.pixel(osd.left + 2, osd.top + 2) >> 24, 0xFFu);
  EXPECT_EQ(vdr.pixel(osd.left - 1, osd.top - 1), 0u);
  EXPECT_TRUE(is_png(vdr.snapshot("main-menu")));

  vdr.keys({"Down"});
  EXPECT_EQ(vdr.wait_menu([](const MenuView& m) { return m.current == 1; }).current, 1);
  vdr.keys({"Back"});
  EXPECT_FALSE(vdr.wait_menu([](const MenuView& m) { return !m.open; }).open);
  vdr.wait_no_osd();
}

TEST_F(Rig, PaletteOsdKeepsItsColours) {
  ASSERT_TRUE(start(bare()));
  ASSERT_EQ(vdr.command("PLUG testdisplay DEMO on").code, 900);
  OsdView osd = vdr.wait_osd([](const OsdView& o) { return o.areas.size() == 1; });
  EXPECT_FALSE(osd.true_color);
  ASSERT_EQ(osd.areas.size(), 1u);
  EXPECT_EQ(osd.areas[0].bpp, 4);
  EXPECT_EQ(osd.areas[0].width, 410);
  EXPECT_EQ(osd.areas[0].height, 410);
  EXPECT_EQ(osd.left, 155);
  EXPECT_EQ(osd.top, 83);
  EXPECT_EQ(vdr.pixel(155, 83), 0xFF112233u);
  EXPECT_EQ(vdr.pixel(155 + 204, 83 + 409), 0xFF112233u);
  EXPECT_EQ(vdr.pixel(155 + 205, 83), 0x80FF0000u);
  EXPECT_EQ(vdr.pixel(155 + 409, 83 + 409), 0x80FF0000u);
  EXPECT_EQ(vdr.pixel(155 + 410, 83), 0u);
  EXPECT_EQ(vdr.pixel(154, 83), 0u);
  EXPECT_TRUE(is_png(vdr.snapshot("palette")));
  vdr.command("PLUG testdisplay DEMO off");
  vdr.wait_no_osd();
}

TEST_F(Rig, MenusSpeakTheSeededLanguage) {
  ASSERT_TRUE(start(bare({"OSDLanguage = de_DE"})));
  vdr.keys({"Menu"});
  MenuView menu = vdr.wait_menu(
      [](const MenuView& m) { return m.title == "VDR" && m.has_item("Einstellungen"); },
      "VDR's main menu in German");
  EXPECT_TRUE(menu.has_item("Einstellungen")) << "German VDR catalogue not found";
}

// PRESS answers once VDR has handled the key and flushed what it drew, so
// its effect is there without polling; also for a key that changes nothing.
TEST_F(Rig, PressAnswersOnceTheKeyIsHandled) {
  ASSERT_TRUE(start(bare()));
  ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Menu").code, 900);
  MenuView menu = vdr.menu();
  EXPECT_EQ(menu.title, "VDR");
  EXPECT_TRUE(menu.has_item("Setup"));
  std::vector<OsdView> shown = vdr.osds();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0].flushes, 0u);
  EXPECT_EQ(vdr.pixel(shown[0].left + 2, shown[0].top + 2) >> 24, 0xFFu);

  ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Down").code, 900);
  EXPECT_EQ(vdr.menu().current, 1);
  ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Back").code, 900);
  EXPECT_TRUE(vdr.osds().empty());
  EXPECT_EQ(vdr.command("PLUG testdisplay PRESS Back").code, 900);  // nothing open: nothing changes
  EXPECT_EQ(vdr.command("PLUG testdisplay PRESS Nokey").code, 504);
  EXPECT_EQ(vdr.command("PLUG testdisplay PRESS").code, 501);
}

// While VDR opens and closes its main menu over and over, every menu read
// is either nothing or the whole menu: never a title without its items.
TEST_F(Rig, MenuReadsNeverCatchAMenuHalfBuilt) {
  ASSERT_TRUE(start(bare()));
  ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Menu").code, 900);
  const MenuView whole = vdr.menu();
  ASSERT_GT(whole.items.size(), 3u);
  int open = 0;
  for (int round = 0; round < 30; round++) {
    ASSERT_EQ(vdr.command("HITK Back Menu").code, 250);  // queued: read while VDR handles them
    // Reads while VDR works through the keys, and on until the menu the last
    // key opens is seen: every round then compares at least one menu.
    bool seen = false;
    for (int i = 0; i < 8 || (!seen && i < 2000); i++) {
      const MenuView m = vdr.menu();
      if (!m.open) continue;
      seen = true;
      ++open;
      ASSERT_EQ(m.title, whole.title) << "round " << round << ", read " << i;
      ASSERT_EQ(m.items, whole.items) << "round " << round << ", read " << i;
      ASSERT_EQ(m.current, whole.current) << "round " << round << ", read " << i;
    }
    ASSERT_TRUE(seen) << "round " << round << ": the menu never opened";
    // Handled in turn: the queue is empty again, whatever the machine's load.
    ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Back").code, 900);
    ASSERT_EQ(vdr.command("PLUG testdisplay PRESS Menu").code, 900);
  }
  EXPECT_GT(open, 0);
}

TEST_F(Rig, SetupConfIsWrittenAtExit) {
  ASSERT_TRUE(start(bare({"OSDLanguage = it_IT"})));
  vdr.stop();
  EXPECT_EQ(vdr.setup_values()["OSDLanguage"], "it_IT");
  EXPECT_EQ(vdr.setup_values()["ChannelInfoTime"], "1");
}

// A second OSD is refused by VDR with an ERROR line: stop() must report it
// unless the test allows it.
TEST_F(Rig, ErrorLinesFailTheTestUnlessAllowed) {
  for (bool allowed : {false, true}) {
    VdrOptions options = bare();
    if (allowed) options.allowed_errors = {"attempt to open OSD while it is already open"};
    ASSERT_TRUE(start(options));
    vdr.keys({"Menu"});
    vdr.wait_osd([](const OsdView&) { return true; }, "VDR's main menu");
    vdr.command("PLUG testdisplay DEMO on");
    ASSERT_TRUE(
        vdr.poll([&] { return vdr.log().find("attempt to open OSD") != std::string::npos; }));
    if (allowed)
      vdr.stop();
    else
      EXPECT_NONFATAL_FAILURE(vdr.stop(), "VDR logged");
  }
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
