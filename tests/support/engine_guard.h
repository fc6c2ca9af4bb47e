// Engine switches for one test: set on construction, back to the programs'
// defaults on destruction, so that a failed assertion cannot leave a later
// test in a forced mode. The walks' own options are a value the test passes.
#pragma once

#include "forced_kernels.h"
#include "kernels.h"
#include "mapping_guard.h"
#include "pair_bands.h"
#include "run_kernels.h"
#include "walk_all.h"

struct EngineSettingsGuard {
  EngineSettingsGuard() = default;
  EngineSettingsGuard(platform::Vectors path, bool singleWalks, std::uint64_t layoutMemory = ~std::uint64_t{0}) {
    use(path, singleWalks);
    options.layoutMemory = layoutMemory;
  }
  EngineSettingsGuard(const EngineSettingsGuard&) = delete;
  EngineSettingsGuard& operator=(const EngineSettingsGuard&) = delete;
  ~EngineSettingsGuard() {
    unforceKernels(blindwalkKernels);
    setPairBandLines(0);
    leastRunMoves = 0;
    mapAtMostWindows(~std::size_t{0});
  }
  void use(platform::Vectors path, bool singleWalks) {
    forceKernels(blindwalkKernels, path);
    options.someStartsAlone = singleWalks;
  }
  WalkOptions options;
};
