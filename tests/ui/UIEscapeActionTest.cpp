/*
 * Feeds Escape presses and releases to a watcher component and records which screens hear of them.
 * A screen joins the shared static event when enabled and leaves it when disabled; being called,
 * it appends its name to the fixture's list. Injected keys take effect when a frame runs, so the
 * tests inject first, then run frames, then read the list.
 */
#include "ui/UIEscapeAction.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace UIEscapeActionTest {
namespace {

using namespace Platform;
using Quorvel::QuorvelGUI::UIEscapeAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A screen that wants the back key while it is enabled.
class EscapeScreen : public Component {
public:
    // The screen holds a reference to the caller's vector, so the vector must outlive it; the
    // fixture ensures this by resetting the engine before its own members go.
    EscapeScreen(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) { }

protected:
    void OnEnable() override { UIEscapeAction::OnEscape.Add(this, &EscapeScreen::Escape); }
    void OnDisable() override { UIEscapeAction::OnEscape.Remove(this, &EscapeScreen::Escape); }

private:
    void Escape() { calls_.push_back(name_); }

    std::vector<std::string>& calls_;
    std::string name_;
};

class UIEscapeActionTest : public TestSupport::EngineFixture {
protected:
    UIEscapeActionTest() { Scene().CreateRoot("escape").AddComponent<UIEscapeAction>(); }
    ~UIEscapeActionTest() override
    {
        // Screens unsubscribe as the engine takes them down; nothing may be left on the shared event.
        engine.reset();
        EXPECT_FALSE(UIEscapeAction::OnEscape.HasSubscribers());
        // The event is static and outlives the fixture, so clearing it keeps a leftover subscriber
        // from reaching the next test.
        UIEscapeAction::OnEscape.Clear();
    }

    EscapeScreen& AddScreen(const std::string& name)
    {
        return Scene().CreateRoot(name).AddComponent<EscapeScreen>(calls, name);
    }
    static void Press() { Input::Get().InjectKey(Key::Escape, true); }
    static void Release() { Input::Get().InjectKey(Key::Escape, false); }

    std::vector<std::string> calls;
};

TEST_F(UIEscapeActionTest, ReleaseWithNoScreenSubscribedIsNotKeptForLater)
{
    Press();
    Release();
    Frames(1);
    AddScreen("solo");
    Frames(3);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(UIEscapeActionTest, OneReleaseReachesEachSubscribedScreenOnceInOrder)
{
    AddScreen("solo");
    AddScreen("credits");
    Press();
    Release();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("solo", "credits"));

    // Further frames without new input show that the release was consumed once.
    Frames(3);
    EXPECT_THAT(calls, ElementsAre("solo", "credits"));
}

TEST_F(UIEscapeActionTest, HeldKeyRaisesNothingUntilReleased)
{
    AddScreen("solo");
    Press();
    Frames(5);
    EXPECT_THAT(calls, IsEmpty());

    Release();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("solo"));
}

TEST_F(UIEscapeActionTest, DisabledScreenNoLongerReacts)
{
    auto& solo = AddScreen("solo");
    AddScreen("chords");
    Frames(1);
    solo.SetEnabled(false);
    Press();
    Release();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("chords"));

    calls.clear();
    solo.SetEnabled(true);
    Press();
    Release();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("chords", "solo")) << "enabled again: subscribed after the other";
}

TEST_F(UIEscapeActionTest, EachWatcherInTheSceneRaisesTheReleaseOnce)
{
    // Both watchers raise the same static event, so one release reaches the single screen twice.
    Scene().CreateRoot("second escape").AddComponent<UIEscapeAction>();
    AddScreen("solo");
    Press();
    Release();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("solo", "solo"));
}

} // namespace
} // namespace UIEscapeActionTest
