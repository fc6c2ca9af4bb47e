#!/usr/bin/env bash
# Builds the native single sources the way a judge does: a compiler, the
# file, and nothing else (no include folder, no definition), warnings as errors:
#   single_compile_test.sh <compiler> <standard> <single dir> <program dir>
# The programs are left in <program dir> for the process tests.
set -euo pipefail
compiler="$1" standard="$2" single="$3" programs="$4"
command -v "$compiler" >/dev/null || { echo "SKIP: $compiler not found"; exit 77; }
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
# Older compilers know gnu++23 by its draft name.
if [[ "$standard" == gnu++23 ]] && ! echo 'int main() {}' | "$compiler" -std=gnu++23 -x c++ - -o "$probe/a" 2>/dev/null; then
  standard=gnu++2b
fi
mkdir -p "$programs"
for name in blindwalk pairmatch; do
  cp "$single/$name-native.cpp" "$probe/$name.cpp"
  (cd "$probe" && "$compiler" -std="$standard" -Wall -Wextra -Werror -O2 -o "$name" "$name.cpp") ||
    { echo "FAIL: $compiler -std=$standard does not build $name-native.cpp"; exit 1; }
  mv "$probe/$name" "$programs/$name"
done
echo "$compiler -std=$standard builds both single sources"
