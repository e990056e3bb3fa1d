# SPDX-License-Identifier: GPL-3.0-or-later
# A Linux path as Wine's Windows programs see it: drive Z: is the root. Sourced by the scripts
# that hand paths to Windows programs under Wine.
windows_path() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }
