// The catalogues in po/ are the translations: each holds every phrase the
// code marks, compiles, and keeps the format conversions of its keys.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The build passes this in as a string macro, so the tests find po/ and src/ from whatever
// directory they are started in.
const std::string SOURCE_DIR = ZIFORA_SOURCE_DIR;

// The languages of VDR's own catalogues (Debian's vdr): each has
// po/<locale>.po with this Language header and this many plural forms.
struct Language {
  const char* locale;
  // Usually the first part of the locale but not derivable from it: sr_RS needs sr@latin, and
  // zh_CN keeps its full name.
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

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Serves both the po strings and the C++ literals, so that keys from either side compare equal. A
// backslash before other characters than n and t is dropped, which turns an escaped quote into a
// quote; a lone one at the end is kept.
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
  std::map<std::string, Entry> entries;  // live entries by msgid
  // Entries commented out with "#~ " are only counted, as their phrases are no longer marked in
  // the code.
  int obsolete = 0;
};

// A small po reader: comments, flags, msgid/msgstr with continuation lines,
// live or obsolete ("#~ ").
Catalogue read_po(const std::string& path) {
  Catalogue cat;
  std::istringstream in(read_file(path));
  std::string line, msgid, msgstr, *target = nullptr;
  bool fuzzy = false, have_entry = false, obsolete = false;
  // Stores the entry read so far and resets the state for the next. Without an open entry it
  // returns before the reset, which lets a fuzzy flag read ahead of its msgid live on until that
  // entry is stored.
  auto finish = [&] {
    if (!have_entry) return;
    if (obsolete) {
      ++cat.obsolete;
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
    // With the prefix gone, obsolete entries run through the same branches as live ones and differ
    // only in the flag set at their msgid.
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
      // A flag line belongs to the entry that follows. The previous one has to be stored first, or
      // it would take over the new flag and the reset would then lose it.
      finish();
      fuzzy = line.find("fuzzy") != std::string::npos;
      continue;
    } else if (line.empty() || line[0] == '#') {
      continue;
    }
    // Appends the first string and its continuation lines alike. Keywords this reader does not
    // know, such as msgctxt or msgid_plural, do not start with a quote and so end up as a failure
    // instead of being skipped unnoticed.
    if (target && line.size() >= 2 && line.front() == '"' && line.back() == '"')
      *target += unescape(line.substr(1, line.size() - 2));
    else
      ADD_FAILURE() << path << ": unexpected line: " << line;
  }
  // No msgid follows the last entry, so it has to be stored here.
  finish();
  return cat;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate.
bool is_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    // The leading bits give the number of bytes that follow: 0xc3 >> 5 is 6, so one; 0xe2 >> 4 is
    // 14, so two. A continuation byte such as 0x80 fits no pattern and gives -1.
    const int more = c < 0x80         ? 0
                     : (c >> 5) == 6  ? 1
                     : (c >> 4) == 14 ? 2
                     : (c >> 3) == 30 ? 3
                                      : -1;
    // For a longer character the last byte must still lie inside the string. For a single byte the
    // added 1 keeps the test from ever being true.
    if (more < 0 || i + more >= s.size() + (more == 0)) return false;
    // Masks off the length bits, leaving 5, 4 or 3 bits of the lead byte. For 0xe2 0x82 0xac this
    // gives 2, then 0x82, then 0x20ac.
    unsigned long code = more == 0 ? c : c & (0x3f >> more);
    for (int k = 1; k <= more; ++k) {
      const unsigned char next = s[i + k];
      if ((next >> 6) != 2) return false;
      code = code << 6 | (next & 0x3f);
    }
    // Smallest code that needs each length. A lower one is overlong: 0xc0 0x80 decodes to 0, which
    // is below 0x80.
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
    // Steps over flags, width, precision and length, so the whole of "%-5d" is taken and a changed
    // width counts as a difference. A blank is a printf flag too, so "5% of" yields "% o". In
    // "(%)" the next character is the bracket, which is no conversion.
    size_t end = s.find_first_not_of("0123456789$#-+ .hlLqjzt'", i + 1);
    if (end != std::string::npos &&
        std::string("diouxXeEfFgGaAcspn%").find(s[end]) != std::string::npos) {
      out.push_back(s.substr(i, end - i + 1));
      // Moves on to the conversion character, so the second half of "%%" does not start another
      // conversion.
      i = end;
    }
  }
  return out;
}

std::string po_path(const std::string& locale) { return SOURCE_DIR + "/po/" + locale + ".po"; }

// The cast is needed because isalnum is undefined for negative values, which bytes above 0x7f can
// have.
bool is_identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The phrases a source marks: the string literals passed to tr(), trNOOP()
// or PHRASE(), unescaped.
std::vector<std::string> marked_phrases(const std::string& text) {
  std::vector<std::string> phrases;
  for (const std::string mark : {"tr(", "trNOOP(", "PHRASE("}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
      // Skips names that merely end in a mark, such as str( for tr(.
      if (at > 0 && is_identifier_char(text[at - 1])) continue;
      size_t i = text.find_first_not_of(" \t\n", at + mark.size());
      std::string literal;
      while (i != std::string::npos && text[i] == '"') {
        // Searches for the closing quote and steps two characters at a backslash, so an escaped
        // quote does not end the literal.
        const size_t begin = ++i;
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        literal += text.substr(begin, i - begin);
        // Goes on to the next literal, if one follows, because the compiler joins adjacent
        // literals into one phrase.
        i = text.find_first_not_of(" \t\n", i + 1);
      }
      // Only a call with nothing but literals counts: a variable or a further argument leaves
      // something other than the closing bracket here. An empty literal is dropped, as its key
      // would be that of the header.
      if (!literal.empty() && i != std::string::npos && text[i] == ')')
        phrases.push_back(unescape(literal));
    }
  }
  return phrases;
}

std::set<std::string> phrases_of_the_sources() {
  // A set, because a phrase marked in several places has a single entry in the catalogues.
  std::set<std::string> phrases;
  for (const auto& file : std::filesystem::recursive_directory_iterator(SOURCE_DIR + "/src")) {
    const auto extension = file.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    for (const std::string& phrase : marked_phrases(read_file(file.path().string())))
      phrases.insert(phrase);
  }
  return phrases;
}

// A command's exit status, with no make of a caller leaking in.
int run(const std::string& command) {
  // std::system gives the raw wait status, in which exit code 1 shows as 256 on Linux, so callers
  // should compare the result with 0 and nothing else.
  return std::system(("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL " + command).c_str());
}

// The template as the Makefile extracts it from the sources, built once into
// a directory of its own.
class Catalogues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string dir = (std::filesystem::temp_directory_path() / "zifora-po-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Stored before make runs, so the directory is removed again even if the extraction fails.
    build_dir = new std::string(dir);
    const std::string pot = dir + "/po/zifora.pot";
    // Only the template is asked for, and BUILDDIR sends it to the temporary directory, which
    // keeps the source tree unchanged.
    ASSERT_EQ(run("make -s --no-print-directory -C '" + SOURCE_DIR + "' BUILDDIR='" + dir + "' '" +
                  pot + "' >/dev/null"),
              0);
    template_catalogue = new Catalogue(read_po(pot));
  }
  static void TearDownTestSuite() {
    // Still null if no directory could be created; deleting null pointers below is harmless.
    if (build_dir) std::filesystem::remove_all(*build_dir);
    delete build_dir;
    delete template_catalogue;
    build_dir = nullptr;
    template_catalogue = nullptr;
  }
  static std::set<std::string> template_phrases() {
    std::set<std::string> phrases;
    for (const auto& entry : template_catalogue->entries) phrases.insert(entry.first);
    return phrases;
  }
  // Static because the tests of the suite share them, while gtest makes a new fixture object for
  // each test.
  static std::string* build_dir;
  static Catalogue* template_catalogue;
};

std::string* Catalogues::build_dir = nullptr;
Catalogue* Catalogues::template_catalogue = nullptr;

TEST_F(Catalogues, TheTemplateHoldsEveryPhraseTheCodeMarks) {
  const std::set<std::string> marked = phrases_of_the_sources();
  EXPECT_GT(marked.size(), 50u);  // the pattern still matches how the code marks phrases
  // Two separate extractions must agree, the scanner above and the rule in the Makefile. A phrase
  // found by just one of them shows that a mark is unknown to the other.
  EXPECT_EQ(template_phrases(), marked);
}

TEST_F(Catalogues, EachHoldsEveryPhraseOfTheTemplate) {
  const std::set<std::string> phrases = template_phrases();
  // Without this an empty template would match empty catalogues and the test would pass with
  // nothing checked.
  ASSERT_FALSE(phrases.empty());
  for (const Language& language : VDR_LANGUAGES) {
    SCOPED_TRACE(language.locale);
    const Catalogue cat = read_po(po_path(language.locale));
    EXPECT_EQ(cat.obsolete, 0);  // a phrase the code does not mark
    std::set<std::string> msgids;
    for (const auto& [msgid, entry] : cat.entries) {
      msgids.insert(msgid);
      EXPECT_FALSE(entry.fuzzy) << msgid;    // msgfmt would drop it
      EXPECT_NE(entry.msgstr, "") << msgid;  // VDR would show it in English
    }
    // Fails in both directions: on a phrase without an entry and on an entry whose phrase is gone.
    EXPECT_EQ(msgids, phrases);
  }
}

TEST_F(Catalogues, EachCompilesWithMsgfmtCheck) {
  // The compiled result goes to /dev/null, since just the exit status of the format and header
  // checks counts.
  for (const Language& language : VDR_LANGUAGES)
    EXPECT_EQ(run("msgfmt -c -o /dev/null '" + po_path(language.locale) + "'"), 0)
        << language.locale;
}

TEST(Phrases, EveryLanguageOfVdrHasACatalogue) {
  std::set<std::string> locales;
  for (const Language& language : VDR_LANGUAGES) {
    locales.insert(language.locale);
    EXPECT_TRUE(std::filesystem::is_regular_file(po_path(language.locale))) << language.locale;
  }
  // The reverse direction: a catalogue added without a row in the table would escape the other
  // tests, which walk the table.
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
    // The line feeds at both ends make this match a whole header line, not the tail of a longer
    // field name or the start of a longer value.
    EXPECT_NE(header.find("\nContent-Type: text/plain; charset=UTF-8\n"), std::string::npos)
        << header;
    EXPECT_NE(header.find(std::string("\nLanguage: ") + language.code + "\n"), std::string::npos)
        << header;
    // The text after the number stops a count of 2 from matching 20. The plural expression itself
    // is not compared.
    const std::string plurals =
        "\nPlural-Forms: nplurals=" + std::to_string(language.plurals) + "; plural=";
    EXPECT_NE(header.find(plurals), std::string::npos) << header;
  }
}

TEST(Phrases, TranslationsKeepTheFormatConversions) {
  for (const Language& language : VDR_LANGUAGES) {
    SCOPED_TRACE(language.locale);
    const Catalogue cat = read_po(po_path(language.locale));
    for (const auto& [msgid, entry] : cat.entries) {
      // Order matters as well as kind: printf takes its arguments in sequence, so swapping "%s"
      // and "%d" in a translation would read an argument as the wrong type.
      EXPECT_EQ(conversions(entry.msgstr), conversions(msgid)) << msgid;
    }
  }
}

}  // namespace
