#pragma once
// What every fuzz harness shares: no console output (millions of runs), and a broken promise is a crash, which is
// how libFuzzer learns of it.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace fuzz {

inline void Quiet() { engine::log::SetConsoleEnabled(false); }

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
