#!/usr/bin/env bash
# Builds the benchmark configuration and prints the comparison table.
# Arguments go to bench_compare, for example: --cases open-room,pillars --reps 21
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >&2
cmake --build --preset bench >&2
exec build/bench/bench/bench_compare --work build/bench/work "$@"
