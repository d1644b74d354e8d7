#!/usr/bin/env bash
# A paper survives a crash: the exam runs on the km4 sample under a virtual X server of its own,
# with records in a folder of its own; a few questions are answered with real key events, the
# program is killed with SIGKILL, and started again on the same records. It must ask whether to
# go on; Return goes on, and the paper must come back with the same answers, card looks, question
# on show and time left, and take the next answer on the question that was on show.
#
#   scripts/crash-resume.sh [BIN_DIR]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
step="${KEYBOARD_STEP:-0.3}"
patience="${KEYBOARD_PATIENCE:-120}"

name=crash-resume
# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"
command -v sqlite3 >/dev/null || { echo "$name: sqlite3 is missing (scripts/install-deps.sh --test)" >&2; exit 2; }

# Both runs keep their records here.
records_home="$work/records-data"
store="$records_home/theory-exam/records.sqlite"

# The paper being answered as saved: answers | looks | question on show | seconds left.
saved_paper() {
  sqlite3 -readonly "$store" "SELECT answers || ' | ' || looks || ' | ' || current || ' | ' || seconds_left
                              FROM papers_in_progress ORDER BY saved_at DESC LIMIT 1"
}

lay_out_bank km4
start_xvfb
for number in 1 2 3 4 5; do
  awk -F'\t' -v n="$number" '$1 == n && $3 != 0 { exit 1 }' "$work/km4/paper" ||
    fail "question $number of the km4 paper is no judgement"
done

start_exam km4
xdotool windowfocus --sync "$window"
sleep 2
keys y n y y n
sleep 1
before="$(saved_paper)"
[ -n "$before" ] || fail "nothing saved while answering"
IFS='|' read -r answers _ current left <<<"$before"
[[ "$answers" == "[1,2,1,1,2,0,"* ]] || fail "saved answers $answers"
[ "${current// /}" -eq 6 ] || fail "saved question on show $current, not 6"
((${left// /} < 1800 && ${left// /} > 1700)) || fail "saved time left $left"
echo "$name: saved before the kill: $before" | cut -c1-200

kill -KILL "$exam_pid"
wait "$exam_pid" 2>/dev/null || true
exam_pid=""

XDG_DATA_HOME="$records_home" QT_QPA_PLATFORM=xcb "$bin/theory-exam" "$work/km4" >"$work/again.log" 2>&1 &
exam_pid=$!
question="$(window_called "信息：")"
xdotool windowfocus --sync "$question"
keys Return
sleep 1
xdotool search --onlyvisible --name '^信息：$' >/dev/null && fail "the question stayed after Return"
after="$(saved_paper)"
[ "$(sqlite3 -readonly "$store" "SELECT count(*) FROM papers_in_progress")" -eq 1 ] ||
  fail "the new run's own paper was not replaced by the one resumed"
IFS='|' read -r answers_after looks_after current_after left_after <<<"$after"
IFS='|' read -r _ looks _ _ <<<"$before"
[ "$answers_after" = "$answers" ] || fail "answers after resuming: $answers_after, before: $answers"
[ "$looks_after" = "$looks" ] || fail "card looks after resuming: $looks_after, before: $looks"
[ "$current_after" = "$current" ] || fail "question on show after resuming: $current_after, before: $current"
((${left// /} - ${left_after// /} <= 2 && ${left_after// /} <= ${left// /})) ||
  fail "time left after resuming: $left_after, before: $left"
echo "$name: resumed: answers, looks, question ${current_after// /} and ${left_after// /} s left as saved"

window="$(xdotool search --onlyvisible --name "^$(awk -F, 'NR == 2 { sub(/\r$/, ""); print $3 }' "$work/km4/source/config.csv")\$" | head -n 1)"
xdotool windowfocus --sync "$window"
keys y
IFS='|' read -r answers_next _ current_next _ <<<"$(saved_paper)"
[[ "$answers_next" == "[1,2,1,1,2,1,0,"* ]] || fail "the next answer went elsewhere: $answers_next"
[ "${current_next// /}" -eq 7 ] || fail "after answering question 6 the question on show is $current_next"
echo "$name: the next answer went to question 6"
stop_exam
