#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace Platform {

Engine* Engine::current_ = nullptr;

namespace {
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
}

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

// ---------------------------------------------------------------------------------------------- frame

void Engine::SetFixedFrameRate(double framesPerSecond) { fixedRate_ = framesPerSecond; }

void Engine::Step(double deltaSeconds)
{
    ++frameCount_;
    if (fixedRate_ > 0) {
        // Counting frames keeps the fixed clock exact: frame 30 at 60 fps is 0.5 s, not 0.49999.
        time_ = static_cast<double>(frameCount_ - 1) / fixedRate_;
        deltaTime_ = frameCount_ == 1 ? 0.0f : static_cast<float>(1.0 / fixedRate_);
    } else {
        time_ += frameCount_ == 1 ? 0.0 : deltaSeconds;
        deltaTime_ = frameCount_ == 1 ? 0.0f : static_cast<float>(deltaSeconds);
    }
    tasks_.SetClock(frameCount_, time_);

    RunHooks(FramePhase::BeforeStart);
    if (!pendingScene_.empty()) {
        PerformSceneLoad();
    }
    RunStarts();
    RunUpdates(false);
    tasks_.RunFrameWaits();
    RunHooks(FramePhase::AfterUpdate);
    RunUpdates(true);
    RunHooks(FramePhase::Draw);
    tasks_.RunEndOfFrameWaits();
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyed();
}

void Engine::RunFor(double seconds)
{
    const double rate = fixedRate_ > 0 ? fixedRate_ : 60.0;
    RunFrames(static_cast<int>(std::ceil(seconds * rate - 1e-9)));
}

void Engine::RunFrames(int frames)
{
    const double dt = 1.0 / (fixedRate_ > 0 ? fixedRate_ : 60.0);
    for (int i = 0; i < frames; ++i) {
        Step(dt);
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id)
{
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase)
{
    const auto hooks = hooks_;
    for (const auto& hook : hooks) {
        if (hook.phase == phase) {
            hook.run();
        }
    }
}

void Engine::RunStarts()
{
    // Components enabled by a Start step start in this same pass, before their first Update.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        if (component && component->enabledState_ && !component->started_) {
            component->started_ = true;
            component->Start();
        }
    }
    std::erase_if(pendingStarts_, [](const Ref<Component>& c) { return !c || c->started_ || !c->enabledState_; });
}

void Engine::RunUpdates(bool late)
{
    ++iterating_;
    // Components enabled during this pass wait for the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        if (component && component->started_) {
            if (late) {
                component->LateUpdate();
            } else {
                component->Update();
            }
        }
    }
    --iterating_;
    CompactUpdates();
}

void Engine::CompactUpdates()
{
    if (iterating_ > 0 || !updatesDirty_) {
        return;
    }
    std::erase(updates_, nullptr);
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        updates_[i]->updateSlot_ = i;
    }
    updatesDirty_ = false;
}

void Engine::RemoveFromUpdates(Component& component)
{
    if (component.updateSlot_ != NoSlot) {
        updates_[component.updateSlot_] = nullptr;
        component.updateSlot_ = NoSlot;
        updatesDirty_ = true;
    }
}

// ------------------------------------------------------------------------------------------ lifecycle

void Engine::RefreshComponent(Component& component)
{
    GameObject* object = component.gameObject_;
    if (component.destroyed_ || !object || !object->scene_ || !object->scene_->live_) {
        return;
    }
    const bool active = object->ActiveInHierarchy() && !object->destroyPending_;
    if (active && !component.awoken_) {
        component.awoken_ = true;
        component.Awake();
        if (component.destroyed_ || !component.gameObject_->ActiveInHierarchy()) {
            return;
        }
    }
    const bool shouldBeEnabled = active && component.enabled_ && !component.destroyPending_;
    if (shouldBeEnabled && !component.enabledState_) {
        component.enabledState_ = true;
        component.updateSlot_ = updates_.size();
        updates_.push_back(&component);
        if (!component.started_) {
            pendingStarts_.emplace_back(&component);
        }
        component.OnEnable();
    } else if (!shouldBeEnabled && component.enabledState_) {
        component.enabledState_ = false;
        RemoveFromUpdates(component);
        component.OnDisable();
    }
    if (!active) {
        tasks_.StopAll(component);
    }
}

void Engine::Activate(GameObject& root)
{
    if (root.ActiveInHierarchy()) {
        RefreshTree(root);
    }
}

void Engine::DeactivateTree(GameObject& root) { RefreshTree(root); }

void Engine::RefreshTree(GameObject& root)
{
    // Snapshots: steps that add components or children handle those themselves, and Refs skip what
    // a step destroyed.
    std::vector<Ref<Component>> components;
    for (auto& c : root.components_) {
        components.emplace_back(c.get());
    }
    for (auto& c : components) {
        if (c) {
            RefreshComponent(*c);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : root.children_) {
        children.emplace_back(child.get());
    }
    for (auto& child : children) {
        if (child) {
            RefreshTree(*child);
        }
    }
}

// --------------------------------------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.contains(name); }

bool Engine::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool Engine::LoadSceneImmediately(const std::string& name)
{
    if (!LoadScene(name)) {
        return false;
    }
    PerformSceneLoad();
    return true;
}

void Engine::PerformSceneLoad()
{
    const std::string name = std::exchange(pendingScene_, {});
    auto old = std::move(activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    for (GameObject* root : old->Roots()) {
        RunDestroySteps(*root);
    }
    old->roots_.clear();

    // The whole scene is built before any of it wakes, as a stored scene would be loaded.
    sceneBuilders_.at(name)(*activeScene_);
    activeScene_->live_ = true;
    for (GameObject* root : activeScene_->Roots()) {
        if (root->ActiveInHierarchy()) {
            Activate(*root);
        }
    }
    SceneLoaded.Invoke(name);
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    if (root->parent_) {
        root->SetParent(nullptr);
    }
    if (root->scene_ == kept_.get() || !root->scene_) {
        return;
    }
    auto detached = root->scene_->DetachRoot(*root);
    if (detached) {
        kept_->roots_.push_back(std::move(detached));
        root->SetSceneRecursive(kept_.get());
    }
}

// -------------------------------------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent)
{
    if (parent) {
        return parent->CreateChild(std::move(name));
    }
    return activeScene_->CreateRoot(std::move(name));
}

void Engine::Destroy(GameObject& object)
{
    if (!object.destroyPending_) {
        object.destroyPending_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component)
{
    if (!component.destroyPending_) {
        component.destroyPending_ = true;
        destroyComponents_.emplace_back(&component);
    }
}

GameObject* Engine::FindObject(std::string_view name) const
{
    for (const Scene* scene : {activeScene_.get(), kept_.get()}) {
        for (const auto& root : scene->roots_) {
            if (!root->activeSelf_ || root->destroyPending_) {
                continue;
            }
            if (root->name_ == name) {
                return root.get();
            }
            // Only active descendants count, as for any search of live objects.
            std::vector<GameObject*> stack{root.get()};
            while (!stack.empty()) {
                GameObject* node = stack.back();
                stack.pop_back();
                for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
                    if ((*it)->activeSelf_) {
                        if ((*it)->name_ == name) {
                            return it->get();
                        }
                        stack.push_back(it->get());
                    }
                }
            }
        }
    }
    return nullptr;
}

void Engine::RunDestroySteps(GameObject& object)
{
    // Every component of the tree is disabled before any of them is destroyed; last, no task of the
    // tree may outlive it, whatever the steps started.
    DisableForDestruction(object);
    MarkDestroyed(object);
    StopTreeTasks(object);
}

namespace {

// Destruction steps may add components or children to the tree being destroyed: walk snapshots.
std::vector<Ref<Component>> ComponentsOf(const GameObject& object)
{
    std::vector<Ref<Component>> list;
    for (const Component* c : object.GetComponents<Component>()) {
        list.emplace_back(const_cast<Component*>(c));
    }
    return list;
}

std::vector<Ref<GameObject>> ChildrenOf(const GameObject& object)
{
    std::vector<Ref<GameObject>> list;
    for (GameObject* child : object.Children()) {
        list.emplace_back(child);
    }
    return list;
}

} // namespace

void Engine::DisableForDestruction(GameObject& object)
{
    object.destroyPending_ = true;
    for (auto& ref : ComponentsOf(object)) {
        Component* c = ref.Get();
        if (c && c->enabledState_) {
            c->enabledState_ = false;
            RemoveFromUpdates(*c);
            c->OnDisable();
        }
    }
    for (auto& child : ChildrenOf(object)) {
        if (child) {
            DisableForDestruction(*child);
        }
    }
}

void Engine::MarkDestroyed(GameObject& object)
{
    for (auto& ref : ComponentsOf(object)) {
        Component* c = ref.Get();
        if (c && !c->destroyed_) {
            c->destroyed_ = true;
            if (c->awoken_) {
                c->OnDestroy();
            }
        }
    }
    for (auto& child : ChildrenOf(object)) {
        if (child) {
            MarkDestroyed(*child);
        }
    }
}

void Engine::StopTreeTasks(GameObject& object)
{
    for (auto& component : object.components_) {
        tasks_.StopAll(*component);
    }
    for (auto& child : object.children_) {
        StopTreeTasks(*child);
    }
}

void Engine::DestroyNow(GameObject& object)
{
    RunDestroySteps(object);
    std::unique_ptr<GameObject> owned;
    if (object.parent_) {
        owned = object.parent_->DetachChild(object);
    } else if (object.scene_) {
        owned = object.scene_->DetachRoot(object);
    }
    // `owned` goes out of scope here: the tree is freed and every Ref to it reads empty.
}

void Engine::FlushDestroyed()
{
    // Destruction steps may destroy more; loop until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::exchange(destroyComponents_, {});
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyed_) {
                continue;
            }
            if (c->enabledState_) {
                c->enabledState_ = false;
                RemoveFromUpdates(*c);
                c->OnDisable();
            }
            c->destroyed_ = true;
            if (c->awoken_) {
                c->OnDestroy();
            }
            tasks_.StopAll(*c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::exchange(destroyObjects_, {});
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
    CompactUpdates();
}

// ------------------------------------------------------------------------------------------ templates

void Engine::RegisterTemplate(const std::string& path, Template::Builder builder)
{
    templates_[path] = Template{path, std::move(builder)};
}

const Template* Engine::LoadTemplate(const std::string& path) const
{
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject& Engine::Instantiate(const Template& source, GameObject* parent) { return AddTree(source.build(), parent); }

GameObject& Engine::AddTree(std::unique_ptr<GameObject> tree, GameObject* parent)
{
    if (parent) {
        return parent->AddChild(std::move(tree));
    }
    return activeScene_->AddRoot(std::move(tree));
}

} // namespace Platform
