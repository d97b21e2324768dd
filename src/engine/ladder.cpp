/*
 * Ranks the solving techniques from easiest to hardest in one constant table and searches a board
 * for the first step that applies, in that order. Lookups by technique index the table directly,
 * which the compile-time checks make legal. The free search looks at the whole board and remembers
 * nothing. The Ladder keeps, for each incremental technique, the candidates as they stood when it
 * last found nothing, and hands its finder only the losses since then.
 */
#include "engine/ladder.h"

#include <iterator>

namespace Zifora {

namespace {

using Finder = bool (*)(const Candidates& board, Step& step, const Changes& fresh);

struct Rung {
  Technique technique;
  Band band;
  double score;
  const char* name;  // the name the tool prints
  Finder find;       // null for a guess
  bool incremental;  // looks only at what changed since it last found nothing
};

// Searches run from top to bottom, so the first hit is the step with the lowest score. The lambdas
// give finders with different arguments one signature; rows marked false drop the Changes argument
// and search the whole board each time.
constexpr Rung LADDER[] = {
    {Technique::HIDDEN_SINGLE_REGION, Band::EASY, 1.2, "hidden-single",
     [](const Candidates& b, Step& s, const Changes&) { return find_hidden_single(b, true, s); },
     false},
    {Technique::HIDDEN_SINGLE_LINE, Band::EASY, 1.5, "hidden-single",
     [](const Candidates& b, Step& s, const Changes&) { return find_hidden_single(b, false, s); },
     false},
    {Technique::NAKED_SINGLE, Band::EASY, 2.3, "naked-single",
     [](const Candidates& b, Step& s, const Changes&) { return find_naked_single(b, s); }, false},
    {Technique::POINTING, Band::MEDIUM, 2.6, "pointing",
     [](const Candidates& b, Step& s, const Changes& f) { return find_pointing(b, s, f); }, true},
    {Technique::CLAIMING, Band::MEDIUM, 2.8, "claiming",
     [](const Candidates& b, Step& s, const Changes& f) { return find_claiming(b, s, f); }, true},
    {Technique::NAKED_PAIR, Band::HARD, 3.0, "naked-pair",
     [](const Candidates& b, Step& s, const Changes& f) { return find_naked_subset(b, 2, s, f); },
     true},
    {Technique::X_WING, Band::HARD, 3.2, "x-wing",
     [](const Candidates& b, Step& s, const Changes& f) { return find_fish(b, 2, s, f); }, true},
    {Technique::HIDDEN_PAIR, Band::HARD, 3.4, "hidden-pair",
     [](const Candidates& b, Step& s, const Changes& f) { return find_hidden_subset(b, 2, s, f); },
     true},
    {Technique::NAKED_TRIPLE, Band::HARD, 3.6, "naked-triple",
     [](const Candidates& b, Step& s, const Changes& f) { return find_naked_subset(b, 3, s, f); },
     true},
    {Technique::SWORDFISH, Band::HARD, 3.8, "swordfish",
     [](const Candidates& b, Step& s, const Changes& f) { return find_fish(b, 3, s, f); }, true},
    {Technique::HIDDEN_TRIPLE, Band::HARD, 4.0, "hidden-triple",
     [](const Candidates& b, Step& s, const Changes& f) { return find_hidden_subset(b, 3, s, f); },
     true},
    {Technique::XY_WING, Band::EXPERT, 4.2, "xy-wing",
     [](const Candidates& b, Step& s, const Changes& f) { return find_xy_wing(b, s, f); }, true},
    {Technique::XYZ_WING, Band::EXPERT, 4.4, "xyz-wing",
     [](const Candidates& b, Step& s, const Changes& f) { return find_xyz_wing(b, s, f); }, true},
    {Technique::NAKED_QUAD, Band::EXPERT, 5.0, "naked-quad",
     [](const Candidates& b, Step& s, const Changes& f) { return find_naked_subset(b, 4, s, f); },
     true},
    {Technique::JELLYFISH, Band::EXPERT, 5.2, "jellyfish",
     [](const Candidates& b, Step& s, const Changes& f) { return find_fish(b, 4, s, f); }, true},
    {Technique::HIDDEN_QUAD, Band::EXPERT, 5.4, "hidden-quad",
     [](const Candidates& b, Step& s, const Changes& f) { return find_hidden_subset(b, 4, s, f); },
     true},
    {Technique::X_CHAIN, Band::EXPERT, 6.5, "x-chain",
     [](const Candidates& b, Step& s, const Changes& f) { return find_x_chain(b, s, f); }, true},
    {Technique::AIC, Band::EXTREME, 7.0, "aic",
     [](const Candidates& b, Step& s, const Changes&) { return find_aic(b, s); }, false},
    {Technique::FORCING_CHAIN, Band::EXTREME, 8.5, "forcing-chain",
     [](const Candidates& b, Step& s, const Changes&) { return find_forcing_chain(b, s); }, false},
    {Technique::GUESS, Band::EXTREME, 10.0, "guess", nullptr, false},
};

static_assert(std::size(LADDER) == TECHNIQUES, "one rung for every technique");

// Whether row t is technique t, the bands and scores climb, and only the
// guess has no finder.
constexpr bool well_formed() {
  for (int t = 0; t < TECHNIQUES; ++t) {
    const Rung& rung = LADDER[t];
    if (rung.technique != Technique(t) ||
        (rung.find == nullptr) != (rung.technique == Technique::GUESS))
      return false;
    // Neighbours may share a band but not a score: 3.6 then 3.8, both HARD, passes, while two
    // equal scores fail.
    if (t > 0 && (rung.band < LADDER[t - 1].band || rung.score <= LADDER[t - 1].score))
      return false;
  }
  return LADDER[0].band == Band::EASY && LADDER[TECHNIQUES - 1].band == Band(BANDS - 1);
}

static_assert(well_formed(), "the rungs in the order of the enum, bands and scores climbing");

}  // namespace

const char* technique_name(Technique t) { return LADDER[int(t)].name; }

double technique_score(Technique t) { return LADDER[int(t)].score; }

Band technique_band(Technique t) { return LADDER[int(t)].band; }

// Bands never fall along the table, so the last match is the hardest technique within b: MEDIUM
// gives CLAIMING, HARD gives HIDDEN_TRIPLE.
Technique band_ceiling(Band b) {
  Technique ceiling = Technique::HIDDEN_SINGLE_REGION;
  for (const Rung& rung : LADDER)
    if (rung.band <= b) ceiling = rung.technique;
  return ceiling;
}

// False means that no finder applies and only a guess is left.
bool find_step(const Candidates& board, Step& step) {
  for (const Rung& rung : LADDER)
    if (rung.find && rung.find(board, step, EVERYTHING)) return true;
  return false;
}

// Without a snapshot only fresh.all is set; the other fields may still hold the previous rung's
// values and must not be read.
void Ladder::changes(const Candidates& board, int t, Changes& fresh) const {
  fresh.all = !seen[t].known;
  if (fresh.all) return;
  fresh.cells = {};
  for (int d = 1; d <= 9; ++d) {
    // If digit 5 stood in cells 3 and 40 and now stands only in 40, lost[5] holds cell 3.
    // Candidates that come back go unnoticed, so the board may only lose candidates between calls.
    fresh.lost[d] = seen[t].with[d].without(board.cells_with(d));
    fresh.cells |= fresh.lost[d];
  }
}

void Ladder::failed(const Candidates& board, int t) {
  seen[t].known = true;
  for (int d = 1; d <= 9; ++d) seen[t].with[d] = board.cells_with(d);
}

// A hit returns before failed() runs, so the older snapshot stays. The next call then still sees
// all losses since the last failure, and can find a second step that was already there beside the
// first.
bool Ladder::find(const Candidates& board, Step& step) {
  Changes fresh;
  for (const Rung& rung : LADDER) {
    if (!rung.find) break;
    if (!rung.incremental) {
      if (rung.find(board, step, EVERYTHING)) return true;
      continue;
    }
    const int t = int(rung.technique);
    changes(board, t, fresh);
    // With a snapshot and no losses since, the finder would fail again, so it is not run.
    if ((fresh.all || !fresh.cells.empty()) && rung.find(board, step, fresh)) return true;
    failed(board, t);
  }
  return false;
}

}  // namespace Zifora
