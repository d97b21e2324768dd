/*
 * Runs the reading, replacing and setting aside of files against a real file system, with links,
 * FIFOs, directories, permission bits and competing writers. Tests on the fixture get a fresh
 * directory and a path in it that does not exist yet. The tables for reading and writing pair a
 * function that prepares what lies at that path with the outcome expected. The helpers judge the
 * result through lstat, so a link is not mistaken for its target.
 */
#include "game/safefile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZiforaPlugin::FileState;

// Small enough that contents of 8 and 9 characters test both sides of the bound.
constexpr std::size_t MAX = 8;
// Serves as both user and group id for the child process that gives up root.
constexpr uid_t NOBODY = 65534;

// A regular file's content; empty for anything else (a FIFO would block).
std::string contents(const std::string& file) {
  struct stat st;
  // lstat does not follow links, so a link gives an empty text too, even if its target is a
  // regular file.
  if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file when this
// returns. Through a link it writes to the target.
void put(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

bool is_regular(const std::string& file) {
  struct stat st;
  return lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_link(const std::string& file) {
  struct stat st;
  return lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The regular files beside target that write_file makes for it.
int new_files(const std::string& target) {
  // Searches the directory of the target, not that of a link to it, so target must contain a slash
  // and its directory must exist.
  const std::string directory = target.substr(0, target.rfind('/'));
  const std::string base = target.substr(target.rfind('/') + 1);
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (ZiforaPlugin::is_new_file_name(entry.path().filename(), base) &&
        is_regular(entry.path().string()))
      ++n;
  return n;
}

// Gives each test its own directory, so tests can run side by side and leave nothing for the next
// one.
class SafeFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char name[] = "/tmp/zifora-safefile-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    dir = name;
    // mkdtemp makes the directory with mode 0700. Other users must be able to enter it, or the
    // child that gives up root would be stopped by the directory instead of the file.
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    path = dir + "/zifora-game";
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  std::string dir;
  std::string path;
};

// What lies at the file's name, made in the test's directory.
using Make = std::function<void(const std::string& dir, const std::string& path)>;

// One row of the reading table: what make puts at the path, and the state, errno value and content
// that read_file must then report.
struct ReadCase {
  const char* name;
  Make make;
  FileState state;
  // Zero for a file that was read and also for one that is too large, since no system call failed
  // there.
  int error;
  std::string content;
};

class ReadFile : public SafeFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFile, OnlyARegularFileIsRead) {
  const ReadCase& c = GetParam();
  c.make(dir, path);
  // Both outputs start with values that no row expects, so read_file has to set them on failure as
  // well: old content must not survive a failed read.
  std::string content = "stale";
  int error = -1;
  EXPECT_EQ(ZiforaPlugin::read_file(path.c_str(), MAX, content, error), c.state);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(content, c.content);
}

// The special files are reached through links to ones the system already has, which needs no
// rights to create a device. The last argument turns each row's name into the name of its test.
INSTANTIATE_TEST_SUITE_P(
    SafeFile, ReadFile,
    testing::Values(ReadCase{"Missing", [](auto&, auto&) {}, FileState::MISSING, ENOENT, ""},
                    ReadCase{"Empty", [](auto&, auto& p) { put(p, ""); }, FileState::READ, 0, ""},
                    ReadCase{"AtTheBound", [](auto&, auto& p) { put(p, "12345678"); },
                             FileState::READ, 0, "12345678"},
                    ReadCase{"BeyondTheBound", [](auto&, auto& p) { put(p, "123456789"); },
                             FileState::TOO_LARGE, 0, ""},
                    ReadCase{"Directory", [](auto&, auto& p) { mkdir(p.c_str(), 0755); },
                             FileState::NOT_A_FILE, EISDIR, ""},
                    // Opened, a FIFO without a writer would block.
                    ReadCase{"Fifo", [](auto&, auto& p) { mkfifo(p.c_str(), 0600); },
                             FileState::NOT_A_FILE, EINVAL, ""},
                    ReadCase{"Device", [](auto&, auto& p) { symlink("/dev/zero", p.c_str()); },
                             FileState::NOT_A_FILE, EINVAL, ""},
                    ReadCase{"LinkFollowed",
                             [](auto& d, auto& p) {
                               put(d + "/real", "game");
                               // A relative link is resolved from the directory it lies in, not
                               // from the working directory of the test.
                               symlink("real", p.c_str());
                             },
                             FileState::READ, 0, "game"},
                    ReadCase{"DanglingLink",
                             [](auto& d, auto& p) { symlink((d + "/no").c_str(), p.c_str()); },
                             FileState::MISSING, ENOENT, ""},
                    ReadCase{"LinkLoop", [](auto&, auto& p) { symlink(p.c_str(), p.c_str()); },
                             FileState::UNREADABLE, ELOOP, ""},
                    // A regular file that opens but fails on read, for root as well.
                    ReadCase{"ReadError",
                             [](auto&, auto& p) { symlink("/proc/self/mem", p.c_str()); },
                             FileState::UNREADABLE, EIO, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the writing table. For a refused write, target names the file whose content must stay
// as it was.
struct WriteCase {
  const char* name;
  Make make;
  bool written;
  std::string error;   // a part of the error when not written
  std::string target;  // the file that holds the new content, relative to the directory
};

class WriteFile : public SafeFile, public testing::WithParamInterface<WriteCase> {};

// Written or not, nothing beside the file is left, a link stays a link and
// what is not written over keeps its content.
TEST_P(WriteFile, ReplacesOnlyARegularFileOrNothing) {
  const WriteCase& c = GetParam();
  c.make(dir, path);
  // Taken before the write, as the checks below compare the state after it with this one.
  const bool link = is_link(path);
  const std::string target = dir + "/" + c.target;
  const std::string before = contents(target);
  std::string error;
  EXPECT_EQ(ZiforaPlugin::write_file(path.c_str(), "new game", error), c.written) << error;
  if (c.written) {
    EXPECT_EQ(contents(target), "new game");
  } else {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // For a directory or a FIFO contents is empty both times; the check has weight where a regular
    // file was refused.
    EXPECT_EQ(contents(target), before);
  }
  EXPECT_EQ(is_link(path), link);
  // Holds after success and after failure: a new file must have been renamed into place or
  // removed.
  EXPECT_EQ(new_files(target), 0);
}

// The rows with links expect the new content in the file at the end of the chain, while the test
// itself checks that the path is still a link.
INSTANTIATE_TEST_SUITE_P(
    SafeFile, WriteFile,
    testing::Values(WriteCase{"Missing", [](auto&, auto&) {}, true, "", "zifora-game"},
                    WriteCase{"Replaced", [](auto&, auto& p) { put(p, "old game"); }, true, "",
                              "zifora-game"},
                    WriteCase{"LinkTargetRewritten",
                              [](auto& d, auto& p) {
                                put(d + "/real", "old game");
                                symlink("real", p.c_str());
                              },
                              true, "", "real"},
                    WriteCase{"LinkIntoADirectory",
                              [](auto& d, auto& p) {
                                // The target lies in another directory than the link, so the
                                // search for leftover new files happens in sub.
                                mkdir((d + "/sub").c_str(), 0755);
                                put(d + "/sub/real", "old game");
                                symlink("sub/real", p.c_str());
                              },
                              true, "", "sub/real"},
                    WriteCase{"LinkToALink",
                              [](auto& d, auto& p) {
                                put(d + "/real", "old game");
                                // Two hops of different kinds: the path names middle relatively,
                                // and middle names the real file by its absolute path.
                                symlink((d + "/real").c_str(), (d + "/middle").c_str());
                                symlink("middle", p.c_str());
                              },
                              true, "", "real"},
                    WriteCase{"DanglingLinkMakesItsTarget",
                              [](auto&, auto& p) { symlink("real", p.c_str()); }, true, "", "real"},
                    WriteCase{"Directory", [](auto&, auto& p) { mkdir(p.c_str(), 0755); }, false,
                              "not a regular file", "zifora-game"},
                    WriteCase{"Fifo", [](auto&, auto& p) { mkfifo(p.c_str(), 0600); }, false,
                              "not a regular file", "zifora-game"},
                    WriteCase{"ReadOnly",
                              [](auto&, auto& p) {
                                put(p, "old game");
                                // Replacing a file by rename needs write permission for the
                                // directory only, and root is not held by mode bits, so the
                                // refusal has to come from a look at the mode itself.
                                chmod(p.c_str(), 0444);
                              },
                              false, "read-only", "zifora-game"},
                    // Each write makes a new file of its own name.
                    WriteCase{"FixedNewNameTaken",
                              [](auto&, auto& p) {
                                put(p, "old game");
                                // A directory at the fixed name would defeat a writer that relied
                                // on it. It is not counted as a leftover, because new_files counts
                                // regular files only.
                                mkdir((p + ".new").c_str(), 0755);
                              },
                              true, "", "zifora-game"},
                    WriteCase{"NoDirectory",
                              [](auto& d, auto&) {
                                // The link points into a directory that does not exist, so the
                                // write cannot make a file there and must say so.
                                symlink((d + "/none/real").c_str(), (d + "/zifora-game").c_str());
                              },
                              false, "cannot create", "zifora-game"}),
    [](const auto& info) { return std::string(info.param.name); });

// Root reads any file: the reader here is a child process that has given
// root up, as VDR does with -u.
TEST_F(SafeFile, AFileThisUserMayNotReadIsUnreadableAndStays) {
  put(path, "root's game");
  // As root, the file belongs to root and mode 0600 shuts out the child. As an ordinary user the
  // child is still the owner, so only mode 0 keeps it from reading.
  ASSERT_EQ(chmod(path.c_str(), geteuid() == 0 ? 0600 : 0), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(10);
    std::string content, error;
    int read_error = 0;
    // The bound is raised because the text has 11 characters, more than MAX, and the size must not
    // be what makes the read fail.
    if (ZiforaPlugin::read_file(path.c_str(), MAX + 100, content, read_error) !=
        FileState::UNREADABLE)
      _exit(11);
    if (read_error != EACCES) _exit(12);
    if (ZiforaPlugin::write_file(path.c_str(), "new game", error)) _exit(13);
    // _exit leaves without running the test program's own cleanup a second time in the child. The
    // codes 10 to 13 tell the parent which step failed, and 0 means that all held.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Gives the owner access again, without which contents could not open the file when the test
  // runs as an ordinary user.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(contents(path), "root's game");
}

TEST_F(SafeFile, ReadOnlyFiles) {
  EXPECT_FALSE(ZiforaPlugin::is_read_only(path.c_str()));  // missing: it may be made
  put(path, "x");
  EXPECT_FALSE(ZiforaPlugin::is_read_only(path.c_str()));
  // Neither mode has a write bit. The answer must be the same for root, who could write to the
  // file regardless.
  for (mode_t mode : {0444, 0400}) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_TRUE(ZiforaPlugin::is_read_only(path.c_str())) << mode;
  }
}

TEST_F(SafeFile, LinkTargets) {
  // A path that is no link comes back unchanged, even if nothing exists there.
  EXPECT_EQ(ZiforaPlugin::link_target(path.c_str()), path);
  symlink("a", path.c_str());
  EXPECT_EQ(ZiforaPlugin::link_target(path.c_str()), dir + "/a");
  // Turns a into a second link, so the same path now resolves one step further, to an absolute
  // name that is taken as it is.
  symlink("/tmp/b", (dir + "/a").c_str());
  EXPECT_EQ(ZiforaPlugin::link_target(path.c_str()), "/tmp/b");
  const std::string loop = dir + "/loop";
  symlink("loop", loop.c_str());
  // A link that leads back to itself has no target, so the name given is returned and the search
  // must end.
  EXPECT_EQ(ZiforaPlugin::link_target(loop.c_str()), loop);
  EXPECT_EQ(ZiforaPlugin::link_target("plain"), "plain");
}

TEST_F(SafeFile, KeptAsideUnderAFreeNameNeverOverwritingOne) {
  std::string aside, error;
  put(path, "first");
  ASSERT_TRUE(ZiforaPlugin::keep_aside(path.c_str(), aside, error)) << error;
  EXPECT_EQ(aside, path + ".damaged");
  put(path, "second");
  ASSERT_TRUE(ZiforaPlugin::keep_aside(path.c_str(), aside, error)) << error;
  // The first free name has no number and counting starts at 2, so three files kept aside end in
  // .damaged, .damaged-2 and .damaged-3.
  EXPECT_EQ(aside, path + ".damaged-2");
  put(path, "third");
  ASSERT_TRUE(ZiforaPlugin::keep_aside(path.c_str(), aside, error)) << error;
  EXPECT_EQ(aside, path + ".damaged-3");
  EXPECT_EQ(contents(path + ".damaged"), "first");
  EXPECT_EQ(contents(path + ".damaged-2"), "second");
  EXPECT_EQ(contents(path + ".damaged-3"), "third");
  // The file was moved and not copied, so nothing is left at the path and the next call has
  // nothing to keep and fails.
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  EXPECT_FALSE(ZiforaPlugin::keep_aside(path.c_str(), aside, error));
}

// A link's target goes aside; the link stays and names nothing until the
// next write makes its target again.
TEST_F(SafeFile, KeptAsideThroughALink) {
  put(dir + "/real", "damaged");
  ASSERT_EQ(symlink("real", path.c_str()), 0);
  std::string aside, error;
  ASSERT_TRUE(ZiforaPlugin::keep_aside(path.c_str(), aside, error)) << error;
  // The name is built from the target, not from the link, so the file stays in the directory where
  // it was.
  EXPECT_EQ(aside, dir + "/real.damaged");
  EXPECT_EQ(contents(aside), "damaged");
  EXPECT_TRUE(is_link(path));
}

}  // namespace

namespace {

// Writers at once each write through a new file of their own: every write
// succeeds, the file holds one of them whole, and no new file is left.
TEST_F(SafeFile, WritersAtOnceNeverShareANewFile) {
  constexpr int WRITERS = 4;
  constexpr int WRITES = 200;
  std::vector<std::thread> writers;
  // Each thread counts in its own element, so no lock is needed, and the counts are read only
  // after all threads have been joined.
  std::vector<int> failures(WRITERS, 0);
  for (int w = 0; w < WRITERS; ++w)
    writers.emplace_back([&, w] {
      // The length tells the letter: writer 0 writes 1000 times a, writer 3 writes 1003 times d. A
      // mixture of two writers cannot pass the comparison below.
      const std::string text(1000 + w, char('a' + w));
      for (int k = 0; k < WRITES; ++k) {
        std::string error;
        if (!ZiforaPlugin::write_file(path.c_str(), text, error)) ++failures[w];
      }
    });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures, std::vector<int>(WRITERS, 0));
  const std::string content = contents(path);
  // Guards the subtraction below, which would wrap around for a shorter content.
  ASSERT_GE(content.size(), 1000u);
  EXPECT_EQ(content, std::string(content.size(), char('a' + content.size() - 1000)));
  EXPECT_EQ(new_files(path), 0);
}

TEST(NewFileName, OnlyTheWritersOwnNames) {
  using ZiforaPlugin::is_new_file_name;
  EXPECT_TRUE(is_new_file_name("zifora-list.new-Ab12Cd", "zifora-list"));
  EXPECT_TRUE(is_new_file_name("zifora-list.new", "zifora-list"));
  // The ending must be nothing or a dash and exactly six letters or digits: five, seven or a dash
  // among them are refused, as are another base name and a prefix before it.
  for (const char* other :
       {"zifora-list", "zifora-list.new-Ab12C", "zifora-list.new-Ab12Cde", "zifora-list.new-Ab-2Cd",
        "zifora-list.newer", "zifora-game.new-Ab12Cd", "x.zifora-list.new-Ab12Cd"})
    EXPECT_FALSE(is_new_file_name(other, "zifora-list")) << other;
}

// A new file is made as any new file: mode 0666 less the umask.
TEST_F(SafeFile, AFileMadeAfreshFollowsTheUmask) {
  // The umask belongs to the whole process, so the old one is put back straight after the write,
  // before any check can leave the test.
  const mode_t old = umask(027);
  std::string error;
  EXPECT_TRUE(ZiforaPlugin::write_file(path.c_str(), "x", error)) << error;
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // 0666 less 027 leaves 0640. A file left with the 0600 that mkstemp gives would fail here.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
