#pragma once
// Animation: curves, gradients and state machines.
#include "platform/animation_curve.h"
#include "platform/animator.h"
#include "platform/gradient.h"
