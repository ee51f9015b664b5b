#pragma once
// Marks the tutorial level's coin: the tutorial pulses it with its second prompt.
#include "platform/engine.h"

class TutorCoin : public platform::Component {};
