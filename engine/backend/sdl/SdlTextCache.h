#pragma once
// Rendered texts as textures, most recently drawn kept up to a number of textures and of pixels, so a label costs
// a font render only when it changes and a game that shows ever new numbers keeps a flat memory. The drawer decides
// what the key holds (see SdlDrawer).
#include <SDL2/SDL.h>

#include <algorithm>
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

  static constexpr size_t kMostPixels = size_t(512) << 10;  // 2 MB

  explicit SdlTextCache(size_t capacity = 512, size_t mostPixels = kMostPixels)
      : capacity_(capacity), mostPixels_(mostPixels) {}
  ~SdlTextCache() { Clear(); }
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The entry for `key`, marked as just used; null when absent.
  const Entry* Find(const std::string& key);
  // Takes ownership of the texture; drops the least recently used entries beyond the capacity.
  const Entry* Put(const std::string& key, Entry entry);
  void Clear();
  size_t size() const { return index_.size(); }
  size_t pixels() const { return pixels_; }

 private:
  struct Item {
    std::string key;
    Entry entry;
  };
  static size_t PixelsOf(const Entry& e) { return size_t(std::max(e.width, 0)) * size_t(std::max(e.height, 0)); }

  size_t capacity_;
  size_t mostPixels_;
  size_t pixels_ = 0;
  std::list<Item> items_;  // most recent first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace engine
