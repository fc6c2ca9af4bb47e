#!/usr/bin/env bash
# The judges' folders, each built and run as its judge's own software does,
# on the bundled examples, with no flag of ours on the judge's call: in a
# clean directory that holds only the folder, on a PATH that holds only a
# shell, a compiler and the few tools the scripts use; files 0644 but build
# and run, as DOMjudge's import leaves them.
#   judge_scripts_test.sh <judge folders> <examples> <single sources> <blindwalk> <pairmatch>
# The last two, the CMake-built programs, are shipped prebuilt in a Kattis folder.
set -euo pipefail
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
judges="$(absolute "$1")" examples="$(absolute "$2")" single="$(absolute "$3")"
declare -A native=([blindwalk]="$(absolute "$4")" [pairmatch]="$(absolute "$5")")
compiler="${CXX_FOR_JUDGES:-g++}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"  # the unprivileged build user must reach the folders
fail() { echo "FAIL: $*"; exit 1; }

# The judge host's PATH: no blindwalk or pairmatch on it.
host="$tmp/host-bin"
mkdir -p "$host"
for tool in sh dirname chmod cp mv rm cat "$compiler" as ld; do
  ln -s "$(command -v "$tool")" "$host/$tool"
done
# A compiler wrapper, as ccache is one.
printf '#!/bin/sh\nexec "$@"\n' > "$host/wrapper"
# A host without static libraries: the compiler refuses -static.
printf '#!/bin/sh\nfor a in "$@"; do [ "$a" != -static ] || { echo "cannot find -lc" >&2; exit 1; }; done\nexec %s "$@"\n' \
  "$compiler" > "$host/nostatic-c++"
chmod 755 "$host/wrapper" "$host/nostatic-c++"
on_host() { env -i PATH="$host" "$@"; }
# DOMjudge's build: a user who owns none of the files, with PATH only. As
# root the test runs it as nobody on root's files; otherwise as the owner.
unprivileged=()
if [[ "$(id -u)" == 0 ]] && command -v setpriv >/dev/null; then
  unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
as_build_user() { "${unprivileged[@]}" env -i PATH="$host" "$@"; }

bw="$examples/blindwalk" pm="$examples/pairmatch"
# Per checker: the input, the jury answer, an accepted output, a rejected one.
declare -A input=([blindwalk]="$bw/input.txt" [pairmatch]="$pm/input.txt")
declare -A answer=([blindwalk]="$bw/output.txt" [pairmatch]="$pm/output.txt")
declare -A good=([blindwalk]="$bw/output.txt" [pairmatch]="$pm/output.txt")
declare -A bad=([blindwalk]="$bw/wrong.txt" [pairmatch]="$pm/input.txt")

# A copy of a folder as a judge host receives it: flat, 0644 but build and
# run, in a folder the build user may write to but owns nothing of.
receive() {  # folder, destination
  [[ -z "$(find "$1" -mindepth 1 -type d)" ]] || fail "$1 has subfolders, which DOMjudge's import drops"
  mkdir -p "$2"
  cp "$1"/* "$2/"
  chmod 644 "$2"/*
  for script in build run; do [[ ! -e "$2/$script" ]] || chmod 755 "$2/$script"; done
  chmod 777 "$2"
  if grep -l '/usr/bin' "$2/build" "$2/run" 2>/dev/null; then fail "$1 names an installed program"; fi
}

# Runs a folder's build as given ("on_host" or "as_build_user", then any
# environment): it succeeds, says nothing, and leaves an executable validator.
builds() {  # folder, what, how...
  local folder="$1" what="$2" said
  shift 2
  said="$("$@" "$folder/build" 2>&1)" || fail "$what: build fails: $said"
  [[ -z "$said" ]] || fail "$what: build is not silent: $said"
  [[ -x "$folder/validator" ]] || fail "$what: no executable validator"
}
is_static() { ! readelf -l "$1" | grep -q 'Requesting program interpreter'; }

# DOMjudge's call: relative paths, from a folder of the test's files, the
# output on standard input; the exit status and the jury's message. The
# validator folder's run, or (problemtools with 2023-07) the program itself.
kattis_judges() {  # program, input, answer, output, expected status, what, extra arguments...
  local work status=0 program="$1" in="$2" ans="$3" out="$4" expected="$5" what="$6"
  shift 6
  work="$(mktemp -d "$tmp/judging-XXXX")"
  mkdir "$work/feedback"
  cp "$in" "$work/testdata.in"
  cp "$ans" "$work/testdata.out"
  (cd "$work" && on_host "$program" testdata.in testdata.out feedback/ "$@" < "$out") || status=$?
  [[ "$status" == "$expected" ]] || fail "$what: exit $status, expected $expected"
  [[ -s "$work/feedback/judgemessage.txt" ]] || fail "$what: no judgemessage.txt"
  [[ ! -e "$work/report" ]] || fail "$what: report written"
}
judges_both() {  # program, checker, what, extra arguments...
  local program="$1" name="$2" what="$3"
  shift 3
  kattis_judges "$program" "${input[$name]}" "${answer[$name]}" "${good[$name]}" 42 "$what: accepted" "$@"
  kattis_judges "$program" "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 43 "$what: rejected" "$@"
}

# problemtools with a 2023-07 package: every entry of output_validator/ is a
# program of its own, a C++ source compiled by the tool itself, a subfolder
# with build built with it; anything else is no program. Prints the programs.
problemtools_programs() {  # folder
  local entry std=gnu++23
  echo 'int main() {}' | "$compiler" -std=gnu++23 -x c++ - -o "$tmp/probe" 2>/dev/null || std=gnu++2b
  for entry in "$1"/*; do
    case "$entry" in
      *.cpp)
        on_host "$compiler" -g -O2 -std="$std" -static -o "${entry%.cpp}" "$entry" -lrt || fail "problemtools cannot compile $entry"
        echo "${entry%.cpp}" ;;
      *) if [[ -d "$entry" && -x "$entry/build" ]]; then echo "$entry/run"; fi ;;
    esac
  done
}

# The flags judges pass, from the package's settings or their own.
flags=(case_sensitive space_change_sensitive float_tolerance 1e-6 some_future_flag)

for name in blindwalk pairmatch; do
  # Legacy layout: built on the host as problemtools and Kattis do.
  folder="$tmp/kattis-legacy-$name"
  receive "$judges/kattis/$name/output_validators/$name" "$folder"
  builds "$folder" "kattis legacy $name" on_host
  is_static "$folder/validator" || fail "kattis legacy $name: the validator is not static on a host that can link so"
  judges_both "$folder/run" "$name" "kattis legacy $name"
  judges_both "$folder/run" "$name" "kattis legacy $name with the judge's flags" "${flags[@]}"

  # 2023-07 and 2025-09 layout, built the way DOMjudge builds it: by a user
  # who owns none of the files.
  folder="$tmp/kattis-$name"
  receive "$judges/kattis/$name/output_validator" "$folder"
  builds "$folder" "kattis output_validator $name, DOMjudge's build" as_build_user
  judges_both "$folder/run" "$name" "kattis output_validator $name"

  # The same folder as problemtools reads a 2023-07 package: one program, the
  # source it compiled itself, called without run.
  folder="$tmp/problemtools-$name"
  receive "$judges/kattis/$name/output_validator" "$folder"
  mapfile -t programs < <(problemtools_programs "$folder")
  [[ "${#programs[@]}" == 1 ]] || fail "problemtools finds ${#programs[@]} programs in output_validator/ of $name"
  judges_both "${programs[0]}" "$name" "problemtools 2023-07 $name" "${flags[@]}"

  # The prebuilt form: the program in place of the source, its mode lost on
  # import, made executable by DOMjudge's unprivileged build.
  folder="$tmp/kattis-prebuilt-$name"
  receive "$judges/kattis/$name/output_validator" "$folder"
  rm "$folder/$name-kattis.cpp"
  cp "${native[$name]}" "$folder/validator"
  chmod 644 "$folder/validator"
  builds "$folder" "kattis prebuilt $name" as_build_user
  judges_both "$folder/run" "$name" "kattis prebuilt $name"

  # testlib judges compile the uploaded source themselves and call check <in> <out> <ans>.
  check="$tmp/testlib-$name"
  mkdir -p "$check"
  cp "$judges/testlib/$name-testlib.cpp" "$check/"
  (cd "$check" && on_host "$compiler" -O2 -o check "$name-testlib.cpp") || fail "testlib $name-testlib.cpp does not build"
  on_host "$check/check" "${input[$name]}" "${good[$name]}" "${answer[$name]}" 2>/dev/null ||
    fail "testlib $name accepted: exit $?"
  status=0
  on_host "$check/check" "${input[$name]}" "${bad[$name]}" "${answer[$name]}" "$check/result.xml" -appes 2>/dev/null || status=$?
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

  # The native single source with the default chosen on the command line.
  plain="$tmp/plain-$name"
  mkdir -p "$plain"
  cp "$single/$name-native.cpp" "$plain/"
  (cd "$plain" && on_host "$compiler" -O2 -DCHECKERS_DEFAULT_PROTOCOL=cms -o checker "$name-native.cpp") ||
    fail "$name-native.cpp with -DCHECKERS_DEFAULT_PROTOCOL=cms does not build"
  [[ "$(cd "$plain" && on_host ./checker "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 2>/dev/null)" == 0.0 ]] ||
    fail "$name-native.cpp built with the CMS default rejects unlike CMS"
done

# CXX as judges and tools pass it through: with flags, behind a wrapper, and
# on a host that cannot link statically, where the link falls back to a
# dynamic one, still silently; CXXFLAGS added to ours.
for setting in "CXX=$compiler -std=gnu++20" "CXX=wrapper $compiler" "CXX=nostatic-c++" "CXXFLAGS=-O3 -DNDEBUG"; do
  folder="$tmp/kattis-setting-${setting//[^a-z0-9]/_}"
  receive "$judges/kattis/pairmatch/output_validator" "$folder"
  builds "$folder" "kattis build with $setting" on_host "$setting"
  if [[ "$setting" == CXX=nostatic-c++ ]]; then
    ! is_static "$folder/validator" || fail "$setting: a static validator from a compiler that cannot link so"
  else
    is_static "$folder/validator" || fail "$setting: the validator is not static"
  fi
  judges_both "$folder/run" pairmatch "kattis build with $setting"
done

# The example packages as verifyproblem and BAPCtools check them: every jury
# answer, judged as a contestant's output, is accepted; the 2025-09 one with
# the validator arguments of its test group settings.
legacy="$judges/kattis/pairmatch-package" modern="$judges/kattis/pairmatch-package-2025-09"
grep -qx 'validation: custom' "$legacy/problem.yaml" || fail "the legacy example package does not ask for its validator"
grep -qx 'problem_format_version: 2025-09' "$modern/problem.yaml" || fail "the 2025-09 example package is not marked so"
[[ ! -e "$modern/output_validators" && -d "$modern/statement" ]] || fail "the 2025-09 example package has legacy folders"
read -r -a group_flags < <(sed -n 's/^output_validator_args: \[\(.*\)\]$/\1/p' "$modern/data/test_group.yaml" | tr -d ',')
[[ "${group_flags[*]}" == case_sensitive ]] || fail "the 2025-09 example package's validator arguments: ${group_flags[*]}"
for package in "$legacy:output_validators/pairmatch" "$modern:output_validator"; do
  root="${package%%:*}" validator="$tmp/package-validator-${package##*:}"
  receive "$root/${package##*:}" "$validator"
  builds "$validator" "the example package's validator" on_host
  extra=()
  [[ "$root" == "$legacy" ]] || extra=("${group_flags[@]}")
  judged=no
  while IFS= read -r in; do
    kattis_judges "$validator/run" "$in" "${in%.in}.ans" "${in%.in}.ans" 42 "example package ${in#"$root/"}" "${extra[@]}"
    judged=yes
  done < <(find "$root/data" -name '*.in' | sort)
  [[ "$judged" == yes ]] || fail "the example package $root has no tests"
done
echo "every judge folder builds and judges as its judge's software does"
