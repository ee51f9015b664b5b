#pragma once
// Weak reference to an engine object: answers false once the object was destroyed.
#include "core/handle_table.h"

namespace platform {
template <typename T>
using Ref = core::Weak<T>;
}
