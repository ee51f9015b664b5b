#!/usr/bin/env bash
# Runs every harness of fuzz/ for a while: run_fuzzers.sh BUILD_DIR SECONDS [NAME...]
# The committed seeds in fuzz/corpus/<name> are read, never written; what a run finds goes to
# BUILD_DIR/fuzz-corpus/<name>, and an input that breaks a reader to BUILD_DIR/fuzz-crashes.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-60}
shift 2 || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
# Inputs up to 256 KB: room for a file nested 80,000 deep (160 KB) and for the larger files
# the readers take.
max_len=262144
mkdir -p "$build/fuzz-crashes"
failed=0
for name in "${names[@]}"; do
  bin="$build/fuzz/$name"
  if [ ! -x "$bin" ]; then echo "fuzz: $bin is not built"; failed=1; continue; fi
  mkdir -p "$build/fuzz-corpus/$name"
  seeds="fuzz/corpus/${name#fuzz_}"
  log="$build/fuzz-corpus/$name.log"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -max_len=$max_len -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz-crashes/$name-" "$build/fuzz-corpus/$name" "$seeds" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ $rc -ne 0 ]; then
    echo "fuzz: $name FAILED after ${runs:-?} runs (see $log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
    failed=1
  else
    echo "fuzz: $name ${runs:-?} runs in ${seconds}s, no fault"
  fi
done
exit $failed
