#!/usr/bin/env bash
# One contact sheet per screen with every language of the texts file: menu, HUD, tutorial
# prompt, lose, pause, win, settings and the open language list. Needs python3 (its sqlite3
# module sets the progress file past the first-start flow).
#   tools/contact_sheets.sh [BUILD_DIR] [OUT_DIR] [WxH] [SCREEN...]
# The shots go to OUT_DIR/<screen>/<code>.png, the sheets to OUT_DIR/<screen>.png. Shots are
# 540x960 by default (a phone's points; the software renderer is slow at full pixels); give
# 1080x1920 for full size. Screens: menu settings languages hud tutorial pause lose win, and
# on request continue (the lose window with its offer), skins, packs, start (the level start
# window) and energy. LANGS="en ar iw" shoots only those languages.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-$BUILD/contact_sheets}
SIZE=${3:-540x960}
shift $(( $# < 3 ? $# : 3 ))
SCREENS=${*:-menu settings languages hud tutorial pause lose win}
LUMIVO=$BUILD/lumivo
SHEET=$BUILD/tools/lumivo_contact_sheet
[ -x "$LUMIVO" ] && [ -x "$SHEET" ] || { echo "contact_sheets: build first (make build)"; exit 1; }
export LUMIVO_ASSETS=${LUMIVO_ASSETS:-$PWD/$BUILD/assets}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
CODES=${LANGS:-$(sed -n 's/^  "\([a-z][a-z]\)": {.*/\1/p' assets/locales.json)}
mkdir -p "$OUT"

# A player with the first levels won: the menu shows stars and no first-start window.
PREFS=$OUT/progress.db
if [ ! -f "$PREFS" ]; then
  for level in 1 2 3; do "$LUMIVO" sim --level "$level" --autoplay green --prefs "$PREFS" >/dev/null; done
  # Past the first-start flow: consent given, the tutorial started, its menu hint seen.
  python3 - "$PREFS" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key in ("PrivacyAgree_SaveKey", "Tutorial", "MenuTutorial.Shown"):
    db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, 1)", (key,))
db.commit()
PY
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
  local scale=$(( ${SIZE%x*} / 270 ))
  "$SHEET" "$OUT/$screen.png" 6 "$(( scale < 1 ? 1 : scale ))" "${tiles[@]}"
}

wanted() { [[ " $SCREENS " == *" $1 "* ]]; }

if wanted menu; then shoot menu --scene Menu --prefs "$PREFS"; fi
if wanted settings; then shoot settings --scene Menu --prefs "$PREFS" --open SettingsWindow; fi
if wanted languages; then shoot languages --scene Menu --prefs "$PREFS" --open SettingsWindow,Dropdown; fi
if wanted hud; then shoot hud --level 4 --time 1; fi  # waiting for the first tap: its prompt
if wanted tutorial; then shoot tutorial --level 1 --taps 0.2 --time 2.8; fi
if wanted pause; then shoot pause --level 4 --autoplay green --time 3 --open PauseWindow; fi
if wanted lose; then shoot lose --level 4 --taps 0.2,0.4 --time 30; fi  # a late --time: the window settles first
if wanted win; then shoot win --level 2 --autoplay green --time 120; fi
if wanted continue; then shoot continue --level 4 --autoplay green --miss-at 3 --time 30; fi
if wanted skins; then shoot skins --scene Menu --prefs "$PREFS" --open SkinsScreen; fi
if wanted packs; then shoot packs --scene Menu --prefs "$PREFS" --open ExtraLevelsPage; fi
if wanted start; then shoot start --scene Menu --prefs "$PREFS" --tap-level 2; fi
if wanted energy; then shoot energy --level 4 --autoplay green --time 3 --open EnergyWindow; fi
