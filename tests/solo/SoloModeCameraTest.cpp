// The solo-mode view on a 16:9 screen: its size for the layout and the banner, its clamp to the neck
// picture, its glides to frets on the step buttons' requests and the events around them.

#include "platform/input/Gesture.h"
#include "solo/SoloModeFixture.h"
#include "solo/SoloModeGUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace SoloModeCameraTest {
namespace {

using Quorvel::Guitar::SoloModeGUIManager;
using Moves = Quorvel::Guitar::SoloModeCamera::CameraMovesTypes;
using Direction = Quorvel::Guitar::SoloModeCamera::CameraMoveDirection;
using GuiStates = SoloModeGUIManager::GuiStates;

constexpr float Aspect = 16.0f / 9.0f;
constexpr float HalfNeckWidth = 30.71f;
constexpr float HalfNeckHeight = 3.415f;
// Half of what the toolbar takes in the normal layout. The view grows by this much above and below
// its centre and the centre rises by the same, so the bottom edge stays on the neck's: 0.07 -
// (0.07 + 3.415) = -3.415.
constexpr float NormalToolbarHalf = 0.07f;

class SoloModeCameraTest : public TestSupport::SoloModeFixture {
protected:
    SoloModeCameraTest()
    {
        // Counts alone can't show order, so start and stop also append a word to events; the tests
        // compare against "start stop ", trailing space included.
        startId = SoloModeCamera::OnCameraStartMoving.AddFunction([this] {
            ++starts;
            events += "start ";
        });
        stopId = SoloModeCamera::OnCameraStopMoving.AddFunction([this] {
            ++stops;
            events += "stop ";
        });
        sizeId = SoloModeCamera::OnCameraSizeChange.AddFunction([this] { ++sizeChanges; });
    }
    // The callbacks capture this and the events are shared by the class, so each id must be
    // removed before the fixture goes.
    ~SoloModeCameraTest() override
    {
        SoloModeCamera::OnCameraStartMoving.RemoveFunction(startId);
        SoloModeCamera::OnCameraStopMoving.RemoveFunction(stopId);
        SoloModeCamera::OnCameraSizeChange.RemoveFunction(sizeId);
    }

    static SoloModeGUIManager& Gui() { return *Platform::Engine::Get().FindObjectOfType<SoloModeGUIManager>(); }
    // ChangeUIMode takes no target and toggles, so it is called only when the current layout
    // differs; a call made regardless would leave the wanted layout.
    void UseLayout(GuiStates state)
    {
        if (Gui().CurrentGuiState() != state) {
            Gui().ChangeUIMode();
        }
    }
    /// The view's half-width for a half-height on this screen.
    static float HalfWidth(float h) { return h * Aspect; }
    void ResetCounts()
    {
        starts = stops = sizeChanges = 0;
        events.clear();
    }

    int starts = 0;
    int stops = 0;
    int sizeChanges = 0;
    /// The start and stop events in the order they came.
    std::string events;

private:
    int startId = 0;
    int stopId = 0;
    int sizeId = 0;
};

// Loads the scene itself, because OpenSolo would run the glide to its end and clear the log before
// anything could be checked.
TEST_F(SoloModeCameraTest, TheOpeningGlideRunsFromTheMiddleToFretTwelveAndEndsThereExactlyWithOnlyAStop)
{
    engine->LoadSceneImmediately(std::string(GameManager::SceneName(Scenes::SoloModeScene)));
    EXPECT_EQ(log.Count(Platform::LogLevel::Debug, "initCameraSize: 12.14222"), 1);
    Frames(3);
    EXPECT_GT(CameraX(), 0.0f);
    EXPECT_LT(CameraX(), Centre(12)) << "a glide, not a jump";
    EXPECT_TRUE(Camera().IsMoving());
    RunFor(2);
    EXPECT_FALSE(Camera().IsMoving());
    EXPECT_EQ(CameraX(), Camera().TargetX());
    EXPECT_FLOAT_EQ(Camera().TargetX(), Centre(12));
    EXPECT_NEAR(Centre(12), 7.211f, 0.001f);
    EXPECT_EQ(Camera().TargetFretIndex(), 12);
    // The opening glide raises a stop but no start, unlike a glide asked for through MoveCamera.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_GE(sizeChanges, 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Debug, "initCameraSize: 12.14222"), 1) << "once per camera";
}

TEST_F(SoloModeCameraTest, TheViewLeavesRoomForTheBannerAndTheToolbarAboveTheNeck)
{
    OpenSolo();
    struct Case {
        const char* name;
        GuiStates state;
        float banner;
        float halfHeight;
        float y;
    };
    // Banner and toolbar add up: with a 0.8 banner in the normal layout the half-height is 0.4 +
    // 0.07 + 3.415 = 3.885 and the centre sits at 0.47, which puts the bottom at -3.415 again.
    const Case cases[] = {
        {"full screen, no banner", GuiStates::FullScreen, 0, HalfNeckHeight, 0},
        {"full screen, banner", GuiStates::FullScreen, 0.8f, 0.4f + HalfNeckHeight, 0.4f},
        {"normal, no banner", GuiStates::Normal, 0, NormalToolbarHalf + HalfNeckHeight, NormalToolbarHalf},
        {"normal, banner", GuiStates::Normal, 0.8f, 0.4f + NormalToolbarHalf + HalfNeckHeight,
         0.4f + NormalToolbarHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->bannerHeight = c.banner;
        UseLayout(c.state);
        // The banner height is just set as a field, and UseLayout does nothing when the layout
        // already fits, so this refresh is what applies the case to the view.
        Camera().RefreshCameraState();
        const float h = View().orthographicSize;
        EXPECT_FLOAT_EQ(h, c.halfHeight);
        EXPECT_FLOAT_EQ(View().GetGameObject().Position().y, c.y);
        const auto rect = Camera().CameraRect();
        EXPECT_NEAR(rect.y, -HalfNeckHeight, 1e-5) << "the neck's bottom is the view's bottom";
        EXPECT_FLOAT_EQ(rect.height, 2 * h);
        EXPECT_FLOAT_EQ(rect.width, 2 * HalfWidth(h));
        EXPECT_FLOAT_EQ(rect.x, CameraX() - HalfWidth(h));
        EXPECT_FLOAT_EQ(Camera().CameraWidth(), 2 * HalfWidth(h));
    }
}

TEST_F(SoloModeCameraTest, OnASixteenByNineScreenInFullScreenTheViewStaysWithinTheNeck)
{
    OpenSolo();
    UseLayout(GuiStates::FullScreen);
    ads->bannerHeight = 0;
    Camera().RefreshCameraState();
    // 3.415 * 16 / 9 gives about 6.07, so the centre can go as far as 30.71 - 6.07 = 24.64 on
    // either side.
    const float w = HalfWidth(HalfNeckHeight);
    EXPECT_NEAR(w, 6.07f, 0.01f);
    for (const auto direction : {Direction::Right, Direction::Left}) {
        // Two big jumps reach the neck's end from anywhere.
        for (int jump = 0; jump < 2; ++jump) {
            Camera().MoveCamera(Moves::BigJump, direction);
            RunFor(2);
        }
        const float edge = direction == Direction::Right ? HalfNeckWidth - w : w - HalfNeckWidth;
        EXPECT_FLOAT_EQ(CameraX(), edge);
        EXPECT_NEAR(std::fabs(CameraX()), 24.64f, 0.01f);
        const auto rect = Camera().CameraRect();
        EXPECT_GE(rect.x, -HalfNeckWidth - 1e-4f);
        EXPECT_LE(rect.x + rect.width, HalfNeckWidth + 1e-4f);
    }
}

TEST_F(SoloModeCameraTest, StepsAndBigJumpsGlideFromTheFretUnderTheViewAndRaiseStartThenStopOnce)
{
    OpenSolo();
    const float w = HalfWidth(View().orthographicSize);
    const float headEnd = w - HalfNeckWidth;
    const float bodyEnd = HalfNeckWidth - w;
    struct Case {
        const char* name;
        Moves move;
        Direction direction;
        int fret; // the target fret afterwards
        float x;  // where the view ends up
    };
    // The rows run in order on one camera, each starting where the one before ended, so reordering
    // them breaks the expected frets. At the ends the target fret is 1 or 23 while the position is
    // the clamped limit and not that fret's centre. The step right from the head end gives 3, not
    // 2, because it counts from the fret under the clamped view and not from the last target 1.
    const Case cases[] = {
        {"a step right from 12", Moves::SingleStep, Direction::Right, 13, Centre(13)},
        {"a big jump left from 13", Moves::BigJump, Direction::Left, 12, Centre(12)},
        {"a step left from 12", Moves::SingleStep, Direction::Left, 11, Centre(11)},
        {"a big jump right from 11", Moves::BigJump, Direction::Right, 12, Centre(12)},
        {"a big jump right from 12 to the body end", Moves::BigJump, Direction::Right, 23, bodyEnd},
        {"a step right at the body end", Moves::SingleStep, Direction::Right, 23, bodyEnd},
        {"a big jump left from the body end", Moves::BigJump, Direction::Left, 12, Centre(12)},
        {"a big jump left from 12 to the head end", Moves::BigJump, Direction::Left, 1, headEnd},
        {"a step left at the head end", Moves::SingleStep, Direction::Left, 1, headEnd},
        {"a step right from the head end", Moves::SingleStep, Direction::Right, 3, Centre(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCounts();
        Camera().MoveCamera(c.move, c.direction);
        RunFor(2);
        // Holds even for the steps at the two ends, where the view has nowhere left to go: they
        // still raise both events.
        EXPECT_EQ(events, "start stop ") << "once each, the start before the glide";
        EXPECT_EQ(Camera().TargetFretIndex(), c.fret);
        EXPECT_EQ(CameraX(), Camera().TargetX()) << "exactly on target";
        EXPECT_FLOAT_EQ(CameraX(), c.x);
    }

    ResetCounts();
    const float before = CameraX();
    // This move type raises the start and nothing else: no glide follows, so a listener can't
    // count on a stop after each start.
    Camera().MoveCamera(Moves::SmallGuitarTouch, Direction::Right);
    RunFor(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0) << "no glide";
    EXPECT_EQ(CameraX(), before);
}

TEST_F(SoloModeCameraTest, AStepButtonsPressMovesAsTheButtonAsksAndAPressFromElsewhereIsIgnored)
{
    OpenSolo();
    auto* button = engine->FindObject("SoloModeStepButtons")->Find("BigJumpRightButton");
    ASSERT_NE(button, nullptr);
    ResetCounts();
    // Calling the handler directly leaves out touch and hit testing; the gesture passed in is what
    // tells it which button asks.
    Camera().MoveCameraButtonHandler(*button->GetComponent<Platform::PressGesture>());
    RunFor(2);
    EXPECT_EQ(events, "start stop ");
    EXPECT_EQ(Camera().TargetFretIndex(), 23);

    ResetCounts();
    const float before = CameraX();
    // StringsTouch has a press gesture too but is no step button, so not even a start may be
    // raised.
    Camera().MoveCameraButtonHandler(*engine->FindObject("StringsTouch")->GetComponent<Platform::PressGesture>());
    RunFor(1);
    EXPECT_EQ(events, "");
    EXPECT_EQ(CameraX(), before);
}

TEST_F(SoloModeCameraTest, ARefreshDuringAGlideEndsItAtItsTargetWithoutAStop)
{
    OpenSolo();
    ResetCounts();
    Camera().MoveCamera(Moves::BigJump, Direction::Right);
    // Three frames leave the big jump under way; the refresh must then put the view on the target
    // at once.
    Frames(3);
    ASSERT_TRUE(Camera().IsMoving());
    Camera().RefreshCameraState();
    EXPECT_FALSE(Camera().IsMoving());
    EXPECT_EQ(CameraX(), Camera().TargetX());
    EXPECT_EQ(sizeChanges, 1);
    RunFor(1);
    EXPECT_EQ(stops, 0);
}

TEST_F(SoloModeCameraTest, SwitchingLayoutsKeepsTheNecksBottomAtTheViewsBottomAndClampsTheViewAgain)
{
    OpenSolo();
    UseLayout(GuiStates::FullScreen);
    EXPECT_EQ(GameManager::Instance()->Settings().GetIntValue(Names::SoloModeGuiState), 1);
    Camera().MoveCamera(Moves::BigJump, Direction::Right);
    RunFor(2);
    EXPECT_FLOAT_EQ(CameraX(), HalfNeckWidth - HalfWidth(HalfNeckHeight));

    Gui().ChangeUIMode();
    EXPECT_EQ(Gui().CurrentGuiState(), GuiStates::Normal);
    EXPECT_EQ(GameManager::Instance()->Settings().GetIntValue(Names::SoloModeGuiState), 0);
    // The half-height becomes 3.485 and the half-width about 6.196, so the limit moves in from
    // 24.639 to 24.514.
    const float h = NormalToolbarHalf + HalfNeckHeight;
    EXPECT_FLOAT_EQ(View().orthographicSize, h);
    EXPECT_NEAR(Camera().CameraRect().y, -HalfNeckHeight, 1e-5);
    EXPECT_FLOAT_EQ(CameraX(), HalfNeckWidth - HalfWidth(h)) << "the wider view is pulled back inside the neck";

    Gui().ChangeUIMode();
    EXPECT_NEAR(Camera().CameraRect().y, -HalfNeckHeight, 1e-5);
    // 24.514 lies inside the full-screen limit of 24.639, so the clamp has no reason to move the
    // view back.
    EXPECT_FLOAT_EQ(CameraX(), HalfNeckWidth - HalfWidth(h)) << "a narrower view stays where it was";
}

TEST_F(SoloModeCameraTest, StringsShapeTheirWholeLengthWhileTheViewGlidesAndOnlyTheViewOtherwise)
{
    OpenSolo();
    auto& string = *Strings().at(2);
    const auto rest = string.Points();
    const std::size_t outOfView = 3; // near the head end, far left of the view at fret 12
    ASSERT_LT(rest[outOfView].x, Camera().CameraRect().x);
    const auto inView = static_cast<std::size_t>(string.currentPointIndex(CameraX()));
    const float x = CameraX();

    // No frame runs between the tap and the checks, so the tap itself must have shaped the points.
    Tap(1, On(2, x));
    EXPECT_EQ(string.Points()[outOfView].y, rest[outOfView].y) << "the still view: only its points move";
    EXPECT_NE(string.Points()[inView].y, rest[inView].y);
    // Lets the string settle to rest, or leftover movement would blur the next comparison.
    RunFor(3);

    // The move comes before the tap, so the view counts as gliding when the string is struck,
    // though no frame has moved it and x is still under it.
    Camera().MoveCamera(Moves::SingleStep, Direction::Right);
    Tap(1, On(2, x));
    EXPECT_NE(string.Points()[outOfView].y, rest[outOfView].y) << "gliding: the whole string moves";
    RunFor(3);
    EXPECT_FALSE(Camera().IsMoving());
    EXPECT_EQ(string.Points()[outOfView].y, rest[outOfView].y);

    // The view now stands at fret 13, so the touch goes in at its new centre.
    Tap(1, On(2, CameraX()));
    EXPECT_EQ(string.Points()[outOfView].y, rest[outOfView].y) << "stopped again";
}

} // namespace
} // namespace SoloModeCameraTest
