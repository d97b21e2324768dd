#include "style.h"

#include <algorithm>
#include <cmath>

namespace ZiforaPlugin {

// The board as it has always looked on a 16-colour OSD.
const Style CLASSIC_STYLE = {
    0xFCFCFC,
    {0x000000, 0x00FCFC, 0x006400, 0xFC1414, 0xB000FC, 0xFF8C00, 0xFCFC64},
    {0xFCFCFC, 0x000000, 0xFCFCFC, 0xFCFCFC, 0xFCFCFC, 0x000000, 0x000000},
    0xFCC024,
    0xFF8C00,
    0x0000FC,
    false,
    0,
    false,
    false,
    {},
    {},
    0,
    0,
    0,
    // The new colours are the board's own, so the 16-colour palette holds them.
    0xFCFCFC,
    0x00FCFC,
    0xFF8C00,
    0xFCC024,
};

// Dark cells with white digits for a TV picture behind them; the cursor in
// amber, the colour keys in VDR's button colours.
const Style MODERN_STYLE = {
    0x5C6B7A,
    {0x15202B, 0x00606E, 0x1E6B30, 0xB3261E, 0x6A2C91, 0x2F5FA8, 0x7D6000},
    {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    0x8A6D1F,
    0x7A4B12,
    0xFFC800,
    true,
    62,
    true,
    true,
    {0xC62828, 0x2E7D32, 0xF9A825, 0x1565C0},
    {0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF},
    0x15202B,
    0xFFFFFF,
    70,
    // Notes and the notes-mode frame in the digits' white, a highlighted small
    // digit in the cursor's amber: on a 16-colour OSD the palette holds them.
    0xFFFFFF,
    0x7FD0DA,
    0xFFC800,
    0xFFFFFF,
};

const Style& style_of(int look) { return look == LOOK_CLASSIC ? CLASSIC_STYLE : MODERN_STYLE; }

namespace {
double linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double relative_luminance(uint32_t rgb) {
  return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) +
         0.0722 * linear(rgb & 0xFF);
}

double contrast_ratio(uint32_t a, uint32_t b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ZiforaPlugin
