/*
 * Exercises changes to a saved puzzle list at two levels. The parameterised cases run
 * apply_list_change on lines in memory and check that a line is found by its text, not by where it
 * once stood. The ChangeListFile tests run change_list_file on a real file: it reads the lines,
 * hands them to a callback and writes them back if the callback returns true. Each of those tests
 * works in a fresh directory, so a lock, a directory or leftover text from one cannot reach the
 * next.
 */
#include "game/listfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/filelock.h"

namespace {

namespace fs = std::filesystem;
using ZiforaPlugin::ListLineChange;
using ZiforaPlugin::ListWrite;
using Lines = std::vector<std::string>;

struct ChangeCase {
  const char* name;
  // Initialised in the order kind, puzzle text, description, index among equal lines counted from
  // 0, and new description. DELETE and DESCRIBE find their line by the middle three; ADD appends
  // the puzzle text and description.
  ListLineChange change;
  Lines before;
  bool applied;
  // Compared only when applied is true; for a refused change the lines must equal before instead.
  Lines after;
  // Position counted over the lines that hold a puzzle, not over the raw lines: in
  // describe_a_line_that_moved the line has index 2, but the NUL line ahead of it does not count,
  // so 1 is expected. Deleting and rewriting give -1.
  int changed;
};

const std::string A = "a+b";  // puzzle texts: any text without a blank
const std::string B = "c+d";
// Put together from parts because a plain literal would end at the NUL byte. Such a line is no
// puzzle, yet a rewrite has to keep it, while blank lines are dropped.
const std::string NUL = std::string("x") + '\0' + "y";

class ApplyListChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(ApplyListChange, FindsTheLineByItsText) {
  const ChangeCase& c = GetParam();
  Lines lines = c.before;
  // Neither -1 nor a possible index, so an applied change that forgets to set it fails the test.
  int changed = -2;
  EXPECT_EQ(ZiforaPlugin::apply_list_change(c.change, lines, &changed), c.applied);
  if (c.applied) {
    EXPECT_EQ(lines, c.after);
    EXPECT_EQ(changed, c.changed);
  } else {
    // A refused change may not leave the lines half edited.
    EXPECT_EQ(lines, c.before);
  }
}

// The rewrite case shows the normal form: one blank between puzzle and description, trailing white
// space cut, and a blank after the puzzle even when no description follows, so B becomes B plus a
// blank.
INSTANTIATE_TEST_SUITE_P(
    ListFile, ApplyListChange,
    testing::Values(ChangeCase{"rewrite_as_the_menu_writes",
                               {ListLineChange::REWRITE, "", "", 0, ""},
                               {A + " \t one  ", "", "  ", NUL, B},
                               true,
                               {A + " one", NUL, B + " "},
                               -1},
                    // Lines added above the one the menu read: the same line goes.
                    ChangeCase{"delete_a_line_that_moved",
                               {ListLineChange::DELETE, B, "two", 0, ""},
                               {A + " new", A + " newer", A + " one", B + " two", B + " three"},
                               true,
                               {A + " new", A + " newer", A + " one", B + " three"},
                               -1},
                    ChangeCase{"delete_a_line_gone_deletes_nothing",
                               {ListLineChange::DELETE, B, "two", 0, ""},
                               {A + " one"},
                               true,
                               {A + " one"},
                               -1},
                    ChangeCase{"delete_the_second_of_equal_lines",
                               {ListLineChange::DELETE, A, "same", 1, ""},
                               {A + " same", B + " other", A + " same", A + " last"},
                               true,
                               {A + " same", B + " other", A + " last"},
                               -1},
                    ChangeCase{"delete_beyond_the_equal_lines_takes_the_first",
                               {ListLineChange::DELETE, A, "same", 3, ""},
                               {B + " other", A + " same", A + " same"},
                               true,
                               {B + " other", A + " same"},
                               -1},
                    ChangeCase{"describe_a_line_that_moved",
                               {ListLineChange::DESCRIBE, B, "two", 0, "2"},
                               {NUL, A + " new", B + " two"},
                               true,
                               {NUL, A + " new", B + " 2"},
                               1},
                    ChangeCase{"describe_a_line_gone",
                               {ListLineChange::DESCRIBE, B, "two", 0, "2"},
                               {A + " new"},
                               false,
                               {},
                               -1},
                    ChangeCase{"add_after_the_lines_there_now",
                               {ListLineChange::ADD, B, "mine", 0, ""},
                               {A + " one", NUL, A + " two"},
                               true,
                               {A + " one", NUL, A + " two", B + " mine"},
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

class ChangeListFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::TempDir() + "zifora-listfile-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    ASSERT_NE(mkdtemp(&name[0]), nullptr);
    dir = name;
    list = dir + "/zifora-list";
  }
  // Removes recursively, which also covers the test that puts a directory where the list belongs.
  void TearDown() override { fs::remove_all(dir); }
  std::string read() const {
    std::ifstream in(list, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir;
  std::string list;
};

// The change sees the file as it is at the time of the change.
TEST_F(ChangeListFile, ChangesTheFileAsItIsNow) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // change reads it. The last line has no line feed here, but gets one when the file is written.
  std::ofstream(list, std::ios::binary) << A << " one\n" << B << " two";
  Lines seen;
  const auto result = ZiforaPlugin::change_list_file(list.c_str(), 0, [&](Lines& lines) {
    // Copied before the push_back, to show what the callback was given rather than what it made of
    // it.
    seen = lines;
    lines.push_back(A + " three");
    return true;
  });
  EXPECT_EQ(result.status, ListWrite::WRITTEN);
  EXPECT_EQ(seen, (Lines{A + " one", B + " two"}));
  EXPECT_EQ(result.lines, (Lines{A + " one", B + " two", A + " three"}));
  EXPECT_EQ(read(), A + " one\n" + B + " two\n" + A + " three\n");
}

TEST_F(ChangeListFile, NothingWrittenWhenNotWanted) {
  std::ofstream(list, std::ios::binary) << A << " one";
  const auto result = ZiforaPlugin::change_list_file(list.c_str(), 0, [](Lines&) { return false; });
  EXPECT_EQ(result.status, ListWrite::UNCHANGED);
  EXPECT_EQ(result.lines, (Lines{A + " one"}));
  // Still without a line feed at the end: writing the same lines again would have added one.
  EXPECT_EQ(read(), A + " one");
}

TEST_F(ChangeListFile, LockedOrUnreadableChangesNothing) {
  std::ofstream(list, std::ios::binary) << A << " one\n";
  bool called = false;
  // Assigns and returns true, so a wrongly made call would both set the flag and ask for a write.
  auto change = [&](Lines&) { return called = true; };
  {
    // The block ends the life of this lock, so the second half fails on reading and not on
    // locking.
    ZiforaPlugin::FileLock other;
    std::string error;
    ASSERT_TRUE(other.take(list.c_str(), 0, error));
    const auto result = ZiforaPlugin::change_list_file(list.c_str(), 0, change);
    EXPECT_EQ(result.status, ListWrite::LOCKED);
    EXPECT_NE(result.error.find("another writer"), std::string::npos) << result.error;
  }
  fs::remove(list);
  fs::create_directory(list);
  const auto result = ZiforaPlugin::change_list_file(list.c_str(), 0, change);
  EXPECT_EQ(result.status, ListWrite::NOT_READ);
  EXPECT_EQ(result.state, ZiforaPlugin::ListFileState::NOT_A_FILE);
  // Checked once for both halves: neither the held lock nor the failed read may get as far as the
  // callback.
  EXPECT_FALSE(called);
}

}  // namespace
