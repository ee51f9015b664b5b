#pragma once
// The simulator's event stream: one JSON object per line ("type", game time "t", then the
// fields) to a sink the app installs. Off by default; callers that build costly fields test
// Enabled() first, so a normal run pays one branch per event.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace core {

// One "key": value pair. Raw holds JSON text written as is (arrays, objects).
struct TraceField {
  enum class Kind { Int, Number, Bool, Text, Raw };
  TraceField(std::string_view k, int v) : key(k), kind(Kind::Int), i(v) {}
  TraceField(std::string_view k, long v) : key(k), kind(Kind::Int), i(v) {}
  TraceField(std::string_view k, long long v) : key(k), kind(Kind::Int), i(v) {}
  TraceField(std::string_view k, unsigned v) : key(k), kind(Kind::Int), i(v) {}
  TraceField(std::string_view k, unsigned long v)
      : key(k), kind(Kind::Int), i(static_cast<long long>(v)) {}
  TraceField(std::string_view k, double v) : key(k), kind(Kind::Number), d(v) {}
  TraceField(std::string_view k, float v) : key(k), kind(Kind::Number), d(v) {}
  TraceField(std::string_view k, bool v) : key(k), kind(Kind::Bool), b(v) {}
  TraceField(std::string_view k, std::string_view v) : key(k), kind(Kind::Text), s(v) {}
  TraceField(std::string_view k, const char* v) : key(k), kind(Kind::Text), s(v) {}
  TraceField(std::string_view k, const std::string& v) : key(k), kind(Kind::Text), s(v) {}
  static TraceField Raw(std::string_view k, std::string_view json) {
    TraceField f(k, json);
    f.kind = Kind::Raw;
    return f;
  }

  std::string_view key;
  Kind kind;
  long long i = 0;
  double d = 0;
  bool b = false;
  std::string_view s;
};

class Trace {
 public:
  using Sink = std::function<void(std::string_view line)>;
  using Clock = std::function<double()>;

  // nullptr switches the stream off.
  static void SetSink(Sink sink);
  // Game time written as "t" in every event (none when unset).
  static void SetClock(Clock clock);
  static bool Enabled() { return enabled_; }
  static void Emit(std::string_view type, std::initializer_list<TraceField> fields = {});

  // JSON helpers for Raw fields.
  static void AppendNumber(std::string& out, double v);
  static void AppendString(std::string& out, std::string_view s);

 private:
  static bool enabled_;
};

}  // namespace core
