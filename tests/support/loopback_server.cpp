/*
 * Prepares a test process for loopback HTTP and HTTPS: it drops proxy settings from the
 * environment and makes a throwaway TLS identity. The certificate is built in memory, signed with
 * its own key and written beside that key as PEM, and the returned paths fit the HTTPS constructor
 * of LoopbackServer. The folder is not deleted here.
 */
#include "support/loopback_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

void ClearProxyEnvironment() {
  for (const char* v :
       {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::unsetenv(v);
}

TestCertificate TestCertificate::Make() {
  namespace fs = std::filesystem;
  TestCertificate out;
  fs::path dir = fs::temp_directory_path() /
                 ("lumivo-tls-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  fs::create_directories(dir);
  out.folder = dir.string();
  out.certFile = (dir / "cert.pem").string();
  out.keyFile = (dir / "key.pem").string();

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 30);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // Clients match an IP host against the subject alternative name, and CA:TRUE lets the
  // certificate serve as its own trust anchor.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
  }
  // Signing comes last because the signature covers every field and extension set above.
  X509_sign(cert, key, EVP_sha256());
  if (std::FILE* f = std::fopen(out.certFile.c_str(), "wb")) {
    PEM_write_X509(f, cert);
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen(out.keyFile.c_str(), "wb")) {
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return out;
}

}  // namespace testsupport
