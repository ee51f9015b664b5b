#pragma once
// Defines one entry point of a library opened at first use: the same name and parameters as
// the library's header declares (the compiler rejects any difference), forwarding to the
// library's own function, found once. Without the library it returns `fallback`.
#include "platform/shared_library.h"

namespace platform::lazy {

template <class T>
T Nothing() {
  return T();
}

}  // namespace platform::lazy

#define LUMIVO_LAZY_CALL_OR(library, ret, name, params, args, fallback)                  \
  ret name params {                                                                      \
    static const auto real = reinterpret_cast<decltype(&name)>((library).Symbol(#name)); \
    if (!real) return fallback;                                                          \
    return real args;                                                                    \
  }

#define LUMIVO_LAZY_CALL(library, ret, name, params, args) \
  LUMIVO_LAZY_CALL_OR(library, ret, name, params, args, ::platform::lazy::Nothing<ret>())
