#!/usr/bin/env bash
# Sets up what is missing, builds the release programs, the import helper and the sample banks
# (not the tests and benchmarks), and starts the exam on the subject-one sample bank (./run.sh km4
# for the subject-four sample; --practice opens the practice window instead).
set -euo pipefail
cd "$(dirname "$0")"
subject=km1
options=()
for argument in "$@"; do
  case "$argument" in
    km1|km4) subject=$argument ;;
    --practice) options+=(--practice) ;;
    *) echo "usage: ./run.sh [km1|km4] [--practice]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [ ! -x build/bin/theory-exam ]; then
  echo "Built the tools and the sample banks in build/samples; the exam window is not built yet." >&2
  exit 0
fi
if [ "$subject" = km1 ]; then
  exec build/bin/theory-exam "${options[@]}"
fi
exec build/bin/theory-exam "${options[@]}" "build/samples/$subject"
