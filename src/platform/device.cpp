/*
 * Answers questions about the system: its language, the time, opening web addresses and short
 * messages. Language lookups pass through LanguageName, which maps codes and names to one English
 * spelling. Time and URL opening go through replaceable functions, with the system clock and SDL
 * as defaults when none is set. ParseUtc and FormatUtc share a resolution of 100 ns. Toasts wait
 * in a queue that advances when CurrentToast is called.
 */
#include "platform/device.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/log.h"
#include "platform/web.h"

namespace platform {
namespace {

struct LanguageCode {
  const char* code;
  const char* name;
};

// Codes as systems report them, including the old ones ("iw", "in") and "cn" as the
// game's texts name Chinese.
constexpr std::array<LanguageCode, 50> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},   {"cn", "Chinese"},
    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},     {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},   {"fr", "French"},
    {"de", "German"},     {"el", "Greek"},      {"he", "Hebrew"},    {"iw", "Hebrew"},
    {"hi", "Hindi"},      {"hu", "Hungarian"},  {"is", "Icelandic"}, {"id", "Indonesian"},
    {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"fa", "Persian"},    {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "Serbian"},   {"hr", "Croatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},   {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    {"c", "English"},     {"posix", "English"},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes can be where char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A small cursor over the date-time text.
struct Reader {
  std::string_view text;
  std::size_t at = 0;
  bool Done() const { return at >= text.size(); }
  // The zero returned at the end matches no digit or separator, so callers can test the next
  // character without checking Done first.
  char Peek() const { return Done() ? '\0' : text[at]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  // Takes exactly `count` digits. On failure the digits already read stay consumed, so the caller
  // has to give up rather than try another form.
  bool Digits(int count, int* value) {
    *value = 0;
    for (int i = 0; i < count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
      *value = *value * 10 + (text[at++] - '0');
    }
    return true;
  }
};

}  // namespace

Device::Device() = default;

// Tries the part before the first separator as a code, then the whole text as a name.
// "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese"; "german" matches no code but gives
// "German". Unknown or empty text gives an empty string.
std::string Device::LanguageName(std::string_view codeOrName) {
  std::string lower = Lower(codeOrName);
  std::string code = lower.substr(0, lower.find_first_of("_-.@"));
  for (const auto& l : kLanguages) {
    if (code == l.code) return l.name;
  }
  for (const auto& l : kLanguages) {
    if (lower == Lower(l.name)) return l.name;
  }
  return {};
}

// The first source that says anything decides: the environment override, SDL's most preferred
// locale, then the locale variables. A language that is reported but not in the table gives
// "Unknown"; "English" is the fallback when nothing is reported.
std::string Device::SystemLanguage() const {
  if (const char* forced = std::getenv("LUMIVO_LANGUAGE"); forced && *forced) {
    std::string name = LanguageName(forced);
    if (name.empty())
      core::Log::Warning(std::string("LUMIVO_LANGUAGE=") + forced + " is not a known language");
    return name.empty() ? "Unknown" : name;
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string name;
    // SDL ends the list with an entry whose language is null, so a null first entry means an empty
    // list. The name is looked up before the list is freed.
    bool any = locales[0].language != nullptr;
    if (any) name = LanguageName(locales[0].language);
    SDL_free(locales);
    if (any) return name.empty() ? "Unknown" : name;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      std::string name = LanguageName(value);
      return name.empty() ? "Unknown" : name;
    }
  }
  return "English";
}

// The stored override goes before the environment variable. Unlike SystemLanguage, an unrecognised
// language gives an empty string here, the same as no override.
std::string Device::LanguageOverride() const {
  std::string asked = languageOverride_;
  if (asked.empty())
    if (const char* forced = std::getenv("LUMIVO_LANGUAGE"); forced && *forced) asked = forced;
  return asked.empty() ? std::string() : LanguageName(asked);
}

UtcTime Device::UtcNow() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }

void Device::SetClock(Clock clock) { clock_ = std::move(clock); }

Device::Clock Device::FixedClock(UtcTime at) {
  return [at] { return at; };
}

// Accepts a date alone, taken as midnight, or a date with a time, an optional fraction and an
// optional zone. A time without a zone is read as UTC.
core::Result<UtcTime> Device::ParseUtc(std::string_view text) {
  using namespace std::chrono;
  auto bad = [&](const char* why) {
    return core::Fail("\"" + std::string(text) + "\" is not an ISO-8601 UTC date-time: " + why);
  };
  Reader r{text};
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!r.Digits(4, &y) || !r.Take('-') || !r.Digits(2, &mo) || !r.Take('-') || !r.Digits(2, &d))
    return bad("expected YYYY-MM-DD");
  // The clock counts nanoseconds: about 1678 to 2262 fit, so a stored "6026-..." must not
  // overflow it.
  if (y < 1900 || y > 2200) return bad("year out of range (1900 to 2200)");
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days that a month does not have, such as 2023-02-29.
  if (!date.ok()) return bad("no such date");
  nanoseconds fraction{0};
  minutes offset{0};
  if (!r.Done()) {
    if (!(r.Take('T') || r.Take('t') || r.Take(' '))) return bad("expected T after the date");
    if (!r.Digits(2, &h) || !r.Take(':') || !r.Digits(2, &mi)) return bad("expected HH:MM");
    if (r.Take(':') && !r.Digits(2, &s)) return bad("expected seconds");
    if (h > 23 || mi > 59 || s > 59) return bad("time of day out of range");
    if (r.Take('.') || r.Take(',')) {
      long long scale = 100000000;  // first digit is tenths: 10^8 ns
      int digits = 0;
      while (std::isdigit(static_cast<unsigned char>(r.Peek()))) {
        // The seventh digit has scale 100 and is the last to count; later ones are read but
        // dropped. ".12345678" gives 123456700 ns.
        if (scale >= 100) fraction += nanoseconds((r.text[r.at] - '0') * scale);  // ticks of 100 ns
        scale /= 10;
        ++r.at;
        ++digits;
      }
      if (digits == 0) return bad("expected digits after the decimal point");
    }
    if (r.Take('Z') || r.Take('z')) {
    } else if (r.Peek() == '+' || r.Peek() == '-') {
      int sign = r.Peek() == '-' ? -1 : 1;
      ++r.at;
      int oh, om = 0;
      if (!r.Digits(2, &oh)) return bad("expected an offset +HH:MM");
      // The minutes may follow a colon, follow directly or be left out: +05:30, +0530 and +05 are
      // all read.
      if (r.Take(':') || std::isdigit(static_cast<unsigned char>(r.Peek()))) {
        if (!r.Digits(2, &om)) return bad("expected an offset +HH:MM");
      }
      if (oh > 23 || om > 59) return bad("offset out of range");
      offset = minutes(sign * (oh * 60 + om));
    }
  }
  if (!r.Done()) return bad("unexpected text at the end");
  auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + fraction;
  // An offset says how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 becomes
  // 10:00 UTC.
  return time_point_cast<system_clock::duration>(local - offset);
}

std::string Device::FormatUtc(UtcTime time) {
  using namespace std::chrono;
  // floor rather than a truncating cast, so that times before 1970 keep a non-negative rest: one
  // hour before the epoch is 1969-12-31 plus 23 hours.
  auto days = floor<std::chrono::days>(time);
  year_month_day date{days};
  auto rest = time - days;
  auto h = duration_cast<hours>(rest);
  auto mi = duration_cast<minutes>(rest - h);
  auto s = duration_cast<seconds>(rest - h - mi);
  long long ticks = duration_cast<nanoseconds>(rest - h - mi - s).count() / 100;
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02lld",
                        static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                        static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                        static_cast<int>(mi.count()), static_cast<long long>(s.count()));
  std::string out(text, n);
  if (ticks > 0) {
    char digits[32];
    std::snprintf(digits, sizeof digits, ".%07lld", ticks);
    // Trailing zeros are cut, so half a second is 5000000 ticks, ".5000000", and ends as ".5".
    // Because ticks is above zero, a non-zero digit stops the loop before the point.
    std::string f = digits;
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  return out + "Z";
}

bool Device::OpenURL(const std::string& url) {
  // The check comes before the choice of opener, so a replacement opener receives web addresses
  // only.
  if (!IsWebAddress(url)) {
    core::Log::Warning("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  bool opened = opener_ ? opener_(url) : SDL_OpenURL(url.c_str()) == 0;
  if (!opened)
    core::Log::Warning("Could not open \"" + url + "\"" +
                       (opener_ ? "" : std::string(": ") + SDL_GetError()));
  return opened;
}

void Device::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

void Device::ShowToast(std::string text, double seconds) {
  if (toasts_.size() >= 8) return;  // a burst of messages would otherwise queue for minutes
  // A duration of zero or less becomes 2 seconds. The -1 marks a toast that has not been shown
  // yet.
  toasts_.push_back(DeviceToast{std::move(text), seconds > 0 ? seconds : 2.0, -1.0});
}

// A toast's time starts when it is first returned here, not when it was queued: 2 seconds first
// asked for at 10.0 last until just before 12.0. The next one then starts at the `now` of the call
// that removes it. The pointer refers into the queue, so it must not be kept across later calls.
const DeviceToast* Device::CurrentToast(double now) {
  while (!toasts_.empty()) {
    DeviceToast& front = toasts_.front();
    if (front.shownAt < 0) front.shownAt = now;
    if (now < front.shownAt + front.seconds) return &front;
    toasts_.pop_front();
  }
  return nullptr;
}

}  // namespace platform
