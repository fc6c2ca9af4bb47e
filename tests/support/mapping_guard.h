// File mapping off for one test: regular files then take the chunked
// reading that systems without mapping use. Back on when the guard goes, so
// that a failed assertion cannot leave a later test unmapped.
#pragma once

#include "mapping.h"

struct MappingOffGuard {
  MappingOffGuard() { platform::allowMapping(false); }
  MappingOffGuard(const MappingOffGuard&) = delete;
  MappingOffGuard& operator=(const MappingOffGuard&) = delete;
  ~MappingOffGuard() { platform::allowMapping(true); }
};

// Every file worth mapping for one test, however small: the mapped reading
// with small fixtures. The measured size comes back when the guard goes.
struct MapSmallFilesGuard {
  MapSmallFilesGuard() { platform::mapFilesFrom(1); }
  MapSmallFilesGuard(const MapSmallFilesGuard&) = delete;
  MapSmallFilesGuard& operator=(const MapSmallFilesGuard&) = delete;
  ~MapSmallFilesGuard() { platform::mapFilesFrom(0); }
};
