#pragma once
// `lumivo shot --open NAME`: opens a window of the running scene by its object name, so every
// window can be captured (the pause window in a level, the settings in the menu).
#include <functional>
#include <string>

#include "core/result.h"
#include "platform/engine.h"

namespace lumivo {

// Opens the window (or the dropdown list) whose object is called `name`; the error lists the
// windows there are.
core::Result<void> OpenWindowNamed(platform::Engine& engine, const std::string& name);

// "A,B,...": opens each in turn, letting `settle` run frames after each (its opening animation).
core::Result<void> OpenInTurn(platform::Engine& engine, const std::string& names,
                              const std::function<void()>& settle);

// Checks a --language code against the texts file; the error lists the codes there are.
core::Result<void> CheckLanguageCode(const std::string& code);

}  // namespace lumivo
