/*
 * Turns the rating engine's results into text: one line for a rating, and one per solving step,
 * streamed through a sink while rate() runs.
 */
#include "tools/rated.h"

#include <cstdio>

namespace Zifora {
namespace Tool {

std::string format_rating(const Rating& rating) {
  char score[16];
  std::snprintf(score, sizeof score, "%.3f", rating.score);
  // The point from "%.3f" stops the zero trimming: 3.400 becomes 3.4, and 3.000 becomes "3." and
  // then 3.
  std::string text = score;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return std::string(band_name(rating.band)) + " " + text + " " + technique_name(rating.hardest);
}

std::string format_step(const Step& step) {
  std::string text = technique_name(step.technique);
  text += ':';
  for (int i = 0; i < step.action_count; ++i) {
    const Action& a = step.actions[i];
    char action[16];
    // Cells count row by row from 0, so cell 12 is r2c4.
    std::snprintf(action, sizeof action, " r%dc%d%c%d", a.cell / 9 + 1, a.cell % 9 + 1,
                  a.place ? '=' : '-', a.digit);
    text += action;
  }
  return text;
}

namespace {

// Holds only a reference, so the stream must outlive the sink.
class LineSink : public StepSink {
 public:
  explicit LineSink(std::ostream& out) : out(out) {}
  void step(const Step& step) override { out << format_step(step) << '\n'; }

 private:
  std::ostream& out;
};

}  // namespace

Verdict write_steps(const uint8_t* cells, std::ostream& out) {
  LineSink sink(out);
  return rate(cells, &sink).verdict;
}

}  // namespace Tool
}  // namespace Zifora
