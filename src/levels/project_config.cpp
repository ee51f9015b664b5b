/*
 * Turns the project's JSON file into an AndroidProjectConfig and keeps one copy of it for the
 * whole process. Load reads the file and passes the document to Parse, which fills the General,
 * Android and Services sections through a single Reader. The Reader remembers the first error, so
 * Parse can ask for field after field and test for failure once at the end. Get loads the shared
 * copy on first use and Set replaces it; after an early Set, Get never reads the file.
 */
#include "levels/project_config.h"

#include <optional>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/json.h"

namespace {

using platform::Json;

// Reads the members that are present; a member of the wrong type is an error naming it.
class Reader {
 public:
  Reader(const std::string& file) : file_(file) {}
  // Empty while all is well. The first failure fills it and turns every later read into a no-op,
  // so the message names the earliest bad field in the order Parse asks for them.
  std::string error;

  void Text(const Json& o, const char* key, std::string& out, const std::string& where) {
    const Json* m = platform::JsonMember(o, key);
    // Returning early leaves `out` untouched: an absent member keeps the default from the struct.
    if (!m || !error.empty()) return;
    if (!m->is_string()) return Fail(where + key, "a text");
    out = m->get<std::string>();
  }
  void Flag(const Json& o, const char* key, bool& out, const std::string& where) {
    const Json* m = platform::JsonMember(o, key);
    if (!m || !error.empty()) return;
    if (!m->is_boolean()) return Fail(where + key, "true or false");
    out = m->get<bool>();
  }
  template <typename T>
  void Number(const Json& o, const char* key, T& out, const std::string& where, double lo,
              double hi) {
    const Json* m = platform::JsonMember(o, key);
    if (!m || !error.empty()) return;
    // Both bounds are allowed values. The test runs on the double, before the cast, so with bounds
    // that fit T no out-of-range value is converted. A fraction passes and is cut for an integer
    // T: 1.9 becomes 1.
    if (!m->is_number() || m->get<double>() < lo || m->get<double>() > hi)
      return Fail(where + key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<T>(m->get<double>());
  }
  const Json& Object(const Json& o, const char* key, const std::string& where) {
    // Static because the caller receives a reference. A section that is absent or of the wrong
    // type reads as an object without members, so callers need no null test.
    static const Json empty = Json::object();
    const Json* m = platform::JsonMember(o, key);
    if (!m || !error.empty()) return empty;
    if (!m->is_object()) {
      Fail(where + key, "an object");
      return empty;
    }
    return *m;
  }

 private:
  void Fail(const std::string& field, const std::string& want) {
    if (error.empty()) error = file_ + ": " + field + " must be " + want;
  }
  std::string file_;
};

// An empty optional means neither Get nor Set has run yet. The function-local static is built at
// the first call, whatever the order in which other statics are initialised.
std::optional<AndroidProjectConfig>& Current() {
  static std::optional<AndroidProjectConfig> config;
  return config;
}

bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  // The cast matters: isxdigit is undefined for a negative argument, which a plain char above 0x7F
  // can be.
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

core::Result<AndroidProjectConfig> AndroidProjectConfig::Load(const std::string& path) {
  auto doc = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!doc) return core::Fail(doc.error());
  return Parse(doc.value(), path);
}

core::Result<AndroidProjectConfig> AndroidProjectConfig::Parse(const Json& root,
                                                               const std::string& path) {
  if (!root.is_object()) return core::Fail(path + ": must hold one object");
  AndroidProjectConfig c;
  Reader r(path);
  r.Flag(root, "ApplyKeyOnStart", c.ApplyKeyOnStart, "");
  r.Flag(root, "ApplyInfoOnStart", c.ApplyInfoOnStart, "");
  // Refers into `root` or to the Reader's static empty object, so it is valid only as long as the
  // document is.
  const Json& g = r.Object(root, "General", "");
  const std::string gw = "General.";
  r.Text(g, "CompanyName", c.General.CompanyName, gw);
  r.Text(g, "ProdutName", c.General.ProdutName, gw);
  r.Text(g, "BundleIdentifier", c.General.BundleIdentifier, gw);
  r.Text(g, "Version", c.General.Version, gw);
  // The upper bound lies below 2147483647, so the value fits a 32-bit int.
  r.Number(g, "BundleVersionCode", c.General.BundleVersionCode, gw, 1, 2100000000);
  r.Text(g, "AdmobAppId", c.General.AdmobAppId, gw);
  r.Text(g, "Rewarded", c.General.Rewarded, gw);
  r.Text(g, "SecondaryAppId", c.General.SecondaryAppId, gw);
  r.Text(g, "IntersitialTag", c.General.IntersitialTag, gw);
  r.Text(g, "RewardedTag", c.General.RewardedTag, gw);
  r.Text(g, "TextPath", c.General.TextPath, gw);
  r.Text(g, "LocalizatorPath", c.General.LocalizatorPath, gw);
  const Json& a = r.Object(root, "Android", "");
  const std::string aw = "Android.";
  r.Flag(a, "CustomKeyStore", c.Android.CustomKeyStore, aw);
  // Two steps down in one go: without KeyData the inner call returns the empty object, Key is then
  // absent from that too, and both texts below keep their defaults.
  const Json& key = r.Object(r.Object(a, "KeyData", aw), "Key", aw + "KeyData.");
  r.Text(key, "CurrentAccountName", c.Android.KeyData.Key.CurrentAccountName, aw + "KeyData.Key.");
  r.Text(key, "AccountUrl", c.Android.KeyData.Key.AccountUrl, aw + "KeyData.Key.");
  r.Flag(a, "EnableKestro", c.Android.EnableKestro, aw);
  r.Text(a, "KestroId", c.Android.KestroId, aw);
  r.Flag(a, "EnableServices", c.Android.EnableServices, aw);
  r.Text(a, "PlayServicesId", c.Android.PlayServicesId, aw);
  const Json& s = r.Object(root, "Services", "");
  const std::string sw = "Services.";
  r.Text(s, "StoreHost", c.Services.StoreHost, sw);
  r.Text(s, "PrivacyUrl", c.Services.PrivacyUrl, sw);
  r.Text(s, "AnalyticsCollector", c.Services.AnalyticsCollector, sw);
  r.Text(s, "PromotionHost", c.Services.PromotionHost, sw);
  r.Text(s, "BundleUrl", c.Services.BundleUrl, sw);
  r.Text(s, "BundlePublicKey", c.Services.BundlePublicKey, sw);
  r.Number(s, "BundleTimeoutSeconds", c.Services.BundleTimeoutSeconds, sw, 1, 600);
  r.Number(s, "BundleMaxBytes", c.Services.BundleMaxBytes, sw, 1024, 256.0 * 1024 * 1024);
  // The one test for all the reads above; it drops the partly filled record, so a caller gets a
  // complete configuration or an error.
  if (!r.error.empty()) return core::Fail(r.error);
  // An empty key is accepted; the digits are checked only when a key is given.
  if (!c.Services.BundlePublicKey.empty() && !IsHex64(c.Services.BundlePublicKey))
    return core::Fail(path + ": Services.BundlePublicKey must be 64 hexadecimal digits");
  return c;
}

const AndroidProjectConfig& AndroidProjectConfig::Get() {
  auto& current = Current();
  if (!current) {
    auto loaded = Load(platform::AssetsPath() + "/config/project.json");
    if (!loaded) core::Log::Error(loaded.error() + " (the built-in project values are used)");
    // A failed load stores the defaults as well, so later calls neither read the file again nor
    // repeat the log line.
    current = loaded ? std::move(loaded.value()) : AndroidProjectConfig{};
  }
  return *current;
}

void AndroidProjectConfig::Set(const AndroidProjectConfig& config) { Current() = config; }

std::string AndroidProjectConfig::StoreUrl() const {
  // The path brings its own leading slash, so StoreHost must be given without a trailing one.
  return Services.StoreHost + "/store/apps/details?id=" + General.BundleIdentifier;
}
