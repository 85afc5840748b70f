#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

/// A set of root objects that load and unload together. The engine holds the loaded scene and the kept
/// set of objects that survive scene changes.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) { }
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Adds a detached tree as the last root; it goes live when the scene is live.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    GameObject& CreateRoot(std::string name);
    std::vector<GameObject*> Roots() const;
    std::size_t RootCount() const { return roots_.size(); }
    bool IsLive() const { return live_; }

private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> DetachRoot(GameObject& root);

    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Platform
