#!/usr/bin/env bash
# The speed guard: the instructions each bench case costs its checker,
# counted by valgrind on the AVX2 path and on the plain path, against the
# counts in bench/instructions.txt. The same binary, input and environment
# give the same count however loaded the machine is.
#
#   bash bench/instructions.sh            compare; exit 1 when a count moved by more than the margin
#   bash bench/instructions.sh --record   write this build's counts into bench/instructions.txt
#
#   --build DIR   the checkers' build folder (default build/ci, the ci preset's)
#   --margin N    percent a count may move either way (default 10)
#   --jobs N      runs at once (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

counts=bench/instructions.txt
build=build/ci
margin=10
jobs="$(nproc)"
record=0
while (($#)); do
  case "$1" in
    --record) record=1 ;;
    --build) build="${2:?--build needs a folder}"; shift ;;
    --margin) margin="${2:?--margin needs a percentage}"; shift ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "instructions.sh: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ "$margin" =~ ^[0-9]+$ && "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "instructions.sh: --margin and --jobs take whole numbers" >&2; exit 2; }
valgrind="$(command -v valgrind)" || { echo "instructions.sh: valgrind is not installed (Debian: apt-get install valgrind)" >&2; exit 2; }

# The checkers as the build folder has them (nothing to do right after the ci
# workflow); the case generator and the path probe from the bench preset.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  [[ "$build" == build/ci ]] || { echo "instructions.sh: $build is not a configured build folder" >&2; exit 2; }
  cmake --preset ci >/dev/null
fi
cmake --build "$build" --parallel 8 --target blindwalk pairmatch >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_gen bench_which_path >/dev/null

cxx="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
toolchain="$("$valgrind" --version), $("$cxx" --version | head -n 1), $(getconf GNU_LIBC_VERSION)"

# Nothing of the clone's path or the caller's environment may reach the
# programs: glibc's start-up reads the program's own path (/proc/self/exe), so
# the folder's name has one length everywhere; each run is in runs/<case>.<path>
# and calls its program as ../../bin/<program>, with an empty environment
# (env -i) but for the path's.
work="$(mktemp -d /tmp/checkers-instructions.XXXXXXXX)"
# What a failed run leaves for a look: the logs and reports, not the cases.
keep_logs() {
  rm -rf "${work:?}/cases" "${work:?}/bin"
  find "$work/runs" -name '*.txt' -delete 2>/dev/null || true
}
trap keep_logs EXIT
mkdir -p "$work/bin" "$work/cases" "$work/runs"
cp "$build/blindwalk/blindwalk" "$build/pairmatch/pairmatch" build/bench/bench/bench_which_path "$work/bin/"

# counted PATH DIR PROGRAM ARGS...: runs PROGRAM in DIR under cachegrind,
# which leaves the count in DIR/cachegrind.out; standard output is the
# caller's. The plain path is the one the checkers take where glibc reports
# no AVX2 (platform/processor.cpp asks glibc). The comma ends glibc's list
# there: after the list's last item glibc reads on past the string's end,
# into bytes that differ from run to run, and its count with them.
counted() {
  local path="$1" dir="$2"
  shift 2
  local environment=()
  [[ "$path" == plain ]] && environment=("GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,")
  (
    cd "$dir"
    # A memory limit of the caller's must not change what the programs do.
    ulimit -S -v "$(ulimit -H -v)"
    ulimit -S -d "$(ulimit -H -d)"
    # A run that never ends fails instead (the longest takes seconds).
    env -i "${environment[@]}" timeout 600 "$valgrind" --tool=cachegrind --cache-sim=no \
      --cachegrind-out-file=cachegrind.out "$@" <"${input:-/dev/null}" 2>valgrind.log
  )
}

# run_one CASE PATH: the case's run, its count in runs/CASE.PATH/count, or why
# there is none in runs/CASE.PATH/failure.
run_one() {
  local name="$1" path="$2"
  local dir="$work/runs/$name.$path" program=blindwalk status=0
  local args=(10 input.txt output.txt) # every case is run with score 10, as bench_compare runs it
  mkdir -p "$dir"
  ln "$work/cases/$name"/*.txt "$dir/"
  if [[ -e "$dir/answer.txt" ]]; then
    program=pairmatch
    args+=(answer.txt)
  fi
  local input="" clean=0 report="$dir/report"
  if [[ -e "$work/cases/$name/kattis" ]]; then
    # As Kattis calls it: the answer on standard input, the words in the
    # message's first line, exit 42 or 43.
    args=(--protocol=kattis input.txt /dev/null feedback/)
    input="$dir/output.txt" report="$dir/words"
    clean=43
    grep -q '^AC' "$work/cases/$name/expected" && clean=42
    mkdir -p "$dir/feedback"
  fi
  input="$input" counted "$path" "$dir" "../../bin/$program" "${args[@]}" >"$dir/stdout.log" || status=$?
  [[ -n "$input" ]] && head -n 1 "$dir/feedback/judgemessage.txt" >"$report" 2>/dev/null
  if [[ "$status" == 124 ]]; then
    echo "$program did not end within 600 s" >"$dir/failure"
  elif [[ "$status" != "$clean" ]]; then
    echo "$program exited with status $status (see $dir/valgrind.log)" >"$dir/failure"
  elif ! cmp -s "$report" "$work/cases/$name/expected"; then
    echo "the report is \"$(head -c 200 "$report" | tr -d '\n')\", not \"$(tr -d '\n' <"$work/cases/$name/expected")\"" >"$dir/failure"
  else
    sed -n 's/^summary: //p' "$dir/cachegrind.out" >"$dir/count"
  fi
}

# Each run must take the path its count is kept for: valgrind's processor
# shows AVX2 only where the host has it, and glibc may not take the setting.
for path in avx2 plain; do
  mkdir -p "$work/runs/_which_path.$path"
  seen="$(counted "$path" "$work/runs/_which_path.$path" ../../bin/bench_which_path)"
  if [[ "$seen" != "$path" ]]; then
    echo "instructions.sh: a run meant for the $path path takes the $seen path here under valgrind," >&2
    echo "so its counts cannot be compared (avx2: the processor has no AVX2; plain: glibc ignores" >&2
    echo "GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,)" >&2
    exit 2
  fi
done

started="$(date +%s)"
gen=build/bench/bench/bench_gen
mapfile -t names < <("$gen" --list)
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} "$gen" {} "$work/cases/{}"
export work valgrind
export -f counted run_one
# shellcheck disable=SC2016 # the arguments are expanded by the shell xargs starts
for name in "${names[@]}"; do printf '%s avx2\n%s plain\n' "$name" "$name"; done |
  xargs -P "$jobs" -n 2 bash -c 'run_one "$1" "$2"' run_one

declare -A measured
failures=0
for name in "${names[@]}"; do
  for path in avx2 plain; do
    dir="$work/runs/$name.$path"
    if [[ -s "$dir/count" ]]; then
      measured["$name $path"]="$(<"$dir/count")"
    else
      echo "instructions.sh: $name ($path): $(cat "$dir/failure" 2>/dev/null || echo "no count")" >&2
      failures=1
    fi
  done
done
if [[ "$failures" != 0 ]]; then
  echo "instructions.sh: the runs' logs are in $work/runs" >&2
  exit 1
fi
echo "instructions.sh: ${#measured[@]} runs counted in $(($(date +%s) - started)) s" >&2

if [[ "$record" == 1 ]]; then
  {
    echo "# Instructions each bench case costs its checker under valgrind: case, path, count."
    echo "# Checked in CI and rewritten with --record by bench/instructions.sh."
    echo "# toolchain: $toolchain"
    for name in "${names[@]}"; do
      for path in avx2 plain; do echo "$name $path ${measured["$name $path"]}"; done
    done
  } >"$counts"
  echo "instructions.sh: wrote $counts" >&2
  trap - EXIT
  rm -rf "$work"
  exit 0
fi

declare -A recorded
recordedToolchain=""
if [[ -f "$counts" ]]; then
  recordedToolchain="$(sed -n 's/^# toolchain: //p' "$counts")"
  while read -r name path count; do
    [[ -z "$name" || "$name" == \#* ]] || recorded["$name $path"]="$count"
  done <"$counts"
fi

problems=()
printf '%-24s %-6s %14s %14s %8s\n' case path recorded now change
for name in "${names[@]}"; do
  for path in avx2 plain; do
    new="${measured["$name $path"]}"
    old="${recorded["$name $path"]:-}"
    if [[ -z "$old" ]]; then
      printf '%-24s %-6s %14s %14s %8s\n' "$name" "$path" - "$new" new
      problems+=("$name ($path): no recorded count (now $new)")
      continue
    fi
    unset 'recorded["$name $path"]'
    change="$(awk -v a="$old" -v b="$new" 'BEGIN { printf "%+.1f%%", (b - a) * 100 / a }')"
    printf '%-24s %-6s %14s %14s %8s\n' "$name" "$path" "$old" "$new" "$change"
    if ((new * 100 > old * (100 + margin))); then
      problems+=("$name ($path) grew from $old to $new instructions ($change; the margin is $margin%)")
    elif ((new * 100 < old * (100 - margin))); then
      problems+=("$name ($path) fell from $old to $new instructions ($change): record the gain, so that it is kept")
    fi
  done
done
for key in "${!recorded[@]}"; do
  problems+=("${key% *} (${key#* }): recorded, but bench_gen has no such case")
done

if ((${#problems[@]})); then
  for problem in "${problems[@]}"; do echo "instructions.sh: $problem" >&2; done
  if [[ "$recordedToolchain" != "$toolchain" ]]; then
    echo "instructions.sh: the counts were recorded with $recordedToolchain; this is $toolchain" >&2
  fi
  echo "instructions.sh: where the change is meant, record the counts and commit $counts with it:" >&2
  echo "  bash bench/instructions.sh --record" >&2
  rm -rf "$work"
  exit 1
fi
echo "instructions.sh: every count within $margin% of $counts" >&2
trap - EXIT
rm -rf "$work"
