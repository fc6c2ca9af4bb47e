#!/usr/bin/env bash
# A sandbox may hold nothing but the checker: the program must need no
# dynamic loader and no shared library. It must still be position-independent
# (static-pie), so that it loads at a random address.
#   static_test.sh <program>...
set -euo pipefail
if ! command -v readelf >/dev/null; then
  echo "SKIP: readelf not found; cannot inspect the programs"
  exit 77
fi
fail=0
for program in "$@"; do
  if readelf -lW "$program" | grep -q 'Requesting program interpreter'; then
    echo "FAIL: $program needs a program interpreter: $(readelf -lW "$program" | grep -o 'interpreter: [^]]*')"
    fail=1
  fi
  if ! readelf -hW "$program" | grep -q 'Type: *DYN'; then
    echo "FAIL: $program is not position-independent: $(readelf -hW "$program" | grep 'Type:')"
    fail=1
  fi
  needed="$(readelf -dW "$program" | grep '(NEEDED)' || true)"
  if [[ -n "$needed" ]]; then
    printf 'FAIL: %s needs shared libraries:\n%s\n' "$program" "$needed"
    fail=1
  fi
done
exit "$fail"
