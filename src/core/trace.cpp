/*
 * Builds one event as a line of JSON text and passes it to the installed sink. Emit writes the
 * type, the time if a clock is set, then the fields in the order given, using AppendNumber and
 * AppendString for everything that needs formatting or escaping. SetSink keeps enabled_ in step
 * with the sink, so Emit never calls an empty one.
 */
#include "core/trace.h"

#include <cmath>
#include <cstdio>

namespace core {

namespace {
// A function-local static is built on first use, so it is ready even for a call made during static
// initialization.
Trace::Sink& SinkSlot() {
  static Trace::Sink sink;
  return sink;
}
Trace::Clock& ClockSlot() {
  static Trace::Clock clock;
  return clock;
}
}  // namespace

bool Trace::enabled_ = false;

void Trace::SetSink(Sink sink) {
  SinkSlot() = std::move(sink);
  enabled_ = static_cast<bool>(SinkSlot());
}

void Trace::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

void Trace::AppendNumber(std::string& out, double v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Integral values print without a fraction; others with enough digits to read back.
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.6g", v);
  out += buf;
}

void Trace::AppendString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Trace::Emit(std::string_view type, std::initializer_list<TraceField> fields) {
  if (!enabled_) return;
  std::string line = "{\"type\":";
  AppendString(line, type);
  if (ClockSlot()) {
    line += ",\"t\":";
    const double t = std::round(ClockSlot()() * 1e4) / 1e4;
    AppendNumber(line, t);
  }
  for (const TraceField& f : fields) {
    line += ',';
    AppendString(line, f.key);
    line += ':';
    switch (f.kind) {
      case TraceField::Kind::Int:
        line += std::to_string(f.i);
        break;
      case TraceField::Kind::Number:
        AppendNumber(line, f.d);
        break;
      case TraceField::Kind::Bool:
        line += f.b ? "true" : "false";
        break;
      case TraceField::Kind::Text:
        AppendString(line, f.s);
        break;
      case TraceField::Kind::Raw:
        line += f.s;
        break;
    }
  }
  line += '}';
  SinkSlot()(line);
}

}  // namespace core
