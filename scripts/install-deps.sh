#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages. Idempotent: when all
# packages are present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpugixml-dev libsimpleini-dev libutfcpp-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 clang-14 libclang-rt-14-dev
  wine64 qt6-base-dev xvfb xauth fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
