#pragma once
// Content bundles: downloaded extra levels and their pictures in one signed file.
//
//   "LUMIVOB1"                       8 bytes
//   Ed25519 signature                64 bytes, over everything that follows
//   manifest length                  4 bytes, little-endian
//   manifest                         JSON: {"format":1,"entries":[{"path":..,"size":..},..]}
//   the entries' bytes               in manifest order, nothing after the last
//
// Nothing of a bundle is read before its signature checks out against the project's public
// key; then every entry must be a plain relative path under "packs/" (.json) or "pictures/"
// (.png), and every size must fit the limits and add up to the file exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace platform {

struct BundleLimits {
  std::size_t maxBytes = 16 * 1024 * 1024;  // the whole file
  std::size_t maxEntries = 256;
  std::size_t maxEntryBytes = 8 * 1024 * 1024;
  std::size_t maxManifestBytes = 64 * 1024;
};

struct BundleEntry {
  std::string path;  // e.g. "packs/cats.json", "pictures/cat_1.png"
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

class ContentBundle {
 public:
  // Checks the signature first, then the manifest and the sizes; errors name `source` and
  // the reason ("signature does not match", "entry 3: path ../x leaves the content folder").
  static core::Result<ContentBundle> Verify(std::string bytes, const std::string& publicKeyHex,
                                            const std::string& source,
                                            const BundleLimits& limits = {});
  const std::vector<BundleEntry>& Entries() const { return entries_; }
  std::string_view Data(const BundleEntry& e) const;
  // Writes every entry under `folder`, replacing its previous contents only when every
  // file was written (a new folder beside it, then renamed into place).
  core::Result<void> ExtractTo(const std::string& folder) const;

  // The writer (the bundle tool and tests): files as (path, bytes), the 32-byte secret seed
  // as 64 hex digits. Paths are checked as the reader checks them.
  static core::Result<std::string> Build(
      const std::vector<std::pair<std::string, std::string>>& files,
      const std::string& secretSeedHex);
  // A fresh key pair as hex: {public key (64 digits), secret seed (64 digits)}.
  static std::pair<std::string, std::string> NewKeyPair();
  // The public key of a secret seed, empty when the seed is not 64 hex digits.
  static std::string PublicKeyOf(const std::string& secretSeedHex);

  // Whether a manifest path is one a bundle may carry (no "..", no absolute path, no
  // backslash, known folder and extension, plain characters only).
  static bool IsSafeEntryPath(std::string_view path);

 private:
  std::string bytes_;
  std::vector<BundleEntry> entries_;
};

}  // namespace platform
