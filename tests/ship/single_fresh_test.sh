#!/usr/bin/env bash
# The committed single sources must be what the generator writes from the
# sources today:
#   single_fresh_test.sh <committed dir> <generated dir>
set -euo pipefail
committed="$1" generated="$2"
status=0
for name in {blindwalk,pairmatch}-{kattis,testlib,cms,native}; do
  if ! cmp -s "$committed/$name.cpp" "$generated/$name.cpp"; then
    echo "FAIL: single/$name.cpp is stale; refresh it with: cmake --build --preset release --target update_single_sources"
    diff -u "$committed/$name.cpp" "$generated/$name.cpp" | head -40 || true
    status=1
  fi
done
# Nothing else there: a file left from an earlier name would mislead.
others="$(cd "$committed" && ls | grep -Ev '^(blindwalk|pairmatch)-(kattis|testlib|cms|native)\.cpp$' || true)"
if [[ -n "$others" ]]; then
  echo "FAIL: single/ holds files the generator does not write: $others"
  status=1
fi
exit "$status"
