#!/usr/bin/env bash
# Runs the Windows programs' AVX2 code on inputs that reach what spills
# 32-byte values to the stack (blindwalk's two-move pass, on boxes of 8 to
# 1024 lines, and pairmatch's number scanner on long runs of numbers, some
# of them of 17 to 32 digits), and wants the verdicts of this system's build:
#   avx2_wine_test.sh <runner> <blindwalk.exe> <pairmatch.exe> <blindwalk> <pairmatch>
# (the runner is wine). Inputs come from fixed seeds.
set -euo pipefail
runner="$1" windows_blindwalk="$2" windows_pairmatch="$3"
blindwalk="$(realpath "$4")" pairmatch="$(realpath "$5")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A maze in which every free cell has a free west or north neighbour and the
# exit is at (0, 0), so that enough WN pairs bring every walk there; the
# answer is random moves of every direction, then those pairs.
planted_maze() {  # rows columns seed pairs: maze on stdout, answer in $work/answer
  awk -v rows="$1" -v cols="$2" -v seed="$3" -v pairs="$4" -v answer="$work/answer" 'BEGIN {
    srand(seed)
    for (r = 0; r < rows; ++r) for (c = 0; c < cols; ++c) wall[r, c] = rand() < 0.3
    wall[0, 0] = 0
    for (r = rows - 1; r >= 0; --r) for (c = cols - 1; c >= 0; --c) {
      if (wall[r, c] || (r == 0 && c == 0)) continue
      if ((c > 0 && !wall[r, c - 1]) || (r > 0 && !wall[r - 1, c])) continue
      if (c > 0) wall[r, c - 1] = 0; else wall[r - 1, c] = 0
    }
    print rows, cols
    for (r = 0; r < rows; ++r) {
      line = ""
      for (c = 0; c < cols; ++c) line = line (r == 0 && c == 0 ? "+" : wall[r, c] ? "#" : ".")
      print line
    }
    moves = ""
    for (i = 0; i < 600; ++i) moves = moves substr("NESW", int(rand() * 4) + 1, 1)
    for (i = 0; i < pairs; ++i) moves = moves "WN"
    print moves > answer
  }'
}

# Games between equal levels, numbers written with up to 30 digits.
pairing() {  # players seed: input in $work/input, output in $work/output, answer in $work/jury
  awk -v n="$1" -v seed="$2" -v work="$work" 'function padded(x,   s, sign) {
      sign = x < 0 ? "-" : ""; s = sprintf("%d", x < 0 ? -x : x)
      while (length(s) < 1 + int(rand() * 30)) s = "0" s
      return sign s
    }
    BEGIN {
      srand(seed)
      print n, n, 0 > (work "/input")
      for (i = 1; i <= n; ++i) level[i] = int(rand() * 4000000000) - 2000000000
      line = ""; for (i = 1; i <= n; ++i) line = line (i > 1 ? " " : "") padded(level[i]); print line > (work "/input")
      line = ""; for (i = 1; i <= n; ++i) line = line (i > 1 ? " " : "") padded(level[i]); print line > (work "/input")
      print n, 0 > (work "/output")
      for (i = 1; i <= n; ++i) print padded(i), padded(i) > (work "/output")
      print n > (work "/jury")
    }'
}

status=0
compare() {  # what, then the two commands' arguments
  local what="$1"
  shift
  mkdir -p "$work/windows" "$work/here"
  rm -f "$work/windows/report" "$work/here/report"
  (cd "$work/here" && "$native" "$@" >/dev/null 2>&1) || true
  (cd "$work/windows" && $runner "$windows" "$@" >/dev/null 2>&1) || true
  if ! cmp -s "$work/here/report" "$work/windows/report"; then
    echo "FAIL: $what: Windows report \"$(cat "$work/windows/report" 2>/dev/null)\", here \"$(cat "$work/here/report" 2>/dev/null)\""
    status=1
  fi
}

native="$blindwalk" windows="$windows_blindwalk"
for shape in "40 300 1" "300 40 2" "1000 64 3" "9 2000 4"; do
  read -r rows cols seed <<<"$shape"
  planted_maze "$rows" "$cols" "$seed" $((rows + cols)) >"$work/maze"
  compare "maze $rows x $cols, enough pairs" 10 "$work/maze" "$work/answer"
  planted_maze "$rows" "$cols" "$seed" $(((rows + cols) / 8)) >"$work/maze"
  compare "maze $rows x $cols, too few pairs" 10 "$work/maze" "$work/answer"
done
native="$pairmatch" windows="$windows_pairmatch"
for seed in 1 2; do
  pairing 3000 "$seed"
  compare "3000 games, seed $seed" 10 "$work/input" "$work/output" "$work/jury"
done
[[ "$status" == 0 ]] && echo "the Windows programs judge as this system's build"
exit "$status"
