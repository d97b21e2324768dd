/*
 * Adds puzzles from files or standard input to a list file, in three phases whose order matters.
 * read_list() records the cells of the puzzles already in the list, add() checks the lines of one
 * input and queues new puzzles with exactly one solution, and write_list() merges the queue into
 * the list as it stands by then. The phases share one map of the puzzles met and one set of
 * counts. The list is not touched until all inputs have been read, so an input that fails leaves
 * it as it was.
 */
#include "tools/import.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <unordered_map>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/counter.h"
#include "engine/puzzle.h"
#include "game/filelock.h"
#include "game/listfile.h"
#include "game/listformat.h"
#include "game/safefile.h"
#include "tools/lines.h"
#include "tools/options.h"

namespace Zifora {
namespace Tool {

// Neither const nor in the unnamed namespace, so code elsewhere can set another wait before
// write_list() passes it on.
int import_lock_wait_ms = ZiforaPlugin::LOCK_WAIT_MS;

namespace {

const char IMPORT_USAGE[] =
    "usage: zifora import --list FILE INPUT...\n"
    "Adds the puzzles of each INPUT ('-' for standard input) to the list file\n"
    "FILE: one puzzle a line, 81 cells (digits; '.', '0' or '_' for empty) or\n"
    "the list's text form; blank lines and lines starting with '#' are skipped.\n"
    "Text after a blank, tab or comma that follows the puzzle is its\n"
    "description (a solution column left out), else the INPUT's name and the\n"
    "line number, as \"top1465 #12\". Lines that are not puzzles, have no or more\n"
    "than one solution, or are in the list already are skipped and named on\n"
    "standard error; so are puzzles beyond the bounds the plugin reads (4 MiB a\n"
    "file, 64 KiB a line). The list is written whole or not at all, under its\n"
    "lock FILE.lock, to the list as it is then.\n";

struct ImportOptions {
  std::string list;
  std::vector<std::string> inputs;
};

// Fills options from the arguments; false with a message in error on bad
// usage.
bool parse_import_options(const std::vector<std::string>& args, ImportOptions& options, bool& help,
                          std::string& error) {
  static const option LONG_OPTIONS[] = {{"list", required_argument, nullptr, 'l'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {nullptr, 0, nullptr, 0}};
  help = false;
  // An empty value is refused and never stored, so a list that is not empty shows that --list was
  // given before. Any message left here makes the option fail.
  const TakeOption take = [&](int id, const std::string& value, std::string& message) {
    if (id == 'h') {
      help = true;
    } else if (!options.list.empty()) {
      message = "one --list at most";
    } else if (value.empty()) {
      message = "--list needs a file name";
    } else {
      options.list = value;
    }
    return message.empty();
  };
  if (!read_options(args, LONG_OPTIONS, take, options.inputs, error)) return false;
  // Help comes before the checks for missing arguments, so that "import --help" works without
  // --list.
  if (help) return true;
  if (options.list.empty())
    error = "import needs --list FILE";
  else if (options.inputs.empty())
    error = "import needs at least one INPUT";
  return error.empty();
}

// Returns the name of a file without its directory and its last extension.
std::string base_name(const std::string& path) {
  // Without a slash rfind() gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  // A dot in front is part of the name: ".sudoku" stays whole, while "lists/top1465.txt" gives
  // "top1465" and "a.tar.gz" gives "a.tar".
  if (dot != std::string::npos && dot != 0) name.erase(dot);
  return name;
}

// Returns the text that follows the puzzle, from end on, as a description:
// a first field that is the solution is left out, control codes become
// blanks, and blanks at both ends are cut.
std::string description_after(const std::string& line, size_t end, const std::string& solution) {
  // Steps over the one separator at end. The bound matters when the puzzle ends the line: end + 1
  // is then past the size, and substr() would throw.
  std::string text = line.substr(std::min(end + 1, line.size()));
  const size_t first_begin = std::min(text.find_first_not_of(" \t"), text.size());
  const size_t first_end = std::min(text.find_first_of(" \t,", first_begin), text.size());
  // Only a whole field equal to the 81 digits is dropped, with the separator behind it. Of
  // "<solution>,easy" first_end is 81, so 82 characters go and "easy" stays.
  if (text.compare(first_begin, first_end - first_begin, solution) == 0)
    text.erase(0, first_end + 1);
  // Without the cast, bytes of UTF-8 text would be negative where char is signed and would turn
  // into blanks. This runs before the trimming, which looks for ' ' alone and so cuts tabs too.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

// Returns the givens in the list's text form, 89 characters.
std::string text_form(const std::string& cells) {
  Numbers numbers;
  for (unsigned p = 0; p < SDIM; ++p) numbers.set(p, unsigned(cells[p] - '0'));
  return numbers.get_dump();
}

// A line that add() does not pass over as blank or a comment raises exactly one of these members.
// merge() may later move a puzzle from added to in_list or not_fitting, which leaves the total of
// added and skipped() the same.
struct Counts {
  unsigned long added = 0;
  unsigned long not_puzzles = 0;
  unsigned long unsolvable = 0;
  unsigned long ambiguous = 0;
  unsigned long in_list = 0;
  unsigned long repeated = 0;
  unsigned long not_fitting = 0;

  unsigned long skipped() const {
    return not_puzzles + unsolvable + ambiguous + in_list + repeated + not_fitting;
  }
};

// One import: the list file as read, the puzzles added to it and what was
// skipped.
class Import {
 public:
  Import(std::ostream& err, bool progress) : err(err), progress(progress) {}

  // Reads the list; false with a message when the list cannot be read or
  // the plugin would not rewrite it.
  bool read_list(const std::string& path);
  // Takes the puzzles of one input; false with a message when the input
  // cannot be read to its end.
  bool add(std::istream& in, const std::string& shown, const std::string& name);
  // Adds the puzzles taken to the list as it is at that moment, under its
  // lock, if any are to be added; false with a message.
  bool write_list(const std::string& path);
  // To be called after write_list(), since merge() can still change the counts.
  void summary(const std::string& path);

 private:
  void add_line(const std::string& line, unsigned long number, const std::string& shown,
                const std::string& name);
  // Only reports; the caller raises the count that fits the reason.
  void skip(const std::string& shown, unsigned long number, const std::string& why);
  void show_progress(const std::string& shown, unsigned long number);
  void clear_progress();
  // Appends the lines to add to lines, the list as it is at that moment,
  // except those another writer has added meanwhile and those that no
  // longer fit. Returns whether any was appended.
  bool merge(std::vector<std::string>& lines);

  std::ostream& err;
  const bool progress;
  bool progress_shown = false;
  // When the progress line was last drawn; read only while progress_shown is true.
  std::chrono::steady_clock::time_point progress_time;
  struct Added {
    std::string cells;  // the cells as '0'..'9'
    std::string line;   // the list's line, without its line feed
    std::string shown;  // the input and the line it came from
    unsigned long number;
  };
  size_t kept_bytes = 0;  // the size of the list as read, line feeds included
  size_t added_bytes = 0;
  std::vector<Added> added;
  bool full = false;  // a puzzle did not fit in the file, so none after it is added
  // Every puzzle met, by its cells as '0'..'9', and where it was first met
  // ("" for the list).
  std::unordered_map<std::string, std::string> met;
  Counts counts;
};

bool Import::read_list(const std::string& path) {
  using namespace ZiforaPlugin;
  std::vector<std::string> lines;
  const ListFileState state = read_list_file(path.c_str(), lines);
  // Saved at once, because later library calls, such as those that write to err, may change errno.
  const int error = errno;
  switch (state) {
    // A missing list counts as an empty one: met stays empty and kept_bytes 0.
    case ListFileState::MISSING:
      return true;
    case ListFileState::READABLE:
      break;
    case ListFileState::UNREADABLE:
      err << "zifora: cannot read " << path << ": " << std::strerror(error) << "\n";
      return false;
    case ListFileState::NOT_A_FILE:
      err << "zifora: " << path << " is not a regular file\n";
      return false;
    case ListFileState::TOO_LARGE:
      err << "zifora: " << path << " is larger than " << MAX_LIST_FILE_BYTES
          << " bytes or has a line longer than " << MAX_LIST_LINE_BYTES
          << " bytes; the plugin does not read it\n";
      return false;
  }
  // Tested before any input is read, so no puzzles are solved for a list that is refused anyway.
  if (is_read_only(path.c_str())) {
    err << "zifora: " << path << " is read-only\n";
    return false;
  }
  for (const std::string& line : lines) {
    // Lines that hold no puzzle count as well, for they take up room in the file all the same.
    kept_bytes += line.size() + 1;
    std::string zifora, description, cells, error_text;
    if (read_list_line(line, zifora, description) == LineKind::PUZZLE &&
        parse_puzzle(zifora, cells, error_text))
      met.emplace(cells, "");
  }
  return true;
}

void Import::clear_progress() {
  if (progress_shown) err << "\r\033[K";
  progress_shown = false;
}

void Import::show_progress(const std::string& shown, unsigned long number) {
  // The clock is read only on lines whose number divides by 256, and a shown line is redrawn after
  // 100 ms at the earliest. After skip() has cleared it, the next such line draws it again without
  // that wait.
  if (!progress || number % 256) return;
  const auto now = std::chrono::steady_clock::now();
  if (progress_shown && now - progress_time < std::chrono::milliseconds(100)) return;
  progress_time = now;
  // Within one input the line number and the count to add only grow, so the new text covers the
  // old one and needs no erasing first.
  err << "\rzifora: " << shown << ": line " << number << ", " << counts.added << " to add"
      << std::flush;
  progress_shown = true;
}

void Import::skip(const std::string& shown, unsigned long number, const std::string& why) {
  // Otherwise the message would run on behind the progress text on the same line.
  clear_progress();
  err << "zifora: " << shown << ": line " << number << ": " << why << "\n";
}

void Import::add_line(const std::string& line, unsigned long number, const std::string& shown,
                      const std::string& name) {
  std::string cells, error;
  if (!parse_puzzle(line, cells, error)) {
    ++counts.not_puzzles;
    return skip(shown, number, error);
  }
  const auto first = met.emplace(cells, shown + " line " + std::to_string(number));
  if (!first.second) {
    const bool in_list = first.first->second.empty();
    ++(in_list ? counts.in_list : counts.repeated);
    return skip(
        shown, number,
        in_list ? "already in the list" : "twice in the input, first at " + first.first->second);
  }
  uint8_t grid[SDIM];
  for (unsigned p = 0; p < SDIM; ++p) grid[p] = uint8_t(cells[p] - '0');
  const SolutionCount solutions = count_solutions(grid);
  if (solutions.verdict != Verdict::ONE) {
    const bool none = solutions.verdict == Verdict::NONE;
    ++(none ? counts.unsolvable : counts.ambiguous);
    return skip(shown, number, none ? "no solution" : "more than one solution");
  }
  std::string solution(SDIM, '0');
  for (unsigned p = 0; p < SDIM; ++p) solution[p] = char('0' + solutions.solution[p]);
  std::string description = description_after(line, puzzle_end(line), solution);
  if (description.empty()) description = name + " #" + std::to_string(number);
  const std::string list_line = text_form(cells) + " " + description + "\n";
  // The bound on a line leaves out the line feed, hence the - 1; the bound on the file below
  // counts it.
  if (list_line.size() - 1 > ZiforaPlugin::MAX_LIST_LINE_BYTES) {
    ++counts.not_fitting;
    return skip(shown, number,
                "did not fit: its list line would be longer than " +
                    std::to_string(ZiforaPlugin::MAX_LIST_LINE_BYTES) + " bytes");
  }
  // The first puzzle without room is named and sets full; those after it are only counted, even if
  // a shorter one would still fit. Thus what is added from the inputs has no later puzzle slipping
  // in past an earlier one that was refused for room.
  if (!full && kept_bytes + added_bytes + list_line.size() > ZiforaPlugin::MAX_LIST_FILE_BYTES) {
    full = true;
    skip(shown, number,
         "did not fit: the list would be larger than " +
             std::to_string(ZiforaPlugin::MAX_LIST_FILE_BYTES) +
             " bytes; no later puzzle is added");
  }
  if (full) {
    ++counts.not_fitting;
    return;
  }
  added_bytes += list_line.size();
  // The cells go along with the line so that merge() can compare them without parsing the line
  // again.
  added.push_back({cells, list_line.substr(0, list_line.size() - 1), shown, number});
  ++counts.added;
}

bool Import::add(std::istream& in, const std::string& shown, const std::string& name) {
  LineReader reader(in);
  std::string line;
  while (reader.next(line)) {
    show_progress(shown, reader.line_number());
    // Tested before skipped_line(), so an overlong comment line is also counted as not a puzzle.
    if (reader.too_long()) {
      ++counts.not_puzzles;
      skip(shown, reader.line_number(),
           "more than " + std::to_string(LineReader::MAX_LINE) + " bytes");
    } else if (!skipped_line(line)) {
      add_line(line, reader.line_number(), shown, name);
    }
  }
  clear_progress();
  // The loop ends the same way at the end of the input and on a read error; bad() tells them
  // apart. Puzzles queued before the error stay in added, but run_import() then returns without
  // writing them.
  if (in.bad()) {
    err << "zifora: cannot read " << shown << "\n";
    return false;
  }
  if (reader.endless()) {
    err << "zifora: " << shown << ": line " << reader.line_number() << ": no line end within "
        << LineReader::MAX_SKIP + LineReader::MAX_LINE << " bytes\n";
    return false;
  }
  return true;
}

bool Import::merge(std::vector<std::string>& lines) {
  // Built afresh from lines, since met only knows the list as read_list() saw it and another
  // writer may have changed it while the inputs were solved.
  std::unordered_map<std::string, bool> in_list;
  size_t bytes = 0;
  for (const std::string& line : lines) {
    bytes += line.size() + 1;
    std::string zifora, description, cells, error_text;
    if (ZiforaPlugin::read_list_line(line, zifora, description) == ZiforaPlugin::LineKind::PUZZLE &&
        parse_puzzle(zifora, cells, error_text))
      in_list.emplace(cells, true);
  }
  bool fits = true;
  unsigned long appended = 0;
  for (const Added& a : added) {
    // in_list need not grow with the lines appended here, because met let each puzzle into added
    // only once. The test comes before the one for room, so a puzzle already present is counted as
    // such even when the file is full.
    if (in_list.count(a.cells)) {
      --counts.added;
      ++counts.in_list;
      skip(a.shown, a.number, "already in the list (added meanwhile)");
      continue;
    }
    // The same rule as in add_line(), but measured against the list's present size: the first
    // puzzle without room is named, and later ones are only counted.
    if (fits && bytes + a.line.size() + 1 > ZiforaPlugin::MAX_LIST_FILE_BYTES) {
      fits = false;
      skip(a.shown, a.number,
           "did not fit: the list, grown meanwhile, would be larger than " +
               std::to_string(ZiforaPlugin::MAX_LIST_FILE_BYTES) +
               " bytes; no later puzzle is added");
    }
    if (!fits) {
      --counts.added;
      ++counts.not_fitting;
      continue;
    }
    bytes += a.line.size() + 1;
    lines.push_back(a.line);
    ++appended;
  }
  return appended > 0;
}

bool Import::write_list(const std::string& path) {
  using namespace ZiforaPlugin;
  // With nothing queued the list is neither locked nor rewritten.
  if (!counts.added) return true;
  const ListWriteResult result =
      change_list_file(path.c_str(), import_lock_wait_ms,
                       [this](std::vector<std::string>& lines) { return merge(lines); });
  switch (result.status) {
    case ListWrite::WRITTEN:
    // Also a success: if others have added all the queued puzzles meanwhile, merge() appends
    // nothing and summary() reports 0 added.
    case ListWrite::UNCHANGED:
      return true;
    case ListWrite::LOCKED:
      err << "zifora: " << result.error << "; the list is unchanged\n";
      return false;
    case ListWrite::NOT_READ:
      err << "zifora: " << path
          << (result.state == ListFileState::UNREADABLE
                  ? std::string(" cannot be read: ") + std::strerror(result.read_errno)
              : result.state == ListFileState::NOT_A_FILE ? std::string(" is not a regular file")
                                                          : std::string(" is too large"))
          << " now; the list is unchanged\n";
      return false;
    case ListWrite::NOT_WRITTEN:
      err << "zifora: " << result.error << "; the list is unchanged\n";
      return false;
  }
  // A status that none of the cases names counts as a failure.
  return false;
}

void Import::summary(const std::string& path) {
  err << "zifora: " << counts.added << (counts.added == 1 ? " puzzle" : " puzzles") << " added to "
      << path << ", " << counts.skipped() << (counts.skipped() == 1 ? " line" : " lines")
      << " skipped (" << counts.not_puzzles << " not a puzzle, " << counts.unsolvable
      << " no solution, " << counts.ambiguous << " more than one solution, " << counts.in_list
      << " already in the list, " << counts.repeated << " twice in the input, "
      << counts.not_fitting << " did not fit)\n";
}

// Opening a directory as a stream can succeed and fail only on reading, so it is looked for
// beforehand. Standard input has no path and is asked through its descriptor.
bool is_directory(const std::string& path, bool standard_input) {
  struct stat st;
  if (standard_input) return fstat(STDIN_FILENO, &st) == 0 && S_ISDIR(st.st_mode);
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int run_import(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  ImportOptions options;
  bool help = false;
  std::string error;
  if (!parse_import_options(args, options, help, error)) {
    err << "zifora: " << error << "\n" << IMPORT_USAGE;
    return 2;
  }
  if (help) {
    out << IMPORT_USAGE;
    return 0;
  }
  // Progress is drawn only on a real terminal; a redirected standard error or another stream gets
  // no control codes. One Import serves all inputs, so repeats are found across files as well.
  Import import(err, &err == &std::cerr && isatty(STDERR_FILENO));
  if (!import.read_list(options.list)) return 1;
  for (const std::string& input : options.inputs) {
    const bool standard = input == "-";
    if (is_directory(input, standard && &in == &std::cin)) {
      err << "zifora: cannot read " << input << ": " << std::strerror(EISDIR)
          << "; the list is unchanged\n";
      return 1;
    }
    std::ifstream file;
    if (!standard) file.open(input, std::ios::binary);
    if (!standard && !file) {
      err << "zifora: cannot open " << input << ": " << std::strerror(errno)
          << "; the list is unchanged\n";
      return 1;
    }
    if (!import.add(standard ? in : file, standard ? "standard input" : input,
                    standard ? "stdin" : base_name(input))) {
      err << "zifora: the list is unchanged\n";
      return 1;
    }
  }
  // Reached only when all inputs were read to their end. Skipped lines do not change the status,
  // so an import that adds nothing still returns 0.
  if (!import.write_list(options.list)) return 1;
  import.summary(options.list);
  return 0;
}

}  // namespace Tool
}  // namespace Zifora
