/*
 * Implements the object tree: ownership, activation, lookup and transforms. A parent's children_
 * or a scene's roots_ owns each linked object, while parent_ and scene_ are plain back pointers
 * that must be updated with every move. Changes to the tree are made first and the Engine is told
 * afterwards, and only for objects in a live scene. World position and scale are not stored but
 * worked out from the parent chain on each call.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool IsLive(const GameObject& object) { return object.GetScene() && object.GetScene()->IsLive(); }

// A zero scale has no inverse; the result is 0 so that no infinity or NaN gets into a transform.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) { }

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::Create(std::string name)
{
    return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* node = this; node; node = node->parent_) {
        if (!node->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor the object is inactive before and after, so only the flag changes
    // and no lifecycle runs.
    if (!IsLive(*this) || wasActive == ActiveInHierarchy()) {
        return;
    }
    if (active) {
        Engine::Get().Activate(*this);
    } else {
        Engine::Get().DeactivateTree(*this);
    }
}

// Returns a separate list of non-owning pointers, so the caller may add or move children while
// walking it.
std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> list;
    list.reserve(children_.size());
    for (const auto& child : children_) {
        list.push_back(child.get());
    }
    return list;
}

// Takes one path part per level: "bg/logo" looks for "bg" among the children, then for "logo"
// among the children of that match. The first child with a matching name is followed without going
// back, so a second "bg" is not tried. Inactive children count, and an empty path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* node = this;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

// Tests a child and then its whole subtree before the next sibling. The object itself is not
// tested, and inactive ones are included.
GameObject* GameObject::FindInDescendants(std::string_view name) const
{
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (auto* found = child->FindInDescendants(name)) {
            return found;
        }
    }
    return nullptr;
}

// The child must not be null. Parent and scene are set before the wake, so its components already
// see their final place in the tree.
GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    GameObject& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    added.SetSceneRecursive(scene_);
    if (IsLive(*this) && added.ActiveInHierarchy()) {
        Engine::Get().Activate(added);
    }
    return added;
}

GameObject& GameObject::CreateChild(std::string name) { return AddChild(Create(std::move(name))); }

// Hands ownership to the caller, or returns nullptr if the object is not a direct child. No
// lifecycle runs and scene_ keeps its old value, so the caller has to set the new scene.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    auto detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    return detached;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    // Also refuses to move an object under itself or its own descendant, which would make the tree
    // a cycle.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before the detach, because these values depend on the old parent chain.
    const Vector3 worldPosition = Position();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(*this);
    } else if (scene_) {
        self = scene_->DetachRoot(*this);
    }
    // Empty when neither a parent nor a scene owns the object, as after Create: the caller holds
    // it then, and AddChild is the way to link it.
    if (!self) {
        return;
    }

    Scene* targetScene = parent ? parent->scene_ : scene_;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(self));
    }
    SetSceneRecursive(targetScene);

    // Needs the new parent_ in place, as SetPosition converts through it. For scale, a world value
    // of 2 under a parent scale of 4 gives a local 0.5.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }

    // A move between two active parents changes nothing here, so components are neither disabled
    // nor woken again.
    if (IsLive(*this) && wasActive != ActiveInHierarchy()) {
        if (ActiveInHierarchy()) {
            Engine::Get().Activate(*this);
        } else {
            Engine::Get().DeactivateTree(*this);
        }
    }
}

std::size_t GameObject::SiblingIndex() const
{
    // An object with no parent and no scene searches its own children, does not find itself there
    // and gets 0.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) {
        return;
    }
    const std::size_t from = SiblingIndex();
    // The index counts positions after the object is taken out: in A, B, C, moving A to 1 gives B,
    // A, C. Larger values are clamped, so 5 puts A last.
    index = std::min(index, list->size() - 1);
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Starts at the parent, so an object is not a child of itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* node = parent_; node; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector3 GameObject::LossyScale() const
{
    Vector3 scale = localScale_;
    for (const GameObject* node = parent_; node; node = node->parent_) {
        scale = scale.Scaled(node->localScale_);
    }
    return scale;
}

// Recurses with Position up to the root. With a root at 10 and scale 2, a child at local 3 is at
// 10 + 3 * 2 = 16.
Vector3 GameObject::TransformPoint(Vector3 local) const
{
    const Vector3 scaled = local.Scaled(LossyScale());
    return Position() + scaled;
}

// Undoes TransformPoint except on an axis with scale 0, where the result is 0 whatever the input.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const
{
    const Vector3 offset = world - Position();
    const Vector3 scale = LossyScale();
    return {SafeDivide(offset.x, scale.x), SafeDivide(offset.y, scale.y), SafeDivide(offset.z, scale.z)};
}

Vector3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vector3 position)
{
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    // In a detached tree the component just waits; it is refreshed here only if the object is
    // already live.
    if (IsLive(*this)) {
        Engine::Get().RefreshComponent(added);
    }
    return added;
}

// Every node stores its own scene pointer, so the whole subtree must be updated before anything
// asks IsLive.
void GameObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

} // namespace Platform
