// What the services cost the frame thread: one analytics event (a line written to the sink,
// the uploader woken) and one web result handed over by Pump. Goal: well under a millisecond.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/analytics.h"
#include "platform/web.h"

namespace {

void BM_AnalyticsLogEvent(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("lumivo-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    platform::AnalyticsOptions o;
    o.folder = folder.string();
    // A collector that refuses at once: the uploader is running and backing off.
    o.collectorUrl = "http://127.0.0.1:1/collect";
    auto service = platform::AnalyticsService::Open(o);
    if (!service) {
      state.SkipWithError(service.error().c_str());
      return;
    }
    service.value()->SetConsent(true);
    for (auto _ : state) service.value()->LogEvent("Event_Win_Level_12_Stars_3");
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_WebPumpRefused(benchmark::State& state) {
  platform::Web web;
  int done = 0;
  for (auto _ : state) {
    // Refused before the network: the cost is the hand-over through the queue and Pump.
    web.GetText("ftp://example.invalid/", [&](const platform::WebResult&) { ++done; });
    web.Pump();
  }
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_WebPumpRefused);

}  // namespace

BENCHMARK_MAIN();
