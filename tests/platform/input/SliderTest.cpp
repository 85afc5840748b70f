/*
 * Drags a slider with injected touches and sets it from code, then compares the reported values,
 * the stored value and the handle's place. A touch's x position becomes a fraction of the track,
 * and that fraction becomes a value between the minimum and maximum. Values reported through
 * ValueChanged collect in one list, so a silent change shows up as a missing entry.
 */
#include "platform/input/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace SliderTest {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// A 1000 x 1000 pixel screen over a camera at the origin with half-height 5: 100 pixels per unit. The
// slider's track runs 4 units from x = -1 to x = 3 (a track of 2 at scale 2, centred on x = 1).
class SliderTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        Screen::Get().SetSize(1000, 1000);
        auto& camera = Scene().CreateRoot("camera");
        camera.AddComponent<Camera>().orthographicSize = 5;
        camera.AddComponent<InputSource>(InputSource::Kind::Mouse);
        camera.AddComponent<InputSource>(InputSource::Kind::TouchScreen).disableOnOtherPlatforms = false;

        auto& object = Scene().CreateRoot("slider");
        object.SetPosition({1, 0, 0});
        object.SetLocalScale({2, 2, 1});
        // At scale 2 the box is 4.4 units wide, from x = -1.2 to 3.2, so touches at either end of
        // the track still land on it.
        object.AddComponent<BoxCollider2D>().size = {2.2f, 0.5f};
        knob = &object.CreateChild("handle");
        knob->SetLocalPosition({0, 0.1f, -1});
        slider = &object.AddComponent<Slider>();
        slider->trackLength = 2;
        // The range of 100 over 4 world units makes a unit worth 25. A touch at x = 2 is 3 units
        // from the start: -80 + 75 = -5.
        slider->minValue = -80;
        slider->maxValue = 20;
        slider->handle = knob;
        changes = slider->ValueChanged.Connect([this](float value) { values.push_back(value); });
        Frames(1);
    }

    static Vector2 At(float x) { return {500 + x * 100, 500}; }
    void Down(int id, float x) { Input::Get().InjectTouch(id, TouchPhase::Began, At(x)); }
    void Move(int id, float x) { Input::Get().InjectTouch(id, TouchPhase::Moved, At(x)); }
    void Up(int id, float x) { Input::Get().InjectTouch(id, TouchPhase::Ended, At(x)); }

    Slider* slider = nullptr;
    GameObject* knob = nullptr;
    std::vector<float> values;
    Connection changes;
};

TEST_F(SliderTest, AFingerOrTheMouseDragsTheValueAlongTheTrackReportingEveryStep)
{
    for (const int touch : {0, 4}) {
        SCOPED_TRACE("touch " + std::to_string(touch));
        values.clear();
        // Gives both rounds the same starting value, without a report so the list stays empty.
        slider->SetValueWithoutNotify(0);
        Down(touch, 1);  // the middle: -30
        Move(touch, 2);  // three quarters: -5
        Move(touch, 9);  // past the end: the maximum
        Move(touch, -1); // the start: the minimum
        // Lifting does not set the value: x = 0 would give -55, which is neither reported nor
        // stored.
        Up(touch, 0);
        Move(touch, 2); // lifted: ignored
        EXPECT_THAT(values, ElementsAre(-30, -5, 20, -80));
        EXPECT_FLOAT_EQ(slider->Value(), -80);
        // Local units: the track of 2 is centred on 0, so it starts at -1. The handle's y keeps
        // its set-up value because only x follows the slider.
        EXPECT_FLOAT_EQ(knob->LocalPosition().x, -1) << "the handle sits at the track's start";
        EXPECT_FLOAT_EQ(knob->LocalPosition().y, 0.1f);
    }
}

TEST_F(SliderTest, WholeNumbersAreDeliveredWhereAsked)
{
    slider->wholeNumbers = true;
    slider->minValue = 40;
    slider->maxValue = 240;
    // 2.013 of 4 units is 0.50325 of the track, and 40 + 0.50325 * 200 = 140.65, which rounds to
    // 141.
    Down(1, 1.013f); // 140.65
    Move(1, 1.5f);   // 165
    Move(1, 0.34f);  // 107
    Up(1, 0.34f);
    EXPECT_THAT(values, ElementsAre(141, 165, 107));
    // Values set from code are rounded too, not only dragged ones.
    slider->SetValue(99.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 100);
}

TEST_F(SliderTest, SetValueClampsMovesTheHandleAndReportsOnlyChanges)
{
    slider->SetValue(-30);
    slider->SetValue(-30);
    slider->SetValue(500);
    slider->SetValueWithoutNotify(-55);
    // The repeated -30 is silent, 500 is clamped to 20, and -55 was set without a report.
    EXPECT_THAT(values, ElementsAre(-30, 20));
    EXPECT_FLOAT_EQ(slider->Value(), -55);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    // -55 is 25 above the minimum of -80, a quarter of the range, so the handle sits at (0.25 -
    // 0.5) * 2 = -0.5.
    EXPECT_FLOAT_EQ(knob->LocalPosition().x, -0.5f);
}

TEST_F(SliderTest, OneTouchHoldsTheSliderAtATime)
{
    Down(1, 1);
    Down(2, 3); // a second finger is refused
    Move(2, -1);
    Move(1, 2);
    // Had the second finger been taken, its press at x = 3 would have added 20 and its move to -1
    // would have added -80.
    EXPECT_THAT(values, ElementsAre(-30, -5));
    EXPECT_EQ(slider->HeldTouch(), 1);
    // Switched off, the slider lets go of its touch.
    slider->SetEnabled(false);
    slider->SetEnabled(true);
    // The finger is still down, but enabling the slider again does not give it back. Otherwise
    // this move would report 20. A held touch of -1 means none.
    Move(1, 3);
    EXPECT_EQ(slider->HeldTouch(), -1);
    EXPECT_THAT(values, ElementsAre(-30, -5));
}

} // namespace
} // namespace SliderTest
