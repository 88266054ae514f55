#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
      qt6-base-dev qt6-serialport-dev libgtest-dev xvfb xauth
      dpkg-dev file desktop-file-utils appstream strace procps edid-decode
      help2man groff-base)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
export DEBIAN_FRONTEND=noninteractive
install="apt-get update -q && apt-get install -y -q --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    bash -c "$install"
elif command -v sudo >/dev/null; then
    sudo env DEBIAN_FRONTEND=noninteractive bash -c "$install"
elif [ -t 0 ] && command -v su >/dev/null; then
    # A Debian system installed with a root password has no sudo: su asks for root's.
    echo "deps.sh: installing ${missing[*]} as root; su asks for root's password." >&2
    su -c "DEBIAN_FRONTEND=noninteractive bash -c '$install'"
else
    echo "deps.sh: these packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  su -c \"apt-get install ${missing[*]}\"" >&2
    exit 1
fi
