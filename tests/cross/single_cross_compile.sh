#!/usr/bin/env bash
# Builds the single sources with one compile line, the file alone, as a judge
# does, warnings as errors: a cross compiler's (static, so that the emulator
# needs no libraries) or a judge's own line on this system:
#   single_cross_compile.sh <file ending> <single dir> <program dir> <compile line>...
set -euo pipefail
ending="$1" single="$2" programs="$3"
shift 3
command -v "$1" >/dev/null || { echo "SKIP: $1 not found"; exit 77; }
mkdir -p "$programs"
for name in blindwalk pairmatch; do
  "$@" -Wall -Wextra -Werror -o "$programs/$name$ending" "$single/$name-native.cpp" ||
    { echo "FAIL: $* does not build $name-native.cpp"; exit 1; }
done
echo "$* builds both single sources"
