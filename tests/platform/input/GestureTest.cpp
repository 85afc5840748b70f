/*
 * Drives touches and keys through the engine's input path and checks what comes out. Touches are
 * injected in screen pixels, reach box colliders under a camera that carries a mouse and a
 * touch-screen source, and gestures on those colliders raise events. Most tests turn these events
 * into text lines in one shared list, so an expected list fixes which gestures report, for which
 * touch ids and in what order. The fixture's set-up has to run before a touch goes in, as the
 * pixel positions count on its screen size and camera.
 */
#include "platform/input/Gesture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace GestureTest {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// A 1000 x 1000 pixel screen over a camera at the origin with half-height 5: 100 pixels per unit.
class GestureTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        Screen::Get().SetSize(1000, 1000);
        auto& camera = Scene().CreateRoot("camera");
        camera.AddComponent<Camera>().orthographicSize = 5;
        camera.AddComponent<InputSource>(InputSource::Kind::Mouse);
        // Fingers depend on this source: with it disabled, a touch such as id 3 is dropped.
        camera.AddComponent<InputSource>(InputSource::Kind::TouchScreen).disableOnOtherPlatforms = false;
    }

    // The box reaches one unit to each side of the centre, so a pad at (0, 0) covers -1 to 1 on
    // both axes and a touch at (3, 3) misses it.
    GameObject& Target(const char* name, Vector2 worldCenter, GameObject* parent = nullptr)
    {
        auto& object = parent ? parent->CreateChild(name) : Scene().CreateRoot(name);
        object.SetPosition(worldCenter);
        object.AddComponent<BoxCollider2D>().size = {2, 2};
        return object;
    }

    // G is deduced from the class that declares the event, so the event passed in also picks the
    // component type. The gesture is returned for tests that change its settings. The handler
    // holds the fixture's pointer and must not run after the fixture is gone.
    template <class G>
    G& Watch(GameObject& object, Event<Gesture&> G::*event, const std::string& label)
    {
        auto* gesture = object.GetComponent<G>();
        // Several events of one gesture type on an object share one component. With a second
        // component, the threshold set through the gesture watched for PanStarted would not apply
        // to the one watched for Panned.
        if (!gesture) {
            gesture = &object.AddComponent<G>();
        }
        (gesture->*event).AddFunction([this, label](Gesture& g) {
            // The ids are read while the event runs, so a line shows the touches held at that
            // moment: "panned 1 2" is one report with two touches.
            std::string line = label;
            for (const auto& touch : g.ActiveTouches()) {
                // Not " " + std::to_string(...): GCC 12 at -O3 flags that with a false -Wrestrict.
                line += ' ';
                line += std::to_string(touch.id);
            }
            reports.push_back(line);
        });
        return *gesture;
    }

    /// Screen pixels for a world point.
    static Vector2 At(float x, float y) { return {500 + x * 100, 500 + y * 100}; }
    // Id 0 is the mouse and the higher ids used here are fingers; the source tests depend on that
    // split. A point such as (0.05, 0) goes in as pixel (505, 500).
    void Down(int id, float x, float y) { Input::Get().InjectTouch(id, TouchPhase::Began, At(x, y)); }
    void Move(int id, float x, float y) { Input::Get().InjectTouch(id, TouchPhase::Moved, At(x, y)); }
    void Up(int id, float x, float y) { Input::Get().InjectTouch(id, TouchPhase::Ended, At(x, y)); }

    std::vector<std::string> reports;
};

TEST_F(GestureTest, PressPanPastTheThresholdAndRelease)
{
    auto& pad = Target("pad", {0, 0});
    Watch(pad, &PressGesture::Pressed, "press");
    Watch(pad, &ReleaseGesture::Released, "release");
    auto& pan = Watch(pad, &PanGesture::PanStarted, "started");
    Watch(pad, &PanGesture::Panned, "panned");
    Watch(pad, &PanGesture::PanCompleted, "completed");
    pan.threshold = 10;

    Down(0, 0, 0);
    Move(0, 0.05f, 0); // 5 pixels: below the threshold
    Move(0, 0.2f, 0);  // 20 pixels: the pan starts with this move
    Move(0, 0.3f, 0);
    Up(0, 0.3f, 0);
    // The first move adds no line, the second adds both "started" and "panned", and the third adds
    // "panned" alone. On lifting, the release comes before the pan's completion.
    EXPECT_THAT(reports, ElementsAre("press 0", "started 0", "panned 0", "panned 0", "release 0", "completed 0"));
}

TEST_F(GestureTest, ReportsGiveTheHitUnderTheTouch)
{
    auto& pad = Target("pad", {2, 1});
    auto& press = pad.AddComponent<PressGesture>();
    TouchHit hit;
    press.Pressed.AddFunction([&](Gesture& g) { hit = g.GetScreenPositionHitData(); });
    // The pad covers x 1 to 3 and y 0 to 2, so this point is inside but off centre. A hit that
    // gave the pad's centre instead of the touched point would fail the checks below.
    Down(0, 2.5f, 1.25f);
    EXPECT_TRUE(hit.isHit2D);
    EXPECT_EQ(hit.target, &pad);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-4f);

    // A miss still carries the world point under the pixel: At(40, 40) is pixel (4500, 4500),
    // which maps back to 40 on each axis.
    const TouchHit miss = Input::HitAt(At(40, 40));
    EXPECT_FALSE(miss.isHit2D);
    EXPECT_NEAR(miss.point.x, 40, 1e-3f);
}

TEST_F(GestureTest, TouchesThatBeginOutsideReachNoGesture)
{
    auto& pad = Target("pad", {0, 0});
    Watch(pad, &PressGesture::Pressed, "press");
    Watch(pad, &ReleaseGesture::Released, "release");
    // Where a touch begins decides which gestures get it. This one starts clear of the pad, then
    // moves onto it and lifts there, and neither the press nor the release reports.
    Down(0, 3, 3);
    Move(0, 0, 0);
    Up(0, 0, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GestureTest, IgnoreChildrenSkipsTouchesThatBeganOnAChild)
{
    auto& list = Target("list", {0, 0});
    list.GetComponent<BoxCollider2D>()->size = {10, 10};
    auto& button = Target("button", {0, 0}, &list);
    // The button shares the list's centre and differs only in depth, so a touch at the origin lies
    // over both boxes and is expected to count as the button's.
    button.SetLocalPosition({0, 0, -1});
    Watch(list, &PressGesture::Pressed, "list press").ignoreChildren = true;
    // The pan keeps the default for ignoreChildren, so it follows a touch that began on the button
    // while the list's press skips the same touch.
    Watch(list, &PanGesture::Panned, "list panned");
    Watch(button, &PressGesture::Pressed, "button press");

    Down(0, 0, 0); // on the button, a child of the list
    Move(0, 0.5f, 0);
    Up(0, 0.5f, 0);
    // Three units out is past the button's edge at 1 but within the list's edge at 5.
    Down(0, 3, 3); // on the list itself
    EXPECT_THAT(reports, ElementsAre("button press 0", "list panned 0", "list press 0"));
}

TEST_F(GestureTest, TwoTouchesAtOnceEachPressAndCombinedReleaseWaitsForTheLast)
{
    auto& pad = Target("pad", {0, 0});
    Watch(pad, &PressGesture::Pressed, "press");
    Watch(pad, &ReleaseGesture::Released, "release");
    Down(1, -0.5f, 0);
    Down(2, 0.5f, 0);
    Up(1, -0.5f, 0);
    Up(2, 0.5f, 0);
    // Lifting touch 1 gives no line because touch 2 is still down. The one combined report comes
    // with the last lift and names just the touch that ended it.
    EXPECT_THAT(reports, ElementsAre("press 1", "press 2", "release 2"));

    reports.clear();
    pad.GetComponent<ReleaseGesture>()->combineTouches = false;
    Down(1, -0.5f, 0);
    Down(2, 0.5f, 0);
    Up(1, -0.5f, 0);
    Up(2, 0.5f, 0);
    EXPECT_THAT(reports, ElementsAre("press 1", "press 2", "release 1", "release 2"));
}

TEST_F(GestureTest, SeparatePansFollowEachTouchAndCombinedPansListThemAll)
{
    auto& pad = Target("pad", {0, 0});
    auto& pan = Watch(pad, &PanGesture::Panned, "panned");
    pan.combineTouches = false;
    Down(1, -0.5f, 0);
    Down(2, 0.5f, 0);
    // Half a unit is 50 pixels, enough to pan with the default threshold.
    Move(1, -0.5f, 0.5f);
    Move(2, 0.5f, 0.5f);
    EXPECT_THAT(reports, ElementsAre("panned 1", "panned 2"));
    // Both touches must be up before the setting changes, so that the second half starts with none
    // held. The list is cleared after the lifts to drop whatever they report.
    Up(1, 0, 0);
    Up(2, 0, 0);

    reports.clear();
    pan.combineTouches = true;
    Down(1, -0.5f, 0);
    Down(2, 0.5f, 0);
    Move(2, 0.5f, 0.5f);
    // Touch 1 never moved, yet the combined report lists it, since it is held by the same pan.
    EXPECT_THAT(reports, ElementsAre("panned 1 2"));
}

TEST_F(GestureTest, APanDisabledMidPanReportsNothingMore)
{
    auto& pad = Target("pad", {0, 0});
    auto& pan = Watch(pad, &PanGesture::Panned, "panned");
    Watch(pad, &PanGesture::PanCompleted, "completed");
    Down(0, 0, 0);
    Move(0, 0.5f, 0);
    // Disabling lets go of the touch for good. Enabling the gesture again while the finger is
    // still down does not pick it up, so neither the later moves nor the lift report, and no
    // "completed" line appears.
    pan.SetEnabled(false);
    Move(0, 0.6f, 0);
    pan.SetEnabled(true);
    Move(0, 0.9f, 0);
    Up(0, 0.9f, 0);
    EXPECT_THAT(reports, ElementsAre("panned 0"));

    // A touch that begins after re-enabling is followed again.
    Down(0, 0, 0);
    Move(0, 0.5f, 0);
    // The first line is left from the earlier touch, as the list was not cleared. The new touch
    // stays down, so it adds no completion.
    EXPECT_THAT(reports, ElementsAre("panned 0", "panned 0"));
}

TEST_F(GestureTest, PansSharingATouchExcludeEachOtherUnlessFriendly)
{
    auto& list = Target("list", {0, 0});
    list.GetComponent<BoxCollider2D>()->size = {10, 10};
    auto& button = Target("button", {0, 0}, &list);
    auto& listPan = Watch(list, &PanGesture::Panned, "list");
    auto& buttonPan = Watch(button, &PanGesture::Panned, "button");

    Down(0, 0, 0);
    Move(0, 0.5f, 0);
    Up(0, 0.5f, 0);
    EXPECT_THAT(reports, ElementsAre("button 0")) << "the deepest pan takes the touch";

    reports.clear();
    // One call on one of the two pans is enough for both to report. The deeper object's pan still
    // comes first.
    listPan.AddFriendlyGesture(buttonPan);
    Down(0, 0, 0);
    Move(0, 0.5f, 0);
    EXPECT_THAT(reports, ElementsAre("button 0", "list 0"));
}

TEST_F(GestureTest, TheMouseSourceTakesOnlyTheMouseAndTheTouchSourceTakesBoth)
{
    // Relies on the camera being the first root and on the order in which set-up added the
    // sources: index 0 is the mouse, index 1 the touch screen.
    auto sources = Scene().Roots()[0]->GetComponents<InputSource>();
    sources[1]->SetEnabled(false);
    auto& pad = Target("pad", {0, 0});
    Watch(pad, &PressGesture::Pressed, "press");
    Down(3, 0, 0);
    Down(0, 0, 0);
    EXPECT_THAT(reports, ElementsAre("press 0"));
    Up(0, 0, 0);

    reports.clear();
    sources[0]->SetEnabled(false);
    sources[1]->SetEnabled(true);
    // Finger 3 was never lifted in the first half, so a fresh id is used here.
    Down(4, 0, 0);
    Down(0, 0, 0);
    EXPECT_THAT(reports, ElementsAre("press 4", "press 0")) << "a touch-screen laptop still has its mouse";
}

TEST_F(GestureTest, AFingerNoSourceTakesIsDroppedWithOneLineInTheLog)
{
    Scene().Roots()[0]->GetComponents<InputSource>()[1]->SetEnabled(false);
    auto& pad = Target("pad", {0, 0});
    Watch(pad, &PressGesture::Pressed, "press");
    // Repeating the same finger shows that the warning is given once per touch id, not once per
    // touch. Finger 5 then gets a line of its own.
    for (int i = 0; i < 3; ++i) {
        Down(3, 0, 0);
        Up(3, 0, 0);
    }
    Down(5, 0, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Touch 3 ignored: no input source takes it"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Touch 5 ignored: no input source takes it"), 1);
}

TEST_F(GestureTest, BackKeyIsReportedForOneFrame)
{
    Input::Get().InjectKey(Key::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // Passing a frame ends the "went down" state but not the "is held" state. The release works
    // the same way, with GetKeyUp true until the next frame.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::Get().InjectKey(Key::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(GestureTest, LaterHandlersOfAReportStillSeeItsTouchesWhenAnEarlierOneDeactivatesTheObject)
{
    auto& pad = Target("pad", {0, 0});
    auto& press = pad.AddComponent<PressGesture>();
    // Handlers run in the order they were added, so the object is already inactive when the second
    // one asks for the touches. The running report has to keep its touches until the last handler
    // is done.
    press.Pressed.AddFunction([&](Gesture&) { pad.SetActive(false); });
    // Starting from 0 makes the test fail too if the second handler is never called.
    std::size_t seen = 0;
    press.Pressed.AddFunction([&](Gesture& g) { seen = g.ActiveTouches().size(); });
    Down(0, 0, 0);
    EXPECT_EQ(seen, 1u);
}

} // namespace
} // namespace GestureTest
