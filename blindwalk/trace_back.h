// Back from the failing walks to their starts: which starts fail, found by
// walking the set of failing positions backwards through the answer.
#pragma once

#include "box_walk.h"

#include <string>
#include <vector>

// After walkAllStartsRecording(layout, moves, boxes, anyFailed) gave
// `walked` with anyFailed: the first start of the layout's band in row-major
// order whose walk fails, or noCell should none be found. Rewrites layout.walks.
Cell firstFailingStartTracedBack(const Maze& maze, Layout& layout, const std::string& moves, const BoxWalk& walked,
                                 const std::vector<Box>& boxes);
