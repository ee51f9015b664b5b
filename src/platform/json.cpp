#include "platform/json.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the tag helps no one.
std::string Reason(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    auto end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

}  // namespace

core::Result<Json> ParseJson(std::string_view text, std::string_view sourceName) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    return core::Fail(std::string(sourceName) + ": invalid JSON at byte " + std::to_string(e.byte) +
                      ": " + Reason(e.what()));
  } catch (const std::exception& e) {
    return core::Fail(std::string(sourceName) + ": invalid JSON: " + Reason(e.what()));
  }
}

core::Result<std::string> ReadTextFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return core::Fail(path + ": cannot read: is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Fail(path + ": cannot open: " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return core::Fail(path + ": cannot read: " + std::strerror(errno));
  return text;
}

core::Result<Json> ReadJsonFile(const std::string& path) {
  auto text = ReadTextFile(path);
  if (!text) return core::Fail(text.error());
  return ParseJson(text.value(), path);
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

core::Result<void> WriteJsonFile(const std::string& path, const Json& value, int indent) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return core::Fail(path + ": cannot write: " + std::strerror(errno));
    out << DumpJson(value, indent) << '\n';
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return core::Fail(path + ": cannot write: " + std::strerror(errno));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return core::Fail(path + ": cannot replace: " + ec.message());
  }
  return {};
}

const Json* JsonMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> JsonString(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get_ref<const std::string&>();
}

std::optional<double> JsonNumber(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m || !m->is_number()) return std::nullopt;
  return m->get<double>();
}

namespace {

std::optional<std::int64_t> WholeNumber(const Json& m) {
  if (m.is_number_integer() && !m.is_number_unsigned()) return m.get<std::int64_t>();
  if (m.is_number_unsigned()) {
    auto u = m.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (m.is_number_float()) {
    double d = m.get<double>();
    // 3.0 written by a tool is still a whole number; 9.2e18 and up does not fit.
    if (!(d > -9.2e18 && d < 9.2e18) || std::trunc(d) != d) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> JsonInt(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m) return std::nullopt;
  return WholeNumber(*m);
}

std::optional<bool> JsonBool(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

std::optional<float> JsonToFloat(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // Tested before the cast: a double outside float's range does not convert.
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> JsonToInt(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const auto wide = WholeNumber(value);
  if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*wide);
}

}  // namespace platform
