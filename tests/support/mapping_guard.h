// The mapping limits for tests and fuzzing (platform::mappingLimits), which
// the programs never change, and guards that give the defaults back when they
// go, so that a failed assertion cannot leave a later test narrowed.
#pragma once

#include "mapping.h"

#include <cstddef>
#include <cstdint>

// Turns mapping off (or back on, where it exists): for tests of the chunked reading.
inline void allowMapping(bool allowed) { platform::mappingLimits.allowed = allowed; }

// Files from `length` bytes on are worth mapping, to reach the mapped
// reading with small files. 0 gives the measured size back.
inline void mapFilesFrom(std::uint64_t length) {
  platform::mappingLimits.smallestMapped = length != 0 ? length : platform::smallestWorthMapping;
}

// From now on, only `count` windows of regular files are mapped; the next
// fails as under a tight address limit, and reading goes on in chunks.
// Without limit: ~std::size_t{0}.
inline void mapAtMostWindows(std::size_t count) { platform::mappingLimits.windowsLeft = count; }

// File mapping off for one test: regular files then take the chunked
// reading that systems without mapping use.
struct MappingOffGuard {
  MappingOffGuard() { allowMapping(false); }
  MappingOffGuard(const MappingOffGuard&) = delete;
  MappingOffGuard& operator=(const MappingOffGuard&) = delete;
  ~MappingOffGuard() { allowMapping(true); }
};

// Every file worth mapping for one test, however small: the mapped reading
// with small fixtures.
struct MapSmallFilesGuard {
  MapSmallFilesGuard() { mapFilesFrom(1); }
  MapSmallFilesGuard(const MapSmallFilesGuard&) = delete;
  MapSmallFilesGuard& operator=(const MapSmallFilesGuard&) = delete;
  ~MapSmallFilesGuard() { mapFilesFrom(0); }
};
