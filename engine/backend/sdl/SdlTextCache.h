#pragma once
// Rendered texts as textures, most recently drawn kept, so a label costs a font render only when it changes.
// The drawer decides what the key holds (see SdlDrawer).
#include <SDL2/SDL.h>

#include <list>
#include <string>
#include <unordered_map>

namespace engine {

class SdlTextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit SdlTextCache(size_t capacity = 512) : capacity_(capacity) {}
  ~SdlTextCache() { Clear(); }
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The entry for `key`, marked as just used; null when absent.
  const Entry* Find(const std::string& key);
  // Takes ownership of the texture; drops the least recently used entries beyond the capacity.
  const Entry* Put(const std::string& key, Entry entry);
  void Clear();
  size_t size() const { return index_.size(); }

 private:
  struct Item {
    std::string key;
    Entry entry;
  };
  size_t capacity_;
  std::list<Item> items_;  // most recent first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace engine
