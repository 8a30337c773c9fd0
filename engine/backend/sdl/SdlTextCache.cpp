/*
 * Stores rendered texts as textures that the cache owns. The list runs from most to least recently
 * used and the index points into it, so the two must change together, with the pixel total kept in
 * step. Returned pointers lead into the list and hold until that entry is evicted or cleared.
 */
#include "engine/backend/sdl/SdlTextCache.h"

namespace engine {

const SdlTextCache::Entry* SdlTextCache::Find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the index's iterator stays valid.
  items_.splice(items_.begin(), items_, it->second);
  return &it->second->entry;
}

const SdlTextCache::Entry* SdlTextCache::Put(const std::string& key, Entry entry) {
  if (auto it = index_.find(key); it != index_.end()) {
    if (it->second->entry.texture) SDL_DestroyTexture(it->second->entry.texture);
    pixels_ -= PixelsOf(it->second->entry);
    it->second->entry = entry;
    pixels_ += PixelsOf(entry);
    items_.splice(items_.begin(), items_, it->second);
    return &it->second->entry;
  }
  items_.push_front({key, entry});
  index_.emplace(key, items_.begin());
  // A capacity of 0 lifts the count limit and leaves only the pixel one.
  pixels_ += PixelsOf(entry);
  // The one just put is drawn right away, so it stays whatever its size.
  while (items_.size() > 1 && ((index_.size() > capacity_ && capacity_ > 0) || pixels_ > mostPixels_)) {
    Item& oldest = items_.back();
    if (oldest.entry.texture) SDL_DestroyTexture(oldest.entry.texture);
    pixels_ -= PixelsOf(oldest.entry);
    index_.erase(oldest.key);
    items_.pop_back();
  }
  return &items_.front().entry;
}

void SdlTextCache::Clear() {
  for (Item& item : items_)
    if (item.entry.texture) SDL_DestroyTexture(item.entry.texture);
  items_.clear();
  index_.clear();
  pixels_ = 0;
}

}  // namespace engine
