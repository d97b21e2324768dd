/*
 * Parses line-based replies about VDR's screen into plain structs the tests can query. parse_menu
 * fills a MenuView, whose methods then search the stored items; value relies on settings, which
 * pairs labels with values anew at each call. parse_osds builds its list independently of the
 * menu. Lines a parser does not recognise are skipped without an error.
 */
#include "tests/e2e/osd_state.h"

#include <cstdio>

namespace ZiforaPlugin::E2E {

namespace {

// Tabs go from the ends only; one between a label and its value stays, and settings splits there.
std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

int MenuView::find(const std::string& part) const {
  for (size_t i = 0; i < items.size(); i++)
    if (items[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::vector<std::pair<std::string, std::string>> MenuView::settings() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i < items.size(); i++) {
    const size_t tab = items[i].find('\t');
    std::string name = trim(items[i].substr(0, tab));
    const bool label_row = tab == std::string::npos && !name.empty() && name.back() == ':';
    if (tab == std::string::npos && !label_row) continue;
    if (!name.empty() && name.back() == ':') name.pop_back();
    // Stepping i onto the value's row keeps that row from being read as a setting of its own. A
    // label on the last row gets an empty value.
    if (label_row) {
      // VDR reports a value changed by a key with its label ("label:\tvalue").
      std::string value = i + 1 < items.size() ? items[++i] : "";
      // For "Level:" followed by "Level:\t3", name is "Level", and dropping 5 + 2 characters
      // leaves "3".
      if (value.rfind(name + ":\t", 0) == 0) value = value.substr(name.size() + 2);
      out.emplace_back(name, trim(value));
    } else {
      out.emplace_back(name, trim(items[i].substr(tab + 1)));
    }
  }
  return out;
}

// The first setting of that name wins. nullopt means there is no such setting, an empty string
// that it has no value.
std::optional<std::string> MenuView::value(const std::string& label) const {
  std::string bare =
      !label.empty() && label.back() == ':' ? label.substr(0, label.size() - 1) : label;
  for (const auto& [name, value] : settings())
    if (name == bare) return value;
  return std::nullopt;
}

std::string MenuView::current_item() const {
  return current >= 0 && current < static_cast<int>(items.size()) ? items[current] : "";
}

MenuView parse_menu(const Reply& lsto) {
  MenuView menu;
  if (lsto.code != 920) return menu;
  menu.open = true;
  for (const auto& line : lsto.lines) {
    if (line.size() < 2 || line[1] != ':') continue;
    std::string rest = line.substr(2);
    switch (line[0]) {
      case 'T':
        menu.title = trim(rest);
        break;
      case 'S':
        // Taken before the push below, so it is the index this item is about to get: after two
        // items it becomes 2.
        menu.current = static_cast<int>(menu.items.size());
        [[fallthrough]];
      case 'I':
        menu.items.push_back(trim(rest));
        break;
      case 'R':
        menu.red = trim(rest);
        break;
      case 'G':
        menu.green = trim(rest);
        break;
      case 'Y':
        menu.yellow = trim(rest);
        break;
      case 'B':
        menu.blue = trim(rest);
        break;
      case 'M':
        menu.message = trim(rest);
        break;
      case 'X':
        // Not trimmed, unlike the other fields, so a line keeps its indentation.
        menu.text += (menu.text.empty() ? "" : "\n") + rest;
        break;
      default:
        break;
    }
  }
  return menu;
}

std::vector<OsdView> parse_osds(const Reply& reply) {
  std::vector<OsdView> osds;
  for (const auto& line : reply.lines) {
    OsdView osd{};
    AreaView area{};
    unsigned index, area_index;
    int active, true_color;
    size_t count;
    if (sscanf(line.c_str(),
               "osd %u level %u active %d truecolor %d left %d top %d areas %zu flushes %u", &index,
               &osd.level, &active, &true_color, &osd.left, &osd.top, &count, &osd.flushes) == 8) {
      osd.active = active != 0;
      osd.true_color = true_color != 0;
      osds.push_back(osd);
    } else if (sscanf(line.c_str(), "area %u %u x %d y %d width %d height %d bpp %d", &index,
                      &area_index, &area.x, &area.y, &area.width, &area.height, &area.bpp) == 7 &&
               !osds.empty()) {
      // An area joins the latest OSD read, whatever index its line names, so the order of the
      // lines matters. Areas ahead of the first OSD are dropped.
      osds.back().areas.push_back(area);
    }
  }
  return osds;
}

}  // namespace ZiforaPlugin::E2E
