#!/usr/bin/env bash
# The example wrappers of examples/judges/ run as each judging system runs
# them, on the bundled examples:
#   judge_scripts_test.sh <examples dir> <blindwalk> <pairmatch>
set -euo pipefail
examples="$1"
declare -A program=([blindwalk]="$2" [pairmatch]="$3")
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The wrapper with the installed path pointing at the program under test.
wrapper() {  # system, checker name
  local copy="$tmp/$1-$2"
  sed "s|/usr/bin/$2|${program[$2]}|" "$examples/judges/$1/$2/"* > "$copy"
  chmod +x "$copy"
  echo "$copy"
}

bw="$examples/blindwalk" pm="$examples/pairmatch"
# Per checker: the input, the answer, an accepted output, a rejected output.
declare -A input=([blindwalk]="$bw/input.txt" [pairmatch]="$pm/input.txt")
declare -A answer=([blindwalk]="$bw/input.txt" [pairmatch]="$pm/answer.txt")
declare -A good=([blindwalk]="$bw/output.txt" [pairmatch]="$pm/output.txt")
declare -A bad=([blindwalk]="$bw/wrong.txt" [pairmatch]="$pm/input.txt")

for name in blindwalk pairmatch; do
  # Kattis and DOMjudge: the validator folder, with the program copied into it and without.
  folder="$tmp/output_validators/$name"
  mkdir -p "$folder"
  cp "$examples/judges/kattis/$name/run" "$folder/run"
  cp "${program[$name]}" "$folder/$name"
  for run in "$folder/run" "$(wrapper kattis "$name")"; do
    for case in good:42 bad:43; do
      out="${case%%:*}" want="${case##*:}"
      feedback="$(mktemp -d)/"
      declare -n outputs="$out"
      status=0
      (cd "$tmp" && "$run" "${input[$name]}" "${answer[$name]}" "$feedback" < "${outputs[$name]}") || status=$?
      [[ "$status" == "$want" ]] || fail "kattis $run $out: exit $status, expected $want"
      [[ -s "$feedback/judgemessage.txt" ]] || fail "kattis $run $out: no judgemessage.txt"
      [[ "$(ls "$feedback")" == judgemessage.txt ]] || fail "kattis $run $out: other feedback files"
      [[ ! -e "$tmp/report" ]] || fail "kattis $run: report created"
    done
  done
  rm "$folder/$name"

  cms="$(wrapper cms "$name")"
  [[ "$("$cms" "${input[$name]}" "${answer[$name]}" "${good[$name]}" 2>/dev/null)" == 1.0 ]] || fail "cms $name accepted"
  [[ "$("$cms" "${input[$name]}" "${answer[$name]}" "${bad[$name]}" 2>/dev/null)" == 0.0 ]] || fail "cms $name rejected"

  testlib="$(wrapper testlib "$name")"
  "$testlib" "${input[$name]}" "${good[$name]}" "${answer[$name]}" 2>/dev/null || fail "testlib $name accepted"
  status=0
  "$testlib" "${input[$name]}" "${bad[$name]}" "${answer[$name]}" "$tmp/result.xml" -appes || status=$?
  [[ "$status" == 1 || "$status" == 2 ]] || fail "testlib $name rejected: exit $status"
  grep -q '<result outcome = "' "$tmp/result.xml" || fail "testlib $name: no XML result"
done
echo "all judge wrappers behave"
