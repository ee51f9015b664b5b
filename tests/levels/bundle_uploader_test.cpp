// The loading scene's downloader against a loopback file server: a good bundle is unpacked and
// handed to the keeper; tampered, truncated, huge, malformed, hanging and refused downloads end
// in a clear log line and the menu, with nothing written.
#include "levels/bundle_uploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/log.h"
#include "platform/content_bundle.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "support/loopback_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Each test gets its own key pair, file server, engine and output folder. The real BundleUploader
// runs in a small Loading scene, and RunLoading drives its frames and the web client from the
// test's thread.
class BundleUploaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ClearProxyEnvironment();
    std::tie(publicKey_, secret_) = platform::ContentBundle::NewKeyPair();
    good_ = platform::ContentBundle::Build({{"packs/cats.json", R"({"blockName":"Cats"})"},
                                            {"pictures/cat.png", std::string(5000, 'p')}},
                                           secret_)
                .value();
    std::string tampered = good_;
    // Flipping one bit of the last byte keeps the length the same, so this bundle differs from the
    // good one only in content.
    tampered[tampered.size() - 1] ^= 1;
    auto serve = [this](const char* path, std::string body) {
      // The body is captured by value because the handler answers requests long after serve has
      // returned.
      server_.server().Get(path, [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
      });
    };
    serve("/good", good_);
    serve("/tampered", tampered);
    serve("/truncated", good_.substr(0, good_.size() / 2));
    // Twice the 100000 bytes that RunLoading allows by default.
    serve("/huge", std::string(200000, 'h'));
    serve("/malformed", "<html><body>Quota exceeded</body></html>");
    server_.server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      testsupport::NapWhileServing(server_, 20000ms);
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server_.Start());
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("lumivo-uploader-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    engine_.services().Set<platform::Web>(&web_);
    // The sink writes to this fixture's log_, so TearDown must put the old one back before the
    // fixture is destroyed.
    savedSink_ =
        core::Log::SetSink([this](core::LogLevel, std::string_view l) { log_.emplace_back(l); });
  }
  void TearDown() override {
    // The scene goes first, while the services it may use are still registered and web_ still
    // exists.
    engine_.UnloadAll();
    core::Log::SetSink(savedSink_);
    engine_.services().Clear();
    server_.Stop();
    fs::remove_all(folder_);
  }

  // Runs the loading scene until the menu is loaded; answers the failure the scene showed.
  std::string RunLoading(const std::string& url, double timeout = 20,
                         std::size_t maxBytes = 100000) {
    std::string shown;
    installedFrom_.clear();
    // The arguments are copied to members because the Loading scene is registered only once for
    // each engine. Its builder runs again at every load and must see the values of the current
    // call, not those of the first.
    url_ = url;
    timeout_ = timeout;
    maxBytes_ = maxBytes;
    if (!engine_.HasScene("Menu")) engine_.RegisterScene("Menu", [](platform::Scene&) {});
    if (!engine_.HasScene("Loading"))
      engine_.RegisterScene("Loading", [this](platform::Scene& scene) {
        auto* go = scene.engine().CreateObject("BundleUploader");
        auto* up = go->AddComponent<BundleUploader>();
        up->Progress = go->AddComponent<platform::ui::Text>();
        up->Url = url_;
        up->PublicKey = publicKey_;
        up->TimeoutSeconds = timeout_;
        up->MaxBytes = maxBytes_;
        up->ContentFolder = (folder_ / "content").string();
        up->FailureShownSeconds = 0.1;
        // Stands in for the real installation and only records the folder, so an empty
        // installedFrom_ means that nothing was handed over.
        up->InstallKeeper = [this](const std::string& f) { installedFrom_ = f; };
        progress_ = up->Progress;
      });
    engine_.LoadScene("Loading");
    auto last = std::chrono::steady_clock::now();
    // The loop runs on real time, since the download does too. These 15 seconds are shorter than
    // the default timeout of 20, so a case that waits for the timeout has to pass a smaller one.
    const auto deadline = last + 15s;
    while (engine_.activeScene()->name() != "Menu" && std::chrono::steady_clock::now() < deadline) {
      web_.Pump();
      std::this_thread::sleep_for(2ms);
      const auto now = std::chrono::steady_clock::now();
      // The text belongs to an object of the Loading scene, so it is read only while that scene is
      // active, and before the frame that may switch to the menu.
      if (progress_ && engine_.activeScene()->name() == "Loading") shown = progress_->text;
      engine_.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    EXPECT_EQ(engine_.activeScene()->name(), "Menu") << url;
    return shown;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  platform::Web web_;
  platform::Engine engine_;
  testsupport::LoopbackServer server_;
  std::string publicKey_, secret_, good_, installedFrom_, url_;
  double timeout_ = 20;
  std::size_t maxBytes_ = 0;
  platform::ui::Text* progress_ = nullptr;
  fs::path folder_;
  core::Log::Sink savedSink_;
  std::vector<std::string> log_;
};

TEST_F(BundleUploaderTest, AGoodBundleIsUnpackedAndHandedToTheKeeper) {
  RunLoading(server_.Url("/good"));
  EXPECT_TRUE(fs::exists(folder_ / "content" / "packs" / "cats.json"));
  EXPECT_EQ(fs::file_size(folder_ / "content" / "pictures" / "cat.png"), 5000u);
  EXPECT_EQ(installedFrom_, (folder_ / "content").string());
}

TEST_F(BundleUploaderTest, EveryBadDownloadIsShownAndTheMenuLoadsWithoutIt) {
  // The reason is a part of the expected log line. For the refused and hanging addresses it is
  // only a piece of the URL, so the wording of the network error is left open.
  struct Case {
    std::string url;
    const char* reason;
    double timeout = 20;
  } cases[] = {
      {server_.Url("/tampered"), "signature does not match"},
      {server_.Url("/truncated"), "signature does not match"},
      {server_.Url("/huge"), "too large"},
      {server_.Url("/malformed"), "not a content bundle"},
      {server_.Url("/missing"), "HTTP 404"},
      {"http://127.0.0.1:1/refused", "127.0.0.1:1/refused"},
      {server_.Url("/hang"), "/hang", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this, a reason logged by an earlier case could satisfy the checks of the current
    // one.
    log_.clear();
    const std::string shown = RunLoading(c.url, c.timeout);
    EXPECT_TRUE(Logged("Content bundle not used: ")) << c.url;
    EXPECT_TRUE(Logged(c.reason)) << c.reason << " / " << (log_.empty() ? "" : log_.back());
    EXPECT_NE(shown.find("could not be loaded"), std::string::npos) << "[" << shown << "]";
    EXPECT_FALSE(fs::exists(folder_ / "content")) << "something of a bad bundle was written";
    EXPECT_TRUE(installedFrom_.empty());
  }
}

// An empty link is no download at all, so the menu must come up with no content folder made.
TEST_F(BundleUploaderTest, WithoutALinkTheMenuLoadsAtOnce) {
  RunLoading("");
  EXPECT_FALSE(fs::exists(folder_ / "content"));
}

}  // namespace
