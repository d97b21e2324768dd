#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The tool's own source, compiled into the tests.
#include "../../tools/cli.cpp"
#include "reference_engine.h"

using Zifora::Tool::parse_puzzle;
using Zifora::Tool::run;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result tool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = run(args, in, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

struct LineCase {
  const char* name;
  std::string line;
  bool ok;
  std::string expected;  // the cells, or a part of the message
};

class ToolLines : public testing::TestWithParam<LineCase> {};

TEST_P(ToolLines, ParsesOrNamesTheFault) {
  std::string cells, error;
  const LineCase& c = GetParam();
  ASSERT_EQ(parse_puzzle(c.line, cells, error), c.ok) << error;
  if (c.ok)
    EXPECT_EQ(cells, c.expected);
  else
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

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
std::string touched_form() {
  Zifora::Puzzle puzzle(dotted().c_str());
  puzzle.set(0, 1);
  return puzzle.get_dump();
}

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
                    LineCase{"binary", std::string("12\0" "3", 4), false, "0x00 at column 3"},
                    LineCase{"cut_text_form", text_form().substr(0, 60), false, "expected 89"},
                    LineCase{"bad_separator", text_form().replace(9, 1, "-"), false, "'+' expected"},
                    LineCase{"one_colon", text_form() + ":", false, "expected 89 or 269"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Tool, SolveAnswersEachLineAndGoesOnAfterBadOnes) {
  std::string unique = SOLUTION;
  for (unsigned p : {0u, 10u, 20u}) unique[p] = '.';
  std::string many(81, '.');
  std::string none = "..3456789" + std::string(72, '.');
  none[9] = '1';
  none[28] = '1';
  std::string conflict = "11" + std::string(79, '.');
  Result r = tool({"solve"}, unique + "\n" + many + "\n12345\n\n" + none + "\n" + conflict + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{SOLUTION, "more than one solution", "invalid",
                                                     "no solution", "no solution"}));
  EXPECT_NE(r.err.find("line 3: 5 cells, expected 81"), std::string::npos) << r.err;
}

// Solutions counted by the literal solver, as far as limit.
unsigned reference_count(const std::string& text, unsigned limit) {
  Zifora::Numbers grid(text.c_str());
  unsigned numbers[81];
  bool all[81];
  for (unsigned p = 0; p < 81; ++p) numbers[p] = grid.get(p), all[p] = true;
  Reference::Puzzle puzzle;
  puzzle.set_givens(numbers, all);
  unsigned seed = 1;
  Reference::Solver solver(puzzle, false, seed);
  unsigned found = 0;
  for (; found < limit; ++found) {
    solver.find_next_solution();
    if (!solver.solution_is_valid()) break;
  }
  return found;
}

TEST(Tool, CountStopsAtTheLimit) {
  std::string open_rows = SOLUTION;
  for (unsigned p = 0; p < 18; ++p)
    if (p % 9 < 6) open_rows[p] = '.';
  std::vector<std::string> puzzles = {std::string(81, '.'), SOLUTION, open_rows};
  std::string input;
  for (const std::string& p : puzzles) input += p + "\n";
  Result r = tool({"count", "--limit", "50"}, input);
  EXPECT_EQ(r.status, 0);
  auto out = lines(r.out);
  ASSERT_EQ(out.size(), puzzles.size());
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
  for (const std::string& line : out) {
    ASSERT_EQ(line.size(), 81u);
    EXPECT_EQ(81 - std::count(line.begin(), line.end(), '.'), 30);
  }
  Result solved = tool({"solve"}, a.out);
  for (const std::string& line : lines(solved.out)) EXPECT_EQ(line.size(), 81u) << line;
}

TEST(Tool, GenerateFormats) {
  Result text = tool({"generate", "--seed", "3", "--format", "text"});
  ASSERT_EQ(lines(text.out).size(), 1u);
  EXPECT_EQ(lines(text.out)[0].size(), 89u);
  Result grid = tool({"generate", "--seed", "3", "--format", "grid"});
  auto board = lines(grid.out);
  ASSERT_EQ(board.size(), 13u);
  EXPECT_EQ(board[0], "+-------+-------+-------+");
  EXPECT_EQ(board[1].size(), board[0].size());
  Result line = tool({"generate", "--seed", "3"});
  std::string cells, error;
  ASSERT_TRUE(parse_puzzle(lines(text.out)[0], cells, error));
  for (size_t i = 0; i < 81; ++i) EXPECT_EQ(cells[i] == '0', line.out[i] == '.');
}

TEST(Tool, StatsGoToStandardError) {
  Result r = tool({"generate", "--count", "4", "--stats"});
  EXPECT_EQ(lines(r.out).size(), 4u);
  EXPECT_NE(r.err.find("4 puzzles: mean"), std::string::npos) << r.err;
  for (const char* part : {"median", "p99", "worst"}) EXPECT_NE(r.err.find(part), std::string::npos);
}

TEST(Tool, BadUsagePrintsUsageWithStatus2) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"play"}, {"generate", "--fast"}, {"generate", "--givens"},
        {"generate", "--givens", "82"}, {"generate", "--count", "x"}, {"generate", "--format", "html"},
        {"count", "--limit", "0"}, {"solve", "--limit", "3"}, {"solve", "a", "b"}}) {
    Result r = tool(args);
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
  Result directory = tool({"solve", "/"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find("cannot read /"), std::string::npos);
}

TEST(Tool, FewGivensAreRaisedWithANote) {
  Result r = tool({"generate", "--givens", "3", "--seed", "9", "--no-symmetric"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("raised to 22"), std::string::npos);
  ASSERT_EQ(r.out.size(), 82u);
  EXPECT_EQ(81 - std::count(r.out.begin(), r.out.end(), '.'), 22);
}

}  // namespace
