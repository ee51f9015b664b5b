/*
 * Joins the C++ side to functions and fields on the page's Module object. The EM_JS bodies are
 * JavaScript, and the platform::browser functions wrap them so that callers deal in std::string,
 * bool and 64-bit tickets. Strings go in as pointers that the script decodes; the one string that
 * comes back is a heap copy which the C++ side frees. Control also runs the other way: the page
 * calls lumivo_back, which queues key events for SDL's event loop.
 */
#include "platform/web/browser.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

// The page's side lives in web/pre.js (Module.lumivoStorage and friends).
// clang-format off
EM_JS(int, lumivo_storage_ready, (), { return Module.lumivoStorage && Module.lumivoStorage.ok ? 1 : 0; });
// stringToNewUTF8 allocates with malloc, so the caller owns the result. A missing store or problem
// gives an empty string, not null.
EM_JS(char*, lumivo_storage_problem, (), {
  var p = (Module.lumivoStorage && Module.lumivoStorage.problem) || "";
  return stringToNewUTF8(p);
});
// Tickets cross as double because a JavaScript number holds whole values exactly up to 2^53, far
// beyond a 32-bit int.
EM_JS(double, lumivo_request_durable, (), { return Module.lumivoPersist(); });
EM_JS(double, lumivo_durable_ticket, (), { return Module.lumivoStorage.done; });
EM_JS(int, lumivo_durable_failed, (), { return Module.lumivoStorage.failed ? 1 : 0; });
EM_JS(int, lumivo_share_png, (const char* path, const char* text), {
  return Module.lumivoSharePicture(UTF8ToString(path), UTF8ToString(text));
});
EM_JS(int, lumivo_download, (const char* path, const char* name), {
  return Module.lumivoDownload(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(int, lumivo_notify, (const char* title, const char* text), {
  return Module.lumivoNotify(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, lumivo_first_frame, (), { if (Module.lumivoFirstFrame) Module.lumivoFirstFrame(); });
// 0 pending, 1 ready, 2 failed; the file goes to `path`, fetched from the same place under the
// page ("/assets/fonts/x" comes from "fonts/x").
EM_JS(int, lumivo_fetch_on_demand, (const char* path), {
  return Module.lumivoFetchOnDemand(UTF8ToString(path));
});
// Reads and clears in one step, so several arrivals between two calls are reported once.
EM_JS(int, lumivo_on_demand_arrived, (), {
  var a = Module.lumivoOnDemandArrived || 0;
  Module.lumivoOnDemandArrived = 0;
  return a;
});
EM_JS(void, lumivo_frame_done, (double t), { if (Module.lumivoOnFrame) Module.lumivoOnFrame(t); });
// clang-format on

namespace platform::browser {

bool StorageReady() { return lumivo_storage_ready() != 0; }

// The text is copied before the script's buffer is freed; free accepts null.
std::string StorageProblem() {
  char* p = lumivo_storage_problem();
  std::string out = p ? p : "";
  std::free(p);
  return out;
}

std::uint64_t RequestDurable() { return static_cast<std::uint64_t>(lumivo_request_durable()); }
std::uint64_t DurableTicket() { return static_cast<std::uint64_t>(lumivo_durable_ticket()); }
bool DurableFailed() { return lumivo_durable_failed() != 0; }

bool SharePicture(const std::string& file, const std::string& text) {
  return lumivo_share_png(file.c_str(), text.c_str()) != 0;
}

bool DownloadPicture(const std::string& file, const std::string& name) {
  return lumivo_download(file.c_str(), name.c_str()) != 0;
}

bool Notify(const std::string& title, const std::string& text) {
  return lumivo_notify(title.c_str(), text.c_str()) != 0;
}

// An answer other than 1 or 2 counts as still pending.
OnDemand FetchOnDemand(const std::string& path) {
  switch (lumivo_fetch_on_demand(path.c_str())) {
    case 1:
      return OnDemand::Ready;
    case 2:
      return OnDemand::Failed;
    default:
      return OnDemand::Pending;
  }
}

bool OnDemandArrived() { return lumivo_on_demand_arrived() != 0; }

void FrameDone(double gameTime) { lumivo_frame_done(gameTime); }

void FirstFrameDrawn() { lumivo_first_frame(); }

}  // namespace platform::browser

// The page's history back (web/index.html) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void lumivo_back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so one struct serves for both press and release. The release
  // must follow, or the key would seem held down.
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}
