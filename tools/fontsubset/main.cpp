// lumivo_fontsubset: cuts fonts down to the characters the game can show. The characters come
// from the game's own files at build time: every string in the texts and level files, every
// non-ASCII character in the source (symbols the code composes), and printable ASCII (numbers
// and punctuation the code builds at run time). Layout tables are kept, so shaping (Arabic
// joining, Thai marks) works on the kept characters as before.
//
//   lumivo_fontsubset --out DIR [--text FILE]... [--code FILE]... FONT[@INDEX]...
#include <hb-subset.h>
#include <hb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Decodes UTF-8; a broken sequence yields U+FFFD and moves on by one byte.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += std::size_t(len);
  }
  return out;
}

// The characters inside JSON strings (escapes \uXXXX included), keys and values alike.
void JsonStrings(const std::string& text, std::set<char32_t>& out) {
  const std::vector<char32_t> cps = Decode(text);
  bool in = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (!in) {
      in = c == '"';
      continue;
    }
    if (c == '"') {
      in = false;
    } else if (c == '\\' && i + 1 < cps.size()) {
      const char32_t e = cps[++i];
      if (e == 'u' && i + 4 < cps.size()) {
        char32_t v = 0;
        for (int k = 1; k <= 4; ++k) {
          const char32_t h = cps[i + std::size_t(k)];
          v = v * 16 + (h >= 'a' ? h - 'a' + 10 : h >= 'A' ? h - 'A' + 10 : h - '0');
        }
        out.insert(v);
        i += 4;
      } else if (e == 'n' || e == 't') {
        out.insert(e == 'n' ? U'\n' : U' ');
      } else {
        out.insert(e);
      }
    } else {
      out.insert(c);
    }
  }
}

bool Subset(const std::string& file, unsigned index, const std::set<char32_t>& chars,
            const std::string& outPath) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (!blob) {
    std::fprintf(stderr, "lumivo_fontsubset: %s: cannot read the font\n", file.c_str());
    return false;
  }
  hb_face_t* face = hb_face_create(blob, index);
  hb_blob_destroy(blob);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) {
    hb_face_destroy(face);
    return false;
  }
  hb_set_t* unicodes = hb_subset_input_unicode_set(input);
  for (char32_t c : chars) hb_set_add(unicodes, c);
  hb_face_t* subset = hb_subset_or_fail(face, input);
  hb_subset_input_destroy(input);
  hb_face_destroy(face);
  if (!subset) {
    std::fprintf(stderr, "lumivo_fontsubset: %s: the subsetter failed\n", file.c_str());
    return false;
  }
  hb_blob_t* result = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(result, &length);
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(data, std::streamsize(length));
  const bool ok = bool(out) && length > 0;
  hb_blob_destroy(result);
  hb_face_destroy(subset);
  if (!ok) std::fprintf(stderr, "lumivo_fontsubset: %s: cannot write\n", outPath.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  std::vector<std::string> fonts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    std::string text;
    if (a == "--out" && value) {
      outDir = argv[++i];
    } else if ((a == "--text" || a == "--code") && value) {
      const std::string path = argv[++i];
      if (!ReadFile(path, text)) {
        std::fprintf(stderr, "lumivo_fontsubset: %s: cannot read\n", path.c_str());
        return 1;
      }
      if (a == "--text") {
        JsonStrings(text, chars);
      } else {
        for (char32_t c : Decode(text))
          if (c >= 0x80 && c != 0xFFFD) chars.insert(c);
      }
    } else {
      fonts.push_back(a);
    }
  }
  if (outDir.empty() || fonts.empty()) {
    std::fprintf(
        stderr,
        "usage: lumivo_fontsubset --out DIR [--text FILE]... [--code FILE]... FONT[@INDEX]...\n");
    return 2;
  }
  for (const std::string& fontArg : fonts) {
    const std::size_t at = fontArg.rfind('@');
    const std::string file = at == std::string::npos ? fontArg : fontArg.substr(0, at);
    const unsigned index =
        at == std::string::npos ? 0 : unsigned(std::strtoul(fontArg.c_str() + at + 1, nullptr, 10));
    const std::string name = file.substr(file.find_last_of('/') + 1);
    if (!Subset(file, index, chars, outDir + "/" + name)) return 1;
  }
  std::printf("lumivo_fontsubset: %zu characters, %zu fonts\n", chars.size(), fonts.size());
  return 0;
}
