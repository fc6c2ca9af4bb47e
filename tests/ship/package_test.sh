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

# Exactly the two programs and their pages; directories do not count.
files="$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -v '/$' | sort)"
expected="$(printf '%s\n' ./usr/bin/blindwalk ./usr/bin/pairmatch \
  ./usr/share/man/man1/blindwalk.1.gz ./usr/share/man/man1/pairmatch.1.gz)"
if [[ "$files" != "$expected" ]]; then
  printf 'package files:\n%s\nexpected:\n%s\n' "$files" "$expected"
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
fail=0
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
exit "$fail"
