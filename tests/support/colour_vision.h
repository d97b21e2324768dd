// Colour vision for the tests: greyscale and the simulated dichromacies of
// Machado, Oliveira and Fernandes (2009, severity 1), applied in linear RGB,
// and the CIEDE2000 colour difference. Colours are 0xRRGGBB.
#ifndef ZIFORA_TEST_COLOUR_VISION_H
#define ZIFORA_TEST_COLOUR_VISION_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Zifora::Test {

// VISIONS is the count and sizes the tables in vision_name and simulate, which these values index.
// A new vision goes before it, with an entry at the same place in both.
enum Vision { VISION_NORMAL, VISION_GREY, VISION_DEUTAN, VISION_PROTAN, VISION_TRITAN, VISIONS };

inline const char* vision_name(Vision v) {
  static const char* const names[VISIONS] = {"normal", "greyscale", "deuteranopia", "protanopia",
                                             "tritanopia"};
  return names[v];
}

inline double to_linear(unsigned channel) {
  const double c = channel / 255.0;
  // The sRGB curve is a straight line near black and a power above: channel 10 (0.0392) takes the
  // line, 11 (0.0431) the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline unsigned to_srgb(double linear) {
  // The matrices can lead out of 0..1: pure red as VISION_TRITAN has a red of 1.255528. Unclamped,
  // it would come out above 255 and spill out of its byte in simulate.
  const double l = std::clamp(linear, 0.0, 1.0);
  const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return unsigned(std::lround(c * 255));
}

// The colour as seen with this vision.
inline uint32_t simulate(uint32_t rgb, Vision vision) {
  using Matrix = std::array<double, 9>;
  // In the order of Vision; three weights each for red, green and blue out. Each row sums to about
  // 1, which keeps greys grey.
  static const Matrix matrices[VISIONS] = {
      Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1},
      Matrix{0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722},
      Matrix{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940,
             0.968881},
      Matrix{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
             1.051998},
      Matrix{1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
             0.303900}};
  const Matrix& m = matrices[vision];
  const double r = to_linear((rgb >> 16) & 0xFF), g = to_linear((rgb >> 8) & 0xFF),
               b = to_linear(rgb & 0xFF);
  const unsigned r2 = to_srgb(m[0] * r + m[1] * g + m[2] * b);
  const unsigned g2 = to_srgb(m[3] * r + m[4] * g + m[5] * b);
  const unsigned b2 = to_srgb(m[6] * r + m[7] * g + m[8] * b);
  return r2 << 16 | g2 << 8 | b2;
}

struct Lab {
  double l, a, b;
};

// CIE L*a*b* of an sRGB colour, D65 white.
inline Lab lab(uint32_t rgb) {
  const double r = to_linear((rgb >> 16) & 0xFF), g = to_linear((rgb >> 8) & 0xFF),
               b = to_linear(rgb & 0xFF);
  // Divided by the white's X and Z (its Y is 1), so white gives about 1 for x, y and z, and no a
  // or b.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    // Both pieces give 6/29 at the threshold; t = 0 gives 16/116, so black comes out with l = 0.
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
inline double ciede2000(const Lab& p, const Lab& q) {
  const double pi = 3.14159265358979323846;
  auto deg = [pi](double r) { return r * 180 / pi; };
  auto rad = [pi](double d) { return d * pi / 180; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double c_mean7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    // A grey has no hue; 0 stands for it, and h_mean below relies on that.
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dl = q.l - p.l, dc = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    // The short way round: from 350 to 10 is -340, turned into +20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhh = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
  const double l_mean = (p.l + q.l) / 2, cp_mean = (cp1 + cp2) / 2;
  // With a grey in the pair, the sum is just the other's hue. Otherwise hues more than 180 apart
  // average across 0: 350 and 10 give 0, not 180.
  double h_mean = h1 + h2;
  if (cp1 * cp2 != 0) {
    if (std::fabs(h1 - h2) <= 180)
      h_mean = (h1 + h2) / 2;
    else
      h_mean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(h_mean - 30)) + 0.24 * std::cos(rad(2 * h_mean)) +
                   0.32 * std::cos(rad(3 * h_mean + 6)) - 0.20 * std::cos(rad(4 * h_mean - 63));
  const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
  const double cp_mean7 = std::pow(cp_mean, 7);
  const double rc = 2 * std::sqrt(cp_mean7 / (cp_mean7 + std::pow(25.0, 7)));
  const double l50 = (l_mean - 50) * (l_mean - 50);
  // 1 at a mean lightness of 50, about 1.75 at 0 or 100: lightness differences count less near
  // black and white.
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cp_mean;
  const double sh = 1 + 0.015 * cp_mean * t;
  const double rt = -std::sin(rad(2 * d_theta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dhh / sh, 2) +
                   rt * (dc / sc) * (dhh / sh));
}

// Black against white is 100. For a pair as seen with some vision, pass both through simulate
// first.
inline double delta_e(uint32_t a, uint32_t b) { return ciede2000(lab(a), lab(b)); }

}  // namespace Zifora::Test

#endif
