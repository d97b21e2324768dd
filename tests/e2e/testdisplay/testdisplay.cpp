// testdisplay: a test-only output plugin. It gives VDR a headless primary
// device whose OSD keeps its pixels, and answers SVDRP commands about them.
#include <strings.h>
#include <vdr/keys.h>
#include <vdr/plugin.h>
#include <vdr/remote.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo.h"
#include "device.h"
#include "key_sync.h"
#include "menu_columns.h"
#include "menu_sync.h"
#include "message_log.h"
#include "osd.h"
#include "png_writer.h"
#include "screen.h"
#include "text_log.h"

namespace ZiforaPlugin::TestDisplay {

// Ties the parts to VDR: Initialize creates the device, SVDRPCommand answers from the SVDRP side,
// and MainThreadHook does what has to happen on VDR's main thread. The two sides meet in Screen,
// KeySync, MenuSync and Demo, so a command that needs the main thread has to leave its request
// there.
class Plugin : public cPlugin {
 public:
  const char* Version() override { return "1.0"; }
  const char* Description() override { return "Headless test display"; }
  const char* CommandLineHelp() override;
  bool ProcessArgs(int argc, char* argv[]) override;
  bool Initialize() override;
  // Calls the demo's hook itself after the request, because VDR's main loop, which otherwise calls
  // MainThreadHook, has ended by the time plugins are stopped.
  void Stop() override {
    demo.request(false);
    demo.main_thread_hook();
  }
  // VDR calls this on each pass of its main loop, so nothing in here may block: a wait would hold
  // up key handling and drawing.
  void MainThreadHook() override {
    demo.main_thread_hook();
    KeySync::instance().main_thread_hook();
    MenuSync::settle();
  }
  const char** SVDRPHelpPages() override;
  cString SVDRPCommand(const char* command, const char* option, int& reply_code) override;

 private:
  cString menu(const char* option, int& reply_code);
  cString texts();

  Demo demo;
  MenuSync menu_sync;
  MessageLog message_log;
};

const char* Plugin::CommandLineHelp() {
  return "  --size=WxH             the screen's size (default 720x576)\n"
         "  --truecolor=on|off     whether true colour OSDs are offered (default on)\n"
         "  --limits=none|vnsi|dvb the OSD limits of Kodi's VNSI or of a full-featured\n"
         "                         DVB card, palette only (default none: VDR's own)\n";
}

namespace {

// The final %c catches anything after the height: "720x576" fills two fields and passes,
// "720x576p" fills three and is refused. The range is tested only once both numbers have been
// read. On failure width and height may already be overwritten, so callers use them only after
// true.
bool parse_size(const char* text, int& width, int& height) {
  char rest;
  return text && sscanf(text, "%dx%d%c", &width, &height, &rest) == 2 && width >= 64 &&
         height >= 64 && width <= 7680 && height <= 4320;
}

// Compares without regard to case. A null or unknown text returns false and leaves limits as it
// was.
bool parse_limits(const char* text, Limits& limits) {
  static const struct {
    const char* name;
    Limits limits;
  } names[] = {{"none", Limits::NONE}, {"vnsi", Limits::VNSI}, {"dvb", Limits::DVB}};
  for (const auto& n : names)
    if (text && strcasecmp(text, n.name) == 0) {
      limits = n.limits;
      return true;
    }
  return false;
}

bool parse_on_off(const char* text, bool& on) {
  // The caller's variable is written only when the word is valid, so a refused text leaves it as
  // it was.
  if (!text || (strcasecmp(text, "on") != 0 && strcasecmp(text, "off") != 0)) return false;
  on = strcasecmp(text, "on") == 0;
  return true;
}

}  // namespace

bool Plugin::ProcessArgs(int argc, char* argv[]) {
  // argv[0] is the plugin's name, as in a program's own arguments.
  for (int i = 1; i < argc; i++) {
    int width, height;
    bool on;
    Limits limits;
    // A known option with a bad value, such as --size=10x10, fails its parser and so ends in the
    // same error branch as an unknown one. Each setting takes effect as it is read, before later
    // arguments are checked.
    if (strncmp(argv[i], "--size=", 7) == 0 && parse_size(argv[i] + 7, width, height))
      Screen::instance().set_size(width, height);
    else if (strncmp(argv[i], "--truecolor=", 12) == 0 && parse_on_off(argv[i] + 12, on))
      set_true_colour(on);
    else if (strncmp(argv[i], "--limits=", 9) == 0 && parse_limits(argv[i] + 9, limits))
      set_limits(limits);
    else {
      fprintf(stderr, "testdisplay: unknown argument %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

// VDR's device base class enters the new object in VDR's device list, so no pointer is kept here.
bool Plugin::Initialize() {
  new Device;  // VDR owns and deletes its devices
  return true;
}

// VDR reads the array up to the null pointer and takes the first word of each page as the
// command's name for HELP. Commands are dispatched by SVDRPCommand alone, so a new one needs an
// entry in both places. The array is static because VDR uses it after the return.
const char** Plugin::SVDRPHelpPages() {
  static const char* pages[] = {
      "SNAP <file>\n"
      "    Write the whole screen (720x576 unless set otherwise) as an RGBA\n"
      "    PNG file; what no OSD covers is transparent black. An OSD whose\n"
      "    areas are set but not yet flushed is waited for (3 s at most).",
      "PIXL <x> <y>\n"
      "    The colour of one screen pixel as 0xAARRGGBB.",
      "OSDS\n"
      "    The open OSDs and their areas, or \"none\".",
      "SIZE [<width>x<height>]\n"
      "    The screen's size, or a new one (VDR takes it within a second).",
      "TRUECOLOR on|off\n"
      "    Offer true colour OSDs from now on, or not.",
      "DEMO on|off\n"
      "    Open or close a 410x410 4-bpp OSD in two colours (for the rig's own tests).",
      "KEY <name> [repeat|release]\n"
      "    Put the key (a name as HITK takes it) into VDR's remote queue,\n"
      "    with VDR's repeat or release flag if asked for.",
      "PRESS <name>\n"
      "    Put the key (a name as HITK takes it) into VDR's remote queue and\n"
      "    answer once VDR has handled it and flushed what it drew (554 when\n"
      "    VDR has not taken it within 3 s; it then stays queued).",
      "LSTO [PAGE]\n"
      "    svdrposd's LSTO, read while VDR is not halfway through building\n"
      "    a menu (5 s at most), so title, colour keys and items belong together;\n"
      "    with PAGE only the items the skin shows on the screen now.",
      "MSGS\n"
      "    \"messages <count>\", then every message VDR has shown on its message\n"
      "    line, oldest first, one a line.",
      "COLUMNS\n"
      "    The shown menu's first tab and the width right of it, in pixels, as\n"
      "    the skin has them, where it starts each column and its text area's\n"
      "    width: \"tab <pixels> editable <pixels> tabs <t1> <t2> <t3> <t4> <t5>\n"
      "    area <pixels>\".",
      "WIDTH <text>\n"
      "    The width of the text in VDR's OSD font, in pixels.",
      "LIMITS none|vnsi|dvb\n"
      "    From now on new areas keep to VDR's limits alone (none), or also to\n"
      "    those of Kodi's VNSI OSD or a full-featured DVB card (no true colour).",
      "TEXTS\n"
      "    The texts the active OSDs show and where, one a line: \"x X y Y\n"
      "    width W height H box BX BW view VX VW space S|text\" (screen pixels:\n"
      "    the ink, the box the skin drew it in, its pixmap's visible part, a\n"
      "    space's width in its font), or \"none\".",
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
  // Composed before the option is parsed, because the bounds check and the error text both need
  // the size, and one image keeps them in step with the pixel read.
  const Image image = Screen::instance().compose();
  // The blank before %c skips trailing spaces, so "10 20 " is accepted and "10 20 5" is refused.
  if (!option || sscanf(option, "%d %d %c", &x, &y, &rest) != 2 || x < 0 || y < 0 ||
      x >= image.width || y >= image.height) {
    reply_code = 501;
    return cString::sprintf("expected: PIXL <x 0..%d> <y 0..%d>", image.width - 1,
                            image.height - 1);
  }
  // Rows follow one another without padding: on a 720 wide screen x 10, y 2 is index 1450.
  // reply_code stays untouched on success, which leaves VDR's default of 900.
  return cString::sprintf("0x%08X", image.pixels[size_t(y) * image.width + x]);
}

cString snapshot(const char* option, int& reply_code) {
  if (!option || !*option) {
    reply_code = 501;
    return "expected: SNAP <file>";
  }
  // An OSD whose areas are set is flushed soon: the picture is taken then.
  KeySync::instance().wait_drawn(std::chrono::seconds(3),
                                 [] { return Screen::instance().drawn(); });
  const Image image = Screen::instance().compose();
  // An empty string means the file was written; otherwise it holds the reason, which goes into the
  // 550 reply.
  std::string why = write_png(option, image.width, image.height, image.pixels);
  if (!why.empty()) {
    reply_code = 550;
    return cString::sprintf("cannot write %s: %s", option, why.c_str());
  }
  return option;
}

cString size(const char* option, int& reply_code) {
  int width, height;
  // Without an option the command only asks. A bad size is refused before anything changes, since
  // a new one blanks every OSD's pixels.
  if (option && *option) {
    if (!parse_size(option, width, height)) {
      reply_code = 501;
      return "expected: SIZE [<width 64..7680>x<height 64..4320>]";
    }
    Screen::instance().set_size(width, height);
  }
  // Read back from the screen in both cases, so the reply is the size in force and the variables
  // are set even when nothing was parsed.
  Screen::instance().size(width, height);
  return cString::sprintf("%dx%d", width, height);
}

cString true_colour_command(const char* option, int& reply_code) {
  bool on;
  if (!parse_on_off(option, on)) {
    reply_code = 501;
    return "expected: TRUECOLOR on|off";
  }
  set_true_colour(on);
  return on ? "true colour on" : "true colour off";
}

cString limits_command(const char* option, int& reply_code) {
  Limits limits;
  if (!parse_limits(option, limits)) {
    reply_code = 501;
    return "expected: LIMITS none|vnsi|dvb";
  }
  set_limits(limits);
  // Echoes the word as typed, so "LIMITS VNSI" answers "limits VNSI", unlike REFUSE, which answers
  // in its table's spelling.
  return cString::sprintf("limits %s", option);
}

cString refuse(const char* option, int& reply_code) {
  static const struct {
    const char* name;
    Refusal refusal;
  } modes[] = {{"none", Refusal::NONE}, {"area", Refusal::PALETTE}, {"osd", Refusal::ALL}};
  // A null option matches no entry and falls through to the 501 reply, with the refusal mode
  // unchanged.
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
  // The widths 31 and 15 leave room for the terminating zero in the two buffers. "Ok" gives one
  // field and "Ok repeat" two; a third word gives three and is refused, as is an empty option, for
  // which sscanf returns a negative value.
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
  // Without a second word flag_name is still "", which matches the first entry with flag 0, so
  // plain and flagged keys take the same path.
  for (const auto& flag : flags)
    if (strcasecmp(flag_name, flag.name) == 0) {
      if (!cRemote::Enabled()) {
        reply_code = 550;
        return "remote control disabled";
      }
      // The flags are bits outside the key codes, so the OR keeps the key itself intact. Put
      // returns false when the queue has no room.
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
  // Exactly one word is accepted: "Ok repeat" fills two fields and is refused, since flags belong
  // to KEY.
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
  // The first callback tells whether any OSD is open, active or not, because describe() gives
  // "none" only for an empty list. The second tells whether the active ones have been flushed
  // since their areas were set. Both take the Screen's mutex, so they must not be called with it
  // held.
  switch (KeySync::instance().press(
      key, std::chrono::seconds(3), [] { return Screen::instance().describe() != "none"; },
      [] { return Screen::instance().drawn(); })) {
    case KeySync::Result::HANDLED:
      return cString::sprintf("key %s handled", name);
    case KeySync::Result::QUEUE_FULL:
      reply_code = 451;
      return "key queue full";
    // Leaves the switch for the 554 reply below; the key is not taken back out of the queue.
    case KeySync::Result::TIMEOUT:
      break;
  }
  reply_code = 554;
  return cString::sprintf("key %s queued, not handled within 3 s", name);
}

}  // namespace

namespace {

// An item's first column as the skin draws it: up to its first tab.
std::string first_column(const std::string& item) {
  // Without a tab find returns npos and substr takes the whole item. " News \t20:15" becomes
  // "News".
  const size_t tab = item.find('\t');
  std::string column = item.substr(0, tab);
  while (!column.empty() && column.back() == ' ') column.pop_back();
  while (!column.empty() && column.front() == ' ') column.erase(0, 1);
  return column;
}

// svdrposd's menu with only the items the skin shows on the screen now (a
// long menu's page), recognised by their first column among the texts shown.
std::string shown_page(const char* menu) {
  std::string out, line;
  for (const char* at = menu; *at; ++at) {
    if (*at != '\n') {
      line += *at;
      // Only the last character gets past this without being a newline, so a final line that lacks
      // one is still finished below.
      if (at[1]) continue;
    }
    // Only lines with these two prefixes are filtered; the others, such as the title, pass
    // unchanged. For "I: News\t20:15" the column looked up is "News".
    const bool item = line.rfind("I:", 0) == 0 || line.rfind("S:", 0) == 0;
    const std::string column = item ? first_column(line.substr(2)) : "";
    // An item whose first column is empty has nothing to be recognised by and is kept.
    if (!item || column.empty() || text_shown(column)) out += line + "\n";
    line.clear();
  }
  // Each kept line added a newline; the last one is dropped so the reply does not end in an empty
  // line.
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace

cString Plugin::menu(const char* option, int& reply_code) {
  // Looked up on every call, so svdrposd may be loaded before or after this plugin.
  cPlugin* svdrposd = cPluginManager::GetPlugin("svdrposd");
  if (!svdrposd) {
    reply_code = 550;
    return "svdrposd is not loaded";
  }
  const bool page = option && strcasecmp(option, "PAGE") == 0;
  if (option && *option && !page) {
    reply_code = 501;
    return "LSTO takes nothing or PAGE";
  }
  cString text;
  menu_sync.read_whole(
      [&] {
        // Starts each reading from VDR's default success code, so no code from before is left
        // standing if svdrposd does not set one.
        reply_code = 900;
        text = svdrposd->SVDRPCommand("LSTO", "", reply_code);
        // *text is the cString's pointer, so the test keeps a null reply away from shown_page,
        // which dereferences its argument at once. The cString copies the characters before the
        // temporary string is gone.
        if (page && *text) text = shown_page(text).c_str();
      },
      std::chrono::seconds(5));
  return text;
}

cString Plugin::texts() {
  std::string text;
  // Goes through the same menu_sync as LSTO, so the texts are not read while a menu is half built.
  menu_sync.read_whole([&] { text = shown_texts(); }, std::chrono::seconds(5));
  return text.empty() ? "none" : text.c_str();
}

// Command names match in any case. The c_str() results point into temporaries or locals, which
// works because the returned cString makes its own copy. A null result tells VDR that the command
// is not one of this plugin's.
cString Plugin::SVDRPCommand(const char* command, const char* option, int& reply_code) {
  if (strcasecmp(command, "PIXL") == 0) return pixel(option, reply_code);
  if (strcasecmp(command, "SNAP") == 0) return snapshot(option, reply_code);
  if (strcasecmp(command, "OSDS") == 0) return Screen::instance().describe().c_str();
  if (strcasecmp(command, "KEY") == 0) return key(option, reply_code);
  if (strcasecmp(command, "PRESS") == 0) return press(option, reply_code);
  if (strcasecmp(command, "LSTO") == 0) return menu(option, reply_code);
  if (strcasecmp(command, "MSGS") == 0) return message_log.text().c_str();
  if (strcasecmp(command, "COLUMNS") == 0) return menu_columns(reply_code);
  if (strcasecmp(command, "WIDTH") == 0) return text_width(option, reply_code);
  if (strcasecmp(command, "TEXTS") == 0) return texts();
  if (strcasecmp(command, "REFUSE") == 0) return refuse(option, reply_code);
  if (strcasecmp(command, "LIMITS") == 0) return limits_command(option, reply_code);
  if (strcasecmp(command, "SIZE") == 0) return size(option, reply_code);
  if (strcasecmp(command, "TRUECOLOR") == 0) return true_colour_command(option, reply_code);
  if (strcasecmp(command, "DEMO") == 0) {
    // open is true for "on" alone, so the next test has only to tell "off" from a missing or wrong
    // word.
    bool open = option && strcasecmp(option, "on") == 0;
    if (!open && !(option && strcasecmp(option, "off") == 0)) {
      reply_code = 501;
      return "expected: DEMO on|off";
    }
    demo.request(open);
    // The reply does not wait for the OSD, hence "opening" rather than "open": the main thread's
    // hook follows up the request.
    return open ? "opening" : "closing";
  }
  return nullptr;
}

}  // namespace ZiforaPlugin::TestDisplay

// Defines the C function that VDR looks up in the loaded library to create the plugin object.
VDRPLUGINCREATOR(ZiforaPlugin::TestDisplay::Plugin);
