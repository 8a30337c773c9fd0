#include "engine/core/ObjectTable.h"

namespace engine {

ObjectTable& ObjectTable::Shared() {
  // Never destroyed: handles in statics may be destroyed after it at exit.
  static ObjectTable* table = new ObjectTable;
  return *table;
}

ObjectId ObjectTable::Register(Object* object) {
  assert(object);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  assert(id.index < slots_.size() && slots_[id.index].generation == id.generation);
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  // Skip 0 on wrap-around: it means "no object".
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
}

}  // namespace engine
