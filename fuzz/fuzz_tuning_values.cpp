// Lines of the tuning-values files (GD_Values.txt "label;value;", GD_Curves.txt keyframes).
#include "fuzz_common.h"
#include "levels/editor_curve.h"
#include "levels/editor_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Both parsers get the same line. The value is written back whatever it made of it; the curve is
  // evaluated and written back only if it loaded.
  const std::string line = fuzz::Text(data, size);
  EditorValue value;
  value.LoadSaveData(line);
  (void)value.GetSaveData();
  EditorCurve curve;
  if (curve.LoadSaveData(line)) {
    (void)curve.curve.Evaluate(0.5f);
    (void)curve.GetSaveData();
  }
  return 0;
}
