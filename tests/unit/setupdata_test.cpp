#include "game/setupdata.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using ZiforaPlugin::SetupData;

namespace {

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
    for (auto field : ALL_FIELDS) EXPECT_EQ(data.*field, field == c.field ? 30 : before.*field);
  }
}

TEST(SetupData, UnknownKeyIsRefusedAndChangesNothing) {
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
    ASSERT_TRUE(data.parse("GivensCount", c.value));
    EXPECT_EQ(data.givens_count, c.read);
  }
}

TEST(SetupData, YesNoValueIsKeptAsRead) {
  SetupData data;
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
  static_assert(sizeof(order) / sizeof(order[0]) == ZiforaPlugin::SETUP_KEY_COUNT);
  for (int i = 0; i < ZiforaPlugin::SETUP_KEY_COUNT; ++i) {
    EXPECT_STREQ(ZiforaPlugin::SETUP_KEYS[i].name, order[i]);
    EXPECT_EQ(ZiforaPlugin::SETUP_KEYS[i].field, ALL_FIELDS[i]);
  }
}

}  // namespace
