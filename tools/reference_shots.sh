#!/usr/bin/env bash
# Shoots the 11 reference scenes at one size into OUT, so two builds can be compared pixel for
# pixel (a refactor must give the very same bytes):
#   tools/reference_shots.sh BUILD OUT [WxH]
#   tools/reference_shots.sh build-old /tmp/old && tools/reference_shots.sh build /tmp/new
#   tools/reference_shots.sh --compare /tmp/old /tmp/new     # exits 1 when any pixel differs
set -euo pipefail

if [ "${1:-}" = "--compare" ]; then
  a=$2 b=$3 bad=0
  diff_tool=${PIXEL_DIFF:-"$(dirname "$0")/../build/tools/lumivo_pixel_diff"}
  for f in "$a"/*.png; do
    name=$(basename "$f")
    if [ ! -f "$b/$name" ]; then echo "missing: $b/$name"; bad=1; continue; fi
    if cmp -s "$f" "$b/$name"; then echo "same   $name"; continue; fi
    echo "DIFFER $name: $("$diff_tool" "$f" "$b/$name" 2>&1 | tr '\n' ' ')"
    bad=1
  done
  exit $bad
fi

build=${1:?usage: tools/reference_shots.sh BUILD OUT [WxH]}
out=${2:?usage: tools/reference_shots.sh BUILD OUT [WxH]}
size=${3:-1080x1920}
bin="$build/lumivo"
mkdir -p "$out"
# A returning player's progress, so the menu shows a path with stars rather than first-start windows.
prefs="$out/.prefs.sqlite"
rm -f "$prefs"
for level in 1 2 3; do "$bin" sim --level "$level" --autoplay green --prefs "$prefs" >/dev/null 2>&1; done
python3 - "$prefs" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key in ("PrivacyAgree_SaveKey", "Tutorial", "MenuTutorial.Shown"):
    db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, 1)", (key,))
db.commit()
PY

shoot() {
  local name=$1
  shift
  "$bin" shot --size "$size" --out "$out/$name.png" "$@" >/dev/null 2>"$out/$name.log" ||
    { echo "failed: $name ($(tail -1 "$out/$name.log"))"; return 1; }
  rm -f "$out/$name.log"
}

shoot level40_1.5 --level 40 --autoplay green --time 1.5 &
shoot level40_3 --level 40 --autoplay green --time 3 &
shoot level40_5 --level 40 --autoplay green --time 5 &
shoot speedrun12_3.3 --level 12 --autoplay green --boost 0 --autoplay-boost --ads-seconds 0.3 --time 3.3 &
wait
shoot speedrun12_7 --level 12 --autoplay green --boost 0 --autoplay-boost --ads-seconds 0.3 --time 7 &
shoot win12 --level 12 --autoplay green --boost 0 --autoplay-boost --ads-seconds 0.3 &
shoot red5 --level 5 --autoplay red --time 4 &
shoot guided1 --level 1 --autoplay green --time 3 &
wait
# Each menu shot gets its own copy: shots sharing one file would meet each other's locks (and
# show the toast that progress is not being saved).
for name in menu skins settings; do cp "$prefs" "$out/.prefs-$name.sqlite"; done
shoot menu --scene Menu --prefs "$out/.prefs-menu.sqlite" &
shoot skins --scene Menu --prefs "$out/.prefs-skins.sqlite" --open SkinsScreen &
shoot settings --scene Menu --prefs "$out/.prefs-settings.sqlite" --open SettingsWindow &
wait
ls "$out"/*.png | wc -l
