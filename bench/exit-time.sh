#!/usr/bin/env bash
# How long EXIT takes: the Release viewer on a virtual X display against the sensor simulator (300
# lines/s), the port opened, then EXIT clicked through the program's test hook. For each run, from
# the click: when the window stops being viewable (polled through the X server) and when the
# process has ended; and whether the settings were saved.
#
# usage: bench/exit-time.sh [RUNS] [idle|stream]   (default 5 runs of each)
#        VIEWER=path measures another tiltviewer binary (a copy kept for a before/after).
#        HOGS=1 runs one busy loop per core beside it.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/scratch.sh"
RUNS="${1:-5}"
MODES=("${2:-idle}")
[[ $# -ge 2 ]] || MODES=(idle stream)

BUILD="${BUILD:-$ROOT/build/rel}"
configure "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTV_TESTS=OFF -DTV_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS" --target tiltviewer sensorsim >/dev/null
VIEWER="${VIEWER:-$BUILD/app/tiltviewer}"

scratch_area exit-time
trap 'exit 130' INT TERM

# Prints the clock (seconds) once the window is no longer viewable.
cc -O1 -o "$WORK/gone" -x c - -lX11 <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static int bad;
static int onError(Display* d, XErrorEvent* e) { (void)d; (void)e; bad = 1; return 0; }
int main(int argc, char** argv)
{
    Display* d = XOpenDisplay(NULL);
    if (!d || argc != 2) return 1;
    XSetErrorHandler(onError);
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    for (;;) {
        XWindowAttributes a;
        const Status s = XGetWindowAttributes(d, w, &a);
        XSync(d, False);
        if (bad || !s || a.map_state != IsViewable) break;
        struct timespec pause = {0, 1000000};
        nanosleep(&pause, NULL);
    }
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    printf("%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
    return 0;
}
EOF

n=99
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
started+=($!)
export DISPLAY=":$n"
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
if [[ -n "${HOGS:-}" ]]; then
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    started+=($!)
  done
fi

# Waits until the file holds the text.
await() { for _ in $(seq 600); do grep -q "$2" "$1" && return 0; sleep 0.05; done; return 1; }

run_once() {
  local mode="$1" run="$2" dir sim viewer wid gone t0 t1 t2 rc=0
  dir="$WORK/run-$mode-$run"
  mkdir -p "$dir/program" "$dir/config"
  cp "$VIEWER" "$dir/program/tiltviewer"
  # Settings beside the program: the port box says COM7 (270 bytes: port, rate, five empty commands).
  { printf '\004COM7\000\000\006115200\000'; head -c 255 /dev/zero; } >"$dir/program/UserSet.dat"
  export XDG_CONFIG_HOME="$dir/config"
  local args=(--com COM7 --rate 300)
  [[ $mode == stream ]] && args+=(--stream)
  "$BUILD/tools/sensorsim" "${args[@]}" >"$dir/sim.log" 2>&1 &
  sim=$!
  await "$dir/sim.log" COM7
  mkfifo "$dir/driver"
  exec 3<>"$dir/driver"
  TV_TEST_DRIVER="$dir/driver" "$dir/program/tiltviewer" >"$dir/out.log" 2>"$dir/err.log" &
  viewer=$!
  await "$dir/out.log" ready
  echo "click btConnect" >&3
  await "$dir/out.log" "clicked btConnect"
  sleep 1.5
  wid="$(xdotool search --onlyvisible --name 'KAVRO_IN_D_485_Viewer' | head -n1)"
  "$WORK/gone" "$wid" >"$dir/gone" &
  gone=$!
  sleep 0.2
  t0=$(date +%s.%N)
  echo "click btClose" >&3
  wait "$viewer" || rc=$?
  t2=$(date +%s.%N)
  wait "$gone" || true
  t1=$(cat "$dir/gone")
  exec 3>&-
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  printf '%s run %d: window gone %.3f s, process ended %.3f s, status %d, port box saved as %s\n' "$mode" "$run" \
    "$(echo "$t1 - $t0" | bc)" "$(echo "$t2 - $t0" | bc)" "$rc" "$(head -c 5 "$dir/program/UserSet.dat" | tail -c 4)"
}

echo "exit-time: $VIEWER; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in "${MODES[@]}"; do
  for run in $(seq "$RUNS"); do run_once "$mode" "$run"; done
done
