#include "listformat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ZiforaPlugin::ListFileState;
using ZiforaPlugin::parse_list_line;
using ZiforaPlugin::probe_list_file;
using ZiforaPlugin::write_list_line;

const std::string PUZZLE(89, '1');

struct ParseCase {
  const char* name;
  std::string line;  // as the loader hands it over: trailing white space cut
  bool ok;
  std::string zifora;
  std::string description;
};

std::vector<ParseCase> parse_cases() {
  const std::string long_description(150, 'd');
  const std::string long_puzzle(100000, '7');
  return {
      {"only_puzzle_text", PUZZLE, true, PUZZLE, ""},
      {"puzzle_and_description", PUZZLE + " my puzzle", true, PUZZLE, "my puzzle"},
      {"blanks_and_tabs_after_separator", PUZZLE + " \t  \t two words", true, PUZZLE, "two words"},
      {"control_codes_after_separator", PUZZLE + " \x01\x1f\x20x", true, PUZZLE, "x"},
      {"tab_alone_does_not_separate", PUZZLE + "\tdesc", true, PUZZLE + "\tdesc", ""},
      {"tab_before_first_blank_stays_in_puzzle", "ab\tc d e", true, "ab\tc", "d e"},
      {"leading_blank_rejected", " " + PUZZLE + " desc", false, "", PUZZLE + " desc"},
      {"blank_only_rejected", "   ", false, "", ""},
      {"tabs_only_rejected", "\t\t", false, "\t\t", ""},
      {"empty_rejected", "", false, "", ""},
      {"hash_kept", PUZZLE + " #1 a#b #", true, PUZZLE, "#1 a#b #"},
      {"description_over_99_kept_whole", PUZZLE + " " + long_description, true, PUZZLE, long_description},
      {"bytes_above_0x7f", "\xe4" + PUZZLE + " \xc3\xa4\xff\x80 \xa0x", true, "\xe4" + PUZZLE, "\xc3\xa4\xff\x80 \xa0x"},
      {"byte_0xa0_is_no_blank", PUZZLE + "\xa0x", true, PUZZLE + "\xa0x", ""},
      {"very_long_line", long_puzzle + " " + long_puzzle, true, long_puzzle, long_puzzle},
  };
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, SplitsAsTheLoaderNeeds) {
  const ParseCase& c = GetParam();
  std::string zifora = "stale";
  std::string description = "stale";
  EXPECT_EQ(parse_list_line(c.line.c_str(), zifora, description), c.ok);
  EXPECT_EQ(zifora, c.zifora);
  EXPECT_EQ(description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseTest, testing::ValuesIn(parse_cases()),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

std::string written(const std::string& zifora, const std::string& description) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  EXPECT_TRUE(write_list_line(f, zifora.c_str(), description.c_str()));
  fclose(f);
  std::string s(data, size);
  free(data);
  return s;
}

// What VDR's loader does to a line before parsing it: cut trailing white space.
std::string stripped(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.pop_back();
  return s;
}

TEST(WriteTest, OneBlankBetweenAndLineFeedAtEnd) {
  EXPECT_EQ(written(PUZZLE, "my puzzle"), PUZZLE + " my puzzle\n");
  EXPECT_EQ(written(PUZZLE, ""), PUZZLE + " \n");
}

TEST_P(ParseTest, WrittenBackLoadsTheSame) {
  const ParseCase& c = GetParam();
  if (!c.ok)
    return;
  std::string line = written(c.zifora, c.description);
  ASSERT_EQ(line.back(), '\n');
  std::string zifora;
  std::string description;
  ASSERT_TRUE(parse_list_line(stripped(line).c_str(), zifora, description));
  EXPECT_EQ(zifora, c.zifora);
  EXPECT_EQ(description, c.description);
}

TEST(WriteTest, FailsOnAStreamThatTakesNothing) {
  FILE* f = fopen("/dev/null", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_list_line(f, "p", "d"));
  fclose(f);
}

TEST(WriteTest, FailsOnAFullDisk) {
  FILE* f = fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_list_line(f, "p", "d"));
  EXPECT_NE(ferror(f), 0);  // what keeps a short file from replacing the old one
  fclose(f);
}

class ProbeTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = testing::TempDir() + "listformat_XXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
    path = dir + "/zifora-list";
  }
  void TearDown() override {
    chmod(path.c_str(), 0600);
    unlink(path.c_str());
    rmdir(path.c_str());
    rmdir(dir.c_str());
  }
  void write_file(const char* text) {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
  std::string dir;
  std::string path;
};

TEST_F(ProbeTest, MissingFile) { EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::MISSING); }

TEST_F(ProbeTest, RegularFiles) {
  write_file("");
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::READABLE);
  write_file((PUZZLE + " x\n").c_str());
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::READABLE);
}

TEST_F(ProbeTest, DirectoryIsNotAFile) {
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::NOT_A_FILE);
}

TEST_F(ProbeTest, FifoIsNotOpened) {
  // Opening a FIFO without a writer would block.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::NOT_A_FILE);
}

TEST_F(ProbeTest, ReadErrorMakesItUnreadable) {
  // A regular file that opens but fails on read, for root as well.
  ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::UNREADABLE);
  EXPECT_EQ(errno, EIO);
}

TEST_F(ProbeTest, NoPermissionMakesItUnreadable) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads a file of mode 000";
  write_file("x y\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::UNREADABLE);
}

TEST_F(ProbeTest, DanglingLinkIsMissing) {
  ASSERT_EQ(symlink((dir + "/nowhere").c_str(), path.c_str()), 0);
  EXPECT_EQ(probe_list_file(path.c_str()), ListFileState::MISSING);
}

}  // namespace
