/*
 * Exercises the puzzle tool from the outside: feeds it arguments and input lines, then checks the
 * exit status, the answers on its output and the messages on its error stream. Most tests go
 * through tool(), while those that need their own streams or a changed standard input call run()
 * directly. The line parser is tested alone first, through a table of cases. Answers are also
 * compared with solvers that work separately: a reference engine, a bit-mask search and an exact
 * cover. Most inputs are one full grid with chosen cells emptied, so the expected answer is that
 * grid again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tool_run.h"
#include "tests/unit/exact_cover.h"
#include "tests/unit/reference_engine.h"
#include "tools/lines.h"

using Zifora::Tool::parse_puzzle;
using Zifora::Tool::run;
using ZiforaTest::lines;
using ZiforaTest::Result;
using ZiforaTest::tool;

namespace {

// Cell p lies in row p / 9 and column p % 9, both from 0. Cells 0, 1 and 2 hold 1, 2 and 3, and
// the helpers below rely on that when they empty them.
const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

struct LineCase {
  const char* name;
  std::string line;
  bool ok;
  std::string expected;  // the cells, or a part of the message
};

class ToolLines : public testing::TestWithParam<LineCase> {};

// For a refused line the message need only contain the expected part, so its wording can grow
// without breaking the table.
TEST_P(ToolLines, ParsesOrNamesTheFault) {
  std::string cells, error;
  const LineCase& c = GetParam();
  ASSERT_EQ(parse_puzzle(c.line, cells, error), c.ok) << error;
  if (c.ok)
    EXPECT_EQ(cells, c.expected);
  else
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// Uses all three signs for an empty cell, '.', '0' and '_', in one line. The parser has to turn
// them all into '0', which is what zeroed() spells out.
std::string dotted() {
  std::string text = SOLUTION;
  text[0] = '.';
  text[1] = '0';
  text[2] = '_';
  return text;
}
std::string zeroed() { return "000" + SOLUTION.substr(3); }
std::string text_form() {
  Zifora::Puzzle puzzle(dotted().c_str());
  return puzzle.get_dump();
}
// The dump writes empty cells as '_'. Swapping them for '.' gives a line in the dump's layout with
// the other common sign, which must parse to the same cells.
std::string dotted_text_form() {
  std::string text = text_form();
  std::replace(text.begin(), text.end(), '_', '.');
  return text;
}
// Cell 0 is empty in the givens and gets an entered 1. The dump then carries more than the givens,
// yet the expected cells are still zeroed(): the entered number must not come back as a given.
std::string touched_form() {
  Zifora::Puzzle puzzle(dotted().c_str());
  puzzle.set(0, 1);
  return puzzle.get_dump();
}

// Columns in messages count from 1 and include leading blanks: in "  12x" the x has index 4 and is
// reported at column 5. The text form has 89 characters, 81 cells and 8 separators, the first at
// index 9. The binary case passes its length, as the string would otherwise end at the zero byte,
// and splits the literal so that the 3 does not join the octal escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, ToolLines,
    testing::Values(LineCase{"digits_and_empties", dotted(), true, zeroed()},
                    LineCase{"crlf_and_blanks", "  " + dotted() + " \r", true, zeroed()},
                    LineCase{"text_form", text_form(), true, zeroed()},
                    LineCase{"touched_text_form", touched_form(), true, zeroed()},
                    LineCase{"short", SOLUTION.substr(0, 80), false, "80 cells, expected 81"},
                    LineCase{"long", SOLUTION + "1", false, "82 cells, expected 81"},
                    LineCase{"letter", SOLUTION.substr(0, 4) + "x" + SOLUTION.substr(5), false,
                             "'x' at column 5"},
                    LineCase{"binary",
                             std::string("12\0"
                                         "3",
                                         4),
                             false, "0x00 at column 3"},
                    LineCase{"cut_text_form", text_form().substr(0, 60), false, "expected 89"},
                    LineCase{"bad_separator", text_form().replace(9, 1, "-"), false,
                             "'+' expected at column 10, not '-'"},
                    LineCase{"dots_in_text_form", dotted_text_form(), true, zeroed()},
                    LineCase{"bad_mark", touched_form().replace(200, 1, "x"), false,
                             "'x' at column 201"},
                    LineCase{"one_colon", text_form() + ":", false, "expected 89 or 269"},
                    LineCase{"rating_after_blank", dotted() + " 7.5 x", true, zeroed()},
                    LineCase{"solution_after_comma", dotted() + "," + SOLUTION, true, zeroed()},
                    LineCase{"list_line", touched_form() + " my \tpuzzle", true, zeroed()},
                    LineCase{"glued_text", dotted() + "#1", false, "'#' at column 82"},
                    LineCase{"column_after_blanks", "  12x", false, "'x' at column 5"},
                    LineCase{"cells_spaced", "1 2 3", false, "1 cell, expected 81"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Tool, SolveAnswersEachLineAndGoesOnAfterBadOnes) {
  std::string unique = SOLUTION;
  // Three cells of the full grid are emptied, and the expected answer is the grid itself.
  for (unsigned p : {0u, 10u, 20u}) unique[p] = '.';
  std::string many(81, '.');
  // Row 0 lacks 1 and 2 in cells 0 and 1. The 1 put into cell 9 shares a box with both, so row 0
  // has no place left for its 1, although no two givens clash.
  std::string none = "..3456789" + std::string(72, '.');
  none[9] = '1';
  none[28] = '1';
  // Two equal givens in row 0 break a rule at once. The tool reports this as a puzzle without a
  // solution, not as an invalid line.
  std::string conflict = "11" + std::string(79, '.');
  Result r = tool({"solve"}, unique + "\n" + many + "\n12345\n\n" + none + "\n" + conflict + "\n");
  EXPECT_EQ(r.status, 1);
  // Six input lines give five answers: the blank fourth line gets none, and the one with 5 cells
  // still gets "invalid", which keeps the answers in step with the puzzles.
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{SOLUTION, "more than one solution", "invalid",
                                                    "no solution", "no solution"}));
  EXPECT_NE(r.err.find("line 3: 5 cells, expected 81"), std::string::npos) << r.err;
  // Each puzzle without a single solution fails the run alone.
  EXPECT_EQ(tool({"solve"}, unique + "\n").status, 0);
  EXPECT_EQ(tool({"solve"}, many + "\n").status, 1);
  EXPECT_EQ(tool({"solve"}, none + "\n").status, 1);
  // For count, many solutions are an ordinary result, so the same input that fails solve ends with
  // status 0.
  EXPECT_EQ(tool({"count"}, many + "\n").status, 0);
}

// Solutions counted by the literal solver, as far as limit.
unsigned reference_count(const std::string& text, unsigned limit) {
  Zifora::Numbers grid(text.c_str());
  unsigned numbers[81];
  bool all[81];
  for (unsigned p = 0; p < 81; ++p) numbers[p] = grid.get(p), all[p] = true;
  Reference::Puzzle puzzle;
  puzzle.set_givens(numbers, all);
  Reference::Solver solver(puzzle, nullptr);
  unsigned found = 0;
  // Each round asks for one more solution and stops at the first that is not valid. The limit
  // matters for the empty grid, whose solutions are far too many to walk through.
  for (; found < limit; ++found) {
    solver.find_next_solution();
    if (!solver.solution_is_valid()) break;
  }
  return found;
}

TEST(Tool, CountStopsAtTheLimit) {
  std::string open_rows = SOLUTION;
  // Empties columns 0 to 5 of the first two rows, 12 cells in all. The expected count is not
  // written down here but comes from the reference solver below.
  for (unsigned p = 0; p < 18; ++p)
    if (p % 9 < 6) open_rows[p] = '.';
  std::vector<std::string> puzzles = {std::string(81, '.'), SOLUTION, open_rows};
  std::string input;
  for (const std::string& p : puzzles) input += p + "\n";
  Result r = tool({"count", "--limit", "50"}, input);
  EXPECT_EQ(r.status, 0);
  auto out = lines(r.out);
  ASSERT_EQ(out.size(), puzzles.size());
  // Both sides must use the same limit of 50, or a puzzle with more solutions would give two
  // different numbers.
  for (size_t i = 0; i < puzzles.size(); ++i)
    EXPECT_EQ(out[i], std::to_string(reference_count(puzzles[i], 50))) << i;
  EXPECT_EQ(out[0], "50");
  EXPECT_EQ(out[1], "1");
}

TEST(Tool, GenerateIsRepeatableWithASeedAndHasTheGivens) {
  Result a = tool({"generate", "--seed", "17", "--count", "3", "--givens", "30", "--no-symmetric"});
  Result b = tool({"generate", "--seed", "17", "--count", "3", "--givens", "30", "--no-symmetric"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  auto out = lines(a.out);
  ASSERT_EQ(out.size(), 3u);
  // A seed means the same puzzles on every platform and C library.
  EXPECT_EQ(out[0],
            "..9.....14189....7.2..6...995768..34..3.....5..24.3........6.427....49.......81..");
  for (const std::string& line : out) {
    ASSERT_EQ(line.size(), 81u);
    // Empty cells are printed as '.', so 81 less the dots is the number of givens, which has to be
    // exactly the 30 asked for.
    EXPECT_EQ(81 - std::count(line.begin(), line.end(), '.'), 30);
  }
  Result solved = tool({"solve"}, a.out);
  // The length alone shows a single solution: a solved grid has 81 characters, while "more than
  // one solution" has 22 and the other answers are shorter still.
  for (const std::string& line : lines(solved.out)) EXPECT_EQ(line.size(), 81u) << line;
}

TEST(Tool, GenerateFormats) {
  Result text = tool({"generate", "--seed", "3", "--format", "text"});
  ASSERT_EQ(lines(text.out).size(), 1u);
  EXPECT_EQ(lines(text.out)[0].size(), 89u);
  Result grid = tool({"generate", "--seed", "3", "--format", "grid"});
  auto board = lines(grid.out);
  // Nine rows and four rules, one above, one below and two between the boxes, make 13 lines.
  ASSERT_EQ(board.size(), 13u);
  EXPECT_EQ(board[0], "+-------+-------+-------+");
  EXPECT_EQ(board[1].size(), board[0].size());
  Result line = tool({"generate", "--seed", "3"});
  std::string cells, error;
  ASSERT_TRUE(parse_puzzle(lines(text.out)[0], cells, error));
  // The same seed must give the same puzzle in either format. Parsed cells show an empty one as
  // '0' and the line format as '.', hence the two different signs compared at the same index.
  for (size_t i = 0; i < 81; ++i) EXPECT_EQ(cells[i] == '0', line.out[i] == '.');
}

TEST(Tool, StatsGoToStandardError) {
  Result r = tool({"generate", "--count", "4", "--stats"});
  // The statistics must not mix with the puzzles, so that the output can be piped on: four puzzles
  // are exactly four lines.
  EXPECT_EQ(lines(r.out).size(), 4u);
  EXPECT_NE(r.err.find("4 puzzles: mean"), std::string::npos) << r.err;
  for (const char* part : {"median", "p99", "worst"})
    EXPECT_NE(r.err.find(part), std::string::npos);
}

TEST(Tool, BadUsagePrintsUsageWithStatus2) {
  // The first element names its type because the list's element type cannot be deduced from the
  // nested braces after it. The cases cover a missing or unknown command, an unknown option, a
  // missing, malformed or out-of-range value, an option of another command and a second file.
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"play"},
                                               {"generate", "--fast"},
                                               {"generate", "--givens"},
                                               {"generate", "--givens", "82"},
                                               {"generate", "--count", "x"},
                                               {"generate", "--format", "html"},
                                               {"count", "--limit", "0"},
                                               {"solve", "--limit", "3"},
                                               {"solve", "a", "b"}}) {
    Result r = tool(args);
    // Status 2 sets a wrong command line apart from status 1, which stands for input, output or
    // puzzles that failed.
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: zifora"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_EQ(tool({"--help"}).status, 0);
}

TEST(Tool, MissingFileIsAnError) {
  Result r = tool({"solve", "/nonexistent/zifora-puzzles"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot open /nonexistent/zifora-puzzles"), std::string::npos);
  // A directory can be opened for reading, and the failure shows at the first read. The message
  // therefore says "cannot read", not "cannot open".
  Result directory = tool({"solve", "/"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find("cannot read /"), std::string::npos);
}

// A line keeps its first 64 KiB: longer ones are an error of their own, and
// the lines after them are read as usual, whatever ends them.
TEST(Tool, OverlongLinesAreErrorsAndTheNextLinesCount) {
  const size_t most = Zifora::Tool::LineReader::MAX_LINE;
  std::string unique = SOLUTION;
  unique[40] = '.';
  struct Case {
    const char* name;
    std::string input;
    std::string message;
  };
  // A line of 65536 bytes is still read, so its cells are counted. One byte more and the length
  // itself is the error, even if the line holds nothing but blanks, which would be skipped if it
  // were shorter.
  for (const Case& c :
       {Case{"at_the_limit", std::string(most, '1') + "\n", "line 1: 65536 cells, expected 81"},
        Case{"one_more", std::string(most + 1, '1') + "\n", "line 1: more than 65536 bytes"},
        Case{"blanks", std::string(most + 5, ' ') + "\r\n", "line 1: more than 65536 bytes"},
        Case{"lone_cr", std::string(3 * most, '.') + "\r", "line 1: more than 65536 bytes"}}) {
    Result r = tool({"solve"}, "\n" + c.input + unique + "\n");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "invalid\n" + SOLUTION + "\n") << c.name;
    std::string message = c.message;
    // The table gives messages as if the long line came first; the number is adapted to the blank
    // line put before it.
    message.replace(message.find("line 1"), 6, "line 2");
    EXPECT_NE(r.err.find(message), std::string::npos) << c.name << ": " << r.err.substr(0, 200);
  }
}

// Output that holds what is written until it is flushed.
class HeldOutput : public std::streambuf {
 public:
  // No overflow() is defined, so a test that writes more than 4096 characters without a flush puts
  // the stream into a failed state.
  HeldOutput() { setp(held, held + sizeof held); }
  std::string flushed;

 protected:
  // Runs when the stream is flushed. Resetting the put area is essential: without it the next
  // flush would append the same characters again.
  int sync() override {
    flushed.append(pbase(), pptr());
    setp(held, held + sizeof held);
    return 0;
  }

 private:
  char held[4096];
};

// Input that gives one line at a time and notes, when asked for the next,
// what had been flushed to the output by then.
class Conversation : public std::streambuf {
 public:
  Conversation(std::vector<std::string> lines, const HeldOutput& out) : lines(lines), out(out) {}
  // One entry for each line handed out, taken just before the hand-over. The call that finds no
  // more lines adds none, so two lines give two entries.
  std::vector<std::string> seen;

 protected:
  int underflow() override {
    // Reached once the get area is used up. With no lines left, the end of input is reported
    // before anything is noted.
    if (next == lines.size()) return traits_type::eof();
    seen.push_back(out.flushed);
    line = lines[next++] + "\n";
    // The get area points into the member string, which must stay unchanged until the stream has
    // read all of it. It is replaced only in the next call, when nothing of it is left.
    setg(&line[0], &line[0], &line[0] + line.size());
    return traits_type::to_int_type(line[0]);
  }

 private:
  std::vector<std::string> lines;
  // Held by reference, so the output must outlive this object and each look at flushed sees its
  // current state.
  const HeldOutput& out;
  size_t next = 0;
  std::string line;
};

// A program that talks to the tool a puzzle at a time gets each answer
// before the tool waits for the next puzzle.
TEST(Tool, AnswersGoOutBeforeTheNextLineIsRead) {
  std::string unique = SOLUTION;
  unique[0] = '.';
  HeldOutput held;
  std::ostream out(&held);
  Conversation talk({unique, std::string(81, '.')}, held);
  std::istream in(&talk);
  // A tied output is flushed before the input stream reads, as std::cout is with std::cin. Here
  // the pair imitates a program's standard streams.
  in.tie(&out);
  std::ostringstream err;
  EXPECT_EQ(run({"solve"}, in, out, err), 1);  // the empty grid has many solutions
  ASSERT_EQ(talk.seen.size(), 2u);
  EXPECT_EQ(talk.seen[0], "");
  // By the time the second puzzle is asked for, the first answer must already be flushed, not
  // merely written. A program waiting for it would otherwise never send the next puzzle.
  EXPECT_EQ(talk.seen[1], SOLUTION + "\n");
  // The last answer has no further read after it to push it out, so it must be flushed by the time
  // run() returns.
  EXPECT_EQ(held.flushed, SOLUTION + "\nmore than one solution\n");
}

// An input without line ends stops with an error instead of being read on.
TEST(Tool, EndlessLineStopsTheInput) {
  // The device delivers zero bytes without end and never a line end. The test finishes only
  // because the reader gives up after reporting the line as too long.
  Result r = tool({"solve", "/dev/zero"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "invalid\n");
  EXPECT_NE(r.err.find("/dev/zero: line 1: more than 65536 bytes"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/dev/zero: line 1: no line end within"), std::string::npos) << r.err;
}

// Standard input that is a directory, as a directory named as FILE.
TEST(Tool, DirectoryOnStandardInputIsAnError) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  // A copy of the descriptor is kept because dup2 below closes the original standard input, which
  // the tests after this one may need.
  const int saved = dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  ASSERT_EQ(dup2(directory, STDIN_FILENO), STDIN_FILENO);
  std::ostringstream out, err;
  const int status = run({"count"}, std::cin, out, err);
  // Standard input is put back before any check, so a failed expectation cannot leave the
  // directory in its place.
  dup2(saved, STDIN_FILENO);
  close(saved);
  close(directory);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("cannot read standard input: Is a directory"), std::string::npos)
      << err.str();
}

TEST(Tool, FewGivensAreRaisedWithANote) {
  Result r = tool({"generate", "--givens", "3", "--seed", "9", "--no-symmetric"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("raised to 22"), std::string::npos);
  // One puzzle line: 81 cells and the line end. The line end is no dot, so it does not disturb the
  // count of givens.
  ASSERT_EQ(r.out.size(), 82u);
  EXPECT_EQ(81 - std::count(r.out.begin(), r.out.end(), '.'), 22);
}

}  // namespace

namespace {

// Line ends, byte order mark, blank and comment lines: each input holds the
// same two puzzles and yields their two answers.
TEST(Tool, ReadsEveryCommonLineLayout) {
  std::string unique = SOLUTION;
  for (unsigned p : {0u, 40u, 80u}) unique[p] = '.';
  const std::string many(81, '.');
  const std::string expected = SOLUTION + "\nmore than one solution\n";
  struct Case {
    const char* name;
    std::string input;
  };
  // A carriage return and line feed together are one line end, and either one alone is one too.
  // Blank lines and comments, even indented ones, get no answer, so all inputs must print the same
  // two lines.
  for (const Case& c :
       {Case{"lf", unique + "\n" + many + "\n"}, Case{"no_final_end", unique + "\n" + many},
        Case{"crlf", unique + "\r\n\r\n" + many + "\r\n"},
        Case{"lone_cr", unique + "\r" + many + "\r"},
        Case{"byte_order_mark", "\xEF\xBB\xBF" + unique + "\n" + many + "\n"},
        Case{"comments_and_blanks",
             "# puzzles\n \t\n" + unique + " \t\n  # more\n" + many + "\n\n"}}) {
    Result r = tool({"solve"}, c.input);
    EXPECT_EQ(r.status, 1) << c.name << r.err;  // the second has many solutions
    EXPECT_EQ(r.out, expected) << c.name;
  }
}

TEST(Tool, MessagesCountEveryLineEnd) {
  const std::string many(81, '.');
  // The lines are: 1 the empty grid, 2 the note ended by a lone carriage return, 3 "123", 4 a
  // blank one, 5 the grid with an x after its 81 cells. Skipped lines still count in the numbers
  // of the messages.
  Result r = tool({"count", "--limit", "2"}, many + "\r\n# note\r123\r\n\n" + many + "x\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "2\ninvalid\ninvalid\n");
  EXPECT_NE(r.err.find("line 3: 3 cells"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5: bad character 'x' at column 82"), std::string::npos) << r.err;
}

TEST(Tool, FileMessagesNameTheFile) {
  std::string path = testing::TempDir() + "zifora-tool-lines.txt";
  // The temporary stream closes the file at the end of this statement, so its contents are
  // complete before the tool opens it.
  std::ofstream(path) << std::string(81, '.') << "\n12\n";
  Result r = tool({"count", "--limit", "1", path});
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1\ninvalid\n");
  EXPECT_NE(r.err.find(path + ": line 2: 2 cells"), std::string::npos) << r.err;
}

TEST(Tool, OptionsTakeTheirValueAlsoAfterEquals) {
  // "81" and "line" are two names for one format, so both runs must print the same text.
  Result spaced = tool({"generate", "--seed", "5", "--givens", "40", "--format", "81"});
  Result joined = tool({"generate", "--seed=5", "--givens=40", "--format=line"});
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(spaced.out, joined.out);
  EXPECT_EQ(81 - std::count(spaced.out.begin(), spaced.out.end(), '.'), 40);
  // Faults that the joined form makes possible: a value for an option that takes none, an empty
  // value, a negative one, and digits with something after them. The limit of 0 is refused in this
  // form as well.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"generate", "--stats=1"},
                                               {"generate", "--givens="},
                                               {"generate", "--givens=-1"},
                                               {"generate", "--count=2x"},
                                               {"count", "--limit=0"}}) {
    Result r = tool(args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: zifora"), std::string::npos);
  }
}

TEST(Tool, RunsWithoutSeedDiffer) {
  Result a = tool({"generate", "--count", "2"});
  Result b = tool({"generate", "--count", "2"});
  ASSERT_EQ(a.status, 0);
  EXPECT_NE(a.out, b.out);
}

TEST(Tool, OutputThatCannotBeWrittenIsAnError) {
  std::istringstream in(std::string(81, '.') + "\n");
  // A stream without a buffer is in a failed state from the start, so nothing can be written to
  // it.
  std::ostream broken(nullptr);
  std::ostringstream err;
  // The huge count is the real check: the run has to stop when writing fails, since making all the
  // puzzles first would take far too long.
  EXPECT_EQ(run({"generate", "--count", "100000000"}, in, broken, err), 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
  EXPECT_EQ(run({"solve"}, in, broken, err), 1);
}

// An independent check: a plain bit-mask search over rows, columns and boxes,
// counting solutions as far as limit and keeping the first.
class BruteForce {
 public:
  BruteForce(const std::string& cells, unsigned limit) : limit(limit) {
    for (unsigned p = 0; p < 81; ++p) {
      grid[p] = cells[p] >= '1' && cells[p] <= '9' ? cells[p] - '0' : 0;
      // A given that clashes with an earlier one cannot be placed. The search is then skipped and
      // the count stays 0, which matches the tool's "no solution".
      if (grid[p] && !place(p, grid[p])) conflict = true;
    }
    if (!conflict) search();
  }
  unsigned count() const { return found; }
  const std::string& first() const { return solution; }

 private:
  unsigned candidates(unsigned p) const {
    // Bits 1 to 9 stand for the numbers, and the mask drops bit 0 and those above 9. Cell 40 is in
    // row 4, column 4 and box 40 / 27 * 3 + 40 % 9 / 3 = 3 + 1 = 4.
    return ~(rows[p / 9] | cols[p % 9] | boxes[p / 27 * 3 + p % 9 / 3]) & 0x3FE;
  }
  bool place(unsigned p, int n) {
    unsigned bit = 1u << n, box = p / 27 * 3 + p % 9 / 3;
    if ((rows[p / 9] | cols[p % 9] | boxes[box]) & bit) return false;
    // The check above has shown the bit clear in all three masks, so the exclusive or sets it.
    rows[p / 9] ^= bit, cols[p % 9] ^= bit, boxes[box] ^= bit;
    return true;
  }
  // Clears the bits by the same exclusive or, so it may only follow a place() that succeeded;
  // otherwise it would set them instead.
  void unplace(unsigned p, int n) {
    unsigned bit = 1u << n;
    rows[p / 9] ^= bit, cols[p % 9] ^= bit, boxes[p / 27 * 3 + p % 9 / 3] ^= bit;
  }
  void search() {
    // Picks the empty cell with the fewest candidates to keep the tree small. A cell has at most
    // 9, so starting from 10 any empty cell beats it. With 0 candidates the loop below tries
    // nothing and the branch ends.
    int best = -1, fewest = 10;
    for (unsigned p = 0; p < 81; ++p)
      if (!grid[p]) {
        int n = Zifora::bits(candidates(p));
        if (n < fewest) best = int(p), fewest = n;
      }
    if (best < 0) {
      // No empty cell is left, so the grid is a solution. Just the first one is written down;
      // later ones only raise the count.
      if (found++ == 0)
        for (int n : grid) solution += char('0' + n);
      return;
    }
    // The limit is tested at every level, so once it is reached the whole recursion unwinds
    // without trying further numbers.
    for (int n = 1; n <= 9 && found < limit; ++n)
      if (candidates(unsigned(best)) & (1u << n)) {
        place(unsigned(best), n);
        grid[best] = n;
        search();
        // Undoing both the grid and the masks restores the state from before the try, which the
        // next number and the callers' loops depend on.
        grid[best] = 0;
        unplace(unsigned(best), n);
      }
  }

  unsigned limit;
  // The constructor's body already runs the search, so these members need their initial values
  // here, where they are set before the body starts.
  int grid[81] = {};
  unsigned rows[9] = {}, cols[9] = {}, boxes[9] = {};
  bool conflict = false;
  unsigned found = 0;
  std::string solution;
};

// Runs solve and count over the puzzles and checks each answer.
void expect_tool_agrees(const std::vector<std::string>& puzzles) {
  std::string input;
  for (const std::string& p : puzzles) input += p + "\n";
  Result solved = tool({"solve"}, input);
  Result counted = tool({"count", "--limit", "3"}, input);
  ASSERT_EQ(counted.status, 0) << counted.err;
  auto answers = lines(solved.out), counts = lines(counted.out);
  // solve fails the run when any puzzle has no single solution.
  bool all_unique = true;
  // A limit of 2 is enough to tell one solution from several and spares the search any further
  // ones.
  for (const std::string& p : puzzles) all_unique = all_unique && BruteForce(p, 2).count() == 1;
  EXPECT_EQ(solved.status, all_unique ? 0 : 1) << solved.err;
  // The answers are compared by index below, so a missing or extra line has to end the check
  // first.
  ASSERT_EQ(answers.size(), puzzles.size());
  ASSERT_EQ(counts.size(), puzzles.size());
  for (size_t i = 0; i < puzzles.size(); ++i) {
    // The limit equals the one given to the count command, so a puzzle with three or more
    // solutions yields 3 on both sides.
    BruteForce check(puzzles[i], 3);
    EXPECT_EQ(counts[i], std::to_string(check.count())) << puzzles[i];
    const std::string expected = check.count() == 0   ? "no solution"
                                 : check.count() == 1 ? check.first()
                                                      : "more than one solution";
    EXPECT_EQ(answers[i], expected) << puzzles[i];
  }
}

TEST(ToolAgainstBruteForce, SharedCollections) {
  for (const char* name : {"top1465", "hardest_1106"}) {
    std::ifstream file(std::string(ZIFORA_SHARED_DATA) + "/" + name + ".txt");
    if (!file) GTEST_SKIP() << "no shared data";
    std::vector<std::string> puzzles;
    unsigned index = 0;
    for (std::string line; std::getline(file, line); ++index)
      if (index % 16 == 0) puzzles.push_back(line);
    expect_tool_agrees(puzzles);
  }
}

// Generated puzzles, and from each one with givens taken away (often several
// solutions) and one with a number added (often none, or a conflict).
TEST(ToolAgainstBruteForce, GeneratedAndAlteredPuzzles) {
  std::mt19937 random(77);
  std::vector<std::string> puzzles;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    // Runs from 24 givens for seed 1 to 70 for seed 24, with odd seeds symmetric and even ones
    // not.
    std::string givens = std::to_string(22 + seed * 2);
    Result r = tool({"generate", "--seed", std::to_string(seed), "--givens", givens,
                     seed % 2 ? "--symmetric" : "--no-symmetric"});
    ASSERT_EQ(r.status, 0);
    std::string puzzle = r.out.substr(0, 81);
    puzzles.push_back(puzzle);
    std::string fewer = puzzle, more = puzzle;
    // A cell may be drawn twice or be empty already, so between none and three givens disappear.
    for (unsigned k = 0; k < 3; ++k) fewer[random() % 81] = '.';
    // The drawn cell may hold a given, which is then replaced, possibly by the same number. The
    // fixed seed and the plain remainder make these changes the same on every platform.
    more[random() % 81] = char('1' + random() % 9);
    puzzles.push_back(fewer);
    puzzles.push_back(more);
  }
  expect_tool_agrees(puzzles);
}

// A sparse puzzle on which a plain backtracking search runs for hours (the
// brute force above too): the answer comes, that of an exact cover.
TEST(Tool, SparsePuzzlesThatTrapTheEngineEnd) {
  const std::vector<std::string> traps = {
      "...46............7..............7....7.............6......5............5.....4.7."};
  // The blank line in front gets no answer, so the number of counts still equals the number of
  // puzzles.
  std::string input = "\n";
  for (const std::string& p : traps) input += p + "\n";
  Result counted = tool({"count", "--limit", "2"}, input);
  EXPECT_EQ(counted.status, 0);
  EXPECT_EQ(counted.err, "");
  auto counts = lines(counted.out);
  ASSERT_EQ(counts.size(), traps.size());
  for (size_t i = 0; i < traps.size(); ++i) {
    std::string first;
    // The exact cover provides the expected count with the same limit of 2, because BruteForce
    // would not finish on this grid in useful time.
    EXPECT_EQ(counts[i], std::to_string(Reference::count_by_exact_cover(traps[i], 2, first)));
  }
}

}  // namespace
