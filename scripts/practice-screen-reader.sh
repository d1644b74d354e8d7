#!/usr/bin/env bash
# Lists what a screen reader hears of the practice window, through the real AT-SPI bus: the
# program runs on the km4 sample (its chapters included) under a virtual X server and a D-Bus
# session of their own, and every control that shows and takes the focus must have a Chinese
# name, on the start page and on a question answered wrong.
#
#   scripts/practice-screen-reader.sh [BIN_DIR]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
step="${KEYBOARD_STEP:-0.5}"
patience="${KEYBOARD_PATIENCE:-120}"
name=practice-screen-reader

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${PRACTICE_SCREEN_READER_BUS:-}" != 1 ]; then
  command -v dbus-run-session >/dev/null || { echo "$name: dbus-run-session is missing (scripts/install-deps.sh --test)" >&2; exit 2; }
  PRACTICE_SCREEN_READER_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$name: $launcher is missing (at-spi2-core)" >&2; exit 2; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$name: python3-pyatspi is missing" >&2; exit 2; }

# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; finish' EXIT

# Every control that shows and takes the focus, one a line: OK or BAD, its role and its name.
cat >"$work/names.py" <<'PY'
import pyatspi
def walk(node):
    try:
        states = node.getState()
        if states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_FOCUSABLE):
            chinese = any('\u4e00' <= c <= '\u9fff' for c in node.name)
            print(("OK  " if chinese else "BAD ") + node.getRoleName() + ": " + node.name)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i))
    except Exception:
        pass
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "theory-exam":
        walk(app)
PY
heard() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 "$work/names.py" >"$work/$1.txt"
  grep -q . "$work/$1.txt" || fail "$1: the screen reader hears no control at all"
  ! grep '^BAD' "$work/$1.txt" || fail "$1: controls without a Chinese name"
  echo "$name: $1: $(wc -l <"$work/$1.txt") controls, each with a Chinese name"
}

lay_out_bank km4
start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_practice km4
heard start-page
# 顺序练习 from question 1, a judgement, answered wrong.
first="$(awk -F, 'NR > 1 { print $1 "\t" $9 }' "$work/km4/source/shiti.csv" | sort -n | head -n 1 | cut -f2)"
keys Return "$([ "$first" = 1 ] && echo n || echo y)"
heard wrong-answer
echo "$name: passed"
