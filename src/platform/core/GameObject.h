#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

/// A node of the object tree: name, active flag, parent and ordered children, a transform (local
/// position and scale; no rotation) and components. An object made with Create is detached: content
/// builds it and sets its fields before it goes live, when its components wake.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// A detached object (no lifecycle runs until it is added to a live scene).
    static std::unique_ptr<GameObject> Create(std::string name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Tree
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_.at(index).get(); }
    std::vector<GameObject*> Children() const;
    /// A descendant by child path ("bg/logo"), or nullptr.
    GameObject* Find(std::string_view path) const;
    /// The first descendant (depth first) with this name, or nullptr.
    GameObject* FindInDescendants(std::string_view name) const;
    /// Adds a detached tree as the last child; it goes live if this object is live.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    /// Creates an empty child object.
    GameObject& CreateChild(std::string name);
    /// Moves this object under another parent (nullptr: a root of its scene). By default the world
    /// position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const GameObject& ancestor) const;
    Scene* GetScene() const { return scene_; }
    /// Destroy was called on it (or an ancestor) and the end of the frame has not come yet.
    bool IsBeingDestroyed() const { return destroyPending_; }

    // Transform
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    /// The scale in the world: the product of the local scales up to the root.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Components
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The same into `out` (emptied first), so that a caller can keep the storage between calls.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object's component of type T, else the first in its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object's component of type T, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& component : components_) {
        if (!component->lifecycle_.IsDestroyed()) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const
{
    for (const auto& component : components_) {
        if (auto* c = dynamic_cast<T*>(component.get()); c && !component->lifecycle_.IsDestroyed()) {
            out.push_back(c);
        }
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    AppendComponents(found);
    return found;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const
{
    out.clear();
    AppendComponents(out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (auto* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (includeInactive || child->activeSelf_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    AppendComponents(out);
    for (const auto& child : children_) {
        if (includeInactive || child->activeSelf_) {
            child->AppendComponentsInChildren(out, includeInactive);
        }
    }
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* node = this; node; node = node->parent_) {
        if (auto* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Platform
