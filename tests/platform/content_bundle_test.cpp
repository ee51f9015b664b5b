// Signed content bundles: what is accepted, and every way a bad one is refused before use.
#include "platform/content_bundle.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json.h"

using platform::ContentBundle;
namespace fs = std::filesystem;

namespace {

// One file for each allowed folder. The picture is only a PNG signature followed by filler, with
// zero-free text in the pack and raw bytes in the picture, so both kinds of content pass through
// the bundle.
const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"packs/cats.json", R"({"blockName":"Cats","levels":[]})"},
    {"pictures/cat_1.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, 'p')},
};

// A bundle signed with `seedHex` around a hand-written manifest and body: how a bundle made by
// someone else's tool (or a broken one of ours) looks.
std::string SignedRaw(const std::string& manifest, const std::string& data,
                      const std::string& seedHex) {
  // Libsodium derives the key pair from the seed, so the same hex seed gives the same keys as the
  // fixture's. The public half is needed only because the call writes it.
  unsigned char seed[crypto_sign_SEEDBYTES], pk[crypto_sign_PUBLICKEYBYTES],
      sk[crypto_sign_SECRETKEYBYTES];
  sodium_hex2bin(seed, sizeof seed, seedHex.data(), seedHex.size(), nullptr, nullptr, nullptr);
  crypto_sign_seed_keypair(pk, sk, seed);
  std::string body;
  // The manifest's length goes first as four bytes, lowest first: 300 is 0x012c and becomes 2c 01
  // 00 00.
  for (int i = 0; i < 4; ++i) body += char((manifest.size() >> (8 * i)) & 0xff);
  body += manifest + data;
  unsigned char sig[crypto_sign_BYTES];
  // The signature covers the length, the manifest and the data together, but not the eight-byte
  // mark in front. The finished layout is mark, 64 signature bytes, length, manifest, data.
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(body.data()),
                       body.size(), sk);
  return "LUMIVOB1" + std::string(reinterpret_cast<char*>(sig), sizeof sig) + body;
}

class ContentBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // sodium_init returns 1 when it has already run, which is fine here; only a negative result is
    // a failure.
    ASSERT_GE(sodium_init(), 0);
    std::tie(publicKey_, secret_) = ContentBundle::NewKeyPair();
    folder_ = fs::temp_directory_path() / ("lumivo-bundle-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Calls value() without a check, so it relies on Build accepting kFiles and the fresh secret.
  std::string Good() { return ContentBundle::Build(kFiles, secret_).value(); }

  std::string publicKey_, secret_;
  fs::path folder_;
};

TEST_F(ContentBundleTest, AGoodBundleUnpacksIntoTheContentFolderAndReplacesTheOldOne) {
  EXPECT_EQ(ContentBundle::PublicKeyOf(secret_), publicKey_);
  auto bundle = ContentBundle::Verify(Good(), publicKey_, "good.lvb");
  ASSERT_TRUE(bundle) << bundle.error();
  ASSERT_EQ(bundle.value().Entries().size(), 2u);
  EXPECT_EQ(bundle.value().Data(bundle.value().Entries()[0]), kFiles[0].second);

  const fs::path content = folder_ / "content";
  fs::create_directories(content / "packs");
  // A file that the new bundle does not contain. It must be gone afterwards, which shows that the
  // folder is replaced and not merged.
  std::ofstream(content / "packs" / "stale.json") << "{}";
  ASSERT_TRUE(bundle.value().ExtractTo(content.string()));
  std::ifstream in(content / "pictures" / "cat_1.png", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), kFiles[1].second);
  EXPECT_FALSE(fs::exists(content / "packs" / "stale.json"));
  // The working folders beside the content folder must not stay behind after a successful
  // unpacking.
  EXPECT_FALSE(fs::exists(folder_ / "content.new"));
  EXPECT_FALSE(fs::exists(folder_ / "content.old"));
}

TEST_F(ContentBundleTest, DamagedForeignAndOversizedBundlesAreRefusedWithTheReason) {
  const std::string good = Good();
  std::string tampered = good;
  // Flips one bit near the end, inside the data; the length stays the same, so only the signature
  // can give it away.
  tampered[tampered.size() - 10] ^= 0x20;
  std::string manifestEdit = good;
  // The mark takes 8 bytes, the signature 64 and the length 4, so the manifest starts at byte 76.
  // Byte 82 is its seventh.
  manifestEdit[8 + 64 + 10] ^= 0x01;
  const auto [otherKey, otherSecret] = ContentBundle::NewKeyPair();
  platform::BundleLimits small;
  // Less than the picture alone, so the otherwise good bundle is over this limit.
  small.maxBytes = 200;
  struct Case {
    const char* name;
    std::string bytes;
    std::string key;
    platform::BundleLimits limits;
    const char* reason;
  } cases[] = {
      {"tampered data", tampered, publicKey_, {}, "signature does not match"},
      {"tampered manifest", manifestEdit, publicKey_, {}, "signature does not match"},
      {"truncated", good.substr(0, good.size() - 50), publicKey_, {}, "signature does not match"},
      {"header only", good.substr(0, 40), publicKey_, {}, "not a content bundle"},
      {"another kind of file",
       "<html>Moved</html>" + std::string(100, ' '),
       publicKey_,
       {},
       "not a content bundle"},
      {"signed by someone else",
       ContentBundle::Build(kFiles, otherSecret).value(),
       publicKey_,
       {},
       "signature does not match"},
      {"too large", good, publicKey_, small, "too large"},
      {"no key configured", good, "", {}, "no valid public key"},
  };
  // The 40-byte case is too short to hold the mark and signature (72 bytes) and is refused as
  // another kind of file. The one cut by 50 bytes still has both, and gets the signature's reason
  // rather than a complaint about its entries.
  for (const Case& c : cases) {
    auto r = ContentBundle::Verify(c.bytes, c.key, "bundle.lvb", c.limits);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(std::string("bundle.lvb: ") + c.reason), std::string::npos)
        << c.name << ": " << r.error();
  }
}

TEST_F(ContentBundleTest, ASignedManifestStillCannotReachOutsideTheContentFolder) {
  // Every manifest here is signed with the right key, so the signature passes and the refusal has
  // to come from reading the manifest. The sizes are chosen to isolate each reason: the doubled
  // path has 1 + 1 bytes for the two bytes of "xy", while "xyz" leaves two bytes that no entry
  // claims.
  struct Case {
    std::string manifest, data;
    const char* reason;
  } cases[] = {
      {R"({"format":1,"entries":[{"path":"../prefs.sqlite","size":1}]})", "x", "is not allowed"},
      {R"({"format":1,"entries":[{"path":"/etc/passwd","size":1}]})", "x", "is not allowed"},
      {R"({"format":1,"entries":[{"path":"packs/../../x.json","size":1}]})", "x", "is not allowed"},
      {R"({"format":1,"entries":[{"path":"packs\\x.json","size":1}]})", "x", "is not allowed"},
      {R"({"format":1,"entries":[{"path":"bin/run.sh","size":1}]})", "x", "is not allowed"},
      {R"({"format":1,"entries":[{"path":"packs/a.json","size":1},{"path":"packs/a.json","size":1}]})",
       "xy", "appears twice"},
      {R"({"format":1,"entries":[{"path":"packs/a.json","size":99999}]})", "x",
       "runs past the end"},
      {R"({"format":1,"entries":[{"path":"packs/a.json","size":-1}]})", "x", "size must be"},
      {R"({"format":1,"entries":[{"path":"packs/a.json","size":1}]})", "xyz",
       "bytes after the last entry"},
      {R"({"format":2,"entries":[]})", "", "format must be 1"},
      {R"({"format":1,"entries":[)", "", "manifest"},
  };
  for (const Case& c : cases) {
    auto r = ContentBundle::Verify(SignedRaw(c.manifest, c.data, secret_), publicKey_, "b.lvb");
    ASSERT_FALSE(r) << c.manifest;
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.manifest << ": " << r.error();
  }
  // The writer refuses the same paths.
  EXPECT_FALSE(ContentBundle::Build({{"../x.json", "{}"}}, secret_));
  // Checks the path rule directly, with one accepted path for each folder.
  for (const char* ok : {"packs/cats.json", "pictures/cat_1.png"})
    EXPECT_TRUE(ContentBundle::IsSafeEntryPath(ok)) << ok;
  // A path is one of the two lower-case folders and a single file name with that folder's own
  // extension. Names that are empty, start with a dot, contain a space or add another folder level
  // are refused.
  for (const char* bad : {"packs/.json", "packs/.hidden.json", "packs/a.png", "pictures/a.json",
                          "packs/a b.json", "packs/sub/a.json", "", "packs/", "PACKS/a.json"})
    EXPECT_FALSE(ContentBundle::IsSafeEntryPath(bad)) << bad;
}

}  // namespace
