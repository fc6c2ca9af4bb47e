// bench_engines: the maze checker's engines in-process, on generated mazes:
// the fast engine that walks every start at once against walking each free
// cell on its own. Reading the maze and the fill are not timed.
//
// The one-by-one engine takes seconds per run on the 1000x1000 mazes, so it
// runs on the smaller sizes only; bench_compare times the whole programs there.
//
// The all-at-once engine runs without its single walks first, once per move
// loop (plain x86-64 and AVX2), so that the move loop itself is timed;
// "per_word_move" is the time per 64-cell word of the grid and per move,
// which is the work where every walk stays under way to the end.

#include "mazes.h"

#include "maze.h"
#include "forced_kernels.h"
#include "kernels.h"
#include "moves.h"
#include "walk_all.h"
#include "walk_each.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using Engine = std::function<bool(const Maze&, const std::string&)>;
using MakeMaze = bench::Maze (*)(int);

constexpr unsigned long long seed = 20240604;

// Reads `maze` as the checker does before it walks.
bool load(const bench::Maze& maze, Maze& stored) {
  std::string text = bench::mazeText(maze.grid);
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  if (in == nullptr) return false;
  stored = readMaze(in);
  std::fclose(in);
  return buildReachability(stored);
}

void runEngine(benchmark::State& state, const bench::Maze& maze, Engine engine) {
  Maze stored;
  if (!load(maze, stored)) {
    state.SkipWithError("the maze does not count as solvable");
    return;
  }
  for (auto _ : state) {
    const bool accepted = engine(stored, maze.answer);
    benchmark::DoNotOptimize(accepted);
    if (accepted != maze.accepted) {
      state.SkipWithError("wrong verdict");
      break;
    }
  }
  state.counters["moves"] = static_cast<double>(maze.answer.size());
  const double words = static_cast<double>(stored.storedCells) / 64;
  state.counters["per_word_move"] = benchmark::Counter(words * static_cast<double>(maze.answer.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

struct Kind {
  const char* name;
  MakeMaze make;
};

const Kind kinds[] = {
    {"open-room", bench::openRoomMaze},
    {"pillars", bench::pillarMaze},
    {"maze", [](int size) { return bench::plantedMaze(size, seed); }},
    {"maze-rejected-last", [](int size) { return bench::rejectedLastMaze(size, seed); }},
    {"room-rejected-last", bench::secondExitMaze},
    {"maze-rejected-first", [](int size) { return bench::rejectedFirstMaze(size, seed); }},
    {"rows-occupied", [](int size) { return bench::rowsOccupiedMaze(size, seed); }},
    {"cycling", [](int size) { return bench::cyclingMaze(size, size); }},
};

// Shapes at one size each.
struct Shape {
  const char* name;
  bench::Maze (*make)();
};

const Shape shapes[] = {
    {"cycling-1500", [] { return bench::cyclingMaze(1500, 1500); }},
    {"cycling-2000", [] { return bench::cyclingMaze(2000, 2000); }},
    {"cycling-3000", [] { return bench::cyclingMaze(3000, 3000); }},
    {"cycling-4000", [] { return bench::cyclingMaze(4000, 4000); }},
    {"open-room-2000", [] { return bench::openRoomMaze(2000); }},
    {"tall-10-cycling", [] { return bench::cyclingMaze(100000, 10); }},
    {"tall-5", bench::tallFiveMaze},
    {"column-back-and-forth", bench::columnBackAndForthMaze},
    {"wide-row", bench::wideRowMaze},
    {"tall-room-accepted", bench::tallRoomAcceptedMaze},
};

void registerFast(const std::string& name, std::function<bench::Maze()> make) {
  using platform::Vectors;
  for (const Vectors path : {Vectors::plain, Vectors::avx2, Vectors::avx512}) {
    if (!vectorsRun(path)) continue;
    const std::string label = std::string(vectorsName(path)) + "/" + name;
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
      const bench::Maze maze = make();
      forceKernels(blindwalkKernels, path);
      WalkOptions options;
      options.someStartsAlone = false;
      runEngine(state, maze, [&](const Maze& stored, const std::string& moves) {
        return everyWalkEndsOnExit(stored, moves, options);
      });
    })->Unit(benchmark::kMillisecond);
  }
}

void registerAll() {
  for (const Kind& kind : kinds) {
    for (const int size : {100, 300, 1000}) {
      const std::string suffix = std::string(kind.name) + "/" + std::to_string(size);
      const MakeMaze make = kind.make;
      registerFast("all-at-once/" + suffix, [=] { return make(size); });
      if (size > 300) continue;
      benchmark::RegisterBenchmark(("one-by-one/" + suffix).c_str(), [=](benchmark::State& state) {
        runEngine(state, make(size), everyWalkEndsOnExitOneByOne);
      })->Unit(benchmark::kMillisecond);
    }
  }
  for (const Shape& shape : shapes) registerFast(std::string("all-at-once/") + shape.name, shape.make);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
