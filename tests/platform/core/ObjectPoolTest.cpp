/*
 * Takes pooled objects through spawning, recycling, spawning again and the loss of their scene.
 * The fixture registers a template whose probe writes to a journal, so counting awake and enable
 * entries tells a reused instance from a newly built one.
 */
#include "platform/core/ObjectPool.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace ObjectPoolTest {
namespace {

using namespace Platform;

class ObjectPoolTest : public TestSupport::EngineFixture {
protected:
    ObjectPoolTest()
    {
        engine->RegisterTemplate("Label", [this] {
            auto root = GameObject::Create("Label");
            root->AddComponent<TestSupport::Probe>(journal, "label");
            return root;
        });
        label = engine->LoadTemplate("Label");
    }
    // The engine belongs to the base class and would otherwise be destroyed after journal, which
    // the probes write to. Resetting it here keeps the journal alive while the objects are torn
    // down.
    ~ObjectPoolTest() override { engine.reset(); }

    std::vector<std::string> journal;
    const Template* label = nullptr;
};

TEST_F(ObjectPoolTest, RecycledInstancesAreReusedAndReactivated)
{
    GameObject& first = ObjectPool::Spawn(*label, {1, 2, 3});
    EXPECT_EQ(first.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(journal.front(), "label.awake") << "the creation step sees the spawn position already set";

    ObjectPool::Recycle(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(ObjectPool::Get().PooledCount(*label), 1u);

    auto& parent = Scene().CreateRoot("parent");
    parent.SetLocalPosition({10, 0, 0});
    GameObject& again = ObjectPool::Spawn(*label, parent);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(again.Parent(), &parent);
    // The earlier spawn position (1, 2, 3) is not kept: under a parent the instance sits at the
    // parent's own position.
    EXPECT_EQ(again.Position(), Vector3(10, 0, 0));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "label.awake"), 1);
    // One awake but two enables show that the second spawn reactivated the old object instead of
    // building another.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "label.enable"), 2);

    GameObject& second = ObjectPool::Spawn(*label, {0, 0, 0});
    EXPECT_NE(&second, &first) << "an instance in use is never handed out twice";
}

TEST_F(ObjectPoolTest, InstancesGoneWithTheirSceneAreForgotten)
{
    engine->RegisterScene("Next", [](Platform::Scene&) {});
    ObjectPool::Recycle(ObjectPool::Spawn(*label, {0, 0, 0}));
    engine->LoadSceneImmediately("Next");
    EXPECT_EQ(ObjectPool::Get().PooledCount(*label), 0u);
    GameObject& fresh = ObjectPool::Spawn(*label, {0, 0, 0});
    EXPECT_TRUE(fresh.ActiveInHierarchy());

    // An object that was not spawned from the template is still deactivated, but it does not enter
    // the template's pool.
    auto& stranger = Scene().CreateRoot("stranger");
    ObjectPool::Recycle(stranger);
    EXPECT_FALSE(stranger.ActiveSelf());
    EXPECT_EQ(ObjectPool::Get().PooledCount(*label), 0u);
}

} // namespace
} // namespace ObjectPoolTest
