// The settings, their defaults and their keys in VDR's setup file.
// Plain C++: no VDR header, so the unit tests reach it.
#ifndef ZIFORA_SETUPDATA_H
#define ZIFORA_SETUPDATA_H

#include <cstdint>

namespace ZiforaPlugin {

// The setup page's bounds, which are also the bounds of the values used.
constexpr int32_t GIVENS_MIN = 26;
constexpr int32_t GIVENS_MAX = 81;
constexpr int32_t TRANSPARENCY_MIN = 0;
constexpr int32_t TRANSPARENCY_MAX = 100;

struct SetupData {
  int32_t givens_count = 36;
  int32_t symmetric = 1;
  int32_t mark_errors = 1;
  int32_t mark_ambiguous = 1;
  int32_t show_possibles_pattern = 0;
  int32_t show_possibles_digits = 0;
  int32_t clear_marks = 0;
  int32_t transparency = 50;
  int32_t look = 1;  // 0 classic, 1 modern (see style.h)
  int32_t remove_notes = 1;
  int32_t highlight = 1;

  // Reads one stored setting; the key is matched ignoring case, the value
  // converted like strtol and kept unchanged. False for an unknown key.
  bool parse(const char* name, const char* value);

  // The values as used: clamped to the setup page's bounds.
  unsigned used_givens_count() const;  // GIVENS_MIN..GIVENS_MAX
  int used_transparency() const;       // TRANSPARENCY_MIN..TRANSPARENCY_MAX
};

// The keys in the setup file, in the order they are matched and stored.
struct SetupKey {
  const char* name;
  int32_t SetupData::*field;
};
constexpr int SETUP_KEY_COUNT = 11;
extern const SetupKey SETUP_KEYS[SETUP_KEY_COUNT];

}  // namespace ZiforaPlugin

#endif
