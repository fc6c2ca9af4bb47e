#!/usr/bin/env bash
# Compiled as C++14, each single source stops with its first message saying
# which standard it needs (clang 14 compiles as gnu++14 unless told):
#   single_old_standard_test.sh <compiler> <single dir>
set -euo pipefail
compiler="$1" single="$2"
command -v "$compiler" >/dev/null || { echo "SKIP: $compiler not found"; exit 77; }
for name in blindwalk pairmatch; do
  if messages="$("$compiler" -std=gnu++14 -fsyntax-only "$single/$name-native.cpp" 2>&1)"; then
    echo "FAIL: $compiler -std=gnu++14 builds $name-native.cpp"
    exit 1
  fi
  first="$(grep -m1 'error' <<<"$messages")"
  if [[ "$first" != *"$name-native.cpp:"[0-9]*"needs C++17 or later: compile it with -std=gnu++17"* ]]; then
    echo "FAIL: $compiler -std=gnu++14, the first error on $name-native.cpp is not the standard's: $first"
    exit 1
  fi
done
echo "$compiler -std=gnu++14 stops at once on both single sources, naming -std=gnu++17"
