/*
 * Runs the import command on inputs in a temporary directory and checks its exit status, its
 * messages on standard error and the list file it leaves. The puzzles come from one solved grid by
 * emptying cells, and the same helpers build the input lines and the list lines expected from
 * them. The fixture makes the directory before a test and removes it afterwards, and its import()
 * turns names into paths there. Two tables feed parameterised tests: input lines with what becomes
 * of them, and failures that must leave the list alone. Size bounds, links, locks, parallel runs
 * and usage have tests of their own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The import command's own source, compiled into the tests; the rest of the
// tool comes with the tool's tests.
#include "game/filelock.h"
#include "game/listformat.h"
#include "tests/support/tool_run.h"
#include "tools/import.h"

namespace fs = std::filesystem;
using ZiforaTest::Result;
using ZiforaTest::tool;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// The solution with the cells of holes empty ('.'): one solution, however
// many holes, as long as they are few.
std::string puzzle(std::vector<unsigned> holes) {
  std::string cells = SOLUTION;
  // Two solutions of one grid differ in at least two cells of a changed row and of a changed
  // column, so in four cells or more. With up to three holes the solution therefore stays the only
  // one. An index must be below 81, as nothing checks it here.
  for (unsigned p : holes) cells[p] = '.';
  return cells;
}

// Objects of one source file are initialised in the order of their definitions, so SOLUTION has to
// stand before these, and these before the case tables that use them. The first rows of P1 are
// ".23456789", "4.6789123" and "78.123456".
const std::string P1 = puzzle({0, 10, 20});
const std::string P2 = puzzle({5, 40, 75});
// The two empty cells at the start give way to "11", so there are still 81 cells, but the first
// row has the digit 1 twice.
const std::string NO_SOLUTION = "11" + puzzle({0, 1}).substr(2);
// An empty grid has its full 81 cells, so it is refused for its many solutions and not for its
// form.
const std::string SEVERAL(81, '.');

// Works on a copy, so the caller's cells keep their dots.
std::string zeros(std::string cells) {
  std::replace(cells.begin(), cells.end(), '.', '0');
  return cells;
}

// The list's text form of 81 cells: nine rows joined by "+", "_" for empty.
std::string list_form(const std::string& cells) {
  std::string text;
  for (unsigned p = 0; p < 81; ++p) {
    // No "+" goes before cell 0; one goes before cells 9, 18 and so on up to 72. That makes 81 + 8
    // = 89 characters.
    if (p && p % 9 == 0) text += '+';
    // Both '.' and '0' lie outside '1' to '9', so either way of writing an empty cell gives the
    // same list text.
    text += cells[p] >= '1' && cells[p] <= '9' ? cells[p] : '_';
  }
  return text;
}

std::string list_line(const std::string& cells, const std::string& description) {
  return list_form(cells) + " " + description + "\n";
}

// The members are public because the arrange functions of FailureCase, which stand outside the
// class, call path() and write() on it.
class ImportFiles : public testing::Test {
 public:
  void SetUp() override {
    std::string name = testing::TempDir() + "zifora-import-XXXXXX";
    // mkdtemp writes the chosen name over the six X, so it needs a string it may change that ends
    // in them.
    ASSERT_NE(mkdtemp(&name[0]), nullptr);
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Replaces what the file held. The stream is a temporary, so the content is flushed and the file
  // closed before the next statement can run an import. Binary mode keeps line ends as given.
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  // A file that is missing reads as empty text, just like an empty one.
  std::string read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }
  // The names in the directory, so that a left-behind file shows.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    // A directory is listed in no particular order; sorting lets a test compare with a fixed
    // vector.
    std::sort(found.begin(), found.end());
    return found;
  }
  Result import(const std::vector<std::string>& inputs, const std::string& in = "") const {
    std::vector<std::string> args{"import", "--list", path("zifora-list")};
    // "-" goes through unchanged because it stands for standard input, whose text is in; other
    // names become paths in the directory.
    for (const std::string& input : inputs) args.push_back(input == "-" ? input : path(input));
    return tool(args, in);
  }

  std::string dir;
};

// One input file and what import makes of it. An empty added means that the list must not change.
// The messages are matched in order, one to a line, and the summary follows them.
struct LineCase {
  const char* name;
  std::string input;                  // the file top1465.txt
  std::string added;                  // the lines the list gains
  std::vector<std::string> messages;  // each a part of one line of standard error
  std::string summary;                // a part of the last line
};

// A puzzle without text of its own is described by the file name without its extension and its
// line number: after one comment and two blank lines it is "top1465 #4". The literal in
// control_codes_become_blanks is split because a hex escape takes in every hex digit that follows,
// so "\x01b" in one piece would be the single character 0x1b.
const LineCase LINE_CASES[] = {
    {"dots_for_empty", P1 + "\n", list_line(P1, "top1465 #1"), {}, "1 puzzle added"},
    {"zeros_for_empty", zeros(P1) + "\n", list_line(P1, "top1465 #1"), {}, "0 lines skipped"},
    {"text_after_a_blank_describes",
     P1 + "  hard, from a book  \n",
     list_line(P1, "hard, from a book"),
     {},
     "1 puzzle added"},
    {"text_after_a_tab", P1 + "\tx\ty\n", list_line(P1, "x y"), {}, "1 puzzle added"},
    {"solution_column_left_out",
     P1 + "," + SOLUTION + ",26,0.0\n",
     list_line(P1, "26,0.0"),
     {},
     "1 puzzle added"},
    {"solution_after_blanks",
     P1 + "  " + SOLUTION + "  x\n",
     list_line(P1, "x"),
     {},
     "1 puzzle added"},
    {"only_a_solution_after_it",
     P1 + "," + SOLUTION + "\n",
     list_line(P1, "top1465 #1"),
     {},
     "1 puzzle added"},
    {"control_codes_become_blanks",
     P1 + " a\x01"
          "b\x7f\n",
     list_line(P1, "a b"),
     {},
     "1 puzzle added"},
    {"comments_and_blank_lines_count_as_lines",
     "# hard ones\n\n   \n" + P1 + "\n",
     list_line(P1, "top1465 #4"),
     {},
     "0 lines skipped"},
    {"every_line_end",
     P1 + "\r\n" + P2 + "\r",
     list_line(P1, "top1465 #1") + list_line(P2, "top1465 #2"),
     {},
     "2 puzzles added"},
    {"text_form", list_form(P1) + " mine\n", list_line(P1, "mine"), {}, "1 puzzle added"},
    {"header_is_not_a_puzzle",
     "puzzle,solution\n" + P1 + "\n",
     list_line(P1, "top1465 #2"),
     {"top1465.txt: line 1: bad character 'p'"},
     "1 line skipped (1 not a puzzle"},
    {"short_line",
     P1.substr(0, 80) + "\n",
     "",
     {"line 1: 80 cells, expected 81"},
     "0 puzzles added"},
    {"no_solution",
     NO_SOLUTION + "\n",
     "",
     {"line 1: no solution"},
     "(0 not a puzzle, 1 no solution"},
    {"several_solutions",
     P1 + "\n" + SEVERAL + "\n",
     list_line(P1, "top1465 #1"),
     {"line 2: more than one solution"},
     "1 more than one solution"},
    {"twice_in_the_input",
     P1 + "\n" + P2 + "\n" + P1 + " again\n",
     list_line(P1, "top1465 #1") + list_line(P2, "top1465 #2"),
     {"line 3: twice in the input, first at "},
     "1 twice in the input"},
};

class ImportLines : public ImportFiles, public testing::WithParamInterface<LineCase> {};

TEST_P(ImportLines, AddsThePuzzlesAndNamesTheSkippedLines) {
  const LineCase& c = GetParam();
  // A line that import must carry over untouched. It is P2 with its last cell 9 instead of 2, so
  // it equals neither P1 nor P2 and does not make them count as already listed.
  const std::string before = list_line(P2.substr(0, 80) + "9", "not a puzzle of this input");
  write("zifora-list", before);
  write("top1465.txt", c.input);
  const Result r = import({"top1465.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("zifora-list"), before + c.added);
  const std::vector<std::string> lines = ZiforaTest::lines(r.err);
  // The expected messages and the summary, no more: a message too many fails here. It has to be an
  // ASSERT, as the loop below indexes lines by the position in messages.
  ASSERT_EQ(lines.size(), c.messages.size() + 1) << r.err;
  for (size_t k = 0; k < c.messages.size(); ++k)
    EXPECT_NE(lines[k].find(c.messages[k]), std::string::npos) << lines[k];
  EXPECT_NE(lines.back().find(c.summary), std::string::npos) << lines.back();
  EXPECT_TRUE(r.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, ImportLines, testing::ValuesIn(LINE_CASES),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           // The name becomes part of the test's name, so GoogleTest wants it
                           // unique and made of letters, digits and underscores.
                           return info.param.name;
                         });

// What the list holds already is never added again, in whatever form it
// is there; its lines stay byte for byte, and nothing is written for
// nothing new.
TEST_F(ImportFiles, PuzzlesOfTheListAreSkippedAndItsLinesKept) {
  Zifora::Puzzle touched(list_form(P2).c_str());
  // Cell 5 is a hole of P2, and 6 is the digit SOLUTION has there. The list thus holds P2 with an
  // entry made, and import must still recognise the puzzle.
  touched.set(5, 6);
  // An empty line and an indented one stand between the two puzzles, and the text ends without a
  // line feed, so a rewrite that tidied the list would show.
  const std::string before = list_line(P1, "mine") + "\n  odd line\n" + touched.get_dump() +
                             " touched\nno line feed at the end";
  write("zifora-list", before);
  write("a.txt", P1 + "\n" + P2 + "\n");
  const Result none = import({"a.txt"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(read("zifora-list"), before);
  EXPECT_NE(none.err.find("a.txt: line 1: already in the list"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("a.txt: line 2: already in the list"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("0 puzzles added"), std::string::npos);

  const std::string p3 = puzzle({30, 31});
  write("b.txt", p3 + "\n");
  ASSERT_EQ(import({"b.txt"}).status, 0);
  // Import has to end the unfinished last line first, or the new puzzle would be joined to it.
  EXPECT_EQ(read("zifora-list"), before + "\n" + list_line(p3, "b #1"));
}

// Several inputs are one import: a puzzle of the second that the first
// brought is twice in the input; standard input is "-".
TEST_F(ImportFiles, SeveralInputsAndStandardInput) {
  write("one.txt", P1 + "\n");
  write("two.sdk", P2 + "\n" + P1 + "\n");
  const std::string p3 = puzzle({7});
  const Result r = import({"one.txt", "two.sdk", "-"}, p3 + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Line numbers start again with the next input, and the extension .sdk is dropped like .txt.
  EXPECT_EQ(read("zifora-list"),
            list_line(P1, "one #1") + list_line(P2, "two #1") + list_line(p3, "stdin #1"));
  EXPECT_NE(
      r.err.find("two.sdk: line 2: twice in the input, first at " + path("one.txt") + " line 1"),
      std::string::npos)
      << r.err;
}

TEST_F(ImportFiles, NoListFileIsMadeForNothing) {
  write("bad.txt", "nothing here\n" + SEVERAL + "\n");
  const Result r = import({"bad.txt"});
  // Skipped lines are no failure: the status is 0 even when no puzzle is left to add.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(fs::exists(path("zifora-list")));
  EXPECT_NE(r.err.find("0 puzzles added"), std::string::npos);
  EXPECT_NE(r.err.find("2 lines skipped"), std::string::npos);
}

// The list stays as the plugin reads it: no line beyond 64 KiB, no file
// beyond 4 MiB; the first puzzle that would make it larger ends the adding.
TEST_F(ImportFiles, PuzzlesBeyondTheBoundsDoNotFit) {
  // A list line needs 89 characters for the cells and a blank before the description. A bound of
  // 65536 leaves 65446 for the text; the line feed is not counted.
  const size_t line_bound = ZiforaPlugin::MAX_LIST_LINE_BYTES;
  const std::string long_text(line_bound - 90 + 1, 'd');  // one byte too many
  const std::string longest(line_bound - 90, 'd');
  write("long.txt", P1 + " " + long_text + "\n" + P2 + " " + longest + "\n");
  Result r = import({"long.txt"});
  EXPECT_EQ(r.status, 0);
  // A line that is too long costs only its own puzzle: P2 on the next line is still added, unlike
  // at the file bound below.
  EXPECT_EQ(read("zifora-list"), list_line(P2, longest));
  EXPECT_NE(r.err.find("line 1: did not fit: its list line would be longer than 65536 bytes"),
            std::string::npos);
  EXPECT_NE(r.err.find("1 did not fit"), std::string::npos);

  const size_t file_bound = ZiforaPlugin::MAX_LIST_FILE_BYTES;
  const std::string one = list_line(P1, "x #1");
  std::string filler;
  while (filler.size() + 1000 < file_bound - one.size()) filler += std::string(999, 'f') + "\n";
  // Fills the list so that one more line meets the bound exactly. That line has 95 bytes, so the
  // filler must reach 4194304 - 95 = 4194209: the loop stops at 4194000, and 208 characters and a
  // line feed follow. The loop's strict comparison leaves at least one byte, so the subtraction
  // cannot wrap below zero.
  filler += std::string(file_bound - one.size() - filler.size() - 1, 'f') + "\n";
  write("zifora-list", filler);
  write("x.txt", P1 + "\n" + P2 + "\n" + puzzle({3}) + "\n" + SEVERAL + "\n");
  r = import({"x.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("zifora-list"), filler + one);
  EXPECT_EQ(fs::file_size(path("zifora-list")), file_bound);
  EXPECT_NE(r.err.find("x.txt: line 2: did not fit: the list would be larger than 4194304 bytes"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("x.txt: line 3"), std::string::npos);
  EXPECT_NE(r.err.find("x.txt: line 4: more than one solution"), std::string::npos);
  EXPECT_NE(r.err.find("1 puzzle added"), std::string::npos);
  EXPECT_NE(r.err.find("2 did not fit"), std::string::npos);
  std::vector<std::string> lines;
  // The plugin's own reader must still accept a list of exactly the largest size.
  EXPECT_EQ(ZiforaPlugin::read_list_file(path("zifora-list").c_str(), lines),
            ZiforaPlugin::ListFileState::READABLE);
}

// One way for import to fail. arrange runs after the list and good.txt are written and spoils
// something; message is a part of what import must then say.
struct FailureCase {
  const char* name;
  std::function<bool(const ImportFiles&)> arrange;  // false when it cannot be arranged here
  std::vector<std::string> inputs;
  std::string message;
};

// Writes to a file stop at 512 bytes while it lives; a longer write fails
// with EFBIG instead of ending the process.
class SizeLimit {
 public:
  SizeLimit() {
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // The default action of SIGXFSZ ends the process. It is ignored before the limit is set, so no
    // write can meet the limit while the signal is still deadly.
    old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    // In reverse order: the limit is lifted while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
  }

 private:
  rlimit old_limit;
  sighandler_t old_handler;
};

// Where a second input fails, good.txt comes first, so a good puzzle precedes the failure and must
// still not reach the list. The last case makes the list a link into a directory that does not
// exist.
const FailureCase FAILURES[] = {
    {"missing_input",
     [](const ImportFiles&) { return true; },
     {"good.txt", "missing.txt"},
     "cannot open "},
    {"directory_as_input",
     [](const ImportFiles& t) { return fs::create_directory(t.path("input.d")); },
     {"good.txt", "input.d"},
     "cannot read "},
    {"list_is_a_directory",
     [](const ImportFiles& t) {
       return fs::remove(t.path("zifora-list")) && fs::create_directory(t.path("zifora-list"));
     },
     {"good.txt"},
     "is not a regular file"},
    {"list_beyond_the_bound",
     [](const ImportFiles& t) {
       t.write("zifora-list", std::string(ZiforaPlugin::MAX_LIST_FILE_BYTES + 1, '\n'));
       return true;
     },
     {"good.txt"},
     "the plugin does not read it"},
    {"read_only_list",
     [](const ImportFiles& t) { return chmod(t.path("zifora-list").c_str(), 0444) == 0; },
     {"good.txt"},
     "is read-only"},
    {"no_directory_for_the_new_file",
     [](const ImportFiles& t) {
       return fs::remove(t.path("zifora-list")) &&
              symlink("gone/zifora-list", t.path("zifora-list").c_str()) == 0;
     },
     {"good.txt"},
     "cannot create"},
};

class ImportFailure : public ImportFiles, public testing::WithParamInterface<FailureCase> {};

// Whatever fails, the list is as it was, nothing is left beside it, and the
// status is 1.
TEST_P(ImportFailure, LeavesTheListAsItWas) {
  const FailureCase& c = GetParam();
  write("zifora-list", list_line(P1, "mine"));
  write("good.txt", P2 + "\n");
  ASSERT_TRUE(c.arrange(*this));
  const std::vector<std::string> before = names();
  // is_regular_file follows links, so it is false for a dangling link as well as for a directory.
  // Those cases have no text to compare and rest on names() alone.
  const std::string content = fs::is_regular_file(path("zifora-list")) ? read("zifora-list") : "";
  const Result r = import(c.inputs);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // Not even a lock file may appear here, whereas the failed write in the next test leaves one.
  EXPECT_EQ(names(), before);
  if (fs::is_regular_file(path("zifora-list"))) {
    EXPECT_EQ(read("zifora-list"), content);
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, ImportFailure, testing::ValuesIn(FAILURES),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

// A disk that fills while the new list is written: the old one stays.
TEST_F(ImportFiles, AWriteThatFailsLeavesTheListAsItWas) {
  const std::string before = list_line(P1, "mine");
  write("zifora-list", before);
  std::string many;
  // Twenty list lines of 98 or 99 bytes make nearly 2000, well past the 512 that SizeLimit allows.
  for (unsigned p = 0; p < 20; ++p) many += puzzle({p}) + "\n";
  write("many.txt", many);
  Result r;
  {
    // The limit holds for the whole process, so its scope is the import alone; many.txt is written
    // before it.
    SizeLimit limit;
    r = import({"many.txt"});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the list is unchanged"), std::string::npos) << r.err;
  EXPECT_EQ(read("zifora-list"), before);
  // The lock file stays, but the unfinished new list must be gone.
  EXPECT_EQ(names(), (std::vector<std::string>{"many.txt", "zifora-list", "zifora-list.lock"}));
}

// A link to the list stays a link; its target is rewritten with its mode.
TEST_F(ImportFiles, ALinkIsFollowedAndTheModeKept) {
  fs::create_directory(path("lists"));
  write("lists/mine", list_line(P1, "mine"));
  // Set with chmod because the mode a file is created with depends on the umask.
  ASSERT_EQ(chmod(path("lists/mine").c_str(), 0640), 0);
  // The target is taken relative to the directory of the link, not to the working directory.
  fs::create_symlink("lists/mine", path("zifora-list"));
  write("in.txt", P2 + "\n");
  ASSERT_EQ(import({"in.txt"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(path("zifora-list")));
  EXPECT_EQ(read("lists/mine"), list_line(P1, "mine") + list_line(P2, "in #1"));
  struct stat st;
  ASSERT_EQ(stat(path("lists/mine").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  std::vector<std::string> in_lists;
  for (const auto& entry : fs::directory_iterator(path("lists")))
    in_lists.push_back(entry.path().filename());
  std::sort(in_lists.begin(), in_lists.end());
  // The lock lies beside the target and not beside the link, so writers that come by either name
  // meet at the same lock.
  EXPECT_EQ(in_lists, (std::vector<std::string>{"mine", "mine.lock"}));
}

// While another writer holds the list, import waits for it, then gives up
// and changes nothing.
TEST_F(ImportFiles, AListAnotherWriterHoldsIsLeftAlone) {
  write("zifora-list", list_line(P1, "mine"));
  write("in.txt", P2 + "\n");
  ZiforaPlugin::FileLock other;
  std::string error;
  ASSERT_TRUE(other.take(path("zifora-list").c_str(), 0, error)) << error;
  const int wait = Zifora::Tool::import_lock_wait_ms;
  // Shortens the wait for this one run. Until it is put back only EXPECT will do: a failing ASSERT
  // returns at once and would leave the short wait to later tests.
  Zifora::Tool::import_lock_wait_ms = 20;
  const Result r = import({"in.txt"});
  Zifora::Tool::import_lock_wait_ms = wait;
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("another writer holds"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the list is unchanged"), std::string::npos) << r.err;
  EXPECT_EQ(read("zifora-list"), list_line(P1, "mine"));
}

// The new files of a killed import go with the next one.
TEST_F(ImportFiles, NewFilesLeftBehindAreRemoved) {
  write("zifora-list", list_line(P1, "mine"));
  write("zifora-list.new", "left");
  write("zifora-list.new-Xy34Zw", "left");
  write("in.txt", P2 + "\n");
  ASSERT_EQ(import({"in.txt"}).status, 0);
  // Both leftovers must go, the plain ".new" and the one with a suffix.
  EXPECT_EQ(names(), (std::vector<std::string>{"in.txt", "zifora-list", "zifora-list.lock"}));
  EXPECT_EQ(read("zifora-list"), list_line(P1, "mine") + list_line(P2, "in #1"));
}

// Imports at once in processes of their own: every puzzle of each is in
// the list afterwards, and each says what it added.
TEST_F(ImportFiles, ImportsAtOnceLoseNothing) {
  constexpr int IMPORTS = 4;
  constexpr unsigned EACH = 40;
  write("zifora-list", list_line(P1, "mine"));
  std::vector<std::string> expected;
  for (int i = 0; i < IMPORTS; ++i) {
    std::string input;
    for (unsigned k = 0; k < EACH; ++k) {
      // Holes of its own: n and 80, or n - 80 and 79.
      const unsigned n = unsigned(i) * EACH + k;
      // n runs from 0 to 159. Below 80 cell 80 is empty, from 80 on it is filled, so the halves
      // cannot coincide: n = 40 empties 40 and 80, n = 120 empties 40 and 79. n = 159 names cell
      // 79 twice and so has a single hole.
      const std::string cells = n < 80 ? puzzle({n, 80}) : puzzle({n - 80, 79});
      input += cells + " " + std::to_string(i) + "-" + std::to_string(k) + "\n";
    }
    write("in" + std::to_string(i) + ".txt", input);
  }
  std::vector<pid_t> children;
  for (int i = 0; i < IMPORTS; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const Result r = import({"in" + std::to_string(i) + ".txt"});
      const bool all = r.err.find(std::to_string(EACH) + " puzzles added") != std::string::npos;
      // The exit status carries the result, since a failed EXPECT in the child would stay unknown
      // to the parent. Ending here also keeps the child from returning into TearDown, which would
      // delete the directory under the other imports.
      _exit(r.status == 0 && all ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::vector<std::string> lines = ZiforaTest::lines(read("zifora-list"));
  // 161 lines: the one from before and 4 * 40 new ones. An import that wrote back an older reading
  // of the list would drop lines of another.
  EXPECT_EQ(lines.size(), 1 + IMPORTS * EACH);
  std::vector<std::string> sorted = lines;
  std::sort(sorted.begin(), sorted.end());
  // unique finds only equal neighbours, hence the sorted copy.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST(ImportUsage, BadUsagePrintsTheUsageWithStatus2) {
  const std::vector<std::string> bad[] = {
      {"import"},
      {"import", "in.txt"},
      {"import", "--list"},
      {"import", "--list", "x"},
      {"import", "--list", "x", "--list", "y", "in.txt"},
      {"import", "--list=", "in.txt"},
      {"import", "--bogus", "--list", "x", "in.txt"},
      {"import", "-q", "--list", "x", "in.txt"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Result r = tool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: zifora import --list FILE INPUT..."), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
  // Help that was asked for is no error, so it goes to standard output with status 0.
  const Result help = tool({"import", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: zifora import"), std::string::npos);
  EXPECT_NE(tool({"--help"}).out.find("zifora import --list FILE INPUT..."), std::string::npos);
}

// Options may follow the inputs, and take their value after "=" as well.
TEST_F(ImportFiles, OptionsInAnyOrder) {
  write("in.txt", P1 + "\n");
  // Calls tool() directly, as import() puts --list first, with its value as a separate argument.
  const Result r = tool({"import", path("in.txt"), "--list=" + path("zifora-list")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("zifora-list"), list_line(P1, "in #1"));
}

}  // namespace
