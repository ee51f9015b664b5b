// The menu's picture store decodes a tile's picture at once (shots, tests) or on a worker (the
// game's window), and either way the tile then shows the very same picture and silhouette.
#include "menu/menu_pictures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/image.h"

namespace {

// Gives each test a headless screen of 8 x 4 pixels and a 2 x 2 PNG on disk. Stores are components
// in the test's own engine, and their textures belong to the backend's graphics.
class MenuPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = platform::CreateHeadlessBackend(8, 4);
    g_ = &backend_->graphics();
    platform::Image im(2, 2);
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    std::copy(px, px + 16, im.rgba.begin());
    // The process id keeps test processes that run side by side from overwriting or removing each
    // other's file.
    file_ = (std::filesystem::temp_directory_path() /
             ("lumivo_menu_picture_" + std::to_string(::getpid()) + ".png"))
                .string();
    ASSERT_TRUE(platform::SavePng(im, file_));
  }
  void TearDown() override {
    // The decode mode is static and would otherwise carry over into the next test of the process.
    MenuPictures::SetDecodeOffThread(false);
    std::filesystem::remove(file_);
  }
  // The mode is a static setting and not an argument of the store, so it is set before the
  // component exists.
  MenuPictures* Store(bool offThread) {
    MenuPictures::SetDecodeOffThread(offThread);
    return engine_.CreateObject("MenuPictures")->AddComponent<MenuPictures>();
  }
  // The screen after a texture is copied over it unblended.
  platform::Image Shown(platform::TextureId tex) {
    g_->Clear(platform::Color::Black());
    // With smoothing off and a 2 x 2 quad for a 2 x 2 texture, each texel lands on one pixel
    // unchanged. BlendMode::None also copies the alpha, which the silhouette check reads back.
    g_->SetTextureSmooth(tex, false);
    const glm::vec2 corners[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    g_->DrawQuad(tex, corners, platform::UvRect{}, platform::Color::White(),
                 platform::BlendMode::None);
    return g_->ReadPixels();
  }

  std::unique_ptr<platform::Backend> backend_;
  platform::Graphics* g_ = nullptr;
  // Members are destroyed in reverse order, so the engine goes before the backend and the graphics
  // outlives whatever the engine still holds.
  platform::Engine engine_;
  std::string file_;
};

TEST_F(MenuPicturesTest, AWorkersPictureIsTheOneDecodedAtOnce) {
  MenuPictures* now = Store(false);
  const MenuPictures::Entry direct = now->Get(*g_, file_);
  ASSERT_NE(direct.picture, 0u);
  ASSERT_NE(direct.mask, 0u);
  EXPECT_EQ(now->PendingCount(), 0);
  const platform::Image picture = Shown(direct.picture), mask = Shown(direct.mask);
  EXPECT_EQ(mask.At(0, 0)[0], 255) << "the silhouette is white";
  EXPECT_EQ(mask.At(1, 0)[3], 128) << "with the picture's alpha";

  // A second store is needed because the first already holds this picture and would answer without
  // a worker.
  MenuPictures* later = Store(true);
  const MenuPictures::Entry asked = later->Get(*g_, file_);
  EXPECT_EQ(asked.picture, 0u) << "nothing to show before the worker is done";
  // The worker may well be done by now, so this holds only if a finished decode waits for Finish
  // and is not handed over by Get. The count of 1 below shows that the second request queued no
  // second job.
  EXPECT_EQ(later->Get(*g_, file_).picture, 0u) << "asked once, still pending";
  EXPECT_EQ(later->PendingCount(), 1);
  later->Finish();
  EXPECT_EQ(later->PendingCount(), 0);
  const MenuPictures::Entry ready = later->Get(*g_, file_);
  ASSERT_NE(ready.picture, 0u);
  ASSERT_NE(ready.mask, 0u);
  EXPECT_EQ(Shown(ready.picture).rgba, picture.rgba);
  EXPECT_EQ(Shown(ready.mask).rgba, mask.rgba);
  EXPECT_EQ(later->Bytes(), now->Bytes());
  // Each texture takes 2 x 2 pixels of 4 bytes, 16 bytes, and the two together 32.
  EXPECT_EQ(later->Bytes(), 2u * 2u * 4u * 2u) << "picture and silhouette";
}

TEST_F(MenuPicturesTest, AMissingPictureIsThePlaceholderAndOutlivesTheStore) {
  for (const bool offThread : {false, true}) {
    SCOPED_TRACE(offThread ? "on a worker" : "at once");
    // The log is silenced while the missing file is asked for, and the former sink is put back
    // before the checks.
    auto old = core::Log::SetSink([](core::LogLevel, std::string_view) {});
    MenuPictures* store = Store(offThread);
    const std::string missing = file_ + ".missing.png";
    store->Get(*g_, missing);
    // The worker needs this before it can answer. In the direct mode there is nothing to wait for,
    // so both modes can share the same steps.
    store->Finish();
    const MenuPictures::Entry e = store->Get(*g_, missing);
    core::Log::SetSink(old);
    EXPECT_EQ(e.picture, g_->PlaceholderTexture());
    EXPECT_EQ(e.mask, 0u);
    // The placeholder belongs to the graphics and is shared, so a store must not delete it along
    // with its own textures.
    engine_.DestroyImmediate(store->gameObject());
    EXPECT_TRUE(g_->IsValid(g_->PlaceholderTexture()));
  }
}

TEST_F(MenuPicturesTest, TheStoreGoesWithItsScenePictureAndWorkerAlike) {
  MenuPictures* store = Store(true);
  store->Get(*g_, file_);
  store->Finish();
  const MenuPictures::Entry e = store->Get(*g_, file_);
  store->Get(*g_, file_ + ".other.png");  // still decoding, maybe, when the store goes
  // Destroying the store has to cope with a decode that may still be running, as well as free the
  // two textures already made.
  engine_.DestroyImmediate(store->gameObject());
  EXPECT_FALSE(g_->IsValid(e.picture));
  EXPECT_FALSE(g_->IsValid(e.mask));
}

TEST_F(MenuPicturesTest, PicturesNotDrawnLatelyGoOnceTheyPassTheBudget) {
  // Two pictures of 1024 x 600 hold 4.7 MiB each with their silhouettes; the budget of a
  // small screen is 4 MiB.
  const std::string big[2] = {file_ + ".a.png", file_ + ".b.png"};
  for (const std::string& f : big) {
    platform::Image im(1024, 600);
    std::fill(im.rgba.begin(), im.rgba.end(), uint8_t(200));
    ASSERT_TRUE(platform::SavePng(im, f));
  }
  MenuPictures* store = Store(false);
  const MenuPictures::Entry a = store->Get(*g_, big[0]);
  store->Update();
  EXPECT_EQ(store->LoadedCount(), 1) << "drawn a frame ago: kept though past the budget";
  // Nothing has asked for the picture since the first Update, so by the third it no longer counts
  // as lately drawn. It is over the budget on its own, and its texture is deleted with its entry.
  store->Update();
  store->Update();
  EXPECT_EQ(store->LoadedCount(), 0);
  EXPECT_FALSE(g_->IsValid(a.picture));
  EXPECT_EQ(store->Bytes(), 0u);
  // Drawn every frame, a picture stays whatever the budget.
  for (int i = 0; i < 4; ++i) {
    store->Get(*g_, big[1]);
    store->Update();
  }
  EXPECT_EQ(store->LoadedCount(), 1);
  // The first picture was dropped above, so this Get has to decode the file again instead of
  // returning the old, now invalid id.
  EXPECT_NE(store->Get(*g_, big[0]).picture, 0u) << "asked again, made again";
  for (const std::string& f : big) std::filesystem::remove(f);
}

}  // namespace
