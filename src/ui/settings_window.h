#pragma once
// The settings window. Its switches (music, sound) and the language choice are components of
// their own; the window itself only opens, freezes time and closes.
#include "ui/window.h"

class SettingsWindow : public Window {};
