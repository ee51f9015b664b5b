#pragma once
// Kept for the iOS build, where the system schedules no reminder: it does nothing.
#include "platform/engine.h"

class IOSNotifications : public platform::Component {};
