# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches the source of one of Debian's packages, of the exact version given, with apt's own
# source archive and an apt state of its own (the system's apt setup stays as it is), and unpacks
# it with Debian's patches applied. Sourced by the scripts that build libraries Debian ships no
# Windows build of.
#
#   fetch_debian_source SOURCE-PACKAGE VERSION DESTINATION
#
# DESTINATION must not exist yet; it is made only when everything went well.

fetch_debian_source() {
  local package=$1 version=$2 destination=$3
  local codename work
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  work=$(mktemp -d)
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main"
  } > "$work/sources.list"
  local apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/nonexistent
                     -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
  echo "Fetching the source of Debian's $package $version"
  apt-get "${apt_private[@]}" update -q >/dev/null
  (cd "$work/download" && apt-get "${apt_private[@]}" source -q --download-only "$package=$version" >/dev/null)
  # apt checked the files against the archive's signed index; the .dsc signature needs no second check.
  (cd "$work/download" && dpkg-source --no-check -x ./*.dsc "$work/unpacked" >/dev/null)
  mkdir -p "$(dirname "$destination")"
  mv "$work/unpacked" "$destination"
  rm -rf "$work"
}
