// windows.h for the files that call Windows directly, without its min and max
// macros (std::min and std::max would not compile after them) and its rarely
// used parts; nothing elsewhere. One place, since a single source holds it once.
#pragma once

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
