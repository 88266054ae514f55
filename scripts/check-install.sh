#!/usr/bin/env bash
# Checks the program as a user gets it, from a finished build: the files `cmake --install`
# puts in place (the manual pages and the example EDID among them), the answers of the
# installed program where there is no display, a first start of it under a fresh home
# folder ended by SIGTERM, a start that opens the stored COM port through a link in the
# per-user folder, the command line on that port, and the Debian package built from the
# same build.
# usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)"
cd "$(dirname "$0")/.."

work="$(mktemp -d)"
sim_pid=""
prog_pid=""
cleanup() {
    for p in $prog_pid $sim_pid; do kill -KILL "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-install: FAIL: $*" >&2; exit 1; }
say() { echo "check-install: $*"; }

# --- the installed files
prefix="$work/prefix"
home="$work/home"
config="$work/config"  # XDG_CONFIG_HOME
# The installed command line under the check's home folder, with $1 as XDG_CONFIG_HOME
# (it makes the per-user folder there).
installed_cli() {
    local config_home="$1"
    shift
    env HOME="$home" XDG_CONFIG_HOME="$config_home" timeout -s KILL 60 "$prefix/bin/velmar-cli" "$@"
}
cmake --install "$build" --prefix "$prefix" >/dev/null
expected="bin/velmar
bin/velmar-cli
bin/velmar-sim
share/applications/velmar.desktop
share/icons/hicolor/scalable/apps/velmar.svg
share/man/man1/velmar-cli.1
share/man/man1/velmar-sim.1
share/man/man1/velmar.1
share/metainfo/org.velmar.velmar.metainfo.xml
share/velmar/examples/example.bin
share/velmar/examples/example.hex
share/velmar/timing_pattern.ini"
actual="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
[ "$actual" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"
desktop-file-validate "$prefix/share/applications/velmar.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.velmar.velmar.metainfo.xml" >/dev/null ||
    fail "the AppStream data does not validate"
say "installed files, desktop entry and AppStream data are good"

# --- the manual pages: no roff errors; the two made from --help have the sections a user
# looks for, name the files, and follow the help (a section for each sub-command)
man1="$prefix/share/man/man1"
for page in velmar velmar-cli velmar-sim; do
    errors="$(groff -man -ww -z "$man1/$page.1" 2>&1)"
    [ -z "$errors" ] || fail "the manual page $page.1 has errors: $errors"
done
for page in velmar velmar-cli; do
    for section in NAME SYNOPSIS DESCRIPTION '"EXIT STATUS"' FILES EXAMPLES '"SEE ALSO"'; do
        grep -qx "\.SH $section" "$man1/$page.1" || fail "$page.1 has no section $section"
    done
    files="$(sed -n '/^\.SH FILES$/,/^\.SH /p' "$man1/$page.1")"
    for file in tarno_rs232.ini COM1 production_log.csv timing_pattern.ini example.bin example.hex; do
        grep -q "$file" <<<"$files" || fail "the FILES of $page.1 do not name $file"
    done
done
subcommands="$(installed_cli "$work/config-other" --help | sed -n 's/^  \([a-z][a-z0-9-]*\) .*/\1/p')"
[ -n "$subcommands" ] || fail "velmar-cli --help lists no sub-commands"
for sub in $subcommands; do
    grep -qx "\.SS \"velmar-cli $sub\"" "$man1/velmar-cli.1" || fail "velmar-cli.1 has no section for $sub"
done
say "manual pages: velmar.1, velmar-cli.1 (sub-commands $(echo $subcommands)) and velmar-sim.1 are good"

# --- the example EDID: the .bin and its C-language .hex give the same report
examples="$prefix/share/velmar/examples"
[ "$(stat -c %s "$examples/example.bin")" -eq 256 ] || fail "example.bin is not 256 bytes"
for ext in bin hex; do
    status=0
    installed_cli "$work/config-other" report --stamp "00:00:00 01 Jan 2026" \
        "$examples/example.$ext" >"$work/report-$ext" 2>"$work/report-err" || status=$?
    [ "$status" -eq 0 ] && [ ! -s "$work/report-err" ] ||
        fail "velmar-cli report of the installed example.$ext: status $status: $(cat "$work/report-err")"
    [ "$(tail -n1 "$work/report-$ext")" = $'END.\r' ] || fail "the report of example.$ext does not end with END."
done
cmp -s "$work/report-bin" "$work/report-hex" || fail "example.bin and example.hex give different reports"
say "velmar-cli report of the installed example EDID, .bin and .hex alike, is good"

# --- no display: --help and --version answer, a start says why in one line and exits 1
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
no_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        HOME="$home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/run" \
        timeout -s KILL 60 "$prefix/bin/velmar" "$@" >"$work/out-nd" 2>"$work/err-nd"
}
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
status=0; no_display --version || status=$?
[ "$status" -eq 0 ] && [ "$(cat "$work/out-nd")" = "velmar $version" ] && [ ! -s "$work/err-nd" ] ||
    fail "velmar --version without a display: status $status: $(cat "$work/out-nd" "$work/err-nd")"
status=0; no_display --help || status=$?
[ "$status" -eq 0 ] && [ "$(head -n1 "$work/out-nd" | cut -d' ' -f1,2)" = "usage: velmar" ] &&
    [ ! -s "$work/err-nd" ] ||
    fail "velmar --help without a display: status $status: $(head -n3 "$work/out-nd" "$work/err-nd")"
status=0; no_display || status=$?
[ "$status" -eq 1 ] || fail "velmar without a display: status $status, not 1: $(cat "$work/err-nd")"
[ "$(wc -l <"$work/err-nd")" -eq 1 ] && [ ! -s "$work/out-nd" ] &&
    grep -q '^velmar: no display to open: .*xvfb-run velmar$' "$work/err-nd" ||
    fail "velmar without a display did not say why in one line: $(cat "$work/out-nd" "$work/err-nd")"
[ ! -e "$config" ] || fail "velmar without a display made $config"
say "no display: --help and --version answer; a start says why in one line and exits 1"

# --- starts of the installed program
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(snapshot)"

# strace shows which files the program opened and when its signal handlers are in place;
# where tracing is not allowed, a pause stands in for the second and the first is skipped.
tracing=yes
strace -o /dev/null true 2>/dev/null || tracing=no
[ "$tracing" = yes ] || say "SKIP: strace cannot trace here; not checking which files were opened"

# Starts the installed program offscreen under the temporary home, waits until it has
# set up its signal handlers, ends it with SIGTERM and waits for its end (all bounded).
# The trace goes to $work/trace-<run>.<pid>.
run_program() {
    local run="$1"
    rm -f "$work/trace-$run".*
    local cmd=("$prefix/bin/velmar")
    [ "$tracing" = yes ] && cmd=(strace -ff -e trace=openat,rt_sigaction -o "$work/trace-$run" "${cmd[@]}")
    env HOME="$home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
        timeout -s KILL 60 "${cmd[@]}" >"$work/out-$run" 2>&1 &
    local outer=$!
    local ready=no
    for _ in $(seq 200); do
        if [ "$tracing" = yes ]; then
            grep -qs 'rt_sigaction(SIGTERM, {sa_handler=0x' "$work/trace-$run".* && ready=yes
        else
            [ -d "$config/velmar" ] && sleep 5 && ready=yes
        fi
        [ "$ready" = yes ] && break
        kill -0 "$outer" 2>/dev/null || break
        sleep 0.1
    done
    [ "$ready" = yes ] || { cat "$work/out-$run" >&2; fail "$run: the program did not get ready"; }
    # timeout's child is the program, or strace with the program as its child.
    prog_pid="$(pgrep -P "$outer" || true)"
    [ "$tracing" = yes ] && [ -n "$prog_pid" ] && prog_pid="$(pgrep -P "$prog_pid" || true)"
    [ -n "$prog_pid" ] || fail "$run: no velmar process"
    kill -TERM "$prog_pid"
    local status=0
    wait "$outer" || status=$?
    prog_pid=""
    [ "$status" -eq 0 ] || { cat "$work/out-$run" >&2; fail "$run: ended with status $status, not 0 after SIGTERM"; }
}
opened() { grep -hs "openat(AT_FDCWD, \"$2\", [^)]*) = [0-9]" "$work/trace-$1".* >/dev/null; }

run_program first
settings="$config/velmar/tarno_rs232.ini"
[ -f "$settings" ] || fail "first start: no settings file at $settings"
[ "$(grep -c $'\r$' "$settings")" -eq 14 ] || fail "first start: the settings file is not fourteen lines"
[ "$(head -n1 "$settings" | tr -d '\r')" = 0 ] || fail "first start: a port was stored"
[ "$(find "$work" -name tarno_rs232.ini)" = "$settings" ] ||
    fail "first start: settings files elsewhere: $(find "$work" -name tarno_rs232.ini)"
traced_table=""
if [ "$tracing" = yes ]; then
    opened first "$prefix/share/velmar/timing_pattern.ini" || fail "first start: the installed table was not read"
    traced_table="read the installed table, "
fi
say "first start: ${traced_table}wrote $settings, ended on SIGTERM"

# The stored port opens at start through the COMn link the simulator made in the per-user
# folder.
"$prefix/bin/velmar-sim" --link "$config/velmar/COM2" >"$work/sim-out" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim-out" ] && [ -L "$config/velmar/COM2" ] && break; sleep 0.1; done
[ -L "$config/velmar/COM2" ] || fail "velmar-sim made no COM2 link"
device="$(head -n1 "$work/sim-out")"
{ printf '2\r\n'; tail -n +2 "$settings"; } >"$work/s" && mv "$work/s" "$settings"
run_program port
[ "$(head -n1 "$settings" | tr -d '\r')" = 2 ] || fail "second start: the port was not kept"
if [ "$tracing" = yes ]; then
    opened port "$device" || fail "second start: COM2 did not open $device"
    say "second start: COM2 opened $device through the link in the per-user folder"
else
    say "second start: kept COM2"
fi
# The installed command line shares the per-user folder: the stored port, the same link, the
# shipped table's names.
cli_out="$(installed_cli "$config" status 2>&1)" || fail "velmar-cli status on the stored COM2: $cli_out"
grep -qx 'timing=1 \[01\] 640x480@60Hz' <<<"$cli_out" || fail "velmar-cli status: $cli_out"
say "velmar-cli read the generator's status through the stored COM2"
# The example EDID is the one the simulator's HDMI/DVI OUT holds, and its .hex is what
# velmar-cli convert writes of it.
installed_cli "$config" edid read -o "$work/sink.bin" >"$work/read-out" 2>&1 ||
    fail "velmar-cli edid read on the stored COM2: $(cat "$work/read-out")"
cmp -s "$work/sink.bin" "$examples/example.bin" ||
    fail "the example EDID is not the one the simulator's HDMI/DVI OUT holds"
installed_cli "$config" convert --layout c "$work/sink.bin" "$work/sink.hex" >/dev/null 2>&1 ||
    fail "velmar-cli convert of the EDID read"
cmp -s "$work/sink.hex" "$examples/example.hex" || fail "example.hex is not the C-language layout of it"
say "the example EDID is the simulator's HDMI/DVI OUT image, read through COM2"
kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=""

[ "$(snapshot)" = "$before" ] || fail "the installed files changed while the program ran"
say "the installed files are unchanged"

# --- the Debian package
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack-out" 2>&1 ||
    { cat "$work/cpack-out" >&2; fail "cpack failed"; }
deb="$work/package/velmar_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package named $(basename "$deb"): $(ls "$work/package")"
listed="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
[ "$listed" = "$(echo "$expected" | sed 's|^|./usr/|')" ] ||
    fail "the package's files differ:
$(diff <(echo "$expected" | sed 's|^|./usr/|') <(echo "$listed") || true)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in qt6-qpa-plugins libqt6widgets6 libqt6serialport6 libqt6core6 libc6; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep: $depends"
done
say "package $(basename "$deb"): files and dependencies are good ($depends)"
