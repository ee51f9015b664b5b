// lumivo_contact_sheet OUT.png COLUMNS SCALE LABEL=FILE.png ...: one picture of many shots, each
// scaled down by SCALE and captioned with its label, so a screen can be judged in every
// language at a glance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

// Box filter: each output pixel is the mean of a scale x scale block.
platform::Image Shrink(const platform::Image& in, int scale) {
  // Integer division drops the remainder: a width of 1083 at scale 4 gives 270, and the last 3
  // columns are never sampled. The floor of 1 keeps an image smaller than the block from
  // vanishing.
  platform::Image out(std::max(1, in.width / scale), std::max(1, in.height / scale));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          // The clamp acts only when a side is shorter than scale. It repeats the edge pixel, so
          // the sum still holds scale * scale samples and the divisor below stays right.
          const uint8_t* p = in.At(std::min(in.width - 1, x * scale + dx),
                                   std::min(in.height - 1, y * scale + dy));
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      for (int c = 0; c < 4; ++c) out.At(x, y)[c] = static_cast<uint8_t>(sum[c] / (scale * scale));
    }
  return out;
}

// Lays src over dst with its top left corner at (ox, oy). Pixels that fall outside dst are
// skipped, so callers need not clip.
void Blit(platform::Image& dst, const platform::Image& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
      const uint8_t* s = src.At(x, y);
      uint8_t* d = dst.At(tx, ty);
      const int a = s[3];
      // Weighs source against sheet by the source's alpha: white at alpha 128 over 40 gives (255 *
      // 128 + 40 * 127) / 255 = 147.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
      d[3] = 255;
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: lumivo_contact_sheet OUT.png COLUMNS SCALE LABEL=FILE.png ...\n");
    return 2;
  }
  const std::string out = argv[1];
  // atoi yields 0 for text that is no number; raising it to 1 keeps the divisions by columns and
  // scale defined.
  const int columns = std::max(1, std::atoi(argv[2]));
  const int scale = std::max(1, std::atoi(argv[3]));
  struct Tile {
    std::string label;
    platform::Image image;
  };
  std::vector<Tile> tiles;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    // Splits at the first '=', so a path may contain one but a label may not. Without any, the
    // whole argument is the path and the tile gets no caption.
    const size_t eq = arg.find('=');
    const std::string label = eq == std::string::npos ? "" : arg.substr(0, eq);
    const std::string file = eq == std::string::npos ? arg : arg.substr(eq + 1);
    auto image = platform::LoadPng(file);
    if (!image) {
      std::fprintf(stderr, "lumivo_contact_sheet: %s\n", image.error().c_str());
      return 1;
    }
    tiles.push_back({label, Shrink(image.value(), scale)});
  }
  // The largest tile sets the cell size, so shots of mixed sizes still line up in one grid.
  int cellW = 0, cellH = 0;
  for (const Tile& t : tiles) {
    cellW = std::max(cellW, t.image.width);
    cellH = std::max(cellH, t.image.height);
  }
  const int gap = 12, caption = 44;
  // Rounds up so a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  platform::Image sheet(gap + columns * (cellW + gap), gap + rows * (cellH + caption + gap));
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = sheet.rgba[i + 1] = 40;
    sheet.rgba[i + 2] = 48;
    sheet.rgba[i + 3] = 255;
  }
  auto backend = platform::CreateHeadlessBackend(16, 16);
  platform::TextRenderer text(backend->graphics());
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const int x = gap + col * (cellW + gap), y = gap + row * (cellH + caption + gap);
    // An unlabelled tile keeps its empty caption band, so images in a row start at the same
    // height.
    if (!tiles[i].label.empty())
      Blit(sheet, text.RenderImage(tiles[i].label, 30, platform::Color{1, 1, 1, 1}), x + 4, y + 4);
    Blit(sheet, tiles[i].image, x, y + caption);
  }
  auto saved = platform::SavePng(sheet, out);
  if (!saved) {
    std::fprintf(stderr, "lumivo_contact_sheet: %s\n", saved.error().c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
