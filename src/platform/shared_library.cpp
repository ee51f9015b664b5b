#include "platform/shared_library.h"

#include <dlfcn.h>

#include "core/log.h"

namespace platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> files, std::string without)
    : files_(files.begin(), files.end()), without_(std::move(without)) {
  // Open and Symbol read files_.front(), which needs at least one entry.
  if (files_.empty()) files_.emplace_back("(no library named)");
}

// Never closed: the game keeps pointers into it until the process ends.
SharedLibrary::~SharedLibrary() = default;

void SharedLibrary::Open() {
#ifdef __EMSCRIPTEN__
  // The browser build links every library in: there is nothing to open, and it is there.
  static int linkedIn = 0;
  handle_.store(&linkedIn);
  return;
#endif
  std::string tried;
  for (const std::string& file : files_) {
    // Lazy binding: only the entry points the game calls are looked up.
    if (void* h = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
      handle_.store(h);
      return;
    }
    const char* why = dlerror();
    if (!tried.empty()) tried += "; ";
    tried += why ? why : file + ": cannot be loaded";
  }
  problem_ = files_.front() + " cannot be loaded (" + tried + ")";
  core::Log::Error(problem_ + ": " + without_);
}

bool SharedLibrary::Available() {
  std::call_once(once_, [this] { Open(); });
  return handle_.load() != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
  if (!Available()) return nullptr;
#ifdef __EMSCRIPTEN__
  (void)name;
  return nullptr;  // the entry points are linked under their own names
#endif
  void* found = dlsym(handle_.load(), name);
  if (!found) core::Log::Error(files_.front() + " has no " + name + ": " + without_);
  return found;
}

bool SharedLibrary::Loaded() const { return handle_.load() != nullptr; }

std::string SharedLibrary::Problem() {
  // call_once finishes Open before problem_ is read, so no lock is needed.
  Available();
  return problem_;
}

}  // namespace platform
