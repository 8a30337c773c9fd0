#include "app/QuitSignal.h"

#include <csignal>

namespace app {

namespace {

// Signals reach the process, not an object, so the flag is process-wide.
volatile std::sig_atomic_t& Flag() {
  static volatile std::sig_atomic_t flag = 0;
  return flag;
}

extern "C" void OnQuitSignal(int) { Flag() = 1; }

}  // namespace

void InstallQuitSignalHandlers() {
  Flag() = 0;  // makes the static before a signal can arrive
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() { return Flag() != 0; }

}  // namespace app
