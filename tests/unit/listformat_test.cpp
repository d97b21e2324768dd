/*
 * Checks the text format of the puzzle list from single lines up to whole files. Lines are parsed
 * into puzzle and description, written out and parsed again, so that reading and writing must
 * agree on the one blank that separates the parts. Raw lines are sorted into puzzle, blank and
 * rejected, and kept lines must come back byte for byte. The file tests put regular files, links,
 * a FIFO and a directory at one path and check the state that read_list_file reports. Streams on
 * memory and on /dev/full stand in for files when writing is tested.
 */
#include "game/listformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ZiforaPlugin::LineKind;
using ZiforaPlugin::ListFileState;
using ZiforaPlugin::MAX_LIST_FILE_BYTES;
using ZiforaPlugin::MAX_LIST_LINE_BYTES;
using ZiforaPlugin::parse_list_line;
using ZiforaPlugin::read_list_file;
using ZiforaPlugin::read_list_line;
using ZiforaPlugin::split_list_lines;
using ZiforaPlugin::text_prefix;
using ZiforaPlugin::write_kept_line;
using ZiforaPlugin::write_list_line;

// 89 bytes is the length of 81 cells with 8 separators between the rows. The line parser takes it
// as plain text and does not look at the digits.
const std::string PUZZLE(89, '1');

struct ParseCase {
  const char* name;
  std::string line;  // as the loader hands it over: trailing white space cut
  // False rejects the line, but both output strings are checked even then: a leading blank gives
  // an empty puzzle and the rest as description.
  bool ok;
  std::string zifora;
  std::string description;
};

// Only the first blank (0x20) ends the puzzle text; a tab before it stays part of the puzzle.
// After it, each byte up to 0x20 is skipped, so a blank followed by 0x01, 0x1f, 0x20 and x leaves
// x. The cases with bytes from 0x80 up matter because char may be signed: compared as plain char,
// 0xa0 would be negative and pass for a control code.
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
      {"description_over_99_kept_whole", PUZZLE + " " + long_description, true, PUZZLE,
       long_description},
      {"bytes_above_0x7f", "\xe4" + PUZZLE + " \xc3\xa4\xff\x80 \xa0x", true, "\xe4" + PUZZLE,
       "\xc3\xa4\xff\x80 \xa0x"},
      {"byte_0xa0_is_no_blank", PUZZLE + "\xa0x", true, PUZZLE + "\xa0x", ""},
      {"very_long_line", long_puzzle + " " + long_puzzle, true, long_puzzle, long_puzzle},
  };
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, SplitsAsTheLoaderNeeds) {
  const ParseCase& c = GetParam();
  // Starting from old text shows that the parser overwrites both strings, also for an empty or
  // rejected line.
  std::string zifora = "stale";
  std::string description = "stale";
  EXPECT_EQ(parse_list_line(c.line.c_str(), zifora, description), c.ok);
  EXPECT_EQ(zifora, c.zifora);
  EXPECT_EQ(description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseTest, testing::ValuesIn(parse_cases()),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                           // The name becomes part of the test name, so it has to be unique and
                           // made of letters, digits and underscores.
                           return info.param.name;
                         });

// The buffer and size of open_memstream are valid only after a flush or close, so the stream is
// closed before they are read. The buffer then belongs to the caller, who frees it.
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
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

TEST(WriteTest, OneBlankBetweenAndLineFeedAtEnd) {
  EXPECT_EQ(written(PUZZLE, "my puzzle"), PUZZLE + " my puzzle\n");
  // The separator is written even without a description. The loader cuts it again as trailing
  // white space, so the line still parses to the bare puzzle.
  EXPECT_EQ(written(PUZZLE, ""), PUZZLE + " \n");
}

// Runs over the same cases as the parse test; those that do not parse have nothing to write back
// and pass at once. Descriptions come back without the extra blanks the parser had skipped, so the
// first write settles the form.
TEST_P(ParseTest, WrittenBackLoadsTheSame) {
  const ParseCase& c = GetParam();
  if (!c.ok) return;
  std::string line = written(c.zifora, c.description);
  ASSERT_EQ(line.back(), '\n');
  std::string zifora;
  std::string description;
  ASSERT_TRUE(parse_list_line(stripped(line).c_str(), zifora, description));
  EXPECT_EQ(zifora, c.zifora);
  EXPECT_EQ(description, c.description);
}

TEST(WriteTest, FailsOnAStreamThatTakesNothing) {
  // Opened for reading only, so the first write to the stream fails without any device being full.
  FILE* f = fopen("/dev/null", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_list_line(f, "p", "d"));
  fclose(f);
}

TEST(WriteTest, FailsOnAFullDisk) {
  // This device opens normally and refuses the data when it is written out. Two short strings
  // would fit in the stdio buffer and look written, so the failure shows only if the bytes are
  // pushed out before the function returns.
  FILE* f = fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_list_line(f, "p", "d"));
  EXPECT_NE(ferror(f), 0);  // what keeps a short file from replacing the old one
  fclose(f);
}

// One line as read from the file, before the parse: NUL bytes, trailing
// white space, blank lines.
struct RawCase {
  const char* name;
  std::string raw;
  // Zifora and description are compared only for PUZZLE; for the other kinds they are left empty
  // here and what the function stores is not tested.
  LineKind kind;
  std::string zifora;
  std::string description;
};

class RawLineTest : public testing::TestWithParam<RawCase> {};

TEST_P(RawLineTest, KindAndParts) {
  const RawCase& c = GetParam();
  std::string zifora;
  std::string description;
  EXPECT_EQ(read_list_line(c.raw, zifora, description), c.kind);
  if (c.kind == LineKind::PUZZLE) {
    EXPECT_EQ(zifora, c.zifora);
    EXPECT_EQ(description, c.description);
  }
}

// A line with nothing but white space or control codes is BLANK, while a NUL anywhere makes it
// REJECTED, even alone or at the very end, where white space would merely be cut. The NUL strings
// are built with an explicit length, since a conversion from a C string would stop at the first
// NUL and give an empty one.
INSTANTIATE_TEST_SUITE_P(
    Lines, RawLineTest,
    testing::Values(
        RawCase{"puzzle", PUZZLE + " mine", LineKind::PUZZLE, PUZZLE, "mine"},
        RawCase{"trailing_space_and_cr_cut", PUZZLE + " mine \t\r", LineKind::PUZZLE, PUZZLE,
                "mine"},
        RawCase{"trailing_0xa0_kept", PUZZLE + " mine\xa0", LineKind::PUZZLE, PUZZLE, "mine\xa0"},
        RawCase{"empty_is_blank", "", LineKind::BLANK, "", ""},
        RawCase{"white_space_is_blank", " \t \r", LineKind::BLANK, "", ""},
        RawCase{"control_codes_are_blank", "\x01\x1f", LineKind::BLANK, "", ""},
        RawCase{"leading_blank_rejected", " " + PUZZLE, LineKind::REJECTED, "", ""},
        RawCase{"leading_nul_rejected", std::string("\0", 1) + PUZZLE, LineKind::REJECTED, "", ""},
        RawCase{"lone_nul_rejected", std::string("\0", 1), LineKind::REJECTED, "", ""},
        RawCase{"bytes_after_nul_rejected", PUZZLE + " a" + std::string("\0", 1) + "b",
                LineKind::REJECTED, "", ""},
        RawCase{"trailing_nul_rejected", PUZZLE + " a" + std::string("\0", 1), LineKind::REJECTED,
                "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Built from data and size rather than as a C string, so a NUL inside the line survives into the
// comparison.
std::string kept(const std::string& raw) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  EXPECT_TRUE(write_kept_line(f, raw));
  fclose(f);
  std::string s(data, size);
  free(data);
  return s;
}

TEST(WriteTest, KeptLineByteForByte) {
  // Six bytes that parsing would cut or reject: blank, NUL, x, 0xff, tab, blank. Kept lines must
  // pass through unparsed, with just a line feed added.
  const std::string raw = std::string(" \0x\xff\t ", 6);
  EXPECT_EQ(kept(raw), raw + "\n");
  EXPECT_EQ(kept(""), "\n");
  FILE* f = fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_kept_line(f, raw));
  fclose(f);
}

// A line feed ends a line and does not start another, so text ending in one gives no empty last
// line, while two in a row give an empty line between. The bound counts the bytes without the line
// feed: MAX_LIST_LINE_BYTES passes and one more fails the whole split, whether or not the line is
// terminated.
TEST(SplitTest, LinesAndTheirBound) {
  std::vector<std::string> lines;
  // The length of 11 covers the NUL inside, which belongs to the third line.
  ASSERT_TRUE(split_list_lines(std::string("a\n\nb\0c\nlast", 11), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", std::string("b\0c", 3), "last"}));
  ASSERT_TRUE(split_list_lines("", lines));
  EXPECT_TRUE(lines.empty());
  const std::string longest(MAX_LIST_LINE_BYTES, 'x');
  ASSERT_TRUE(split_list_lines("a\n" + longest + "\n", lines));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_FALSE(split_list_lines("a\n" + longest + "x\nb\n", lines));
  EXPECT_FALSE(split_list_lines(longest + "x", lines));
}

// Cutting a description for the editor's buffer of 99 bytes.
struct PrefixCase {
  const char* name;
  std::string text;
  size_t max;
  // Expected when the text is treated as UTF-8. Otherwise the cut is simply the smaller of text
  // length and max, which the test works out itself.
  size_t utf8;  // the prefix length in UTF-8 text
};

class PrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixTest, EndsOnACharacter) {
  const PrefixCase& c = GetParam();
  EXPECT_EQ(text_prefix(c.text.c_str(), c.max, true), c.utf8);
  EXPECT_EQ(text_prefix(c.text.c_str(), c.max, false), std::min(c.text.size(), c.max));
}

// 98 bytes leave a single one below the limit of 99, so a character of two or more bytes placed
// after them must cross it.
const std::string A98(98, 'a');
// A character is kept whole or dropped whole: 97 letters and a two-byte character end at 99 and
// stay, while 97 letters and a three-byte one would end at 100 and are cut back to 97.
// Continuation bytes with no lead byte before them are not traced back, so those are cut at 99 as
// they stand. If the first character does not fit, the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cut, PrefixTest,
    testing::Values(PrefixCase{"shorter_kept", "abc", 99, 3},
                    PrefixCase{"ascii_at_limit", std::string(120, 'a'), 99, 99},
                    PrefixCase{"two_bytes_across", A98 + "\xc3\xa4z", 99, 98},
                    PrefixCase{"two_bytes_within", A98.substr(1) + "\xc3\xa4z", 99, 99},
                    PrefixCase{"three_bytes_across", A98 + "\xe2\x82\xac", 99, 98},
                    PrefixCase{"three_bytes_after_two", A98.substr(1) + "\xe2\x82\xac", 99, 97},
                    PrefixCase{"four_bytes_across", A98.substr(2) + "\xf0\x9f\x98\x80", 99, 96},
                    PrefixCase{"four_bytes_within", A98.substr(3) + "\xf0\x9f\x98\x80z", 99, 99},
                    PrefixCase{"stray_continuations_kept", A98 + "\x80\x80\x80\x80\x80", 99, 99},
                    PrefixCase{"cut_at_start", "\xe2\x82\xac", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = testing::TempDir() + "listformat_XXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
    path = dir + "/zifora-list";
  }
  // The tests leave a file, a link, a FIFO, a directory or nothing at the path. unlink removes the
  // first three and fails on a directory, which rmdir then takes; the calls that do not apply fail
  // without effect. The outer directory goes last because rmdir needs it empty.
  void TearDown() override {
    chmod(path.c_str(), 0600);
    unlink(path.c_str());
    rmdir(path.c_str());
    rmdir(dir.c_str());
  }
  // Replaces what was there, and the temporary stream closes before the next statement, so read()
  // sees the complete text.
  void write_file(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  ListFileState read() { return read_list_file(path.c_str(), lines); }
  std::string dir;
  std::string path;
  // Holds an old line so that tests expecting an empty result prove the reader clears it.
  std::vector<std::string> lines{"stale"};
};

TEST_F(ReadFileTest, MissingFile) {
  EXPECT_EQ(read(), ListFileState::MISSING);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ReadFileTest, RegularFiles) {
  // An empty file is a valid list without lines, not a missing or unreadable one.
  write_file("");
  EXPECT_EQ(read(), ListFileState::READABLE);
  EXPECT_TRUE(lines.empty());
  // The explicit length of 4 keeps the NUL; without its line feed the second line has 3 bytes.
  write_file(PUZZLE + " x\n" + std::string("\0 y\n", 4));
  EXPECT_EQ(read(), ListFileState::READABLE);
  EXPECT_EQ(lines, (std::vector<std::string>{PUZZLE + " x", std::string("\0 y", 3)}));
}

TEST_F(ReadFileTest, TooLarge) {
  // At the bounds it loads; one byte beyond them it does not.
  const std::string line(MAX_LIST_LINE_BYTES, 'x');
  std::string file;
  while (file.size() + line.size() + 1 <= MAX_LIST_FILE_BYTES) file += line + "\n";
  // Fills up to the exact bound. The loop stopped because another full line and its line feed no
  // longer fitted, so the rest is at most one line long and breaks no line bound of its own.
  file += std::string(MAX_LIST_FILE_BYTES - file.size(), 'y');
  write_file(file);
  EXPECT_EQ(read(), ListFileState::READABLE);
  write_file(file + "y");
  EXPECT_EQ(read(), ListFileState::TOO_LARGE);
  EXPECT_TRUE(lines.empty());
  // Far below the file bound, but its second line is one byte over the line bound, which gives the
  // same state.
  write_file("a\n" + line + "x\nb\n");
  EXPECT_EQ(read(), ListFileState::TOO_LARGE);
}

TEST_F(ReadFileTest, DirectoryIsNotAFile) {
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_EQ(read(), ListFileState::NOT_A_FILE);
}

TEST_F(ReadFileTest, FifoIsNotOpened) {
  // Opening a FIFO without a writer would block.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(read(), ListFileState::NOT_A_FILE);
}

TEST_F(ReadFileTest, ReadErrorMakesItUnreadable) {
  // A regular file that opens but fails on read, for root as well.
  ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
  // Reading this link starts at address 0 of the process, where nothing is mapped, so the kernel
  // answers with an input/output error although the open succeeded.
  EXPECT_EQ(read(), ListFileState::UNREADABLE);
  // The cause must still be in errno after the reader has cleaned up, so that a caller can report
  // it.
  EXPECT_EQ(errno, EIO);
}

TEST_F(ReadFileTest, SymlinkLoopIsUnreadable) {
  // The link points to itself, so following it never ends and the system gives up with ELOOP. That
  // is a failure to reach the file, not proof that there is none, and must not count as MISSING.
  ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0);
  EXPECT_EQ(read(), ListFileState::UNREADABLE);
  EXPECT_EQ(errno, ELOOP);
}

TEST_F(ReadFileTest, NoPermissionMakesItUnreadable) {
  // Root bypasses the permission bits, so the read would succeed and the test would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  write_file("x y\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_EQ(read(), ListFileState::UNREADABLE);
}

TEST_F(ReadFileTest, DanglingLinkIsMissing) {
  // Links are followed, so one whose target does not exist counts as no file at all.
  ASSERT_EQ(symlink((dir + "/nowhere").c_str(), path.c_str()), 0);
  EXPECT_EQ(read(), ListFileState::MISSING);
}

}  // namespace
