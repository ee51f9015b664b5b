#!/usr/bin/env bash
# One contact sheet per screen with every language of the texts file: menu, HUD, tutorial
# prompt, lose, pause, win, settings and the open language list.
#   tools/contact_sheets.sh [BUILD_DIR] [OUT_DIR] [WxH]
# The shots go to OUT_DIR/<screen>/<code>.png, the sheets to OUT_DIR/<screen>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-$BUILD/contact_sheets}
SIZE=${3:-1080x1920}
LUMIVO=$BUILD/lumivo
SHEET=$BUILD/tools/lumivo_contact_sheet
[ -x "$LUMIVO" ] && [ -x "$SHEET" ] || { echo "contact_sheets: build first (make build)"; exit 1; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
CODES=$(sed -n 's/^  "\([a-z][a-z]\)": {.*/\1/p' assets/locales.json)
mkdir -p "$OUT"

# A player with the first levels won: the menu shows stars and no first-start window.
PREFS=$OUT/progress.db
if [ ! -f "$PREFS" ]; then
  for level in 1 2 3; do "$LUMIVO" sim --level "$level" --autoplay green --prefs "$PREFS" >/dev/null; done
  "$LUMIVO" shot --scene Menu --prefs "$PREFS" --out "$OUT/warmup.png" >/dev/null  # the one-time hint
fi

shoot() {  # screen, then the shot options
  local screen=$1
  shift
  mkdir -p "$OUT/$screen"
  local tiles=()
  for code in $CODES; do
    "$LUMIVO" shot "$@" --language "$code" --size "$SIZE" --out "$OUT/$screen/$code.png" >/dev/null 2>&1 ||
      { echo "contact_sheets: $screen in $code failed"; return 1; }
    tiles+=("$code=$OUT/$screen/$code.png")
  done
  "$SHEET" "$OUT/$screen.png" 6 4 "${tiles[@]}"
}

shoot menu --scene Menu --prefs "$PREFS"
shoot settings --scene Menu --prefs "$PREFS" --open SettingsWindow
shoot languages --scene Menu --prefs "$PREFS" --open SettingsWindow,Dropdown
shoot hud --level 4 --autoplay green --time 3
shoot tutorial --level 1 --taps 0.2 --time 2.8
shoot pause --level 4 --autoplay green --time 3 --open PauseWindow
shoot lose --level 4 --taps 0.2,0.4
shoot win --level 2 --autoplay green
