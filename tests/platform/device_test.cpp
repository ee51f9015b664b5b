/*
 * Checks the device services: language detection, UTC parsing and formatting, the replaceable
 * clock, opening web addresses, the quit flag and the toast queue. What would depend on the
 * machine is swapped out first: environment variables through `ScopedEnv`, the clock and the URL
 * opener through setters, and the log through a sink. The toast test passes the time in as a
 * number, so it needs no waiting.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"

using platform::Device;
using platform::UtcTime;
using namespace std::chrono;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the variable changes, since setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, so it is removed again; one that was set
    // to an empty string gets that string back.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Device, LanguageNamesFromCodesAndNames) {
  // The region, the encoding and the @ suffix do not affect the result, and neither does letter
  // case. Older codes such as iw and in still work, C and POSIX count as English, and full names
  // are accepted. Unknown input gives an empty name and not a guess.
  const std::pair<const char*, const char*> cases[] = {
      {"ru", "Russian"},
      {"ru_RU.UTF-8", "Russian"},
      {"pt-BR", "Portuguese"},
      {"zh_TW", "Chinese"},
      {"cn", "Chinese"},
      {"he", "Hebrew"},
      {"iw", "Hebrew"},
      {"in", "Indonesian"},
      {"nb_NO", "Norwegian"},
      {"sr@latin", "Serbian"},
      {"EN_us", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"german", "German"},
      {"Vietnamese", "Vietnamese"},
      {"xx", ""},
      {"", ""},
      {"Klingon", ""},
  };
  for (const auto& [input, name] : cases) EXPECT_EQ(Device::LanguageName(input), name) << input;
}

TEST(Device, SystemLanguageHonoursTheOverrideThenLang) {
  Device device;
  {
    ScopedEnv forced("LUMIVO_LANGUAGE", "ru");
    EXPECT_EQ(device.SystemLanguage(), "Russian");
  }
  {
    ScopedEnv forced("LUMIVO_LANGUAGE", "Turkish");
    EXPECT_EQ(device.SystemLanguage(), "Turkish");
  }
  {
    // An unusable override may be logged; the empty sink keeps that out of the test output, and
    // the old sink is put back below.
    auto sink = core::Log::SetSink([](core::LogLevel, std::string_view) {});
    ScopedEnv forced("LUMIVO_LANGUAGE", "zz");
    EXPECT_EQ(device.SystemLanguage(), "Unknown");
    core::Log::SetSink(sink);
  }
  // These locale variables are removed so that the settings of the machine running the test cannot
  // decide the result before LANG is read.
  ScopedEnv none("LUMIVO_LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(device.SystemLanguage(), "German");
}

TEST(Device, ParsesAndFormatsUtc) {
  struct Case {
    const char* text;
    const char* formatted;  // nullptr: must not parse
  };
  // An offset is subtracted to reach UTC: 14:30 at +02:00 is 12:30, and 00:30 at -01:30 is 02:00.
  // Fractions are cut after seven digits, not rounded, and written without trailing zeros. 64-bit
  // nanoseconds around 1970 reach from about 1677 to 2262, so the year 2200 fits while 1 and 6026
  // do not.
  const Case cases[] = {
      {"2024-05-01T12:30:00Z", "2024-05-01T12:30:00Z"},
      {"2024-05-01t12:30z", "2024-05-01T12:30:00Z"},
      {"2024-05-01 12:30:00", "2024-05-01T12:30:00Z"},
      {"2024-05-01", "2024-05-01T00:00:00Z"},
      {"2024-05-01T12:30:00.1234567Z", "2024-05-01T12:30:00.1234567Z"},
      {"2024-05-01T12:30:00.5Z", "2024-05-01T12:30:00.5Z"},
      {"2024-05-01T12:30:00.123456789Z", "2024-05-01T12:30:00.1234567Z"},  // to 100 ns
      {"2024-05-01T14:30:00+02:00", "2024-05-01T12:30:00Z"},
      {"2024-05-01T00:30:00-0130", "2024-05-01T02:00:00Z"},
      {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59Z"},
      {"1969-12-31T23:59:59.9Z", "1969-12-31T23:59:59.9Z"},
      {"2023-02-29T00:00:00Z", nullptr},
      {"2024-13-01T00:00:00Z", nullptr},
      {"2024-05-01T24:00:00Z", nullptr},
      {"2024-05-01T12:60Z", nullptr},
      {"2024-05-01T12:30:00.Z", nullptr},
      {"2024-05-01T12:30:00Zjunk", nullptr},
      {"05/01/2024 12:30:00", nullptr},
      {"", nullptr},
      // Past the nanosecond clock's range (a damaged stored value): refused, not overflowed.
      {"6026-12-24T00:41:23Z", nullptr},
      {"0001-01-01T00:00:00Z", nullptr},
      {"2200-12-31T23:59:59Z", "2200-12-31T23:59:59Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = Device::ParseUtc(c.text);
    if (!c.formatted) {
      ASSERT_FALSE(t.ok());
      // The refused text must appear in the message in quotes, even when it is empty.
      EXPECT_NE(t.error().find(std::string("\"") + c.text + "\""), std::string::npos) << t.error();
      continue;
    }
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(Device::FormatUtc(*t), c.formatted);
    // Holds for the nine-digit case too, because parsing has already cut the value to what the
    // formatter can write.
    EXPECT_EQ(Device::ParseUtc(Device::FormatUtc(*t)).value(), *t);  // round trip
  }
  // Ties the parser to the epoch; a constant shift in both parsing and formatting would pass the
  // round trips.
  EXPECT_EQ(Device::ParseUtc("1970-01-01T00:00:01Z").value(), UtcTime(seconds(1)));
}

TEST(Device, ClockIsInjectable) {
  Device device;
  UtcTime fixed = Device::ParseUtc("2030-01-01T00:00:00Z").value();
  device.SetClock(Device::FixedClock(fixed));
  EXPECT_EQ(device.UtcNow(), fixed);
  EXPECT_EQ(device.UtcNow(), fixed);
  // A null clock brings back the system time. The five seconds allow for a slow machine between
  // the two readings.
  device.SetClock(nullptr);
  auto now = system_clock::now();
  EXPECT_LT(abs(duration_cast<seconds>(device.UtcNow() - now).count()), 5);
}

TEST(Device, OpensOnlyWebAddresses) {
  Device device;
  std::vector<std::string> opened;
  std::vector<std::string> log;
  auto sink =
      core::Log::SetSink([&](core::LogLevel, std::string_view line) { log.emplace_back(line); });
  // Records the address and reports success, so no browser starts and the test can see what got
  // through.
  device.SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(device.OpenURL("https://store.example/details?id=game"));
  EXPECT_TRUE(device.OpenURL("HTTP://example.org"));
  EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(device.OpenURL("intent://scan"));
  // The sink writes to the local `log`, so it has to be replaced before that vector goes away.
  core::Log::SetSink(sink);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/details?id=game",
                                              "HTTP://example.org"}));
  // One line for each of the two refused addresses and none for the accepted ones.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("file:///etc/passwd"), std::string::npos) << log[0];
}

TEST(Device, QuitIsARequestFlag) {
  Device device;
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
}

TEST(Device, ToastsShowOneAtATimeOnRealTime) {
  Device device;
  EXPECT_EQ(device.CurrentToast(0.0), nullptr);
  device.ShowToast("Video is Loading ....", 2.0);
  device.ShowToast("Saved", 0);  // default length
  // Asking for the current toast also moves the queue on, so the times passed in must not go
  // backwards.
  auto text = [&](double now) {
    const platform::DeviceToast* t = device.CurrentToast(now);
    return t ? t->text : std::string("-");
  };
  EXPECT_EQ(text(10.0), "Video is Loading ....");  // its time starts when first drawn
  EXPECT_EQ(text(11.9), "Video is Loading ....");
  // A toast's end is exclusive: shown from 10.0 for 2.0 s, it is gone at 12.0 and the next one
  // starts in that same call. The default length is also 2 s here, so the second ends at 14.0.
  EXPECT_EQ(text(12.0), "Saved");
  EXPECT_EQ(device.CurrentToast(12.5)->shownAt, 12.0);
  EXPECT_EQ(text(13.9), "Saved");
  EXPECT_EQ(text(14.0), "-");
  for (int i = 0; i < 20; ++i) device.ShowToast("t" + std::to_string(i), 1.0);
  int shown = 0;
  // The step equals the toast length, so each pass meets a new toast, and the loop ends when the
  // queue is empty.
  for (double now = 20.0; device.CurrentToast(now); now += 1.0) ++shown;
  EXPECT_EQ(shown, 8);  // a burst is capped
}

}  // namespace
