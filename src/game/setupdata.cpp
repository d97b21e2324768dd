/*
 * Stores setup values by name and limits them to their ranges only when they are read through the
 * used_ methods, so a field itself may hold a number outside its range. It also picks the rows of
 * the setup page.
 */
#include "game/setupdata.h"

#include <strings.h>

#include <climits>
#include <cstdlib>

namespace ZiforaPlugin {

namespace {

int32_t clamp(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}

// Reads a value as strtol does; a long beyond 32 bits saturates instead of wrapping.
int32_t to_int32(const char* text) {
  // A null value counts as 0, and so does text that does not start with a number, for which strtol
  // returns 0.
  if (!text) return 0;
  long value = std::strtol(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

bool SetupData::parse(const char* name, const char* value) {
  if (!name) return false;
  for (const SetupKey& key : SETUP_KEYS) {
    if (strcasecmp(name, key.name) == 0) {
      this->*key.field = to_int32(value);
      return true;
    }
  }
  return false;
}

unsigned SetupData::used_givens_count() const {
  return static_cast<unsigned>(clamp(givens_count, GIVENS_MIN, GIVENS_MAX));
}

int SetupData::used_transparency() const {
  return clamp(transparency, TRANSPARENCY_MIN, TRANSPARENCY_MAX);
}

int SetupData::used_difficulty() const { return clamp(difficulty, DIFFICULTY_MIN, DIFFICULTY_MAX); }

std::vector<int> setup_page_rows(const SetupData& data) {
  std::vector<int> rows;
  // Two passes put the heads_page rows first; within each group the order of SETUP_KEYS stays. A
  // row is an index into that table.
  for (bool heads : {true, false})
    for (int r = 0; r < SETUP_KEY_COUNT; r++) {
      const SetupKey& key = SETUP_KEYS[r];
      if (key.heads_page == heads && (!key.applies || key.applies(data))) rows.push_back(r);
    }
  return rows;
}

}  // namespace ZiforaPlugin
