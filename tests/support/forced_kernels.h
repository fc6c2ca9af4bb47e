// The one switch of the kernels for tests, fuzzing and benchmarks: a
// checker's choice (blindwalkKernels, reading::blockKernels) forced to some
// vector code, so that every path is held to the plain one on the same
// machine. Not part of the programs.
#pragma once

#include "processor.h"

// Whether this build has `vectors` and this processor runs them.
inline bool vectorsRun(platform::Vectors vectors) { return vectors <= platform::widestVectors(); }

// `choice` runs `vectors` from now on, or the widest below them that runs.
inline void forceKernels(platform::KernelChoice& choice, platform::Vectors vectors) {
  const platform::Vectors widest = platform::widestVectors();
  choice.vectors = vectors < widest ? vectors : widest;
  choice.made = true;
}

// Back to the programs' choice, made again at the next use that needs it.
inline void unforceKernels(platform::KernelChoice& choice) { choice = platform::KernelChoice{}; }

// What a use wide enough to ask the processor runs now.
inline platform::Vectors kernelsInUse(platform::KernelChoice& choice) { return choice.upTo(platform::Vectors::avx512); }

// Forced for one scope, so that a failed assertion cannot leave a later test
// on a forced path.
class ForcedKernels {
 public:
  ForcedKernels(platform::KernelChoice& choice, platform::Vectors vectors) : choice_(choice) {
    forceKernels(choice, vectors);
  }
  ForcedKernels(const ForcedKernels&) = delete;
  ForcedKernels& operator=(const ForcedKernels&) = delete;
  ~ForcedKernels() { unforceKernels(choice_); }

 private:
  platform::KernelChoice& choice_;
};

inline const char* vectorsName(platform::Vectors vectors) {
  switch (vectors) {
    case platform::Vectors::plain:
      return "plain";
    case platform::Vectors::sse2:
      return "sse2";
    case platform::Vectors::avx2:
      return "avx2";
    case platform::Vectors::avx512:
      return "avx512";
  }
  return "?";
}

