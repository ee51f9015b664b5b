#pragma once
// Where `lumivo shot` writes its PNG, checked before any frame is drawn: a long render must not
// end in "cannot write".
#include <string>

#include "core/result.h"

namespace lumivo {

class OutputPath {
 public:
  // Fine when the file could be created or replaced now; the file system is left as it was.
  static core::Result<void> Check(const std::string& option, const std::string& path);
};

}  // namespace lumivo
