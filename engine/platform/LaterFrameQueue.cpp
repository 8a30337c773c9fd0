#include "engine/platform/LaterFrameQueue.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"

namespace engine {

void LaterFrameQueue::Post(int frames, std::string what, std::function<void()> callback) {
  if (!callback) return;
  entries_.push_back({frame_ + uint64_t(std::max(1, frames)), std::move(what), std::move(callback)});
}

void LaterFrameQueue::Tick() {
  ++frame_;
  // Take the due ones out first: a callback may post more, and those belong to later frames.
  auto later = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= frame_; });
  std::vector<Entry> due(std::make_move_iterator(entries_.begin()), std::make_move_iterator(later));
  entries_.erase(entries_.begin(), later);
  for (Entry& entry : due) Guarded(entry.callback, [&] { return entry.what; });
}

}  // namespace engine
