#!/usr/bin/env bash
# Installs what the build needs on Debian 12; safe to run again (does nothing when all is present).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libharfbuzz-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev libglm-dev
  librsvg2-bin libpng-dev fonts-noto-core fonts-noto-cjk
  libvorbis-dev
  libsodium-dev libnotify-dev libcpp-httplib-dev libssl-dev
  libfribidi-dev libunibreak-dev libthai-dev
  clang-14 libclang-rt-14-dev clang-format valgrind
  xvfb libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from another packaging than Debian's (which splits npm out): ask for the tools.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The art package is pinned by tools/package-lock.json.
if [ -f tools/package.json ]; then
  if [ ! -d tools/node_modules ] || [ tools/package-lock.json -nt tools/node_modules/.stamp ]; then
    echo "setup: installing npm packages"
    (cd tools && npm ci --no-audit --no-fund --loglevel=error && touch node_modules/.stamp)
  fi
fi
