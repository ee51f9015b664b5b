#!/usr/bin/env bash
# Unpacks Debian's source packages of every C library the web build links into $DEPS/src.
# A deb-src entry of its own is added for the download (same mirror as the machine's own
# entries) and removed afterwards. bookworm's libunibreak and libthai packaging cannot be
# fetched, so those two come from trixie (libthai is the same upstream release).
set -euo pipefail
DEPS="${1:?usage: fetch_sources.sh DEPS_DIR}"
mkdir -p "$DEPS/src"
cd "$DEPS/src"

BOOKWORM=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype harfbuzz zlib libpng1.6
  libogg libvorbis sqlite3 fribidi libdatrie libsodium)
TRIXIE=(libunibreak libthai)

need=()
for p in "${BOOKWORM[@]}" "${TRIXIE[@]}"; do
  [ -f "$p.stamp" ] || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
LIST=/etc/apt/sources.list.d/lumivo-web-src.sources
URI=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
URI=${URI:-http://deb.debian.org/debian}
cleanup() { $SUDO rm -f "$LIST"; }
trap cleanup EXIT
printf 'Types: deb-src\nURIs: %s\nSuites: bookworm trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$URI" | $SUDO tee "$LIST" >/dev/null
$SUDO apt-get update -qq
for p in "${need[@]}"; do
  suite=bookworm
  for t in "${TRIXIE[@]}"; do [ "$p" = "$t" ] && suite=trixie; done
  rm -rf "$p" "$p"-[0-9]* "$p"_*
  echo "web deps: apt-get source $p/$suite"
  apt-get source -qq --download-only "$p/$suite" >/dev/null
  dsc=$(ls "$p"_*.dsc | head -1)
  dpkg-source -x --no-check "$dsc" "$p" >/dev/null
  rm -f "$p"_*
  touch "$p.stamp"
done
