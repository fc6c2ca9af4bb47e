#!/usr/bin/env bash
# Builds both checkers and judges the bundled examples, as a judging
# environment would: in a fresh working directory, then prints "report".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target blindwalk pairmatch >/dev/null
bin="$root/build/release"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

judge() {  # name, then the command line
  local name="$1"; shift
  (cd "$work" && rm -f report && "$@")
  printf '%-28s %s\n' "$name" "$(cat "$work/report")"
}

ex="$root/examples"
judge "blindwalk (accepted)"  "$bin/blindwalk/blindwalk" 10 "$ex/blindwalk/input.txt" "$ex/blindwalk/output.txt"
judge "blindwalk (NO, wrong)" "$bin/blindwalk/blindwalk" 10 "$ex/blindwalk/input.txt" "$ex/blindwalk/wrong.txt"
judge "pairmatch (accepted)"  "$bin/pairmatch/pairmatch" 10 "$ex/pairmatch/input.txt" "$ex/pairmatch/output.txt" "$ex/pairmatch/answer.txt"
