#!/usr/bin/env bash
# The manual pages format without a single groff warning.
#   manpage_test.sh <page>...
set -euo pipefail
if ! command -v groff >/dev/null; then
  echo "SKIP: groff not found; cannot format the manual pages"
  exit 77
fi
fail=0
for page in "$@"; do
  warnings="$(groff -man -ww -z -Tutf8 "$page" 2>&1)" || fail=1
  if [[ -n "$warnings" ]]; then
    printf 'FAIL: %s:\n%s\n' "$page" "$warnings"
    fail=1
  fi
done
exit "$fail"
