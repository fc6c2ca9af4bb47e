#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks what a judging server
# would install from it.
#   package_test.sh <cpack> <build dir> <project version> <CHECKERS_STATIC>
set -euo pipefail
cpack="$1" build="$2" version="$3" static="$4"
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb not found; cannot read a Debian package here"
  exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
debs=("$tmp"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
  echo "FAIL: expected one package, found: ${debs[*]}"
  exit 1
fi
deb="${debs[0]}"

field() { dpkg-deb -f "$deb" "$1"; }
package="$(field Package)"

# Exactly the two programs, their pages, the copyright file, the changelog
# and the judges' files; directories do not count.
files="$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -v '/$' | sort)"
expected="$({ printf '%s\n' ./usr/bin/blindwalk ./usr/bin/pairmatch \
  "./usr/share/doc/$package/changelog.gz" "./usr/share/doc/$package/copyright" \
  ./usr/share/man/man1/blindwalk.1.gz ./usr/share/man/man1/pairmatch.1.gz
  bash "$(dirname "$0")/judge_files.sh" "$package" | sed 's|^|./usr/|'; } | sort)"
if [[ "$files" != "$expected" ]]; then
  printf 'package files:\n%s\nexpected:\n%s\n' "$files" "$expected"
  exit 1
fi

fail=0
# The copyright file carries the licence of the source tree, word for word.
licence="$(dirname "$0")/../../LICENSE"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright" >"$tmp/copyright"
grep -q '^License: Expat$' "$tmp/copyright" || { echo "FAIL: the copyright file names no Expat (MIT) licence"; fail=1; }
terms() { sed -n '/^ *Permission is hereby granted/,$p' "$1" | sed 's/^ //; s/^\.$//' | tr -s ' \n' ' '; }
[[ "$(terms "$tmp/copyright")" == "$(terms "$licence")" ]] ||
  { echo "FAIL: the copyright file's terms differ from LICENSE"; fail=1; }
holder="$(grep -o 'Copyright (c) .*' "$licence" | sed 's/Copyright (c) //')"
grep -qxF "Copyright: $holder" "$tmp/copyright" || { echo "FAIL: the copyright file does not name '$holder'"; fail=1; }

[[ "$(field Version)" == "$version" ]] || { echo "FAIL: Version '$(field Version)', expected '$version'"; fail=1; }
if command -v dpkg >/dev/null; then
  arch="$(dpkg --print-architecture)"
  [[ "$(field Architecture)" == "$arch" ]] || { echo "FAIL: Architecture '$(field Architecture)', expected '$arch'"; fail=1; }
fi
[[ "$(basename "$deb")" == "$(field Package)_$(field Version)_$(field Architecture).deb" ]] ||
  { echo "FAIL: file name $(basename "$deb") does not follow name_version_architecture.deb"; fail=1; }
for f in Maintainer Description Section Priority; do
  [[ -n "$(field "$f")" ]] || { echo "FAIL: empty $f field"; fail=1; }
done
# Static programs need nothing from the system; dynamic ones need the C library.
case "$static" in
  ON | on | TRUE | true | 1)
    [[ -z "$(field Depends)" ]] || { echo "FAIL: static programs but Depends: $(field Depends)"; fail=1; } ;;
  *)
    if command -v dpkg-shlibdeps >/dev/null; then
      [[ "$(field Depends)" == *libc6* ]] || { echo "FAIL: dynamic programs but Depends: '$(field Depends)'"; fail=1; }
    fi ;;
esac

# Debian's own checks, where its checker is installed: no errors allowed.
# Kept warning: shared-library-lacks-prerequisites, as lintian takes a
# static-pie program (a position-independent file needing no library) for a
# shared library without its C library.
if command -v lintian >/dev/null; then
  if ! lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1; then
    echo "FAIL: lintian reports errors:"
    cat "$tmp/lintian.log"
    fail=1
  fi
else
  echo "note: lintian not found; the package's Debian checks are skipped"
fi
exit "$fail"
