/*
 * Pins down how settings are read, stored, clamped and laid out on the setup page. A stored key
 * and its text value go through parse into one int32 field, which keeps the number as read. Limits
 * apply later, when the used_ methods or a table row's in_force turn the stored number into the
 * one in force. SETUP_KEYS ties each key name to its field, label and range, and setup_page_rows
 * picks rows from it by index. The tests therefore depend on the order of that table as well as on
 * its contents.
 */
#include "game/setupdata.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using ZiforaPlugin::SetupData;

namespace {

// The pointer to member names the field a key must reach, so one loop can check both the field
// written and those that must stay as they were.
struct KeyCase {
  const char* name;
  int32_t SetupData::*field;
};

// Every key in a mix of cases; the value 30 must land in exactly its field.
const KeyCase KEY_CASES[] = {
    {"GivensCount", &SetupData::givens_count},
    {"givenscount", &SetupData::givens_count},
    {"SYMMETRIC", &SetupData::symmetric},
    {"markErrors", &SetupData::mark_errors},
    {"MarkAmbiguous", &SetupData::mark_ambiguous},
    {"showpossiblesPATTERN", &SetupData::show_possibles_pattern},
    {"ShowPossiblesDigits", &SetupData::show_possibles_digits},
    {"clearmarks", &SetupData::clear_marks},
    {"TransParency", &SetupData::transparency},
    {"LOOK", &SetupData::look},
    {"removenotes", &SetupData::remove_notes},
    {"HIGHLIGHT", &SetupData::highlight},
    {"DIFFICULTY", &SetupData::difficulty},
};

// The entries stand in the order of SETUP_KEYS, because the order test compares the two by index
// and reads as many entries as there are keys. A field left out here would also escape the checks
// that parse touches nothing else.
const int32_t SetupData::*const ALL_FIELDS[] = {
    &SetupData::givens_count,
    &SetupData::symmetric,
    &SetupData::mark_errors,
    &SetupData::mark_ambiguous,
    &SetupData::show_possibles_pattern,
    &SetupData::show_possibles_digits,
    &SetupData::clear_marks,
    &SetupData::transparency,
    &SetupData::look,
    &SetupData::remove_notes,
    &SetupData::highlight,
    &SetupData::difficulty,
};

// These numbers also serve other tests: parsing 30 proves something only because no default is 30.
TEST(SetupData, DefaultsOfAFreshInstallation) {
  SetupData data;
  EXPECT_EQ(data.givens_count, 36);
  EXPECT_EQ(data.symmetric, 1);
  EXPECT_EQ(data.mark_errors, 1);
  EXPECT_EQ(data.mark_ambiguous, 1);
  EXPECT_EQ(data.show_possibles_pattern, 0);
  EXPECT_EQ(data.show_possibles_digits, 0);
  EXPECT_EQ(data.clear_marks, 0);
  EXPECT_EQ(data.transparency, 50);
  EXPECT_EQ(data.look, 1);
  EXPECT_EQ(data.remove_notes, 1);
  EXPECT_EQ(data.highlight, 1);
  EXPECT_EQ(data.difficulty, 0);
}

TEST(SetupData, KeyInAnyCaseSetsOnlyItsField) {
  for (const KeyCase& c : KEY_CASES) {
    SCOPED_TRACE(c.name);
    const SetupData before;
    SetupData data;
    EXPECT_TRUE(data.parse(c.name, "30"));
    // A write to a wrong field shows up because 30 differs from every default; for GivensCount the
    // field must go from 36 to 30 while transparency stays at 50.
    for (auto field : ALL_FIELDS) EXPECT_EQ(data.*field, field == c.field ? 30 : before.*field);
  }
}

TEST(SetupData, UnknownKeyIsRefusedAndChangesNothing) {
  // A name must match as a whole: the list tries an empty name, a mere beginning of a key, a key
  // with a letter or a space too many, and one with a prefix in front.
  const char* const unknown[] = {"", "Givens", "GivensCountX", "Transparency ",
                                 "zifora.GivensCount"};
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    SetupData data;
    EXPECT_FALSE(data.parse(name, "30"));
    const SetupData defaults;
    for (auto field : ALL_FIELDS) EXPECT_EQ(data.*field, defaults.*field);
  }
}

TEST(SetupData, ValueIsReadLikeStrtolWithoutRangeCheck) {
  struct Case {
    const char* value;
    int32_t read;
  };
  // Reading is in base ten and stops at the first character that does not fit: "0x1F" gives 0
  // because it ends at the x, and "081" gives 81 rather than failing as octal. Numbers beyond 32
  // bits stop at the nearest limit instead of wrapping, so "99999999999" becomes INT32_MAX.
  const Case cases[] = {
      {"30", 30},
      {"  42", 42},
      {"+7", 7},
      {"-3", -3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"0x1F", 0},
      {"081", 81},
      {"500", 500},
      {"5", 5},
      {"\t-0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.value + "\"");
    SetupData data;
    // The result speaks for the key alone. A value without digits, such as "abc", is still
    // accepted and stores 0, not the default of 36.
    ASSERT_TRUE(data.parse("GivensCount", c.value));
    EXPECT_EQ(data.givens_count, c.read);
  }
}

TEST(SetupData, YesNoValueIsKeptAsRead) {
  SetupData data;
  // The 2 survives in storage; in_force is what turns it into 1 for a yes/no setting.
  ASSERT_TRUE(data.parse("Symmetric", "2"));
  EXPECT_EQ(data.symmetric, 2);
}

TEST(SetupData, UsedValuesAreClampedToThePageBounds) {
  struct Case {
    int32_t stored;
    unsigned givens;
    int transparency;
    int difficulty;
  };
  // One stored number is tried against three ranges at once: 26 to 81 for the givens, 0 to 100 for
  // the transparency and 0 to 5 for the difficulty. So 82 gives 81, 82 and 5. The negative rows
  // matter because the givens count is returned unsigned: converting -3 before clamping would make
  // it huge and yield 81 instead of 26.
  const Case cases[] = {
      {INT32_MIN, 26, 0, 0},   {-3, 26, 0, 0},    {0, 26, 0, 0},     {3, 26, 3, 3},
      {5, 26, 5, 5},           {6, 26, 6, 5},     {25, 26, 25, 5},   {26, 26, 26, 5},
      {36, 36, 36, 5},         {50, 50, 50, 5},   {81, 81, 81, 5},   {82, 81, 82, 5},
      {100, 81, 100, 5},       {101, 81, 100, 5}, {150, 81, 100, 5}, {500, 81, 100, 5},
      {INT32_MAX, 81, 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetupData data;
    data.givens_count = c.stored;
    data.transparency = c.stored;
    data.difficulty = c.stored;
    EXPECT_EQ(data.used_givens_count(), c.givens);
    EXPECT_EQ(data.used_transparency(), c.transparency);
    EXPECT_EQ(data.used_difficulty(), c.difficulty);
    EXPECT_EQ(data.givens_count, c.stored);  // reading the used value changes nothing
  }
}

TEST(SetupData, KeysAreStoredInTheirMatchingOrder) {
  const char* const order[] = {
      "GivensCount",         "Symmetric",  "MarkErrors",   "MarkAmbiguous", "ShowPossiblesPattern",
      "ShowPossiblesDigits", "ClearMarks", "Transparency", "Look",          "RemoveNotes",
      "Highlight",           "Difficulty"};
  // Adding or removing a key stops the build here until the list is brought up to date, which also
  // keeps the loop below within the list.
  static_assert(sizeof(order) / sizeof(order[0]) == ZiforaPlugin::SETUP_KEY_COUNT);
  for (int i = 0; i < ZiforaPlugin::SETUP_KEY_COUNT; ++i) {
    EXPECT_STREQ(ZiforaPlugin::SETUP_KEYS[i].name, order[i]);
    EXPECT_EQ(ZiforaPlugin::SETUP_KEYS[i].field, ALL_FIELDS[i]);
  }
}

}  // namespace

namespace {

using ZiforaPlugin::SETUP_KEY_COUNT;
using ZiforaPlugin::SETUP_KEYS;
using ZiforaPlugin::SetupKey;

// The reference points into SETUP_KEYS itself, so it stays usable after the call.
const SetupKey& row(const char* name) {
  for (const SetupKey& key : SETUP_KEYS)
    if (std::string(key.name) == name) return key;
  // A function that returns a value cannot use the ASSERT macros, so an unknown name records a
  // failure and the first row is returned to give the caller something valid to go on with.
  ADD_FAILURE() << "no row " << name;
  return SETUP_KEYS[0];
}

// The value the setup page shows, and the game uses, for a stored one.
TEST(SetupData, EachKindShowsTheValueInForce) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t in_force;
  };
  // Each kind of setting treats a stray value differently. Yes/no takes any nonzero number as 1,
  // even -1. MarkErrors keeps 0 to 2 but falls back to 1 for anything else, so 3 does not become
  // 2. Ranges go to the nearest bound, as Difficulty 7 becomes 5, and Look passes through
  // unchanged.
  const Case cases[] = {
      {"Symmetric", 0, 0},     {"Symmetric", 1, 1},        {"Symmetric", 2, 1},
      {"ClearMarks", -1, 1},   {"MarkErrors", 0, 0},       {"MarkErrors", 1, 1},
      {"MarkErrors", 2, 2},    {"MarkErrors", 3, 1},       {"MarkErrors", -1, 1},
      {"Difficulty", -3, 0},   {"Difficulty", 3, 3},       {"Difficulty", 7, 5},
      {"GivensCount", 20, 26}, {"GivensCount", 44, 44},    {"GivensCount", 90, 81},
      {"Transparency", -1, 0}, {"Transparency", 101, 100}, {"Look", 7, 7},
      {"Look", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    EXPECT_EQ(row(c.key).in_force(c.stored), c.in_force);
  }
}

// The labels and values the setup page shows: the difficulty heads it, the
// count of givens only where no difficulty is chosen.
TEST(SetupData, ThePageShowsItsRowsInItsOrder) {
  const std::vector<std::string> all = {"Difficulty",
                                        "Givens count",
                                        "Symmetric givens",
                                        "Mark errors",
                                        "Mark ambiguous numbers",
                                        "Show possible numbers as pattern",
                                        "Show possible numbers as digits",
                                        "Clear marks on reset",
                                        "Transparency (%)",
                                        "Look",
                                        "Remove notes automatically",
                                        "Highlight same numbers"};
  // The values -1 and 9 lie outside the range of difficulties: -1 counts as none chosen and keeps
  // all twelve rows, while 9 counts as chosen and leaves eleven.
  for (int32_t difficulty : {-1, 0, 1, 5, 9}) {
    SCOPED_TRACE(difficulty);
    SetupData data;
    data.difficulty = difficulty;
    std::vector<std::string> labels;
    // The page order differs from the storage order: Difficulty is the last key in the table but
    // the first row here, so the returned numbers are table indices, not positions on the page.
    for (int r : ZiforaPlugin::setup_page_rows(data)) labels.push_back(SETUP_KEYS[r].label);
    std::vector<std::string> expected = all;
    if (difficulty > 0) expected.erase(expected.begin() + 1);
    EXPECT_EQ(labels, expected);
  }
}

TEST(SetupData, ChoicesAreNamedForEachValue) {
  struct Case {
    const char* key;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"MarkErrors", {"no", "yes", "by solution"}},
      {"Difficulty", {"by givens count", "easy", "medium", "hard", "expert", "extreme"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const SetupKey& key = row(c.key);
    // This and the size check below are assertions that end the test, since the loop afterwards
    // indexes both lists by value.
    ASSERT_NE(key.names, nullptr);
    EXPECT_EQ(key.low, 0);
    ASSERT_EQ(key.high + 1, int32_t(c.names.size()));
    for (int32_t v = 0; v <= key.high; v++) EXPECT_EQ(key.names[v], c.names[v]);
  }
  // The page's list of names starts at 0: so does every named range.
  for (const SetupKey& key : SETUP_KEYS) {
    if (!key.names) continue;
    EXPECT_EQ(key.low, 0) << key.name;
  }
  // A yes/no row must carry no names, which keeps it apart from the rows that offer a list of
  // choices.
  for (const SetupKey& key : SETUP_KEYS)
    if (key.kind == ZiforaPlugin::SettingKind::YES_NO) {
      EXPECT_EQ(key.names, nullptr) << key.name;
    }
}

}  // namespace
