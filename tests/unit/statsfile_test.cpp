// The statistics file: read back as written, missing, damaged, unreadable.
#include "game/statsfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ZiforaPlugin::KeptState;
using ZiforaPlugin::Statistics;

// Gives each test a fresh temporary directory, removed again afterwards. SetUp makes only the
// directory, so path names a file that does not exist until a test writes it.
class StatsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zifora-statsfile-XXXXXX";
    // mkdtemp replaces the six X characters in place, so name has to be a writable array and is
    // copied into dir only after the call.
    ASSERT_TRUE(mkdtemp(name));
    dir = name;
    path = dir + "/zifora-stats";
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void put(const std::string& file, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller reads it. Opening it also truncates whatever an earlier call left
    // there.
    std::ofstream(file, std::ios::binary) << text;
  }

  // Built from fixed values, the day included, so separate calls give equal text and can stand for
  // one another in the comparisons.
  static Statistics played() {
    Statistics stats;
    stats.new_game(std::string(81, '3'), ZiforaPlugin::StatsLine::MEDIUM);
    stats.changed();
    stats.solved(200, ZiforaPlugin::day_number(2026, 12, 25));
    return stats;
  }

  std::string dir;
  std::string path;
};

TEST_F(StatsFile, WritesAndReadsBack) {
  std::string error;
  ASSERT_TRUE(ZiforaPlugin::write_stats_file(path.c_str(), played(), error)) << error;
  EXPECT_EQ(contents(path), played().text());
  Statistics read;
  EXPECT_EQ(ZiforaPlugin::read_stats_file(path.c_str(), read).state, KeptState::READ);
  EXPECT_EQ(read.text(), played().text());
}

TEST_F(StatsFile, MissingDamagedAndUnreadableFiles) {
  Statistics stats = played();
  const std::string before = stats.text();
  EXPECT_EQ(ZiforaPlugin::read_stats_file(path.c_str(), stats).state, KeptState::MISSING);
  // Three kinds of damage: valid text cut to at most 40 characters, text of another kind, and
  // valid text padded with STATS_FILE_MAX newlines, which makes it longer than that limit.
  for (const std::string& damaged : {before.substr(0, 40), std::string("not statistics\n"),
                                     before + std::string(ZiforaPlugin::STATS_FILE_MAX, '\n')}) {
    put(path, damaged);
    const ZiforaPlugin::KeptRead read = ZiforaPlugin::read_stats_file(path.c_str(), stats);
    EXPECT_EQ(read.state, KeptState::DAMAGED);
    EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
    // A failed read must leave the caller's statistics as they were, since the same object goes
    // through every case.
    EXPECT_EQ(stats.text(), before);
  }
  // The last damaged file still holds the name, and mkdir fails on a name that exists.
  std::remove(path.c_str());
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  EXPECT_EQ(ZiforaPlugin::read_stats_file(path.c_str(), stats).state, KeptState::NOT_A_FILE);
  EXPECT_EQ(stats.text(), before);
  ASSERT_EQ(rmdir(path.c_str()), 0);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // never opened: it would block
  EXPECT_EQ(ZiforaPlugin::read_stats_file(path.c_str(), stats).state, KeptState::NOT_A_FILE);
  EXPECT_EQ(stats.text(), before);
}

}  // namespace
