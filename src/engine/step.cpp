#include "step.h"

#include <cstring>

namespace Zifora {

namespace {

struct Entry {
  const char* name;
  double score;
};

constexpr Entry LADDER[TECHNIQUES] = {
    {"hidden-single", 1.2}, {"hidden-single", 1.5}, {"naked-single", 2.3},  {"pointing", 2.6},
    {"claiming", 2.8},      {"naked-pair", 3.0},    {"x-wing", 3.2},        {"hidden-pair", 3.4},
    {"naked-triple", 3.6},  {"swordfish", 3.8},     {"hidden-triple", 4.0}, {"xy-wing", 4.2},
    {"xyz-wing", 4.4},      {"naked-quad", 5.0},    {"jellyfish", 5.2},     {"hidden-quad", 5.4},
    {"x-chain", 6.5},       {"aic", 7.0},           {"forcing-chain", 8.5}, {"guess", 10.0},
};

constexpr const char* BAND_NAMES[BANDS] = {"easy", "medium", "hard", "expert", "extreme"};

}  // namespace

const char* technique_name(Technique t) { return LADDER[int(t)].name; }

double technique_score(Technique t) { return LADDER[int(t)].score; }

Band technique_band(Technique t) {
  if (t <= Technique::naked_single) return Band::easy;
  if (t <= Technique::claiming) return Band::medium;
  if (t <= Technique::hidden_triple) return Band::hard;
  if (t <= Technique::x_chain) return Band::expert;
  return Band::extreme;
}

const char* band_name(Band b) { return BAND_NAMES[int(b)]; }

bool band_from_name(const char* name, Band& band) {
  for (int b = 0; b < BANDS; ++b)
    if (std::strcmp(name, BAND_NAMES[b]) == 0) {
      band = Band(b);
      return true;
    }
  return false;
}

}  // namespace Zifora
