#!/usr/bin/env bash
# Installs what is missing, builds, starts velmar-sim on a pseudo-terminal with the
# COM port that the settings file names (COM1 on a first run) in the program's folder
# pointing at it, and runs the program. The simulator stops when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
run.sh: no display: neither DISPLAY nor WAYLAND_DISPLAY is set.
The program is a desktop window and needs one. Either
  - run it from a desktop session, or set DISPLAY (e.g. DISPLAY=:0 ./scripts/run.sh), or
  - run it on a virtual display:  xvfb-run -a ./scripts/run.sh
    (xvfb-run comes with the Debian package xvfb: sudo apt-get install xvfb xauth)
MSG
    exit 2
fi

bash scripts/deps.sh

dir=build-run
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMAR_TESTS=OFF
# The manual pages and the example EDID too, so that `cmake --install` of this build works.
cmake --build "$dir" --target velmar velmar-cli velmar-sim velmar_man_page velmar-cli_man_page \
    velmar_examples -j "$(nproc)"

exe="$dir/velmar"
exe_dir="$(cd "$(dirname "$exe")" && pwd)"
sim_out="$(mktemp)"
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -f "$sim_out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The simulator goes on the port the settings file names, so that the program finds it
# there. A settings file whose first line names no port from 1 to 8 (or none at all) is
# set to COM1; the program writes the file back on exit.
settings="$exe_dir/tarno_rs232.ini"
if [ ! -e "$settings" ]; then
    {
        printf '1\r\n'
        for _ in $(seq 10); do printf '""\r\n'; done
        printf '0\r\n0\r\n0\r\n'
    } >"$settings"
fi
port="$(head -n1 "$settings" | tr -d '\r ')"
case "$port" in
    [1-8]) ;;
    *)
        port=1
        tmp="$(mktemp "$exe_dir/.tarno_rs232.XXXXXX")"
        { printf '1\r\n'; tail -n +2 "$settings"; } >"$tmp" && mv "$tmp" "$settings"
        ;;
esac

"$dir/sim/velmar-sim" --link "$exe_dir/COM$port" >"$sim_out" &
sim_pid=$!
# The simulator prints its device once the pseudo-terminal and the link exist.
for _ in $(seq 100); do
    [ -s "$sim_out" ] && [ -L "$exe_dir/COM$port" ] && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "run.sh: velmar-sim did not start" >&2; exit 1; }
    sleep 0.1
done
[ -L "$exe_dir/COM$port" ] || { echo "run.sh: velmar-sim made no COM$port link" >&2; exit 1; }
echo "velmar-sim on $(head -n1 "$sim_out"), linked as $exe_dir/COM$port"
echo "Close the window (or press Ctrl+C here) to end the run."

status=0
"$exe" || status=$?
exit $status
