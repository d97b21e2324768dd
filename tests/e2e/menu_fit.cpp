/*
 * Compares the records of what the skin drew with the menu's text, to report what was cut, crowded
 * or left out. shown_texts fetches the records from VDR, menu_faults picks those that belong to
 * the menu and measures them, and missing_parts looks from the other side, for item parts without
 * a record. The menu and the texts are read separately, so they must come from the same screen.
 */
#include "tests/e2e/menu_fit.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>

namespace ZiforaPlugin::E2E {

namespace {

// An item without a tab gives one part, and a trailing tab adds an empty one: "a\t" gives "a" and
// "". At the last part tab is npos, and substr cuts the huge length down to what is left.
std::vector<std::string> parts_of(const std::string& item) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (;;) {
    const size_t tab = item.find('\t', begin);
    parts.push_back(item.substr(begin, tab - begin));
    if (tab == std::string::npos) return parts;
    begin = tab + 1;
  }
}

std::string trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

// More than half of the lower text's height must overlap. With heights of 20, tops at 100 and 108
// overlap by 12 and match; tops at 100 and 110 overlap by 10 and do not.
bool same_row(const ShownText& a, const ShownText& b) {
  const int overlap = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return overlap * 2 > std::min(a.height, b.height);
}

std::string where(const ShownText& t) {
  char text[96];
  snprintf(text, sizeof text, " at x %d..%d y %d", t.x, t.x + t.width, t.y);
  return "\"" + t.text + "\"" + text;
}

// The shown texts that are parts of the menu's items, or lines of its text.
std::vector<const ShownText*> menu_texts(const MenuView& menu,
                                         const std::vector<ShownText>& texts) {
  std::vector<std::string> parts;
  for (const std::string& item : menu.items)
    for (const std::string& part : parts_of(item))
      if (!trim(part).empty()) parts.push_back(trim(part));
  // These point into texts, so they hold only while the caller's vector lives unchanged.
  std::vector<const ShownText*> out;
  for (const ShownText& t : texts) {
    const std::string text = trim(t.text);
    if (text.empty()) continue;
    if (std::find(parts.begin(), parts.end(), text) != parts.end() ||
        (!menu.text.empty() && menu.text.find(text) != std::string::npos))
      out.push_back(&t);
  }
  return out;
}

}  // namespace

std::vector<ShownText> shown_texts(VdrInstance& vdr) {
  const Reply reply = vdr.command("PLUG testdisplay TEXTS");
  EXPECT_EQ(reply.code, 900) << reply.text();
  std::vector<ShownText> out;
  for (const std::string& line : reply.lines) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    ShownText t;
    // A line that does not give all nine numbers is skipped. The text starts after the first bar,
    // so it may hold bars itself.
    if (sscanf(line.c_str(), "x %d y %d width %d height %d box %d %d view %d %d space %d", &t.x,
               &t.y, &t.width, &t.height, &t.box_x, &t.box_width, &t.view_x, &t.view_width,
               &t.space) != 9)
      continue;
    t.text = line.substr(bar + 1);
    out.push_back(t);
  }
  return out;
}

std::vector<std::string> menu_faults(const MenuView& menu, const std::vector<ShownText>& texts) {
  std::vector<std::string> faults;
  const std::vector<const ShownText*> shown = menu_texts(menu, texts);
  for (const ShownText* t : shown) {
    if (t->x < t->box_x || t->x + t->width > t->box_x + t->box_width)
      faults.push_back("cut by its box " + std::to_string(t->box_x) + ".." +
                       std::to_string(t->box_x + t->box_width) + ": " + where(*t));
    if (t->x < t->view_x || t->x + t->width > t->view_x + t->view_width)
      faults.push_back("cut by its pixmap " + std::to_string(t->view_x) + ".." +
                       std::to_string(t->view_x + t->view_width) + ": " + where(*t));
  }
  for (const ShownText* a : shown)
    for (const ShownText* b : shown) {
      // Leaves each pair of a row once, left text first; equal x is settled by address, as both
      // pointers go into one vector.
      if (a == b || !same_row(*a, *b) || a->x > b->x || (a->x == b->x && a > b)) continue;
      // With a at x 10, 50 wide, and a space of 8, b at 65 leaves 5 px and is too close; b at 55
      // gives -5 and is overwritten.
      const int gap = b->x - (a->x + a->width);
      if (gap < a->space)
        faults.push_back((gap < 0 ? "overwritten: " : "too close: ") + where(*a) + " and " +
                         where(*b) + ", " + std::to_string(gap) + " px apart");
    }
  return faults;
}

std::vector<std::string> missing_parts(const MenuView& menu, const std::vector<ShownText>& texts) {
  std::vector<std::string> missing;
  for (const std::string& item : menu.items)
    for (const std::string& part : parts_of(item)) {
      const std::string text = trim(part);
      // The whole text must match, so a part the skin shortened counts as missing.
      if (!text.empty() && std::none_of(texts.begin(), texts.end(),
                                        [&](const ShownText& t) { return trim(t.text) == text; }))
        missing.push_back(text);
    }
  return missing;
}

MenuView open_setup_page(VdrInstance& vdr) {
  vdr.keys({"Menu"});
  MenuView main = vdr.wait_menu(
      [](const MenuView& m) { return m.title == "VDR" && m.items.size() > 1; }, "the main menu");
  vdr.choose(static_cast<int>(main.items.size()) - 1);
  MenuView setup = vdr.wait_title(" - VDR ");
  int plugins = -1;
  for (size_t i = 0; i < setup.items.size(); i++)
    if (setup.items[i].rfind("9 ", 0) == 0) plugins = static_cast<int>(i);
  EXPECT_GE(plugins, 0) << "no Plugins item in the setup menu";
  vdr.choose(plugins);
  vdr.choose("zifora (");
  return vdr.wait_menu(
      [](const MenuView& m) {
        // Waits for a selected row too, not just for 11 of the 12 settings.
        return m.title.find("'zifora'") != std::string::npos &&
               m.settings().size() >= SETUP_PAGE_ITEMS - 1 && m.current >= 0;
      },
      "the zifora setup page");
}

}  // namespace ZiforaPlugin::E2E
