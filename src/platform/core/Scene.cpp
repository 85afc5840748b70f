/*
 * Owns a scene's root trees, in the order they were added, and passes ownership in through AddRoot
 * and out through DetachRoot.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Platform {

Scene::~Scene() = default;

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root)
{
    // Taken before the move below, which leaves root empty.
    GameObject& added = *root;
    added.parent_ = nullptr;
    roots_.push_back(std::move(root));
    added.SetSceneRecursive(this);
    // Runs last, when the tree is already stored and knows its scene.
    if (live_ && added.ActiveInHierarchy()) {
        Engine::Get().Activate(added);
    }
    return added;
}

GameObject& Scene::CreateRoot(std::string name) { return AddRoot(GameObject::Create(std::move(name))); }

std::vector<GameObject*> Scene::Roots() const
{
    std::vector<GameObject*> list;
    list.reserve(roots_.size());
    for (const auto& root : roots_) {
        list.push_back(root.get());
    }
    return list;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    // Ownership is moved out first, so erasing the slot destroys nothing.
    auto detached = std::move(*it);
    roots_.erase(it);
    return detached;
}

} // namespace Platform
