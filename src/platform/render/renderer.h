#pragma once
// Base of everything the world cameras draw, with its material and sort keys.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/graphics.h"

namespace platform {

class TextRenderer;
class Camera;
class RenderSystem;

// Properties by name, as shaders expose them ("_TintColor", "_MainTex", "_MKGlowColor",
// "_DisplacementPower"). Renderers multiply their colour by "_TintColor" when it is set.
class Material {
 public:
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Color GetColor(const std::string& name, Color fallback = {}) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
  }
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name, float fallback = 0) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
  }
  void SetTexture(const std::string& name, TextureId t) { textures_[name] = t; }
  TextureId GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? 0 : it->second;
  }
  bool HasProperty(const std::string& name) const {
    return colors_.count(name) || floats_.count(name) || textures_.count(name);
  }
  BlendMode blend = BlendMode::Alpha;

 private:
  std::unordered_map<std::string, Color> colors_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, TextureId> textures_;
};

// A picture by file (resolved to a texture on first draw) and how it maps to world units.
struct Sprite {
  std::string path;              // file under the assets folder, or absolute
  TextureId texture = 0;         // set directly for generated textures
  float pixelsPerUnit = 100.0f;  // texture pixels per world unit
  glm::vec2 pivot{0.5f, 0.5f};   // 0..1 from the bottom left
  explicit operator bool() const { return texture != 0 || !path.empty(); }
};

// Maps world space to the pixels of the camera's target.
struct RenderContext {
  Graphics* graphics = nullptr;
  TextRenderer* text = nullptr;
  RenderSystem* system = nullptr;
  const Camera* camera = nullptr;
  glm::mat3 worldToPixel{1.0f};
  float pixelsPerUnit = 1.0f;  // screen pixels per world unit
  glm::vec2 viewport{0.0f};    // the target's pixels; zero: unknown, nothing is culled
  glm::vec2 ToPixel(const glm::vec3& world) const {
    const glm::vec3 p = worldToPixel * glm::vec3(world.x, world.y, 1.0f);
    return {p.x, p.y};
  }
  // False when a disc of `radius` world units about `centre` lands wholly outside the target
  // (with a pixel to spare): what is drawn there changes no pixel.
  bool MayShow(const glm::vec3& centre, float radius) const;
};

// The most a 2 x 2 map [a c; b d] stretches a length (its largest singular value).
float Stretch(float a, float b, float c, float d);

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Component {
 public:
  int sortingLayer = 0;  // drawn in layer order, then sortingOrder, then creation order
  int sortingOrder = 0;
  int layer = 0;  // culling layer 0..31, matched against Camera::cullingMask
  Material material;

  void OnEnable() override;
  void OnDisable() override;
  virtual void Draw(RenderContext& ctx) = 0;
  // True when the drawing hides the whole view with opaque pixels (the camera's clear before it
  // is then wasted work).
  virtual bool CoversViewOpaque() const { return false; }

 protected:
  TextureId Resolve(RenderContext& ctx, Sprite& sprite) const;
  Color Tint() const { return material.GetColor("_TintColor", Color{1, 1, 1, 1}); }

 private:
  friend class RenderSystem;
  long renderSlot_ = -1;  // place in the render system's list
};

}  // namespace platform
