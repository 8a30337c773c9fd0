#pragma once
// Generation-counted slots for every live engine object, so handles can tell a destroyed target from a live one.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;
class HandleBase;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
};

class ObjectTable {
 public:
  static ObjectTable& Shared();

  ObjectId Register(Object* object);
  void Unregister(ObjectId id);

  Object* Resolve(uint32_t index, uint32_t generation) const {
    if (generation == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.object : nullptr;
  }

  size_t liveCount() const { return slots_.size() - free_.size(); }

  // While a template is being copied, every handle copied records itself here so the copy's references into the
  // template can be pointed at the copy's own parts afterwards.
  std::vector<HandleBase*>* cloneRecording = nullptr;

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
