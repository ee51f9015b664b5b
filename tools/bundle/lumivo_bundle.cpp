// lumivo_bundle: makes and checks the signed content bundles the game downloads.
//
//   lumivo_bundle keygen --secret FILE            new key pair; the secret goes to FILE (mode
//                                                 600), the public key to standard output
//   lumivo_bundle make --secret FILE --root DIR --out BUNDLE
//                                                 signs DIR/packs/*.json and DIR/pictures/*.png
//                                                 (plain files only: a symbolic link, or two
//                                                 names that differ only by case, is refused)
//   lumivo_bundle verify --public HEX --in BUNDLE lists what a bundle carries, or says why not
//
// The secret may also come from LUMIVO_BUNDLE_SECRET (64 hex digits). It is never printed and
// never belongs in the repository: only the public key goes into assets/config/project.json.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content_bundle.h"

namespace fs = std::filesystem;

namespace {

// Returns 2, so that a script can tell a wrong call from a command that failed, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: lumivo_bundle keygen --secret FILE\n"
               "       lumivo_bundle make --secret FILE --root DIR --out BUNDLE\n"
               "       lumivo_bundle verify --public HEX --in BUNDLE\n");
  return 2;
}

// Binary mode keeps the bytes unchanged, which signed data depends on. Returns false when the file
// cannot be opened and then leaves `out` as it was; an empty file is a success with an empty
// string.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Needed because keygen ends the secret with a newline. Only the end is stripped; text made up of
// blanks and line breaks becomes empty, which `make` then rejects.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::map<std::string, std::string> opt;
  for (int i = 2; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  if ((argc - 2) % 2 != 0) return Usage();

  if (command == "keygen") {
    if (!opt.count("--secret")) return Usage();
    const std::string path = opt["--secret"];
    if (fs::exists(path)) {
      std::fprintf(stderr, "lumivo_bundle: %s exists; not overwriting a key\n", path.c_str());
      return 1;
    }
    auto [pub, secret] = platform::ContentBundle::NewKeyPair();
    const mode_t old = ::umask(077);
    std::ofstream out(path);
    out << secret << '\n';
    out.close();
    ::umask(old);
    if (!out) {
      std::fprintf(stderr, "lumivo_bundle: cannot write %s\n", path.c_str());
      return 1;
    }
    ::chmod(path.c_str(), 0600);
    std::printf("%s\n", pub.c_str());
    return 0;
  }

  if (command == "make") {
    std::string secret;
    if (opt.count("--secret")) {
      if (!ReadFile(opt["--secret"], secret)) {
        std::fprintf(stderr, "lumivo_bundle: cannot read %s\n", opt["--secret"].c_str());
        return 1;
      }
    } else if (const char* env = std::getenv("LUMIVO_BUNDLE_SECRET")) {
      secret = env;
    }
    secret = Trim(secret);
    if (secret.empty() || !opt.count("--root") || !opt.count("--out")) return Usage();
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* folder : {"packs", "pictures"}) {
      const fs::path dir = fs::path(opt["--root"]) / folder;
      std::error_code ec;
      std::vector<fs::path> names;
      std::map<std::string, fs::path> folded;  // lower-case name -> file
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        // A link could sign in a file from anywhere on the machine: only plain files go in.
        if (e.is_symlink()) {
          std::fprintf(stderr,
                       "lumivo_bundle: %s is a symbolic link; only plain files are signed\n",
                       e.path().string().c_str());
          return 1;
        }
        if (!e.is_regular_file()) continue;
        // Names that differ only by case are one file on a phone's case-blind storage.
        std::string lower = e.path().filename().string();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (auto [it, fresh] = folded.emplace(lower, e.path()); !fresh) {
          std::fprintf(stderr, "lumivo_bundle: %s and %s differ only by case\n",
                       it->second.string().c_str(), e.path().string().c_str());
          return 1;
        }
        names.push_back(e.path());
      }
      std::sort(names.begin(), names.end());
      for (const auto& p : names) {
        std::string data;
        if (!ReadFile(p.string(), data)) {
          std::fprintf(stderr, "lumivo_bundle: cannot read %s\n", p.string().c_str());
          return 1;
        }
        files.emplace_back(std::string(folder) + "/" + p.filename().string(), std::move(data));
      }
    }
    auto bundle = platform::ContentBundle::Build(files, secret);
    if (!bundle) {
      std::fprintf(stderr, "lumivo_bundle: %s\n", bundle.error().c_str());
      return 1;
    }
    std::ofstream out(opt["--out"], std::ios::binary | std::ios::trunc);
    out.write(bundle.value().data(), static_cast<std::streamsize>(bundle.value().size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "lumivo_bundle: cannot write %s\n", opt["--out"].c_str());
      return 1;
    }
    std::printf("%s: %zu files, %zu bytes, public key %s\n", opt["--out"].c_str(), files.size(),
                bundle.value().size(), platform::ContentBundle::PublicKeyOf(secret).c_str());
    return 0;
  }

  if (command == "verify") {
    if (!opt.count("--public") || !opt.count("--in")) return Usage();
    std::string bytes;
    if (!ReadFile(opt["--in"], bytes)) {
      std::fprintf(stderr, "lumivo_bundle: cannot read %s\n", opt["--in"].c_str());
      return 1;
    }
    auto bundle = platform::ContentBundle::Verify(std::move(bytes), opt["--public"], opt["--in"]);
    if (!bundle) {
      std::fprintf(stderr, "lumivo_bundle: %s\n", bundle.error().c_str());
      return 1;
    }
    for (const auto& e : bundle.value().Entries())
      std::printf("%8llu  %s\n", static_cast<unsigned long long>(e.size), e.path.c_str());
    return 0;
  }
  return Usage();
}
