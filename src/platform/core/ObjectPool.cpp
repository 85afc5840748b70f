/*
 * Reuses deactivated object trees per template. Take prefers a pooled instance and builds a new
 * one only when none is left alive, noting in origin_ which template it came from. Recycle reads
 * that note to put the instance back on the right list. Both maps hold weak handles, so the pool
 * owns no instance.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Platform {

GameObject& ObjectPool::Spawn(const Template& source, Vector3 position)
{
    return Get().Take(source, nullptr, position);
}

GameObject& ObjectPool::Spawn(const Template& source, GameObject& parent) { return Get().Take(source, &parent, {}); }

GameObject& ObjectPool::Take(const Template& source, GameObject* parent, Vector3 position)
{
    // The key is the template's address, so a copy of a template gets a list of its own.
    auto& pooled = free_[&source];
    while (!pooled.empty()) {
        Ref<GameObject> candidate = pooled.back();
        pooled.pop_back();
        if (GameObject* instance = candidate.Get()) {
            instance->SetParent(parent, false);
            if (parent) {
                instance->SetLocalPosition({});
            } else {
                instance->SetPosition(position);
            }
            // Activated last, once the parent and position are set.
            instance->SetActive(true);
            return *instance;
        }
    }

    // Drop the records of instances that went with their scene before a new one can take an address.
    std::erase_if(origin_, [](const auto& entry) { return !entry.second.instance; });
    auto tree = source.build();
    tree->SetLocalPosition(parent ? Vector3{} : position);
    GameObject& instance = Engine::Get().AddTree(std::move(tree), parent);
    origin_[&instance] = {Ref<GameObject>(&instance), &source};
    return instance;
}

void ObjectPool::Recycle(GameObject& instance)
{
    auto& pool = Get();
    instance.SetActive(false);
    auto it = pool.origin_.find(&instance);
    // The address alone is not proof: a destroyed instance's address can be taken by another
    // object, and then the stored handle reads as empty.
    if (it == pool.origin_.end() || it->second.instance.Get() != &instance) {
        return;
    }
    auto& list = pool.free_[it->second.source];
    // Recycling twice must not list the instance twice, or two later spawns would share one
    // object.
    if (std::none_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == &instance; })) {
        list.emplace_back(&instance);
    }
}

std::size_t ObjectPool::PooledCount(const Template& source) const
{
    auto it = free_.find(&source);
    if (it == free_.end()) {
        return 0;
    }
    // Handles of destroyed instances stay listed until Take pops them, so only live ones are
    // counted.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const Ref<GameObject>& r) { return r.Get() != nullptr; }));
}

} // namespace Platform
