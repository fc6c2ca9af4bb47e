// bench_engines: the maze checker's engines in-process, on generated mazes:
// the fast engine that walks every start at once against walking each free
// cell on its own. Reading the maze and the fill are not timed.
//
// The one-by-one engine takes seconds per run on the 1000x1000 mazes, so it
// runs on the smaller sizes only; bench_compare times the whole programs there.

#include "mazes.h"

#include "maze.h"
#include "moves.h"
#include "walk_all.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using Engine = bool (*)(const std::string&);
using MakeMaze = bench::Maze (*)(int);

constexpr unsigned long long seed = 20240604;

// Loads `maze` into the checker's state, as the checker does before it walks.
bool load(const bench::Maze& maze) {
  std::string text = bench::mazeText(maze.grid);
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  if (in == nullptr) return false;
  initDirections();
  readMaze(in);
  std::fclose(in);
  return buildReachability();
}

void runEngine(benchmark::State& state, MakeMaze make, int size, Engine engine) {
  const bench::Maze maze = make(size);
  if (!load(maze)) {
    state.SkipWithError("the maze does not count as solvable");
    return;
  }
  for (auto _ : state) {
    const bool accepted = engine(maze.answer);
    benchmark::DoNotOptimize(accepted);
    if (accepted != maze.accepted) {
      state.SkipWithError("wrong verdict");
      break;
    }
  }
  state.counters["moves"] = static_cast<double>(maze.answer.size());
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
};

void registerAll() {
  for (const Kind& kind : kinds) {
    for (const int size : {100, 300, 1000}) {
      const std::string suffix = std::string(kind.name) + "/" + std::to_string(size);
      const MakeMaze make = kind.make;
      benchmark::RegisterBenchmark(("all-at-once/" + suffix).c_str(),
                                   [=](benchmark::State& state) { runEngine(state, make, size, everyWalkEndsOnExit); })
          ->Unit(benchmark::kMillisecond);
      if (size > 300) continue;
      benchmark::RegisterBenchmark(("one-by-one/" + suffix).c_str(), [=](benchmark::State& state) {
        runEngine(state, make, size, everyWalkEndsOnExitOneByOne);
      })->Unit(benchmark::kMillisecond);
    }
  }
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
