/*
 * Checks how a button's state turns into what is seen, and how a button inside a list passes its
 * touches on to that list. The look tests set states directly and read back the sprite, alpha and
 * scale of the drawer. Later tests follow the resting scale through screen changes and
 * re-enabling, and the default sprite through a first press. The list tests put the button under a
 * window whose view records the calls it gets, and let one frame run before touching, because the
 * button finds its list in its start step.
 */
#include "ui/UIBaseButton.h"

#include "ui/ButtonFixture.h"
#include "ui/UIButtonClick.h"
#include "ui/UIButtonState.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace UIBaseButtonTest {
namespace {

using Platform::Vector3;
using Quorvel::QuorvelGUI::BUTTON_STATE;
using Quorvel::QuorvelGUI::UIBaseButton;
using Quorvel::QuorvelGUI::UIButtonClick;
using Quorvel::QuorvelGUI::UIButtonState;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class UIBaseButtonTest : public TestSupport::ButtonFixture {
protected:
    /// A click button with the three icons, a tinted drawer and local scale 2.
    UIButtonClick& IconButton(bool scaleDown = true, bool icons = true)
    {
        // The sprite drawer is dereferenced without a check, so this helper suits tests that leave
        // ownRenderer alone; tests on other drawers call MakeButton themselves. The scale of 2
        // gives 1.8 when shrunk, and the uneven tint would reveal a state change that overwrote
        // RGB along with alpha.
        return MakeButton<UIButtonClick>("button", {0, 0, 0}, [&](UIButtonClick& b, Platform::GameObject& object) {
            if (icons) {
                b.defaultIcon = defaultIcon;
                b.enabledIcon = enabledIcon;
                b.disableIcon = disableIcon;
            }
            b.scaleDown = scaleDown;
            object.SetLocalScale({2, 2, 2});
            object.GetComponent<Platform::SpriteRenderer>()->color = {0.2f, 0.4f, 0.6f, 1};
        });
    }

    // A missing sprite becomes "none", so the case tables can hold plain strings and still tell a
    // cleared sprite from one left in place.
    std::string SpriteName(const std::shared_ptr<Platform::Sprite>& sprite) const
    {
        return sprite ? sprite->Name() : "none";
    }

    // Allows a small tolerance because a shrunk scale is a float product: 2 times 0.9 need not
    // match the literal 1.8f bit for bit. Tests that require an exact return compare the vectors
    // with EXPECT_EQ instead.
    static void ExpectScale(const Platform::GameObject& object, float scale)
    {
        const Vector3 shown = object.LocalScale();
        EXPECT_NEAR(shown.x, scale, 1e-6f);
        EXPECT_NEAR(shown.y, scale, 1e-6f);
        EXPECT_NEAR(shown.z, scale, 1e-6f);
    }

    // Member initialisers run after the ButtonFixture base is constructed, so MakeSprite can be
    // called here. The names given are the strings that SpriteName returns and the case table
    // expects.
    std::shared_ptr<Platform::Sprite> defaultIcon = MakeSprite("default");
    std::shared_ptr<Platform::Sprite> enabledIcon = MakeSprite("enabled");
    std::shared_ptr<Platform::Sprite> disableIcon = MakeSprite("disable");
};

// ------------------------------------------------------------------------------------------ looks

struct LookCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // Applied in order. It must not be empty, since the test reads the last entry with back().
    std::vector<BUTTON_STATE> states;
    bool scaleDown;
    bool icons;
    // A SpriteName result: "shown" is the sprite the fixture gave the drawer, "none" means the
    // drawer has no sprite.
    const char* sprite;
    float alpha;
    float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LookCase. Failures then print the case name instead of raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// Resting scale is 2 and a shrunk button shows 2 x 0.9 = 1.8, both for ENABLE and for DISABLE;
// alpha drops to 0.49 for DISABLE alone. An unset enabled or disable icon leaves the current
// sprite, while an unset default icon clears it when NORMAL is set directly.
const LookCase lookCases[] = {
    {"Enable", {BUTTON_STATE::ENABLE}, true, true, "enabled", 1, 1.8f},
    {"Disable", {BUTTON_STATE::DISABLE}, true, true, "disable", 0.49f, 1.8f},
    {"NormalAfterDisable", {BUTTON_STATE::DISABLE, BUTTON_STATE::NORMAL}, true, true, "default", 1, 2},
    {"NormalAfterEnable", {BUTTON_STATE::ENABLE, BUTTON_STATE::NORMAL}, true, true, "default", 1, 2},
    {"HoverKeepsTheLastLook", {BUTTON_STATE::DISABLE, BUTTON_STATE::HOVER}, true, true, "disable", 0.49f, 1.8f},
    {"EnableWithoutScaleDown", {BUTTON_STATE::ENABLE}, false, true, "enabled", 1, 2},
    {"DisableWithoutScaleDown", {BUTTON_STATE::DISABLE}, false, true, "disable", 0.49f, 2},
    {"UnsetEnabledIconKeepsTheSprite", {BUTTON_STATE::ENABLE}, true, false, "shown", 1, 1.8f},
    {"UnsetDisableIconKeepsTheSprite", {BUTTON_STATE::DISABLE}, true, false, "shown", 0.49f, 1.8f},
    {"UnsetDefaultIconClearsTheSprite", {BUTTON_STATE::NORMAL}, true, false, "none", 1, 2},
};

class UIBaseButtonLookTest : public UIBaseButtonTest, public ::testing::WithParamInterface<LookCase> { };

TEST_P(UIBaseButtonLookTest, EachStateShowsItsSpriteAlphaAndScale)
{
    const auto& param = GetParam();
    auto& button = IconButton(param.scaleDown, param.icons);
    // Runs the whole sequence but checks the end result, so NormalAfterDisable proves that alpha
    // climbs from 0.49 back to 1 and scale from 1.8 back to 2.
    for (const BUTTON_STATE state : param.states) {
        button.state(state);
    }
    const auto* drawer = button.GetGameObject().GetComponent<Platform::SpriteRenderer>();
    // HOVER is stored as the state even though it changes nothing on screen, so state and look are
    // checked separately.
    EXPECT_EQ(button.state(), param.states.back());
    EXPECT_EQ(SpriteName(drawer->sprite), param.sprite);
    EXPECT_EQ(drawer->color, (Platform::Color{0.2f, 0.4f, 0.6f, param.alpha})) << "the tint's RGB stays";
    ExpectScale(button.GetGameObject(), param.scale);
}

INSTANTIATE_TEST_SUITE_P(States, UIBaseButtonLookTest, ::testing::ValuesIn(lookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBaseButtonTest, ACanvasImageTakesTheLookWhenThereIsNoSpriteDrawer)
{
    // Set before MakeButton, which builds the button's object with the chosen drawer.
    ownRenderer = OwnRenderer::CanvasImage;
    auto& button = MakeButton<UIButtonClick>(
        "button", {0, 0, 0}, [&](UIButtonClick& b, Platform::GameObject&) { b.disableIcon = disableIcon; });
    const auto* image = button.GetGameObject().GetComponent<Platform::UIImage>();
    button.state(BUTTON_STATE::DISABLE);
    EXPECT_EQ(image->sprite, disableIcon);
    EXPECT_FLOAT_EQ(image->color.a, 0.49f);
}

TEST_F(UIBaseButtonTest, ChangeSpriteInChildPutsTheIconsOnAChildDrawer)
{
    ownRenderer = OwnRenderer::None;
    Platform::SpriteRenderer* childDrawer = nullptr;
    auto& button = MakeButton<UIButtonClick>("button", {0, 0, 0}, [&](UIButtonClick& b, Platform::GameObject& object) {
        b.defaultIcon = defaultIcon;
        b.enabledIcon = enabledIcon;
        b.disableIcon = disableIcon;
        b.changeSpriteInChild = true;
        // The pointer is filled in by the setup callback and read after MakeButton returns, so the
        // callback has to run inside that call.
        childDrawer = &object.CreateChild("icon").AddComponent<Platform::SpriteRenderer>();
    });
    std::vector<std::string> shown;
    for (const BUTTON_STATE state : {BUTTON_STATE::ENABLE, BUTTON_STATE::DISABLE, BUTTON_STATE::NORMAL}) {
        button.state(state);
        shown.push_back(SpriteName(childDrawer->sprite));
    }
    EXPECT_THAT(shown, ElementsAre("enabled", "disable", "default"));
    EXPECT_FLOAT_EQ(childDrawer->color.a, 1) << "only the button's own drawer fades";
}

TEST_F(UIBaseButtonTest, ScaleComesBackToTheOneTakenAtTheLastRebuild)
{
    Manager(); // its orientation watcher announces screen changes
    auto& button = IconButton();
    auto& object = button.GetGameObject();
    Frames(2);

    object.SetLocalScale({3, 3, 3}); // not a rebuild: the button still returns to 2
    button.state(BUTTON_STATE::ENABLE);
    ExpectScale(object, 1.8f);
    button.state(BUTTON_STATE::NORMAL);
    // Exact equality requires the stored resting scale to be put back; working it out again from
    // the shrunk value could leave a rounding error.
    EXPECT_EQ(object.LocalScale(), (Vector3{2, 2, 2})) << "exactly";

    object.SetLocalScale({3, 3, 3});
    // The new size is noticed during the next frame, and that rebuild takes the current scale of 3
    // as the resting one. DISABLE then shows 3 x 0.9 = 2.7.
    Platform::Screen::Get().SetSize(1200, 1000);
    Frames(1);
    button.state(BUTTON_STATE::DISABLE);
    ExpectScale(object, 2.7f);
    button.state(BUTTON_STATE::NORMAL);
    EXPECT_EQ(object.LocalScale(), (Vector3{3, 3, 3})) << "exactly";
}

TEST_F(UIBaseButtonTest, NewWindowShapesWhileHeldLeaveTheRestingScale)
{
    Manager(); // its orientation watcher announces screen changes
    auto& button = IconButton();
    Frames(2);
    Down(0, 0);
    ExpectScale(button.GetGameObject(), 1.8f);
    // Each resize happens while the button is held at 1.8. Were the rebuild to take that shrunk
    // value as resting, the next look would be 1.62, or NORMAL would return to 1.8 instead of 2.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        Platform::Screen::Get().SetSize(width, height);
        Frames(1);
        ExpectScale(button.GetGameObject(), 1.8f);
    }
    button.state(BUTTON_STATE::NORMAL);
    ExpectScale(button.GetGameObject(), 2);
}

TEST_F(UIBaseButtonTest, ReenablingAButtonWhileShrunkKeepsTheShrunkScale)
{
    auto& button = IconButton();
    Down(0, 0);
    ExpectScale(button.GetGameObject(), 1.8f);
    // Unlike a screen change, switching the button off and on while it is shrunk leaves 1.8 as the
    // scale that NORMAL returns to.
    button.SetEnabled(false);
    button.SetEnabled(true);
    button.state(BUTTON_STATE::NORMAL);
    ExpectScale(button.GetGameObject(), 1.8f);
}

// ------------------------------------------------------------------------------ default sprite

class UIBaseButtonDefaultIconTest : public UIBaseButtonTest,
                                    public ::testing::WithParamInterface<TestSupport::OwnRenderer> { };

TEST_P(UIBaseButtonDefaultIconTest, TheFirstPressTakesTheShownSpriteAsTheDefault)
{
    ownRenderer = GetParam();
    auto& button = MakeButton<UIButtonClick>(
        "button", {0, 0, 0}, [&](UIButtonClick& b, Platform::GameObject&) { b.enabledIcon = enabledIcon; });
    // Reads whichever drawer the parameter chose: the sprite drawer if there is one, otherwise the
    // canvas image, which must then exist.
    const auto shown = [&] {
        if (auto* drawer = button.GetGameObject().GetComponent<Platform::SpriteRenderer>()) {
            return SpriteName(drawer->sprite);
        }
        return SpriteName(button.GetGameObject().GetComponent<Platform::UIImage>()->sprite);
    };
    // defaultIcon is unset here, so the press has to save the shown sprite before the enabled icon
    // replaces it. Without that, the release to NORMAL would clear the drawer, as in the
    // UnsetDefaultIconClearsTheSprite case.
    Down(0, 0);
    EXPECT_EQ(shown(), "enabled");
    Up(0, 0);
    EXPECT_EQ(shown(), "shown");
    EXPECT_EQ(button.defaultIcon, shownSprite);

    Tap(0, 0); // a later press keeps the default it has
    EXPECT_EQ(shown(), "shown");
}

INSTANTIATE_TEST_SUITE_P(Drawers, UIBaseButtonDefaultIconTest,
                         ::testing::Values(TestSupport::OwnRenderer::Sprite, TestSupport::OwnRenderer::CanvasImage));

// ----------------------------------------------------------------------------------- list hand-off

using Step = TestSupport::TouchStep;

enum class Kind { Click, State };

struct ListCase {
    const char* name;
    Kind kind;
    std::vector<Step> steps;
    // Expected calls in order, with x written as ten times the world position: a touch at 0.3
    // gives x=3. In ClickDrag the first move unblocks the list at x=2, the second adds no call,
    // and the release reports x=5. A lift over nothing produces no TouchUp.
    std::vector<std::string> listCalls;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The list window is 4 x 4 units around the origin; (0, 4) lies outside it, over nothing.
const ListCase listCases[] = {
    {"ClickTap", Kind::Click, {{Step::Down, 0.3f, 0}, {Step::Up, 0.3f, 0}}, {"BlockListMoving x=3", "TouchUp x=3"}},
    {"ClickDrag",
     Kind::Click,
     {{Step::Down, 0, 0}, {Step::Move, 0.2f, 0}, {Step::Move, 0.5f, 0}, {Step::Up, 0.5f, 0}},
     {"BlockListMoving x=0", "UnblockListMoving onTouch x=2", "TouchUp x=5"}},
    {"ClickReleaseOverTheWindow",
     Kind::Click,
     {{Step::Down, 0, 0}, {Step::Up, 1.5f, 0}},
     {"BlockListMoving x=0", "TouchUp x=15"}},
    {"ClickLiftOverNothing", Kind::Click, {{Step::Down, 0, 0}, {Step::Up, 0, 4}}, {"BlockListMoving x=0"}},
    {"StateTap", Kind::State, {{Step::Down, 0, 0}, {Step::Up, 0, 0}}, {"BlockListMoving x=0", "TouchUp x=0"}},
    {"StateLiftOverNothing", Kind::State, {{Step::Down, 0, 0}, {Step::Up, 0, 4}}, {"BlockListMoving x=0"}},
};

/// A list window (4 x 4 units, at z 0.5) with a recording list view and its list object "Rows".
class UIBaseButtonListFixture : public UIBaseButtonTest {
protected:
    // The window lies at z 0.5, behind buttons at z 0, so a touch on a button reaches the button
    // first. Buttons made under "Rows" count as in the list because the list view sits on its
    // parent.
    UIBaseButtonListFixture()
    {
        auto& window = Scene().CreateRoot("List");
        window.SetLocalPosition({0, 0, 0.5f});
        window.AddComponent<Platform::BoxCollider2D>().size = {4, 4};
        listView = &window.AddComponent<TestSupport::NotingListView>();
        rows = &window.CreateChild("Rows");
    }

    TestSupport::NotingListView* listView = nullptr;
    Platform::GameObject* rows = nullptr;
};

class UIBaseButtonListTest : public UIBaseButtonListFixture, public ::testing::WithParamInterface<ListCase> { };
class UIBaseButtonInListTest : public UIBaseButtonListFixture { };

TEST_P(UIBaseButtonListTest, AButtonInAListHandsItsTouchesOn)
{
    const auto& param = GetParam();
    if (param.kind == Kind::Click) {
        MakeButton<UIButtonClick>("row", {0, 0, 0}, {}, rows);
    } else {
        MakeButton<UIButtonState>("row", {0, 0, 0}, {}, rows);
    }
    Frames(1); // the start step finds the list
    for (const Step& step : param.steps) {
        Apply(step);
    }
    EXPECT_THAT(listView->calls, ElementsAreArray(param.listCalls));
}

INSTANTIATE_TEST_SUITE_P(Stories, UIBaseButtonListTest, ::testing::ValuesIn(listCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBaseButtonInListTest, AButtonInAListSitsInFrontOfTheWindowAndLetsTheListSwitchItsCollider)
{
    auto& row = MakeButton<UIButtonClick>("row", {0.5f, 1, 0}, {}, rows);
    auto& outside = MakeButton<UIButtonClick>("outside", {3, 3, 0});
    Frames(1);
    // The window and "Rows" are at world z 0.5, and 0.5 - 1 = -0.5 becomes the row's local z. The
    // outside button has no list, so its position stays as given.
    EXPECT_EQ(row.GetGameObject().LocalPosition(), (Vector3{0.5f, 1, -0.5f})) << "the list's world z less one";
    EXPECT_EQ(outside.GetGameObject().LocalPosition(), (Vector3{3, 3, 0}));

    // The same call goes to both buttons, but it takes effect just on the one in a list; the
    // outside button keeps its collider.
    row.DisableCollider();
    outside.DisableCollider();
    EXPECT_FALSE(row.GetGameObject().GetComponent<Platform::BoxCollider2D>()->Enabled());
    EXPECT_TRUE(outside.GetGameObject().GetComponent<Platform::BoxCollider2D>()->Enabled()) << "not in a list";
    // This point is the row's centre and also inside the window, which reaches 2 units from the
    // origin, so the window takes the touch once the row's collider is off.
    Tap(0.5f, 1);
    EXPECT_THAT(clicked, IsEmpty()) << "the touch went to the window behind";

    row.EnableCollider();
    Tap(0.5f, 1);
    EXPECT_THAT(clicked, ElementsAre(&row));
}

TEST_F(UIBaseButtonInListTest, AButtonOutsideAnyListHandsNothingOn)
{
    // At (-3, -3) the 2 x 2 button touches the window's corner at most, so the tap at its centre
    // cannot reach the list by way of the window.
    MakeButton<UIButtonClick>("loose", {-3, -3, 0});
    Frames(1);
    Tap(-3, -3);
    EXPECT_THAT(listView->calls, IsEmpty());
    EXPECT_EQ(clicked.size(), 1u);
}

} // namespace
} // namespace UIBaseButtonTest
