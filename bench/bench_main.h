#pragma once
// The benchmarks' main: BENCHMARK_MAIN's, but a benchmark that failed (measured nothing, or
// not what it names) makes the program exit with a non-zero status, so `make bench` and CI
// see it instead of a row of zeros.
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

inline bool& AnyFailed() {
  static bool failed = false;
  return failed;
}

inline void Fail(benchmark::State& state, const std::string& why) {
  AnyFailed() = true;
  state.SkipWithError(why.c_str());
}

}  // namespace bench

#define LUMIVO_BENCH_MAIN()                                           \
  int main(int argc, char** argv) {                                   \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                              \
    benchmark::Shutdown();                                            \
    return bench::AnyFailed() ? 1 : 0;                                \
  }
