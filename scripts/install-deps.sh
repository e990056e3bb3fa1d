#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages. Idempotent: when everything
# is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpugixml-dev libutfcpp-dev libcli11-dev nlohmann-json3-dev
  libzip-dev libsquish-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 clang-14 libclang-rt-14-dev
  wine64 qt6-base-dev xvfb xauth fonts-dejavu-core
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
# is that of Debian's own pugixml package, of the version installed above, fetched by apt from
# Debian's source archive with an apt state of its own (the system's apt setup stays as it is)
# and unpacked into the folder cmake/Dependencies.cmake expects.
pugixml_dir=/usr/local/src/tarvisk/pugixml
if [ ! -f "$pugixml_dir/src/pugixml.cpp" ]; then
  version=$(dpkg-query -W -f='${source:Version}' libpugixml-dev)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $(. /etc/os-release && echo "$VERSION_CODENAME") main" > "$work/sources.list"
  apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/nonexistent
               -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_private[@]}" update -q
  (cd "$work/download" && apt-get "${apt_private[@]}" source --download-only "pugixml=$version")
  mkdir -p "$work/unpacked"
  tar -xzf "$work"/download/pugixml_*.orig.tar.gz -C "$work/unpacked" --strip-components=1
  "${sudo_cmd[@]}" mkdir -p "$(dirname "$pugixml_dir")"
  "${sudo_cmd[@]}" rm -rf "$pugixml_dir"
  "${sudo_cmd[@]}" cp -r "$work/unpacked" "$pugixml_dir"
fi
