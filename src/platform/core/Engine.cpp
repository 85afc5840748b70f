// Construction, the services and the one running engine; the frame loop and the component steps live in
// EngineFrameLoop.cpp, scenes, objects and templates in EngineScenes.cpp.
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <cassert>
#include <stdexcept>

namespace Platform {

Engine* Engine::current_ = nullptr;

Engine::Engine() : activeScene_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("DontDestroyOnLoad"))
{
    if (current_) {
        throw std::logic_error("only one engine may exist at a time");
    }
    current_ = this;
    activeScene_->live_ = true;
    kept_->live_ = true;
}

Engine::~Engine()
{
    // Objects go first, while the services they may call in their last steps still exist.
    for (Scene* scene : {activeScene_.get(), kept_.get()}) {
        for (GameObject* root : scene->Roots()) {
            RunDestroySteps(*root);
        }
        scene->roots_.clear();
    }
    updates_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        services_.erase(*it);
    }
    current_ = nullptr;
}

Engine& Engine::Get()
{
    assert(current_ && "no engine is running");
    return *current_;
}

bool Engine::Exists() { return current_ != nullptr; }

} // namespace Platform
