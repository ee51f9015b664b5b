/*
 * Draws triangles, rectangles and pictures by one of two routes: SDL's renderer, or a span drawer
 * (raster_) that writes straight into pixels in memory, either the software screen's or a render
 * target's own copy. DrawGeometry picks the route for each call; DrawSolid and DrawTextured put
 * cached runs in front of it and fall back on it. A render target may hold its picture twice, and
 * its `latest` says which copy is current, so OursRead, OursDraw, RendererRead and RendererDraws
 * must run before either route reads or writes one. While record_ is set, drawing calls are only
 * hashed or marked, not drawn. SetTarget and SetScreenPixels point raster_ at its pixels, and
 * pictures keep their texels for it only if the screen's pixels were set before they were made.
 */
#include "platform/graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "core/log.h"
#include "platform/rect_finder.h"

namespace platform {
namespace {

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha:
      return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
  }
  // Reached only by a value outside the enum, which then blends normally.
  return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float v) {
  // Rounds half up like lround (the value is never negative), without a library call: four
  // of these per vertex.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Magenta and black squares: a missing picture is obvious on screen but breaks nothing.
std::vector<uint8_t> CheckerPixels(int size, int cell) {
  // Rows run top to bottom, four bytes a pixel. With size 16 and cell 4, pixel (5, 2) lies in
  // square (1, 0); the sum is odd, so it is black.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  return px;
}

// Stops at the first texel whose alpha is below 255. No texels at all count as opaque.
bool OpaquePixels(const uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

}  // namespace

// Each step folds into the hash left by the step before, so the same calls in another order give
// another hash. An empty call changes it too, because the tail step is not conditional.
void DrawRecord::Mix(const void* bytes, std::size_t size) {
  // Eight bytes a step, each mixed through a multiply and a rotation (a layer's whole drawing
  // goes through here every frame).
  const auto* b = static_cast<const uint8_t*>(bytes);
  auto step = [this](uint64_t w) {
    w *= 0x87c37b91114253d5ull;
    w = (w << 31) | (w >> 33);
    hash ^= w * 0x4cf5ad432745937full;
    hash = ((hash << 27) | (hash >> 37)) * 5 + 0x52dce729;
  };
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 64-bit read.
    std::memcpy(&w, b + i, 8);
    step(w);
  }
  uint64_t tail = size;  // the length too, so shorter and longer calls never meet
  // Up to seven bytes are left, placed from bit 8 upwards so that the first does not fall on the
  // size's low byte. A 12-byte call takes one full step, then a tail of 12 with four bytes in bits
  // 8 to 39.
  for (std::size_t k = 0; i < size; ++i, ++k) tail ^= uint64_t(b[i]) << (8 * (k + 1) % 64);
  step(tail);
}

// The renderer is borrowed, not owned. Whether it is SDL's software renderer is settled here once;
// SetScreenPixels accepts pixels only then, and DrawGeometry looks for rectangles differently.
Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name)
    software_ = std::strcmp(info.name, "software") == 0;
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white);
  // One texel stretched with linear filtering makes the software renderer blend in bytes past
  // the texture (uninitialised pixels in frames and PNGs); a uniform texture needs no filtering.
  SetTextureSmooth(white_, false);
  const std::vector<uint8_t> checker = CheckerPixels(16, 4);
  placeholder_ = CreateTexture(16, 16, checker.data());
  SetTextureSmooth(placeholder_, false);
}

// The target is reset first so that no texture is destroyed while it is being drawn on. SDL frees
// a renderer's textures along with it, so this object must go before the renderer does.
Graphics::~Graphics() {
  if (renderer_) SDL_SetRenderTarget(renderer_, nullptr);
  for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

// Takes over the SDL texture and gives it the next id; ids count up and are not handed out again.
// `rgba`, when given, must hold width * height * 4 bytes without row padding. A texture with a
// path is registered so that LoadTexture finds it.
TextureId Graphics::Insert(SDL_Texture* texture, int width, int height, std::string path,
                           bool opaque, const uint8_t* rgba) {
  const TextureId id = nextId_++;
  if (!path.empty()) byPath_[path] = id;
  Entry& e = textures_[id] = Entry{texture, width, height, std::move(path), opaque, {}};
  // The span drawer needs the texels in memory. Without them DrawGeometry has to send the picture
  // through the renderer.
  if (rgba && screen_.pixels) {
    e.pixels.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    FindSpans(e);
  } else if (rgba && !software_ && e.path.empty()) {
    // A GPU may lose its textures (RestoreTextures); a picture with no file is made again from
    // these.
    e.pixels.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
  }
  return id;
}

// Must run again whenever the pixels change, or blits would follow the old picture's runs. The
// size goes in first because FindRuns is given only the table and the pixels.
void Graphics::FindSpans(Entry& e) {
  e.spans.width = e.width;
  e.spans.height = e.height;
  FindRuns(e.spans, e.pixels.data(), 4);
}

SDL_Texture* Graphics::Lookup(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

// A path maps to one id, shared by all who load it and not counted: a single DestroyTexture ends
// it for each holder. A file that failed stays mapped to the placeholder, so it is not tried
// again.
TextureId Graphics::LoadTexture(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    core::Log::Error("texture " + path + ": " + IMG_GetError() + "; showing the placeholder");
    byPath_[path] = placeholder_;  // log once per file
    return placeholder_;
  }
  bool opaque = false;
  // If the conversion fails the original surface is still used, but it counts as not opaque and no
  // texels are kept, so the renderer draws it.
  if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
    SDL_FreeSurface(surface);
    surface = rgba;
    bool all = true;
    // Checked row by row, since a surface's pitch may be wider than its pixels and the padding is
    // no part of the picture.
    for (int y = 0; y < surface->h && all; ++y)
      all = OpaquePixels(
          static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
          size_t(surface->w));
    opaque = all;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w;
  const int h = surface->h;
  std::vector<uint8_t> rgba;
  // Packs the rows tightly, as Insert expects. Without screen pixels no copy is needed:
  // RestoreTextures can load the file again.
  if (texture && screen_.pixels && surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgba[std::size_t(y) * std::size_t(w) * 4],
                  static_cast<const uint8_t*>(surface->pixels) +
                      std::size_t(y) * std::size_t(surface->pitch),
                  std::size_t(w) * 4);
  }
  SDL_FreeSurface(surface);
  if (!texture) {
    core::Log::Error("texture " + path + ": " + SDL_GetError() + "; showing the placeholder");
    byPath_[path] = placeholder_;
    return placeholder_;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return Insert(texture, w, h, path, opaque, rgba.empty() ? nullptr : rgba.data());
}

// `rgba` may be null: the texture then has no defined content, counts as not opaque and keeps no
// texels. A bad size or a failure gives the placeholder's id, so callers must not assume that the
// id is theirs alone.
TextureId Graphics::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0) {
    core::Log::Error("CreateTexture: bad size " + std::to_string(width) + "x" +
                     std::to_string(height));
    return placeholder_;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    core::Log::Error(std::string("CreateTexture: ") + SDL_GetError());
    return placeholder_;
  }
  if (rgba) SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return Insert(texture, width, height, {},
                rgba && OpaquePixels(rgba, size_t(width) * size_t(height)), rgba);
}

// Replaces the whole picture at its old size, so `rgba` must hold width * height * 4 bytes. White
// and the placeholder are refused because many callers share them. False means an unknown or
// refused id, null pixels or a failed upload.
bool Graphics::UpdateTexture(TextureId id, const uint8_t* rgba) {
  auto it = textures_.find(id);
  if (it == textures_.end() || !rgba || id == white_ || id == placeholder_) return false;
  it->second.opaque = OpaquePixels(rgba, size_t(it->second.width) * size_t(it->second.height));
  // Recorded hashes and TexelRuns include this number, which is how they notice that the same id
  // now shows something else.
  ++it->second.generation;
  stamps_.Forget(id);
  if (!it->second.pixels.empty()) {
    it->second.pixels.assign(rgba, rgba + it->second.pixels.size());
    // A render target has no spans: its pixels change with each drawing on it, and its blits are
    // given none.
    if (!it->second.cpuTarget) FindSpans(it->second);
  }
  it->second.round = false;  // new pixels, maybe no longer round
  return SDL_UpdateTexture(it->second.texture, nullptr, rgba, it->second.width * 4) == 0;
}

// Failure gives 0, not the placeholder, which must not be drawn on. Callers have to check it,
// because SetTarget(0) succeeds and selects the screen.
TextureId Graphics::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) {
    core::Log::Error("CreateRenderTarget: bad size " + std::to_string(width) + "x" +
                     std::to_string(height));
    return 0;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    core::Log::Error(std::string("CreateRenderTarget: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const TextureId id = Insert(texture, width, height);
  textures_[id].target = true;
  if (screen_.pixels) {
    // Drawn span by span too, like the screen; both copies start clear.
    Entry& e = textures_[id];
    e.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    e.cpuTarget = true;
  }
  return id;
}

// For use after the renderer has lost its textures. Ids stay as they were and only the SDL texture
// behind each is replaced, so holders need not load again. Files are read again and kept pixels
// uploaded again; a render target comes back without its content and must be redrawn.
void Graphics::RestoreTextures() {
  SDL_SetRenderTarget(renderer_, nullptr);
  target_ = 0;
  stamps_.Clear();
  for (auto& [id, e] : textures_) {
    SDL_Texture* fresh = nullptr;
    if (e.target) {
      fresh = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                e.width, e.height);
    } else if (!e.path.empty()) {
      if (SDL_Surface* surface = IMG_Load(e.path.c_str())) {
        fresh = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
      }
    } else {
      fresh = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                e.width, e.height);
      if (fresh && !e.pixels.empty())
        SDL_UpdateTexture(fresh, nullptr, e.pixels.data(), e.width * 4);
    }
    if (!fresh) {
      core::Log::Error("texture " + (e.path.empty() ? std::to_string(id) : e.path) +
                       " lost with the renderer's reset: " + SDL_GetError());
      // The entry keeps its old texture, and the others are still restored.
      continue;
    }
    SDL_DestroyTexture(e.texture);
    e.texture = fresh;
    SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_BLEND);
    // Blend and scale mode belong to the SDL texture, so the new one has to be told again;
    // `smooth` was remembered for this.
    SDL_SetTextureScaleMode(fresh, e.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
}

// An unknown id gives 0 x 0.
glm::ivec2 Graphics::TextureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::ivec2(0, 0) : glm::ivec2(it->second.width, it->second.height);
}

// White and the placeholder stay, as failed loads hand out the placeholder's id. A texture being
// drawn on is first replaced by the screen as target. The path is unregistered while the entry
// still holds it; loading it later reads the file anew.
void Graphics::DestroyTexture(TextureId id) {
  if (id == 0 || id == white_ || id == placeholder_) return;
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (target_ == id) SetTarget(0);
  stamps_.Forget(id);
  if (!it->second.path.empty()) byPath_.erase(it->second.path);
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

// Stamps depend on this flag, so a change drops them, while setting the same value again keeps
// them. UpdateTexture clears the flag, so it has to be set again after new pixels.
void Graphics::SetTextureRound(TextureId id, bool round) {
  auto it = textures_.find(id);
  if (it == textures_.end() || id == white_ || id == placeholder_ || it->second.round == round)
    return;
  it->second.round = round;
  stamps_.Forget(id);
}

void Graphics::SetTextureSmooth(TextureId id, bool smooth) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  it->second.smooth = smooth;
  SDL_SetTextureScaleMode(it->second.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// 0 selects the screen. On an unknown id or an SDL error the old target stays in force, because
// target_ changes only once SDL has accepted the new one. A change drops the clip, so SetClip
// belongs after it.
bool Graphics::SetTarget(TextureId target) {
  SDL_Texture* texture = nullptr;
  if (target != 0) {
    texture = Lookup(target);
    if (!texture) return false;
  }
  if (SDL_SetRenderTarget(renderer_, texture) != 0) {
    core::Log::Error(std::string("SetTarget: ") + SDL_GetError());
    return false;
  }
  target_ = target;
  if (target != 0) stamps_.Forget(target);  // about to be drawn on: its stamps would go stale
  PointRaster();
  return true;
}

// Gives raster_ the pixels that match target_: the screen's, the target's own copy, or none, in
// which case drawing goes to the renderer. raster_ works on the address it gets here, so the
// current target's pixel buffer must not be reallocated.
void Graphics::PointRaster() {
  raster_.SetClip(std::nullopt);  // as the renderer drops its clip with its target
  if (target_ == 0) {
    raster_.SetTarget(screen_.pixels, screen_.width, screen_.height, screen_.pitch, screen_.bgra);
    return;
  }
  Entry* e = TargetEntry();
  if (e && e->cpuTarget)
    raster_.SetTarget(e->pixels.data(), e->width, e->height, e->width * 4, false);
  else
    raster_.SetTarget(nullptr, 0, 0, 0);
}

// Null for the screen, which is why the screen takes no part in the tracking of `latest`.
Graphics::Entry* Graphics::TargetEntry() {
  if (target_ == 0) return nullptr;
  auto it = textures_.find(target_);
  return it == textures_.end() ? nullptr : &it->second;
}

// Brings a target's memory copy up to date before the span drawer uses it. Queued commands are
// flushed first so that they are in what is read. SDL reads only from the current target, so the
// texture becomes that for a moment and the former target is then put back.
void Graphics::OursRead(Entry* e) {
  if (!e || !e->cpuTarget || e->latest != Entry::Latest::Renderer) return;
  SDL_RenderFlush(renderer_);
  SDL_Texture* current = target_ ? Lookup(target_) : nullptr;
  if (SDL_SetRenderTarget(renderer_, e->texture) == 0 &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, e->pixels.data(),
                           e->width * 4) == 0)
    e->latest = Entry::Latest::Both;
  SDL_SetRenderTarget(renderer_, current);
}

// Call before the span drawer writes. Drawing covers only part of the target or blends with it, so
// the renderer's newer pixels are fetched first; from then on the memory copy is the current one.
void Graphics::OursDraw() {
  Entry* e = TargetEntry();
  if (!e) return;
  OursRead(e);
  e->latest = Entry::Latest::Ours;
}

// The reverse of OursRead: uploads the memory copy before the renderer samples it. After spans
// were drawn on a target, the first Copy of it uploads and sets Both; a second Copy finds Both and
// uploads nothing.
void Graphics::RendererRead(Entry* e) {
  if (!e || !e->cpuTarget || e->latest != Entry::Latest::Ours) return;
  if (SDL_UpdateTexture(e->texture, nullptr, e->pixels.data(), e->width * 4) == 0)
    e->latest = Entry::Latest::Both;
}

// Call before the renderer draws on the target. What the spans drew is uploaded first, or the
// parts this drawing leaves alone would show an older picture.
void Graphics::RendererDraws() {
  Entry* e = TargetEntry();
  if (!e || !e->cpuTarget) return;
  RendererRead(e);
  e->latest = Entry::Latest::Renderer;
}

// Fills the whole target without blending. While recording it only marks the record as needing the
// renderer.
void Graphics::Clear(Color color) {
  if (record_) {
    record_->rendererOnly = true;
    return;
  }
  if (Entry* e = TargetEntry(); e && e->cpuTarget) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // One pixel, then the filled part copied onto the rest, doubling: a few wide copies.
    const std::size_t size = e->pixels.size() - e->pixels.size() % 4;
    if (size > 0) std::memcpy(e->pixels.data(), rgba, 4);
    // For 10 pixels (40 bytes) the copies are 4, 8, 16 and finally 8 bytes, the last cut short by
    // the min.
    for (std::size_t done = 4; done < size; done *= 2)
      std::memcpy(e->pixels.data() + done, e->pixels.data(), std::min(done, size - done));
    // No OursRead is needed before this, since no old pixel is left.
    e->latest = Entry::Latest::Ours;
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  SDL_RenderClear(renderer_);
}

// Vertices become a flat triangle list in target coordinates, which is then recorded, drawn as
// spans or sent to the renderer. Without indices the vertices are taken in order. An unknown
// texture shows the placeholder, and colours multiply the texels.
void Graphics::DrawGeometry(TextureId tex, const Vertex* vertices, int count, const int* indices,
                            int indexCount, BlendMode blend) {
  if (!vertices || count <= 0) return;
  // An incomplete last triangle is dropped: 8 indices draw two triangles.
  const int n = indices ? indexCount - indexCount % 3 : count - count % 3;
  if (n <= 0) return;
  // White is no texture at all: the untextured paths skip sampling.
  const bool plain = tex == 0 || tex == white_;
  SDL_Texture* texture = nullptr;
  const Entry* entry = nullptr;
  glm::ivec2 texSize{1, 1};
  bool opaqueTexture = plain;
  if (!plain) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) it = textures_.find(placeholder_);
    if (it == textures_.end()) return;
    texture = it->second.texture;
    entry = &it->second;
    texSize = {it->second.width, it->second.height};
    opaqueTexture = it->second.opaque;
  }
  // This buffer is shared with DrawSolid and DrawTextured, so its content lasts only until the
  // next of the three fills it.
  scratch_.resize(sizeof(RectVertex) * static_cast<size_t>(n));
  auto* tri = reinterpret_cast<RectVertex*>(scratch_.data());
  bool opaque = opaqueTexture;
  for (int k = 0; k < n; ++k) {
    const int i = indices ? indices[k] : k;
    if (i < 0 || i >= count) return;  // a broken mesh draws nothing rather than garbage
    const Vertex& v = vertices[i];
    tri[k] =
        RectVertex{v.pos - glm::vec2(offset_),
                   {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                   v.uv};
    // One vertex below full alpha is enough to keep the blending, even with an opaque texture.
    opaque = opaque && tri[k].rgba[3] == 255;
  }
  // Blending something opaque is a copy; the rasteriser's copy skips its scratch surface.
  const BlendMode effective = blend == BlendMode::Alpha && opaque ? BlendMode::None : blend;
  if (texture) {
    // FlushTriangles and FillOrCopy do not set a blend mode themselves; they rely on this one.
    SDL_SetTextureBlendMode(texture, ToSdl(effective));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(effective));
  }
  // Drawing on a screen we can reach, with texels we hold: spans straight into its pixels.
  const bool texelsHeld = !texture || (entry && !entry->pixels.empty());
  // Hashes what decides the result: picture, generation, blend and final vertices. It also widens
  // the bounds, then returns without drawing.
  if (record_) {
    // 0 and white draw the same, so they are hashed the same.
    const TextureId used = plain ? 0 : tex;
    record_->Mix(&used, sizeof used);
    if (entry) record_->Mix(&entry->generation, sizeof entry->generation);
    record_->Mix(&effective, sizeof effective);
    record_->Mix(tri, sizeof(RectVertex) * std::size_t(n));
    for (int k = 0; k < n; ++k) {
      record_->lo = glm::min(record_->lo, tri[k].pos);
      record_->hi = glm::max(record_->hi, tri[k].pos);
    }
    // Each of these conditions would keep the call off the screen's span route below.
    if (!texelsHeld || target_ != 0 || !raster_.HasTarget() || !SoftRaster::Handles(effective))
      record_->rendererOnly = true;
    return;
  }
  if (texelsHeld && raster_.HasTarget() && SoftRaster::Handles(effective)) {
    // Commands SDL still has queued came earlier and must reach the pixels before spans are
    // written over them.
    SDL_RenderFlush(renderer_);
    // The source may itself be a render target whose newest pixels are with the renderer.
    if (entry) OursRead(const_cast<Entry*>(entry));
    OursDraw();
    // Two triangles that form a rectangle are taken together, the extra k += 3 skipping the
    // second. With n = 12 and both pairs rectangles, k is 0 and then 6.
    for (int k = 0; k < n; k += 3) {
      FoundRect r;
      if (k + 5 < n && RectFinder::Find(tri + k, texSize, texture != nullptr, false, r)) {
        if (texture) {
          // The byte order is part of the key because the screen may be BGRA while targets are
          // RGBA; a stamp made for one must not be used on the other.
          const SpriteStamps::Texels texels{tex | (raster_.Bgra() ? SpriteStamps::kBgraKey : 0u),
                                            entry->pixels.data(), entry->width, entry->height,
                                            entry->round};
          // One quad (a label, an icon); many in one call are particles, changing every frame.
          // Render targets change as they are drawn on: blitted straight.
          if (n != 6 || changing_ || entry->cpuTarget ||
              !stamps_.DrawRect(raster_, texels, r, effective))
            raster_.BlitRect(entry->pixels.data(), entry->width, r, effective,
                             entry->cpuTarget ? nullptr : &entry->spans);
        } else {
          raster_.FillRect(r, effective);
        }
        k += 3;
        continue;
      }
      // A quad that is no plain rectangle, such as a turned one, may still come from a stamp. The
      // stamp covers both triangles, hence the break.
      if (texture && n == 6 && !changing_ &&
          stamps_.Draw(raster_,
                       {tex | (raster_.Bgra() ? SpriteStamps::kBgraKey : 0u), entry->pixels.data(),
                        entry->width, entry->height, entry->round},
                       tri, effective))
        break;
      if (texture) {
        raster_.TextureTriangles(tri + k, 3, entry->pixels.data(), entry->width, entry->height,
                                 effective);
      } else if (k + 5 < n && raster_.FillQuad(tri + k, effective)) {
        k += 3;
      } else {
        raster_.FillTriangles(tri + k, 3, effective);
      }
    }
    ++drawCalls_;
    return;
  }
  // The source's memory copy may be ahead of the texture the renderer is about to sample.
  if (entry) RendererRead(const_cast<Entry*>(entry));
  pending_.clear();
  auto queue = [&](const RectVertex& v) {
    SDL_Vertex out{SDL_FPoint{v.pos.x, v.pos.y},
                   SDL_Color{v.rgba[0], v.rgba[1], v.rgba[2], v.rgba[3]},
                   SDL_FPoint{v.uv.x, v.uv.y}};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&out);
    pending_.insert(pending_.end(), bytes, bytes + sizeof(SDL_Vertex));
  };
  for (int k = 0; k < n; k += 3) {
    FoundRect r;
    // A GPU samples a picture drawn 1:1 at a fraction of a pixel between its texels, blurring
    // a label by half a pixel; placed on whole pixels, as the software screen places it, it
    // comes out texel for texel.
    const bool found = k + 5 < n && (software_ || texture) &&
                       RectFinder::Find(tri + k, texSize, texture != nullptr, !software_, r);
    if (found) {
      // Triangles queued so far come before this rectangle in the mesh, so they are drawn first to
      // keep the overlap order.
      FlushTriangles(texture);
      FillOrCopy(texture, entry, r, effective);
      k += 3;
      continue;
    }
    for (int j = 0; j < 3; ++j) queue(tri[k + j]);
  }
  FlushTriangles(texture);
  ++drawCalls_;
}

// Draws a mesh of one colour from runs kept by the caller between frames, which saves rasterising
// it while it stays put. Mixed colours, recording, or a target or blend the span drawer cannot
// take go to DrawGeometry, and the runs are cleared.
void Graphics::DrawSolid(SolidRuns& runs, const Vertex* vertices, int count, BlendMode blend) {
  const int n = count - count % 3;
  if (!vertices || n <= 0) return;
  auto plain = [&] {
    runs.Clear();
    DrawGeometry(0, vertices, count, nullptr, 0, blend);
  };
  if (record_ || !raster_.HasTarget() || !SoftRaster::Handles(blend)) return plain();
  const Color c = vertices[0].color;
  for (int k = 1; k < n; ++k)
    if (!(vertices[k].color == c)) return plain();
  const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  const Entry* target = TargetEntry();
  const glm::ivec2 size = target ? glm::ivec2(target->width, target->height)
                                 : glm::ivec2(screen_.width, screen_.height);
  const glm::vec2 offset(offset_);
  // The offset and the target's size are part of the check, since either one changes which pixels
  // the shape covers.
  if (!runs.Holds(vertices, n, offset, size)) {
    scratch_.resize(sizeof(RectVertex) * static_cast<size_t>(n));
    auto* tri = reinterpret_cast<RectVertex*>(scratch_.data());
    for (int k = 0; k < n; ++k)
      tri[k] = RectVertex{
          vertices[k].pos - offset, {rgba[0], rgba[1], rgba[2], rgba[3]}, vertices[k].uv};
    // A shape on the move pays for no runs: they are made once it stood still for a frame.
    if (!runs.Repeated(tri, n, size)) return plain();
    runs.Build(tri, n, size, solidScratch_);
  }
  const BlendMode effective = blend == BlendMode::Alpha && rgba[3] == 255 ? BlendMode::None : blend;
  SDL_RenderFlush(renderer_);
  OursDraw();
  if (effective == BlendMode::Additive) {
    runs.Draw(raster_, rgba, effective);
  } else {
    // The pixels the span drawer is pointed at, drawn into directly.
    Entry* e = TargetEntry();
    const PixelTarget at =
        e ? PixelTarget{e->pixels.data(), e->width, e->height, e->width * 4, false} : screen_;
    // This form writes without going through raster_, so the visible area has to be passed along.
    runs.Draw(at, raster_.Visible(), rgba, effective);
  }
  ++drawCalls_;
}

// The textured counterpart of DrawSolid, for meshes with a single tint over the whole shape. The
// runs depend on texels as well as on shape, so they also go stale when the picture changes.
void Graphics::DrawTextured(TexelRuns& runs, TextureId tex, const Vertex* vertices, int count,
                            BlendMode blend) {
  const int n = count - count % 3;
  if (!vertices || n <= 0) return;
  auto plain = [&] {
    runs.Clear();
    DrawGeometry(tex, vertices, count, nullptr, 0, blend);
  };
  // Where DrawGeometry would take another path (a rectangle, a stamp of a quad, the
  // renderer) it is left to do so.
  const auto it = tex == 0 || tex == white_ ? textures_.end() : textures_.find(tex);
  if (record_ || !raster_.HasTarget() || n == 6 || it == textures_.end() ||
      it->second.pixels.empty() || it->second.cpuTarget ||
      (blend != BlendMode::Alpha && blend != BlendMode::Additive))
    return plain();
  const Entry& entry = it->second;
  scratch_.resize(sizeof(RectVertex) * static_cast<size_t>(n));
  auto* tri = reinterpret_cast<RectVertex*>(scratch_.data());
  for (int k = 0; k < n; ++k) {
    const Vertex& v = vertices[k];
    tri[k] =
        RectVertex{v.pos - glm::vec2(offset_),
                   {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                   v.uv};
    // Compared as bytes, the form in which colours are drawn: float colours that round to the same
    // bytes count as one tint.
    if (std::memcmp(tri[k].rgba, tri[0].rgba, 4) != 0) return plain();
  }
  // Blending an opaque texture at full alpha is a copy, drawn another way.
  if (blend == BlendMode::Alpha && entry.opaque && tri[0].rgba[3] == 255) return plain();
  // The generation makes UpdateTexture invalidate runs built from the earlier pixels.
  const TexelRuns::Source src{tex, entry.generation, entry.pixels.data(), entry.width,
                              entry.height};
  const Entry* target = TargetEntry();
  const glm::ivec2 size = target ? glm::ivec2(target->width, target->height)
                                 : glm::ivec2(screen_.width, screen_.height);
  if (!runs.Holds(tri, n, src, size)) {
    if (!runs.Repeated(tri, n, src, size)) return plain();
    // DrawGeometry blits a rectangular pair, so a mesh containing one is left to it whole. Steps
    // are of one triangle because a pair may start at any of them: with n = 9, k is 0 and 3.
    for (int k = 0; k + 5 < n; k += 3) {
      FoundRect r;
      if (RectFinder::Find(tri + k, {entry.width, entry.height}, true, false, r)) {
        runs.Refuse();
        return plain();
      }
    }
    if (!runs.Build(tri, n, src, size, raster_.Bgra(), solidScratch_)) {
      runs.Refuse();
      return plain();
    }
  }
  SDL_RenderFlush(renderer_);
  OursDraw();
  runs.Draw(raster_, blend);
  ++drawCalls_;
}

// Sends the queued triangles in one call. With nothing queued it returns before RendererDraws, so
// the target's `latest` is not changed for no reason.
void Graphics::FlushTriangles(SDL_Texture* texture) {
  if (pending_.empty()) return;
  RendererDraws();
  const int count = static_cast<int>(pending_.size() / sizeof(SDL_Vertex));
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(pending_.data()),
                     count, nullptr, 0);
  pending_.clear();
}

void Graphics::FillOrCopy(SDL_Texture* texture, const Entry* entry, const FoundRect& r,
                          BlendMode blend) {
  if (r.w <= 0 || r.h <= 0) return;
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  if (!texture) {
    RendererDraws();
    SDL_SetRenderDrawColor(renderer_, r.rgba[0], r.rgba[1], r.rgba[2], r.rgba[3]);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  if (raster_.HasTarget() && SoftRaster::Handles(blend)) {
    if (entry && !entry->pixels.empty()) {
      SDL_RenderFlush(renderer_);
      OursRead(const_cast<Entry*>(entry));
      OursDraw();
      raster_.BlitRect(entry->pixels.data(), entry->width, r, blend);
      return;
    }
  }
  RendererRead(const_cast<Entry*>(entry));
  RendererDraws();
  const SDL_Rect src{r.sx, r.sy, r.sw, r.sh};
  SDL_SetTextureColorMod(texture, r.rgba[0], r.rgba[1], r.rgba[2]);
  SDL_SetTextureAlphaMod(texture, r.rgba[3]);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  // SDL keeps the tint on the texture itself; it is put back to neutral so that it does not
  // outlast this copy.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// Corners go round the quad, starting at (u0, v0), then (u1, v0), (u1, v1) and (u0, v1). Both
// triangles share the diagonal from corner 0 to corner 2; another order would twist the picture.
void Graphics::DrawQuad(TextureId tex, const glm::vec2 corners[4], UvRect uv, Color color,
                        BlendMode blend) {
  const Vertex v[4] = {
      {corners[0], color, {uv.u0, uv.v0}},
      {corners[1], color, {uv.u1, uv.v0}},
      {corners[2], color, {uv.u1, uv.v1}},
      {corners[3], color, {uv.u0, uv.v1}},
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(tex, v, 4, kIndices, 6, blend);
}

void Graphics::DrawRect(float x, float y, float w, float h, Color color, BlendMode blend) {
  const glm::vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  DrawQuad(white_, corners, UvRect{}, color, blend);
}

// Stretches the whole texture over dst through the renderer, even where spans could be drawn.
// Unlike vertices and clips, dst is not moved by offset_, so it is in the target's own pixels.
void Graphics::Copy(TextureId tex, RectI dst, BlendMode blend) {
  SDL_Texture* texture = Lookup(tex);
  if (!texture || dst.w <= 0 || dst.h <= 0) return;
  if (record_) {
    record_->rendererOnly = true;
    return;
  }
  // Lookup has just found this id, so the iterator is valid.
  RendererRead(&textures_.find(tex)->second);
  RendererDraws();
  SDL_SetTextureBlendMode(texture, ToSdl(blend));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Rect r{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopy(renderer_, texture, nullptr, &r);
  ++drawCalls_;
}

// The pixels are not copied: they must outlive their use here, and this must be called again when
// the screen's buffer moves or changes size. With any renderer but SDL's software one the pointer
// is ignored and the screen is drawn by the renderer.
void Graphics::SetScreenPixels(uint8_t* pixels, int width, int height, int pitch, bool bgra) {
  screen_ = PixelTarget{software_ ? pixels : nullptr, width, height, pitch, bgra};
  stamps_.SetScreenSize(width, height);
  PointRaster();
}

// Counts what is kept in memory on this side, reserved room included; SDL's own textures are not
// in the sum.
std::size_t Graphics::TextureBytes() const {
  std::size_t n = 0;
  for (const auto& [id, e] : textures_) n += e.pixels.capacity() + e.spans.Bytes();
  return n;
}

// Works only for a target with a memory copy. It returns false for the screen, for other targets
// and while recording, and `out` is then untouched.
bool Graphics::CopyTargetPixels(std::vector<uint8_t>& out) {
  Entry* e = TargetEntry();
  if (!e || !e->cpuTarget || record_) return false;
  OursRead(e);
  out = e->pixels;
  return true;
}

// The size must match exactly: a 64 x 64 target takes 16384 bytes. The bytes go into the existing
// buffer because raster_ holds its address. All pixels are replaced, so nothing is read back
// first.
bool Graphics::PutTargetPixels(const std::vector<uint8_t>& pixels) {
  Entry* e = TargetEntry();
  if (!e || !e->cpuTarget || record_ || pixels.size() != e->pixels.size()) return false;
  SDL_RenderFlush(renderer_);
  std::memcpy(e->pixels.data(), pixels.data(), pixels.size());
  e->latest = Entry::Latest::Ours;
  return true;
}

void Graphics::Flush() {
  if (renderer_) SDL_RenderFlush(renderer_);
}

// False means that nothing was drawn and the caller has to draw another way. While recording it
// returns true after marking the record, before `rgba` is looked at.
bool Graphics::FillRows(const uint8_t* rgba, int rows, BlendMode blend) {
  if (record_) {
    record_->rendererOnly = true;
    return true;
  }
  if (!raster_.HasTarget() || !SoftRaster::Handles(blend) || !rgba) return false;
  SDL_RenderFlush(renderer_);
  OursDraw();
  raster_.FillRows(rgba, rows, blend);
  ++drawCalls_;
  return true;
}

// Both routes get the same clip, so a drawing is cut alike whichever one takes it. The offset is
// subtracted as for vertices: with an offset of 100, x = 120 becomes 20. An empty optional lifts
// the clip.
void Graphics::SetClip(std::optional<RectI> clip) {
  if (clip) clip->x -= offset_.x, clip->y -= offset_.y;
  raster_.SetClip(clip);
  if (clip) {
    // A negative width or height becomes 0 for SDL.
    const SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

// If SDL cannot tell the size, both values stay 0, which ReadPixels turns into an empty image.
glm::ivec2 Graphics::OutputSize() const {
  if (target_ != 0) return TextureSize(target_);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

// Reads the current target as tightly packed RGBA. An empty image means no size or a failed read.
Image Graphics::ReadPixels() {
  const glm::ivec2 size = OutputSize();
  if (size.x <= 0 || size.y <= 0) return Image{};
  Image image(size.x, size.y);
  // The memory copy is at least as new as the texture here, and after span drawing the texture
  // would be out of date.
  if (Entry* e = TargetEntry(); e && e->cpuTarget && e->latest != Entry::Latest::Renderer) {
    image.rgba = e->pixels;
    return image;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           size.x * 4) != 0) {
    core::Log::Error(std::string("ReadPixels: ") + SDL_GetError());
    return Image{};
  }
  return image;
}

}  // namespace platform
