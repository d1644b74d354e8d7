#!/usr/bin/env bash
# Under an X server: starts $PROGRAM without an argument and then with $KM4_ARGUMENT, waits for
# each window to come up with the caption its bank names, checks that it is the program's only
# window and that the km4 window is 60 pixels lower, and closes them.
set -euo pipefail
unset XDG_DATA_HOME
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints WIDTHxHEIGHT of the window with caption $1 once it is up, within two minutes (a
# sanitizer build on a busy machine starts slowly).
window_size() {
  local line
  for _ in $(seq 240); do
    line=$(xwininfo -root -tree | grep -F "\"$1\": (\"theory-exam\" \"theory-exam\")" || true)
    if [ -n "$line" ]; then
      [ "$(xwininfo -root -tree | grep -cF '("theory-exam" "theory-exam")')" -eq 1 ] ||
        fail "more than one window: $(xwininfo -root -tree | grep -F '("theory-exam"')"
      awk '{for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { sub(/\+.*/, "", $i); print $i; exit }}' <<<"$line"
      return
    fi
    sleep 0.5
  done
  fail "no window captioned $1; windows: $(xwininfo -root -tree | grep -F '"' || true)"
}

run() {
  "$PROGRAM" "$@" & pid=$!
}
close() {
  kill "$pid"
  wait "$pid" || true
  sleep 0.5
}

run
km1=$(window_size "$KM1_CAPTION")
echo "no argument: the km1 sample, $km1"
close
run "$KM4_ARGUMENT"
km4=$(window_size "$KM4_CAPTION")
echo "km4 menu entry: $km4"
close
[ "${km1%x*}" = "${km4%x*}" ] || fail "widths differ: $km1, $km4"
[ $((${km1#*x} - ${km4#*x})) -eq 60 ] || fail "km1 $km1 and km4 $km4 are not 60 pixels apart in height"
