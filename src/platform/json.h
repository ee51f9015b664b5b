#pragma once
// The JSON reader and writer. `Json` is a document value that keeps object members in file
// order (texts and configs read back the way they were authored). Everything here answers a
// Result or an empty optional instead of throwing; errors name the source and the byte offset.
// No engine in here: the level data and the authoring tools read through it too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "platform/file_caps.h"

namespace platform {

// Json's own at() and get<T>() throw on a wrong type: test the type first or use the
// member helpers at the end of this header.
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects any reader accepts. Nothing the game reads comes near
// it; a document nested tens of thousands deep would otherwise exhaust the stack wherever a
// value is copied, compared or written.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; on error the message names `sourceName`, the byte offset and the reason.
core::Result<Json> ParseJson(std::string_view text, std::string_view sourceName);
// Reads and parses a whole file of at most `cap` bytes; errors name the file.
core::Result<Json> ReadJsonFile(const std::string& path, const FileCap& cap);
// The same file reading without the parse, for readers that parse the text themselves. The size
// is checked before anything is read; a file whose size cannot be told (a pipe, a device) is
// read no further than the cap.
core::Result<std::string> ReadTextFile(const std::string& path, const FileCap& cap);
// A document of the shape {"group": {"key": "text", ...}, ...} (the texts file) read without
// building it, which is several times quicker for a large file. Groups and members come in
// file order; a repeated name keeps its first place and its last value, as ParseJson reads it.
// What has another shape is kept as such, for the reader to name: a group that is not an
// object, a member that is not a string.
struct JsonTextMember {
  std::string key;
  std::string text;
  bool isText = false;
};
struct JsonTextGroup {
  std::string name;
  bool isObject = false;
  std::vector<JsonTextMember> members;
};
struct JsonTextGroups {
  bool isObject = false;  // the document itself
  std::vector<JsonTextGroup> groups;
};
// Fails as ParseJson does on text that is not JSON.
core::Result<JsonTextGroups> ParseTextGroups(std::string_view text, std::string_view sourceName);

// Writes through a temporary file and a rename, so a crash never leaves half a file.
// indent < 0 writes one line. Invalid UTF-8 in strings is replaced, never an error.
core::Result<void> WriteJsonFile(const std::string& path, const Json& value, int indent = 2);
// Serialises without throwing (invalid UTF-8 is replaced); indent < 0 gives one line.
std::string DumpJson(const Json& value, int indent = -1);

// Member lookups that never throw: empty when `object` is not an object, the member is
// missing or it has another type.
const Json* JsonMember(const Json& object, std::string_view key);
std::optional<std::string> JsonString(const Json& object, std::string_view key);
std::optional<double> JsonNumber(const Json& object, std::string_view key);
std::optional<std::int64_t> JsonInt(const Json& object,
                                    std::string_view key);  // integral numbers only
std::optional<bool> JsonBool(const Json& object, std::string_view key);

// Numbers checked after the conversion the game makes: empty when `value` is not a number or
// its value does not survive (2147483648 as an int, 1e300 as a float).
std::optional<float> JsonToFloat(const Json& value);  // finite in float
std::optional<int> JsonToInt(const Json& value);      // whole and within int

}  // namespace platform
