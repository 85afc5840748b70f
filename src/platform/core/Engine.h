#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Template.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform {

/// A subsystem the engine owns for its whole life (input, physics, audio, ...), made on first use.
class Service {
public:
    virtual ~Service() = default;
};

/// Points in the frame where other layers (drawing, audio) hook in.
enum class FramePhase { BeforeStart, AfterUpdate, Draw, EndOfFrame };

/// The engine core: the loaded scene and the kept objects, the frame loop, the clock, timed tasks,
/// templates and services. One engine exists at a time; Engine::Get reaches it. Main thread only.
///
/// A frame (Step): clock -> BeforeStart hooks (input) -> pending scene load -> Start steps -> Update steps
/// -> tasks waiting for the next frame or seconds -> AfterUpdate hooks -> LateUpdate steps -> Draw hooks
/// -> tasks waiting for the end of the frame -> EndOfFrame hooks -> deferred destruction.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Calling it with none is a programming error.
    static Engine& Get();
    static bool Exists();

    // Frame loop
    /// Runs one frame that lasted `deltaSeconds`.
    void Step(double deltaSeconds);
    /// With a fixed rate, time is frame count / rate exactly (headless runs and tests).
    void SetFixedFrameRate(double framesPerSecond);
    double FixedFrameRate() const { return fixedRate_; }
    /// Runs frames at the fixed rate until `seconds` of frame time have passed.
    void RunFor(double seconds);
    void RunFrames(int frames);
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Rest: a windowed loop runs a frame only when something asks for one. Tasks waiting for the next
    // frame ask by themselves, tasks waiting seconds set a wake-up; anything else that moves says so.
    /// Something moves or changed: run the next frame soon (at the display's pace). Ask again each
    /// frame for as long as it moves.
    void RequestFrame() { frameRequested_ = true; }
    /// Run a frame once the clock reaches `time` (a tooltip's delay, a message's end).
    void WakeAt(double time);
    /// The clock time the next frame is wanted at: Time() for the next frame at once, infinity
    /// when nothing waits.
    double NextFrameDue() const;
    /// Input arrived: a frame is wanted, and the ambient effects wake.
    void NoteInput();
    /// Whether looping decorations rest now (only where resting is on, after AmbientIdleSeconds
    /// without input), so that a still screen costs nothing.
    bool AmbientResting() const { return ambientRest_ && time_ - lastInput_ >= AmbientIdleSeconds; }
    static constexpr double AmbientIdleSeconds = 10;
    /// Lets the ambient effects rest (windowed runs; the fixed clock of headless runs keeps them going).
    void SetAmbientRest(bool on) { ambientRest_ = on; }
    /// Work that must happen on time between frames too (MIDI leaving as its note sounds): a windowed
    /// loop calls `hook` after each frame and again, while it waits for the next one, once the seconds
    /// the hook last returned have passed (infinity: not before the next frame). Main thread; a hook
    /// adds or removes none.
    int AddBetweenFramesHook(std::function<double()> hook);
    void RemoveBetweenFramesHook(int id);
    /// Runs every between-frames hook; the fewest seconds one of them wants to wait (infinity: none).
    double RunBetweenFrames();
    /// Moves the clock on by time spent at rest, without it counting as one long frame.
    void AdvanceClock(double seconds);
    /// Wakes the loop from any thread (set by the backend; loader and raster threads call Wake).
    void SetWakeFunction(std::function<void()> wake) { wake_ = std::move(wake); }
    void Wake() const
    {
        if (wake_) {
            wake_();
        }
    }

    // Clock
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    // Scenes
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Replaces the loaded scene at the start of the next frame; false when no such scene exists.
    bool LoadScene(const std::string& name);
    /// Whether LoadScene has asked for a scene that the next frame builds.
    bool SceneLoadPending() const { return !pendingScene_.empty(); }
    /// Loads a scene now (start-up and tests): the old scene goes, the new one is built and goes live.
    bool LoadSceneImmediately(const std::string& name);
    Scene& ActiveScene() { return *activeScene_; }
    const std::string& ActiveSceneName() const { return activeScene_->Name(); }
    /// Raised after a scene has loaded, with its name.
    Event<const std::string&> SceneLoaded;
    /// Keeps a root object (moved to the root if it is not one) across scene changes.
    void DontDestroyOnLoad(GameObject& object);
    Scene& KeptObjects() { return *kept_; }

    // Objects
    /// A new empty live object: a root of the loaded scene, or a child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroys the object with its children at the end of the frame.
    void Destroy(GameObject& object);
    /// Destroys one component at the end of the frame.
    void Destroy(Component& component);
    /// The first live active object with this name, in the loaded scene then the kept objects.
    GameObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The same into `out` (emptied first), so that a caller can keep the storage between calls.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Templates
    void RegisterTemplate(const std::string& path, Template::Builder builder);
    /// The template at a resource path, or nullptr.
    const Template* LoadTemplate(const std::string& path) const;
    /// Builds a new object tree from the template, as a root of the loaded scene or under `parent`;
    /// its creation steps run at once.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    /// Adds a detached tree as a root of the loaded scene or under `parent`; it goes live at once.
    GameObject& AddTree(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);

    // Services
    template <class T>
    T& GetService();
    template <class T>
    T* FindService() const;
    /// Installs a service in place of the default one (backends, fakes).
    template <class T>
    T& SetService(std::unique_ptr<T> service);

    Random& Rng() { return random_; }
    TaskScheduler& Tasks() { return tasks_; }

    // Called by GameObject and Component.
    void Activate(GameObject& root);
    void RefreshComponent(Component& component);
    void DeactivateTree(GameObject& root);

private:
    friend class GameObject;

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void PerformSceneLoad();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void RefreshTree(GameObject& root);
    void RunDestroySteps(GameObject& object);
    /// Moves the component to `next` and runs the step that move calls, after the engine's own
    /// bookkeeping for it; false when the lifecycle refuses the move.
    bool MoveComponent(Component& component, ComponentStage next);
    /// Disables the component if it is enabled, then runs its destruction.
    void DestroyComponent(Component& component);
    void DisableForDestruction(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void StopTreeTasks(GameObject& object);
    void RemoveFromUpdates(Component& component);
    void CompactUpdates();
    template <class T>
    static void Collect(const Scene& scene, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    static Engine* current_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, Template> templates_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> kept_;
    std::string pendingScene_;

    std::vector<Component*> updates_;
    bool updatesDirty_ = false;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    // A deque keeps a running hook in place while another hook adds one.
    std::deque<Hook> hooks_;
    int nextHookId_ = 1;
    int runningHooks_ = 0;
    struct BetweenFramesHook {
        int id;
        std::function<double()> run;
    };
    std::vector<BetweenFramesHook> betweenFramesHooks_;
    // RefreshTree's snapshots, kept between calls.
    std::vector<Ref<Component>> refreshComponents_;
    std::vector<Ref<GameObject>> refreshChildren_;

    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frameCount_ = 0;
    double fixedRate_ = 0;
    bool frameRequested_ = true;
    std::vector<double> wakeTimes_;
    double lastInput_ = 0;
    bool ambientRest_ = false;
    std::function<void()> wake_;

    TaskScheduler tasks_;
    Random random_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
};

template <class T>
void Engine::Collect(const Scene& scene, bool includeInactive, std::vector<T*>& out, bool firstOnly)
{
    for (const auto& root : scene.roots_) {
        if (root->destroyPending_ && !includeInactive) {
            continue;
        }
        if (firstOnly) {
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) {
                out.push_back(found);
                return;
            }
        } else {
            root->AppendComponentsInChildren(out, includeInactive);
        }
    }
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const
{
    std::vector<T*> found;
    Collect<T>(*activeScene_, includeInactive, found, true);
    if (found.empty()) {
        Collect<T>(*kept_, includeInactive, found, true);
    }
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const
{
    out.clear();
    Collect<T>(*activeScene_, includeInactive, out, false);
    Collect<T>(*kept_, includeInactive, out, false);
}

template <class T>
T& Engine::GetService()
{
    if (auto* existing = FindService<T>()) {
        return *existing;
    }
    return SetService<T>(std::make_unique<T>());
}

template <class T>
T* Engine::FindService() const
{
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T& Engine::SetService(std::unique_ptr<T> service)
{
    static_assert(std::is_base_of_v<Service, T>, "services derive from Service");
    T& installed = *service;
    const std::type_index key(typeid(T));
    if (!services_.contains(key)) {
        serviceOrder_.push_back(key);
    }
    services_[key] = std::move(service);
    return installed;
}

} // namespace Platform
