#include "setup.h"

#include "hints.h"
#include "i18n.h"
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
  Add(new cMenuEditIntItem(tr("Givens count"), &data.givens_count, GIVENS_MIN, GIVENS_MAX));
  Add(new cMenuEditBoolItem(tr("Symmetric givens"), &data.symmetric));
  for (int i = 0; i <= DIFFICULTY_MAX - DIFFICULTY_MIN; ++i)
    difficulties[i] = tr(DIFFICULTY_NAMES[i]);
  Add(new cMenuEditStraItem(tr("Difficulty"), &data.difficulty, DIFFICULTY_MAX - DIFFICULTY_MIN + 1,
                            difficulties));
  Add(new cMenuEditBoolItem(tr("Mark errors"), &data.mark_errors));
  Add(new cMenuEditBoolItem(tr("Mark ambiguous numbers"), &data.mark_ambiguous));
  Add(new cMenuEditBoolItem(tr("Show possible numbers as pattern"), &data.show_possibles_pattern));
  Add(new cMenuEditBoolItem(tr("Show possible numbers as digits"), &data.show_possibles_digits));
  Add(new cMenuEditBoolItem(tr("Clear marks on reset"), &data.clear_marks));
  Add(new cMenuEditIntItem(tr("Transparency (%)"), &data.transparency, TRANSPARENCY_MIN,
                           TRANSPARENCY_MAX));
  // Anything but classic is shown, and used, as modern.
  data.look = data.look == LOOK_CLASSIC ? LOOK_CLASSIC : LOOK_MODERN;
  looks[LOOK_CLASSIC] = tr("classic");
  looks[LOOK_MODERN] = tr("modern");
  Add(new cMenuEditStraItem(tr("Look"), &data.look, LOOKS, looks));
  Add(new cMenuEditBoolItem(tr("Remove notes automatically"), &data.remove_notes));
  Add(new cMenuEditBoolItem(tr("Highlight same numbers"), &data.highlight));
}

SetupPage::~SetupPage() = default;

void SetupPage::Store() {
  setup = data;
  for (const SetupKey& key : SETUP_KEYS) SetupStore(key.name, data.*key.field);
}

}  // namespace ZiforaPlugin
