#!/usr/bin/env bash
# usage: package_test.sh BUILD_DIR VERSION [HARDENED]
# Makes the Debian package of BUILD_DIR, unpacks it into a temporary folder with dpkg-deb -x and
# runs the programs from there: so the tests see the installed layout (the helper in libexec,
# the samples in share, the bank lookup without an argument) and not the build tree's.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
hardened=${3:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/out/theory-exam_"$version"_*.deb)
[ -f "$deb" ] || fail "no package theory-exam_${version}_*.deb in $(ls "$work/out")"

echo "== control fields and lintian"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-noto-cjk libmdb3 libqt6charts6 libqt6gui6 libqt6widgets6 libsqlite3-0; do
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qx -- "$dependency" ||
    fail "Depends does not name $dependency: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = theory-exam ] || fail "package name"
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"

echo "== the licence: GPL-3.0-or-later in the copyright file and the AppStream metadata"
copyright=$root/usr/share/doc/theory-exam/copyright
grep -qx 'License: GPL-3.0+' "$copyright" || fail "the copyright file names no GPL-3.0+ licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not point to the GPL's text"
! grep -qi 'all rights reserved' "$copyright" || fail "the copyright file still reserves all rights"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root/usr/share/metainfo/invalid.theory_exam.TheoryExam.metainfo.xml" || fail "the metainfo names no project licence"
bin=$root/usr/bin
share=$root/usr/share/theory-exam
for file in "$bin/theory-exam" "$bin/exam-bank" "$root/usr/libexec/theory-exam/bank-import" \
            "$share/km1/data.mdb" "$share/km4/data.mdb" "$share/km1/tiku/10001.html" "$share/km4/tiku/40099.html"; do
  [ -f "$file" ] || fail "the package lacks ${file#"$root"}"
done
[ ! -e "$bin/bank-import" ] || fail "the helper lies beside the programs"
file "$bin/theory-exam" | grep -q ', stripped' || fail "theory-exam is not stripped"

# The programs parse files from anyone; an optimised build hardens them as Debian does. The
# sanitizer and debug builds have checks of their own instead.
if [ "$hardened" = ON ]; then
  echo "== hardening of the three programs"
  for program in "$bin/theory-exam" "$bin/exam-bank" "$root/usr/libexec/theory-exam/bank-import"; do
    # Debian 12's C start files carry no IBT property, so no program linked there has control
    # flow protection, and dpkg-buildflags does not ask for it.
    hardening-check --nocfprotection "$program" || fail "hardening-check fails on ${program#"$root"}"
  done
  ! grep -E '^[EWIP]: theory-exam[^:]*: hardening-' "$work/lintian.log" || fail "lintian reports hardening tags"
else
  echo "== hardening not checked: a build with the sanitizers, or a debug build"
fi

echo "== theory-exam --version without a display"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/theory-exam" --version)
[ "$got" = "theory-exam $version" ] || fail "--version printed '$got'"

echo "== exam-bank paper on the installed km4 sample, through the installed helper"
seeds=0.25,0.5,0.75
"$bin/exam-bank" paper "$share/km4" --seeds "$seeds" >"$work/installed.txt"
"$build/bin/exam-bank" paper "$build/samples/km4" --seeds "$seeds" >"$work/built.txt"
[ "$(wc -l <"$work/installed.txt")" -eq 50 ] || fail "the km4 paper has $(wc -l <"$work/installed.txt") questions"
cmp -s "$work/installed.txt" "$work/built.txt" || fail "the installed km4 sample draws another paper than the built one"

echo "== the worked example of exam-bank's manual page, on the installed programs"
# The commands between .nf and .fi, as a reader copies them, without the last one, which opens
# the exam window; the installed paths they name are looked up in the unpacked package.
example=$work/example
mkdir -p "$example"
zcat "$root/usr/share/man/man1/exam-bank.1.gz" | sed -n '/^\.nf$/,/^\.fi$/{/^\.[nf][fi]$/d;p}' |
  sed 's/\\-/-/g' >"$example/commands.sh"
[ "$(tail -n 1 "$example/commands.sh")" = "theory-exam my-bank" ] || fail "the manual's example does not end by opening the bank"
sed -i '$d; s|/usr/share/|'"$root"'/usr/share/|g' "$example/commands.sh"
grep -q "cp $root/usr/share/theory-exam/km4/picture/fog.jpg" "$example/commands.sh" || fail "the example copies no installed picture"
for readme in README.md README.zh-CN.md; do
  grep -qx 'cp /usr/share/theory-exam/km4/picture/fog.jpg my-bank/picture/' "$(dirname "$0")/../../$readme" ||
    fail "$readme gives no example with the installed picture"
done
example_status=0
(cd "$example" && PATH="$bin:$PATH" bash -e commands.sh) >"$example/out.txt" 2>&1 || example_status=$?
grep -qx 'my-bank/data.mdb: 2 tables, 4 rows' "$example/out.txt" || { cat "$example/out.txt"; fail "exam-bank build in the manual's example"; }
grep -qx 'my-bank: 3 errors, 0 warnings' "$example/out.txt" || { cat "$example/out.txt"; fail "exam-bank check in the manual's example"; }
[ "$example_status" -eq 1 ] || fail "the manual's example ended with status $example_status, not check's 1"

echo "== the window, with no argument and from the km4 menu entry"
# The caption comes from the bank's config row, so it shows the bank was found and imported; the
# window is 60 pixels lower for a paper of 50 questions (km4) than for one of 100 (km1).
caption() { sed -n 's/\r$//; s/^km[14],[^,]*,//p' "$1/config.csv"; }
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/theory-exam-km4.desktop")
[ "${exec_line%% *}" = theory-exam ] || fail "the km4 entry runs '$exec_line'"
km4_arguments=${exec_line#theory-exam }
mkdir -p "$work/home"
samples=$(dirname "$0")/../../samples
# An X server of its own on a display number it picks itself: xvfb-run -a can hand two package
# tests running at once the same number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 300); do [ -s "$work/display" ] || sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display")" HOME=$work/home \
  KM1_CAPTION=$(caption "$samples/km1") KM4_CAPTION=$(caption "$samples/km4") \
  PROGRAM=$bin/theory-exam KM4_ARGUMENT=$root$km4_arguments "$(dirname "$0")/window_check.sh"
echo "package test passed"
