#pragma once
// A plain notice about videos (shown when a video-locked level is tapped and no video is ready).
#include "ui/window.h"

class AdsIconWindow : public Window {};
