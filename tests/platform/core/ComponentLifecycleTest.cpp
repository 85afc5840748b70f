/*
 * Checks which stage changes a component's lifecycle accepts, first on a bare ComponentLifecycle
 * and then on a component run by the engine. The pair test brings a fresh lifecycle to a stage
 * through At, tries one move and compares the answer with Allowed. A change to the rules therefore
 * has to be made in Allowed and, where a route is affected, in the paths inside At. The engine
 * test gives a StageWitness a journal and reads back which stage was current while its steps ran.
 */
#include "platform/core/ComponentLifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ComponentLifecycleTest {
namespace {

using Platform::ComponentLifecycle;
using Stage = Platform::ComponentStage;
using Step = Platform::ComponentStep;

// Has to list the whole enum: the pair test loops over this array for both ends of a move, so a
// stage left out here would go untested.
constexpr std::array AllStages{Stage::Created,  Stage::Awake,      Stage::Enabled,
                               Stage::Disabled, Stage::Destroying, Stage::Destroyed};

std::string Name(Stage stage)
{
    switch (stage) {
    case Stage::Created: return "Created";
    case Stage::Awake: return "Awake";
    case Stage::Enabled: return "Enabled";
    case Stage::Disabled: return "Disabled";
    case Stage::Destroying: return "Destroying";
    case Stage::Destroyed: return "Destroyed";
    }
    // Reached for a value that matches no enumerator. The switch has no default label, so a
    // compiler can warn when a new stage is not handled.
    return "?";
}

// The only moves a component makes, and the step each runs; every other pair is refused.
const std::map<std::pair<Stage, Stage>, Step> Allowed{
    {{Stage::Created, Stage::Awake}, Step::Awake},
    {{Stage::Created, Stage::Destroying}, Step::None}, // never woke: no destruction step
    {{Stage::Awake, Stage::Enabled}, Step::OnEnable},
    {{Stage::Awake, Stage::Destroying}, Step::OnDestroy},
    {{Stage::Enabled, Stage::Disabled}, Step::OnDisable},
    {{Stage::Disabled, Stage::Enabled}, Step::OnEnable},
    {{Stage::Disabled, Stage::Destroying}, Step::OnDestroy},
    {{Stage::Destroying, Stage::Destroyed}, Step::None},
};

// A lifecycle brought to `stage` by allowed moves only.
ComponentLifecycle At(Stage stage)
{
    // Routes start from Created, the stage of a new lifecycle, which is why its path is empty. A
    // stage without an entry makes at() throw.
    static const std::map<Stage, std::vector<Stage>> paths{
        {Stage::Created, {}},
        {Stage::Awake, {Stage::Awake}},
        {Stage::Enabled, {Stage::Awake, Stage::Enabled}},
        {Stage::Disabled, {Stage::Awake, Stage::Enabled, Stage::Disabled}},
        {Stage::Destroying, {Stage::Awake, Stage::Destroying}},
        {Stage::Destroyed, {Stage::Awake, Stage::Destroying, Stage::Destroyed}},
    };
    ComponentLifecycle lifecycle;
    for (Stage next : paths.at(stage)) {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function must return a lifecycle.
        EXPECT_TRUE(lifecycle.MoveTo(next).has_value()) << "path to " << Name(stage);
    }
    EXPECT_EQ(lifecycle.Stage(), stage);
    return lifecycle;
}

TEST(ComponentLifecycle, EveryPairOfStagesIsEitherAnAllowedMoveWithItsStepOrRefused)
{
    // Six stages give 36 pairs. Allowed names 8 of them and the other 28 must be refused, among
    // them moves to the stage already held, such as Enabled to Enabled.
    for (Stage from : AllStages) {
        for (Stage to : AllStages) {
            SCOPED_TRACE(Name(from) + " -> " + Name(to));
            // Built anew for each pair, since an accepted move changes the stage the next pair
            // would start from.
            ComponentLifecycle lifecycle = At(from);
            const std::optional<Step> step = lifecycle.MoveTo(to);
            if (const auto it = Allowed.find({from, to}); it != Allowed.end()) {
                // An allowed move without a step answers Step::None, while a refusal is an empty
                // optional. Stopping here keeps the next line from reading an empty one.
                ASSERT_TRUE(step.has_value());
                EXPECT_EQ(*step, it->second);
                EXPECT_EQ(lifecycle.Stage(), to);
            } else {
                EXPECT_FALSE(step.has_value());
                EXPECT_EQ(lifecycle.Stage(), from) << "a refused move leaves the stage as it was";
            }
        }
    }
}

TEST(ComponentLifecycle, EnabledAndDestroyedReadTheStage)
{
    // The flags are {enabled, destroyed}. Destroying already counts as destroyed, before the final
    // stage is reached.
    const std::map<Stage, std::pair<bool, bool>> expected{
        {Stage::Created, {false, false}},  {Stage::Awake, {false, false}},     {Stage::Enabled, {true, false}},
        {Stage::Disabled, {false, false}}, {Stage::Destroying, {false, true}}, {Stage::Destroyed, {false, true}},
    };
    for (const auto& [stage, flags] : expected) {
        SCOPED_TRACE(Name(stage));
        const ComponentLifecycle lifecycle = At(stage);
        EXPECT_EQ(lifecycle.IsEnabled(), flags.first);
        EXPECT_EQ(lifecycle.IsDestroyed(), flags.second);
    }
}

TEST(ComponentLifecycle, StartAndTheDestroyRequestAreRecordedOnce)
{
    ComponentLifecycle lifecycle = At(Stage::Enabled);
    EXPECT_FALSE(lifecycle.Started());
    lifecycle.MarkStarted();
    lifecycle.MoveTo(Stage::Disabled);
    lifecycle.MoveTo(Stage::Enabled);
    EXPECT_TRUE(lifecycle.Started()) << "a re-enabled component does not start again";

    // The first request returns true and a repeat returns false, so a caller can tell whether its
    // request was the one recorded.
    EXPECT_TRUE(lifecycle.RequestDestroy());
    EXPECT_FALSE(lifecycle.RequestDestroy());
    EXPECT_TRUE(lifecycle.DestroyRequested());
    EXPECT_TRUE(lifecycle.IsEnabled()) << "the request waits for the end of the frame";
}

// Records the stage it sees from inside its own steps.
class StageWitness : public Platform::Component {
public:
    // The element type is written in full because inside this class Stage finds the inherited
    // method before the alias above.
    explicit StageWitness(std::vector<Platform::ComponentStage>& journal) : seen(journal) { }

protected:
    void Awake() override { seen.push_back(Stage()); }
    void OnEnable() override { seen.push_back(Stage()); }
    void OnDisable() override { seen.push_back(Stage()); }
    void OnDestroy() override { seen.push_back(Stage()); }

private:
    std::vector<Platform::ComponentStage>& seen;
};

using ComponentLifecycleInEngine = TestSupport::EngineFixture;

TEST_F(ComponentLifecycleInEngine, TheEngineMovesTheStageBeforeEachStepRuns)
{
    std::vector<Stage> seen;
    auto& object = Scene().CreateRoot("witness");
    // Deactivated before the component is added; on an active object it would wake at once and the
    // Created stage could not be observed.
    object.SetActive(false);
    auto& witness = object.AddComponent<StageWitness>(seen);
    EXPECT_EQ(witness.Stage(), Stage::Created) << "an inactive object does not wake its components";

    object.SetActive(true);
    EXPECT_EQ(witness.Stage(), Stage::Enabled);
    object.SetActive(false);
    EXPECT_EQ(witness.Stage(), Stage::Disabled);
    object.SetActive(true);
    engine->Destroy(object);
    // Runs the deferred destruction while the journal still exists: seen is a local of the test
    // and is gone before the fixture is torn down.
    Frames(1);
    EXPECT_EQ(seen,
              (std::vector{Stage::Awake, Stage::Enabled, Stage::Disabled, Stage::Enabled, Stage::Disabled,
                           Stage::Destroying}));
}

} // namespace
} // namespace ComponentLifecycleTest
