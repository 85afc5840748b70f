/*
 * Checks when a listener raises orientation events as the screen size changes, and which
 * orientation each event carries. The fixture starts at 1080 x 1920, so the opening state is
 * portrait. Tests hook a recorder to the static OrientationChange event, create a listener, change
 * Screen's size and step frames by hand. Those interested in later changes run two frames first,
 * so the opening announcement is over before the measured change.
 */
#include "app/OrientationListener.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"
#include "support/FakeDeviceServices.h"
#include "support/Probe.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace OrientationListenerTest {
namespace {

using namespace Platform;
using Quorvel::Utils::OrientationListener;
using Orientation = OrientationListener::Orientation;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OrientationListenerTest : public TestSupport::EngineFixture {
protected:
    OrientationListenerTest()
    {
        auto services = std::make_unique<Testing::FakeDeviceServices>();
        // Keep the raw pointer before the move: Device owns the fake afterwards, and the tests
        // still read its flags through this pointer.
        device = services.get();
        Device::Get().SetServices(std::move(services));
        Screen::Get().SetSize(1080, 1920);
    }
    // The event is static and the recorder captures this, so it has to be removed before the
    // fixture goes, or a later event would write into a destroyed vector.
    ~OrientationListenerTest() override { Unsubscribe(); }

    void Subscribe()
    {
        subscription = OrientationListener::OrientationChange.AddFunction(
            [this](Orientation orientation) { events.push_back(orientation); });
    }
    void Unsubscribe()
    {
        // Zero means no subscription, so a test that never subscribed removes nothing here.
        if (subscription != 0) {
            OrientationListener::OrientationChange.RemoveFunction(subscription);
            subscription = 0;
        }
    }
    OrientationListener& CreateListener()
    {
        return Scene().CreateRoot("orientation").AddComponent<OrientationListener>();
    }

    Testing::FakeDeviceServices* device = nullptr;
    std::vector<Orientation> events;
    int subscription = 0;
};

TEST_F(OrientationListenerTest, CreationTurnsOnAutomaticRotation)
{
    CreateListener();
    EXPECT_TRUE(device->autoRotation);
}

TEST_F(OrientationListenerTest, NewListenerAnnouncesTheCurrentOrientationInTheFrameAfterItsCreation)
{
    Subscribe();
    std::vector<std::string> journal;
    auto& creator = Scene().CreateRoot("creator").AddComponent<TestSupport::Probe>(journal, "creator");
    bool created = false;
    // Creating the listener inside an update puts its birth in the middle of a frame. The flag
    // keeps later frames from creating a second one.
    creator.onUpdate = [&] {
        if (!created) {
            created = true;
            CreateListener();
        }
    };

    Frames(1);
    ASSERT_TRUE(created);
    EXPECT_THAT(events, IsEmpty()) << "nothing in the frame of its creation";

    Frames(1);
    EXPECT_THAT(events, ElementsAre(Orientation::PORTRAIT));

    Frames(5);
    EXPECT_THAT(events, ElementsAre(Orientation::PORTRAIT));

    // The probe writes to the journal in its last steps: let it go while the journal lives.
    engine->Destroy(creator.GetGameObject());
    Frames(1);
}

TEST_F(OrientationListenerTest, TurningThePhoneRaisesOneLandscapeEventAndNoneWhileTheSizeStays)
{
    Subscribe();
    CreateListener();
    Frames(2);
    events.clear();

    Screen::Get().SetSize(1920, 1080);
    Frames(1);
    EXPECT_THAT(events, ElementsAre(Orientation::LANDSCAPE));

    Frames(10);
    EXPECT_THAT(events, ElementsAre(Orientation::LANDSCAPE));
}

TEST_F(OrientationListenerTest, OrientationFollowsTheLongerSide)
{
    struct Case {
        int width;
        int height;
        Orientation expected;
    };
    const Case cases[] = {
        {1920, 1080, Orientation::LANDSCAPE},
        {1080, 1920, Orientation::PORTRAIT},
        {1000, 1000, Orientation::PORTRAIT}, // square counts as portrait
        {1001, 1000, Orientation::LANDSCAPE},
        // A change of size that keeps the shape is still announced.
        {1280, 720, Orientation::LANDSCAPE},
    };
    Subscribe();
    CreateListener();
    Frames(2);
    // Each case starts from the size the one before left behind. The last goes from 1001 x 1000 to
    // 1280 x 720, landscape both times, and still expects one event.
    for (const Case& c : cases) {
        events.clear();
        Screen::Get().SetSize(c.width, c.height);
        Frames(1);
        EXPECT_THAT(events, ElementsAre(c.expected)) << c.width << " x " << c.height;
    }
}

TEST_F(OrientationListenerTest, ChangeWithoutListenersIsRecordedNotAnnouncedLater)
{
    CreateListener();
    Frames(2);
    Screen::Get().SetSize(1920, 1080);
    // With nobody subscribed, this frame still takes in the new size, so the three frames after
    // Subscribe have no difference left to report.
    Frames(1);

    Subscribe();
    Frames(3);
    EXPECT_THAT(events, IsEmpty());

    Screen::Get().SetSize(1080, 1920);
    Frames(1);
    EXPECT_THAT(events, ElementsAre(Orientation::PORTRAIT));
}

TEST_F(OrientationListenerTest, ManualCheckAnnouncesAtOnce)
{
    Subscribe();
    auto& listener = CreateListener();
    Frames(2);
    events.clear();

    Screen::Get().SetSize(1920, 1080);
    // The event is raised inside this call, so the record is checked before another frame runs.
    listener.CheckOrientationManual();
    EXPECT_THAT(events, ElementsAre(Orientation::LANDSCAPE));

    // The frame's own check then sees nothing new.
    Frames(1);
    EXPECT_THAT(events, ElementsAre(Orientation::LANDSCAPE));
}

} // namespace
} // namespace OrientationListenerTest
