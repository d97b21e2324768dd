/*
 * Turns the solver's findings into hints a player can read and apply. find_board_hint() asks the
 * engine for the next step; describe_step() then marks the step's cells and digits on a BoardHint
 * and builds its text. That text is a tree of phrases and parts that stays untranslated until
 * hint_text() puts it together. apply_board_hint() carries out the hint's actions on the game.
 * Difficulty numbers are also mapped to the engine's bands here, for generating and for rating
 * puzzles.
 */
#include "game/hints.h"

#include "engine/band_generator.h"
#include "engine/phrases.h"
#include "engine/rating.h"

namespace ZiforaPlugin {

// The index is the difficulty: 1..5 stand for the engine's bands 0..4, the shift by one that
// generate_of_difficulty() and rated_difficulty() make. Index 0 has no band.
const char* const DIFFICULTY_NAMES[DIFFICULTIES] = {PHRASE("by givens count"), PHRASE("easy"),
                                                    PHRASE("medium"),          PHRASE("hard"),
                                                    PHRASE("expert"),          PHRASE("extreme")};

namespace {

using Zifora::Mask;
using Zifora::Technique;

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

// "4 7"
HintText digits_text(Mask digits) {
  std::string text;
  for (int d = 1; d <= 9; ++d)
    if (digits >> d & 1) text += (text.empty() ? "" : " ") + std::to_string(d);
  return plain(text);
}

int row_of(int cell) { return cell / 9 + 1; }
int column_of(int cell) { return cell % 9 + 1; }

// The technique's name with digits in a unit: "Naked pair 4 7 in row 3".
HintText in_unit(Technique t, Mask digits, int unit) {
  // Units 0..8 are rows, 9..17 columns and the rest boxes: unit 11 is column 11 % 9 + 1 = 3.
  const char* phrase = unit < 9    ? PHRASE("%s %s in row %d")
                       : unit < 18 ? PHRASE("%s %s in column %d")
                                   : PHRASE("%s %s in box %d");
  return said(phrase,
              {said(Zifora::technique_phrase(t)), digits_text(digits), number(unit % 9 + 1)});
}

// "%s: %d in row %d, column %d" after a text.
HintText digit_in_cell(HintText before, int digit, int cell) {
  return said(PHRASE("%s: %d in row %d, column %d"),
              {std::move(before), number(digit), number(row_of(cell)), number(column_of(cell))});
}

Mask bit(int digit) { return Mask(1u << digit); }

bool naked_subset(Technique t) {
  return t == Technique::NAKED_PAIR || t == Technique::NAKED_TRIPLE || t == Technique::NAKED_QUAD;
}

bool hidden_subset(Technique t) {
  return t == Technique::HIDDEN_PAIR || t == Technique::HIDDEN_TRIPLE ||
         t == Technique::HIDDEN_QUAD;
}

// What the step removes from each cell.
std::array<Mask, Zifora::SDIM> removals(const Zifora::Step& step) {
  std::array<Mask, Zifora::SDIM> removed{};
  for (int i = 0; i < step.action_count; ++i)
    if (!step.actions[i].place) removed[step.actions[i].cell] |= bit(step.actions[i].digit);
  return removed;
}

// The candidates of a cell the step rests on that it is about: a subset's
// or a wing's digits, the kept digits of a hidden subset, else its one digit.
Mask digits_about(const Zifora::Step& step, const Mask* candidates,
                  const std::array<Mask, Zifora::SDIM>& removed, int cell) {
  const Technique t = step.technique;
  if (naked_subset(t) || t == Technique::XY_WING || t == Technique::XYZ_WING || t == Technique::AIC)
    return candidates[cell];
  // With candidates 2 4 7 9 and 2 9 removed, the hidden pair 4 7 is left.
  if (hidden_subset(t)) return Mask(candidates[cell] & ~removed[cell]);
  return step.digit ? Mask(candidates[cell] & bit(step.digit)) : Mask(0);
}

// Fish: the lines the corners stand in, rows when no removal is in one of
// their rows.
HintText fish_text(const Zifora::Step& step) {
  unsigned rows = 0, columns = 0, removal_rows = 0;
  for (int i = 0; i < step.cell_count; ++i) {
    rows |= 1u << (step.cells[i] / 9);
    columns |= 1u << (step.cells[i] % 9);
  }
  for (int i = 0; i < step.action_count; ++i) removal_rows |= 1u << (step.actions[i].cell / 9);
  // A fish in rows removes its digit from other rows, so its own rows hold no removal. With
  // corners in rows 2 and 6 and a removal in row 4, the two masks do not meet and the text says
  // "in rows 2, 6"; a removal in row 2 would make it a fish in columns.
  const bool in_rows = !(rows & removal_rows);
  std::string lines;
  for (int i = 0; i < 9; ++i)
    if ((in_rows ? rows : columns) >> i & 1)
      lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1);
  return said(
      in_rows ? PHRASE("%s %s in rows %s") : PHRASE("%s %s in columns %s"),
      {said(Zifora::technique_phrase(step.technique)), digits_text(bit(step.digit)), plain(lines)});
}

// "X-Chain: 4": the board shows the chain's cells; their places would not
// fit on the status line.
HintText chain_text(const Zifora::Step& step, Mask digits) {
  return said(PHRASE("%s: %s"),
              {said(Zifora::technique_phrase(step.technique)), digits_text(digits)});
}

// The step's technique with its digits and the places it rests on.
HintText step_text(const Zifora::Step& step, const Mask* candidates) {
  const Technique t = step.technique;
  const char* name = Zifora::technique_phrase(t);
  const std::array<Mask, Zifora::SDIM> removed = removals(step);
  Mask digits = 0, removed_digits = 0;
  // A subset's digits are spread over its cells: 4 7, 7 9 and 4 9 together name the triple 4 7 9.
  for (int i = 0; i < step.cell_count; ++i)
    digits |= digits_about(step, candidates, removed, step.cells[i]);
  for (Mask m : removed) removed_digits |= m;
  const int cell = step.cell_count ? step.cells[0] : 0;
  switch (t) {
    case Technique::HIDDEN_SINGLE_REGION:
    case Technique::HIDDEN_SINGLE_LINE: {
      const int unit = step.unit;
      // For a box the technique's own name is used. The number is passed along all the same:
      // hint_text() takes a part only where the phrase has a placeholder.
      const char* place = unit < 9    ? PHRASE("Hidden single in row %d")
                          : unit < 18 ? PHRASE("Hidden single in column %d")
                                      : name;
      return digit_in_cell(said(place, {number(unit % 9 + 1)}), step.digit, cell);
    }
    case Technique::NAKED_SINGLE:
      return said(PHRASE("%s: %s"), {said(name, {number(row_of(cell)), number(column_of(cell))}),
                                     digits_text(bit(step.digit))});
    case Technique::POINTING:
    case Technique::CLAIMING:
      return in_unit(t, bit(step.digit), step.unit);
    case Technique::X_WING:
    case Technique::SWORDFISH:
    case Technique::JELLYFISH:
      return fish_text(step);
    case Technique::XY_WING:
    case Technique::XYZ_WING:
      return said(PHRASE("%s %s, pivot in row %d, column %d"),
                  {said(name), digits_text(digits), number(row_of(cell)), number(column_of(cell))});
    case Technique::X_CHAIN:
      return chain_text(step, bit(step.digit));
    case Technique::AIC:
      // An AIC can run over several digits, so its text names those it removes, while the board
      // shows the candidates of its cells.
      return chain_text(step, removed_digits);
    case Technique::FORCING_CHAIN:
      return said(PHRASE("%s: %d cannot be in row %d, column %d"),
                  {said(name), number(step.digit), number(row_of(cell)), number(column_of(cell))});
    case Technique::GUESS:
      return digit_in_cell(said(name), step.digit, cell);
    default:  // the subsets
      return in_unit(t, digits, step.unit);
  }
}

// The step's cells and digits onto the board's hint.
void show_step(const Zifora::Step& step, const Mask* candidates, BoardHint& hint) {
  const std::array<Mask, Zifora::SDIM> removed = removals(step);
  for (int i = 0; i < step.cell_count; ++i) {
    const int c = step.cells[i];
    hint.resting.set(c);
    hint.digits[c] |= digits_about(step, candidates, removed, c);
  }
  for (int i = 0; i < step.action_count; ++i) {
    const Zifora::Action& a = step.actions[i];
    hint.changed.set(a.cell);
    if (a.place)
      hint.digits[a.cell] |= bit(a.digit);
    else
      hint.removed[a.cell] |= bit(a.digit);
  }
}

// Starts from an empty BoardHint, since earlier steps may already have left marks and a text that
// no longer apply.
void no_step(BoardHint& hint) {
  hint = BoardHint();
  hint.kind = BoardHint::NO_STEP;
  hint.text = said(PHRASE("No logical step found"));
}

void read_board(const Zifora::Puzzle& puzzle, uint8_t* givens, uint8_t* cells) {
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    cells[p] = uint8_t(puzzle.get(p));
    givens[p] = puzzle.given(p) ? cells[p] : 0;
  }
}

bool places(const Zifora::Step& step) {
  for (int i = 0; i < step.action_count; ++i)
    if (step.actions[i].place) return true;
  return false;
}

}  // namespace

void describe_step(const Zifora::Step& step, const Mask* candidates, BoardHint& hint) {
  show_step(step, candidates, hint);
  hint.text = step_text(step, candidates);
}

std::string hint_text(const HintText& text,
                      const std::function<const char*(const char*)>& translate) {
  if (!text.phrase) return text.plain;
  std::string out;
  size_t next = 0;
  // The phrase is translated before its placeholders are filled, and the parts are taken in order,
  // so a translation has to keep the order of the placeholders.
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
      // A lone % at the end: without leaving here the loop would step past the terminating zero.
      break;
    }
  }
  return out;
}

bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens) {
  return Zifora::generate_in_band(Zifora::Band(difficulty - 1), 0, symmetric, seed, &abandon,
                                  givens);
}

int rated_difficulty(const Zifora::Puzzle& puzzle) {
  uint8_t solution[Zifora::SDIM];
  return rated_difficulty(puzzle, solution);
}

int rated_difficulty(const Zifora::Puzzle& puzzle, uint8_t* solution) {
  uint8_t givens[Zifora::SDIM], cells[Zifora::SDIM];
  read_board(puzzle, givens, cells);
  const Zifora::Rating rating = Zifora::rate(givens);
  // Without exactly one solution there is no rating; solution is then left unwritten.
  if (rating.verdict != Zifora::Verdict::ONE) return 0;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) solution[p] = rating.solution[p];
  return int(rating.band) + 1;
}

// With notes, the solver works from them and the hint is the single next step, which may only
// remove candidates. Without notes, it goes on from step to step until one places a number.
BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const ZiforaPlugin::Notes* notes) {
  BoardHint hint;
  uint8_t givens[Zifora::SDIM], cells[Zifora::SDIM];
  read_board(puzzle, givens, cells);
  Mask masks[Zifora::SDIM];
  if (notes)
    for (unsigned p = 0; p < Zifora::SDIM; ++p) masks[p] = notes->get(p);
  Zifora::Hint found = Zifora::find_hint(givens, cells, notes ? masks : nullptr);
  switch (found.result) {
    case Zifora::HintResult::SOLVED:
      return hint;
    case Zifora::HintResult::NO_SOLUTION:
      no_step(hint);
      return hint;
    case Zifora::HintResult::WRONG_NUMBER:
      hint.kind = BoardHint::WRONG_NUMBER;
      hint.text = said(PHRASE("Wrong number in row %d, column %d"),
                       {number(row_of(found.wrong_cell)), number(column_of(found.wrong_cell))});
      hint.wrong_cell = found.wrong_cell;
      hint.resting.set(found.wrong_cell);
      return hint;
    case Zifora::HintResult::STEP:
      break;
  }
  hint.kind = BoardHint::STEP;
  describe_step(found.step, found.candidates, hint);
  // A copy, because describe_step() overwrites hint.text with each further step.
  HintText hardest = hint.text;
  Technique hardest_technique = found.step.technique;
  if (!notes) {
    // Removals would not show without notes: they are made here, on a copy,
    // up to the step that places a number.
    Zifora::Candidates board;
    board.load(cells);
    // Each step removes a candidate: at most one round for each.
    for (int round = 0; !places(found.step); ++round) {
      Zifora::apply_step(board, found.step);
      found = Zifora::find_hint(givens, cells, board.mask);
      // If no further step is found, the marks gathered so far are dropped as well. The round
      // limit of 81 * 9 = 729 keeps the loop finite even if a step removed nothing.
      if (found.result != Zifora::HintResult::STEP || round == int(Zifora::SDIM * Zifora::DIM)) {
        no_step(hint);
        return hint;
      }
      describe_step(found.step, found.candidates, hint);
      // Techniques are compared by their order in the enum, so that order has to run from easy to
      // hard. Of equally hard steps the first one keeps its text.
      if (found.step.technique > hardest_technique) {
        hardest_technique = found.step.technique;
        // A chain by its name: with the number placed its text would not fit.
        hardest = hardest_technique >= Technique::X_CHAIN
                      ? said(Zifora::technique_phrase(hardest_technique))
                      : hint.text;
      }
    }
  }
  // A cell that is changed is shown only as such, even if a step also rests on it.
  hint.resting &= ~hint.changed;
  // Not entered when the placing step is as hard as the hardest, or with notes, where there is
  // just one step: its own text then stays.
  if (hardest_technique != found.step.technique) {
    // The hardest step, then the number the chain of them places.
    const Zifora::Action& placed = found.step.actions[0];
    hint.text = said(PHRASE("%s, then %d in row %d, column %d"),
                     {std::move(hardest), number(placed.digit), number(row_of(placed.cell)),
                      number(column_of(placed.cell))});
  }
  // found is the last step by now, so removals made on the copy along the way are not among the
  // actions; without notes, applying the hint enters the number directly.
  for (int i = 0; i < found.step.action_count; ++i) {
    const Zifora::Action& a = found.step.actions[i];
    hint.actions[hint.action_count++] = {a.cell, a.digit, a.place};
  }
  return hint;
}

// Each action goes through Game as a change of its own, so undo takes them back one at a time.
void apply_board_hint(const BoardHint& hint, ZiforaPlugin::Game& game, bool remove_notes) {
  for (int i = 0; i < hint.action_count; ++i) {
    const HintAction& a = hint.actions[i];
    // A note is toggled only if it is there, since toggling a missing one would add it.
    if (a.place)
      game.enter(a.cell, a.digit, remove_notes);
    else if (game.notes().has(a.cell, a.digit))
      game.toggle_note(a.cell, a.digit);
  }
}

}  // namespace ZiforaPlugin
