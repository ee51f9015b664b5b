/*
 * Runs the loading scene's download as one sequence: request, check and unpack on the worker,
 * wait, report, load the next scene. The worker's outcome travels back inside the web result, and
 * the answer callback copies it into finished_, ok_ and failure_, which the waiting sequence
 * reads. Update shows the percentage as long as `request` is set. A failure or a timeout still
 * ends in loading the scene. UploadFromAsset does the same check and unpacking for a local file,
 * but within the call itself.
 */
#include "levels/bundle_uploader.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "locale/localizator.h"
#include "platform/backend.h"
#include "platform/content_bundle.h"
#include "platform/services.h"
#include "platform/ui/text.h"

namespace {

// The fallback serves both when no language is loaded and when the key has no text.
std::string TextOr(const std::string& key, const std::string& fallback) {
  std::string t = Localizator::LanguageCount() > 0 ? Localizator::GetTextValue(key) : std::string();
  return t.empty() ? fallback : t;
}

}  // namespace

void BundleUploader::Start() { UploadFromURL(); }

void BundleUploader::UploadFromURL() {
  // The earlier sequence and its request are dropped first, so a second call does not leave two
  // downloads writing the same state.
  StopSequence(Load);
  if (platform::Web* web = services().Get<platform::Web>(); web && request) web->Cancel(request);
  request = 0;
  Load = StartSequence(Download());
}

core::Sequence BundleUploader::Download() {
  finished_ = false;
  ok_ = false;
  failure_.clear();
  platform::Web* web = services().Get<platform::Web>();
  if (Url.empty() || !web) {
    // Nothing to fetch: straight on with what the game has.
    engine().LoadScene(Scene);
    co_return;
  }
  platform::WebOptions o;
  o.timeoutSeconds = TimeoutSeconds;  // a stalled server must not hold the loading scene
  // Connecting gets at most 10 s of the whole: a timeout of 20 gives 10, a timeout of 5 gives 5.
  o.connectSeconds = std::min(TimeoutSeconds, 10.0);
  o.maxBytes = MaxBytes;
  platform::BundleLimits limits;
  limits.maxBytes = MaxBytes;
  // Checking the signature and writing the files run on the web worker, not in a frame.
  o.onWorker = [key = PublicKey, folder = ContentFolder, url = Url,
                limits](platform::WebResult& r) {
    // Uses the captured copies and not the component's members, since this runs off the frame
    // thread.
    auto bundle = platform::ContentBundle::Verify(std::move(r.body), key, url, limits);
    r.body.clear();
    if (!bundle) {
      // A refused bundle is turned into a failed web result, so the callback handles it just like
      // a failed download.
      r.ok = false;
      r.error = bundle.error();
      return;
    }
    if (auto written = bundle.value().ExtractTo(folder); !written) {
      r.ok = false;
      r.error = written.error();
      return;
    }
    // The body now carries the number of files, which the callback puts in the log.
    r.body = std::to_string(bundle.value().Entries().size());
  };
  platform::Ref<BundleUploader> self(this);
  request = web->GetBytes(
      Url,
      [self](const platform::WebResult& r) {
        // Tested before any member is touched, as the answer may come after the component is gone.
        if (!self) return;
        self->request = 0;
        self->finished_ = true;
        self->ok_ = r.ok;
        self->failure_ = r.ok ? std::string() : r.error;
        if (r.ok) core::Log::Info("Content bundle: " + r.body + " files in " + self->ContentFolder);
      },
      o);
  // The request's own limits start when the worker takes it; this one counts from now, so a
  // queue held up by other requests cannot keep the loading scene either.
  const double giveUpAt = time().unscaledTime + TimeoutSeconds + 2.0;
  // With the default 20 s the wait ends 22 s after the request; unscaled time keeps a changed time
  // scale from stretching it.
  co_await core::Wait::Until(
      [this, giveUpAt] { return finished_ || time().unscaledTime >= giveUpAt; });
  // ok_ is still false from the start of the sequence, so giving up continues into the failure
  // branch below.
  if (!finished_) {
    if (request) web->Cancel(request);
    request = 0;
    failure_ =
        Url + ": no answer within " + std::to_string(static_cast<int>(TimeoutSeconds)) + " s";
  }

  if (ok_) {
    ShowText("100%");
    // Called before LoadScene, so the folder has been handed over by the time the next scene is
    // asked for.
    if (InstallKeeper) InstallKeeper(ContentFolder);
  } else {
    core::Log::Error("Content bundle not used: " + failure_);
    ShowText(TextOr("Loading.ContentFailed", "New levels could not be loaded"));
    co_await core::Wait::Realtime(FailureShownSeconds);
  }
  engine().LoadScene(Scene);
}

void BundleUploader::Update() {
  if (!request) return;
  platform::Web* web = services().Get<platform::Web>();
  auto p = web ? web->Progress(request) : std::nullopt;
  if (!p) return;
  // An unknown total counts as 0%; 3 MB received of 12 MB gives 0.25 and shows 25%.
  const double fraction = p->total > 0 ? double(p->received) / double(p->total) : 0.0;
  const int percent = static_cast<int>(std::clamp(fraction * 100.0, 0.0, 100.0));
  ShowText(std::to_string(percent) + "%");
}

void BundleUploader::OnDestroy() {
  if (platform::Web* web = services().Get<platform::Web>(); web && request) web->Cancel(request);
  request = 0;
}

void BundleUploader::UploadFromAsset() {
  const std::string path = platform::AssetsPath() + "/bundles/level keeper";
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    std::size_t n;
    // Stops at most one 64 KiB buffer past MaxBytes, so a huge file is not read into memory whole.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() <= MaxBytes)
      bytes.append(buffer, n);
    std::fclose(f);
  } else {
    core::Log::Error("Failed to load AssetBundle!");
    return;
  }
  platform::BundleLimits limits;
  limits.maxBytes = MaxBytes;
  auto bundle = platform::ContentBundle::Verify(std::move(bytes), PublicKey, path, limits);
  if (!bundle) {
    core::Log::Error("Failed to load AssetBundle! " + bundle.error());
    return;
  }
  if (auto written = bundle.value().ExtractTo(ContentFolder); !written) {
    core::Log::Error("Failed to load AssetBundle! " + written.error());
    return;
  }
  if (InstallKeeper) InstallKeeper(ContentFolder);
  core::Log::Info("o Level Keepers");
}

void BundleUploader::ShowText(const std::string& text) {
  if (Progress) Progress->text = text;
}
