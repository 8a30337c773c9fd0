/*
 * Ties the settings store and the background writer to the app's life: finished writes are
 * delivered in BeforeFrame, while pausing and destruction go through Flush, which drains the
 * writer before saving settings.
 */
#include "engine/storage/StorageSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <string>
#include <utility>

namespace engine {

// paths_ is declared first, so it is filled before the members that read it; the parameter has
// been moved from by then.
StorageSystem::StorageSystem(Paths paths)
    : paths_(std::move(paths)), textResources_(paths_.dataDir), settings_(paths_.persistentDir) {
  // A write killed midway leaves its temporary file; nothing else would ever remove it.
  std::string error;
  if (int removed = AtomicFile::RemoveStaleTemporaries(paths_.persistentDir, &error); removed > 0)
    log::Warning("storage: removed {} temporary file(s) left in '{}' by a write that was cut off", removed,
                 paths_.persistentDir.string());
  if (!error.empty()) log::Warning("storage: {}", error);
}

StorageSystem::~StorageSystem() { Flush(); }

bool StorageSystem::Flush() {
  writer_.WaitIdle();
  return settings_.Flush();
}

void StorageSystem::BeforeFrame(World&) { writer_.DeliverFinished(); }

void StorageSystem::OnAppPause(bool paused) {
  if (paused) Flush();
}

}  // namespace engine
