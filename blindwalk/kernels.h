// blindwalk's one choice of vector code, for the row scans of the maze and
// the moves of the all-at-once walk alike: the widest the processor runs,
// asked at the first kernel that needs the answer.
#pragma once

#include "processor.h"

inline platform::KernelChoice blindwalkKernels;
