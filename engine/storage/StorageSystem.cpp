#include "engine/storage/StorageSystem.h"

#include <utility>

namespace engine {

StorageSystem::StorageSystem(Paths paths)
    : paths_(std::move(paths)), textResources_(paths_.dataDir), settings_(paths_.persistentDir) {}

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
