#pragma once
// The only text lookup of the game: texts by key in the active language, read once from
// assets/locales.json (one object per language code, in the fixed language order).
#include <string>
#include <utility>
#include <vector>

class Localizator {
 public:
  // Reads the texts file; a missing file or malformed JSON logs an error and keeps what was
  // read so far. Answers whether the whole file was read.
  static bool Load(const std::string& path);
  static bool LoadFromText(const std::string& text, const std::string& sourceName);
  static void Clear();

  // The text of `key` in the active language. A key or language that is missing logs a line
  // and gives the English text ("" when English has none either). Right-to-left texts stay in
  // logical order: the text layer lays them out right to left itself.
  static std::string GetTextValue(const std::string& key);
  static std::string GetTextValue(const std::string& key, const std::string& lang);
  static int GetLanguageIndex(const std::string& code);  // count when absent
  static std::string GetLanguageKey(int index);          // "en" outside the list
  static std::vector<std::string> GetLanguages();        // own names, upper case, list order
  static void SetActiveLanguage(const std::string& code);
  static std::string GetActiveLanguage() { return activeLanguage; }
  static bool IsRightToLeft(const std::string& code);
  // The code a system language (English name, e.g. "Russian") starts with; "en" for others.
  static std::string CodeForSystemLanguage(const std::string& systemLanguage);
  // `s` with its characters in reverse order.
  static std::string Reverse(const std::string& s);
  static std::string ToUpper(const std::string& s);
  static int LanguageCount();

  // "Level" followed by the number, one space between them in every language (the number
  // stands to the left of a right-to-left word once laid out).
  static std::string LevelCaption(int number);

  static std::string activeLanguage;
  static constexpr const char* kFallback = "en";

 private:
  static const std::string* Find(const std::string& key, const std::string& lang);
  using Table = std::vector<std::pair<std::string, std::string>>;
  static std::vector<std::pair<std::string, Table>> texts_;
};
