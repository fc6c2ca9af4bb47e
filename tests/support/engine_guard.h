// Engine switches for one test: set on construction, back to the programs'
// defaults on destruction, so that a failed assertion cannot leave a later
// test in a forced mode. The walks' own options are a value the test passes.
#pragma once

#include "engine_settings.h"
#include "source.h"
#include "walk_all.h"

struct EngineSettingsGuard {
  EngineSettingsGuard() = default;
  EngineSettingsGuard(SimdPath path, bool singleWalks, std::uint64_t layoutMemory = ~std::uint64_t{0}) {
    use(path, singleWalks);
    options.layoutMemory = layoutMemory;
  }
  EngineSettingsGuard(const EngineSettingsGuard&) = delete;
  EngineSettingsGuard& operator=(const EngineSettingsGuard&) = delete;
  ~EngineSettingsGuard() {
    useBestSimdPath();
    setPairBandLines(0);
    reading::mapAtMostWindows(~std::size_t{0});
  }
  void use(SimdPath path, bool singleWalks) {
    forceSimdPath(path);
    options.someStartsAlone = singleWalks;
  }
  WalkOptions options;
};
