#pragma once
// A scene object: a name, a place in the hierarchy, a transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Handle<GameObject> handle() const { return Handle<GameObject>(this); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the when-enabled / when-disabled steps of the affected components before it returns.
  void SetActive(bool active);
  // Part of a template: never live, only copied.
  bool isTemplate() const { return isTemplate_; }

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject& child(size_t index) const { return *children_.at(index); }
  // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
  void SetParent(GameObject* parent, bool keepWorld = true);
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by a path of names, "Panel/Button"; includes inactive objects.
  GameObject* FindChild(std::string_view path) const;
  // The names of this object and its ancestors joined by "/", root first.
  std::string path() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  template <typename T>
  static std::unique_ptr<Component> Clone(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(original));
    } else {
      return nullptr;
    }
  }

  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool keptAcrossLoad_ = false;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Component& base = added;
  base.clone_ = &GameObject::Clone<T>;
  // Only types that override a step pay for being called every frame.
  base.wantsFrame_ = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
  base.wantsFirstFrame_ = !std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>;
  Attach(std::move(component));
  return added;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

}  // namespace engine
