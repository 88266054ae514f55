#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and one
# with AddressSanitizer and UndefinedBehaviorSanitizer, both with warnings as errors; checks
# the program as installed and packaged; fuzzes the hex text parser and the .hex file
# reader briefly. Prints a line per stage as it ends and a summary at the end; the builds',
# the tests' and the fuzzers' own output goes to logs in build-test-logs/, and what failed
# is shown in full. The exit status is 1 when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
# Outside a desktop session (CI, a root shell) Qt would warn in every test that it has no
# runtime folder; give it one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
jobs=$(nproc)
logs=build-test-logs
rm -rf "$logs"
mkdir -p "$logs"

status=0
summary=()
total_passed=0
total_failed=0
total_skipped=0

# A stage that counts as one test: its line in the summary, and the counts.
stage_passed() {
    summary+=("$1")
    total_passed=$((total_passed + 1))
}
stage_failed() {
    summary+=("$1")
    status=1
    total_failed=$((total_failed + 1))
}

# The elapsed time since $1 (a value of SECONDS).
took() { printf '%dm%02ds' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# The build log without ninja's progress lines: the warnings, errors and failed commands.
show_build_problems() { grep -v '^\[[0-9]*/[0-9]*\] ' "$1" || true; }

# From ctest's JUnit file: "PASSED FAILED SKIPPED" on the first line, then for each skipped
# test "NAME: REASON", the reason being the message GTEST_SKIP gave. ctest 3.25 marks a
# test that GTEST_SKIP skipped as not run, with the message SKIP_REGULAR_EXPRESSION_MATCHED,
# and keeps its output, where the reason follows the line "FILE:LINE: Skipped".
junit_summary() {
    awk '
        function unescape(s) {
            gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
            gsub(/&apos;/, "'\''", s); gsub(/&amp;/, "\\&", s)
            return s
        }
        function attr(line, name,    m) {
            if (match(line, name "=\"[^\"]*\"")) return substr(line, RSTART + length(name) + 2, RLENGTH - length(name) - 3)
            return ""
        }
        function flush() {
            if (name == "") return
            if (state == "run") passed++
            else if (state == "disabled" || message == "SKIP_REGULAR_EXPRESSION_MATCHED") {
                skipped++
                reasons[skipped] = unescape(name) ": " (reason != "" ? reason : state)
            } else failed++  # failed, or not run for want of its executable
            name = ""
        }
        /<testcase / { flush(); name = attr($0, "name"); state = attr($0, "status"); reason = ""; message = ""; in_reason = 0; next }
        /<skipped / { message = attr($0, "message") }
        name != "" && /^\[  SKIPPED \] / { in_reason = 0 }
        in_reason { reason = reason (reason == "" ? "" : " ") unescape($0) }
        name != "" && /: Skipped$/ { in_reason = 1 }
        END {
            flush()
            print passed + 0, failed + 0, skipped + 0
            for (i = 1; i <= skipped; i++) print reasons[i]
        }
    ' "$1"
}

for kind in normal asan; do
    dir=build-test-$kind
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMAR_WERROR=ON)
    what="normal build (RelWithDebInfo)"
    if [ "$kind" = asan ]; then
        flags+=(-DVELMAR_SANITIZE=ON)
        what="sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
    fi
    echo "=== $what: building, warnings as errors"
    start=$SECONDS
    build_log="$logs/build-$kind.log"
    if ! { cmake -S . -B "$dir" -G Ninja "${flags[@]}" && cmake --build "$dir" -j "$jobs"; } \
        >"$build_log" 2>&1; then
        show_build_problems "$build_log"
        echo "=== $what: the build FAILED ($(took $start)); log: $build_log"
        stage_failed "$what: the build FAILED, no tests ran; log: $build_log"
        continue
    fi
    echo "=== $what: built ($(took $start)); running the tests"
    start=$SECONDS
    test_log="$logs/ctest-$kind.log"
    junit="$PWD/$logs/ctest-$kind.xml"
    ctest_ok=yes
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$dir" --output-on-failure --output-junit "$junit" -j "$jobs" \
        >"$test_log" 2>&1 || ctest_ok=no
    if [ "$ctest_ok" = no ]; then
        # Everything but the lines of tests that started and passed: the failures' full
        # output and ctest's lists.
        grep -Ev '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^ +Start +[0-9]+: ' \
            "$test_log" || true
        status=1
    fi
    if [ -s "$junit" ]; then
        mapfile -t counts < <(junit_summary "$junit")
        read -r passed failed skipped <<<"${counts[0]}"
    else
        passed=0 failed=1 skipped=0
        counts=("0 1 0")
    fi
    # ctest failed without a failing test (a test executable that did not build its list).
    [ "$ctest_ok" = yes ] || [ "$failed" -gt 0 ] || failed=1
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    total_skipped=$((total_skipped + skipped))
    line="$what: $passed passed, $failed failed, $skipped skipped"
    echo "=== $line ($(took $start)); log: $test_log"
    summary+=("$line; log: $test_log")
    for reason in "${counts[@]:1}"; do summary+=("    skipped $reason"); done
done

# The program as installed and packaged, from the normal build.
echo "=== install check"
install_log="$logs/check-install.log"
if [ -d build-test-normal ] && [ -f build-test-normal/CPackConfig.cmake ] &&
    bash scripts/check-install.sh build-test-normal 2>&1 | tee "$install_log"; then
    stage_passed "install check: passed; log: $install_log"
else
    stage_failed "install check: FAILED; log: $install_log"
fi

# A brief fuzzing run of the hex text parser and the .hex file reader (libFuzzer needs
# clang). The fuzzers' own output, their dictionary included, stays in their logs.
fuzz_build_log="$logs/build-fuzz.log"
fuzz_built=yes
echo "=== fuzzing: building the fuzzers with clang, warnings as errors"
CXX=clang++ cmake -S . -B build-test-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMAR_WERROR=ON >"$fuzz_build_log" 2>&1 || fuzz_built=no
for target in win2buff_fuzz hex_file_fuzz; do
    fuzz_log="$logs/fuzz-$target.log"
    if [ "$fuzz_built" = no ] ||
        ! cmake --build build-test-fuzz -j "$jobs" --target "$target" >>"$fuzz_build_log" 2>&1; then
        fuzz_built=no
        show_build_problems "$fuzz_build_log"
        stage_failed "fuzzing $target: the build FAILED; log: $fuzz_build_log"
        continue
    fi
    echo "=== fuzzing: $target for 30 s"
    mkdir -p "build-test-fuzz/corpus-$target"
    if "build-test-fuzz/tests/$target" -max_total_time=30 -print_final_stats=1 \
        "build-test-fuzz/corpus-$target" >"$fuzz_log" 2>&1; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz_log" | tail -n1)"
        stage_passed "fuzzing $target: ${runs:-?} runs, no crash; log: $fuzz_log"
    else
        # The crash report and the input that caused it, as libFuzzer wrote them.
        grep -v '^#[0-9]' "$fuzz_log" | tail -n 80
        stage_failed "fuzzing $target: FAILED; log: $fuzz_log"
    fi
done

echo
echo "=== summary (the install check and each fuzzer count as one test)"
printf '%s\n' "${summary[@]}"
echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit $status
