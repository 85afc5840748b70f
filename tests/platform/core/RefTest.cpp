/*
 * Pins down how a Ref may be constructed and when it becomes empty. The static_asserts fix the
 * allowed constructors at compile time; the tests then destroy a target, run a frame and expect an
 * empty handle. Dereferencing an empty handle must end the process with a message naming the
 * target type.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace RefTest {
namespace {

using Platform::Ref;

struct Marker : Platform::Component {
    int value = 7;
};

// Not a tree object: nothing tells when it is gone, so only an owner can bound a handle to it.
struct Interface {
    virtual ~Interface() = default;
    int value = 3;
};
struct Implementation : Platform::Component, Interface { };

static_assert(!std::is_constructible_v<Ref<Interface>, Interface*>, "a non-object target needs its owner");
static_assert(std::is_constructible_v<Ref<Interface>, Interface*, const Platform::Object*>);
static_assert(std::is_constructible_v<Ref<Marker>, Marker*>);
static_assert(std::is_convertible_v<Marker*, Ref<Platform::Component>>, "a derived object converts");

class RefTest : public TestSupport::EngineFixture { };

TEST_F(RefTest, HandleToAnInterfaceEndsWithItsOwner)
{
    auto& object = Scene().CreateRoot("owner");
    auto& owner = object.AddComponent<Implementation>();
    // The first argument is the target, the second the object whose lifetime bounds the handle.
    // Here one component serves as both, seen through two of its bases.
    const Ref<Interface> ref(&owner, &owner);
    EXPECT_EQ(ref->value, 3);

    engine->Destroy(object);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

using RefDeathTest = RefTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has an alias.
TEST_F(RefDeathTest, ArrowOnAHandleWhoseTargetWasDestroyedStopsWithTheTypeName)
{
    auto& object = Scene().CreateRoot("gone");
    const Ref<Marker> ref(&object.AddComponent<Marker>());
    engine->Destroy(object);
    Frames(1);
    ASSERT_FALSE(ref);

    // The doubled backslashes make the parentheses literal, since the expected message is a
    // regular expression.
    EXPECT_DEATH((void)ref->value, "Empty Ref<RefTest::\\(anonymous namespace\\)::Marker> dereferenced");
}

TEST_F(RefDeathTest, StarOnAHandleNeverSetStops)
{
    const Ref<Platform::GameObject> never;
    EXPECT_DEATH((void)(*never).Name(), "Empty Ref<Platform::GameObject> dereferenced");
}

} // namespace
} // namespace RefTest
