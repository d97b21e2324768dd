/*
 * Runs one VDR process per test instance and drives it over SVDRP, reporting trouble as gtest
 * failures instead of exceptions or return codes. start() lays out a fresh directory through
 * prepare() and spawn() forks VDR on it; restart() calls spawn() alone, so the files of the
 * earlier run stay. Keys, menus, OSDs, messages and pixels go through command(), and the waits
 * repeat such queries in poll() until a condition holds or VDR ends. The flag stopped, the pid and
 * exit_status are shared by both ways of ending VDR, and both finish by searching its log for
 * errors.
 */
#include "tests/e2e/vdr_instance.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace ZiforaPlugin::E2E {

namespace {

const char* const LANGUAGES[] = {"de_DE", "it_IT", "fi_FI", "es_ES", "fr_FR", "ru_RU"};
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(20);
constexpr auto START_DISPLAY_WAIT = std::chrono::milliseconds(3000);

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream out(path);
  out << content;
}

// A file that cannot be opened gives an empty string, which plugin_file() passes on for an absent
// file.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binding to port 0 lets the kernel pick an unused loopback port, and getsockname() reads back
// which one. The socket is closed again because VDR must bind that number itself. Returns 0 when a
// step fails, which spawn() takes as having no port.
int free_port() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

// <Suite>.<Test>, made a file name, with "-n" for a test's second instance on.
std::string instance_name() {
  // Names are remembered for the whole test process, so a second instance in Svdrp.Help becomes
  // Svdrp.Help-2 and does not wipe the first one's directory.
  static std::set<std::string> used;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string base = info ? std::string(info->test_suite_name()) + "." + info->name() : "vdr";
  // Parameterised tests carry slashes in their names, which would otherwise become subdirectories:
  // Commands/DiscardGame turns into Commands_DiscardGame.
  for (char& c : base)
    if (c == '/') c = '_';
  std::string name = base;
  for (int n = 2; used.count(name); n++) name = base + "-" + std::to_string(n);
  used.insert(name);
  return name;
}

// Everything below the instance's root belongs to the user VDR runs as.
void hand_over(const fs::path& dir, const std::string& user) {
  const passwd* pw = getpwnam(user.c_str());
  if (!pw) {
    ADD_FAILURE() << "no user " << user;
    return;
  }
  // lchown() changes a symlink itself, not its target; the vdr.mo links made by prepare() point
  // into the system's /usr/share/locale, whose owner must stay as it is.
  if (lchown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0)
    ADD_FAILURE() << "chown " << dir << ": " << strerror(errno);
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (lchown(entry.path().c_str(), pw->pw_uid, pw->pw_gid) != 0)
      ADD_FAILURE() << "chown " << entry.path() << ": " << strerror(errno);
}

}  // namespace

const std::vector<std::string> OSD_LANGUAGES = {
    "en_US", "ar",    "ca_ES", "cs_CZ", "da_DK", "de_DE", "el_GR", "es_ES", "et_EE", "fi_FI",
    "fr_FR", "hr_HR", "hu_HU", "it_IT", "lt_LT", "mk_MK", "nl_NL", "nn_NO", "pl_PL", "pt_PT",
    "ro_RO", "ru_RU", "sk_SK", "sl_SI", "sr_RS", "sv_SE", "tr_TR", "uk_UA", "zh_CN"};

bool VdrInstance::zifora_available() {
  // The directory is a string macro, so the dereference tests its first character: an empty one
  // means no plugin. Only the library file is looked for here, not the translations.
  return *E2E_ZIFORA_PLUGIN_DIR &&
         fs::exists(fs::path(E2E_ZIFORA_PLUGIN_DIR) / "libvdr-zifora.so.2.6.0");
}

VdrInstance::VdrInstance(VdrOptions opts) { start(std::move(opts)); }

// stopped is true from its initialiser, so the stop() calls in start() and in the destructor do
// nothing for an instance that never ran.
VdrInstance::VdrInstance(NotStarted) {}

void VdrInstance::start(VdrOptions opts) {
  // The old VDR must be ended before anything is overwritten: its log check still needs the old
  // root and the old allowed_errors.
  stop();
  pid = -1;
  exit_status = 0;
  // Back to zero so that spawn() truncates the log on the first run and appends only on restarts.
  starts = 0;
  options = std::move(opts);
  name = instance_name();
  root = (fs::path(E2E_RUN_DIR) / name).string();
  prepare();
  // Set before spawn(), which sets it back to true when no process could be started.
  stopped = false;
  spawn();
}

VdrInstance::~VdrInstance() { stop(); }

void VdrInstance::prepare() {
  fs::path r(root);
  // Nothing of an earlier run with the same name may leak into this one. Since restart() does not
  // come through here, what VDR saved survives a restart.
  fs::remove_all(r);
  for (const char* sub : {"cfg", "video", "cache", "res", "locale"})
    fs::create_directories(r / sub);
  write_file(r / "cfg" / "svdrphosts.conf", "127.0.0.1\n");
  write_file(r / "cfg" / "channels.conf", "");
  write_file(r / "cfg" / "sources.conf", "");
  std::string setup = "ChannelInfoTime = 1\n";
  // The older scenarios see the board they were written for: the classic
  // look, and no same-number highlight (it would recolour them); a scenario
  // seeding the key has its own value.
  bool look_set = false, highlight_set = false;
  for (const auto& line : options.setup) {
    // rfind() with position 0 is a prefix test: "zifora.Look = 1" sets the flag, a line with the
    // same text further along does not.
    look_set = look_set || line.rfind("zifora.Look", 0) == 0;
    highlight_set = highlight_set || line.rfind("zifora.Highlight", 0) == 0;
  }
  if (!look_set) setup += "zifora.Look = 0\n";
  if (!highlight_set) setup += "zifora.Highlight = 0\n";
  for (const auto& line : options.setup) setup += line + "\n";
  write_file(r / "cfg" / "setup.conf", setup);
  if (!options.plugin_files.empty()) {
    fs::create_directories(r / "cfg" / "plugins" / "zifora");
    for (const auto& [file, content] : options.plugin_files)
      write_file(r / "cfg" / "plugins" / "zifora" / file, content);
  }
  // VDR offers a language only when its own vdr.mo is in the locale directory.
  for (const char* lang : LANGUAGES) {
    fs::path messages = r / "locale" / lang / "LC_MESSAGES";
    fs::create_directories(messages);
    fs::path vdr_mo = fs::path("/usr/share/locale") / lang / "LC_MESSAGES" / "vdr.mo";
    // Linked only if the catalogue is installed, so no dangling link is left for a language the
    // machine lacks.
    if (fs::exists(vdr_mo)) fs::create_symlink(vdr_mo, messages / "vdr.mo");
    fs::path own_mo = fs::path(E2E_ZIFORA_LOCALE_DIR) / lang / "LC_MESSAGES" / "vdr-zifora.mo";
    if (*E2E_ZIFORA_LOCALE_DIR && fs::exists(own_mo))
      fs::create_symlink(own_mo, messages / "vdr-zifora.mo");
  }
  // Last, so that every directory, file and link created above changes owner too.
  if (!options.user.empty()) hand_over(r, options.user);
}

void VdrInstance::spawn() {
  ++starts;
  // Chosen anew for each start, so port() can differ after a restart.
  svdrp_port = free_port();
  if (!svdrp_port) {
    ADD_FAILURE() << "no free SVDRP port";
    stopped = true;
    return;
  }
  std::vector<std::string> args = {E2E_VDR,
                                   "-c",
                                   root + "/cfg",
                                   "-v",
                                   root + "/video",
                                   "--cachedir=" + root + "/cache",
                                   "--resdir=" + root + "/res",
                                   "--localedir=" + root + "/locale",
                                   "-E-",
                                   "--no-kbd",
                                   "-l",
                                   "3",
                                   "-p",
                                   std::to_string(svdrp_port),
                                   "-L",
                                   E2E_TESTDISPLAY_DIR,
                                   "-P",
                                   "testdisplay"};
  // args.back() is still "testdisplay" here, and VDR expects a plugin's name and arguments in one
  // -P string, such as "testdisplay --size=1920x1080". This loop must therefore run before
  // anything else is appended.
  for (const auto& arg : options.display_args) args.back() += " " + arg;
  if (options.load_zifora) {
    if (!zifora_available()) ADD_FAILURE() << "the zifora plugin is not built";
    std::string zifora = "zifora";
    for (std::string arg : options.zifora_args) {
      // Replaces each occurrence of the five characters "{dir}", so "--logodir={dir}/logos"
      // becomes the root followed by "/logos".
      for (size_t at; (at = arg.find("{dir}")) != std::string::npos;) arg.replace(at, 5, root);
      zifora += " " + arg;
    }
    args.insert(args.end(), {"-L", E2E_ZIFORA_PLUGIN_DIR, "-P", zifora});
  }
  args.insert(args.end(), {"-L", E2E_VDR_PLUGIN_DIR, "-P", "svdrposd"});
  // These come after svdrposd because they have no -L of their own and rely on the plugin
  // directory given just before it.
  for (std::string plugin : options.plugins) {
    for (size_t at; (at = plugin.find("{dir}")) != std::string::npos;) plugin.replace(at, 5, root);
    args.insert(args.end(), {"-P", plugin});
  }
  if (!options.user.empty()) args.insert(args.end(), {"-u", options.user});
  std::string log_path = root + "/vdr.log";
  std::string preload = std::string("LD_PRELOAD=") + E2E_SYSLOG_SHIM;

  pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the driver
    // A restart appends, so the log holds all runs of the instance. stderr is then duplicated from
    // stdout, and both share one file position instead of overwriting each other.
    FILE* log = freopen(log_path.c_str(), starts > 1 ? "a" : "w", stdout);
    if (log) dup2(fileno(stdout), STDERR_FILENO);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A complete environment of its own: the language or paths of whoever runs the tests do not
    // reach VDR.
    std::vector<char*> env = {const_cast<char*>("LANG=C.UTF-8"), preload.data(),
                              const_cast<char*>("PATH=/usr/bin:/bin"),
                              const_cast<char*>("HOME=/root"), nullptr};
    execve(argv[0], argv.data(), env.data());
    perror("execve");
    // _exit() keeps the forked copy of the test binary from running exit handlers or flushing
    // inherited buffers. The 127 then shows up as the exit code in stop().
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << strerror(errno);
    stopped = true;
    return;
  }
  // The wait also ends when VDR dies early, so a crash at start does not cost the full timeout;
  // connected() then tells the two outcomes apart.
  if (!poll([this] { return exited() || svdrp.connect(svdrp_port); }) || !svdrp.connected()) {
    ADD_FAILURE() << "VDR gave no SVDRP greeting on port " << svdrp_port << "; log:\n" << log();
    stop();
    return;
  }
  close_start_display();
}

// VDR shows its channel display right after start; it would take the first
// keys. Close it once it is up, then wait until the screen is empty.
void VdrInstance::close_start_display() {
  auto deadline = std::chrono::steady_clock::now() + START_DISPLAY_WAIT;
  // A display that never appears is no failure: after START_DISPLAY_WAIT the code goes on with
  // Back all the same.
  while (osds().empty() && running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(POLL_INTERVAL);
  keys({"Back"});
  wait_no_osd();
}

void VdrInstance::restart() {
  stop();
  stopped = false;
  spawn();
}

// Reaps the child without blocking. The status is kept for stop() to judge later, and pid becomes
// -1 so that no signal goes to a number the system may have given to another process.
bool VdrInstance::exited() {
  if (pid <= 0) return true;
  int status;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    exit_status = status;
    pid = -1;
    return true;
  }
  return false;
}

bool VdrInstance::running() { return !stopped && !exited(); }

bool VdrInstance::poll(const std::function<bool()>& cond) {
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  for (;;) {
    // The condition is tested before the deadline, so it runs at least once and a change during
    // the last sleep is still noticed.
    if (cond()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(POLL_INTERVAL);
  }
}

Reply VdrInstance::command(const std::string& line) {
  // Reconnects if the connection was lost while VDR still runs.
  if (!svdrp.connected() && running()) svdrp.connect(svdrp_port);
  Reply reply = svdrp.send(line);
  if (reply.code == 0) ADD_FAILURE() << "no SVDRP reply to \"" << line << "\"";
  return reply;
}

// One key at a time through testdisplay's PRESS: each returns once VDR has
// handled the key and flushed what it drew, so what follows sees its effect,
// never the screen from before. A key VDR does not take within PRESS's time
// (its main loop held up, e.g. by a message) stays queued, as HITK leaves it.
void VdrInstance::keys(const std::vector<std::string>& names) {
  for (const auto& key : names) {
    Reply reply = command("PLUG testdisplay PRESS " + key);
    // 554 passes here for a key that was not handled in time; press() insists on 900.
    EXPECT_TRUE(reply.code == 900 || reply.code == 554) << key << ": " << reply.text();
  }
}

void VdrInstance::press(const std::string& key) {
  EXPECT_EQ(command("PLUG testdisplay PRESS " + key).code, 900) << key;
}

void VdrInstance::repeat_keys(const std::vector<std::string>& names) {
  for (const auto& key : names) {
    Reply reply = command("PLUG testdisplay KEY " + key + " repeat");
    EXPECT_EQ(reply.code, 900) << key << ": " << reply.text();
  }
}

// Through testdisplay: never a menu VDR is still building.
MenuView VdrInstance::menu() { return parse_menu(command("PLUG testdisplay LSTO")); }

MenuView VdrInstance::wait_menu(const std::function<bool(const MenuView&)>& pred,
                                const std::string& what) {
  MenuView last;
  // Each menu read is stored in last, so a timeout can report what was shown. On failure that
  // non-matching menu is also what the caller gets, hence the index check in choose().
  if (!poll([&] { return !running() || pred(last = menu()); }) || !running()) {
    std::string items;
    for (const auto& item : last.items) items += "\n  " + item;
    ADD_FAILURE() << "timed out waiting for " << what
                  << "; shown: " << (last.open ? "" : "nothing ") << "title \"" << last.title
                  << "\", message \"" << last.message << "\", items:" << items;
  }
  return last;
}

MenuView VdrInstance::wait_title(const std::string& title) {
  return wait_menu([&](const MenuView& m) { return m.title.find(title) != std::string::npos; },
                   "title \"" + title + "\"");
}

void VdrInstance::choose(const std::string& text) {
  MenuView shown =
      wait_menu([&](const MenuView& m) { return m.has_item(text); }, "an item \"" + text + "\"");
  int target = shown.find(text);
  if (target >= 0) choose(target);
}

void VdrInstance::choose(int index) {
  MenuView shown =
      wait_menu([&](const MenuView& m) { return index < static_cast<int>(m.items.size()); },
                "item " + std::to_string(index));
  // With the cursor on item 1 and index 4 this gives 3, so three Down keys; from item 2 to index 0
  // it gives -2, so two Up keys.
  int steps = index - shown.current;
  if (steps != 0) {
    keys(std::vector<std::string>(std::abs(steps), steps > 0 ? "Down" : "Up"));
    // Keys may still be queued, and an Ok sent too early would open the wrong item.
    wait_menu([&](const MenuView& m) { return m.current == index; },
              "the cursor on item " + std::to_string(index));
  }
  keys({"Ok"});
}

std::vector<std::string> VdrInstance::messages() {
  std::vector<std::string> shown;
  std::istringstream lines(command("PLUG testdisplay MSGS").text());
  std::string line;
  std::getline(lines, line);  // "messages <count>"
  while (std::getline(lines, line)) shown.push_back(line);
  return shown;
}

// Counts over all messages so far, not from the moment of the call: to wait for a second showing
// of the same text, pass times = 2.
void VdrInstance::wait_message(const std::string& text, int times) {
  if (!poll([&] {
        const std::vector<std::string> shown = messages();
        return !running() || std::count(shown.begin(), shown.end(), text) >= times;
      }) ||
      !running())
    ADD_FAILURE() << "timed out waiting for the message \"" << text << "\"";
}

std::vector<OsdView> VdrInstance::osds() { return parse_osds(command("PLUG testdisplay OSDS")); }

OsdView VdrInstance::wait_osd(const std::function<bool(const OsdView&)>& pred,
                              const std::string& what) {
  OsdView found{};
  bool ok = poll([&] {
    for (const auto& osd : osds())
      if (osd.active && osd.flushes > 0 && pred(osd)) return found = osd, true;
    return !running();
  });
  // The poll also succeeds when VDR ends, so running() is asked again to record that as a failure.
  if (!ok || !running()) ADD_FAILURE() << "timed out waiting for " << what;
  return found;
}

// VDR may close a menu's OSD before it tells svdrposd: wait for both.
void VdrInstance::wait_no_osd() {
  if (!poll([&] { return !running() || (osds().empty() && !menu().open); }))
    ADD_FAILURE() << "an OSD is still open";
}

uint32_t VdrInstance::pixel(int x, int y) {
  Reply reply = command("PLUG testdisplay PIXL " + std::to_string(x) + " " + std::to_string(y));
  EXPECT_EQ(reply.code, 900) << reply.text();
  // The reply is hexadecimal text. An error reply is replaced by "0", since its words would make
  // stoul() throw.
  return static_cast<uint32_t>(std::stoul(reply.code == 900 ? reply.text() : "0", nullptr, 16));
}

std::string VdrInstance::snapshot(const std::string& shot) {
  fs::create_directories(E2E_PNG_DIR);
  std::string path = (fs::path(E2E_PNG_DIR) / (name + "-" + shot + ".png")).string();
  Reply reply = command("PLUG testdisplay SNAP " + path);
  EXPECT_EQ(reply.code, 900) << reply.text();
  return path;
}

void VdrInstance::stop() {
  if (stopped) return;
  // Set first, so a later call, such as the destructor's after TearDown(), returns at once.
  stopped = true;
  svdrp.close();
  if (!exited()) {
    kill(pid, SIGTERM);
    if (!poll([this] { return exited(); })) {
      ADD_FAILURE() << "VDR did not end on SIGTERM; killed";
      kill(pid, SIGKILL);
      waitpid(pid, &exit_status, 0);
      pid = -1;
      // The failure is already recorded, so the exit status and the log are not judged as well.
      return;
    }
  }
  // Also reached when VDR had ended by itself earlier; exited() kept that status, so a crash
  // during the test is reported here.
  if (!WIFEXITED(exit_status) || WEXITSTATUS(exit_status) != 0)
    ADD_FAILURE() << "VDR ended with "
                  << (WIFSIGNALED(exit_status)
                          ? "signal " + std::to_string(WTERMSIG(exit_status))
                          : "exit code " + std::to_string(WEXITSTATUS(exit_status)))
                  << "; log: " << root << "/vdr.log";
  check_log();
}

void VdrInstance::kill_now() {
  if (stopped) return;
  stopped = true;
  svdrp.close();
  if (!exited()) {
    kill(pid, SIGKILL);
    // Waits for the kill to take effect. The status is not judged, as death by signal is what was
    // asked for.
    waitpid(pid, &exit_status, 0);
    pid = -1;
  }
  check_log();
}

void VdrInstance::check_log() {
  // Reads the whole log, including the lines of runs before a restart.
  std::istringstream lines(log());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("ERROR") == std::string::npos) continue;
    bool allowed = false;
    for (const auto& part : options.allowed_errors)
      allowed = allowed || line.find(part) != std::string::npos;
    if (!allowed) ADD_FAILURE() << "VDR logged: " << line;
  }
}

std::string VdrInstance::log() const { return read_file(fs::path(root) / "vdr.log"); }

std::string VdrInstance::setup_conf() const {
  return read_file(fs::path(root) / "cfg" / "setup.conf");
}

std::map<std::string, std::string> VdrInstance::setup_values() const {
  std::map<std::string, std::string> values;
  std::istringstream lines(setup_conf());
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first " = ", three characters wide: "zifora.GivensCount = 36" gives the value
    // "36". Lines without it are skipped, and of a repeated key the last value stays.
    size_t eq = line.find(" = ");
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 3);
  }
  return values;
}

fs::path VdrInstance::plugin_dir() const { return fs::path(root) / "cfg" / "plugins" / "zifora"; }

std::string VdrInstance::plugin_file(const std::string& file) const {
  return read_file(plugin_dir() / file);
}

}  // namespace ZiforaPlugin::E2E
