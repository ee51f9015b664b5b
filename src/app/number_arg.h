#pragma once
// Numbers on the command line: the whole text, in range, or an error that names the option.
// (atoi and sscanf read "1x" as 1 and wrap 4294967297 to 1; a player's typo must not start
// some other level.)
#include <string>

#include "core/result.h"

namespace lumivo {

class NumberArg {
 public:
  // A whole number in [min, max]; no sign other than a leading '-', no spaces, no suffix.
  static core::Result<long long> Int(const std::string& option, const std::string& text,
                                     long long min, long long max);
  // A finite decimal number in [min, max].
  static core::Result<double> Real(const std::string& option, const std::string& text, double min,
                                   double max);
  // "WxH", each side a whole number in [1, maxSide].
  struct Size {
    int width = 0, height = 0;
  };
  static core::Result<Size> WxH(const std::string& option, const std::string& text, int maxSide);
};

}  // namespace lumivo
