/*
 * Packs level files and pictures into one signed byte string, checks such a string, and unpacks it
 * to a folder. Verify does the checking and fills the bundle, so Data and ExtractTo rely on its
 * paths, offsets and sizes without testing them again. Build writes the layout that Verify reads
 * and shares its path rule, while NewKeyPair and PublicKeyOf supply the hex keys the two take.
 */
#include "platform/content_bundle.h"

#include <sodium.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/json.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'L', 'U', 'M', 'I', 'V', 'O', 'B', '1'};
constexpr std::size_t kHeader = sizeof kMagic + crypto_sign_BYTES + 4;

// sodium_init returns 0 on first success, 1 when already initialised and -1 on failure, so >= 0
// accepts both good results. The outcome is kept, and a failed start is not tried again.
bool SodiumReady() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = sodium_init() >= 0; });
  return ok;
}

// Succeeds just when the text has exactly two digits per output byte. No ignored characters and no
// end pointer are passed, so a space, colon or other stray character makes the decode fail instead
// of being skipped or ending it early.
bool FromHex(const std::string& hex, unsigned char* out, std::size_t size) {
  if (hex.size() != size * 2) return false;
  std::size_t written = 0;
  return sodium_hex2bin(out, size, hex.data(), hex.size(), nullptr, &written, nullptr) == 0 &&
         written == size;
}

std::string ToHex(const unsigned char* data, std::size_t size) {
  // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 characters here; the zero
  // is then popped to leave 64.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), data, size);
  hex.pop_back();
  return hex;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

bool ContentBundle::IsSafeEntryPath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.' || c == '/';
    if (!plain) return false;
  }
  // Exactly "folder/name.ext": one level, no empty, "." or ".." segment.
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos || path.find('/', slash + 1) != std::string_view::npos)
    return false;
  const std::string_view folder = path.substr(0, slash), name = path.substr(slash + 1);
  // A leading dot is refused, which covers ".", ".." and a bare ".json": "packs/a.json" passes,
  // "packs/.json" does not.
  if (name.empty() || name[0] == '.') return false;
  if (folder == "packs") return EndsWith(name, ".json") && name.size() > 5;
  if (folder == "pictures") return EndsWith(name, ".png") && name.size() > 4;
  return false;
}

core::Result<ContentBundle> ContentBundle::Verify(std::string bytes,
                                                  const std::string& publicKeyHex,
                                                  const std::string& source,
                                                  const BundleLimits& limits) {
  auto fail = [&](const std::string& why) { return core::Fail(source + ": " + why); };
  if (!SodiumReady()) return fail("the signature library could not start");
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  if (!FromHex(publicKeyHex, key, sizeof key))
    return fail(
        "no valid public key to check it with (the project configuration needs 64 hex digits)");
  if (bytes.size() > limits.maxBytes)
    return fail("too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                std::to_string(limits.maxBytes) + ")");
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a content bundle (truncated or another kind of file)");
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* signature = data + sizeof kMagic;
  const unsigned char* signedPart = signature + crypto_sign_BYTES;
  const std::size_t signedSize = bytes.size() - sizeof kMagic - crypto_sign_BYTES;
  if (crypto_sign_verify_detached(signature, signedPart, signedSize, key) != 0)
    return fail(
        "signature does not match (damaged, truncated or not made by us); nothing in it was used");

  // Signed by us from here on; still checked, so a mistake in the tool cannot reach the disk.
  const std::uint32_t manifestSize =
      std::uint32_t(signedPart[0]) | std::uint32_t(signedPart[1]) << 8 |
      std::uint32_t(signedPart[2]) << 16 | std::uint32_t(signedPart[3]) << 24;
  // The length bytes 2C 01 00 00 give 300. Comparing with what is left after the header, instead
  // of adding to the claimed size, avoids overflow, and the header check above keeps the
  // subtraction from wrapping.
  if (manifestSize > limits.maxManifestBytes || manifestSize > bytes.size() - kHeader)
    return fail("manifest size " + std::to_string(manifestSize) + " is out of range");
  auto manifest =
      ParseJson(std::string_view(bytes).substr(kHeader, manifestSize), source + " manifest");
  if (!manifest) return core::Fail(manifest.error());
  if (JsonInt(manifest.value(), "format") != 1) return fail("manifest: format must be 1");
  const Json* list = JsonMember(manifest.value(), "entries");
  if (!list || !list->is_array()) return fail("manifest: entries must be a list");
  if (list->size() > limits.maxEntries)
    return fail("manifest: " + std::to_string(list->size()) + " entries, at most " +
                std::to_string(limits.maxEntries));
  ContentBundle bundle;
  // Entry data starts right behind the manifest: a 76-byte header and a 300-byte manifest put the
  // first entry at 376, and if that one has 50 bytes the next starts at 426.
  std::uint64_t offset = kHeader + manifestSize;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = "entry " + std::to_string(i + 1);
    auto path = JsonString((*list)[i], "path");
    auto size = JsonInt((*list)[i], "size");
    if (!path) return fail(where + ": path must be a text");
    if (!IsSafeEntryPath(*path))
      return fail(
          where + ": path " + *path +
          " is not allowed (only packs/NAME.json and pictures/NAME.png inside the content folder)");
    if (!seen.insert(*path).second) return fail(where + ": path " + *path + " appears twice");
    if (!size || *size < 0 || static_cast<std::uint64_t>(*size) > limits.maxEntryBytes)
      return fail(where + " (" + *path + "): size must be 0 to " +
                  std::to_string(limits.maxEntryBytes));
    if (offset + static_cast<std::uint64_t>(*size) > bytes.size())
      return fail(where + " (" + *path + "): runs past the end of the file (truncated)");
    bundle.entries_.push_back({*path, offset, static_cast<std::uint64_t>(*size)});
    offset += static_cast<std::uint64_t>(*size);
  }
  if (offset != bytes.size())
    return fail(std::to_string(bytes.size() - offset) + " bytes after the last entry");
  // Entries hold offsets, not pointers, so they stay right when the bytes move into the bundle or
  // the bundle itself is moved.
  bundle.bytes_ = std::move(bytes);
  return bundle;
}

// The view points into this bundle's own bytes, so it must not outlive the bundle, and `e` must be
// one of its entries.
std::string_view ContentBundle::Data(const BundleEntry& e) const {
  return std::string_view(bytes_).substr(static_cast<std::size_t>(e.offset),
                                         static_cast<std::size_t>(e.size));
}

core::Result<void> ContentBundle::ExtractTo(const std::string& folder) const {
  std::error_code ec;
  const fs::path target(folder);
  const fs::path fresh = target.string() + ".new";
  const fs::path old = target.string() + ".old";
  fs::remove_all(fresh, ec);
  for (const BundleEntry& e : entries_) {
    const fs::path file = fresh / e.path;  // checked: folder/name under the fresh folder
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string_view data = Data(e);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    // Tested after close, since buffered data may be written out just then. A folder that could
    // not be created shows up here as well, as a file that failed to open.
    if (!out) {
      fs::remove_all(fresh, ec);
      return core::Fail("cannot write " + file.string());
    }
  }
  // A bundle without entries has created no folder yet, and the rename below needs one.
  fs::create_directories(fresh, ec);
  // A leftover from an earlier run would block renaming the current folder to this name.
  fs::remove_all(old, ec);
  if (fs::exists(target)) fs::rename(target, old, ec);
  if (ec) return core::Fail("cannot replace " + folder + ": " + ec.message());
  fs::rename(fresh, target, ec);
  // The previous folder already sits at the .old name, so it is moved back before the error is
  // reported; `back` keeps that attempt from overwriting the error in `ec`.
  if (ec) {
    std::error_code back;
    fs::rename(old, target, back);
    return core::Fail("cannot replace " + folder + ": " + ec.message());
  }
  fs::remove_all(old, ec);
  return {};
}

core::Result<std::string> ContentBundle::Build(
    const std::vector<std::pair<std::string, std::string>>& files,
    const std::string& secretSeedHex) {
  if (!SodiumReady()) return core::Fail("the signature library could not start");
  unsigned char seed[crypto_sign_SEEDBYTES];
  if (!FromHex(secretSeedHex, seed, sizeof seed))
    return core::Fail("the secret key must be 64 hex digits");
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, seed);
  // The key pair is derived, so the seed copy is wiped; sodium_memzero is used because a plain
  // memset may be optimised away.
  sodium_memzero(seed, sizeof seed);

  Json manifest = Json::object();
  manifest["format"] = 1;
  manifest["entries"] = Json::array();
  for (const auto& [path, data] : files) {
    if (!IsSafeEntryPath(path)) return core::Fail(path + ": not a path a bundle may carry");
    manifest["entries"].push_back({{"path", path}, {"size", data.size()}});
  }
  const std::string m = DumpJson(manifest);
  std::string body;
  const auto n = static_cast<std::uint32_t>(m.size());
  // Little-endian whatever the processor's byte order: 300 gives 2C 01 00 00, as Verify reads it.
  for (int i = 0; i < 4; ++i) body += static_cast<char>((n >> (8 * i)) & 0xff);
  body += m;
  for (const auto& f : files) body += f.second;

  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(body.data()),
                       body.size(), sk);
  sodium_memzero(sk, sizeof sk);
  std::string out(kMagic, sizeof kMagic);
  out.append(reinterpret_cast<const char*>(signature), sizeof signature);
  out += body;
  return out;
}

std::pair<std::string, std::string> ContentBundle::NewKeyPair() {
  if (!SodiumReady()) return {};
  unsigned char seed[crypto_sign_SEEDBYTES];
  randombytes_buf(seed, sizeof seed);
  std::string seedHex = ToHex(seed, sizeof seed);
  sodium_memzero(seed, sizeof seed);
  // The public key comes first in the pair, derived from the seed's hex so it matches what
  // PublicKeyOf gives for it later.
  return {PublicKeyOf(seedHex), seedHex};
}

std::string ContentBundle::PublicKeyOf(const std::string& secretSeedHex) {
  if (!SodiumReady()) return {};
  unsigned char seed[crypto_sign_SEEDBYTES];
  if (!FromHex(secretSeedHex, seed, sizeof seed)) return {};
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, seed);
  sodium_memzero(seed, sizeof seed);
  sodium_memzero(sk, sizeof sk);
  return ToHex(pk, sizeof pk);
}

}  // namespace platform
