/*
 * Counts games on the line they belong to and converts those counts to and from the text of the
 * statistics file. The flags of the game in play make it count once: changed() sets started,
 * solved() calls changed() and then sets solved, and repeated calls add nothing. resume() replays
 * a kept game through the same two methods after a restart. text() and read() must agree field by
 * field, and resume() also compares two results of text() to see whether anything changed. Dates
 * are handled as day numbers, so neighbouring days differ by one, and NO_DAY lies below them.
 */
#include "game/statistics.h"

#include <cstdio>
#include <vector>

namespace ZiforaPlugin {

namespace {

const char* const LINE_NAMES[STATS_LINES] = {"easy",   "medium",  "hard",
                                             "expert", "extreme", "daily"};
const char HEADER_1[] = "Zifora statistics 1";
const char HEADER_2[] = "Zifora statistics 2";
const char HEADER[] = "Zifora statistics 3";

// Counts one more; a count stays at its maximum once there.
void count_up(uint32_t& count) {
  if (count < COUNT_MAX) ++count;
}

// Empty parts are kept: a doubled or trailing separator adds an empty field, so stray spaces in a
// line fail the field checks in read(). An empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  for (;;) {
    const std::string::size_type at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// Reads decimal digits only: no sign, no leading zero except in "0", at most max.
bool parse_number(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
  uint64_t result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = uint64_t(c - '0');
    // Tests before multiplying, so the result can neither pass max nor wrap. With max 4294967295,
    // result 429496729 and digit 6, the bound is 429496728 and the number is refused. max must be
    // at least 9, or max - digit would wrap.
    if (result > (max - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

bool parse_u32(const std::string& text, uint32_t& value) {
  uint64_t v;
  if (!parse_number(text, UINT32_MAX, v)) return false;
  value = uint32_t(v);
  return true;
}

// Accepts the spelling id_text() writes: lower-case hexadecimal without leading zeros. Sixteen
// digits of four bits fill the 64 bits, so the shift loses nothing.
bool parse_id(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 16 || (text.size() > 1 && text[0] == '0')) return false;
  uint64_t result = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    result = result << 4 | uint64_t(digit);
  }
  value = result;
  return true;
}

std::string id_text(uint64_t id) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(id));
  return text;
}

bool parse_day_or_none(const std::string& text, int32_t& day) {
  if (text == "-") {
    day = NO_DAY;
    return true;
  }
  return parse_day(text, day);
}

std::string day_or_none(int32_t day) { return day == NO_DAY ? "-" : format_day(day); }

bool parse_flag(const std::string& text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

// Reads the counts of a record: started solved unaided best seconds, where
// best is "-" exactly while nothing is solved.
bool parse_record(const std::vector<std::string>& fields, StatsRecord& record) {
  // Fills a copy, so record stays as it was on failure. read() has checked the number of fields
  // before the indexes here are used.
  StatsRecord r;
  if (!parse_u32(fields[1], r.started) || !parse_u32(fields[2], r.solved) ||
      !parse_u32(fields[3], r.unaided) || !parse_number(fields[5], UINT64_MAX, r.seconds))
    return false;
  if (r.solved == 0 ? fields[4] != "-" : !parse_u32(fields[4], r.best)) return false;
  // solved() counts the start before the solve, and unaided only along with a solve, so the counts
  // keep this order.
  if (r.unaided > r.solved || r.solved > r.started) return false;
  // Each solving time is at most COUNT_MAX seconds.
  if (r.seconds > uint64_t(r.solved) * COUNT_MAX) return false;
  record = r;
  return true;
}

void add_count(std::string& line, const char* name, uint32_t value, bool known) {
  line += ' ';
  line += name;
  line += '=';
  line += known ? std::to_string(value) : "-";
}

}  // namespace

StatsLine stats_line_of(int difficulty) {
  return difficulty >= 1 && difficulty <= 5 ? StatsLine(difficulty - 1) : StatsLine::NONE;
}

const char* stats_line_name(StatsLine line) {
  // NONE equals STATS_LINES, one past the end of LINE_NAMES, so it must not serve as an index.
  return line == StatsLine::NONE ? "" : LINE_NAMES[int(line)];
}

// Howard Hinnant's days_from_civil.
int32_t day_number(int year, unsigned month, unsigned day) {
  // The year is taken to begin in March, which puts the leap day at its end. January and February
  // therefore belong to the year before.
  year -= month <= 2;
  // Rounds down for negative years too: year -1 falls in era -1, where plain division would give
  // 0.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const unsigned year_of_era = unsigned(year - era * 400);
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives era
  // 4 and day_of_era 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + int32_t(day_of_era) - 719468;
}

bool parse_day(const std::string& text, int32_t& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  // The digits are already checked, so std::stoi cannot throw here.
  const int year = std::stoi(text.substr(0, 4));
  const unsigned month = unsigned(std::stoi(text.substr(5, 2)));
  const unsigned mday = unsigned(std::stoi(text.substr(8, 2)));
  if (month < 1 || month > 12 || mday < 1) return false;
  // A day past the month's end would name a day of the next month.
  const int32_t number = day_number(year, month, mday);
  // For example, 2023-02-29 gives the number of 2023-03-01, whose text differs, so it is refused.
  if (format_day(number) != text) return false;
  day = number;
  return true;
}

// Howard Hinnant's civil_from_days.
std::string format_day(int32_t day) {
  const int32_t z = day + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned day_of_era = unsigned(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the era's last day, 146096, this gives
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const unsigned year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const unsigned day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // mp counts months from March as 0. Day 306 of such a year gives mp 10, hence month 1 and mday
  // 1: the first of January.
  const unsigned mp = (5 * day_of_year + 2) / 153;
  const unsigned mday = day_of_year - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const int year = int(year_of_era) + era * 400 + (month <= 2);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, mday);
  return text;
}

void Statistics::new_game(const std::string& givens, StatsLine line, uint64_t id, int32_t day) {
  // Clears all flags of the previous game, so the new one can count in its turn. The records
  // change only at changed() or solved().
  game = Game();
  game.givens = givens;
  game.line = line;
  game.id = id;
  game.day = day;
}

bool Statistics::resume(const KeptGame& kept, int32_t today) {
  const std::string before = text();
  // Files without identities match by the givens alone.
  const bool same =
      kept.givens == game.givens && (kept.id == 0 || game.id == 0 || kept.id == game.id);
  if (!same) {
    // Identities grow from game to game, so a smaller one marks an older game. The flags set below
    // then make changed() and solved() return without counting it again.
    const bool counted_before = kept.id != 0 && game.id != 0 && kept.id < game.id;
    new_game(kept.givens, kept.line, kept.id, kept.day);
    if (counted_before) {
      game.started = kept.changed || kept.solved;
      game.solved = kept.solved;
      game.hinted = kept.hinted;
      game.mistaken = kept.mistaken;
    }
  } else if (kept.id != 0) {
    game.id = kept.id;
    game.day = kept.day;
  }
  // Hints and mistakes must be set before solved() runs, since it reads them to decide on unaided
  // and flawless.
  if (kept.hinted) game.hinted = true;
  if (kept.mistaken) game.mistaken = true;
  if (kept.changed) changed();
  if (kept.solved) solved(kept.seconds, today);
  return text() != before;
}

bool Statistics::saw_day(int32_t today) {
  StatsRecord& daily = records[int(StatsLine::DAILY)];
  if (daily.seen != NO_DAY && daily.seen >= today) return false;
  daily.seen = today;
  return true;
}

bool Statistics::changed() {
  if (game.started || game.givens.empty()) return false;
  // Set even for a game on NONE, which has no record to count in.
  game.started = true;
  if (game.line != StatsLine::NONE) count_up(records[int(game.line)].started);
  return true;
}

Statistics::Solved Statistics::solved(uint32_t seconds, int32_t today) {
  Solved result;
  if (game.solved || game.givens.empty()) return result;
  // Solving counts a game never changed before, such as one solved by SET.
  changed();
  game.solved = true;
  if (game.line == StatsLine::NONE) return result;
  StatsRecord& r = records[int(game.line)];
  result.counted = true;
  // Must come before best and solved are updated. The first solve of a line sets best but is not
  // reported as a new best.
  result.new_best = r.solved > 0 && seconds < r.best;
  if (r.solved == 0 || seconds < r.best) r.best = seconds;
  // Once solved stops counting, so do the seconds: the mean stays that of the
  // solves counted.
  if (r.solved < COUNT_MAX) r.seconds += seconds;
  count_up(r.solved);
  if (!game.hinted) count_up(r.unaided);
  if (!game.hinted && !game.mistaken) count_up(r.flawless);
  saw_day(today);
  // Today's puzzle counts for its own date even when it is solved after midnight.
  const int32_t day = game.day == NO_DAY ? today : game.day;
  if (game.line == StatsLine::DAILY && (r.last_day == NO_DAY || day > r.last_day)) {
    // With last_day 100, a solve for day 101 extends the streak and one for day 103 restarts it at
    // 1. Day 100 again, or an earlier day, does not get here.
    if (r.last_day != NO_DAY && r.last_day == day - 1)
      count_up(r.streak);
    else
      r.streak = 1;
    r.last_day = day;
  }
  return result;
}

uint32_t Statistics::streak(int32_t today) const {
  const StatsRecord& daily = records[int(StatsLine::DAILY)];
  const int32_t latest = daily.seen != NO_DAY && daily.seen > today ? daily.seen : today;
  // The latest day may still be unsolved: with last_day 100 the streak stands on day 101 and is 0
  // from day 102.
  return daily.last_day != NO_DAY && daily.last_day >= latest - 1 ? daily.streak : 0;
}

uint32_t Statistics::mean(const StatsRecord& record) {
  if (!record.solved) return 0;
  // Rounds without overflowing the sum: the remainder is below solved.
  const uint64_t whole = record.seconds / record.solved;
  const uint64_t rest = record.seconds % record.solved;
  // Adding half of solved rounds to the nearest second: 10 seconds over 4 solves give whole 2 and
  // rest 2, so 2 + (2 + 2) / 4 = 3.
  return uint32_t(whole + (rest + record.solved / 2) / record.solved);
}

std::string Statistics::reply(int32_t today) const {
  std::string text;
  for (int i = 0; i < STATS_LINES; ++i) {
    const StatsRecord& r = records[i];
    if (i) text += '\n';
    text += LINE_NAMES[i];
    add_count(text, "started", r.started, true);
    add_count(text, "solved", r.solved, true);
    add_count(text, "unaided", r.unaided, true);
    add_count(text, "best", r.best, r.solved > 0);
    add_count(text, "mean", mean(r), r.solved > 0);
    if (StatsLine(i) == StatsLine::DAILY) add_count(text, "streak", streak(today), true);
    add_count(text, "flawless", r.flawless, true);
  }
  return text;
}

std::string Statistics::text() const {
  std::string text = std::string(HEADER) + "\n";
  for (int i = 0; i < STATS_LINES; ++i) {
    const StatsRecord& r = records[i];
    text += LINE_NAMES[i];
    text += ' ' + std::to_string(r.started) + ' ' + std::to_string(r.solved) + ' ' +
            std::to_string(r.unaided) + ' ' + (r.solved ? std::to_string(r.best) : "-") + ' ' +
            std::to_string(r.seconds);
    if (StatsLine(i) == StatsLine::DAILY)
      text += ' ' + std::to_string(r.streak) + ' ' +
              (r.last_day == NO_DAY ? "-" : format_day(r.last_day));
    // Later fields follow the older ones, so fields 0 to 7 keep their places in every form that
    // read() accepts.
    text += ' ' + std::to_string(r.flawless);
    if (StatsLine(i) == StatsLine::DAILY) text += ' ' + day_or_none(r.seen);
    text += '\n';
  }
  if (!game.givens.empty()) {
    // NONE is written as the number STATS_LINES, which read() accepts as the highest line.
    const int line = game.line == StatsLine::NONE ? STATS_LINES : int(game.line);
    text += "game " + std::to_string(line) + ' ' + (game.started ? '1' : '0') + ' ' +
            (game.hinted ? '1' : '0') + ' ' + (game.solved ? '1' : '0') + ' ' + game.givens + ' ' +
            (game.mistaken ? '1' : '0') + ' ' + id_text(game.id) + ' ' + day_or_none(game.day) +
            '\n';
  }
  return text;
}

bool Statistics::read(const std::string& text, Statistics& stats) {
  if (text.empty() || text.back() != '\n') return false;
  // The final line feed is cut off first, as split() would otherwise add an empty last line.
  std::vector<std::string> lines = split(text.substr(0, text.size() - 1), '\n');
  if (lines.size() != 1 + STATS_LINES && lines.size() != 2 + STATS_LINES) return false;
  // The first form has no flawless counts and no mistakes; the second has no
  // seen, id or day.
  const bool first_form = lines[0] == HEADER_1;
  const bool second_form = lines[0] == HEADER_2;
  if (!first_form && !second_form && lines[0] != HEADER) return false;
  const std::size_t extra = first_form ? 0 : 1;
  const std::size_t third = first_form || second_form ? 0 : 1;
  Statistics read;
  for (int i = 0; i < STATS_LINES; ++i) {
    const std::vector<std::string> fields = split(lines[1 + i], ' ');
    const bool daily = StatsLine(i) == StatsLine::DAILY;
    if (fields.size() != (daily ? 8u + third : 6u) + extra || fields[0] != LINE_NAMES[i])
      return false;
    StatsRecord& r = read.records[i];
    if (!parse_record(fields, r)) return false;
    if (extra && (!parse_u32(fields[(daily ? 8u : 6u)], r.flawless) || r.flawless > r.unaided))
      return false;
    if (daily && third && !parse_day_or_none(fields[9], r.seen)) return false;
    if (daily) {
      if (!parse_u32(fields[6], r.streak)) return false;
      if (fields[7] != "-" && !parse_day(fields[7], r.last_day)) return false;
      // A streak needs its last day, and a last day needs a streak.
      if ((r.last_day == NO_DAY) != (r.streak == 0) || r.streak > r.solved) return false;
    }
  }
  if (lines.size() == 2 + STATS_LINES) {
    const std::vector<std::string> fields = split(lines.back(), ' ');
    uint32_t line;
    Game& game = read.game;
    // The field count is tested first, so the indexes after it are valid.
    if (fields.size() != 6 + extra + 2 * third || fields[0] != "game" ||
        !parse_u32(fields[1], line) || line > uint32_t(STATS_LINES) ||
        !parse_flag(fields[2], game.started) || !parse_flag(fields[3], game.hinted) ||
        !parse_flag(fields[4], game.solved) || fields[5].size() != 81 ||
        fields[5].find_first_not_of("0123456789") != std::string::npos)
      return false;
    if (extra && !parse_flag(fields[6], game.mistaken)) return false;
    if (third && (!parse_id(fields[7], game.id) || !parse_day_or_none(fields[8], game.day)))
      return false;
    game.line = StatsLine(line);
    game.givens = fields[5];
  }
  // Assigned only after every check has passed, so a refused text leaves stats untouched.
  stats = read;
  return true;
}

}  // namespace ZiforaPlugin
