#!/usr/bin/env bash
# The judges' folders, each built and run as its judge does, on the bundled
# examples, with no flag of ours on the judge's call: in a clean directory
# that holds only the folder, on a PATH that holds only a shell, a compiler
# and the few tools the scripts use; files 0644 but build and run, as
# DOMjudge's import leaves them.
#   judge_scripts_test.sh <judge folders> <examples> <single sources> <blindwalk> <pairmatch>
# The last two, the CMake-built programs, are shipped prebuilt in a Kattis folder.
set -euo pipefail
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
judges="$(absolute "$1")" examples="$(absolute "$2")" single="$(absolute "$3")"
declare -A native=([blindwalk]="$(absolute "$4")" [pairmatch]="$(absolute "$5")")
compiler="${CXX_FOR_JUDGES:-g++}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The judge host's PATH: no blindwalk or pairmatch on it.
host="$tmp/host-bin"
mkdir -p "$host"
for tool in sh dirname chmod "$compiler" as ld; do
  ln -s "$(command -v "$tool")" "$host/$tool"
done
on_host() { env -i PATH="$host" "$@"; }

bw="$examples/blindwalk" pm="$examples/pairmatch"
# Per checker: the input, the jury answer, an accepted output, a rejected one.
declare -A input=([blindwalk]="$bw/input.txt" [pairmatch]="$pm/input.txt")
declare -A answer=([blindwalk]="$bw/output.txt" [pairmatch]="$pm/output.txt")
declare -A good=([blindwalk]="$bw/output.txt" [pairmatch]="$pm/output.txt")
declare -A bad=([blindwalk]="$bw/wrong.txt" [pairmatch]="$pm/input.txt")

# A copy of a folder as a judge host receives it: flat, 0644 but build and run.
receive() {  # folder, destination
  [[ -z "$(find "$1" -mindepth 1 -type d)" ]] || fail "$1 has subfolders, which DOMjudge's import drops"
  mkdir -p "$2"
  cp "$1"/* "$2/"
  chmod 644 "$2"/*
  for script in build run; do [[ ! -e "$2/$script" ]] || chmod 755 "$2/$script"; done
  if grep -l '/usr/bin' "$2/build" "$2/run" 2>/dev/null; then fail "$1 names an installed program"; fi
}

# DOMjudge's call: relative paths, from a folder of the test's files, the
# output on standard input; the exit status and the jury's message.
kattis_judges() {  # validator folder, input, answer, output, expected status, what
  local work status=0
  work="$(mktemp -d "$tmp/judging-XXXX")"
  mkdir "$work/feedback"
  cp "$2" "$work/testdata.in"
  cp "$3" "$work/testdata.out"
  (cd "$work" && on_host "$1/run" testdata.in testdata.out feedback/ < "$4") || status=$?
  [[ "$status" == "$5" ]] || fail "$6: exit $status, expected $5"
  [[ -s "$work/feedback/judgemessage.txt" ]] || fail "$6: no judgemessage.txt"
  [[ ! -e "$work/report" ]] || fail "$6: report written"
}

for name in blindwalk pairmatch; do
  # Kattis packages, both layouts, each validator built on the host.
  for layout in "output_validator" "output_validators/$name"; do
    folder="$tmp/kattis-$name/$layout"
    receive "$judges/kattis/$name/$layout" "$folder"
    on_host "$folder/build" >/dev/null || fail "kattis $layout of $name does not build"
    kattis_judges "$folder" "${input[$name]}" "${answer[$name]}" "${good[$name]}" 42 "kattis $layout $name accepted"
    kattis_judges "$folder" "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 43 "kattis $layout $name rejected"
  done

  # The same folder with a prebuilt program in place of the source.
  folder="$tmp/kattis-prebuilt-$name"
  receive "$judges/kattis/$name/output_validator" "$folder"
  rm "$folder/$name.cpp"
  cp "${native[$name]}" "$folder/validator"
  chmod 644 "$folder/validator"
  on_host "$folder/build" || fail "kattis prebuilt $name: build does not restore the program's mode"
  kattis_judges "$folder" "${input[$name]}" "${answer[$name]}" "${good[$name]}" 42 "kattis prebuilt $name accepted"

  # testlib judges compile the uploaded source themselves and call check <in> <out> <ans>.
  check="$tmp/testlib-$name"
  mkdir -p "$check"
  cp "$judges/testlib/$name.cpp" "$check/"
  (cd "$check" && on_host "$compiler" -O2 -o check "$name.cpp") || fail "testlib $name.cpp does not build"
  on_host "$check/check" "${input[$name]}" "${good[$name]}" "${answer[$name]}" 2>/dev/null ||
    fail "testlib $name accepted: exit $?"
  status=0
  on_host "$check/check" "${input[$name]}" "${bad[$name]}" "${answer[$name]}" "$check/result.xml" -appes || status=$?
  [[ "$status" == 1 || "$status" == 2 ]] || fail "testlib $name rejected: exit $status"
  grep -q '<result outcome = "' "$check/result.xml" || fail "testlib $name: no XML result"

  # CMS: the checker manager as uploaded, called checker <in> <correct output> <contestant output>.
  cms="$tmp/cms-$name"
  mkdir -p "$cms"
  cp "$judges/cms/$name/checker" "$cms/checker"
  [[ "$(cd "$cms" && on_host ./checker "${input[$name]}" "${answer[$name]}" "${good[$name]}" 2>/dev/null)" == 1.0 ]] ||
    fail "cms $name accepted"
  [[ "$(cd "$cms" && on_host ./checker "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 2>/dev/null)" == 0.0 ]] ||
    fail "cms $name rejected"

  # The plain single source with the default chosen on the command line.
  plain="$tmp/plain-$name"
  mkdir -p "$plain"
  cp "$single/$name.cpp" "$plain/"
  (cd "$plain" && on_host "$compiler" -O2 -DCHECKERS_DEFAULT_PROTOCOL=cms -o checker "$name.cpp") ||
    fail "$name.cpp with -DCHECKERS_DEFAULT_PROTOCOL=cms does not build"
  [[ "$(cd "$plain" && on_host ./checker "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 2>/dev/null)" == 0.0 ]] ||
    fail "$name.cpp built with the CMS default rejects unlike CMS"
done

# The example package as verifyproblem checks it: every jury answer, judged
# as a contestant's output, is accepted.
package="$tmp/package"
mkdir -p "$package"
cp -r "$judges/kattis/pairmatch-package/." "$package/"
validator="$tmp/package-validator"
receive "$package/output_validators/pairmatch" "$validator"
on_host "$validator/build" >/dev/null || fail "the example package's validator does not build"
judged=no
while IFS= read -r in; do
  kattis_judges "$validator" "$in" "${in%.in}.ans" "${in%.in}.ans" 42 "example package ${in#"$package/"}"
  judged=yes
done < <(find "$package/data" -name '*.in' | sort)
[[ "$judged" == yes ]] || fail "the example package has no tests"
echo "every judge folder builds and judges as its judge calls it"
