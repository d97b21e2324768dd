// The tool's option parsers: one wording of their messages for every
// command, abbreviations everywhere, write errors of the usage noticed.
#include <gtest/gtest.h>

#include "tests/support/tool_run.h"

namespace {

using ZiforaTest::Result;
using ZiforaTest::tool;

// Both the message test and the abbreviation test run through this list, so a command added here
// must meet the shared wording and accept --help and --he.
const char* const COMMANDS[] = {"generate", "solve", "count",  "rate",
                                "steps",    "board", "import", "daily"};

// The first line of the messages, which the usage follows.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

TEST(ToolOptionMessages, WordedAlikeForEveryCommand) {
  for (const std::string command : COMMANDS) {
    SCOPED_TRACE(command);
    // The message names the option without its value, so --zz=1 reads like --zz. An abbreviation
    // is reported under its full name, so --he=1 complains of --help.
    const std::pair<std::string, std::string> cases[] = {
        {"--zz", "zifora: unknown option '--zz' for " + command + "\n"},
        {"--zz=1", "zifora: unknown option '--zz' for " + command + "\n"},
        {"-q", "zifora: unknown option '-q' for " + command + "\n"},
        {"--help=1", "zifora: --help takes no value\n"},
        {"--he=1", "zifora: --help takes no value\n"},
    };
    for (const auto& c : cases) {
      const Result r = tool({command, c.first});
      // Status 2 marks a mistake in the command line; a failed write gives 1, as the last test
      // expects.
      EXPECT_EQ(r.status, 2) << c.first;
      // Only the first line is compared whole, because the usage after it differs from command to
      // command.
      EXPECT_EQ(first_line(r.err), c.second);
      EXPECT_NE(r.err.find("usage: zifora " + command), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty());
    }
  }
}

TEST(ToolOptionMessages, NameTheLongOption) {
  // A prefix must single out one option: --co is enough for generate, while --c fits both --colour
  // and --cursor of board. A single dash does not abbreviate, so -l is unknown to import although
  // --list exists. In the case of --list x alone, x is taken as the value, which leaves no INPUT.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"import", "--list"}, "zifora: --list needs a value\n"},
      {{"import", "--li"}, "zifora: --list needs a value\n"},
      {{"import", "in.txt", "--list"}, "zifora: --list needs a value\n"},
      {{"import", "-l", "x", "in.txt"}, "zifora: unknown option '-l' for import\n"},
      {{"import", "--list", "x", "--list", "y", "in"}, "zifora: one --list at most\n"},
      {{"import", "--list", "x"}, "zifora: import needs at least one INPUT\n"},
      {{"daily", "--format"}, "zifora: --format needs a value\n"},
      {{"daily", "--fo=png"}, "zifora: unknown format 'png' (line, text or grid)\n"},
      {{"daily", "2026-12-25", "2026-12-26"},
       "zifora: unexpected argument '2026-12-26' for daily\n"},
      {{"generate", "--count"}, "zifora: --count needs a value\n"},
      {{"generate", "--co=x"}, "zifora: bad value 'x' for --count (0 to 100000000)\n"},
      {{"board", "--c", "1"}, "zifora: ambiguous option '--c' for board (--colour, --cursor)\n"},
      {{"generate", "x"}, "zifora: unexpected argument 'x' for generate\n"},
  };
  for (const auto& c : cases) {
    const Result r = tool(c.first);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.first);
    EXPECT_EQ(first_line(r.err), c.second);
    // The first argument is the command in each of these cases, so it also names the usage
    // expected.
    EXPECT_NE(r.err.find("usage: zifora " + c.first[0]), std::string::npos) << r.err;
  }
}

// The tool's own options, before a command.
TEST(ToolOptionMessages, GlobalOptions) {
  // With no command chosen, the usage shown is the general one, which has a line for generate. A
  // command after --version is refused as an extra argument, not run.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "zifora: unknown option '--bogus'\n"},
      {{"-x"}, "zifora: unknown option '-x'\n"},
      {{"--version=1"}, "zifora: --version takes no value\n"},
      {{"--version", "generate"}, "zifora: unexpected argument 'generate'\n"},
  };
  for (const auto& c : cases) {
    const Result r = tool(c.first);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.first);
    EXPECT_EQ(first_line(r.err), c.second);
    EXPECT_NE(r.err.find("usage: zifora generate"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(ToolOptions, AbbreviationsEverywhere) {
  const Result version = tool({"--version"});
  // The later comparisons are against this output, so a failure here ends the test before they
  // could match on an error.
  ASSERT_EQ(version.status, 0);
  for (const char* abbreviation : {"--v", "--vers"})
    EXPECT_EQ(tool({abbreviation}).out, version.out);
  const Result help = tool({"--help"});
  // The short form -h is accepted beside the prefixes of --help.
  for (const char* abbreviation : {"--h", "--he", "-h"})
    EXPECT_EQ(tool({abbreviation}).out, help.out);
  for (const std::string command : COMMANDS) {
    const Result full = tool({command, "--help"});
    EXPECT_EQ(full.status, 0) << command;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the help begins with the command's own usage.
    EXPECT_EQ(full.out.rfind("usage: zifora " + command, 0), 0u) << full.out;
    EXPECT_EQ(tool({command, "--he"}).out, full.out) << command;
  }
  // A value may follow as its own argument or after an equals sign, also with an abbreviated name.
  // The date is given so that both runs concern the same day.
  EXPECT_EQ(tool({"daily", "--form", "text", "2026-12-25"}).out,
            tool({"daily", "--format=text", "2026-12-25"}).out);
}

// zifora --version >/dev/full: the usage and the version are output too.
TEST(ToolOptions, WriteErrorsOfUsageAndVersion) {
  // Covers the version, help by option and by command, the help of single commands, and one
  // command's ordinary output.
  const std::vector<std::string> runs[] = {
      {"--version"},           {"--help"},           {"help"},
      {"generate", "--help"},  {"import", "--help"}, {"daily", "--help"},
      {"daily", "2026-12-25"},
  };
  for (const auto& args : runs) {
    std::istringstream in;
    // A stream without a buffer is in a failed state from the start, so every write to it fails,
    // much as on a full device. The test calls run itself to be able to pass this stream in.
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(Zifora::Tool::run(args, in, broken, err), 1) << testing::PrintToString(args);
    // The whole error text is compared: one line, with no usage after it, since the arguments were
    // right.
    EXPECT_EQ(err.str(), "zifora: cannot write the output\n") << testing::PrintToString(args);
  }
}

}  // namespace
