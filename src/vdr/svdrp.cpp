/*
 * Answers SVDRP commands through a table that ties each name to its help text and handler.
 * svdrp_command() finds the entry, refuses an unwanted parameter and passes the handler a Context
 * with the session and the puzzle source. Each handler takes the session's mutex itself, so the
 * dispatcher must not be changed to hold it without checking that nesting. A handler sets the
 * reply code, 900 on success, and returns the reply; set() is the one that replaces the puzzle.
 */
#include "vdr/svdrp.h"

#include <strings.h>

#include <string>

#include "engine/puzzletext.h"
#include "game/daily.h"
#include "game/notes.h"
#include "vdr/statsstore.h"

namespace ZiforaPlugin {

namespace {

// Holds references only and lives for one command, so a handler must not keep it.
struct Context {
  Session& session;
  PuzzleSource& source;
};

cString get(Context& c, const std::string&, int& reply_code) {
  cMutexLock lock(&c.session.mutex);
  // The reply is made before the lock is released on return, so it shows one consistent state of
  // the puzzle.
  reply_code = 900;
  return c.session.puzzle.get_dump();
}

cString set(Context& c, const std::string& option, int& reply_code) {
  // Nine groups of nine with eight "+" make 81 + 8 = 89 characters; three grids with two ":" make
  // 3 * 89 + 2 = 269. A refused text leaves the session untouched.
  if (!Zifora::is_puzzle_text(option)) {
    reply_code = 501;
    return "not a puzzle text: 89 or 269 characters of 1-9 and _ in groups of nine joined by +, "
           "grids joined by :, givens breaking no rule";
  }
  cMutexLock lock(&c.session.mutex);
  // start_game() counts and saves whatever session.puzzle holds, so the new puzzle goes in first.
  // The lock stays held through those file writes and the version step.
  c.session.puzzle = Zifora::Puzzle(option.c_str());
  start_game(c.session);
  c.source.forget();
  c.session.version++;
  reply_code = 900;
  return "puzzle set";
}

cString notes(Context& c, const std::string&, int& reply_code) {
  // One more character for the terminating null; the returned cString copies the text out of this
  // local buffer.
  char text[NOTES_TEXT_MAX + 1];
  cMutexLock lock(&c.session.mutex);
  write_notes(c.session.game.notes(), text);
  reply_code = 900;
  return text;
}

cString stats(Context& c, const std::string&, int& reply_code) {
  cMutexLock lock(&c.session.mutex);
  reply_code = 900;
  return cString(c.session.stats.reply(local_today()).c_str());
}

cString status(Context& c, const std::string&, int& reply_code) {
  Session& s = c.session;
  cMutexLock lock(&s.mutex);
  reply_code = 900;
  // Works on a copy, so the session's message keeps its line breaks. "a\nb" becomes "a / b", which
  // keeps the message on the reply's last line.
  std::string message = s.message;
  for (std::size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at))
    message.replace(at, 1, " / ");
  return cString::sprintf(
      "cursor %u\nstatus %s\nsolved %d\nmistakes %u\nhistory %zu %zu\nmessage %s", unsigned(s.curr),
      s.status.c_str(), s.solved ? 1 : 0, unsigned(s.mistakes), s.game.undo_steps(),
      s.game.redo_steps(), message.c_str());
}

struct Command {
  const char* name;
  bool takes_parameter;
  const char* help;
  // Gets an empty option if none was given; a command that takes a parameter has to check it
  // itself.
  cString (*run)(Context&, const std::string& option, int& reply_code);
};

const Command COMMANDS[] = {
    {"GET", false,
     "GET\n"
     "    The current puzzle in the text form of the list file: the givens,\n"
     "    or givens, numbers and marks joined by ':'.",
     get},
    {"SET", true,
     "SET <text>\n"
     "    Make the puzzle of this text form the current one, as loading it\n"
     "    from the list does; an open board shows it at once. Only the\n"
     "    forms GET gives are taken (89 or 269 characters).",
     set},
    {"NOTES", false,
     "NOTES\n"
     "    The player's notes of the current puzzle: 81 comma-separated fields,\n"
     "    row by row, each the ascending digits of a cell's notes or 0.",
     notes},
    {"STATS", false,
     "STATS\n"
     "    The player's statistics: one line a band (easy, medium, hard,\n"
     "    expert, extreme), then daily for today's puzzle, each as\n"
     "    'easy started=12 solved=10 unaided=7 best=184 mean=402 flawless=5':\n"
     "    games started, solved, solved without a hint, the best and the mean\n"
     "    solving time in seconds ('-' before the first solve), and solved\n"
     "    without a hint and without a mistake; daily adds streak=N, the days\n"
     "    in a row solved, before flawless.",
     stats},
    {"STATUS", false,
     "STATUS\n"
     "    Six lines: \"cursor N\", the cursor's cell (0 top left, row by row,\n"
     "    to 80); \"status TEXT\", the status line of the board on the\n"
     "    screen (the time, notes mode, a hint's words), empty without one;\n"
     "    \"solved 0|1\", whether the player solved the puzzle (the board then\n"
     "    stays locked until a new one); \"mistakes N\", the numbers entered\n"
     "    that differ from the solution; \"history UNDO REDO\", the steps undo\n"
     "    and redo can take; \"message TEXT\", the board's message box (its\n"
     "    lines joined by \" / \"), empty without one.",
     status},
};
constexpr std::size_t COMMAND_COUNT = sizeof COMMANDS / sizeof COMMANDS[0];

}  // namespace

const char** svdrp_help_pages() {
  // The extra last element stays null and ends the list; being static, the array outlives the
  // call.
  static const char* pages[COMMAND_COUNT + 1] = {};
  for (std::size_t i = 0; i < COMMAND_COUNT; ++i) pages[i] = COMMANDS[i].help;
  return pages;
}

cString svdrp_command(Session& session, PuzzleSource& source, const char* command,
                      const char* option, int& reply_code) {
  const std::string parameter = option ? option : "";
  for (const Command& c : COMMANDS) {
    if (strcasecmp(command, c.name) != 0) continue;
    // "get x" is answered with 501 and "GET takes no parameter", before any lock is taken.
    if (!c.takes_parameter && !parameter.empty()) {
      reply_code = 501;
      return cString::sprintf("%s takes no parameter", c.name);
    }
    Context context{session, source};
    return c.run(context, parameter, reply_code);
  }
  // reply_code is left as the caller set it.
  return nullptr;
}

}  // namespace ZiforaPlugin
