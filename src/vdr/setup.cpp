#include "vdr/setup.h"

#include <algorithm>

#include "game/difficulty.h"
#include "screen/style.h"
#include "vdr/i18n.h"
#include "vdr/skincolumns.h"

namespace ZiforaPlugin {

static_assert(DIFFICULTIES == DIFFICULTY_MAX - DIFFICULTY_MIN + 1);

namespace {

// An edit item that draws its value alone, in the value column or at the
// row's start: its label stands on the row above.
template <class Item>
class ValueOnly : public Item {
 public:
  template <class... Args>
  explicit ValueOnly(bool in_column, Args... args) : Item(args...), in_column(in_column) {
    Set();
  }

 protected:
  void Set() override {
    Item::Set();
    const std::string text = this->Text();
    const size_t tab = std::min(text.find('\t'), text.size());
    this->SetText(text.substr(in_column ? tab : std::min(tab + 1, text.size())).c_str());
  }

 private:
  bool in_column;
};

template <class Item, class... Args>
cOsdItem* edit_item(ValuePlace place, const char* label, Args... args) {
  if (place == ValuePlace::BESIDE_LABEL) return new Item(label, args...);
  return new ValueOnly<Item>(place == ValuePlace::BELOW_IN_COLUMN, label, args...);
}

int text_width(const cFont* font, const std::string& text) { return font->Width(text.c_str()); }

}  // namespace

SetupPage::SetupPage(SetupData& setup) : setup(setup), data(setup) {
  // The page shows the values in force, which are the clamped ones.
  data.givens_count = static_cast<int32_t>(data.used_givens_count());
  data.transparency = data.used_transparency();
  data.difficulty = data.used_difficulty();
  // Any non-zero value means yes; VDR's yes/no item would show a negative one as no.
  for (int32_t* flag :
       {&data.symmetric, &data.mark_ambiguous, &data.show_possibles_pattern,
        &data.show_possibles_digits, &data.clear_marks, &data.remove_notes, &data.highlight})
    *flag = *flag != 0;
  // Errors: no, yes (the rules), or by the solution; other values as yes.
  data.mark_errors = data.mark_errors == MARK_SOLUTION ? MARK_SOLUTION : data.mark_errors != 0;
  mark_errors[0] = trVDR("no");
  mark_errors[1] = trVDR("yes");
  mark_errors[MARK_SOLUTION] = tr("by solution");
  for (int i = 0; i <= DIFFICULTY_MAX - DIFFICULTY_MIN; ++i)
    difficulties[i] = tr(DIFFICULTY_NAMES[i]);
  // Anything but classic is shown, and used, as modern.
  data.look = data.look == LOOK_CLASSIC ? LOOK_CLASSIC : LOOK_MODERN;
  looks[LOOK_CLASSIC] = tr("classic");
  looks[LOOK_MODERN] = tr("modern");
  const char* const phrases[SETTINGS] = {tr("Difficulty"),
                                         tr("Givens count"),
                                         tr("Symmetric givens"),
                                         tr("Mark errors"),
                                         tr("Mark ambiguous numbers"),
                                         tr("Show possible numbers as pattern"),
                                         tr("Show possible numbers as digits"),
                                         tr("Clear marks on reset"),
                                         tr("Transparency (%)"),
                                         tr("Look"),
                                         tr("Remove notes automatically"),
                                         tr("Highlight same numbers")};
  for (int s = 0; s < SETTINGS; s++) labels[s] = phrases[s];
  // A first layout to measure the skin with: Display() places the column.
  layout.label_columns = 1;
  layout.places.assign(SETTINGS, ValuePlace::BESIDE_LABEL);
  build();
}

SetupPage::~SetupPage() = default;

std::vector<SetupPage::Setting> SetupPage::shown() const {
  std::vector<Setting> out;
  for (int s = 0; s < SETTINGS; s++)
    if (s != GIVENS_COUNT || data.difficulty == DIFFICULTY_MIN) out.push_back(Setting(s));
  return out;
}

cOsdItem* SetupPage::item(Setting setting, ValuePlace place) {
  const char* label = labels[setting].c_str();
  switch (setting) {
    case DIFFICULTY:
      return edit_item<cMenuEditStraItem>(place, label, &data.difficulty, DIFFICULTIES,
                                          difficulties);
    case GIVENS_COUNT:
      return edit_item<cMenuEditIntItem>(place, label, &data.givens_count, GIVENS_MIN, GIVENS_MAX);
    case SYMMETRIC:
      return edit_item<cMenuEditBoolItem>(place, label, &data.symmetric);
    case MARK_ERRORS:
      return edit_item<cMenuEditStraItem>(place, label, &data.mark_errors, MARK_SOLUTION + 1,
                                          mark_errors);
    case MARK_AMBIGUOUS:
      return edit_item<cMenuEditBoolItem>(place, label, &data.mark_ambiguous);
    case PATTERN:
      return edit_item<cMenuEditBoolItem>(place, label, &data.show_possibles_pattern);
    case DIGITS:
      return edit_item<cMenuEditBoolItem>(place, label, &data.show_possibles_digits);
    case CLEAR_MARKS:
      return edit_item<cMenuEditBoolItem>(place, label, &data.clear_marks);
    case TRANSPARENCY:
      return edit_item<cMenuEditIntItem>(place, label, &data.transparency, TRANSPARENCY_MIN,
                                         TRANSPARENCY_MAX);
    case LOOK:
      return edit_item<cMenuEditStraItem>(place, label, &data.look, LOOKS, looks);
    case REMOVE_NOTES:
      return edit_item<cMenuEditBoolItem>(place, label, &data.remove_notes);
    case HIGHLIGHT:
    case SETTINGS:
      break;
  }
  return edit_item<cMenuEditBoolItem>(place, label, &data.highlight);
}

void SetupPage::build() {
  Setting focus = DIFFICULTY;
  for (int s = 0; s < SETTINGS; s++)
    if (items[s] && items[s] == Get(Current())) focus = Setting(s);
  Clear();
  std::fill(std::begin(items), std::end(items), nullptr);
  SetCols(layout.label_columns);
  for (Setting s : shown()) {
    if (layout.places[s] != ValuePlace::BESIDE_LABEL)
      Add(new cOsdItem((labels[s] + ":").c_str(), osUnknown, false));
    items[s] = item(s, layout.places[s]);
    Add(items[s], s == focus);
  }
}

SetupLayout SetupPage::measured() {
  SkinColumns skin;
  if (!skin.valid() || skin.width() <= 0) return layout;
  const cFont* font = skin.font();
  auto widest = [&](std::initializer_list<std::string> values) {
    int width = 0;
    for (const std::string& value : values) width = std::max(width, text_width(font, value));
    return width;
  };
  const int yes_no = widest({trVDR("yes"), trVDR("no")});
  int difficulty = 0;
  for (const char* name : difficulties) difficulty = std::max(difficulty, text_width(font, name));
  const int values[SETTINGS] = {difficulty,
                                widest({std::to_string(GIVENS_MIN), std::to_string(GIVENS_MAX)}),
                                yes_no,
                                widest({mark_errors[0], mark_errors[1], mark_errors[2]}),
                                yes_no,
                                yes_no,
                                yes_no,
                                yes_no,
                                widest({std::to_string(TRANSPARENCY_MAX)}),
                                widest({looks[0], looks[1]}),
                                yes_no,
                                yes_no};
  std::vector<ItemWidths> widths;
  for (int s = 0; s < SETTINGS; s++)
    widths.push_back({text_width(font, labels[s] + ":"), values[s]});
  // The skin's value column for each width of the label column. A skin may
  // indent its items by less than a character: the gap is one more.
  std::vector<ValueColumn> columns;
  for (int c = 1; c * skin.char_width() < skin.width(); c++) {
    const Columns tab{c};
    const SkinColumns::Tabs tabs = skin.probe(tab);
    int left = skin.offset(tab, tabs, 0);
    if (tabs.last_width > 0) left = std::min(left, skin.width() - tabs.last_width);
    const int width = tabs.last_width > 0 ? tabs.last_width : skin.width() - left;
    columns.push_back({c, left, width});
  }
  return setup_layout(widths, columns, skin.char_width() + text_width(font, " "));
}

void SetupPage::Display() {
  cMenuSetupPage::Display();
  const SetupLayout fitting = measured();
  if (fitting != layout) {
    layout = fitting;
    build();
  }
  // Measuring drew on the menu: all of it again.
  cMenuSetupPage::Display();
}

eOSState SetupPage::ProcessKey(eKeys key) {
  const bool by_count = data.difficulty == DIFFICULTY_MIN;
  const eOSState state = cMenuSetupPage::ProcessKey(key);
  if ((data.difficulty == DIFFICULTY_MIN) != by_count) {
    build();
    Display();
  }
  return state;
}

void SetupPage::Store() {
  setup = data;
  for (const SetupKey& key : SETUP_KEYS) SetupStore(key.name, data.*key.field);
}

}  // namespace ZiforaPlugin
