#pragma once
// The project configuration (assets/config/project.json): the identities the build and the
// services need. Read-only at run time; every reader takes the Android variant, on every
// platform. `Services` holds the addresses and the content key our own services use.
#include <string>

#include "core/result.h"
#include "platform/json.h"

struct KeyData {
  struct KeyRecord {
    std::string CurrentAccountName;
    std::string AccountUrl;  // the maker's page in the store (the menu's More)
  } Key;
};

struct General {
  std::string CompanyName, ProdutName;
  std::string BundleIdentifier, Version;
  int BundleVersionCode = 1;
  std::string AdmobAppId, Rewarded, SecondaryAppId;
  std::string IntersitialTag, RewardedTag;
  std::string TextPath;  // assets-relative path of the privacy policy text, without ".txt"
  std::string LocalizatorPath;
};

class ProjectConfig {
 public:
  virtual ~ProjectConfig() = default;
  bool ApplyKeyOnStart = true;
  bool ApplyInfoOnStart = false;
  ::General General;
  // Build tooling only; nothing to do in the game.
  virtual void Apply() {}
};

// Addresses of our own services (empty: the service is off) and the content signing key.
struct ServicesConfig {
  std::string StoreHost = "https://play.google.com";  // + "/store/apps/details?id=" + id
  std::string PrivacyUrl;          // the full policy on the web, linked from the consent window
  std::string AnalyticsCollector;  // https address receiving event batches
  std::string PromotionHost;       // cross-promotion service, + "/api/startscreen/..."
  std::string BundleUrl;           // the content bundle
  std::string BundlePublicKey;     // Ed25519 public key, 64 hex digits
  double BundleTimeoutSeconds = 20;
  std::size_t BundleMaxBytes = 16 * 1024 * 1024;
};

class AndroidProjectConfig : public ProjectConfig {
 public:
  struct AndroidRecord {
    bool CustomKeyStore = false;
    ::KeyData KeyData;
    bool EnableKestro = false;
    std::string KestroId;
    bool EnableServices = false;
    std::string PlayServicesId;
  } Android;
  ServicesConfig Services;

  // Fails naming the file and the field.
  static core::Result<AndroidProjectConfig> Load(const std::string& path);
  // The same from a parsed document; `path` names it in messages.
  static core::Result<AndroidProjectConfig> Parse(const platform::Json& root,
                                                  const std::string& path);
  // <assets>/config/project.json, read once; on error the defaults with one log line.
  static const AndroidProjectConfig& Get();
  static void Set(const AndroidProjectConfig& config);  // tests

  // The game's page in the store.
  std::string StoreUrl() const;
};

class IOSProjectConfig : public ProjectConfig {
 public:
  struct IOSRecord {
  } IOS;
};
