/*
 * Remembers both window states and works out the pause afresh after each event, so neither event
 * can undo a pause the other still calls for.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/World.h"

namespace engine {

void AppLifecycle::SetMinimized(bool minimized) {
  minimized_ = minimized;
  Apply();
}

void AppLifecycle::SetFocused(bool focused) {
  focused_ = focused;
  Apply();
}

void AppLifecycle::Apply() { world_.SetAppPaused(minimized_ || (pauseOnFocusLoss_ && !focused_)); }

}  // namespace engine
