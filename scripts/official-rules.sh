#!/usr/bin/env bash
# The official rules in the real window, under a virtual X server of its own, driven with real key
# events as a candidate would: 交卷 with questions left asks first, 继续考试 keeps the paper and
# 确定交卷 hands it in; --seeds gives the first paper and 重新出卷 fresh seeds; eleven wrong km1 answers bring the box that says the paper cannot pass,
# and only once; and the clock running out hands the paper in by itself. The clock is moved from
# outside the program by libfaketime (LD_PRELOAD; the offset is read from a file this script
# rewrites), so that the program has no hook for it.
#
#   scripts/official-rules.sh [BIN_DIR]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin). With
# OFFICIAL_RULES_SHOTS set to a folder, the script leaves a screenshot of each box there.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
# Seconds for the window to take a key and paint what follows.
step="${KEYBOARD_STEP:-0.3}"
# Seconds to wait for a window to appear.
patience="${KEYBOARD_PATIENCE:-120}"

name=official-rules
# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"

command -v sqlite3 >/dev/null || { echo "$name: sqlite3 is missing (scripts/install-deps.sh --test)" >&2; exit 2; }
faketime_library="$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1)" || true
[ -n "$faketime_library" ] || { echo "$name: libfaketime is missing (scripts/install-deps.sh --test)" >&2; exit 2; }

# The keys that answer the judgement questions FROM to TO of the paper of BANK, right or wrong.
judgement_keys() {
  local bank="$1" from="$2" to="$3" verdict="$4"
  awk -F'\t' -v from="$from" -v to="$to" -v wrong="$([ "$verdict" = wrong ] && echo 1 || echo 0)" '
    $1 >= from && $1 <= to {
      if ($3 != 0) { print "question " $1 " is no judgement" > "/dev/stderr"; exit 1 }
      print (($4 == 1) != wrong) ? "y" : "n"
    }' "$work/$bank/paper"
}

# Answers the judgement questions FROM to TO of the paper of BANK, RIGHT or WRONG, by their keys.
answer() {
  local answers
  mapfile -t answers < <(judgement_keys "$@")
  keys "${answers[@]}"
}

# Closes the result box with Return and checks that the cards show the review's verdicts; says
# MESSAGE when they do.
close_result() {
  local green red
  keys Return
  xdotool windowfocus --sync "$window"
  sleep 1
  read -r green red <<<"$(verdict_colours)"
  ((green > 0 && red > 0)) || fail "no review after the result box ($green green, $red red card pixels)"
  echo "$name: $1"
}

# Whether a box called 信息： shows within SECONDS.
box_shows() {
  timeout "$1" xdotool search --sync --onlyvisible --name '^信息：$' >/dev/null 2>&1
}

# Focuses the box called 信息： once it is there, leaving a screenshot called SHOT when asked to.
focus_box() {
  local box
  box="$(window_called "信息：")"
  xdotool windowfocus --sync "$box"
  sleep "$step"
  [ -z "${OFFICIAL_RULES_SHOTS:-}" ] || import -window root "$OFFICIAL_RULES_SHOTS/$1.png"
}

hand_in_with_questions_left() {
  local green red
  start_exam km1 --official-rules
  xdotool windowfocus --sync "$window"
  answer km1 1 3 right
  press_button
  focus_box hand-in-question
  keys Escape
  box_shows 2 && fail "the question stayed after Escape"
  xdotool windowfocus --sync "$window"
  read -r green red <<<"$(verdict_colours)"
  ((green == 0 && red == 0)) || fail "继续考试 handed the paper in ($green green, $red red card pixels)"
  echo "$name: 继续考试 kept the paper"

  press_button
  focus_box hand-in-question-again
  # 继续考试 has the focus as the default; Tab moves it to 确定交卷.
  keys Tab space
  focus_box result
  close_result "确定交卷 handed the paper in"
  stop_exam
}

# The seeds of the paper being answered, as the records keep it once it has started.
saved_seeds() {
  local store="$records_home/theory-exam/records.sqlite" seeds="" waited=0
  while [ -z "$seeds" ]; do
    [ "$waited" -lt 100 ] || fail "no paper in progress in $store"
    sleep 0.1
    waited=$((waited + 1))
    seeds="$(sqlite3 -readonly "$store" "SELECT seed1 || ',' || seed2 || ',' || seed3 FROM papers_in_progress
                                         ORDER BY saved_at DESC, id DESC LIMIT 1" 2>/dev/null)" || seeds=""
  done
  echo "$seeds"
}

seeds_first() {
  local given=0.1234567,0.7654321,0.5 seeds
  records_home="$work/seeds-records"
  start_exam km1 --official-rules --seeds "$given"
  seeds="$(saved_seeds)"
  [ "$seeds" = "$given" ] || fail "--seeds $given drew a paper with the seeds $seeds"
  xdotool windowfocus --sync "$window"
  answer km1 1 2 right
  press_button
  focus_box seeds-hand-in
  keys Tab space
  focus_box seeds-result
  close_result "the paper of --seeds $given handed in"
  press_button
  sleep 1
  seeds="$(saved_seeds)"
  [ "$seeds" != "$given" ] || fail "重新出卷 drew the given seeds again"
  echo "$name: 重新出卷 drew fresh seeds ($seeds)"
  unset records_home
  stop_exam
}

eleven_wrong_answers() {
  start_exam km1 --official-rules
  xdotool windowfocus --sync "$window"
  answer km1 1 10 wrong
  box_shows 2 && fail "the box showed before the eleventh wrong answer"
  answer km1 11 11 wrong
  focus_box pass-out-of-reach
  keys Escape
  xdotool windowfocus --sync "$window"
  answer km1 12 14 wrong
  box_shows 2 && fail "the box showed again after the twelfth wrong answer"
  echo "$name: the eleventh wrong answer brought the box, once"
  stop_exam
}

# km4's 30 minutes pass in a moment: the offset file moves the exam's wall clock on. The monotonic
# clock stays real, so that Qt's timers tick as ever; a sanitized build accepts the preloaded
# library ahead of its runtime.
time_runs_out() {
  echo "+0" >"$work/clock-offset"
  exam_environment=(LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$work/clock-offset"
                    FAKETIME_NO_CACHE=1 DONT_FAKE_MONOTONIC=1
                    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  start_exam km4 --official-rules
  unset exam_environment
  xdotool windowfocus --sync "$window"
  answer km4 1 2 right
  box_shows 2 && fail "a box showed before the time ran out"
  echo "+1800" >"$work/clock-offset"
  focus_box time-out
  close_result "the paper was handed in as the time ran out"
  stop_exam
}

lay_out_bank km1
lay_out_bank km4
start_xvfb
hand_in_with_questions_left
seeds_first
eleven_wrong_answers
time_runs_out
