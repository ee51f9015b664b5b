// lumivo_synth OUT_DIR [FILE...]: renders the game's sounds into OUT_DIR (all of them, or only
// the named files), as WAV or, for names ending in .ogg, Ogg Vorbis. Output is the same byte for
// byte on every run.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "ogg_writer.h"
#include "sounds.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [FILE...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create folder: %s\n", dir.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::set<std::string> only(argv + 2, argv + argc);
  int written = 0;
  for (const synth::SoundRecipe& recipe : synth::AllSounds()) {
    if (!only.empty() && only.count(recipe.file) == 0) continue;
    const synth::Track track = recipe.render();
    const std::string path = (dir / recipe.file).string();
    const bool ogg = std::filesystem::path(recipe.file).extension() == ".ogg";
    const std::string error = ogg ? synth::WriteOgg(path, track.samples(), track.rate())
                                  : synth::WriteWav(path, track.samples(), track.rate());
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "no sound matches the names given\n");
    return 1;
  }
  return 0;
}
