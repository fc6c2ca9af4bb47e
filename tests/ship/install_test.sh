#!/usr/bin/env bash
# Installs a build into a fresh prefix, then judges the bundled examples with
# the installed programs from a working directory of their own, as a judge would.
#   install_test.sh <cmake> <build dir> <examples dir>
set -euo pipefail
cmake="$1" build="$2" examples="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# The two programs, their pages, the licence and the changelog, the single
# sources and the judges' folders, nothing else (no *_reference, no tests); a
# page may be installed gzip-compressed.
package="$(sed -n 's/^CHECKERS_PACKAGE_NAME:[A-Z]*=//p' "$build/CMakeCache.txt")"
installed="$(cd "$prefix" && find . -type f | sed 's/\.gz$//' | sort)"
share="./share/$package"
expected="$({ printf '%s\n' ./bin/blindwalk ./bin/pairmatch \
  "./share/doc/$package/changelog" "./share/doc/$package/copyright" \
  ./share/man/man1/blindwalk.1 ./share/man/man1/pairmatch.1
  bash "$(dirname "$0")/judge_files.sh" "$package" | sed 's|^|./|'; } | sort)"
if [[ "$installed" != "$expected" ]]; then
  printf 'installed files:\n%s\nexpected:\n%s\n' "$installed" "$expected"
  exit 1
fi

# Scripts and programs executable, every other file of the judges' folders not.
while IFS= read -r file; do
  case "$(basename "$file")" in build | run | checker) want=755 ;; *) want=644 ;; esac
  mode="$(stat -c %a "$prefix/$file")"
  [[ "$mode" == "$want" ]] || { echo "FAIL: $file has mode $mode, expected $want"; exit 1; }
done < <(cd "$prefix" && find "$share" "./lib/$package" -type f)

mkdir "$tmp/run"
cd "$tmp/run"
judge() {  # expected report line, then the command line
  local line="$1"
  shift
  rm -f report
  if ! "$@"; then
    echo "FAIL: non-zero exit: $*"
    exit 1
  fi
  if ! printf '%s\n' "$line" | cmp -s - report; then
    echo "FAIL: $*"
    echo "  expected report: '$line'"
    echo "  report holds:    '$(cat report 2>/dev/null || echo '<no report>')'"
    exit 1
  fi
}
bw="$examples/blindwalk" pm="$examples/pairmatch"
judge "10 - AC" "$prefix/bin/blindwalk" 10 "$bw/input.txt" "$bw/output.txt"
judge "0 - WA" "$prefix/bin/blindwalk" 10 "$bw/input.txt" "$bw/wrong.txt"
judge "10 - Played 1 games, as expected." \
  "$prefix/bin/pairmatch" 10 "$pm/input.txt" "$pm/output.txt" "$pm/answer.txt"
