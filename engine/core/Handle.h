#pragma once
// Checked references to objects that can be destroyed: a handle reads as empty once its target is freed.
#include <algorithm>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* object) { Bind(object); }
  HandleBase(const HandleBase& other) : table_(other.table_), index_(other.index_), generation_(other.generation_) {
    Record();
  }
  HandleBase& operator=(const HandleBase& other) {
    if (this != &other) {
      // Forget the old record first: a handle assigned an empty one would otherwise leave a stale record behind.
      if (table_ && table_->cloneRecording) Forget();
      table_ = other.table_;
      index_ = other.index_;
      generation_ = other.generation_;
      Record();
    }
    return *this;
  }
  ~HandleBase() {
    if (table_ && table_->cloneRecording) Forget();
  }

  Object* object() const { return table_ ? table_->Resolve(index_, generation_) : nullptr; }
  bool alive() const { return object() != nullptr; }
  void Reset() {
    if (table_ && table_->cloneRecording) Forget();
    table_ = nullptr;
    index_ = generation_ = 0;
  }
  // Points the handle at another object; used when a copied template's references are moved onto the copy.
  void Retarget(const Object* object) { Bind(object); }

  // Identity, not liveness: test liveness with alive() or the bool conversion.
  friend bool operator==(const HandleBase& a, const HandleBase& b) {
    return a.table_ == b.table_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }
  size_t hash() const { return (size_t(index_) << 32) ^ generation_; }

 private:
  void Bind(const Object* object) {
    if (!object || !object->table_) {
      table_ = nullptr;
      index_ = generation_ = 0;
      return;
    }
    table_ = object->table_;
    index_ = object->id_.index;
    generation_ = object->id_.generation;
  }
  void Record() {
    if (table_ && table_->cloneRecording) table_->cloneRecording->push_back(this);
  }
  void Forget() {
    auto& list = *table_->cloneRecording;
    // Temporaries die soon after they are made, so search from the back.
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
  }

  ObjectTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <typename T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : HandleBase(object) {}
  Handle(const T& object) : HandleBase(&object) {}
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : HandleBase(other) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const {
    T* target = get();
    assert(target && "handle to a destroyed or empty object");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return alive(); }
};

// Reads a handle as a more specific type; empty when the target is of another type.
template <typename To, typename From>
Handle<To> HandleCast(const Handle<From>& from) {
  return Handle<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine

template <typename T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& h) const { return h.hash(); }
};
