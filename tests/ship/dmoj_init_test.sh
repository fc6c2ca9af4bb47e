#!/usr/bin/env bash
# The checker as the README's init.yml has DMOJ build and call it: the file
# it names, compiled as its lang with its flags, called testlib's way; DMOJ
# shows standard output, so the message must be there.
#   dmoj_init_test.sh <README.md> <single sources> <examples>
set -euo pipefail
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
readme="$(absolute "$1")" single="$(absolute "$2")" examples="$(absolute "$3")"
compiler="${CXX_FOR_JUDGES:-g++}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

yaml="$(sed -n '/^```yaml$/,/^```$/p' "$readme")"
[[ "$(grep -c 'name: bridged' <<< "$yaml")" == 1 ]] || fail "README.md has no one init.yml with a bridged checker"
field() { sed -n "s/^ *$1: *//p" <<< "$yaml"; }
file="$(field files)" lang="$(field lang)" type="$(field type)"
read -r -a flags < <(field flags | tr -d '[],')
[[ "$type" == testlib ]] || fail "init.yml's checker type is $type"
[[ "$lang" =~ ^CPP(17|20|23)$ ]] || fail "init.yml's lang $lang is not C++17 or later"
[[ -f "$single/$file" ]] || fail "init.yml names $file, which single/ does not hold"

(cd "$tmp" && "$compiler" -std="c++${lang#CPP}" -O2 "${flags[@]}" -o checker "$single/$file") ||
  fail "$file does not build with init.yml's flags"
pm="$examples/pairmatch"
printf '1 0\n2 1\n' > "$tmp/far.txt"
status=0
out="$(cd "$tmp" && ./checker "$pm/input.txt" far.txt "$pm/answer.txt" 2>/dev/null)" || status=$?
[[ "$status" == 1 ]] || fail "the wrong answer exits $status, not 1"
[[ "$out" == "Game 1: the difference between levels is more than d(3)! Game 1: "* ]] ||
  fail "standard output holds no message: \"$out\""
echo "the README's init.yml builds a checker that shows DMOJ its message"
