#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every build and test dependency from Debian's packages. Idempotent: when everything
# is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpugixml-dev libutfcpp-dev libcli11-dev nlohmann-json3-dev
  libzip-dev libsquish-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 libz-mingw-w64-dev nsis clang-14 libclang-rt-14-dev clang-format
  wine64 qt6-base-dev qt6-translations-l10n xvfb xauth x11-apps x11-utils xdotool netpbm icoutils fonts-dejavu-core
  gcc-multilib g++-multilib qemu-user
  dpkg-dev lintian desktop-file-utils appstream help2man librsvg2-bin binutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# The Windows cross build compiles pugixml itself: Debian has no Windows build of it. The source
# is that of Debian's own pugixml package, of the version installed above, unpacked into the folder
# cmake/Dependencies.cmake expects. (scripts/build-windows-libs.sh builds the larger libraries of
# the Windows window the same way.)
pugixml_dir=/usr/local/src/tarvisk/pugixml
if [ ! -f "$pugixml_dir/src/pugixml.cpp" ]; then
  source "$(dirname "$0")/lib/debian-source.sh"
  "${sudo_cmd[@]}" rm -rf "$pugixml_dir"
  fetch_debian_source pugixml "$(dpkg-query -W -f='${source:Version}' libpugixml-dev)" "$pugixml_dir"
fi
