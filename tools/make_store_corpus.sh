#!/usr/bin/env bash
# Writes the seeds of the store's fuzz harness: real preference files made by the game itself
# (a won level, six levels played, a first start through the consent window), plus the same
# files after the edits a long life leaves (deleted rows on the free list, a 160 KB value on
# overflow pages). make_store_corpus.sh BUILD_DIR [OUT_DIR] (default fuzz/corpus/prefs_file)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
out=${2:-fuzz/corpus/prefs_file}
game="$build/lumivo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sim() { "$game" sim "$@" >/dev/null 2>&1; }
sim --level 2 --autoplay green --prefs "$work/won_level.sqlite"
for level in 1 2 3 4 5 6; do sim --level "$level" --autoplay orange --prefs "$work/six_levels.sqlite"; done
sim --scene Splash --agree 5.5 --tap-button Play@6 --autoplay green --max-seconds 40 \
  --prefs "$work/first_start.sqlite"
cp "$work/six_levels.sqlite" "$work/deleted_rows.sqlite"
sqlite3 "$work/deleted_rows.sqlite" "DELETE FROM prefs WHERE key LIKE 'PellmarLevel.%'"
cp "$work/six_levels.sqlite" "$work/big_value.sqlite"
sqlite3 "$work/big_value.sqlite" \
  "INSERT OR REPLACE INTO prefs VALUES ('SkinsLogic.Save', printf('%.*c%.*c', 80000, '[', 80000, ']'))"
cp "$work/six_levels.sqlite" "$work/many_rows.sqlite"
sqlite3 "$work/many_rows.sqlite" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n \
  WHERE i < 300) INSERT INTO prefs SELECT 'Animate.Open.' || i, printf('%.*c', 90, 'v') FROM n"
mkdir -p "$out"
for f in "$work"/*.sqlite; do
  [ "$(sqlite3 "$f" 'PRAGMA quick_check')" = ok ] || { echo "make_store_corpus: $f is damaged" >&2; exit 1; }
  cp "$f" "$out/"
done
ls -l "$out"
