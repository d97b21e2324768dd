// testdisplay: a test-only output plugin. It gives VDR a headless primary
// device whose OSD keeps its pixels, and answers SVDRP commands about them.
#include <strings.h>
#include <vdr/keys.h>
#include <vdr/plugin.h>
#include <vdr/remote.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo.h"
#include "device.h"
#include "key_sync.h"
#include "osd.h"
#include "png_writer.h"
#include "screen.h"

namespace ZiforaPlugin::TestDisplay {

class Plugin : public cPlugin {
 public:
  const char* Version() override { return "1.0"; }
  const char* Description() override { return "Headless test display"; }
  bool Initialize() override;
  void Stop() override {
    demo.request(false);
    demo.main_thread_hook();
  }
  void MainThreadHook() override {
    demo.main_thread_hook();
    KeySync::instance().main_thread_hook();
  }
  const char** SVDRPHelpPages() override;
  cString SVDRPCommand(const char* command, const char* option, int& reply_code) override;

 private:
  Demo demo;
};

bool Plugin::Initialize() {
  new Device;  // VDR owns and deletes its devices
  return true;
}

const char** Plugin::SVDRPHelpPages() {
  static const char* pages[] = {
      "SNAP <file>\n"
      "    Write the whole OSD (720x576) as an RGBA PNG file; what no OSD\n"
      "    covers is transparent black.",
      "PIXL <x> <y>\n"
      "    The colour of one screen pixel as 0xAARRGGBB.",
      "OSDS\n"
      "    The open OSDs and their areas, or \"none\".",
      "DEMO on|off\n"
      "    Open or close a 410x410 4-bpp OSD in two colours (for the rig's own tests).",
      "KEY <name> [repeat|release]\n"
      "    Put the key (a name as HITK takes it) into VDR's remote queue,\n"
      "    with VDR's repeat or release flag if asked for.",
      "PRESS <name>\n"
      "    Put the key (a name as HITK takes it) into VDR's remote queue and\n"
      "    answer once VDR has handled it and flushed what it drew.",
      "REFUSE none|area|osd\n"
      "    From now on OSDs accept every area VDR accepts (none), refuse\n"
      "    palette areas of 1..8 bpp (area), or refuse every area (osd).",
      nullptr};
  return pages;
}

namespace {

cString pixel(const char* option, int& reply_code) {
  int x, y;
  char rest;
  if (!option || sscanf(option, "%d %d %c", &x, &y, &rest) != 2 || x < 0 || y < 0 || x >= SCREEN_WIDTH ||
      y >= SCREEN_HEIGHT) {
    reply_code = 501;
    return cString::sprintf("expected: PIXL <x 0..%d> <y 0..%d>", SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
  }
  std::vector<uint32_t> pixels = Screen::instance().compose();
  return cString::sprintf("0x%08X", pixels[y * SCREEN_WIDTH + x]);
}

cString snapshot(const char* option, int& reply_code) {
  if (!option || !*option) {
    reply_code = 501;
    return "expected: SNAP <file>";
  }
  std::string why = write_png(option, SCREEN_WIDTH, SCREEN_HEIGHT, Screen::instance().compose());
  if (!why.empty()) {
    reply_code = 550;
    return cString::sprintf("cannot write %s: %s", option, why.c_str());
  }
  return option;
}

cString refuse(const char* option, int& reply_code) {
  static const struct {
    const char* name;
    Refusal refusal;
  } modes[] = {{"none", Refusal::NONE}, {"area", Refusal::PALETTE}, {"osd", Refusal::ALL}};
  for (const auto& mode : modes)
    if (option && strcasecmp(option, mode.name) == 0) {
      set_refusal(mode.refusal);
      return cString::sprintf("refusing %s", mode.name);
    }
  reply_code = 501;
  return "expected: REFUSE none|area|osd";
}

// HITK cannot send flagged keys. cRemote::Put locks the queue, so this
// thread may call it as HITK does.
cString key(const char* option, int& reply_code) {
  static const struct {
    const char* name;
    int flag;
  } flags[] = {{"", 0}, {"repeat", k_Repeat}, {"release", k_Release}};
  char name[32];
  char flag_name[16] = "";
  char rest;
  const int fields = option ? sscanf(option, "%31s %15s %c", name, flag_name, &rest) : 0;
  if (fields < 1 || fields > 2) {
    reply_code = 501;
    return "expected: KEY <name> [repeat|release]";
  }
  const eKeys plain = cKey::FromString(name);
  if (plain == kNone) {
    reply_code = 504;
    return cString::sprintf("unknown key: \"%s\"", name);
  }
  for (const auto& flag : flags)
    if (strcasecmp(flag_name, flag.name) == 0) {
      if (!cRemote::Enabled()) {
        reply_code = 550;
        return "remote control disabled";
      }
      if (!cRemote::Put(eKeys(plain | flag.flag))) {
        reply_code = 451;
        return "key queue full";
      }
      return cString::sprintf("key %s%s%s queued", name, *flag.name ? " " : "", flag.name);
    }
  reply_code = 501;
  return cString::sprintf("unknown flag: \"%s\", expected repeat or release", flag_name);
}

// KEY's plain form that waits until the key has been handled.
cString press(const char* option, int& reply_code) {
  char name[32];
  char rest;
  if (!option || sscanf(option, "%31s %c", name, &rest) != 1) {
    reply_code = 501;
    return "expected: PRESS <name>";
  }
  const eKeys key = cKey::FromString(name);
  if (key == kNone) {
    reply_code = 504;
    return cString::sprintf("unknown key: \"%s\"", name);
  }
  if (!cRemote::Enabled()) {
    reply_code = 550;
    return "remote control disabled";
  }
  switch (KeySync::instance().press(key, std::chrono::seconds(10),
                                    [] { return Screen::instance().describe() != "none"; })) {
    case KeySync::Result::HANDLED:
      return cString::sprintf("key %s handled", name);
    case KeySync::Result::QUEUE_FULL:
      reply_code = 451;
      return "key queue full";
    case KeySync::Result::TIMEOUT:
      break;
  }
  reply_code = 554;
  return cString::sprintf("key %s not handled within 10 s", name);
}

}  // namespace

cString Plugin::SVDRPCommand(const char* command, const char* option, int& reply_code) {
  if (strcasecmp(command, "PIXL") == 0) return pixel(option, reply_code);
  if (strcasecmp(command, "SNAP") == 0) return snapshot(option, reply_code);
  if (strcasecmp(command, "OSDS") == 0) return Screen::instance().describe().c_str();
  if (strcasecmp(command, "KEY") == 0) return key(option, reply_code);
  if (strcasecmp(command, "PRESS") == 0) return press(option, reply_code);
  if (strcasecmp(command, "REFUSE") == 0) return refuse(option, reply_code);
  if (strcasecmp(command, "DEMO") == 0) {
    bool open = option && strcasecmp(option, "on") == 0;
    if (!open && !(option && strcasecmp(option, "off") == 0)) {
      reply_code = 501;
      return "expected: DEMO on|off";
    }
    demo.request(open);
    return open ? "opening" : "closing";
  }
  return nullptr;
}

}  // namespace ZiforaPlugin::TestDisplay

VDRPLUGINCREATOR(ZiforaPlugin::TestDisplay::Plugin);
