/*
 * Turns JSON text into values, or into an error that says why not, and writes values back. Both
 * parsers first scan the raw text for its depth, then hand it to nlohmann, which either builds a
 * document or drives a SAX reader that fills flat lists of groups and members. File reading is
 * separate from parsing and bounded by a cap, while writing goes through a temporary file beside
 * the target. The lookups by key share one member search, and the integer conversions share one
 * test for whole numbers.
 */
#include "platform/json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <unordered_map>

namespace platform {
namespace {

// The byte where the nesting first goes past kMaxJsonDepth, if it does. Looked for before the
// parse, in one pass over the text, so such a document is never built at all.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  // Counts the containers open at this point. With a limit of 64, a text of 65 opening brackets
  // fails at index 64, the 65th.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets within strings are text and must not count. A backslash skips the character after
    // it, so an escaped quote does not end the string early.
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero, but the parser stops there with an error of
      // its own.
      --depth;
    }
  }
  return std::nullopt;
}

core::Error TooDeep(std::string_view sourceName, std::size_t at) {
  return core::Fail(std::string(sourceName) + ": invalid JSON at byte " + std::to_string(at) +
                    ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the tag helps no one.
std::string Reason(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    auto end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// Collects a JsonTextGroups as the parser reads: only the top object, its groups and their
// members are looked at; anything nested deeper only marks its member as not a text.
class TextGroupsReader : public nlohmann::json_sax<Json> {
 public:
  // Keeps a reference to `out` and a view of `sourceName`, so both must outlive the reader.
  TextGroupsReader(JsonTextGroups& out, std::string_view sourceName)
      : out_(out), source_(sourceName) {}
  const std::string& error() const { return error_; }

  // Returning true tells the parser to go on. A null pointer stands for any scalar that is not a
  // string.
  bool null() override { return Value(nullptr); }
  bool boolean(bool) override { return Value(nullptr); }
  bool number_integer(number_integer_t) override { return Value(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return Value(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return Value(nullptr); }
  // Passes the parser's own string, so Place can move the text out instead of copying it.
  bool string(string_t& text) override { return Value(&text); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override { return Open('o'); }
  bool start_array(std::size_t) override { return Open('a'); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // A key arrives before its value, so the name is ready when Place needs it. Keys at other depths
  // are ignored.
  bool key(string_t& key) override {
    if (InTop()) groupKey_ = key;
    if (InGroup()) memberKey_ = key;
    return true;
  }
  // Keeps the message for ParseTextGroups; returning false ends the parse.
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    error_ = std::string(source_) + ": invalid JSON at byte " + std::to_string(position) + ": " +
             Reason(e.what());
    return false;
  }

 private:
  // In {"a": {"b": "c"}} the stack is "o" where "a" is read and "oo" where "b" is read. A
  // top-level array matches neither test, so its contents are passed over.
  bool InTop() const { return stack_.size() == 1 && stack_[0] == 'o'; }
  bool InGroup() const { return stack_.size() == 2 && stack_[0] == 'o' && stack_[1] == 'o'; }

  // A value (a container's start included) in the place the stack says.
  void Place(bool container, char kind, std::string* text) {
    if (stack_.empty()) {
      out_.isObject = container && kind == 'o';
    } else if (InTop()) {
      // A repeated group starts again from nothing in its old place: "a" with x, then "b", then
      // "a" with y leaves "a" first, holding only y.
      JsonTextGroup& g = Group(groupKey_);
      g.isObject = container && kind == 'o';
      g.members.clear();
      // These indexes refer to the current group's member list, so they are dropped along with it.
      members_.clear();
    } else if (InGroup()) {
      JsonTextGroup& g = out_.groups[group_];
      // The list's size is the index a new member will get; a known name keeps its old one.
      // Members k=1, m=2, k=3 end up as k=3, m=2.
      auto [at, added] = members_.try_emplace(memberKey_, g.members.size());
      if (added) g.members.push_back({memberKey_, {}, false});
      JsonTextMember& m = g.members[at->second];
      // Both fields are set each time, so a later value of another type also clears an earlier
      // text.
      m.isText = text != nullptr;
      m.text = text ? std::move(*text) : std::string();
    }
  }
  bool Value(std::string* text) {
    Place(false, 0, text);
    return true;
  }
  bool Open(char kind) {
    // Placed before the push, while the stack still describes the parent that this container
    // belongs to.
    Place(true, kind, nullptr);
    stack_.push_back(kind);
    return true;
  }
  bool Close() {
    if (!stack_.empty()) stack_.pop_back();
    return true;
  }
  // Finds or appends the group and makes it the current one, which later members go to through
  // `group_`.
  JsonTextGroup& Group(const std::string& name) {
    auto [at, added] = groups_.try_emplace(name, out_.groups.size());
    if (added) out_.groups.push_back({name, false, {}});
    group_ = at->second;
    return out_.groups[group_];
  }

  JsonTextGroups& out_;
  std::string_view source_;
  std::string error_;
  std::vector<char> stack_;  // 'o' object, 'a' array
  std::string groupKey_, memberKey_;
  // An index rather than a pointer, because appending to the groups can move them in memory.
  std::size_t group_ = 0;
  // Name to position in the output lists: `groups_` covers the whole document, `members_` the
  // current group.
  std::unordered_map<std::string, std::size_t> groups_, members_;
};

}  // namespace

core::Result<JsonTextGroups> ParseTextGroups(std::string_view text, std::string_view sourceName) {
  if (auto at = TooDeepAt(text)) return TooDeep(sourceName, *at);
  JsonTextGroups out;
  TextGroupsReader reader(out, sourceName);
  try {
    // The reader's message is preferred because it carries the byte offset.
    if (!Json::sax_parse(text.begin(), text.end(), &reader))
      return core::Fail(reader.error().empty() ? std::string(sourceName) + ": invalid JSON"
                                               : reader.error());
  } catch (const std::exception& e) {
    return core::Fail(std::string(sourceName) + ": invalid JSON: " + Reason(e.what()));
  }
  return out;
}

core::Result<Json> ParseJson(std::string_view text, std::string_view sourceName) {
  if (auto at = TooDeepAt(text)) return TooDeep(sourceName, *at);
  // parse_error is caught ahead of the general case because it carries a byte offset for the
  // message.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    return core::Fail(std::string(sourceName) + ": invalid JSON at byte " + std::to_string(e.byte) +
                      ": " + Reason(e.what()));
  } catch (const std::exception& e) {
    return core::Fail(std::string(sourceName) + ": invalid JSON: " + Reason(e.what()));
  }
}

core::Result<std::string> ReadTextFile(const std::string& path, const FileCap& cap) {
  namespace fs = std::filesystem;
  const std::string capText = std::to_string(cap.bytes) + " bytes";
  auto tooLarge = [&](const std::string& size) {
    return core::Fail(path + ": too large for " + cap.kind + ": " + size);
  };
  std::error_code ec;
  // The error_code overloads do not throw. A missing path passes the folder and size checks and
  // fails at the open below, which gives the reason.
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return core::Fail(path + ": cannot read: is a folder");
  // A regular file is read in one go at its size (and one byte more, to see it did not grow).
  std::size_t chunk = 64 * 1024;
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > cap.bytes)
      return tooLarge(std::to_string(size) + " bytes, the cap is " + capText);
    // For a 100-byte file the first read asks for 101, gets 100 and meets the end, so the loop
    // runs once.
    if (!ec) chunk = static_cast<std::size_t>(size) + 1;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Fail(path + ": cannot open: " + std::strerror(errno));
  // Never more than one byte past the cap, whatever the file claims or turns out to hold.
  std::string text;
  std::size_t have = 0;
  while (in && have <= cap.bytes) {
    // Stops at one byte past the cap, enough to prove the excess: with a cap of 10 and 8 bytes
    // held, at most 3 more are asked for.
    const std::size_t want = std::min(chunk, cap.bytes + 1 - have);
    text.resize(have + want);
    in.read(text.data() + have, static_cast<std::streamsize>(want));
    have += static_cast<std::size_t>(in.gcount());
    chunk = std::min<std::size_t>(chunk * 2, 4 * 1024 * 1024);
  }
  // The buffer was sized for what was asked, so it is cut to what arrived.
  text.resize(have);
  // Tests bad() and not fail(), since a short last read also sets the fail bit and is the normal
  // way to finish.
  if (in.bad()) return core::Fail(path + ": cannot read: " + std::strerror(errno));
  if (have > cap.bytes) return tooLarge("more than the cap of " + capText);
  return text;
}

core::Result<Json> ReadJsonFile(const std::string& path, const FileCap& cap) {
  auto text = ReadTextFile(path, cap);
  if (!text) return core::Fail(text.error());
  return ParseJson(text.value(), path);
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

core::Result<void> WriteJsonFile(const std::string& path, const Json& value, int indent) {
  std::string temp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return core::Fail(path + ": cannot write: " + std::strerror(errno));
    out << DumpJson(value, indent) << '\n';
    // Pushes buffered data out now, so a write error shows in the check below; the destructor
    // would hide it.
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

// The pointer leads into `object` and holds only while that value lives and is not changed.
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

// Integers are accepted too, but beyond 2^53 they may be rounded: 9007199254740993 comes back as
// 9007199254740992.
std::optional<double> JsonNumber(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m || !m->is_number()) return std::nullopt;
  return m->get<double>();
}

namespace {

std::optional<std::int64_t> WholeNumber(const Json& m) {
  // nlohmann counts unsigned values as integers too, so they are excluded here and get the range
  // check below. A parsed 5 is unsigned, a parsed -5 is not.
  if (m.is_number_integer() && !m.is_number_unsigned()) return m.get<std::int64_t>();
  if (m.is_number_unsigned()) {
    auto u = m.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (m.is_number_float()) {
    // 3.0 gives 3 and 3.5 gives nothing. The range test is written as a negation so that NaN,
    // which fails every comparison, is turned away as well.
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

// Numbers are not taken as booleans, so 0 and 1 give an empty result.
std::optional<bool> JsonBool(const Json& object, std::string_view key) {
  const Json* m = JsonMember(object, key);
  if (!m || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

// Guards the range, not the precision: 0.1 becomes the nearest float and 1e-300 becomes 0.
std::optional<float> JsonToFloat(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // Tested before the cast: a double outside float's range does not convert.
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> JsonToInt(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const auto wide = WholeNumber(value);
  // Compared at 64 bits before narrowing, so a value too large for int is refused instead of
  // wrapping. 2147483647.0 still passes, as a whole number that fits.
  if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*wide);
}

}  // namespace platform
