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

// The languages of VDR's own catalogues (Debian's vdr): each has
// po/<locale>.po with this Language header and this many plural forms.
struct Language {
  const char* locale;
  const char* code;
  int plurals;
};

const Language VDR_LANGUAGES[] = {
    {"ar", "ar", 6},    {"ca_ES", "ca", 2}, {"cs_CZ", "cs", 3}, {"da_DK", "da", 2},
    {"de_DE", "de", 2}, {"el_GR", "el", 2}, {"es_ES", "es", 2}, {"et_EE", "et", 2},
    {"fi_FI", "fi", 2}, {"fr_FR", "fr", 2}, {"hr_HR", "hr", 3}, {"hu_HU", "hu", 2},
    {"it_IT", "it", 2}, {"lt_LT", "lt", 3}, {"mk_MK", "mk", 2}, {"nl_NL", "nl", 2},
    {"nn_NO", "nn", 2}, {"pl_PL", "pl", 3}, {"pt_PT", "pt", 2}, {"ro_RO", "ro", 3},
    {"ru_RU", "ru", 3}, {"sk_SK", "sk", 3}, {"sl_SI", "sl", 4}, {"sr_RS", "sr@latin", 3},
    {"sv_SE", "sv", 2}, {"tr_TR", "tr", 2}, {"uk_UA", "uk", 3}, {"zh_CN", "zh_CN", 1},
};

// Phrases translated ahead of their rows in the table (none at present).
// The hand-kept catalogues hold them as obsolete "#~" entries; make's
// msgmerge turns them into live ones once the row exists, and from then on
// they must be live.
const std::set<std::string> AHEAD_PHRASES = {};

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
  std::map<std::string, Entry> entries;          // live entries by msgid
  std::map<std::string, std::string> obsoletes;  // "#~" entries: msgid to msgstr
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
    if (!have_entry) return;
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
    if (obsolete_line) line = line.substr(3);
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

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate.
bool is_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int more = c < 0x80         ? 0
                     : (c >> 5) == 6  ? 1
                     : (c >> 4) == 14 ? 2
                     : (c >> 3) == 30 ? 3
                                      : -1;
    if (more < 0 || i + more >= s.size() + (more == 0)) return false;
    unsigned long code = more == 0 ? c : c & (0x3f >> more);
    for (int k = 1; k <= more; ++k) {
      const unsigned char next = s[i + k];
      if ((next >> 6) != 2) return false;
      code = code << 6 | (next & 0x3f);
    }
    static const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += 1 + more;
  }
  return true;
}

// The printf conversions of a text in order ("%d", "%s", "%%"); a lone '%'
// that starts none, as in "(%)", is plain text.
std::vector<std::string> conversions(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = s.find('%'); i != std::string::npos; i = s.find('%', i + 1)) {
    size_t end = s.find_first_not_of("0123456789$#-+ .hlLqjzt'", i + 1);
    if (end != std::string::npos &&
        std::string("diouxXeEfFgGaAcspn%").find(s[end]) != std::string::npos) {
      out.push_back(s.substr(i, end - i + 1));
      i = end;
    }
  }
  return out;
}

std::string po_path(const std::string& locale) { return SOURCE_DIR + "/po/" + locale + ".po"; }

// The catalogues made from the table's columns, as opposed to hand-kept ones.
bool from_the_table(const std::string& locale) {
  for (const auto& column : PHRASE_COLUMNS)
    if (locale == column.locale) return true;
  return false;
}

std::set<std::string> row_keys() {
  std::set<std::string> keys;
  for (const Phrase& p : Phrases) keys.insert(p.english);
  return keys;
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
  for (const Phrase& p : Phrases) known.insert(p.english);
  int literals = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(SOURCE_DIR + "/src")) {
    if (file.path().extension() != ".cpp") continue;
    const std::string text = read_file(file.path().string());
    for (const std::string& literal : translated_literals(text)) {
      ++literals;
      const std::string key = unescape(literal);
      EXPECT_TRUE(known.count(key))
          << file.path().filename() << " looks up \"" << key << "\", which has no row";
    }
  }
  EXPECT_GT(literals, 0);  // the pattern still matches how the code looks phrases up
}

TEST(Phrases, EveryLanguageOfVdrHasACatalogue) {
  std::set<std::string> locales;
  for (const Language& language : VDR_LANGUAGES) {
    locales.insert(language.locale);
    EXPECT_TRUE(std::filesystem::is_regular_file(po_path(language.locale))) << language.locale;
  }
  for (const auto& column : PHRASE_COLUMNS)
    EXPECT_TRUE(locales.count(column.locale)) << column.locale;
  for (const auto& file : std::filesystem::directory_iterator(SOURCE_DIR + "/po")) {
    if (file.path().extension() != ".po") continue;
    EXPECT_TRUE(locales.count(file.path().stem().string()))
        << "catalogue of no VDR language: " << file.path();
  }
}

TEST(Phrases, HeadersNameTheLanguageAndItsPluralForms) {
  for (const Language& language : VDR_LANGUAGES) {
    SCOPED_TRACE(language.locale);
    const std::string path = po_path(language.locale);
    EXPECT_TRUE(is_utf8(read_file(path)));
    const std::string header = read_po(path).header;
    EXPECT_NE(header.find("\nContent-Type: text/plain; charset=UTF-8\n"), std::string::npos)
        << header;
    EXPECT_NE(header.find(std::string("\nLanguage: ") + language.code + "\n"), std::string::npos)
        << header;
    const std::string plurals =
        "\nPlural-Forms: nplurals=" + std::to_string(language.plurals) + "; plural=";
    EXPECT_NE(header.find(plurals), std::string::npos) << header;
  }
}

// The hand-kept catalogues: every row's key translated and live, every phrase
// ahead of its row held, nothing else.
TEST(Phrases, HandKeptCataloguesTranslateEveryPhrase) {
  const std::set<std::string> rows = row_keys();
  for (const Language& language : VDR_LANGUAGES) {
    if (from_the_table(language.locale)) continue;
    SCOPED_TRACE(language.locale);
    const Catalogue cat = read_po(po_path(language.locale));
    for (const std::string& key : rows) {
      auto it = cat.entries.find(key);
      if (it == cat.entries.end()) {
        ADD_FAILURE() << "no live entry for \"" << key << "\""
                      << (cat.obsoletes.count(key)
                              ? " (held as obsolete: run make, msgmerge revives it)"
                              : "");
        continue;
      }
      EXPECT_NE(it->second.msgstr, "") << key;
      EXPECT_FALSE(it->second.fuzzy) << key;
    }
    for (const std::string& key : AHEAD_PHRASES) {
      if (rows.count(key)) continue;
      auto it = cat.obsoletes.find(key);
      EXPECT_TRUE(it != cat.obsoletes.end() && !it->second.empty())
          << "no translation held for \"" << key << "\"";
    }
    for (const auto& entry : cat.entries)
      EXPECT_TRUE(rows.count(entry.first)) << "entry without a row: " << entry.first;
    for (const auto& entry : cat.obsoletes)
      EXPECT_TRUE(AHEAD_PHRASES.count(entry.first) && !rows.count(entry.first))
          << "obsolete entry of no phrase to come: " << entry.first;
  }
}

TEST(Phrases, TranslationsKeepTheFormatConversions) {
  for (const Language& language : VDR_LANGUAGES) {
    SCOPED_TRACE(language.locale);
    const Catalogue cat = read_po(po_path(language.locale));
    for (const auto& [msgid, entry] : cat.entries) {
      if (entry.msgstr.empty()) continue;  // untranslated: VDR shows the English text
      EXPECT_EQ(conversions(entry.msgstr), conversions(msgid)) << msgid;
    }
    for (const auto& [msgid, msgstr] : cat.obsoletes)
      EXPECT_EQ(conversions(msgstr), conversions(msgid)) << msgid;
  }
}

}  // namespace
