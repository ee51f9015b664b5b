// Renderers are drawn by sorting layer, then order, then their place in the list; the order
// is kept from frame to frame and must follow every change of those keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

class Probe : public Renderer {
 public:
  Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Draw(RenderContext&) override { log_->push_back(name_); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

struct RenderOrder : ::testing::Test {
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(16, 16);
  std::vector<std::string> log;
  Engine engine;
  Probe *a = nullptr, *b = nullptr, *c = nullptr;
  void SetUp() override {
    engine.AddSystem<RenderSystem>(&backend->graphics(), &backend->text());
    engine.CreateObject("Cam")->AddComponent<Camera>();
    a = engine.CreateObject("A")->AddComponent<Probe>(&log, "A");
    b = engine.CreateObject("B")->AddComponent<Probe>(&log, "B");
    c = engine.CreateObject("C")->AddComponent<Probe>(&log, "C");
  }
  std::string Frame() {
    log.clear();
    engine.Frame(1.0 / 60);
    std::string s;
    for (const auto& n : log) s += n;
    return s;
  }
};

TEST_F(RenderOrder, FollowsEveryChangeOfLayerOrderAndMembership) {
  EXPECT_EQ(Frame(), "ABC");
  b->sortingOrder = -1;
  EXPECT_EQ(Frame(), "BAC");
  // B back level with the others: ties go by place in the list again, not by last frame.
  b->sortingOrder = 0;
  EXPECT_EQ(Frame(), "ABC");
  a->sortingLayer = 2;
  EXPECT_EQ(Frame(), "BCA");
  a->sortingLayer = 0;
  c->sortingOrder = -5;
  EXPECT_EQ(Frame(), "CAB");
  // Leaving and coming back puts a renderer at the end of the list.
  c->sortingOrder = 0;
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), "BC");
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), "BCA");
}

}  // namespace
}  // namespace platform
