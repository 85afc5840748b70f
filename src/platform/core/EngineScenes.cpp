/*
 * Keeps scene builders and templates under their names, swaps the active scene, and creates, finds
 * and destroys objects. Loading and destroying are split into a request and a later step:
 * LoadScene only records a name for PerformSceneLoad, and Destroy only queues a Ref for
 * FlushDestroyed. A tree goes through RunDestroySteps while it is still linked, and only then is
 * its memory freed. Objects moved to kept_ survive a load because the swap touches activeScene_
 * alone.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Platform {

// --------------------------------------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.contains(name); }

bool Engine::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    // Only one name is held, so a second request before the load replaces the first.
    pendingScene_ = name;
    return true;
}

// The swap happens inside this call, so pointers into the previous scene must not be used once it
// returns true.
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
    // Emptied before any other code runs: a LoadScene made by a destruction step, the builder or a
    // SceneLoaded handler is then kept as a new request instead of being wiped.
    const std::string name = std::exchange(pendingScene_, {});
    auto old = std::move(activeScene_);
    // In place before the old trees run their steps, so activeScene_ is not null meanwhile; a root
    // those steps create through CreateObject lands in the new scene.
    activeScene_ = std::make_unique<Scene>(name);
    for (GameObject* root : old->Roots()) {
        RunDestroySteps(*root);
    }
    // Freed only after all the old roots have run their steps, so a step in one tree can still
    // reach objects in another.
    old->roots_.clear();

    // The whole scene is built before any of it wakes, as a stored scene would be loaded.
    sceneBuilders_.at(name)(*activeScene_);
    // While this was false, AddChild and Attach woke nothing. From here on, whatever they add to
    // the scene wakes at once.
    activeScene_->live_ = true;
    for (GameObject* root : activeScene_->Roots()) {
        if (root->ActiveInHierarchy()) {
            Activate(*root);
        }
    }
    // Raised last, so handlers find the scene live and its active roots already activated.
    SceneLoaded.Invoke(name);
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    if (root->parent_) {
        // Only a root can be handed from scene to scene, so a child first becomes a root of its
        // own scene; its former parent stays behind.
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
    // The flag keeps an object from being queued twice. DisableForDestruction also sets it on
    // descendants, so destroying one of them during the steps queues nothing: it goes with its
    // tree.
    if (!object.destroyPending_) {
        object.destroyPending_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component)
{
    if (component.lifecycle_.RequestDestroy()) {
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
                    // An inactive child is never pushed, which skips its whole subtree; testing
                    // activeSelf_ is enough because every ancestor on the way down passed the same
                    // test.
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
    // GetComponents leaves out destroyed components, so the snapshot holds only those that still
    // have steps to run.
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
    // Set before any component runs its disable step, so a Destroy call on this object from there
    // is ignored.
    object.destroyPending_ = true;
    for (auto& ref : ComponentsOf(object)) {
        Component* c = ref.Get();
        if (c && c->lifecycle_.IsEnabled()) {
            MoveComponent(*c, ComponentStage::Disabled);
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
    // A fresh snapshot, so a component that was added during the disabling pass is destroyed too.
    for (auto& ref : ComponentsOf(object)) {
        Component* c = ref.Get();
        if (c && !c->lifecycle_.IsDestroyed()) {
            DestroyComponent(*c);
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
    // Reads the real list because ComponentsOf would leave out the components that MarkDestroyed
    // has just dealt with, and their tasks are the ones to stop.
    for (auto& component : object.components_) {
        tasks_.StopAll(*component);
    }
    for (auto& child : object.children_) {
        StopTreeTasks(*child);
    }
}

void Engine::DestroyNow(GameObject& object)
{
    // Runs before the detach, so the steps still see the object's parent and scene.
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
        // The batch is taken out first: requests made by the steps go into a new list instead of
        // growing the one being walked, and the outer loop picks them up.
        auto components = std::exchange(destroyComponents_, {});
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->lifecycle_.IsDestroyed()) {
                continue;
            }
            DestroyComponent(*c);
            // After the destroy step, so that tasks started by that step end as well.
            tasks_.StopAll(*c);
            auto& list = c->gameObject_->components_;
            // This frees the component, so it must be the last use of the pointer.
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::exchange(destroyObjects_, {});
        for (auto& ref : objects) {
            // If a parent and its child are both queued and the parent comes first, the child is
            // freed with it; its Ref then reads empty and is skipped.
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

// The tree is complete before it is linked, so under a live parent it wakes as a whole and not
// piece by piece.
GameObject& Engine::Instantiate(const Template& source, GameObject* parent) { return AddTree(source.build(), parent); }

GameObject& Engine::AddTree(std::unique_ptr<GameObject> tree, GameObject* parent)
{
    if (parent) {
        return parent->AddChild(std::move(tree));
    }
    return activeScene_->AddRoot(std::move(tree));
}

} // namespace Platform
