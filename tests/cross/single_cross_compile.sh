#!/usr/bin/env bash
# Builds the native single sources with a cross compiler, the file alone, as a judge
# on that system would, but static, so that the emulator needs no libraries:
#   single_cross_compile.sh <compiler> <file ending> <single dir> <program dir>
set -euo pipefail
compiler="$1" ending="$2" single="$3" programs="$4"
mkdir -p "$programs"
for name in blindwalk pairmatch; do
  "$compiler" -std=gnu++17 -Wall -Wextra -Werror -O2 -static -o "$programs/$name$ending" "$single/$name-native.cpp" ||
    { echo "FAIL: $compiler does not build $name-native.cpp"; exit 1; }
done
echo "$compiler builds both single sources"
