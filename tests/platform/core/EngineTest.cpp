/*
 * Runs the engine frame by frame and checks the order in which it calls component steps, along
 * with scene loading, templates, lookups, transforms, weak references and SmoothDamp. Most tests
 * attach Probes that write "label.step" into the shared journal, advance with Frames, and compare
 * the journal with an exact sequence. Tests that care about a later phase clear the journal after
 * their setup, so what they expect begins at that point.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include <gmock/gmock.h>

namespace EngineTest {
namespace {

using namespace Platform;
using ::testing::ElementsAre;
using TestSupport::Probe;

class EngineTest : public TestSupport::EngineFixture {
protected:
    // The journal outlives the objects whose last steps write to it.
    ~EngineTest() override { engine.reset(); }
    // Members of this class are destroyed before the base fixture, which is why the destructor
    // above has to end the engine first.
    std::vector<std::string> journal;
};

TEST_F(EngineTest, StepsRunCreationEnableStartUpdateInOrder)
{
    auto& object = Scene().CreateRoot("a");
    object.AddComponent<Probe>(journal, "a");
    // The object is already in the live scene, so waking and enabling happen inside AddComponent,
    // while start waits for a frame.
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable"));

    Frames(2);
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update", "a.late"));
}

TEST_F(EngineTest, DetachedTreeWakesOnlyWhenAddedToTheScene)
{
    auto tree = GameObject::Create("root");
    // The child's probe is added before the root's, yet the root wakes first below: the order
    // follows the tree and not the order of adding.
    tree->CreateChild("child").AddComponent<Probe>(journal, "child");
    tree->AddComponent<Probe>(journal, "root");
    EXPECT_TRUE(journal.empty());

    Scene().AddRoot(std::move(tree));
    EXPECT_THAT(journal, ElementsAre("root.awake", "root.enable", "child.awake", "child.enable"));
}

TEST_F(EngineTest, ComponentEnabledMidFrameStartsNextFrameBeforeItsFirstUpdate)
{
    auto& late = Scene().CreateRoot("late");
    auto& lateProbe = late.AddComponent<Probe>(journal, "late");
    // By now the component has woken and been enabled once, but it has not started, because no
    // frame has run.
    lateProbe.SetEnabled(false);

    auto& trigger = Scene().CreateRoot("trigger");
    auto& probe = trigger.AddComponent<Probe>(journal, "trigger");
    probe.onUpdate = [&] {
        lateProbe.SetEnabled(true);
        // Clearing the hook makes this a one-time action; the second frame must not enable the
        // component again.
        probe.onUpdate = nullptr;
    };
    Frames(1);
    journal.clear();

    Frames(1);
    // The late component starts before anything updates in the frame after its enabling.
    EXPECT_THAT(journal, ElementsAre("late.start", "trigger.update", "late.update", "trigger.late", "late.late"));
}

TEST_F(EngineTest, ComponentEnabledDuringStartStartsInTheSameFrame)
{
    // Created first but enabled again last, which puts it behind "first" in the update order.
    auto& second = Scene().CreateRoot("second").AddComponent<Probe>(journal, "second");
    second.SetEnabled(false);
    auto& first = Scene().CreateRoot("first").AddComponent<Probe>(journal, "first");
    first.onStart = [&] { second.SetEnabled(true); };
    journal.clear();

    Frames(1);
    // Updates run in the order components were enabled.
    EXPECT_THAT(journal,
                ElementsAre("first.start", "second.enable", "second.start", "first.update", "second.update",
                            "first.late", "second.late"));
}

TEST_F(EngineTest, DisableComesBeforeDestroyAndDestructionIsDeferred)
{
    auto& object = Scene().CreateRoot("a");
    // The child's probe is enabled before the parent's, so it updates first. Shutdown follows the
    // tree instead: parent before child, with both disables done before either destroy.
    object.CreateChild("child").AddComponent<Probe>(journal, "child");
    auto& probe = object.AddComponent<Probe>(journal, "a");
    // Watches the probe without keeping it alive, so it can show when the component is really
    // gone.
    Ref<Probe> ref(&probe);
    Frames(1);
    journal.clear();

    probe.onUpdate = [&] {
        engine->Destroy(object);
        EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    };
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal,
                ElementsAre("child.update", "a.update", "child.late", "a.late", "a.disable", "child.disable",
                            "a.destroy", "child.destroy"));
    EXPECT_EQ(Scene().RootCount(), 0u);
}

TEST_F(EngineTest, DeactivatingStopsStepsAndReactivatingDoesNotStartAgain)
{
    auto& object = Scene().CreateRoot("a");
    object.AddComponent<Probe>(journal, "a");
    Frames(1);
    object.SetActive(false);
    Frames(1);
    object.SetActive(true);
    Frames(1);
    // The frame run while inactive adds nothing, and after the second a.enable there is no
    // a.start.
    EXPECT_THAT(journal,
                ElementsAre("a.awake", "a.enable", "a.start", "a.update", "a.late", "a.disable", "a.enable", "a.update",
                            "a.late"));
}

TEST_F(EngineTest, ObjectCreatedInactiveWakesOnFirstActivation)
{
    auto tree = GameObject::Create("a");
    // Set before the tree joins the scene; an active tree would wake inside AddRoot.
    tree->SetActive(false);
    tree->AddComponent<Probe>(journal, "a");
    auto& object = Scene().AddRoot(std::move(tree));
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable"));
}

TEST_F(EngineTest, SceneLoadReplacesObjectsAndNotifiesAfterTheNewSceneIsLive)
{
    engine->RegisterScene("One", [&](Platform::Scene& s) { s.CreateRoot("one").AddComponent<Probe>(journal, "one"); });
    engine->RegisterScene("Two", [&](Platform::Scene& s) { s.CreateRoot("two").AddComponent<Probe>(journal, "two"); });
    std::vector<std::string> loaded;
    // Subscribed before the first load, so both scene names are expected in loaded. The journal
    // entry shows where the notice falls among the component steps.
    engine->SceneLoaded.AddFunction([&](const std::string& name) {
        loaded.push_back(name);
        journal.push_back("loaded " + name);
    });

    ASSERT_TRUE(engine->LoadSceneImmediately("One"));
    auto& kept = Scene().CreateRoot("kept");
    kept.AddComponent<Probe>(journal, "kept");
    // Marks the object to survive the load. The first entries checked below hold no kept.disable,
    // and it can still be found at the end.
    engine->DontDestroyOnLoad(kept);
    Ref<GameObject> one(engine->FindObject("one"));
    ASSERT_TRUE(one);
    journal.clear();

    ASSERT_TRUE(engine->LoadScene("Two"));
    EXPECT_TRUE(one) << "the load waits for the next frame";
    // The old scene's objects go at the start of this frame, then the new ones wake, then the
    // notice is sent.
    Frames(1);
    EXPECT_FALSE(one);
    EXPECT_EQ(engine->ActiveSceneName(), "Two");
    EXPECT_THAT(loaded, ElementsAre("One", "Two"));
    // Compares the first five entries and leaves open what the rest of the frame writes after the
    // load.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 5),
                ElementsAre("one.disable", "one.destroy", "two.awake", "two.enable", "loaded Two"));
    EXPECT_NE(engine->FindObject("kept"), nullptr);
    EXPECT_FALSE(engine->LoadScene("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene not found: Missing"), 1);
}

TEST_F(EngineTest, TemplatesBuildNewTreesWhoseCreationStepsRunAtOnce)
{
    // The builder captures the journal by reference, so the probes of each copy write to the same
    // list.
    engine->RegisterTemplate("Things/Thing", [&] {
        auto root = GameObject::Create("Thing");
        root->AddComponent<Probe>(journal, "thing");
        root->CreateChild("bg").CreateChild("logo");
        return root;
    });
    // An unknown path gives null and no exception, so callers have to check the result before
    // passing it to Instantiate.
    ASSERT_EQ(engine->LoadTemplate("Things/Missing"), nullptr);
    const Template* thing = engine->LoadTemplate("Things/Thing");
    ASSERT_NE(thing, nullptr);

    auto& first = engine->Instantiate(*thing);
    EXPECT_THAT(journal, ElementsAre("thing.awake", "thing.enable"));
    auto& parent = Scene().CreateRoot("parent");
    auto& second = engine->Instantiate(*thing, &parent);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.Parent(), &parent);
    // The path is relative to the object searched and leaves out its own name.
    EXPECT_NE(second.Find("bg/logo"), nullptr);
    EXPECT_EQ(second.Find("bg/missing"), nullptr);
}

TEST_F(EngineTest, LookupsByTypeNameAndPath)
{
    auto& root = Scene().CreateRoot("root");
    auto& hidden = root.CreateChild("hidden");
    auto& hiddenProbe = hidden.AddComponent<Probe>(journal, "hidden");
    hidden.SetActive(false);
    // CreateChild returns the new child, so this variable is the object named "deep" and not the
    // one named "shown".
    auto& shown = root.CreateChild("shown").CreateChild("deep");
    auto& shownProbe = shown.AddComponent<Probe>(journal, "deep");

    // Without the flag, inactive objects are skipped; with true, the hidden probe is found first
    // because its object comes earlier in the tree.
    EXPECT_EQ(engine->FindObjectOfType<Probe>(), &shownProbe);
    EXPECT_EQ(engine->FindObjectOfType<Probe>(true), &hiddenProbe);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &shownProbe);
    // The search begins at the object itself, so its own probe is the answer.
    EXPECT_EQ(shown.GetComponentInParent<Probe>(), &shownProbe);
    EXPECT_EQ(engine->FindObject("deep"), &shown);
    EXPECT_EQ(engine->FindObject("hidden"), nullptr) << "only active objects are found by name";
    EXPECT_EQ(root.Find("shown/deep"), &shown);
    EXPECT_EQ(engine->FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(EngineTest, WorldPositionFollowsParentsAndReparentingKeepsIt)
{
    auto& parent = Scene().CreateRoot("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    auto& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 1, 0});
    // Parent position plus scaled local position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.Position(), Vector3(12, 2, 0));

    child.SetPosition({0, 0, 0});
    // The inverse of the sum above: (0 - 10) / 2 = -5 on x.
    EXPECT_EQ(child.LocalPosition(), Vector3(-5, 0, 0));

    child.SetPosition({4, 4, 0});
    // Without a parent the child becomes a root of the scene. Its world position and scale are
    // carried over, so the scale of 2 it had inherited stays visible.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Position(), Vector3(4, 4, 0));
    EXPECT_EQ(child.LossyScale(), Vector3(2, 2, 1));
    EXPECT_EQ(Scene().RootCount(), 2u);
}

TEST_F(EngineTest, RefsReadEmptyAfterComponentDestruction)
{
    auto& object = Scene().CreateRoot("a");
    auto& probe = object.AddComponent<Probe>(journal, "a");
    Ref<Probe> ref(&probe);
    Ref<GameObject> objectRef(&object);
    engine->Destroy(probe);
    // Destroying a component is deferred like destroying an object: the reference still reads
    // until the frame has ended.
    EXPECT_EQ(ref.Get(), &probe);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndArrives)
{
    float velocity = 0;
    float value = 0;
    float previous = 0;
    // 120 steps of 1/60 s make 2 s, ten times the smoothing time. The velocity is passed by
    // reference and carries over from step to step.
    for (int i = 0; i < 120; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // One step of the critically damped spring: omega = 10, x = 1/6.
    velocity = 0;
    // Here omega is 2 / 0.2 = 10, and x is omega times the time step. The decay comes to about
    // 0.8467, so the first step from 0 towards 1 is about 0.0122.
    const float x = 10.0f / 60.0f;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float step = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(step, 1.0f - (1.0f + x) * decay, 1e-6f);
}

} // namespace
} // namespace EngineTest
