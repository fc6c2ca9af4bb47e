#!/usr/bin/env bash
# Builds the single sources with the judges' compile lines (and for Windows
# with mingw, run under wine, where both are installed), the CMake build
# linked statically and dynamically, and prints bench_judges' table: every
# case, each judge's build against the CMake build linked the same way.
# Arguments go to bench_judges, for example: --cases open-room,maze --reps 21
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >&2
cmake --build --preset bench >&2
cmake --preset bench -B build/bench-dynamic -DCHECKERS_STATIC=OFF >&2
cmake --build build/bench-dynamic --target blindwalk pairmatch >&2

root="$PWD" out=build/bench/judge-builds
mkdir -p "$out"
builds=() compiles=()
# build LINE static|dynamic|windows [ENDING LINUX-LINE]: compiles both
# single sources with LINE (in the background) and names the build.
build() {
  local line="$1" linking="$2" dir="$out/$(echo "$1" | tr -c 'A-Za-z0-9+=\n' '_')"
  mkdir -p "$dir"
  for name in blindwalk pairmatch; do
    echo "$line -o $name${3:-} $name.cpp" >&2
    cp "$root/single/$name-native.cpp" "$dir/$name.cpp"
    (cd "$dir" && $line -o "$name${3:-}" "$name.cpp") &
    compiles+=("$!")
  done
  case "$linking" in
    static) builds+=(--build "$line" "$dir") ;;
    dynamic) builds+=(--dynamic-build "$line" "$dir") ;;
    windows) builds+=(--windows "$line" "$dir" "$4") ;;
  esac
}
build "g++ -O2 -static" static
build "g++ -g -O2 -std=gnu++23 -static" static          # problemtools
build "g++ -x c++ -Wall -O2 -static -pipe" static       # DOMjudge
build "clang++ -O2 -std=c++17 -static" static
build "g++ -O2" dynamic
build "g++ -O2 -std=gnu++20" dynamic
build "clang++ -O2 -std=c++17" dynamic
windows=()
mingw=x86_64-w64-mingw32-g++-posix
if command -v "$mingw" >/dev/null && command -v wine >/dev/null; then
  build "$mingw -O2 -static" windows .exe "g++ -O2 -static"
  echo 'int main() { return 0; }' >"$out/trivial.cpp"
  "$mingw" -O2 -static -o "$out/trivial.exe" "$out/trivial.cpp"
  # The same file calls on both systems, to tell wine's share of a run.
  g++ -O2 -static -o "$out/files_only" bench/files_only.cpp
  "$mingw" -O2 -static -o "$out/files_only.exe" bench/files_only.cpp
  windows=(--windows-trivial "$out/trivial.exe" --files-only "$out/files_only" "$out/files_only.exe")
  # One wine server for all the runs, else each run starts its own.
  bash tests/cross/wine_setup.sh "$PWD/build/bench/wineprefix" >&2
  export WINEPREFIX="$PWD/build/bench/wineprefix" WINEDEBUG=-all
fi
for job in "${compiles[@]}"; do wait "$job"; done
status=0
build/bench/bench/bench_judges --work build/bench/judges-work --cmake-dynamic build/bench-dynamic \
  "${builds[@]}" "${windows[@]}" "$@" || status=$?
if [[ ${#windows[@]} -gt 0 ]]; then wineserver -k || true; fi
exit "$status"
