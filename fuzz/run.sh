#!/usr/bin/env bash
# Runs every target of a fuzz build at once, each for the given time, starting
# from the committed corpus:
#   fuzz/run.sh <build dir> <seconds per target> [work dir]
# New inputs and crash files go to the work dir (a fresh temporary one by
# default), never into the repository. A crash, a leak, a sanitizer report,
# a slow input (10 s) or 2 GiB of memory fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="$2"
work="${3:-$(mktemp -d)}"

fuzzers=("$build"/fuzz/fuzz_*)
[ -x "${fuzzers[0]}" ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }

pids=()
for fuzzer in "${fuzzers[@]}"; do
  name="${fuzzer##*/fuzz_}"
  mkdir -p "$work/$name/corpus"
  dict="$here/${name%%_*}.dict"  # one dictionary per checker
  options=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10
           -artifact_prefix="$work/$name/")
  [ -f "$dict" ] && options+=(-dict="$dict")
  "$fuzzer" "${options[@]}" "$work/$name/corpus" "$here/corpus/$name" > "$work/$name/log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!fuzzers[@]}"; do
  name="${fuzzers[$i]##*/fuzz_}"
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name/log")"
  else
    tail -n 30 "$work/$name/log"
    echo "$name: FAILED; the input that failed is in $work/$name/"
    status=1
  fi
done
exit "$status"
