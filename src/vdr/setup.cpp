#include "setup.h"

#include "difficulty.h"
#include "style.h"

namespace ZiforaPlugin {

static_assert(DIFFICULTIES == DIFFICULTY_MAX - DIFFICULTY_MIN + 1);

SetupPage::SetupPage(SetupData& setup) : setup(setup), data(setup) {
  // The page shows the values in force, which are the clamped ones.
  data.givens_count = static_cast<int32_t>(data.used_givens_count());
  data.transparency = data.used_transparency();
  data.difficulty = data.used_difficulty();
  // Any non-zero value means yes; VDR's yes/no item would show a negative one as no.
  for (int32_t* flag :
       {&data.symmetric, &data.mark_errors, &data.mark_ambiguous, &data.show_possibles_pattern,
        &data.show_possibles_digits, &data.clear_marks, &data.remove_notes, &data.highlight})
    *flag = *flag != 0;
  Add(new cMenuEditIntItem(translate("Givens count"), &data.givens_count, GIVENS_MIN, GIVENS_MAX));
  Add(new cMenuEditBoolItem(translate("Symmetric givens"), &data.symmetric));
  for (int i = 0; i <= DIFFICULTY_MAX - DIFFICULTY_MIN; ++i)
    difficulties[i] = translate(DIFFICULTY_NAMES[i]);
  Add(new cMenuEditStraItem(translate("Difficulty"), &data.difficulty,
                            DIFFICULTY_MAX - DIFFICULTY_MIN + 1, difficulties));
  Add(new cMenuEditBoolItem(translate("Mark errors"), &data.mark_errors));
  Add(new cMenuEditBoolItem(translate("Mark ambiguous numbers"), &data.mark_ambiguous));
  Add(new cMenuEditBoolItem(translate("Show possible numbers as pattern"),
                            &data.show_possibles_pattern));
  Add(new cMenuEditBoolItem(translate("Show possible numbers as digits"),
                            &data.show_possibles_digits));
  Add(new cMenuEditBoolItem(translate("Clear marks on reset"), &data.clear_marks));
  Add(new cMenuEditIntItem(translate("Transparency (%)"), &data.transparency, TRANSPARENCY_MIN,
                           TRANSPARENCY_MAX));
  // Anything but classic is shown, and used, as modern.
  data.look = data.look == LOOK_CLASSIC ? LOOK_CLASSIC : LOOK_MODERN;
  looks[LOOK_CLASSIC] = translate("classic");
  looks[LOOK_MODERN] = translate("modern");
  Add(new cMenuEditStraItem(translate("Look"), &data.look, LOOKS, looks));
  Add(new cMenuEditBoolItem(translate("Remove notes automatically"), &data.remove_notes));
  Add(new cMenuEditBoolItem(translate("Highlight same numbers"), &data.highlight));
}

SetupPage::~SetupPage() = default;

void SetupPage::Store() {
  setup = data;
  for (const SetupKey& key : SETUP_KEYS) SetupStore(key.name, data.*key.field);
}

}  // namespace ZiforaPlugin
