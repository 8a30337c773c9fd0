/*
 * Sends activation, reparenting and component attachment through the World, but edits sibling
 * order directly. Siblings live in the parent's children_ or, without a parent, in the World's
 * templates_ or roots_, whose unique_ptrs own them; reordering moves ownership within that list.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : name_(std::move(name)), transform_(*this) {
  world_ = &world;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world().SetActive(*this, active); }

void GameObject::SetParent(GameObject* parent, bool keepWorld) { world().Reparent(*this, parent, keepWorld); }

void GameObject::Attach(std::unique_ptr<Component> component) { world().AttachComponent(*this, std::move(component)); }

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (isTemplate_ ? world().templates_ : world().roots_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  // Also returned when the object is not in its list, so 0 alone does not prove it is first.
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : (isTemplate_ ? world().templates_ : world().roots_);
  size_t from = siblingIndex();
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  auto moving = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  list.insert(list.begin() + index, std::move(moving));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first namesake wins and there is no backtracking, even if only a later one has the rest
    // of the path.
    for (auto& child : at->children_)
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

}  // namespace engine
