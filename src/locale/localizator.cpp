/*
 * Loads the texts of every language from JSON and looks them up by key, with English standing in
 * for what is missing. Load reads the file and LoadFromText appends one table per language to
 * texts_; the lookups go through Find. A language's position in texts_ is its index, which
 * GetLanguageIndex and GetLanguageKey convert to and from a code, so changing the order of the
 * languages changes the meaning of an index stored earlier. Upper-casing and reversal decode the
 * UTF-8 text to code points, work on those and encode them again.
 */
#include "locale/localizator.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

#include <wctype.h>

#include "core/log.h"
#include "platform/json.h"

std::string Localizator::activeLanguage = "en";
std::vector<std::pair<std::string, Localizator::Table>> Localizator::texts_;

namespace {

// Chinese is "cn" and Hebrew "iw" here, not the ISO codes "zh" and "he". IsRightToLeft tests for
// the same "iw", so the two must change together.
const std::pair<const char*, const char*> kSystemLanguages[] = {
    {"Arabic", "ar"},     {"Bulgarian", "bg"},  {"Chinese", "cn"},  {"Czech", "cs"},
    {"Danish", "da"},     {"Dutch", "nl"},      {"Estonian", "et"}, {"Finnish", "fi"},
    {"French", "fr"},     {"German", "de"},     {"Greek", "el"},    {"Hebrew", "iw"},
    {"Indonesian", "id"}, {"Italian", "it"},    {"Japanese", "ja"}, {"Korean", "ko"},
    {"Latvian", "lv"},    {"Lithuanian", "lt"}, {"Polish", "pl"},   {"Portuguese", "pt"},
    {"Romanian", "ro"},   {"Russian", "ru"},    {"Slovak", "sk"},   {"Slovenian", "sl"},
    {"Spanish", "es"},    {"Swedish", "sv"},    {"Thai", "th"},     {"Turkish", "tr"},
    {"Vietnamese", "vi"},
};

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 gives 0x03,
// then (0x03 << 6) | 0x29 = 0xE9, the letter é. Nothing is rejected: a stray continuation byte
// becomes a code point of its own, and a sequence cut off by the end of the string yields the bits
// read so far.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    int extra = 0;
    if (c >= 0xF0)
      cp = c & 0x07, extra = 3;
    else if (c >= 0xE0)
      cp = c & 0x0F, extra = 2;
    else if (c >= 0xC0)
      cp = c & 0x1F, extra = 1;
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

// The inverse of Decode, choosing the length by the size of the code point. U+20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace

// Loading only appends, so this must come first when the texts are to be replaced rather than
// extended.
void Localizator::Clear() {
  texts_.clear();
  activeLanguage = "en";
}

// On failure the languages read before the bad one stay loaded. A language code that is already
// present gets a second table, which Find does not reach because it stops at the first.
bool Localizator::LoadFromText(const std::string& text, const std::string& sourceName) {
  // Read as a table of texts, not as a document: this is the largest file the game starts with.
  auto json = platform::ParseTextGroups(text, sourceName);
  if (!json) {
    core::Log::Error("Localizator: " + json.error());
    return false;
  }
  if (!json->isObject) {
    core::Log::Error("Localizator: " + sourceName +
                     ": the top level is not an object of languages");
    return false;
  }
  for (platform::JsonTextGroup& language : json->groups) {
    if (!language.isObject) {
      core::Log::Error("Localizator: " + sourceName + ": language \"" + language.name +
                       "\" is not an object");
      return false;
    }
    Table table;
    table.reserve(language.members.size());
    for (platform::JsonTextMember& kv : language.members) {
      if (!kv.isText) {
        core::Log::Error("Localizator: " + sourceName + ": \"" + language.name + "." + kv.key +
                         "\" is not a string");
        // The texts that precede the bad one are kept, so this language still works in part; the
        // languages after it are not read.
        texts_.emplace_back(language.name, std::move(table));
        return false;
      }
      table.emplace_back(std::move(kv.key), std::move(kv.text));
    }
    texts_.emplace_back(std::move(language.name), std::move(table));
  }
  return true;
}

bool Localizator::Load(const std::string& path) {
  auto text = platform::ReadTextFile(path, platform::kTextsFileCap);
  if (!text) {
    core::Log::Error("Localizator: " + text.error());
    return false;
  }
  return LoadFromText(text.value(), path);
}

std::string Localizator::GetTextValue(const std::string& key) {
  return GetTextValue(key, activeLanguage);
}

// The pointer leads into texts_ and is valid only until the next load or Clear. A text that is
// present but empty counts as found, so it does not bring in the English one.
const std::string* Localizator::Find(const std::string& key, const std::string& lang) {
  for (auto& [code, table] : texts_) {
    if (code != lang) continue;
    for (auto& [k, v] : table)
      if (k == key) return &v;
    // The code matched but the key did not: null lets GetTextValue tell the missing text from an
    // empty one.
    return nullptr;
  }
  return nullptr;
}

std::string Localizator::GetTextValue(const std::string& key, const std::string& lang) {
  if (const std::string* text = Find(key, lang)) return *text;
  // A blank label tells the player nothing: the English text stands in, with a log line.
  const bool known = GetLanguageIndex(lang) < LanguageCount();
  core::Log::Warning("Localizator: " +
                     (known ? "no text \"" + key + "\" in language \"" + lang + "\""
                            : "no language \"" + lang + "\" for text \"" + key + "\"") +
                     "; using English");
  // When `lang` is already the fallback language this search fails again, and the caller gets an
  // empty string.
  if (const std::string* english = Find(key, kFallback)) return *english;
  return "";
}

// An unknown code gives the number of languages, not -1. With three languages loaded it returns 3,
// which GetLanguageKey, finding it out of range, turns into "en".
int Localizator::GetLanguageIndex(const std::string& code) {
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i].first == code) return int(i);
  return int(texts_.size());
}

std::string Localizator::GetLanguageKey(int index) {
  if (index < 0 || index >= int(texts_.size())) return "en";
  return texts_[std::size_t(index)].first;
}

std::string Localizator::LevelCaption(int number) {
  // Trailing spaces go first so that exactly one stands before the number: "Level " and 7 give
  // "Level 7". Without a word the number stands alone.
  std::string word = GetTextValue("Level");
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word.empty() ? std::to_string(number) : word + " " + std::to_string(number);
}

int Localizator::LanguageCount() { return int(texts_.size()); }

std::vector<std::string> Localizator::GetLanguages() {
  std::vector<std::string> out;
  // One entry per language, in index order, because the dropdown hands the chosen row straight to
  // GetLanguageKey.
  for (auto& [code, table] : texts_) out.push_back(ToUpper(GetTextValue("Language", code)));
  return out;
}

void Localizator::SetActiveLanguage(const std::string& code) {
  // A code that is not loaded is ignored and the current language stays.
  if (GetLanguageIndex(code) < int(texts_.size())) activeLanguage = code;
}

bool Localizator::IsRightToLeft(const std::string& code) {
  return code == "ar" || code == "fa" || code == "iw";
}

// The name must match exactly, including case; anything else, an empty name included, gives "en".
std::string Localizator::CodeForSystemLanguage(const std::string& systemLanguage) {
  for (auto& [name, code] : kSystemLanguages)
    if (systemLanguage == name) return code;
  return "en";
}

std::string Localizator::Reverse(const std::string& s) {
  // Whole characters: reversing UTF-16 units would split characters outside the basic plane.
  std::u32string cps = Decode(s);
  std::reverse(cps.begin(), cps.end());
  return Encode(cps);
}

std::string Localizator::ToUpper(const std::string& s) {
  std::u32string cps = Decode(s);
  // The C library's Unicode tables, whatever locale the process runs in.
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  for (auto& cp : cps) {
    // One code point maps to one, so a letter whose capital form takes two, such as ß, is not
    // expanded.
    cp = utf8 ? char32_t(towupper_l(wint_t(cp), utf8)) : char32_t(std::towupper(wint_t(cp)));
    // Greek capitals drop the tonos: ΕΛΛΗΝΙΚΑ, not ΕΛΛΗΝΙΚΆ.
    switch (cp) {
      // The switch sees the letter after upper-casing: ά (U+03AC) has already become U+0386 and
      // leaves as plain U+0391.
      case U'\u0386':
        cp = U'\u0391';
        break;
      case U'\u0388':
        cp = U'\u0395';
        break;
      case U'\u0389':
        cp = U'\u0397';
        break;
      case U'\u038A':
        cp = U'\u0399';
        break;
      case U'\u038C':
        cp = U'\u039F';
        break;
      case U'\u038E':
        cp = U'\u03A5';
        break;
      case U'\u038F':
        cp = U'\u03A9';
        break;
      // U+0390 and U+03B0 have no capital of a single code point, so they arrive here still in
      // lower case. They become the capitals that keep the dialytika and lose only the tonos.
      case U'\u0390':
        cp = U'\u03AA';
        break;
      case U'\u03B0':
        cp = U'\u03AB';
        break;
      default:
        break;
    }
  }
  return Encode(cps);
}
