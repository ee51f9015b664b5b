#!/usr/bin/env bash
# Renders a level as a series of shots, one every STEP game seconds from FROM to TO, plus any
# extra `lumivo shot` options: tools/shot_series.sh OUTDIR LEVEL FROM TO STEP [options...]
# e.g. tools/shot_series.sh /tmp/run 2 0 25 0.25 --autoplay green --size 1080x1920
set -euo pipefail
out=$1 level=$2 from=$3 to=$4 step=$5
shift 5
bin=${LUMIVO:-"$(dirname "$0")/../build/lumivo"}
mkdir -p "$out"
jobs=${JOBS:-4}
i=0
for t in $(awk -v a="$from" -v b="$to" -v s="$step" 'BEGIN { for (x = a; x <= b + 1e-9; x += s) printf "%.2f\n", x }'); do
  name=$(printf "%s/shot_%04d_%s.png" "$out" "$i" "$t")
  "$bin" shot --level "$level" --time "$t" --out "$name" "$@" >/dev/null 2>&1 &
  i=$((i + 1))
  if (( i % jobs == 0 )); then wait; fi
done
wait
ls "$out" | wc -l
