// The one policy for the files Zifora keeps: what becomes of a file that is
// missing, read, damaged, unreadable or no file at all.
#include "game/keptfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using ZiforaPlugin::KeptOutcome;
using ZiforaPlugin::KeptState;

namespace {

// Gives a test a directory of its own, with path naming a file in it that does not exist yet.
class KeptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array, since mkdtemp replaces the six X in place.
    char name[] = "/tmp/zifora-keptfile-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    dir = name;
    path = dir + "/kept";
  }
  void TearDown() override {
    // rm can empty only a directory it may enter and write to, so those permissions are restored
    // first.
    chmod(dir.c_str(), 0700);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  static void put(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // A missing file gives empty text too, which is how a case checks that nothing stays at path.
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads the file: "good" is understood, anything else damaged.
  ZiforaPlugin::KeptRead read() const {
    // 16 is the largest size in bytes: "good" fits, the 17 letters of the "too large" case do not.
    return ZiforaPlugin::read_kept_file(path.c_str(), 16,
                                        [](const std::string& text) { return text == "good"; });
  }
  std::string dir;
  std::string path;
};

struct PolicyCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  KeptState state;
  KeptOutcome outcome;
  const char* aside;  // the name a damaged file is kept under, after path
  const char* left;   // what stays at path ("" for nothing)
};

TEST_F(KeptFile, EachStateHasItsOutcome) {
  // A plain open of a fifo for reading waits for a writer, and here none comes, so the read must
  // find out what it has without waiting. /proc/self/mem can be opened, but reading at its start
  // fails because nothing is mapped at address 0; this works for root too, whom missing
  // permissions would not stop.
  const PolicyCase cases[] = {
      {"missing", [](const std::string&) {}, KeptState::MISSING, KeptOutcome::FRESH, "", ""},
      {"read", [](const std::string& p) { put(p, "good"); }, KeptState::READ, KeptOutcome::USE, "",
       "good"},
      {"damaged", [](const std::string& p) { put(p, "bad"); }, KeptState::DAMAGED,
       KeptOutcome::KEPT_ASIDE, ".damaged", ""},
      {"too large", [](const std::string& p) { put(p, std::string(17, 'g')); }, KeptState::DAMAGED,
       KeptOutcome::KEPT_ASIDE, ".damaged", ""},
      {"damaged again, the first kept",
       [](const std::string& p) {
         put(p + ".damaged", "first");
         put(p, "bad");
       },
       KeptState::DAMAGED, KeptOutcome::KEPT_ASIDE, ".damaged-2", ""},
      {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0700); }, KeptState::NOT_A_FILE,
       KeptOutcome::NOT_KEPT, "", nullptr},
      {"a fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, KeptState::NOT_A_FILE,
       KeptOutcome::NOT_KEPT, "", nullptr},
      {"a read error", [](const std::string& p) { symlink("/proc/self/mem", p.c_str()); },
       KeptState::UNREADABLE, KeptOutcome::NOT_KEPT, "", nullptr},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, and a ".damaged" left by one would change the name the next
    // damaged file gets.
    std::system(("rm -rf '" + dir + "'/*").c_str());
    c.make(path);
    const ZiforaPlugin::KeptRead got = read();
    EXPECT_EQ(got.state, c.state);
    // Only a missing file and one that was read go without a word; otherwise the error names the
    // path and the log has text.
    const bool told = c.state != KeptState::READ && c.state != KeptState::MISSING;
    EXPECT_EQ(got.error.find(path) != std::string::npos, told) << got.error;
    const ZiforaPlugin::KeptDecision decision = ZiforaPlugin::decide_kept_file(path.c_str(), got);
    EXPECT_EQ(decision.outcome, c.outcome);
    EXPECT_EQ(decision.aside, *c.aside ? path + c.aside : "");
    EXPECT_EQ(decision.log.empty(), !told) << decision.log;
    if (*c.aside) {
      EXPECT_NE(contents(path + c.aside), "");
    }
    // A null left marks what must not be read here, as reading the fifo would block; its existence
    // is checked instead.
    if (c.left) {
      EXPECT_EQ(contents(path), c.left);
    } else {
      EXPECT_EQ(access(path.c_str(), F_OK), 0);  // left as it is
    }
  }
}

// A damaged file that cannot be renamed is never written over: not kept.
// (The kernel's files cannot be renamed, by root neither.)
TEST_F(KeptFile, ADamagedFileThatCannotGoAsideIsLeftAlone) {
  // comm holds the name of the process and a line feed, so it cannot equal "good" and counts as
  // damaged. The link itself could be renamed, so NOT_KEPT also requires that the renaming is
  // tried on the file it leads to.
  ASSERT_EQ(symlink("/proc/self/comm", path.c_str()), 0);
  const ZiforaPlugin::KeptRead damaged = read();
  ASSERT_EQ(damaged.state, KeptState::DAMAGED);
  const ZiforaPlugin::KeptDecision decision = ZiforaPlugin::decide_kept_file(path.c_str(), damaged);
  EXPECT_EQ(decision.outcome, KeptOutcome::NOT_KEPT);
  EXPECT_NE(decision.log.find(path), std::string::npos) << decision.log;
  EXPECT_EQ(decision.aside, "");
}

}  // namespace
