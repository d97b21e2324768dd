#include "game/hinttext.h"

#include <array>
#include <iterator>

#include "engine/phrases.h"
#include "engine/puzzle.h"

namespace ZiforaPlugin {

namespace {

using Zifora::Mask;
using Zifora::Technique;

// The form of a technique's text.
enum class Shape : uint8_t {
  SINGLE_IN_UNIT,  // "Hidden single in box 1: 7 in row 2, column 3"
  SINGLE_IN_CELL,  // "Naked single in row 2, column 3: 7"
  IN_UNIT,         // "Naked pair 4 7 in row 3": the digits it is about
  FISH,            // "X-Wing 3 in rows 1, 5"
  WING,            // "XY-Wing 1 2 3, pivot in row 2, column 3"
  CHAIN,           // "X-Chain: 6": the digits it removes
  CONTRADICTION,   // "Forcing chain: 1 cannot be in row 2, column 3"
  GUESS,           // "No logical step found: 5 in row 5, column 5"
};

// Which candidates of a cell the step rests on the step is about.
enum class About : uint8_t {
  DIGIT,       // the step's single digit
  CANDIDATES,  // all the cell's candidates
  KEPT,        // the candidates the step does not remove
};

// How a hint shows a technique.
struct Wording {
  Technique technique;
  const char* phrase;  // the hint's name for it
  Shape shape;
  About about;
  // If true, before the number a later step places, the technique is shown by
  // its phrase alone, as its places would not fit.
  bool by_name;
  const char* in_column = nullptr;  // the phrase of a single in a column
};

constexpr Wording WORDING[] = {
    {Technique::HIDDEN_SINGLE_REGION, PHRASE("Hidden single in box %d"), Shape::SINGLE_IN_UNIT,
     About::DIGIT, false},
    {Technique::HIDDEN_SINGLE_LINE, PHRASE("Hidden single in row %d"), Shape::SINGLE_IN_UNIT,
     About::DIGIT, false, PHRASE("Hidden single in column %d")},
    {Technique::NAKED_SINGLE, PHRASE("Naked single in row %d, column %d"), Shape::SINGLE_IN_CELL,
     About::DIGIT, false},
    {Technique::POINTING, PHRASE("Pointing"), Shape::IN_UNIT, About::DIGIT, false},
    {Technique::CLAIMING, PHRASE("Claiming"), Shape::IN_UNIT, About::DIGIT, false},
    {Technique::NAKED_PAIR, PHRASE("Naked pair"), Shape::IN_UNIT, About::CANDIDATES, false},
    {Technique::X_WING, PHRASE("X-Wing"), Shape::FISH, About::DIGIT, false},
    {Technique::HIDDEN_PAIR, PHRASE("Hidden pair"), Shape::IN_UNIT, About::KEPT, false},
    {Technique::NAKED_TRIPLE, PHRASE("Naked triple"), Shape::IN_UNIT, About::CANDIDATES, false},
    {Technique::SWORDFISH, PHRASE("Swordfish"), Shape::FISH, About::DIGIT, false},
    {Technique::HIDDEN_TRIPLE, PHRASE("Hidden triple"), Shape::IN_UNIT, About::KEPT, false},
    {Technique::XY_WING, PHRASE("XY-Wing"), Shape::WING, About::CANDIDATES, false},
    {Technique::XYZ_WING, PHRASE("XYZ-Wing"), Shape::WING, About::CANDIDATES, false},
    {Technique::NAKED_QUAD, PHRASE("Naked quad"), Shape::IN_UNIT, About::CANDIDATES, false},
    {Technique::JELLYFISH, PHRASE("Jellyfish"), Shape::FISH, About::DIGIT, false},
    {Technique::HIDDEN_QUAD, PHRASE("Hidden quad"), Shape::IN_UNIT, About::KEPT, false},
    {Technique::X_CHAIN, PHRASE("X-Chain"), Shape::CHAIN, About::DIGIT, true},
    {Technique::AIC, PHRASE("Alternating inference chain"), Shape::CHAIN, About::CANDIDATES, true},
    {Technique::FORCING_CHAIN, PHRASE("Forcing chain"), Shape::CONTRADICTION, About::DIGIT, true},
    {Technique::GUESS, PHRASE("No logical step found"), Shape::GUESS, About::DIGIT, true},
};

static_assert(std::size(WORDING) == Zifora::TECHNIQUES, "one wording for every technique");

// Checks that row t is technique t and has a phrase, and that only a single in
// a line has a phrase of its own for a column.
constexpr bool well_formed() {
  for (int t = 0; t < Zifora::TECHNIQUES; ++t) {
    const Wording& w = WORDING[t];
    if (w.technique != Technique(t) || !w.phrase || !w.phrase[0]) return false;
    if (w.in_column && (w.shape != Shape::SINGLE_IN_UNIT || !w.in_column[0])) return false;
  }
  return true;
}

static_assert(well_formed(), "the wordings in the order of the enum, each with a phrase");

const Wording& wording(Technique t) { return WORDING[int(t)]; }

HintText plain(std::string text) {
  HintText t;
  t.plain = std::move(text);
  return t;
}

HintText number(int n) { return plain(std::to_string(n)); }

HintText said(const char* phrase, std::vector<HintText> parts = {}) {
  HintText t;
  t.phrase = phrase;
  t.parts = std::move(parts);
  return t;
}

// Returns the digits as a plain text such as "4 7".
HintText digits_text(Mask digits) {
  std::string text;
  for (int d = 1; d <= 9; ++d)
    if (digits >> d & 1) text += (text.empty() ? "" : " ") + std::to_string(d);
  return plain(text);
}

int row_of(int cell) { return cell / 9 + 1; }
int column_of(int cell) { return cell % 9 + 1; }

Mask bit(int digit) { return Mask(1u << digit); }

// Returns the technique's name with digits in a unit: "Naked pair 4 7 in row 3".
HintText in_unit(const char* name, Mask digits, int unit) {
  const char* phrase = unit < 9    ? PHRASE("%s %s in row %d")
                       : unit < 18 ? PHRASE("%s %s in column %d")
                                   : PHRASE("%s %s in box %d");
  return said(phrase, {said(name), digits_text(digits), number(unit % 9 + 1)});
}

// Returns "%s: %d in row %d, column %d" with the text before in place of %s.
HintText digit_in_cell(HintText before, int digit, int cell) {
  return said(PHRASE("%s: %d in row %d, column %d"),
              {std::move(before), number(digit), number(row_of(cell)), number(column_of(cell))});
}

// Returns a fish's text: the lines its corners stand in. They are rows if no
// removal lies in one of their rows, and columns otherwise.
HintText fish_text(const char* name, const Zifora::Step& step) {
  unsigned rows = 0, columns = 0, removal_rows = 0;
  for (int i = 0; i < step.cell_count; ++i) {
    rows |= 1u << (step.cells[i] / 9);
    columns |= 1u << (step.cells[i] % 9);
  }
  for (int i = 0; i < step.action_count; ++i) removal_rows |= 1u << (step.actions[i].cell / 9);
  const bool in_rows = !(rows & removal_rows);
  std::string lines;
  for (int i = 0; i < 9; ++i)
    if ((in_rows ? rows : columns) >> i & 1)
      lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1);
  return said(in_rows ? PHRASE("%s %s in rows %s") : PHRASE("%s %s in columns %s"),
              {said(name), digits_text(bit(step.digit)), plain(lines)});
}

}  // namespace

std::string hint_text(const HintText& text,
                      const std::function<const char*(const char*)>& translate) {
  if (!text.phrase) return text.plain;
  std::string out;
  size_t next = 0;
  for (const char* f = translate(text.phrase); *f; ++f) {
    if (*f != '%') {
      out += *f;
      continue;
    }
    ++f;
    if (*f == 'd' || *f == 's') {
      if (next < text.parts.size()) out += hint_text(text.parts[next++], translate);
    } else if (*f == '%') {
      out += '%';
    } else if (!*f) {
      break;
    }
  }
  return out;
}

Mask digits_about(const Zifora::Step& step, Mask candidates, Mask removed) {
  switch (wording(step.technique).about) {
    case About::CANDIDATES:
      return candidates;
    case About::KEPT:
      return Mask(candidates & ~removed);
    case About::DIGIT:
      break;
  }
  return step.digit ? Mask(candidates & bit(step.digit)) : Mask(0);
}

HintText step_text(const Zifora::Step& step, const Mask* candidates) {
  const Wording& w = wording(step.technique);
  std::array<Mask, Zifora::SDIM> removed{};
  Mask removed_digits = 0;
  for (int i = 0; i < step.action_count; ++i)
    if (!step.actions[i].place) {
      removed[step.actions[i].cell] |= bit(step.actions[i].digit);
      removed_digits |= bit(step.actions[i].digit);
    }
  Mask digits = 0;
  for (int i = 0; i < step.cell_count; ++i)
    digits |= digits_about(step, candidates[step.cells[i]], removed[step.cells[i]]);
  const int cell = step.cell_count ? step.cells[0] : 0;
  HintText text;
  switch (w.shape) {
    case Shape::SINGLE_IN_UNIT: {
      const bool column = step.unit >= 9 && step.unit < 18;
      const char* place = column && w.in_column ? w.in_column : w.phrase;
      text = digit_in_cell(said(place, {number(step.unit % 9 + 1)}), step.digit, cell);
      break;
    }
    case Shape::SINGLE_IN_CELL:
      text =
          said(PHRASE("%s: %s"), {said(w.phrase, {number(row_of(cell)), number(column_of(cell))}),
                                  digits_text(bit(step.digit))});
      break;
    case Shape::IN_UNIT:
      text = in_unit(w.phrase, digits, step.unit);
      break;
    case Shape::FISH:
      text = fish_text(w.phrase, step);
      break;
    case Shape::WING:
      text = said(
          PHRASE("%s %s, pivot in row %d, column %d"),
          {said(w.phrase), digits_text(digits), number(row_of(cell)), number(column_of(cell))});
      break;
    case Shape::CHAIN:
      // The board shows the chain's cells; their places would not fit on
      // the status line.
      text = said(PHRASE("%s: %s"), {said(w.phrase), digits_text(removed_digits)});
      break;
    case Shape::CONTRADICTION:
      text =
          said(PHRASE("%s: %d cannot be in row %d, column %d"),
               {said(w.phrase), number(step.digit), number(row_of(cell)), number(column_of(cell))});
      break;
    case Shape::GUESS:
      text = digit_in_cell(said(w.phrase), step.digit, cell);
      break;
  }
  return text;
}

HintText leading_text(Technique t, const HintText& text) {
  return wording(t).by_name ? said(wording(t).phrase) : text;
}

HintText then_text(HintText leading, int digit, int cell) {
  return said(PHRASE("%s, then %d in row %d, column %d"),
              {std::move(leading), number(digit), number(row_of(cell)), number(column_of(cell))});
}

HintText wrong_number_text(int cell) {
  return said(PHRASE("Wrong number in row %d, column %d"),
              {number(row_of(cell)), number(column_of(cell))});
}

HintText no_step_text() { return said(PHRASE("No logical step found")); }

}  // namespace ZiforaPlugin
