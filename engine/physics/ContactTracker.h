#pragma once
// The contact bookkeeping shared by 2D and 3D: which live colliders there are, which pairs touch, and the delivery of
// begin and end to the handlers on both objects. `Rules` names the collider, shape and handler types and says how
// shapes are built, compared and reported (see Contacts2D and Contacts3D).
//
// Delivery rules:
// - Each step finds the overlapping pairs of live colliders (sort and sweep along their widest axis, then the exact
//   test) and sends the ends of pairs that stopped overlapping, then the begins of pairs that started, each list in
//   pair order. Only pairs with a live handler on at least one side begin: a pair no one hears (enemy against
//   enemy) could deliver nothing, and a crowd of them would cost the square of its size every step. A pair that
//   began stays followed until it ends, whatever happens to its handlers meanwhile.
// - A pair's order is fixed by the order its colliders first came alive; within a pair the earlier one's object
//   hears first. So the same scene always delivers in the same order, wherever things stand on screen.
// - A collider that stops being live (disabled, object deactivated or destroyed) ends its pairs at that moment: the
//   end reaches the partner's handlers (and its own object's, if that is still active) before the call returns, or,
//   when it happens inside a handler, right after that handler returns, so handlers never nest.
// - Before every single call the receiver, its object and the partner are checked again, since a handler may switch
//   off or destroy anything. An object that is inactive, or marked for destruction, hears nothing and starts no
//   contact. A collider marked for destruction leaves its contacts at the next step or when it is freed, whichever
//   comes first.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// Nothing is sent to an object on its way out: inactive (an ancestor switched off counts even while the switch-off
// is still walking down to it) or marked for destruction.
inline bool IsAliveForContacts(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (!o->activeInHierarchy() || o->isDestroying()) return false;
  return true;
}

template <typename Rules>
class ContactTracker {
 public:
  using Collider = typename Rules::Collider;
  using Handler = typename Rules::Handler;
  using Shape = typename Rules::Shape;

  // Follows a component's live changes; false when it is not this tracker's kind of collider.
  bool Track(Component& component, bool live) {
    auto* collider = dynamic_cast<Collider*>(&component);
    if (!collider) return false;
    if (live)
      Add(*collider);
    else
      Remove(*collider);
    return true;
  }

  // Follows which objects have a live handler of this tracker's kind.
  void TrackHandler(Component& component, bool live) {
    if (!dynamic_cast<Handler*>(&component)) return;
    const GameObject* object = &component.gameObject();
    if (live ? liveHandlers_.emplace(&component, object).second : liveHandlers_.erase(&component) > 0) {
      if (live)
        ++listeners_[object];
      else if (--listeners_[object] == 0)
        listeners_.erase(object);
    }
  }

  // The collider is about to be freed; it went out of contact when it stopped being live.
  void Forget(Object& object) {
    if (auto handler = liveHandlers_.find(&object); handler != liveHandlers_.end()) {
      if (--listeners_[handler->second] == 0) listeners_.erase(handler->second);
      liveHandlers_.erase(handler);
    }
    auto it = serials_.find(&object);
    if (it == serials_.end()) return;
    if (auto* collider = dynamic_cast<Collider*>(&object); collider && live_.count(it->second)) Remove(*collider);
    serials_.erase(&object);
  }

  void Step() {
    struct Item {
      uint64_t serial;
      Collider* collider;
      Shape shape;
      glm::vec3 lower, upper;
      bool listens;  // a live handler is on its object
    };
    std::vector<Item> items;
    items.reserve(live_.size());
    for (auto& [serial, collider] : live_) {
      if (!Contactable(*collider)) continue;
      Shape shape = Rules::ShapeOf(*collider);
      items.push_back(
          {serial, collider, shape, shape.lower(), shape.upper(), listeners_.count(&collider->gameObject()) > 0});
    }
    // Sweep along the axis the colliders are most spread out on: x on the board, depth on the battle field.
    glm::vec3 low(0), high(0);
    for (size_t i = 0; i < items.size(); ++i) {
      const glm::vec3 mid = (items[i].lower + items[i].upper) / 2.f;
      low = i ? glm::min(low, mid) : mid;
      high = i ? glm::max(high, mid) : mid;
    }
    const glm::vec3 spread = high - low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    std::stable_sort(items.begin(), items.end(),
                     [axis](const Item& a, const Item& b) { return a.lower[axis] < b.lower[axis]; });

    std::vector<Pair> overlapping;
    auto test = [&](const Item& a, const Item& b) {
      // Bounds apart on another axis cannot overlap; the exact test is left for the few pairs that might.
      if (glm::any(glm::greaterThan(b.lower, a.upper)) || glm::any(glm::greaterThan(a.lower, b.upper))) return;
      if (&a.collider->gameObject() == &b.collider->gameObject()) return;
      if (Rules::Overlap(a.shape, b.shape)) overlapping.push_back(std::minmax(a.serial, b.serial));
    };
    // Earlier items still open along the axis: all of them, and those that listen. A listener is tested against
    // every open item, anything else only against the open listeners; items are dropped from a list the first
    // time it is walked after they closed, so each step is linear in the items plus the pairs tested.
    std::vector<size_t> open, openListening;
    for (size_t j = 0; j < items.size(); ++j) {
      const Item& b = items[j];
      std::vector<size_t>& candidates = b.listens ? open : openListening;
      size_t kept = 0;
      for (size_t k = 0; k < candidates.size(); ++k) {
        const Item& a = items[candidates[k]];
        if (!(b.lower[axis] < a.upper[axis])) continue;  // closed before b, so before everything after it
        candidates[kept++] = candidates[k];
        test(a, b);
      }
      candidates.resize(kept);
      open.push_back(j);
      if (b.listens) openListening.push_back(j);
    }
    // Pairs that began while someone listened are followed to their end even when no one listens now.
    std::unordered_map<uint64_t, size_t> at;
    for (const Pair& pair : touching_) {
      if (at.empty())
        for (size_t i = 0; i < items.size(); ++i) at.emplace(items[i].serial, i);
      auto a = at.find(pair.first), b = at.find(pair.second);
      if (a == at.end() || b == at.end() || items[a->second].listens || items[b->second].listens) continue;
      test(items[a->second], items[b->second]);
    }
    std::sort(overlapping.begin(), overlapping.end());

    std::vector<Pair> ended, begun;
    std::set_difference(touching_.begin(), touching_.end(), overlapping.begin(), overlapping.end(),
                        std::back_inserter(ended));
    std::set_difference(overlapping.begin(), overlapping.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(begun));

    for (const Pair& pair : ended) {
      // A handler may have ended it already by switching a collider off.
      if (!touching_.erase(pair)) continue;
      Deliver({false, pair, Handle<Collider>(Find(pair.first)), Handle<Collider>(Find(pair.second))});
    }
    for (const Pair& pair : begun) {
      auto a = live_.find(pair.first);
      auto b = live_.find(pair.second);
      if (a == live_.end() || b == live_.end() || !Contactable(*a->second) || !Contactable(*b->second)) continue;
      touching_.insert(pair);
      Deliver({true, pair, Handle<Collider>(a->second), Handle<Collider>(b->second)});
    }
  }

  bool Touching(const Collider& a, const Collider& b) const {
    auto sa = serials_.find(&a);
    auto sb = serials_.find(&b);
    if (sa == serials_.end() || sb == serials_.end()) return false;
    return touching_.count(std::minmax(sa->second, sb->second)) > 0;
  }

  // Live colliders in the order they first came alive.
  template <typename F>
  void ForEachLive(F&& visit) const {
    for (auto& [serial, collider] : live_)
      if (Contactable(*collider)) visit(*collider);
  }

 private:
  using Pair = std::pair<uint64_t, uint64_t>;
  struct Event {
    bool begin;
    Pair pair;
    Handle<Collider> first, second;
  };

  Collider* Find(uint64_t serial) const {
    auto it = live_.find(serial);
    return it != live_.end() ? it->second : nullptr;
  }

  static bool Contactable(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isDestroying() && IsAliveForContacts(c.gameObject());
  }

  void Add(Collider& collider) {
    auto [it, added] = serials_.try_emplace(&collider, nextSerial_);
    if (added) ++nextSerial_;
    live_[it->second] = &collider;
  }

  void Remove(Collider& collider) {
    auto it = serials_.find(&collider);
    if (it == serials_.end() || !live_.erase(it->second)) return;
    const uint64_t serial = it->second;
    for (auto pair = touching_.begin(); pair != touching_.end();) {
      if (pair->first != serial && pair->second != serial) {
        ++pair;
        continue;
      }
      const uint64_t partnerSerial = pair->first == serial ? pair->second : pair->first;
      Handle<Collider> self(collider);
      Handle<Collider> other(Find(partnerSerial));
      pending_.push_back(pair->first == serial ? Event{false, *pair, self, other} : Event{false, *pair, other, self});
      pair = touching_.erase(pair);
    }
    if (inHandler_ == 0) Flush();
  }

  // A load error travels on through the handler boundary; the counts must be put back even then.
  struct Count {
    int& value;
    explicit Count(int& v) : value(++v) {}
    ~Count() { --value; }
  };

  void Flush() {
    if (flushing_) return;
    Count flushing(flushing_);
    while (!pending_.empty()) {
      Event event = std::move(pending_.front());
      pending_.pop_front();
      Deliver(event);
    }
  }

  void Deliver(const Event& event) {
    for (int side = 0; side < 2; ++side) {
      const Handle<Collider>& self = side == 0 ? event.first : event.second;
      const Handle<Collider>& partner = side == 0 ? event.second : event.first;
      Collider* own = self.get();
      if (!own) continue;
      std::vector<Handle<Component>> handlers;
      for (auto& c : own->gameObject().components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(*c);
      for (auto& h : handlers) {
        Component* receiver = h.get();
        Collider* me = self.get();
        Collider* other = partner.get();
        if (!receiver || !me || !other) continue;
        if (event.begin && (!touching_.count(event.pair) || !Contactable(*me) || !Contactable(*other))) return;
        if (!receiver->isActiveAndEnabled() || !IsAliveForContacts(receiver->gameObject())) continue;
        Handler& handler = *dynamic_cast<Handler*>(receiver);
        {
          Count inHandler(inHandler_);
          Guarded([&] { event.begin ? Rules::Begin(handler, *other) : Rules::End(handler, *other); },
                  [&] {
                    return std::string(event.begin ? Rules::kBeginStep : Rules::kEndStep) + " of " +
                           TypeName(typeid(*receiver)) + " on '" + receiver->gameObject().path() + "'";
                  });
        }
        if (inHandler_ == 0) Flush();
      }
    }
  }

  std::unordered_map<const Object*, uint64_t> serials_;
  std::unordered_map<const Object*, const GameObject*> liveHandlers_;  // handler component to its object
  std::unordered_map<const GameObject*, int> listeners_;              // live handlers on each object
  std::map<uint64_t, Collider*> live_;
  std::set<Pair> touching_;
  std::deque<Event> pending_;
  uint64_t nextSerial_ = 1;
  int inHandler_ = 0;
  int flushing_ = 0;
};

}  // namespace engine
