// Start-up and whole-process speed of the game binary beside this program, each run as a new
// process the way a player (or a script) starts it ("median_ms" the middle run, "floor_ms" the
// median `lumivo --version` measured in the same run):
//   floor      `lumivo --version`: the process and its libraries, no work ("libraries": how many
//              the loader maps before main)
//   sim        `lumivo sim` start-up (a run cut after one frame) and a 36-anchor autoplay run,
//              whose game seconds per wall second is the "x_realtime" counter
//   first frame launch to the first drawn frame in a 1080x1920 window (SDL's dummy video
//              driver): the splash as the game starts, and the menu started directly
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string GameBinary() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "lumivo";
  std::string self(buf, std::size_t(n));
  return self.substr(0, self.find_last_of('/') + 1) + "lumivo";
}

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct RunResult {
  double seconds = -1;  // whole process
  std::string err;      // its standard error
};

// Runs the game with `args`; standard output is thrown away, standard error kept.
RunResult Run(const std::vector<std::string>& args) {
  static const std::string bin = GameBinary();
  static const std::string errFile =
      "/tmp/lumivo_startup_bench_" + std::to_string(getpid()) + ".err";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv{const_cast<char*>(bin.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const long long t0 = NowNs();
  env.push_back("LUMIVO_LAUNCHED_AT=" + std::to_string(t0));
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  RunResult r;
  if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&fa);
    return r;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.seconds = double(NowNs() - t0) / 1e9;
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r.seconds = -1;
  return r;
}

double FirstFrameMs(const std::string& err) {
  const std::string key = "lumivo: first frame ";
  const std::size_t at = err.find(key);
  return at == std::string::npos ? -1 : std::atof(err.c_str() + at + key.size());
}

// The middle of the runs: the machine is shared, and a few slow runs say nothing about us.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `lumivo --version` as a process: the floor every whole-process figure here stands on.
double FloorMs() {
  static const double floor = [] {
    std::vector<double> runs;
    for (int i = 0; i < 30; ++i) runs.push_back(Run({"--version"}).seconds * 1e3);
    return Median(runs);
  }();
  return floor;
}

// Shared libraries the loader maps before main() (what `ldd` lists).
int LibrariesAtStart() {
  const std::string cmd = "LD_TRACE_LOADED_OBJECTS=1 " + GameBinary() + " 2>/dev/null";
  int n = 0;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char line[4096];
    while (fgets(line, sizeof line, p))
      if (std::strstr(line, "=>") || std::strstr(line, "ld-linux")) ++n;
    pclose(p);
  }
  return n;
}

void Whole(benchmark::State& state, const std::vector<std::string>& args) {
  std::vector<double> runs;
  for (auto _ : state) {
    const RunResult r = Run(args);
    if (r.seconds < 0) return state.SkipWithError(("the game failed: " + r.err).c_str());
    state.SetIterationTime(r.seconds);
    runs.push_back(r.seconds * 1e3);
  }
  state.counters["median_ms"] = Median(runs);
  state.counters["floor_ms"] = FloorMs();
}

void BM_ProcessFloor(benchmark::State& state) {
  Whole(state, {"--version"});
  state.counters["libraries"] = LibrariesAtStart();
}
BENCHMARK(BM_ProcessFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SimStartup(benchmark::State& state) {
  Whole(state, {"sim", "--level", "40", "--max-seconds", "0.01"});
}
BENCHMARK(BM_SimStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SimAutoplay36Anchors(benchmark::State& state) {
  double game = 0;
  std::vector<double> runs;
  for (auto _ : state) {
    // The run's own report gives its game time: the "end" line on standard output is dropped,
    // so the level's length is measured once below.
    const RunResult r = Run({"sim", "--level", "40", "--autoplay", "green"});
    if (r.seconds < 0) return state.SkipWithError("the game failed");
    state.SetIterationTime(r.seconds);
    runs.push_back(r.seconds);
  }
  const double wall = Median(runs);
  // Game seconds of the same run, from a run that keeps its output.
  const std::string cmd = "SDL_VIDEODRIVER=dummy " + GameBinary() +
                          " sim --level 40 --autoplay green 2>/dev/null | tail -1";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char line[4096] = {0};
    std::string all;
    while (fgets(line, sizeof line, p)) all += line;
    pclose(p);
    const std::size_t at = all.find("\"t\":");
    if (at != std::string::npos) game = std::atof(all.c_str() + at + 4);
  }
  state.counters["game_s"] = game;
  state.counters["median_ms"] = wall * 1e3;
  state.counters["floor_ms"] = FloorMs();
  state.counters["x_realtime"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_SimAutoplay36Anchors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void FirstFrame(benchmark::State& state, const std::vector<std::string>& args) {
  std::vector<double> frames, processes;
  for (auto _ : state) {
    const RunResult r = Run(args);
    const double ms = FirstFrameMs(r.err);
    if (r.seconds < 0 || ms < 0) return state.SkipWithError(("no first frame: " + r.err).c_str());
    state.SetIterationTime(ms / 1e3);
    frames.push_back(ms);
    processes.push_back(r.seconds * 1e3);
  }
  state.counters["median_ms"] = Median(frames);
  state.counters["process_ms"] = Median(processes);
  state.counters["floor_ms"] = FloorMs();
}

void BM_FirstFrameSplash(benchmark::State& state) {
  FirstFrame(state, {"--size", "1080x1920", "--frames", "1"});
}
BENCHMARK(BM_FirstFrameSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_FirstFrameMenu(benchmark::State& state) {
  FirstFrame(state, {"--scene", "Menu", "--size", "1080x1920", "--frames", "1"});
}
BENCHMARK(BM_FirstFrameMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
