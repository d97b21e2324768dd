// Zifora's menus under every skin VDR users have: LCARS, classic and sttng
// (VDR's own) and EnigmaNG (vdr-plugin-skinenigmang), in English and German,
// at 720x576 and 1920x1080. Each text of the setup page, the command menu,
// the Statistics screen, the Keys page and the list, with its editor, stands
// whole where the skin draws it, apart from its neighbours on the row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"
#include "tests/e2e/menu_fit.h"

namespace ZiforaPlugin::E2E {
namespace {

struct Skin {
  const char* name;
  const char* setup;                 // OSDSkin
  std::vector<std::string> plugins;  // the skin's plugin, if any
};

const Skin SKINS[] = {
    {"lcars", "lcars", {}},
    {"classic", "classic", {}},
    {"sttng", "sttng", {}},
    {"enigmang", "EnigmaNG", {"skinenigmang --logodir={dir}/res/skinenigmang"}},
};

struct SkinCase {
  Skin skin;
  std::string language;
  std::string size;
};

// Hour-long times and four-digit counts: the table's widest texts.
const std::string STATS =
    "Zifora statistics 1\n"
    "easy 1234 1200 1100 95 360000\n"
    "medium 20 18 9 1000 18000\n"
    "hard 5 4 2 4500 18000\n"
    "expert 5 2 1 1000 9000\n"
    "extreme 3 1 0 4500 4500\n"
    "daily 10 9 9 600 21600 0 -\n";

class Menus : public VdrParamTest<SkinCase> {
 protected:
  static VdrOptions options() {
    const SkinCase& c = GetParam();
    VdrOptions o;
    o.setup = {std::string("OSDSkin = ") + c.skin.setup, "OSDTheme = default"};
    if (c.language != "en_US") o.setup.push_back("OSDLanguage = " + c.language);
    o.display_args = {"--size=" + c.size};
    o.plugins = c.skin.plugins;
    o.plugin_files = {{"zifora-stats", STATS},
                      {"zifora-list", list_file({numbers_text(solution_grid())})}};
    return o;
  }
  // The menu on screen fits the skin; what names it in a failure.
  static void expect_fits(VdrInstance& vdr, const MenuView& menu, const std::string& what) {
    const std::vector<ShownText> texts = shown_texts(vdr);
    const std::vector<std::string> faults = menu_faults(menu, texts);
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << what << ":" << all;
  }
  enum Title { Commands, Statistics };
  static std::string title(Title t) {
    const bool german = GetParam().language == "de_DE";
    if (t == Commands) return german ? "Befehle" : "Commands";
    return german ? "Statistik" : "Statistics";
  }
};

// Blue, then the command menu's entry at this index (the same in every
// language); the command menu as it was.
MenuView command(VdrInstance& vdr, const std::string& title, int index) {
  vdr.keys({"Blue"});
  MenuView menu =
      vdr.wait_menu([&](const MenuView& m) { return m.title == title; }, "the command menu");
  vdr.choose(index);
  return menu;
}

constexpr int LOAD = 1, STATISTICS = 12, KEYS = 13;

// The board at any screen size: Zifora's OSD with no menu.
void wait_board(VdrInstance& vdr) {
  vdr.wait_menu([](const MenuView& m) { return !m.open; }, "the board instead of a menu");
  vdr.wait_osd([](const OsdView& o) { return !o.areas.empty(); }, "the board");
}

TEST_P(Menus, EveryTextFits) {
  ASSERT_TRUE(start(options()));
  // The setup page, from its top to its end.
  MenuView page = open_setup_page(vdr);
  expect_fits(vdr, page, "the setup page");
  // One form for every row: each value shown in the same column.
  const std::vector<ShownText> setup_texts = shown_texts(vdr);
  std::set<int> value_columns;
  for (const auto& [label, value] : page.settings())
    for (const ShownText& t : setup_texts)
      if (t.text == value && t.y > 0) value_columns.insert(t.x);
  EXPECT_EQ(value_columns.size(), 1u) << "values in several columns";
  vdr.snapshot("setup");
  for (size_t i = 0; i < page.items.size(); i++) vdr.keys({"Down"});
  page = vdr.wait_menu(
      [](const MenuView& m) { return m.current >= 0 && m.current + 1 >= int(m.items.size()) - 1; },
      "the setup page's end");
  expect_fits(vdr, page, "the setup page's end");
  vdr.keys({"Menu"});
  vdr.wait_no_osd();

  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "the main menu");
  vdr.choose("Zifora");
  wait_board(vdr);
  vdr.keys({"Blue"});
  MenuView commands = vdr.wait_menu([&](const MenuView& m) { return m.title == title(Commands); },
                                    "the command menu");
  expect_fits(vdr, commands, "the command menu");
  vdr.choose(STATISTICS);
  MenuView stats = vdr.wait_menu([&](const MenuView& m) { return m.title == title(Statistics); },
                                 "the statistics");
  expect_fits(vdr, stats, "the statistics");
  // The whole table shows, in one page.
  const std::vector<ShownText> shown = shown_texts(vdr);
  EXPECT_EQ(missing_parts(stats, shown), std::vector<std::string>{});
  vdr.snapshot("statistics");
  vdr.keys({"Back"});
  wait_board(vdr);

  command(vdr, title(Commands), KEYS);
  MenuView keys = vdr.wait_menu([](const MenuView& m) { return !m.text.empty(); }, "the keys");
  expect_fits(vdr, keys, "the keys");
  vdr.keys({"Back"});
  wait_board(vdr);

  command(vdr, title(Commands), LOAD);
  MenuView list = vdr.wait_menu(
      [](const MenuView& m) { return m.items.size() == 1 && !m.blue.empty(); }, "the list");
  expect_fits(vdr, list, "the list");
  vdr.keys({"Red"});
  MenuView editor =
      vdr.wait_menu([](const MenuView& m) { return m.settings().size() == 1; }, "the editor");
  expect_fits(vdr, editor, "the list's editor");
}

std::vector<SkinCase> cases() {
  std::vector<SkinCase> out;
  for (const Skin& skin : SKINS)
    for (const char* language : {"en_US", "de_DE"})
      for (const char* size : {"720x576", "1920x1080"}) out.push_back({skin, language, size});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Skins, Menus, ::testing::ValuesIn(cases()), [](const auto& info) {
  std::string size = info.param.size;
  return std::string(info.param.skin.name) + "_" + info.param.language + "_" +
         size.replace(size.find('x'), 1, "_");
});

}  // namespace
}  // namespace ZiforaPlugin::E2E
