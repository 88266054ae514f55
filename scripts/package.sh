#!/usr/bin/env bash
# Builds the Debian package velmar_<version>_<arch>.deb from a release build in
# build-package/, installed under /usr, its dependencies declared (the Qt libraries
# through dpkg-shlibdeps, and Qt's platform plugins). Install it with
#   sudo apt install ./build-package/velmar_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_TESTS=OFF
cmake --build "$dir" -j "$(nproc)" --target package
ls "$dir"/velmar_*.deb
