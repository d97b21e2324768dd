// The ladder of techniques, easiest first, with each technique's band,
// score, name and the finder that looks for it; and the searches that climb
// the ladder.
#ifndef ZIFORA_LADDER_H
#define ZIFORA_LADDER_H

#include "engine/candidates.h"
#include "engine/step.h"
#include "engine/techniques.h"

namespace Zifora {

/// Returns the tool's name of a technique: "hidden-single", "x-wing",
/// "aic" and so on. Both hidden singles share a name.
const char* technique_name(Technique t);
/// Returns the score on the usual scale, from 1.2 for a hidden single in a
/// region to 10 for a guess.
double technique_score(Technique t);
Band technique_band(Technique t);
/// Returns the hardest technique of the band.
Technique band_ceiling(Band b);

/// Finds the easiest step of the ladder on board, up to forcing chains, and
/// describes it in step. Returns false when no technique makes progress
/// (then only a guess does).
bool find_step(const Candidates& board, Step& step);

/// Does what find_step() does, step after step along one solving path: it
/// remembers the candidates each technique last found nothing in, and
/// looks again only at what involves a change since then. Each board given
/// must follow from the one before by removing candidates or placing
/// numbers.
class Ladder {
 public:
  /// Does what find_step() does on board.
  bool find(const Candidates& board, Step& step);

 private:
  struct Seen {
    bool known = false;
    CellSet with[10];
  };
  // Sets fresh to the candidates board lost since technique t last found
  // nothing.
  void changes(const Candidates& board, int t, Changes& fresh) const;
  // Remembers board as the one technique t last found nothing in.
  void failed(const Candidates& board, int t);

  Seen seen[TECHNIQUES];
};

}  // namespace Zifora

#endif
