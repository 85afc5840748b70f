#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

#include <map>
#include <vector>

namespace Platform {

/// Keeps recycled instances of templates for reuse instead of destroying them. An instance is reused
/// only by a later Spawn of the template it came from; instances destroyed with their scene are
/// forgotten.
class ObjectPool : public Service {
public:
    static ObjectPool& Get() { return Engine::Get().GetService<ObjectPool>(); }

    /// An active instance at a world position, as a root of the loaded scene.
    static GameObject& Spawn(const Template& source, Vector3 position);
    /// An active instance under `parent`, at the parent's origin.
    static GameObject& Spawn(const Template& source, GameObject& parent);
    /// Deactivates the instance and keeps it for the next Spawn of its template. An object the pool did
    /// not make is only deactivated.
    static void Recycle(GameObject& instance);

    std::size_t PooledCount(const Template& source) const;

private:
    GameObject& Take(const Template& source, GameObject* parent, Vector3 position);

    std::map<const Template*, std::vector<Ref<GameObject>>> free_;
    struct Origin {
        Ref<GameObject> instance;
        const Template* source = nullptr;
    };
    std::map<const GameObject*, Origin> origin_;
};

} // namespace Platform
