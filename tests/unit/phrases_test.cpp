// The gettext catalogues in po/ must say what the phrase table says.
#include "phrases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using ZiforaPlugin::Phrase;
using ZiforaPlugin::PHRASE_COLUMNS;
using ZiforaPlugin::Phrases;

namespace {

const std::string SOURCE_DIR = ZIFORA_SOURCE_DIR;

// The keys the plugin looks up without a row: VDR's own catalogue has them.
const std::set<std::string> VDR_PHRASES = {"Commands", "Button$Edit", "Button$Delete"};

// The languages of VDR's own catalogues (Debian's vdr): each has po/<locale>.po.
const std::vector<std::string> VDR_LANGUAGES = {
    "ar",    "ca_ES", "cs_CZ", "da_DK", "de_DE", "el_GR", "es_ES", "et_EE", "fi_FI", "fr_FR",
    "hr_HR", "hu_HU", "it_IT", "lt_LT", "mk_MK", "nl_NL", "nn_NO", "pl_PL", "pt_PT", "ro_RO",
    "ru_RU", "sk_SK", "sl_SI", "sr_RS", "sv_SE", "tr_TR", "uk_UA", "zh_CN"};

// Phrases translated ahead of their rows in the table. The translator-kept
// catalogues hold them as obsolete entries, which msgmerge (make) revives
// once the row exists; take a phrase off this list when its row is in.
const std::set<std::string> PENDING_PHRASES = {
    "Look", "classic", "modern", "Next number", "Mark", "Jump",
    "Notes", "Remove notes automatically", "Highlight same numbers", "Undo", "Redo",
    "Fill in all notes", "Clear all notes", "Notes mode on", "Notes mode off", "Solved in %s",
    "Difficulty", "any", "easy", "medium", "hard", "expert", "extreme", "Generating\u2026", "Hint",
    "Hidden single in row %d", "Hidden single in column %d", "Hidden single in box %d",
    "Naked single in row %d, column %d", "Pointing", "Claiming", "Naked pair", "X-Wing",
    "Hidden pair", "Naked triple", "Swordfish", "Hidden triple", "XY-Wing", "XYZ-Wing",
    "Naked quad", "Jellyfish", "Hidden quad", "X-Chain", "Alternating inference chain",
    "Forcing chain", "No logical step found", "Wrong number in row %d, column %d",
    "Cannot save the list of puzzles", "The list of puzzles is too large"};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

struct Entry {
  std::string msgstr;
  bool fuzzy = false;
};

struct Catalogue {
  std::string header;
  std::map<std::string, Entry> entries;           // live entries by msgid
  std::map<std::string, std::string> obsoletes;   // "#~" entries: msgid to msgstr
  int obsolete = 0;
};

// A small po reader: comments, flags, msgid/msgstr with continuation lines,
// live or obsolete ("#~ ").
Catalogue read_po(const std::string& path) {
  Catalogue cat;
  std::istringstream in(read_file(path));
  std::string line, msgid, msgstr, *target = nullptr;
  bool fuzzy = false, have_entry = false, obsolete = false;
  auto finish = [&] {
    if (!have_entry)
      return;
    if (obsolete) {
      ++cat.obsolete;
      cat.obsoletes[msgid] = msgstr;
    } else if (msgid.empty()) {
      cat.header = msgstr;
    } else {
      cat.entries[msgid] = {msgstr, fuzzy};
    }
    msgid.clear();
    msgstr.clear();
    target = nullptr;
    fuzzy = have_entry = obsolete = false;
  };
  while (std::getline(in, line)) {
    const bool obsolete_line = line.rfind("#~ ", 0) == 0;
    if (obsolete_line)
      line = line.substr(3);
    if (line.rfind("msgid ", 0) == 0) {
      finish();
      have_entry = true;
      obsolete = obsolete_line;
      target = &msgid;
      line = line.substr(6);
    } else if (line.rfind("msgstr ", 0) == 0) {
      target = &msgstr;
      line = line.substr(7);
    } else if (line.rfind("#~", 0) == 0) {
      ADD_FAILURE() << path << ": unexpected obsolete line: " << line;
      continue;
    } else if (line.rfind("#,", 0) == 0) {
      finish();
      fuzzy = line.find("fuzzy") != std::string::npos;
      continue;
    } else if (line.empty() || line[0] == '#') {
      continue;
    }
    if (target && line.size() >= 2 && line.front() == '"' && line.back() == '"')
      *target += unescape(line.substr(1, line.size() - 2));
    else
      ADD_FAILURE() << path << ": unexpected line: " << line;
  }
  finish();
  return cat;
}

// The string literals passed straight to translate(), still escaped.
std::vector<std::string> translated_literals(const std::string& text) {
  std::vector<std::string> literals;
  const std::string call = "translate(";
  for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
    size_t i = text.find_first_not_of(" \t\n", at + call.size());
    if (i == std::string::npos || text[i] != '"') continue;
    const size_t begin = ++i;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    const size_t close = text.find_first_not_of(" \t\n", i + 1);
    if (i < text.size() && close != std::string::npos && text[close] == ')')
      literals.push_back(text.substr(begin, i - begin));
  }
  return literals;
}

TEST(Phrases, KeysAreUniqueAndNoTextIsMissing) {
  std::set<std::string> keys;
  for (const Phrase& p : Phrases) {
    EXPECT_TRUE(keys.insert(p.english).second) << "duplicate key " << p.english;
    for (const auto& column : PHRASE_COLUMNS)
      EXPECT_NE(p.*column.text, nullptr) << p.english;  // empty means untranslated, never null
  }
}

TEST(Phrases, EveryCatalogueAgreesWithTheTable) {
  for (const auto& column : PHRASE_COLUMNS) {
    const std::string path = SOURCE_DIR + "/po/" + column.locale + ".po";
    SCOPED_TRACE(path);
    const Catalogue cat = read_po(path);
    EXPECT_NE(cat.header.find("charset=UTF-8"), std::string::npos);
    EXPECT_EQ(cat.obsolete, 0);
    std::set<std::string> keys;
    for (const Phrase& p : Phrases) {
      keys.insert(p.english);
      auto it = cat.entries.find(p.english);
      ASSERT_NE(it, cat.entries.end()) << "no entry for " << p.english;
      EXPECT_EQ(it->second.msgstr, p.*column.text) << p.english;
      EXPECT_FALSE(it->second.fuzzy) << p.english;  // msgfmt would drop it
    }
    for (const auto& [msgid, entry] : cat.entries)
      EXPECT_TRUE(keys.count(msgid)) << "entry without a row: " << msgid;
  }
}

TEST(Phrases, EveryLiteralLookedUpHasATranslationSource) {
  std::set<std::string> known(VDR_PHRASES);
  for (const Phrase& p : Phrases)
    known.insert(p.english);
  int literals = 0;
  for (const auto& file : std::filesystem::directory_iterator(SOURCE_DIR + "/src")) {
    if (file.path().extension() != ".cpp")
      continue;
    const std::string text = read_file(file.path().string());
    for (const std::string& literal : translated_literals(text)) {
      ++literals;
      const std::string key = unescape(literal);
      EXPECT_TRUE(known.count(key)) << file.path().filename() << " looks up \"" << key << "\", which has no row";
    }
  }
  EXPECT_GT(literals, 0);  // the pattern still matches how the code looks phrases up
}

}  // namespace
