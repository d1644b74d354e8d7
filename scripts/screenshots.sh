#!/usr/bin/env bash
# Takes the pictures of the window that the READMEs and the AppStream metadata show: the exam runs
# on the sample banks under a virtual X server of its own and is driven with xdotool.
#
#   scripts/screenshots.sh [BIN_DIR [OUT_DIR]]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin, the Release build);
# OUT_DIR receives km1-picture-question.png, km4-multiple-choice.png and review.png (default:
# docs/screenshots). Run it again whenever the window changes.
#
# Every run shows the same questions. The program draws its paper with Jet's Rnd, which reads its
# argument as a single-precision number; the banks laid out here give every question the id
# 2^25 + 4 * (its id in the sample), and at that size a Single has no digits left for the seed's
# fraction, so every seed draws the same paper. The script checks that before it starts.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
out="${2:-$root/docs/screenshots}"
# Seconds between two actions: time for the window to take a click and paint what follows. The
# sanitizer build paints several times slower than the Release build.
step="${SCREENSHOT_STEP:-0.3}"
# Seconds to wait for a window to appear.
patience="${SCREENSHOT_PATIENCE:-120}"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/install-deps.sh --test)" >&2; exit 2; }
done
for program in theory-exam exam-bank bank-import; do
  [ -x "$bin/$program" ] || { echo "screenshots: no $bin/$program; build first (./run.sh)" >&2; exit 2; }
done
mkdir -p "$out"
out="$(realpath "$out")"

work="$(mktemp -d "${TMPDIR:-/tmp}/theory-screenshots.XXXXXX")"
xvfb_pid=""
exam_pid=""
finish() {
  [ -z "$exam_pid" ] || kill "$exam_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

# A bank folder beside the sample: the same questions, settings and pictures, each id moved to
# 2^25 + 4 * id. Every row of the sample is a plain line of commas (no quoted field), which lets
# awk rewrite the first field alone.
lay_out_bank() {
  local sample="$root/samples/$1" bank="$work/$1"
  mkdir -p "$bank/source"
  ! grep -q '"' "$sample/shiti.csv" || fail "$sample/shiti.csv has quoted fields, which this script cannot renumber"
  cp "$sample/config.csv" "$bank/source/"
  awk -F, -v OFS=, 'NR == 1 { print; next } { $1 = 33554432 + 4 * $1; print }' \
    "$sample/shiti.csv" >"$bank/source/shiti.csv"
  cp -r "$sample/picture" "$bank/picture"
  "$bin/exam-bank" build "$bank/source" "$bank/data.mdb" >/dev/null
  # The paper, one question a line: number, id, type, answer, title.
  "$bin/exam-bank" paper "$bank" --seeds 0.0000001,0.5,0.9999999 >"$bank/paper"
  "$bin/exam-bank" paper "$bank" --seeds 1,0.25,0.7531 | cmp -s - "$bank/paper" ||
    fail "the $1 bank draws different papers for different seeds"
}

# The number of the first question of TYPE (0 judgement, 1 single, 2 multiple choice) on the
# paper of BANK that has a picture.
first_picture_question() {
  awk -F, -v type="$2" '
    FNR == NR { if (FNR > 1 && $8 != "") pictured[$1] = 1; next }
    { split($0, f, "\t"); if (f[3] == type && (f[2] in pictured)) { print f[1]; exit } }
  ' "$work/$1/source/shiti.csv" "$work/$1/paper"
}

# The number of the first question of TYPE on the paper of BANK.
first_question() {
  awk -F'\t' -v type="$2" '$3 == type { print $1; exit }' "$work/$1/paper"
}

start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  local waited=0
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    [ "$waited" -lt 300 ] || fail "Xvfb gave no display number"
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# The id of the one visible window called TITLE, once it has appeared.
window_called() {
  local id
  id="$(timeout "$patience" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)" ||
    fail "no window called $1 within $patience s"
  echo "$id"
}

# Starts the exam on BANK and sets `window` to its window, once it shows the bank's title: the
# title comes with the paper.
start_exam() {
  local bank="$work/$1" title
  title="$(awk -F, 'NR == 2 { sub(/\r$/, ""); print $3 }' "$bank/source/config.csv")"
  QT_QPA_PLATFORM=xcb "$bin/theory-exam" "$bank" >"$work/$1.log" 2>&1 &
  exam_pid=$!
  window="$(window_called "$title")"
  sleep 1
}

stop_exam() {
  kill "$exam_pid" 2>/dev/null || true
  wait "$exam_pid" 2>/dev/null || true
  exam_pid=""
}

# A click at X,Y inside the window.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$step"
}

# The places of the controls, as the window's design lays them out.
click_judgement() { click $((16 + 90 * ($1 - 1) + 40)) 316; }  # 1 正确, 2 错误
click_letter() { click $((16 + 45 * ($1 - 1) + 17)) 316; }     # 1 A .. 4 D
click_option() { click 60 $((40 * $1 + 60 + 15)); }            # option 1 .. 4, radio or box
click_previous() { click 56 354; }
click_next() { click 146 354; }
click_submit() { click 750 356; }
click_card() {
  local row=$((($1 - 1) / 25 + 1)) column=$((($1 - 1) % 25 + 1))
  click $((16 + 31 * column - 25 + 14)) $((374 + 30 * row - 18 + 12))
}

# Saves the window as OUT/NAME.png, with the pointer outside it so that nothing is hovered.
capture() {
  xdotool mousemove 1000 760
  sleep 1
  import -window "$window" -depth 8 "$out/$1.png"
  echo "screenshots: $out/$1.png"
}

lay_out_bank km1
lay_out_bank km4
start_xvfb

# km1: a few questions answered, then a single-choice question with a picture, answered and come
# back to.
start_exam km1
for answer in 1 2 1 1 2 1; do click_judgement "$answer"; done
shown="$(first_picture_question km1 1)"
[ -n "$shown" ] || fail "the km1 paper has no single-choice question with a picture"
click_card "$shown"
click_option 2
click_previous
capture km1-picture-question
stop_exam

# km4: every judgement answered 正确 and every single choice A, then the first multiple-choice
# question with a picture gets two boxes ticked.
start_exam km4
for _ in $(seq 20); do click_judgement 1; done
for _ in $(seq 25); do click_letter 1; done
first="$(first_question km4 2)"
shown="$(first_picture_question km4 2)"
shown="${shown:-$first}"
[ -n "$shown" ] || fail "the km4 paper has no multiple-choice question"
click_card "$shown"
click_option 1
click_option 3
capture km4-multiple-choice

# The other multiple-choice questions get A and B, then the paper is handed in; review opens on
# the question above.
for number in $(seq "$first" 50); do
  [ "$number" = "$shown" ] && continue
  click_card "$number"
  click_letter 1
  click_letter 2
done
click_submit
result="$(window_called "信息：")"
timeout "$patience" xdotool windowfocus --sync "$result" key Return
sleep "$step"
click_card "$shown"
capture review
stop_exam
