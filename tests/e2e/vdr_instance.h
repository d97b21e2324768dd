// The end-to-end driver: one private VDR 2.6 per scenario (tests hold it
// through the fixture in vdr_fixture.h).
//
//   VdrOptions options;
//   options.setup = {"OSDLanguage = de_DE"};
//   VdrInstance vdr(options);
//   ASSERT_TRUE(vdr.running());
//   vdr.keys({"Menu"});
//   vdr.repeat_keys({"Up"});               // kUp|k_Repeat
//   MenuView menu = vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); });
//   vdr.choose("Zifora");                  // moves the cursor there and presses Ok
//   OsdView board = vdr.wait_osd([](const OsdView& o) { return o.areas.size() == 1; });
//   uint32_t colour = vdr.pixel(board.left + 10, board.top + 10);   // 0xAARRGGBB
//   vdr.snapshot("board");                 // <build>/e2e-png/<Suite>.<Test>-board.png
//   vdr.restart();                         // stopped, started again on the same files
//   vdr.kill_now();                        // SIGKILL; restart() starts it again
//   vdr.stop();                            // or let the destructor do it
//   EXPECT_EQ(vdr.setup_values()["zifora.GivensCount"], "36");
//
// Each instance lives in <build>/e2e-runs/<Suite>.<Test>[-n]/ (wiped when the
// instance starts, kept afterwards): cfg/ (setup.conf, plugins/zifora/), video/,
// cache/, res/, locale/ and vdr.log, VDR's stdout, stderr and syslog.
// The constructor returns once VDR answers SVDRP and its start-up channel
// display has been closed, so the screen is empty. VDR loads testdisplay (headless primary device),
// zifora (unless load_zifora is false) and svdrposd, listens for SVDRP on a free loopback port and
// runs in the test binary's own network namespace.
//
// Every wait polls with the instance's timeout and records a gtest failure
// when it runs out. stop() (SIGTERM, reap, SIGKILL after the timeout) records
// a failure unless VDR exits with code 0 and its log has no "ERROR" line
// other than those containing one of allowed_errors.
#ifndef E2E_VDR_INSTANCE_H
#define E2E_VDR_INSTANCE_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/osd_state.h"
#include "tests/e2e/svdrp_client.h"

namespace ZiforaPlugin::E2E {

// The OSD languages a scenario may set as OSDLanguage: English and the 28
// that zifora's catalogues translate.
extern const std::vector<std::string> OSD_LANGUAGES;

struct VdrOptions {
  bool load_zifora = true;
  // Extra lines for cfg/setup.conf after "ChannelInfoTime = 1" (and
  // "zifora.Look = 0", the classic look, unless a line sets zifora.Look).
  std::vector<std::string> setup;
  // testdisplay's arguments, e.g. "--size=1920x1080", "--truecolor=off".
  std::vector<std::string> display_args;
  // Files seeded into cfg/plugins/zifora/: name, content.
  std::vector<std::pair<std::string, std::string>> plugin_files;
  // Command line arguments for zifora; "{dir}" in them becomes the instance's directory.
  std::vector<std::string> zifora_args;
  // More of the installed VDR plugins, each with its arguments ("skinenigmang
  // --logodir={dir}/logos"); "{dir}" becomes the instance's directory.
  std::vector<std::string> plugins;
  // Run VDR as this user (VDR's -u) instead of root; the instance's
  // directory is handed to the user before VDR starts.
  std::string user;
  // Substrings of expected log lines with "ERROR".
  std::vector<std::string> allowed_errors;
  std::chrono::milliseconds timeout{15000};
};

class VdrInstance {
 public:
  explicit VdrInstance(VdrOptions options = {});
  // An instance that start() starts later, as a test fixture holds it.
  struct NotStarted {};
  explicit VdrInstance(NotStarted);
  VdrInstance(const VdrInstance&) = delete;
  VdrInstance& operator=(const VdrInstance&) = delete;
  ~VdrInstance();

  // Whether the plugin and its translations were built (else scenarios skip).
  static bool zifora_available();

  // Stops VDR if it runs, then starts a fresh one with these options in a
  // directory of its own (<Suite>.<Test>-n from the second on); returns as
  // the constructor does.
  void start(VdrOptions options);
  // True from a successful start until stop() or VDR's own end.
  bool running();

  // One SVDRP command; code 0 when VDR does not answer.
  Reply command(const std::string& line);
  // These keys (VDR names: "Menu", "Ok", "Back", "Up", "Red", "5" ...), one
  // by one; each returns once VDR has handled it and flushed what it drew.
  void keys(const std::vector<std::string>& names);
  // One key, which VDR must take and handle before the reply (PRESS's 900).
  void press(const std::string& key);
  // The same keys with VDR's repeat flag (k_Repeat), as a held button sends
  // them; queued in order with keys() (testdisplay's KEY).
  void repeat_keys(const std::vector<std::string>& names);

  // The menu on the screen now (never one VDR is still building: title,
  // colour keys and items belong together), and the first one matching pred.
  MenuView menu();
  MenuView wait_menu(const std::function<bool(const MenuView&)>& pred,
                     const std::string& what = "menu");
  // Waits for a menu with this title (substring) and returns it.
  MenuView wait_title(const std::string& title);
  // Every message VDR has shown on its message line so far, oldest first
  // (with or without a menu open), and a wait for one more of this text.
  std::vector<std::string> messages();
  void wait_message(const std::string& text, int times = 1);
  // Moves the current item of the shown menu onto the first item containing
  // text and presses Ok.
  void choose(const std::string& text);
  // The same for the item at this index.
  void choose(int index);

  // The OSDs open now (opening order), and the first active, flushed one matching pred.
  std::vector<OsdView> osds();
  OsdView wait_osd(const std::function<bool(const OsdView&)>& pred,
                   const std::string& what = "OSD");
  // Waits until no OSD is open and svdrposd reports no menu.
  void wait_no_osd();
  // One pixel of the composed screen (720x576 unless testdisplay is told
  // otherwise), 0xAARRGGBB; 0 where nothing is.
  uint32_t pixel(int x, int y);
  // Writes the screen to <build>/e2e-png/<Suite>.<Test>-<name>.png (what no
  // OSD covers is transparent black) and returns the path.
  std::string snapshot(const std::string& name);

  // Polls cond until it holds or the timeout passes; false on timeout (no failure recorded).
  bool poll(const std::function<bool()>& cond);

  // Ends VDR and checks its exit and its log; safe to call twice.
  void stop();
  // Ends VDR with SIGKILL, as a crash or a power cut does: nothing of its
  // own shutdown runs. Checks its log; restart() starts it again.
  void kill_now();
  // stop(), then VDR again in the same directory (its log appended).
  void restart();

  std::string log() const;
  // cfg/setup.conf (VDR writes it on a confirmed setup page and at exit).
  std::string setup_conf() const;
  // setup.conf as key -> value, e.g. "zifora.GivensCount" -> "36".
  std::map<std::string, std::string> setup_values() const;
  // cfg/plugins/zifora/, where the plugin keeps its files.
  std::filesystem::path plugin_dir() const;
  // A file of cfg/plugins/zifora/; empty when absent.
  std::string plugin_file(const std::string& name) const;
  const std::string& dir() const { return root; }
  int port() const { return svdrp_port; }

 private:
  void prepare();
  void spawn();
  void close_start_display();
  bool exited();
  void check_log();

  VdrOptions options;
  std::string root;
  std::string name;  // <Suite>.<Test>[-n]
  int svdrp_port = 0;
  pid_t pid = -1;
  int exit_status = 0;
  bool stopped = true;
  int starts = 0;
  SvdrpClient svdrp;
};

}  // namespace ZiforaPlugin::E2E

#endif
