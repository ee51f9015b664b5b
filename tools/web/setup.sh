#!/usr/bin/env bash
# Installs what the web build needs on Debian 12 (emscripten, chromium, the autotools the C
# libraries' builds use), then builds those libraries for WebAssembly once (build_deps.sh).
# Safe to run again: does nothing when all is present.
set -euo pipefail
cd "$(dirname "$0")/../.."

PACKAGES=(emscripten chromium autoconf automake libtool dpkg-dev tcl brotli)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The browser tests' driver, pinned by tests/web/package-lock.json; it never downloads a browser.
if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules/.stamp ]; then
  echo "web setup: installing npm packages"
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error && touch node_modules/.stamp)
fi

bash tools/web/build_deps.sh
