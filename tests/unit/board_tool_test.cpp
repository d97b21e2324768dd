// The tool's board command, its --version and each command's --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tool_run.h"
#include "tools/board.h"

namespace {

using namespace ZiforaTest;

// Nine rows of nine cells joined by '+', with '_' for an open cell. PLAYED and MARKED_GIVEN append
// further parts after ':', first the numbers now in the cells, then the marks.
const std::string GIVENS =
    "53__7____+6__195___+_98____6_+8___6___3+4__8_3__1+7___2___6+_6____28_+___419__5+____8__79";
// A 4 entered beside the given 4 of its column, a 6 entered, a cell marked.
const std::string PLAYED =
    GIVENS +
    ":53_476___+6__195___+_98____6_+8___6___3+4__8_3__1+7___2___6+_6____28_+___419__5+____8__79"
    ":_________+_1_______+_________+_________+_________+_________+_________+_________+_________";
// The givens with the given 5 at the top left marked.
const std::string MARKED_GIVEN =
    GIVENS + ":" + GIVENS +
    ":1________+_________+_________+_________+_________+_________+_________+_________+_________";
// The solution of GIVENS as 81 bare digits, so the table also feeds the tool a line without the
// '+' between rows.
const std::string SOLVED =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Builds the value of --notes: 81 entries with commas between them, "0" for a cell without notes.
// notes_with(2, "1259") begins "0,0,1259,0", which puts the notes 1, 2, 5 and 9 in the third cell
// of the first row.
std::string notes_with(unsigned pos, const std::string& digits) {
  std::string text;
  for (unsigned p = 0; p < 81; ++p) text += (p ? "," : "") + (p == pos ? digits : "0");
  return text;
}

// One run of the tool and what it must give back. The name appears only in failure messages.
struct BoardCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  // The exit status: 0 when all went well, 1 when an input line or the notes were bad, though a
  // board may still be printed.
  int status;
  std::vector<std::string> want;  // lines at the start of the output; the last line last
  // Null leaves the last line unchecked, as in the case of the bad notes.
  const char* last;
};

// Runs the table first, then the checks that need line counts or the error text, which a BoardCase
// can't express.
TEST(ToolBoard, Boards) {
  const std::vector<BoardCase> cases = {
      {"givens",
       {"board"},
       GIVENS + "\n",
       0,
       {"+-------------+-------------+-------------+",
        "| [5] [3]  .  |  .  [7]  .  |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"played, with its description",
       {"board", "--colour=never"},
       PLAYED + " my puzzle\n",
       0,
       {"my puzzle", "+-------------+-------------+-------------+",
        "| [5] [3]  .  | !4! [7]  6  |  .   .   .  |",
        "| [6]  .*  .  | [1] [9] [5] |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"81 cells, solved", {"board"}, SOLVED + "\n", 0, {}, "every cell filled, no rule broken"},
      {"notes at their places",
       {"board", "--notes", notes_with(2, "1259")},
       GIVENS + "\n",
       0,
       {"+----------------+----------------+----------------+",
        "|           12   |                |                |",
        "| [5]  [3]   5   |  .   [7]   .   |  .    .    .   |",
        "|             9  |                |                |"},
       Zifora::Tool::BOARD_LEGEND},
      {"not a puzzle, then a puzzle",
       {"board"},
       "12345\n" + GIVENS + "\n",
       1,
       {"  (not a puzzle: \"12345\")", "+-------------+-------------+-------------+"},
       Zifora::Tool::BOARD_LEGEND},
      {"givens that break a rule show so, and fail",
       {"board"},
       "55" + std::string(79, '.') + "\n",
       1,
       {"+-------------+-------------+-------------+",
        "| !5! !5!  .  |  .   .   .  |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"control characters of a description and the status as blanks",
       {"board", "--status", "1:05\tNotes\x1b"},
       GIVENS + " a\x01"
                "b\x7f\n",
       0,
       {"a b ", "+-------------+-------------+-------------+"},
       Zifora::Tool::BOARD_LEGEND},
      {"a marked given whole, its mark after it",
       {"board"},
       MARKED_GIVEN + "\n",
       0,
       {"+-------------+-------------+-------------+",
        "| [5]*[3]  .  |  .  [7]  .  |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"a marked given beside the cursor: the mark in its frame",
       {"board", "--cursor", "1"},
       MARKED_GIVEN + "\n",
       0,
       {"+-------------+-------------+-------------+",
        "| [5*>[3]< .  |  .  [7]  .  |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"notes not in the NOTES form", {"board", "--notes", "0,0"}, GIVENS, 1, {}, nullptr},
      {"the cursor framed, the status line under the board",
       {"board", "--cursor", "1", "--status", "0:12   Notes"},
       GIVENS + "\n",
       0,
       {"+-------------+-------------+-------------+",
        "| [5]>[3]< .  |  .  [7]  .  |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"the cursor at a box's edge",
       {"board", "--cursor", "11"},
       GIVENS + "\n",
       0,
       {"+-------------+-------------+-------------+",
        "| [5] [3]  .  |  .  [7]  .  |  .   .   .  |",
        "| [6]  . > . <| [1] [9] [5] |  .   .   .  |"},
       Zifora::Tool::BOARD_LEGEND},
      {"the cursor on a cell with notes",
       {"board", "--notes", notes_with(2, "1259"), "--cursor", "2"},
       GIVENS + "\n",
       0,
       {"+----------------+----------------+----------------+",
        "|           12   |                |                |",
        "| [5]  [3] > 5 < |  .   [7]   .   |  .    .    .   |",
        "|             9  |                |                |"},
       Zifora::Tool::BOARD_LEGEND},
  };
  for (const BoardCase& c : cases) {
    Result r = tool(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    std::vector<std::string> got = lines(r.out);
    // Guards the indexing below. As an ASSERT it leaves the whole test, so the later cases and the
    // checks after the loop don't run once it fails.
    ASSERT_GE(got.size(), c.want.size()) << c.name;
    // Compares only as many lines as the case names, so a case can stop after the rows it is
    // about.
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(got[i], c.want[i]) << c.name;
    if (c.last) {
      EXPECT_EQ(got.back(), c.last) << c.name;
    }
  }
  // Bad notes: the board without them, and a message.
  Result bad = tool({"board", "--notes", "0,0"}, GIVENS);
  // Four rules and nine rows make 13 lines, and the legend is the 14th. A board drawn with notes
  // takes three lines a row, so this count also shows that the notes were dropped.
  EXPECT_EQ(lines(bad.out).size(), 14u);
  EXPECT_NE(bad.err.find("--notes"), std::string::npos);
  // The status line stands between the board and the legend.
  std::vector<std::string> with_status = lines(tool({"board", "--status", "1:05"}, GIVENS).out);
  // One line more than the 14 of a plain board. It must be an ASSERT, as index 13 is read next.
  ASSERT_EQ(with_status.size(), 15u);
  // The board takes indexes 0 to 12, so the status line comes at 13 and the legend at 14.
  EXPECT_EQ(with_status[13], "1:05");
  // The tab and the escape each turn into one blank, hence the blank left at the end of the line.
  EXPECT_EQ(lines(tool({"board", "--status", "1:05\tNotes\x1b"}, GIVENS).out)[13], "1:05 Notes ");
  // Cells are counted from 0, so 80 is the last and 81 the first outside the board. That is a
  // usage error with status 2, unlike the bad notes, which give 1.
  EXPECT_EQ(tool({"board", "--cursor", "81"}, GIVENS).status, 2);
}

// Looks for the escape byte that opens every terminal colour sequence: absent by default, present
// around whole cells when colours are forced.
TEST(ToolBoard, ColoursOnlyWhenAsked) {
  Result plain = tool({"board"}, PLAYED);
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
  Result coloured = tool({"board", "--colour", "always"}, PLAYED);
  // Bold cyan for a given, bold red for the 4 that clashes in its column, black on green for the
  // marked open cell. Each sequence encloses all three characters of the cell and ends with a
  // reset.
  for (const char* part : {"\x1b[1;36m[5]\x1b[0m", "\x1b[1;31m!4!\x1b[0m", "\x1b[30;42m .*\x1b[0m"})
    EXPECT_NE(coloured.out.find(part), std::string::npos) << part;
  // An unknown colour word is refused as bad usage.
  EXPECT_EQ(tool({"board", "--colour", "sometimes"}).status, 2);
}

TEST(ToolOptions, VersionAndEachCommandsHelp) {
  Result version = tool({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so a result of 0 means the output begins
  // with this text.
  EXPECT_EQ(version.out.rfind("zifora ", 0), 0u) << version.out;
  // The prefix is 7 characters long. From there on, the first character that is neither digit nor
  // dot must be the last one: in "zifora 1.2\n" that is the newline at index 10 of 11 characters.
  EXPECT_EQ(version.out.find_first_not_of("0123456789.", 7), version.out.size() - 1);
  for (const char* command : {"generate", "solve", "count", "rate", "steps", "board"}) {
    for (const char* help : {"--help", "-h"}) {
      Result r = tool({command, help});
      EXPECT_EQ(r.status, 0) << command;
      EXPECT_EQ(r.out.rfind(std::string("usage: zifora ") + command + " ", 0), 0u) << r.out;
      // Help that was asked for goes to standard output and leaves the error stream empty; the
      // usage after a bad option goes to the error stream instead.
      EXPECT_TRUE(r.err.empty());
    }
  }
}

TEST(ToolOptions, MessagesOfBadOptions) {
  // Arguments with the first line of the error text, newline included. "--giv" is reported under
  // its full name, while "--s" fits three options and is refused with all of them listed.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"generate", "--stats=1"}, "zifora: --stats takes no value\n"},
      {{"generate", "--givens"}, "zifora: --givens needs a value\n"},
      {{"generate", "--giv=90"}, "zifora: bad value '90' for --givens (0 to 81)\n"},
      {{"generate", "--s"},
       "zifora: ambiguous option '--s' for generate (--symmetric, --seed, --stats)\n"},
      {{"solve", "--limit", "3"}, "zifora: unknown option '--limit' for solve\n"},
      {{"generate", "extra"}, "zifora: unexpected argument 'extra' for generate\n"},
      {{"count", "a", "b"}, "zifora: one FILE at most, not 'a' and 'b'\n"},
  };
  for (const auto& c : cases) {
    Result r = tool(c.first);
    EXPECT_EQ(r.status, 2);
    // Cuts the error text after its first newline. Without any newline, npos + 1 wraps to 0 and
    // the empty string fails the comparison.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.second);
    EXPECT_NE(r.err.find("usage: zifora " + c.first[0]), std::string::npos);
  }
  // An abbreviation and options after the operand.
  EXPECT_EQ(tool({"generate", "--giv", "40", "--seed", "5"}).out,
            tool({"generate", "--givens=40", "--seed=5"}).out);
  // The operand "-" takes the puzzle from standard input. An empty grid has far more than two
  // solutions, so the 2 printed is the limit.
  EXPECT_EQ(tool({"count", "-", "--limit", "2"}, std::string(81, '.')).out, "2\n");
}

}  // namespace
