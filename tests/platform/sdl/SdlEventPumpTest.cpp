/*
 * Feeds hand-built SDL events to the pump and checks what comes out as touches, gestures, keys,
 * hovers and wheel steps. Most tests call Handle directly, so neither a window nor SDL's queue is
 * needed; one test goes through the real queue with PumpUntil. SDL counts y from the top and the
 * engine from the bottom, so the expected positions are flipped against a height of 800. The
 * fixture collects raw touches and gesture reports side by side, which shows both what the pump
 * sent and what the gestures made of it.
 */
#include "platform/sdl/SdlEventPump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <thread>

namespace SdlEventPumpTest {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// A 1000 x 800 pixel screen with a pad covering it all, watched by press and pan gestures.
class SdlEventPumpTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        Screen::Get().SetSize(1000, 800);
        auto& camera = Scene().CreateRoot("camera");
        // A half-height of 4 units shows 8 units over 800 pixels, which is 100 pixels per unit and
        // a view of 10 x 8 units. The pad of 20 x 20 therefore lies under every screen position.
        camera.AddComponent<Camera>().orthographicSize = 4;
        camera.AddComponent<InputSource>(InputSource::Kind::Mouse).disableOnOtherPlatforms = false;
        camera.AddComponent<InputSource>(InputSource::Kind::TouchScreen).disableOnOtherPlatforms = false;
        auto& pad = Scene().CreateRoot("pad");
        pad.AddComponent<BoxCollider2D>().size = {20, 20};
        auto& press = pad.AddComponent<PressGesture>();
        press.combineTouches = false;
        press.Pressed.AddFunction([this](Gesture& g) { Record("press", g); });
        auto& pan = pad.AddComponent<PanGesture>();
        pan.combineTouches = false;
        pan.Panned.AddFunction([this](Gesture& g) { Record("pan", g); });
        // Listens at Input itself, so phases that lead to no press or pan report, such as Ended
        // and Canceled, are seen too.
        Input::Get().TouchReceived.AddFunction([this](const Touch& t) { touches.push_back(t); });
    }

    // Adds one line per active touch, such as "press 1", so that a test can compare order and
    // touch ids in one list.
    void Record(const char* what, Gesture& gesture)
    {
        for (const auto& touch : gesture.ActiveTouches()) {
            reports.push_back(std::string(what) + " " + std::to_string(touch.id));
        }
    }

    // SDL_Event is a union and motion and button events are laid out differently, so the fields
    // are filled by type. Motion claims the left button is held; a hover test has to clear
    // motion.state.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The
    // default device is just an id that differs from SDL_MOUSE_TOUCHID, which marks touches made
    // up from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 3)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Only the scancode is set and the key symbol stays zero, so a key must be recognised by its
    // place on the keyboard and not by the layout's letter.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    // The test framework builds a new fixture for each test, so no held finger, button or wheel
    // fraction carries over from one test to the next.
    SdlEventPump pump;
    std::vector<std::string> reports;
    std::vector<Touch> touches;
};

TEST_F(SdlEventPumpTest, MouseIsTouchZeroFromTopLeftWindowPointsToBottomLeftPixels)
{
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    pump.Handle(Mouse(SDL_MOUSEMOTION, 140, 200));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 140, 200));
    // The drag of 40 pixels is enough to pan, and letting go adds no report.
    EXPECT_THAT(reports, ElementsAre("press 0", "pan 0"));
    ASSERT_EQ(touches.size(), 3u);
    // 800 - 200 = 600.
    EXPECT_EQ(touches[0].position, (Vector2{100, 600}));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
}

TEST_F(SdlEventPumpTest, HighDensityWindowScalesPointsToPixels)
{
    pump.SetPixelScale({2, 2});
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
    ASSERT_EQ(touches.size(), 1u);
    // Scaling comes before the flip: y = 150 becomes 300 pixels from the top, and 800 - 300 = 500
    // from the bottom.
    EXPECT_EQ(touches[0].position, (Vector2{200, 500}));
}

TEST_F(SdlEventPumpTest, MouseMovesWithoutAPressAndOtherButtonsAreNotTouches)
{
    // This motion has the left button marked as held, yet without a button-down event it must not
    // start a touch. The button-up at the end likewise has no touch to end.
    pump.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    pump.Handle(right);
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_TRUE(touches.empty());
}

TEST_F(SdlEventPumpTest, EventsMadeUpFromTheOtherKindAreIgnored)
{
    // SDL can send a mouse event for a finger and a finger event for the mouse. Taking both would
    // count one contact twice.
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    pump.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(touches.empty());
}

TEST_F(SdlEventPumpTest, FingersAreTouchesOneAndUpReusingFreedIds)
{
    pump.Handle(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f));
    EXPECT_EQ(pump.FingersDown(), 2u);
    pump.Handle(Finger(SDL_FINGERMOTION, 42, 0.3f, 0.25f));
    // Finger 42 had id 1 and finger 7 keeps id 2. Lifting 42 frees id 1, and finger 9 takes it as
    // the lowest free one.
    pump.Handle(Finger(SDL_FINGERUP, 42, 0.3f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f)); // a finger never seen down

    EXPECT_THAT(reports, ElementsAre("press 1", "press 2", "pan 1", "press 1"));
    // Down, down, moved, ended, down: the motion of the unknown finger adds nothing.
    ASSERT_EQ(touches.size(), 5u);
    // 0.25 x 1000 = 250 across, and 800 - 0.25 x 800 = 600 up.
    EXPECT_EQ(touches[0].position, (Vector2{250, 600}));
    EXPECT_EQ(touches[1].position, (Vector2{750, 400}));
    EXPECT_EQ(touches[3].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[4].id, 1);
}

TEST_F(SdlEventPumpTest, EscapeAndTheBackKeyAreTheBackKey)
{
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        pump.Handle(Key(SDL_KEYDOWN, code));
        EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << code;
        EXPECT_TRUE(Input::GetKey(Key::Escape));
        // A frame must pass here, or the check below would still see the first press and could not
        // tell whether the repeat made a new one.
        Frames(1);
        pump.Handle(Key(SDL_KEYDOWN, code, true));
        EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "a held key repeats without a new press";
        pump.Handle(Key(SDL_KEYUP, code));
        EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
        Frames(1);
    }
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_R));
    EXPECT_TRUE(Input::GetKeyDown(Key::R)) << "R rebuilds the lists";
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(SdlEventPumpTest, EveryKeyArrivesByItsPlaceWithItsModifiersDownAndUp)
{
    std::vector<KeyEvent> keys;
    Connection watch = Input::Get().KeyChanged.Connect([&](const KeyEvent& k) { keys.push_back(k); });
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        // The qualifier is needed because the fixture's own function Key hides the type when the
        // name stands alone.
        Platform::Key key;
        KeyModifiers modifiers;
    };
    // Left and right modifier keys come out as one, and several held together are combined. Both 0
    // and 9 are listed because SDL numbers the scancode of 0 after that of 9, so a mapping that
    // counts up from 0 would get them wrong.
    const Case cases[] = {
        {SDL_SCANCODE_Q, KMOD_LCTRL, Platform::Key::Q, KeyModifiers::Ctrl},
        {SDL_SCANCODE_F11, KMOD_NONE, Platform::Key::F11, KeyModifiers::None},
        {SDL_SCANCODE_F1, KMOD_NONE, Platform::Key::F1, KeyModifiers::None},
        {SDL_SCANCODE_SLASH, KMOD_RSHIFT, Platform::Key::Slash, KeyModifiers::Shift},
        {SDL_SCANCODE_0, KMOD_NONE, Platform::Key::Digit0, KeyModifiers::None},
        {SDL_SCANCODE_9, KMOD_LALT | KMOD_LGUI, Platform::Key::Digit9, KeyModifiers::Alt | KeyModifiers::Super},
        {SDL_SCANCODE_Z, KMOD_NONE, Platform::Key::Z, KeyModifiers::None},
        {SDL_SCANCODE_LEFT, KMOD_NONE, Platform::Key::Left, KeyModifiers::None},
    };
    for (const Case& c : cases) {
        keys.clear();
        pump.Handle(Key(SDL_KEYDOWN, c.code, false, c.mod));
        pump.Handle(Key(SDL_KEYDOWN, c.code, true, c.mod));
        pump.Handle(Key(SDL_KEYUP, c.code, false, c.mod));
        ASSERT_EQ(keys.size(), 3u) << KeyName(c.key);
        EXPECT_EQ(keys[0].key, c.key) << KeyName(c.key);
        EXPECT_EQ(keys[0].modifiers, c.modifiers) << KeyName(c.key);
        EXPECT_TRUE(keys[0].pressed && !keys[0].repeat);
        EXPECT_TRUE(keys[1].pressed && keys[1].repeat) << "a held key repeats";
        EXPECT_FALSE(keys[2].pressed);
        // Gives the next key a fresh frame.
        Frames(1);
    }
    keys.clear();
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE));
    EXPECT_TRUE(keys.empty()) << "a key without a name is left out";
}

TEST_F(SdlEventPumpTest, TheMouseMovingWithNoButtonHoversAndNeverTouches)
{
    std::vector<PointerHover> hovers;
    Connection watch = Input::Get().Hovered.Connect([&](const PointerHover& h) { hovers.push_back(h); });
    SDL_Event rest = Mouse(SDL_MOUSEMOTION, 100, 200);
    // With no button held, motion is a hover and not a drag.
    rest.motion.state = 0;
    pump.Handle(rest);
    SDL_Event fromFinger = Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID);
    fromFinger.motion.state = 0;
    pump.Handle(fromFinger);
    EXPECT_TRUE(touches.empty());
    ASSERT_EQ(hovers.size(), 1u) << "a mouse made up from a finger does not hover";
    EXPECT_TRUE(hovers[0].present);
    EXPECT_EQ(hovers[0].screenPosition, (Vector2{100, 600}));
    EXPECT_TRUE(hovers[0].hit.isHit2D) << "over the pad";

    // Leaving the window sends one last hover with present false, so that whatever was lit under
    // the pointer can be cleared.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    pump.Handle(leave);
    ASSERT_EQ(hovers.size(), 2u);
    EXPECT_FALSE(hovers[1].present) << "the pointer left the window";

    // The mouse has to hover again first, as hover number three, or the finger would have nothing
    // to end.
    pump.Handle(rest);
    pump.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    ASSERT_EQ(hovers.size(), 4u);
    EXPECT_FALSE(hovers[3].present) << "a finger on the screen ends the hover";
}

TEST_F(SdlEventPumpTest, LosingFocusCancelsAHeldMouse)
{
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(focus);
    ASSERT_EQ(touches.size(), 2u);
    // The button may be let go over another window and its release never arrive, so the touch ends
    // here. Canceled rather than Ended lets a listener tell this from a real release.
    EXPECT_EQ(touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::Get().Touches().empty());
}

TEST_F(SdlEventPumpTest, QuitAndWindowCloseAskTheLoopToEnd)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    pump.Handle(close);
    EXPECT_TRUE(pump.QuitRequested());

    // A second pump is needed because the request on the first one is already set and would hide a
    // quit event that does nothing.
    SdlEventPump other;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.Handle(quit);
    EXPECT_TRUE(other.QuitRequested());
}

TEST_F(SdlEventPumpTest, WaitingPumpHandsOverAnEventAsItArrivesAndReturnsAtTheDeadline)
{
    // Events pushed from another thread need SDL's queue, which the other tests do without. The
    // flush then drops whatever start-up left in it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const auto start = SdlEventPump::Clock::now();
    // SDL_PushEvent may be called from another thread. The 20 ms delay makes the event arrive
    // while PumpUntil is already waiting.
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 500, 400);
        SDL_PushEvent(&e);
    });
    pump.PumpUntil(start + std::chrono::milliseconds(60));
    sender.join();
    // The event at about 20 ms must not end the wait, which lasts until the deadline at 60 ms.
    EXPECT_GE(SdlEventPump::Clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_THAT(reports, ElementsAre("press 0"));
    // The arrival time cannot be earlier than the push, which comes at least 20 ms after start.
    EXPECT_GE(pump.LastTouchArrival() - start, std::chrono::milliseconds(20));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlEventPumpTest, TheWheelArrivesInWholeStepsAndLeavesTouchesAlone)
{
    std::vector<WheelScroll> rolls;
    Connection watch = Input::Get().WheelScrolled.Connect([&](const WheelScroll& w) { rolls.push_back(w); });
    const auto wheel = [](float dx, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        // Only the precise fields are set. The whole-number x and y stay zero, so code that read
        // those would see no roll at all.
        e.wheel.preciseX = dx;
        e.wheel.preciseY = dy;
        e.wheel.direction = direction;
        e.wheel.mouseX = 250;
        e.wheel.mouseY = 100;
        return e;
    };
    pump.Handle(wheel(0, -1));
    pump.Handle(wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED));
    // A touchpad's two-finger scroll: fractions that add up to steps.
    for (int i = 0; i < 5; ++i) {
        // The sum runs 0.3, 0.6, 0.9, 1.2, so the fourth event gives the step and the fifth gives
        // none.
        pump.Handle(wheel(0, 0.3f));
    }
    pump.Handle(wheel(0, -1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));

    // One plain roll, one flipped and one made of fractions. The roll marked as coming from a
    // touch is dropped.
    ASSERT_EQ(rolls.size(), 3u);
    EXPECT_EQ(rolls[0].steps, (Vector2{0, -1}));
    EXPECT_EQ(rolls[0].screenPosition, (Vector2{250, 700})) << "screen pixels run bottom-up";
    EXPECT_TRUE(rolls[0].hit.isHit2D) << "over the pad";
    EXPECT_EQ(rolls[1].steps, (Vector2{0, -1})) << "a flipped wheel is turned back";
    EXPECT_EQ(rolls[2].steps, (Vector2{0, 1})) << "the fourth fraction made a whole step";
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace SdlEventPumpTest
