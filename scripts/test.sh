#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build and one with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
status=0
for kind in normal asan; do
    dir=build-test-$kind
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ "$kind" = asan ] && flags+=(-DVELMAR_SANITIZE=ON)
    cmake -S . -B "$dir" -G Ninja "${flags[@]}"
    cmake --build "$dir" -j "$jobs"
    echo "=== tests: $kind build"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=1
done
# The program as installed and packaged, from the normal build.
echo "=== install check"
bash scripts/check-install.sh build-test-normal || status=1
# A brief fuzzing run of the hex text parser and the .hex file reader (libFuzzer needs clang).
CXX=clang++ cmake -S . -B build-test-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
for target in win2buff_fuzz hex_file_fuzz; do
    echo "=== fuzz: $target"
    cmake --build build-test-fuzz -j "$jobs" --target "$target"
    mkdir -p "build-test-fuzz/corpus-$target"
    "build-test-fuzz/tests/$target" -max_total_time=30 -print_final_stats=1 \
        "build-test-fuzz/corpus-$target" || status=1
done
exit $status
