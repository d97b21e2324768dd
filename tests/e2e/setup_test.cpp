// The setup page's layout in a real VDR: at every screen size and in every
// language, each item's label and value fit the skin's columns with a gap,
// as the skin's OSD font measures them; the count of givens only where it applies.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/e2e/menu_fit.h"
#include "tests/e2e/vdr_fixture.h"

namespace ZiforaPlugin::E2E {
namespace {

class SetupPageTest : public VdrTest {};

VdrOptions at(const std::string& language, const std::string& size) {
  VdrOptions options;
  if (language != "en_US") options.setup = {"OSDLanguage = " + language};
  options.display_args = {"--size=" + size};
  return options;
}

int width(VdrInstance& vdr, const std::string& text) {
  Reply reply = vdr.command("PLUG testdisplay WIDTH " + text);
  EXPECT_EQ(reply.code, 900) << reply.text();
  return reply.lines.empty() ? 0 : std::stoi(reply.lines[0]);
}

// Every item of the page shown now, as the skin lays it out: a label that
// shares its row ends a gap of two spaces before the value column, every
// value fits right of it, a row without a value fits the whole row.
void expect_items_fit(VdrInstance& vdr, const MenuView& page) {
  Reply columns = vdr.command("PLUG testdisplay COLUMNS");
  int tab = 0, editable = 0;
  ASSERT_FALSE(columns.lines.empty());
  ASSERT_EQ(sscanf(columns.lines[0].c_str(), "tab %d editable %d", &tab, &editable), 2)
      << columns.text();
  ASSERT_GT(editable, 0);
  const int gap = width(vdr, "  ");
  // The raw item texts: LSTO trims a value row's leading tab.
  for (const std::string& item : page.items) {
    const size_t split = item.find('\t');
    if (split == std::string::npos) {
      EXPECT_LE(width(vdr, item), tab + editable) << "cut: \"" << item << "\"";
      continue;
    }
    const std::string label = item.substr(0, split), value = item.substr(split + 1);
    EXPECT_LE(width(vdr, label) + gap, tab) << "label runs into its value: \"" << item << "\"";
    EXPECT_LE(width(vdr, value), editable) << "value cut: \"" << item << "\"";
  }
}

struct FitCase {
  std::string language;
  std::string size;
};

class Fits : public SetupPageTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fits, EveryLabelAndValue) {
  const FitCase& c = GetParam();
  // Difficulty "by givens count" and the modern look: the widest values of their items.
  VdrOptions options = at(c.language, c.size);
  options.setup.push_back("zifora.Look = 1");
  ASSERT_TRUE(start(options));
  MenuView page = open_setup_page(vdr);
  expect_items_fit(vdr, page);
  // Another difficulty: the page without the count of givens fits too.
  vdr.keys({"Right"});
  page = vdr.wait_menu([](const MenuView& m) { return m.settings().size() == 11; },
                       "the page without the count of givens");
  expect_items_fit(vdr, page);
  vdr.keys({"Left"});
  page = vdr.wait_menu([](const MenuView& m) { return m.settings().size() == 12; },
                       "the page with the count of givens");
  if (c.size == "720x576" && (c.language == "en_US" || c.language == "de_DE")) {
    const std::string shot = vdr.snapshot("setup-" + c.language);
    std::error_code ignored;
    std::filesystem::create_directories("/tmp/shots", ignored);
    std::filesystem::copy_file(shot, "/tmp/shots/setup-" + c.language + "-720x576.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

std::vector<FitCase> fit_cases() {
  std::vector<FitCase> cases;
  for (const std::string& language : OSD_LANGUAGES) cases.push_back({language, "720x576"});
  for (const char* size : {"1280x720", "1920x1080", "3840x2160"})
    for (const char* language : {"en_US", "de_DE", "fi_FI"}) cases.push_back({language, size});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Setup, Fits, ::testing::ValuesIn(fit_cases()), [](const auto& info) {
  return info.param.language + "_" + info.param.size;
});

// The count of givens is an item only while the difficulty is "by givens
// count"; changing the difficulty keeps the difficulty item current.
TEST_F(SetupPageTest, GivensCountOnlyByCount) {
  ASSERT_TRUE(start(at("en_US", "720x576")));
  MenuView page = open_setup_page(vdr);
  EXPECT_EQ(page.value("Difficulty"), "by givens count");
  EXPECT_EQ(page.value("Givens count"), "36");
  EXPECT_NE(page.current_item().find("by givens count"), std::string::npos);
  vdr.keys({"Right"});
  page = vdr.wait_menu([](const MenuView& m) { return m.value("Difficulty") == "easy"; },
                       "difficulty easy");
  EXPECT_FALSE(page.value("Givens count"));
  EXPECT_EQ(page.settings().size(), 11u);
  EXPECT_NE(page.current_item().find("easy"), std::string::npos) << page.current_item();
  vdr.keys({"Left"});
  page = vdr.wait_menu([](const MenuView& m) { return m.value("Difficulty") == "by givens count"; },
                       "difficulty by givens count");
  EXPECT_EQ(page.value("Givens count"), "36");
  EXPECT_NE(page.current_item().find("by givens count"), std::string::npos);
  // Down reaches the count of givens, right below.
  vdr.keys({"Down"});
  // Its value stands beside its label or on the row below it.
  page = vdr.wait_menu(
      [](const MenuView& m) {
        return m.current_item().find("Givens count") == 0 ||
               (m.current > 0 && m.items[m.current - 1] == "Givens count:");
      },
      "the count of givens current");
  EXPECT_EQ(page.value("Givens count"), "36");
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
