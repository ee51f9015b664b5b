#pragma once
// Draws its object's subtree from a picture of it, made at the size and place it is drawn,
// while what the subtree draws stays the same: a tile or a backdrop at rest costs one copy a
// frame instead of every shape, picture and label in it. A change is seen in the draw calls
// themselves (a move, a scale, a new label, a blink), so nothing has to report one; a subtree
// that changes every frame, or draws what only the renderer can, is drawn as usual.
// Only where the span drawer reaches the screen's pixels (the headless backend, a window
// without a GPU); elsewhere it draws as usual.
#include <cstdint>
#include <vector>

#include "platform/draw_types.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ref.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

class LayerCache : public Component {
 public:
  enum class Plan {
    Direct,  // draw the subtree as usual this frame
    Build,   // draw it into the picture, then copy the picture
    Copy,    // copy the picture made before
  };

  // A layer that fades as a whole (a breathing glow): its picture is made with `fade` at
  // `fadeFull` alpha and copied at fade's own alpha over that, so the fade never redraws it.
  Ref<Graphic> fade;
  float fadeFull = 1.0f;

  void OnDisable() override { Release(); }

  // What to do this frame, given what the subtree would draw (`hash`, `rendererOnly`) and
  // the screen pixels `box` it covers. A picture is made once the same drawing comes twice
  // in a row, so a subtree on the move never pays for one.
  Plan Prepare(uint64_t hash, bool rendererOnly, RectI box);
  // The picture's memory, cleared, for the span drawer; the screen's channel order.
  PixelTarget BeginBuild(bool bgra);
  void EndBuild();
  // Puts the picture onto `screen` (already-blended colours over what is there), its
  // colours and alpha times `opacity` (0..1).
  void CopyTo(const PixelTarget& screen, float opacity = 1.0f) const;
  void Release();

  bool hasPicture() const { return valid_; }
  RectI box() const { return box_; }
  std::size_t bytes() const {
    return pixels_.capacity() + runs_.capacity() * sizeof(Run) +
           rowRuns_.capacity() * sizeof(uint32_t);
  }
  int builds() const { return builds_; }
  // The frame this layer was last drawn in (UISystem lets go of pictures not drawn).
  uint64_t lastFrame = 0;

 private:
  // Each row of the picture as runs of one kind: clear pixels are left out, opaque ones
  // copied, the rest blended.
  struct Run {
    int x0 = 0;
    int x1 = 0;
    bool opaque = false;
  };
  std::vector<uint8_t> pixels_;
  mutable std::vector<uint8_t> faded_;  // a run times the opacity, while it is copied
  std::vector<Run> runs_;
  std::vector<uint32_t> rowRuns_;  // row y's runs are runs_[rowRuns_[y]] .. runs_[rowRuns_[y + 1]]
  RectI box_{};
  uint64_t hash_ = 0;
  bool seen_ = false;
  bool valid_ = false;
  int builds_ = 0;
};

}  // namespace platform::ui
