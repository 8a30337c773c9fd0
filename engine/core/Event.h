#pragma once
// A multicast event: listeners bound by the scene (to a component, checked at each call) run first, in the order
// they were bound, then listeners added in code, in the order they were added.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Handle.h"

namespace engine {

using ListenerId = uint32_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }

  // A scene binding: calls `call(target, args...)` while the target lives; a copied template's binding to one of its
  // own components points at the copy's component.
  template <typename C>
  void Bind(Handle<C> target, std::function<void(C&, Args...)> call) {
    bound_.push_back({Handle<Object>(target.get()), [target, call](Args... args) {
                        if (C* c = target.get()) call(*c, args...);
                      }});
  }
  template <typename C>
  void Bind(Handle<C> target, void (C::*method)(Args...)) {
    Bind<C>(target, std::function<void(C&, Args...)>([method](C& c, Args... args) { (c.*method)(args...); }));
  }

  size_t listenerCount() const { return listeners_.size() + bound_.size(); }

  void Invoke(Args... args) const {
    // Copies, so a listener may add or remove listeners while the event runs.
    auto bound = bound_;
    auto listeners = listeners_;
    for (auto& b : bound)
      if (b.target) Guarded([&] { b.call(args...); }, [] { return std::string("an event listener"); });
    for (auto& l : listeners) Guarded([&] { l.call(args...); }, [] { return std::string("an event listener"); });
  }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  struct BoundEntry {
    Handle<Object> target;
    Listener call;
  };
  std::vector<BoundEntry> bound_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
