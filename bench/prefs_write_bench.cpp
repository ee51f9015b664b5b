// Preference writes on the frame thread: one SetInt on a file, free and while another
// connection holds the write lock (the old store waited 2 s per write there). Goal: a few
// milliseconds at most, never a lock wait.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/log.h"
#include "platform/prefs.h"

namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("lumivo_prefs_bench_" + std::to_string(::getpid()) + name))
      .string();
}

void Remove(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

void BM_SetIntOnFile(benchmark::State& state) {
  const std::string path = TempPath("_free.sqlite");
  {
    auto store = platform::PreferenceStore::Open(path);
    int i = 0;
    for (auto _ : state) {
      store->SetInt("PellmarLevel.Progress." + std::to_string(i % 64), i % 4);
      ++i;
    }
  }
  Remove(path);
}
BENCHMARK(BM_SetIntOnFile)->Unit(benchmark::kMicrosecond);

void BM_SetIntWhileAnotherConnectionHoldsTheLock(benchmark::State& state) {
  core::Log::Sink previous = core::Log::SetSink([](core::LogLevel, std::string_view) {});
  const std::string path = TempPath("_locked.sqlite");
  {
    auto store = platform::PreferenceStore::Open(path);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int i = 0;
    for (auto _ : state) {
      store->SetInt("PellmarLevel.Progress." + std::to_string(i % 64), i % 4);
      store->Pump();
      ++i;
    }
    state.counters["pending"] = static_cast<double>(store->PendingWrites());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  Remove(path);
  core::Log::SetSink(previous);
}
BENCHMARK(BM_SetIntWhileAnotherConnectionHoldsTheLock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
