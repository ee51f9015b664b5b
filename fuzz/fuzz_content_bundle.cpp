// A downloaded content bundle. The input is what the signature covers (manifest length,
// manifest, entries); the harness signs it with a key of its own, so the manifest and size
// checks behind the signature are what gets fuzzed, then a bad signature too.
#include <sodium.h>

#include <string>

#include "fuzz_common.h"
#include "platform/content_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  static const std::string publicHex = [] {
    if (sodium_init() < 0) __builtin_trap();
    unsigned char seed[crypto_sign_SEEDBYTES] = {7};
    crypto_sign_seed_keypair(pk, sk, seed);
    char hex[crypto_sign_PUBLICKEYBYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
    return std::string(hex);
  }();
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, data, size, sk);
  std::string bytes = "LUMIVOB1";
  bytes.append(reinterpret_cast<const char*>(signature), sizeof signature);
  bytes.append(reinterpret_cast<const char*>(data), size);
  auto bundle = platform::ContentBundle::Verify(bytes, publicHex, "bundle");
  if (bundle) {
    for (const auto& entry : bundle->Entries()) {
      if (!platform::ContentBundle::IsSafeEntryPath(entry.path))
        __builtin_trap();  // passed the checks
      (void)bundle->Data(entry);
    }
  }
  if (size > 0) {
    bytes[8] ^= 1;  // one bit of the signature
    if (platform::ContentBundle::Verify(bytes, publicHex, "bundle")) __builtin_trap();
  }
  return 0;
}
