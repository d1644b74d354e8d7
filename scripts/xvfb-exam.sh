# shellcheck shell=bash
# The sourcing script sets root, bin, patience, step and name (and may set records_home), and reads
# window.
# shellcheck disable=SC2154,SC2034
# Shell functions shared by the scripts that run the exam under a virtual X server of their own
# and drive it with xdotool. Source it after setting `root` (the source tree), `bin` (the folder of
# theory-exam, exam-bank and bank-import), `patience` (seconds to wait for a window), `step`
# (seconds for the window to take a key) and `name` (the script's name in its messages). It makes
# `work`, a folder that goes when the shell exits together with the X server and the exam.
#
# Every run shows the same questions. The program draws its paper with Jet's Rnd, which reads its
# argument as a single-precision number; the banks laid out here give every question the id
# 2^25 + 4 * (its id in the sample), and at that size a Single has no digits left for the seed's
# fraction, so every seed draws the same paper. lay_out_bank checks that.

fail() {
  echo "$name: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/install-deps.sh --test)" >&2; exit 2; }
done
for program in theory-exam exam-bank bank-import; do
  [ -x "$bin/$program" ] || { echo "$name: no $bin/$program; build first (./run.sh)" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/theory-xvfb.XXXXXX")"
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

# A bank folder beside the sample: the same questions, settings and pictures, each id moved to
# 2^25 + 4 * id. Every row of the sample is a plain line of commas (no quoted field), which lets
# awk rewrite the first field alone.
lay_out_bank() {
  local sample="$root/samples/$1" bank="$work/$1"
  mkdir -p "$bank/source"
  ! grep -q '"' "$sample/shiti.csv" || fail "$sample/shiti.csv has quoted fields, which cannot be renumbered here"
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
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# The id of the one visible window called TITLE, once it has appeared.
window_called() {
  local id
  id="$(timeout "$patience" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)" ||
    fail "no window called $1 within $patience s"
  echo "$id"
}

# Starts the exam on BANK with the theory-exam OPTIONs given and sets `window` to its window, once
# it shows the bank's title: the title comes with the paper (under --official-rules with the
# rules' suffix). The exam keeps its records in `records_home` when the sourcing script sets it,
# otherwise in a new folder: never in the user's, and never one an earlier run left a paper in.
# The environment's assignments in the array `exam_environment`, when the sourcing script sets
# it, go to the exam alone.
start_exam() {
  local name="$1" bank="$work/$1" title data
  shift
  title="$(awk -F, 'NR == 2 { sub(/\r$/, ""); print $3 }' "$bank/source/config.csv")"
  [[ " $* " != *" --official-rules "* ]] || title+="（正式考试规则）"
  data="${records_home:-$(mktemp -d "$work/records.XXXXXX")}"
  env ${exam_environment[@]+"${exam_environment[@]}"} XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb \
    "$bin/theory-exam" "$@" "$bank" >"$work/$name.log" 2>&1 &
  exam_pid=$!
  window="$(window_called "$title")"
  sleep 1
}

# Real key events (XTEST) to the window with the input focus, as a keyboard sends them; then
# `step` seconds for the window to take them and paint what follows.
keys() {
  xdotool key --delay 20 "$@"
  sleep "$step"
}

# How many pixels of the rectangle WxH+X+Y of the window are plainly green, red and blue: "G R B".
colours() {
  import -window "$window" -depth 8 -crop "$1" +repage txt:- |
    awk -F'[(),]' 'NR > 1 {
      r = $3; g = $4; b = $5
      if (g > 120 && g > r + 60 && g > b + 60) ++green
      if (r > 150 && r > g + 80 && r > b + 80) ++red
      if (b > r + 60 && b > g + 30) ++blue
    } END { print green + 0, red + 0, blue + 0 }'
}

# The place of 交卷 and of 重新出卷, which share it.
button="80x32+710+340"

# Presses Tab until the control at the place WxH+X+Y shows the focus by its blue frame.
tab_to() {
  local green red blue tabs=0
  while read -r green red blue <<<"$(colours "$1")"; [ "$blue" -lt 20 ]; do
    [ "$tabs" -lt 90 ] || fail "Tab never reached the control at $1"
    keys Tab
    tabs=$((tabs + 1))
  done
}

# Tab to the button at its place, then Space.
press_button() {
  tab_to "$button"
  keys space
}

# How many pixels of the cards are plainly green and red: "G R". The cards fill the window's
# width below row 370, in both subjects.
verdict_colours() {
  local height green red blue
  height="$(xdotool getwindowgeometry "$window" | awk -F'[ x]+' '/Geometry/ { print $4 }')"
  read -r green red blue <<<"$(colours "800x$((height - 370))+0+370")"
  echo "$green $red"
}

stop_exam() {
  kill "$exam_pid" 2>/dev/null || true
  wait "$exam_pid" 2>/dev/null || true
  exam_pid=""
}

# Starts the practice window on BANK and sets `window` to it; records as start_exam keeps them.
start_practice() {
  local bank="$work/$1" title data
  title="$(awk -F, 'NR == 2 { sub(/\r$/, ""); print $3 }' "$bank/source/config.csv")"
  data="${records_home:-$(mktemp -d "$work/records.XXXXXX")}"
  XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb "$bin/theory-exam" --practice "$bank" >"$work/practice-$1.log" 2>&1 &
  exam_pid=$!
  window="$(window_called "练习 — $title")"
  sleep 1
  xdotool windowfocus --sync "$window"
}

# The questions of BANK (km1: judgements and single choices) in id order as practice runs them,
# one a line: id (as the bank laid out has it), type, answer, 1 when it has a picture.
practice_order() {
  awk -F, 'NR > 1 && ($2 == 0 || $2 == 1) { print $1 "\t" $2 "\t" $9 "\t" ($8 != "") }' "$work/$1/source/shiti.csv" |
    sort -n >"$work/$1/in-order"
}

# The key that answers question N of BANK's practice order, right or (WRONG=1) wrong.
practice_key() {
  awk -F'\t' -v n="$2" -v wrong="$3" 'NR == n {
    if ($2 == 0) { yes = ($3 == 1) != wrong; print yes ? "y" : "n" }
    else { k = wrong ? $3 % 4 + 1 : $3; print substr("abcd", k, 1) }
  }' "$work/$1/in-order"
}
