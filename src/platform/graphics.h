#pragma once
// Low-level drawing over SDL_Renderer: textures by id, render targets, triangle geometry.
// Positions are in pixels of the current target, y down.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/result.h"
#include "platform/color.h"
#include "platform/draw_types.h"
#include "platform/image.h"
#include "platform/soft_raster.h"
#include "platform/solid_runs.h"
#include "platform/sprite_stamps.h"
#include "platform/texel_runs.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct FoundRect;
using TextureId = uint32_t;  // 0 = none

struct Vertex {
  glm::vec2 pos{0.0f, 0.0f};
  Color color{};
  glm::vec2 uv{0.0f, 0.0f};
};

// Texture coordinates of a quad: (u0, v0) at the first corner, (u1, v1) at the third.
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 1.0f;
  float v1 = 1.0f;
};

// What draw calls would do, gathered instead of drawing (see Graphics::SetRecord): a hash of
// every call with its vertices, the pixel bounds of those vertices, and whether any call needs
// the renderer itself (it could not be drawn into a picture of our own).
struct DrawRecord {
  uint64_t hash = 1469598103934665603ull;
  glm::vec2 lo{1e30f, 1e30f};
  glm::vec2 hi{-1e30f, -1e30f};
  bool rendererOnly = false;
  void Mix(const void* bytes, std::size_t size);
};

// The memory the span drawer draws into (the screen's own pixels, or a picture of ours).
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  bool bgra = false;
};

class Graphics {
 public:
  // The renderer stays owned by the backend; it must outlive this object.
  explicit Graphics(SDL_Renderer* renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // PNG (or anything SDL_image reads), cached by path. A missing or broken file logs one line
  // and yields the shared checker placeholder, so the mistake is visible and never 0.
  TextureId LoadTexture(const std::string& path);
  TextureId CreateTexture(int width, int height, const uint8_t* rgba);
  TextureId CreateTexture(const Image& image) {
    return CreateTexture(image.width, image.height, image.rgba.data());
  }
  // Replaces the whole texture with width*height RGBA8 pixels.
  bool UpdateTexture(TextureId id, const uint8_t* rgba);
  TextureId CreateRenderTarget(int width, int height);
  glm::ivec2 TextureSize(TextureId id) const;
  bool IsValid(TextureId id) const { return textures_.count(id) != 0; }
  // Textures alive now, the built-in white and placeholder ones included (leak checks).
  std::size_t TextureCount() const { return textures_.size(); }
  // The white and placeholder textures are shared and ignore destruction.
  void DestroyTexture(TextureId id);
  // Says the picture looks the same turned any way about its centre (a disc, a glow): the
  // software screen may then draw it upright and keep that drawing while the camera rolls.
  void SetTextureRound(TextureId id, bool round);
  // Nearest sampling for pixel art; linear is the default.
  void SetTextureSmooth(TextureId id, bool smooth);

  TextureId WhiteTexture() const { return white_; }
  TextureId PlaceholderTexture() const { return placeholder_; }

  // 0 draws to the screen (or the headless surface).
  bool SetTarget(TextureId target);
  TextureId Target() const { return target_; }
  void Clear(Color color);
  // tex 0 draws untextured (white). indices may be null: then vertices are taken in threes.
  void DrawGeometry(TextureId tex, const Vertex* vertices, int count, const int* indices,
                    int indexCount, BlendMode blend);
  // Untextured triangles of one colour that usually stand still (a HUD panel): drawn as
  // DrawGeometry draws them, and once the same positions come twice on the software screen,
  // from their pixel runs kept in `runs` (the very pixels, blended as often).
  void DrawSolid(SolidRuns& runs, const Vertex* vertices, int count, BlendMode blend);
  // Textured triangles of one tint that usually stand still (a ring filled part of the way):
  // drawn as DrawGeometry draws them, and once the same come twice where the span drawer
  // would walk them one by one, from their tinted texels kept in `runs`.
  void DrawTextured(TexelRuns& runs, TextureId tex, const Vertex* vertices, int count,
                    BlendMode blend);
  // Corners in order (e.g. top-left, top-right, bottom-right, bottom-left); uv.u0/v0 map to
  // corner 0 and u1/v1 to corner 2.
  void DrawQuad(TextureId tex, const glm::vec2 corners[4], UvRect uv, Color color, BlendMode blend);
  void DrawRect(float x, float y, float w, float h, Color color,
                BlendMode blend = BlendMode::Alpha);
  // The whole texture into `dst` (pixels of the target), untinted: a plain (scaled) copy.
  void Copy(TextureId tex, RectI dst, BlendMode blend = BlendMode::Alpha);
  void SetClip(std::optional<RectI> clip);
  // Size in pixels of the current target.
  glm::ivec2 OutputSize() const;
  // RGBA8 copy of the current target.
  Image ReadPixels();
  static core::Result<void> SavePng(const Image& image, const std::string& path) {
    return platform::SavePng(image, path);
  }

  // The screen's own pixels when the software renderer draws into memory we can reach (the
  // headless surface, bytes R, G, B, A, or a software window's surface, B, G, R, X): geometry
  // for the screen is then drawn here directly. Null turns that off.
  void SetScreenPixels(uint8_t* pixels, int width, int height, int pitch, bool bgra = false);
  PixelTarget screenPixels() const { return screen_; }
  // The current target's pixels, where the span drawer draws them (a render target on the
  // software screen): copied out, or replaced whole. False (nothing done) elsewhere.
  bool CopyTargetPixels(std::vector<uint8_t>& out);
  bool PutTargetPixels(const std::vector<uint8_t>& pixels);
  // Runs what the renderer has queued, before its target's pixels are written directly.
  void Flush();
  // While set, draw calls only add themselves to `record` (nothing is drawn); null draws again.
  void SetRecord(DrawRecord* record) { record_ = record; }
  // Whole pixels taken off every position and clip drawn from now on: a part of the screen
  // drawn into a picture of its own lands exactly as it would have on the screen.
  void SetOffset(glm::ivec2 offset) { offset_ = offset; }
  // Row y of the current target in colour rgba[4 * y]; false when only the renderer can draw
  // there (the caller draws another way).
  bool FillRows(const uint8_t* rgba, int rows, BlendMode blend);
  // The part of the caller's coordinates that lands on the target (its size, moved by the
  // offset); none while recording (a record wants every draw, seen or not).
  std::optional<RectI> DrawArea() const {
    if (record_) return std::nullopt;
    const glm::ivec2 size = OutputSize();
    return RectI{offset_.x, offset_.y, size.x, size.y};
  }
  // Whether geometry for the current target is drawn span by span here (no bounding boxes
  // scanned: long thin triangles cost no more than short ones).
  bool DrawsSpans() const { return raster_.HasTarget(); }
  // Whether SDL's software renderer draws (the headless backend, or a window without a GPU).
  bool IsSoftware() const { return software_; }
  // The next draws change shape from frame to frame (a growing wave): no stamps for them.
  void SetChanging(bool changing) { changing_ = changing; }
  // A new frame begins: stamps of quads not drawn lately are let go.
  void NextFrame() { stamps_.NextFrame(); }
  const SpriteStamps& stamps() const { return stamps_; }
  // Bytes of the textures' own copies of their pixels (and their runs), kept for drawing
  // straight into the screen; the renderer's copies are not counted.
  std::size_t TextureBytes() const;
  // The renderer lost every texture (SDL_RENDER_DEVICE_RESET: a GPU reset, a phone's lost GL
  // context): each is made again under its id, from its file or the pixels kept for that, a
  // render target empty (its camera draws it again). Leaves the screen as the target.
  void RestoreTextures();
  // Geometry calls since the last ResetStats (for benchmarks and overlays).
  int DrawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

  SDL_Renderer* sdl_renderer() const { return renderer_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::string path;             // cache key, empty for created textures
    bool opaque = false;          // every texel has alpha 1: alpha blending it is a plain copy
    std::vector<uint8_t> pixels;  // RGBA copy for drawing straight into the screen (software)
    uint32_t generation = 0;  // bumped by every UpdateTexture (draw records tell versions apart)
    bool round = false;
    bool target = false;
    bool smooth = true;
    RunImage spans{};  // runs of `pixels` that are not clear (none for render targets)
    // A render target drawn span by span into `pixels` (software): which copy is current, ours
    // or the renderer's, is tracked so each side sees the other's drawing.
    bool cpuTarget = false;
    enum class Latest : uint8_t { Both, Ours, Renderer } latest = Latest::Both;
  };
  TextureId Insert(SDL_Texture* texture, int width, int height, std::string path = {},
                   bool opaque = false, const uint8_t* rgba = nullptr);
  SDL_Texture* Lookup(TextureId id) const;
  static void FindSpans(Entry& e);
  void FlushTriangles(SDL_Texture* texture);
  void FillOrCopy(SDL_Texture* texture, const Entry* entry, const FoundRect& r, BlendMode blend);
  Entry* TargetEntry();
  // Before the span drawer reads a texture or draws on the current target, and before the
  // renderer does: the side about to work gets the other's latest pixels.
  void OursRead(Entry* e);
  void OursDraw();
  void RendererRead(Entry* e);
  void RendererDraws();
  void PointRaster();  // the span drawer at the current target, when it can draw there

  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<TextureId, Entry> textures_;
  std::unordered_map<std::string, TextureId> byPath_;
  TextureId nextId_ = 1;
  TextureId white_ = 0;
  TextureId placeholder_ = 0;
  TextureId target_ = 0;
  int drawCalls_ = 0;
  // SDL's software renderer: rectangles go to its fill and blit paths instead of triangles.
  bool software_ = false;
  SoftRaster raster_;    // drawing straight into the current target's pixels, when we have them
  SpriteStamps stamps_;  // quads drawn the same way frame after frame, for raster_
  bool changing_ = false;
  std::vector<uint8_t> scratch_;       // reused vertex conversion buffer
  std::vector<uint8_t> pending_;       // triangles waiting for one geometry call
  std::vector<uint8_t> solidScratch_;  // counts while a SolidRuns is worked out
  PixelTarget screen_;
  DrawRecord* record_ = nullptr;
  glm::ivec2 offset_{0, 0};
};

}  // namespace platform
