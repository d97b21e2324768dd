/*
 * Runs a setup menu page whose items edit the copy in data, with each value placed beside or below
 * its label as the skin's measurements allow. The constructor brings the copy to the values in
 * force, collects the translated texts and builds items in a provisional layout. Display() draws,
 * lets measured() probe the skin, rebuilds if the layout differs and draws again. ProcessKey()
 * rebuilds when an edit changes which rows are shown. Only Store() writes the copy back to setup.
 */
#include "vdr/setup.h"

#include <algorithm>

#include "game/difficulty.h"
#include "screen/style.h"
#include "vdr/i18n.h"
#include "vdr/skincolumns.h"

namespace ZiforaPlugin {

namespace {

// An edit item that draws its value alone, in the value column or at the
// row's start; its label stands on the row above.
template <class Item>
class ValueOnly : public Item {
 public:
  template <class... Args>
  explicit ValueOnly(bool in_column, Args... args) : Item(args...), in_column(in_column) {
    // While Item's constructor runs, virtual calls reach Item::Set() only, so the label is still
    // in the text until this call.
    Set();
  }

 protected:
  void Set() override {
    Item::Set();
    // For "Level:\teasy" the tab is at 6: in the column "\teasy" remains, at the row's start
    // "easy". Without a tab the text becomes empty.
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
  for (int r = 0; r < SETUP_KEY_COUNT; r++) {
    const SetupKey& key = SETUP_KEYS[r];
    int32_t& value = data.*key.field;
    labels[r] = translate(key.label);
    // The page shows the values in force.
    if (key.kind == SettingKind::LOOK) {
      // The edit item uses the value as an index into names, so a look's id must equal its
      // position in LOOKS.
      value = look_of(value).id;
      for (const LookRow& look : LOOKS) names[r].push_back(translate(look.name));
      continue;
    }
    value = key.in_force(value);
    // Both ends count: a high of 2 needs three entries in key.names, for the values 0 to 2.
    if (key.names)
      for (int32_t v = 0; v <= key.high; v++) names[r].push_back(translate(key.names[v]));
  }
  // A first layout to measure the skin with; Display() places the column.
  layout.label_columns = 1;
  layout.places.assign(SETUP_KEY_COUNT, ValuePlace::BESIDE_LABEL);
  build();
}

SetupPage::~SetupPage() = default;

std::vector<int> SetupPage::shown() const { return setup_page_rows(data); }

cOsdItem* SetupPage::item(int row, ValuePlace place) {
  const SetupKey& key = SETUP_KEYS[row];
  const char* label = labels[row].c_str();
  int32_t* value = &(data.*key.field);
  // The item keeps pointers to the value and the strings, so data and names must stay in place
  // while it exists.
  if (!names[row].empty())
    return edit_item<cMenuEditStraItem>(place, label, value, int(names[row].size()),
                                        names[row].data());
  if (key.kind == SettingKind::RANGE)
    return edit_item<cMenuEditIntItem>(place, label, value, key.low, key.high);
  return edit_item<cMenuEditBoolItem>(place, label, value);
}

void SetupPage::build() {
  // The focused row is looked up before Clear() deletes the items; the pointers are then nulled so
  // that none of them dangles.
  int focus = shown().front();
  for (int r = 0; r < SETUP_KEY_COUNT; r++)
    if (items[r] && items[r] == Get(Current())) focus = r;
  Clear();
  std::fill(std::begin(items), std::end(items), nullptr);
  SetCols(layout.label_columns);
  for (int r : shown()) {
    if (layout.places[r] != ValuePlace::BESIDE_LABEL)
      Add(new cOsdItem((labels[r] + ":").c_str(), osUnknown, false));
    items[r] = item(r, layout.places[r]);
    Add(items[r], r == focus);
  }
}

SetupLayout SetupPage::measured() {
  SkinColumns skin;
  if (!skin.valid() || skin.width() <= 0) return layout;
  const cFont* font = skin.font();
  auto widest = [&](const std::vector<std::string>& values) {
    int width = 0;
    for (const std::string& value : values) width = std::max(width, text_width(font, value));
    return width;
  };
  std::vector<ItemWidths> widths;
  // Rows that are not shown are measured too, so the layout stays the same when an edit shows or
  // hides a row.
  for (int r = 0; r < SETUP_KEY_COUNT; r++) {
    const SetupKey& key = SETUP_KEYS[r];
    std::vector<std::string> values(names[r].begin(), names[r].end());
    if (key.kind == SettingKind::YES_NO) values = {trVDR("yes"), trVDR("no")};
    if (values.empty()) values = {std::to_string(key.low), std::to_string(key.high)};
    widths.push_back({text_width(font, labels[r] + ":"), widest(values)});
  }
  // The skin's value column for each width of the label column. A skin may
  // indent its items by less than a character, so the gap is one character more.
  std::vector<ValueColumn> columns;
  for (int c = 1; c * skin.char_width() < skin.width(); c++) {
    const Columns tab{c};
    const SkinColumns::Tabs tabs = skin.probe(tab);
    int left = skin.offset(tab, tabs, 0);
    // With a row of 400 pixels, a last width of 250 and an offset of 170, the column starts at
    // min(170, 150) = 150.
    if (tabs.last_width > 0) left = std::min(left, skin.width() - tabs.last_width);
    const int width = tabs.last_width > 0 ? tabs.last_width : skin.width() - left;
    columns.push_back({c, left, width});
  }
  return setup_layout(widths, columns, skin.char_width() + text_width(font, " "));
}

void SetupPage::Display() {
  // measured() reads the menu display now on screen, so the base class has to draw first.
  cMenuSetupPage::Display();
  const SetupLayout fitting = measured();
  if (fitting != layout) {
    layout = fitting;
    build();
  }
  // Measuring drew on the menu, so all of it is drawn again.
  cMenuSetupPage::Display();
}

eOSState SetupPage::ProcessKey(eKeys key) {
  const std::vector<int> before = shown();
  const eOSState state = cMenuSetupPage::ProcessKey(key);
  // An edit changes data, which decides the rows shown; rebuilding waits until the base class has
  // finished with the items.
  if (shown() != before) {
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
