/*
 * Drives a list view with touches, wheel steps and direct calls, and checks where its list object
 * comes to rest. Columns of 1-unit rows in a 4-unit window are the usual setup, which makes the
 * travel the row count less 4. Layout and limits come first, then changes to the rows, then
 * motion. A fast and long enough release starts a glide, while a slow or short one goes straight
 * to the bounce check; the recorded calls tell the two apart. Release speed depends on the frames
 * run between touch calls, so their number and order matter.
 */
#include "ui/UIListView.h"

#include "app/OrientationListener.h"
#include "platform/core/Engine.h"
#include "ui/ListFixture.h"
#include "ui/UIButtonClick.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace UIListViewTest {
namespace {

using Platform::GameObject;
using Platform::LogLevel;
using Platform::Vector3;
using Quorvel::QuorvelGUI::UIBaseButton;
using Quorvel::QuorvelGUI::UIButtonClick;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::RecordingListView;

class UIListViewTest : public TestSupport::ListFixture {
protected:
    // Registration has to come before the load, because the loaded pointer is dereferenced without
    // a check. Rows made from this template share one name, which sets them apart from a list's
    // original rows.
    const Platform::Template& RowTemplate()
    {
        engine->RegisterTemplate("Test/Row", [] { return MakeRow("Added row"); });
        return *engine->LoadTemplate("Test/Row");
    }

    // Reads the names in child order, so one comparison checks both which rows exist and how they
    // are ordered.
    static std::vector<std::string> RowNames(const RecordingListView& list)
    {
        std::vector<std::string> names;
        for (const GameObject* row : list.ListObject().Children()) {
            names.push_back(row->Name());
        }
        return names;
    }
};

// ------------------------------------------------------------------------------------------ limits

struct ShortCase {
    const char* name;
    bool block;
    bool centre;
    float firstRowY;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes.
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

// Deriving from the list fixture as well as the parameter interface keeps the column helpers
// available in the parameterized test.
class UIListViewShortTest : public UIListViewTest, public ::testing::WithParamInterface<ShortCase> { };

TEST_P(UIListViewShortTest, RowsShorterThanTheWindowPinBothLimitsToTheCentre)
{
    const ShortCase& c = GetParam();
    // Three 1-unit rows fall short of the 4-unit window, so there is nothing to scroll and both
    // limits equal the window's world y, 1.5.
    auto& list = MakeColumn(3, {0, 1.5f, 0}, [&](RecordingListView& l) {
        l.blockListIfSmallerThanCollider = c.block;
        l.setupListOnCenterIfSmallerThanCollider = c.centre;
    });
    EXPECT_TRUE(list.SmallerThanCollider());
    EXPECT_FLOAT_EQ(list.First(), 1.5f);
    EXPECT_FLOAT_EQ(list.Last(), 1.5f);
    EXPECT_EQ(list.ListMovingBlocked, c.block);
    EXPECT_FLOAT_EQ(list.ListObject().Child(0)->LocalPosition().y, c.firstRowY);
}

// Without centring, the first row touches the window's top: 4 * 0.5 - 1 * 0.5 = 1.5. This is a
// local y and merely shares its value with the window's world y. The case names become part of the
// test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Flags, UIListViewShortTest,
                         ::testing::Values(ShortCase{"Plain", false, false, 1.5f},
                                           ShortCase{"Blocked", true, false, 1.5f},
                                           // listHeight 3: 3 * 0.5 - 1 * 0.5
                                           ShortCase{"Centred", false, true, 1.0f},
                                           ShortCase{"BlockedAndCentred", true, true, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UIListViewTest, RowsLongerThanTheWindowByDSpreadTheLimitsByD)
{
    for (const int rows : {5, 7, 30}) {
        for (const float centre : {0.0f, -1.25f}) {
            auto& list = MakeColumn(rows, {0, centre, 0});
            // D is what does not fit into the 4-unit window. Thirty rows give 26, so with the
            // centre at -1.25 the limits are -1.25 and 24.75.
            const float d = static_cast<float>(rows) - 4;
            EXPECT_FALSE(list.SmallerThanCollider());
            EXPECT_FLOAT_EQ(list.ListHeight(), static_cast<float>(rows));
            // The first row's top meets the window's top at the start; the last row's bottom meets the
            // bottom edge after scrolling up by D.
            EXPECT_FLOAT_EQ(list.First(), centre) << rows;
            EXPECT_FLOAT_EQ(list.Last() - list.First(), d) << rows;
            float first = 0;
            float last = 0;
            // Both outputs start at 0, which already equals the first limit when the centre is 0;
            // the passes at -1.25 show that the first one is really written.
            list.getFirstRowLocalPositionConstAndLastRowLocalPositionConst(first, last);
            EXPECT_EQ(first, list.First());
            EXPECT_EQ(last, list.Last());
            // The old list is destroyed and a frame is run before the next pass builds another in
            // the same area.
            Platform::Engine::Get().Destroy(list.GetGameObject());
            Frames(1);
        }
    }
}

TEST_F(UIListViewTest, EveryRebuildReturnsTheListObjectToTheStart)
{
    const Platform::Template& row = RowTemplate();
    // The entries run in this order on one list. The three additions take it from 10 rows to 13
    // and the three removals back to 10, so the indices 2 and 3 stay in range and the list stays
    // longer than its window.
    const std::vector<std::pair<const char*, std::function<void(RecordingListView&)>>> rebuilds = {
        {"RebuildList", [](RecordingListView& l) { l.RebuildList(); }},
        {"AddRowAtLast", [&](RecordingListView& l) { l.AddRowAtLast(row); }},
        {"AddRowAtStart", [&](RecordingListView& l) { l.AddRowAtStart(row); }},
        {"AddAtIndex", [&](RecordingListView& l) { l.AddAtIndex(row, 2); }},
        {"RemoveRowAtLast", [](RecordingListView& l) { l.RemoveRowAtLast(); }},
        {"RemoveRowAStart", [](RecordingListView& l) { l.RemoveRowAStart(nullptr); }},
        {"RemoveAtIndex", [](RecordingListView& l) { l.RemoveAtIndex(nullptr, 3); }},
        {"RescaleList", [](RecordingListView& l) { l.RescaleList(100, false); }},
        {"OrientationChange",
         [](RecordingListView&) {
             Quorvel::Utils::OrientationListener::OrientationChange.Invoke(
                 Quorvel::Utils::OrientationListener::Orientation::PORTRAIT);
         }},
        {"RKey",
         [this](RecordingListView&) {
             // The key is noticed when a frame runs, unlike the direct calls above, so this entry
             // needs its own frame before the position is read. Releasing the key afterwards keeps
             // it from staying held.
             Platform::Input::Get().InjectKey(Platform::Key::R, true);
             Frames(1);
             Platform::Input::Get().InjectKey(Platform::Key::R, false);
         }},
    };
    auto& list = MakeColumn(10);
    for (const auto& [name, rebuild] : rebuilds) {
        // Moving the list off its start on both axes makes a rebuild that leaves x or y alone
        // visible; the odd z shows that depth is not reset.
        list.ListObject().SetLocalPosition({0.5f, 3, 0.25f});
        rebuild(list);
        const Vector3 at = list.ListObject().LocalPosition();
        EXPECT_EQ(at.x, 0) << name;
        EXPECT_EQ(at.y, 0) << name;
        EXPECT_EQ(at.z, 0.25f) << name << ": z is kept";
        Frames(1);
    }
    // The count covers the whole table, so exactly one debug entry came from all the rebuilds
    // together. The text must match the logged spelling.
    EXPECT_EQ(log.Count(LogLevel::Debug, "REBUILED"), 1);
}

TEST_F(UIListViewTest, TheListRebuildsItselfWhenItsSetupSaysSo)
{
    using Quorvel::QuorvelGUI::SetupListAt;
    for (const SetupListAt setup : {SetupListAt::OnEnable, SetupListAt::Start, SetupListAt::DoNotSetup}) {
        auto& list = MakeColumn(6, {0, 0, 0}, [&](RecordingListView& l) { l.setupListAt = setup; });
        // The second row tells whether a layout has run: it is built at y 0 and a layout moves it
        // to 1.5 - 1 = 0.5.
        const auto secondRowY = [&] { return list.ListObject().Child(1)->LocalPosition().y; };
        // Only the OnEnable setup has laid the rows out by now. One frame later Start has done so
        // too, and DoNotSetup still waits for an explicit rebuild.
        EXPECT_EQ(secondRowY(), setup == SetupListAt::OnEnable ? 0.5f : 0.0f) << static_cast<int>(setup);
        Frames(1);
        EXPECT_EQ(secondRowY(), setup == SetupListAt::DoNotSetup ? 0.0f : 0.5f) << static_cast<int>(setup);
        list.RebuildList();
        EXPECT_EQ(secondRowY(), 0.5f);
        // The list is moved to 3 while inactive, so a rebuild that ran anyway would show as a
        // return to 0.
        list.GetGameObject().SetActive(false);
        list.ListObject().SetLocalPosition({0, 3, 0});
        list.RebuildList();
        EXPECT_EQ(list.ListObject().LocalPosition().y, 3) << "an inactive list does nothing";
        Platform::Engine::Get().Destroy(list.GetGameObject());
        Frames(1);
    }
}

TEST_F(UIListViewTest, ARowWithNeitherRendererNorColliderIsReportedAndMeasuresZero)
{
    auto& list = MakeList<RecordingListView>({0, 0, 0}, {6, 4}, 3, {},
                                             [](int i) { return GameObject::Create("Bare " + std::to_string(i)); });
    // Three bare rows are measured, and the test leaves open how often the error is repeated.
    EXPECT_GE(log.Count(LogLevel::Error, "Your row object should have BoxCollider or SpriteRenderer"), 1);
    EXPECT_EQ(list.ListHeight(), 0);
}

// -------------------------------------------------------------------------------------------- rows

TEST_F(UIListViewTest, RowsAreInsertedAndRemovedByPositionAndOutOfRangeIndicesAreIgnored)
{
    const Platform::Template& row = RowTemplate();
    auto& list = MakeList<RecordingListView>(
        {0, 0, 0}, {6, 4}, 3, [](RecordingListView& l) { l.startYLocal = 1.5f; },
        [](int i) { return MakeRow(std::string(1, static_cast<char>('a' + i))); });

    // Index 3 equals the row count. Insertion accepts an existing row's index, so this call warns
    // and leaves the rows as they are.
    list.AddAtIndex(row, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Index out of exception"), 1) << "appending needs AddRowAtLast";
    EXPECT_THAT(RowNames(list), ElementsAre("a", "b", "c"));

    list.AddAtIndex(row, 1);
    EXPECT_THAT(RowNames(list), ElementsAre("a", "Added row", "b", "c"));
    EXPECT_FLOAT_EQ(list.ListObject().Child(1)->LocalPosition().y, 0.5f) << "laid out again";

    // Four rows exist, so 4 is one past the end and -1 is before the start. Removal ignores both
    // without a warning, unlike insertion.
    list.RemoveAtIndex(nullptr, 4);
    list.RemoveAtIndex(nullptr, -1);
    EXPECT_THAT(RowNames(list), ElementsAre("a", "Added row", "b", "c"));
    list.RemoveAtIndex(nullptr, 0);
    list.RemoveRowAtLast();
    EXPECT_THAT(RowNames(list), ElementsAre("Added row", "b"));
    // Two rows are left for these four removals; the last two meet an empty list and must do
    // nothing.
    list.RemoveRowAStart(nullptr);
    list.RemoveRowAStart(nullptr);
    list.RemoveRowAStart(nullptr);
    list.RemoveRowAtLast();
    EXPECT_THAT(RowNames(list), IsEmpty());
    // The count is still the one from the failed insertion, which shows that the removals out of
    // range or on an empty list logged nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Index out of exception"), 1);
}

TEST_F(UIListViewTest, RescaleHalvesRowsAndGapsKeepsTheWindowAndRebuilds)
{
    auto& list = MakeColumn(10, {0, 0, 0}, [](RecordingListView& l) { l.rowsDifference = 0.4f; });
    auto* window = list.GetGameObject().GetComponent<Platform::BoxCollider2D>();

    // At 50 percent a row is 0.5 high and the gap 0.4 becomes 0.2, a step of 0.7 from row to row.
    // The false flag leaves the window's collider at 6 x 4; passing true later halves it to 3 x 2.
    list.RescaleList(50, false);

    for (const GameObject* row : list.ListObject().Children()) {
        EXPECT_FLOAT_EQ(row->LocalScale().x, 0.5f);
        EXPECT_FLOAT_EQ(row->LocalScale().z, 0.5f);
    }
    EXPECT_FLOAT_EQ(list.RowsDifference(), 0.2f);
    EXPECT_FLOAT_EQ(window->size.x, 6);
    EXPECT_FLOAT_EQ(window->size.y, 4);
    // Rows half a unit high with gaps of 0.2.
    EXPECT_FLOAT_EQ(list.ListObject().Child(1)->LocalPosition().y, 1.5f - 0.7f);
    // Ten rows have nine gaps between them: 5 + 1.8 = 6.8.
    EXPECT_FLOAT_EQ(list.ListHeight(), 10 * 0.5f + 9 * 0.2f);

    list.RescaleList(50, true);
    EXPECT_FLOAT_EQ(window->size.x, 3);
    EXPECT_FLOAT_EQ(window->size.y, 2);
}

TEST_F(UIListViewTest, ASubMenuPushesTheLowerRowsDownAndExtendsTheLowerLimitUntilClosed)
{
    auto& list = MakeList<RecordingListView>(
        {0, 0, 0}, {6, 4}, 6, [](RecordingListView& l) { l.startYLocal = 1.5f; },
        [](int i) {
            auto row = MakeRow("Row " + std::to_string(i));
            auto& holder = row->CreateChild("SubMenuObject");
            auto& menu = holder.CreateChild("SubMenu");
            // The menu's height of 2 is the distance the rows below it have to make room for.
            menu.AddComponent<Platform::BoxCollider2D>().size = {4, 2};
            menu.SetActive(false);
            return row;
        });
    std::vector<float> before;
    for (const GameObject* row : list.ListObject().Children()) {
        before.push_back(row->LocalPosition().y);
    }
    const float last = list.Last();
    GameObject* menu = list.ListObject().Child(1)->Find("SubMenuObject/SubMenu");

    // Opening moves the rows below index 1 at once, while the menu itself slides over the
    // following frames. The lower limit grows by the same 2 units so that the last row can still
    // be reached.
    list.AddSubMenuAtIndex(1);
    EXPECT_TRUE(menu->ActiveSelf());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(list.ListObject().Child(i)->LocalPosition().y, before[i] - (i > 1 ? 2.0f : 0.0f)) << i;
    }
    EXPECT_FLOAT_EQ(list.Last(), last + 2);
    RunFor(1);
    EXPECT_NEAR(menu->LocalPosition().y, -2, 1e-3f) << "it slid down out of its row";

    // A second call with the same index closes the menu. The rows and the limit return at once,
    // but the menu stays active until its slide back is done.
    list.AddSubMenuAtIndex(1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(list.ListObject().Child(i)->LocalPosition().y, before[i]) << i;
    }
    EXPECT_FLOAT_EQ(list.Last(), last);
    EXPECT_TRUE(menu->ActiveSelf()) << "it slides back first";
    RunFor(1);
    EXPECT_FALSE(menu->ActiveSelf());
}

// ------------------------------------------------------------------------------------------ motion

TEST_F(UIListViewTest, ATapOrADragShorterThanTheSensitivityNeverGlides)
{
    auto& list = MakeColumn(10);
    Frames(64);

    Down(0, 0);
    Up(0, 0);
    EXPECT_THAT(list.calls, ElementsAre("CheckDirectionForBounce"));

    list.calls.clear();
    Down(0, 0);
    Frames(1);
    // By the rule distance / time * 2, 0.19 units in one frame of 1/64 s is a speed of about 24,
    // far above 3. The missing MoveList call is therefore due to the short drag and not to the
    // speed.
    Move(0, 0.19f);
    Up(0, 0.19f);
    EXPECT_GT(std::fabs(list.Speed()), 3) << "a fast release";
    EXPECT_THAT(list.calls, ElementsAre("CheckDirectionForBounce"));
    EXPECT_NEAR(WorldY(list.ListObject()), 0.19f, 1e-5f) << "the list still followed the finger";
}

TEST_F(UIListViewTest, AReleaseAtExactlyTheLeastSpeedGlidesNoFurtherThanTheBounceCheck)
{
    auto& list = MakeColumn(10);
    Frames(65);
    // The first frame adds no time and the other 64 add 1/64 s each. Such steps are exact in a
    // float, which is why the speed below can be compared for equality.
    ASSERT_EQ(Platform::Time::Now(), 1.0f);

    // 0.75 units down in half a second: 0.75 / 0.5 * 2 = 3.
    Down(0, 0);
    Frames(16);
    Move(0, -0.375f);
    Frames(16);
    Move(0, -0.75f);
    Up(0, -0.75f);
    EXPECT_EQ(list.Speed(), 3.0f);
    // A speed of exactly 3 still counts as a glide, so MoveList is called, but the bounce check
    // follows at once without a frame in between.
    EXPECT_THAT(list.calls, ElementsAre("MoveList", "CheckDirectionForBounce"));
}

TEST_F(UIListViewTest, AFastFlingGlidesWithFourPercentLessSpeedEachFrame)
{
    // Thirty rows leave 26 units of travel. The release speed is 1 / (4 / 64) * 2 = 32, so the
    // first step is 0.32 and the whole glide at most 0.32 / 0.04 = 8 units, which keeps it clear
    // of the end where other slowing applies.
    auto& list = MakeColumn(30);
    Frames(64);
    Down(0, 0);
    Frames(4);
    Move(0, 1);
    Up(0, 1);
    const float speed = list.Speed();
    ASSERT_THAT(list.calls, ElementsAre("MoveList"));
    ASSERT_LT(speed, -3) << "the finger went up";
    const float y = WorldY(list.ListObject());

    Frames(1);
    // A finger moving up gives a negative speed while the list's y grows, hence the subtraction. A
    // frame moves the list by a hundredth of the speed.
    EXPECT_NEAR(WorldY(list.ListObject()), y - speed * 0.01f, 1e-5f);
    EXPECT_NEAR(list.Speed(), speed * 0.96f, 1e-4f);
    RunFor(5);
    // The bounce check is recorded once, when the glide has run out.
    EXPECT_THAT(list.calls, ElementsAre("MoveList", "CheckDirectionForBounce"));
}

TEST_F(UIListViewTest, AListPulledPastItsStartGlidesBack)
{
    auto& list = MakeColumn(10);
    Frames(10);
    // Two and a half units down over two seconds: a slow pull that brings the first row's top below
    // the window centre; the finger stays inside the window.
    DragY(1, -1.5f, 128);
    EXPECT_LT(std::fabs(list.Speed()), 3);
    // The limit does not hold the list while the finger is down: it follows the full 2.5 units,
    // which puts the first row's top at 2 - 2.5 = -0.5.
    EXPECT_FLOAT_EQ(WorldY(list.ListObject()), -2.5f);
    Frames(3);
    EXPECT_GT(WorldY(list.ListObject()), -2.5f);
    EXPECT_LT(WorldY(list.ListObject()), -0.1f) << "a smooth glide, not a jump";
    RunFor(0.5);
    EXPECT_NEAR(WorldY(list.ListObject()), list.First(), 1e-3f);
}

struct PastEndCase {
    const char* name;
    // The limit the list is pulled past: the first (true) or the last.
    bool first;
    // How far past it, as a share of the 4-unit window.
    float share;
};

void PrintTo(const PastEndCase& c, std::ostream* os) { *os << c.name; }

class UIListViewPastEndTest : public UIListViewTest, public ::testing::WithParamInterface<PastEndCase> { };

TEST_P(UIListViewPastEndTest, AListReleasedPastEitherEndByAnyAmountSpringsBack)
{
    const PastEndCase& c = GetParam();
    auto& list = MakeColumn(10);
    Frames(10);
    const float limit = c.first ? list.First() : list.Last();
    // Starting exactly on the limit makes the length of the pull equal to the distance past it.
    list.ListObject().SetPosition({0, limit, 0});
    // A slow pull, too slow to glide: past the first limit the list moves down, past the last one up.
    const float pull = 4 * c.share;
    // Centring the drag on the window keeps the finger inside it. The longest pull, 4 * 0.6 = 2.4,
    // runs between 1.2 and -1.2, and over 128 frames its speed is 2.4 / 2 * 2 = 2.4, below the 3
    // that starts a glide.
    const float from = c.first ? pull / 2 : -pull / 2;
    DragY(from, c.first ? from - pull : from + pull, 128);
    ASSERT_LT(std::fabs(list.Speed()), 3);
    ASSERT_NEAR(WorldY(list.ListObject()), c.first ? limit - pull : limit + pull, 1e-4f);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), limit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIListViewPastEndTest,
    ::testing::Values(PastEndCase{"FirstByATenth", true, 0.1f}, PastEndCase{"FirstByFourTenths", true, 0.4f},
                      PastEndCase{"FirstBySixTenths", true, 0.6f}, PastEndCase{"LastByATenth", false, 0.1f},
                      PastEndCase{"LastByFourTenths", false, 0.4f}, PastEndCase{"LastBySixTenths", false, 0.6f}),
    [](const auto& info) { return info.param.name; });

TEST_F(UIListViewTest, AFlingStopsAShortWayPastTheEndThenSpringsBack)
{
    // Flings of rising speed toward the last limit (list y 6); the two-unit drag ends one unit before it.
    for (const float frames : {8.0f, 4.0f, 1.0f}) {
        auto& list = MakeColumn(10);
        Frames(10);
        list.ListObject().SetPosition({0, list.Last() - 3, 0});
        Down(0, -1);
        // Fewer frames for the same two units mean a faster release: 8, 4 and 1 frames give speeds
        // of about 32, 64 and 256.
        Frames(static_cast<int>(frames));
        Move(0, 1);
        Up(0, 1);
        ASSERT_GT(std::fabs(list.Speed()), 3) << frames;
        float farthest = 0;
        // The overshoot is gone again within the second, so it is sampled after each frame; a
        // check at the end alone would miss it.
        for (int i = 0; i < 64; ++i) {
            Frames(1);
            farthest = std::max(farthest, WorldY(list.ListObject()) - list.Last());
        }
        EXPECT_LE(farthest, 0.4f + 1e-4f) << "a tenth of the window at most, " << frames;
        EXPECT_NEAR(WorldY(list.ListObject()), list.Last(), 1e-3f) << frames;
        list.GetGameObject().SetActive(false);
        Platform::Engine::Get().Destroy(list.GetGameObject());
        Frames(1);
    }
}

TEST_F(UIListViewTest, EveryGlidePastAnEndSlowsByTheSameFactor)
{
    auto& list = MakeColumn(10);
    // A quick fling toward the start that lets go half a unit inside it.
    const auto fling = [&] {
        list.ListObject().SetPosition({0, 1.5f, 0});
        Down(0, 1);
        Frames(2);
        Move(0, 0);
        Up(0, 0);
    };
    Frames(10);
    // Repeating the fling on one list shows that the slowing does not build up from glide to
    // glide.
    for (int glide = 0; glide < 3; ++glide) {
        fling();
        ASSERT_GT(list.Speed(), 3) << glide;
        // Steps inside the limits keep 96 percent; the first step outside keeps a tenth.
        float speed = list.Speed();
        // The speed is stored before each frame, so when the loop ends it holds the value from
        // just before the step that crossed the limit. From 0.5 a first step of 0.64 already
        // crosses, and 64 must have dropped to 6.4.
        while (WorldY(list.ListObject()) >= list.First()) {
            speed = list.Speed();
            Frames(1);
        }
        EXPECT_NEAR(list.Speed(), speed * 0.1f, 1e-3f) << glide;
        RunFor(1);
        ASSERT_NEAR(WorldY(list.ListObject()), list.First(), 1e-3f);
    }
}

// A case moves the list by a number of rows from one y and names the y where it has to stop.
struct RowsCase {
    const char* name;
    int rows;
    float from;
    float to;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class UIListViewRowsTest : public UIListViewTest, public ::testing::WithParamInterface<RowsCase> { };

TEST_P(UIListViewRowsTest, MovingByRowsStaysWithinTheLimits)
{
    const RowsCase& c = GetParam();
    auto& list = MakeColumn(10);
    list.ListObject().SetPosition({0, c.from, 0});
    // The target is the current y plus the rows, held within 0 and 6. From 1, two rows lead to 3,
    // while -3 rows would lead to -2 and stop at 0.
    list.MoveListAtRows(c.rows);
    Frames(1);
    EXPECT_NE(WorldY(list.ListObject()), c.to) << "a glide";
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), c.to, 1e-3f);
}

// Ten 1-unit rows in a 4-unit window: the list object's y runs from 0 to 6.
INSTANTIATE_TEST_SUITE_P(Cases, UIListViewRowsTest,
                         ::testing::Values(RowsCase{"ThousandGoesToTheLastLimit", 1000, 0, 6},
                                           RowsCase{"ZeroOutsideTheRangeGoesToTheFirst", 0, -1, 0},
                                           RowsCase{"TwoWithinTheRange", 2, 1, 3},
                                           RowsCase{"BackPastTheStart", -3, 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UIListViewTest, ABlockedListIgnoresPressDragAndRelease)
{
    auto& list = MakeColumn(3, {0, 0, 0}, [](RecordingListView& l) { l.blockListIfSmallerThanCollider = true; });
    ASSERT_TRUE(list.ListMovingBlocked);
    Frames(10);
    DragY(0, -1, 10);
    EXPECT_EQ(WorldY(list.ListObject()), 0);
    // Neither a glide nor a bounce check is recorded, so the release was ignored as well as the
    // drag.
    EXPECT_THAT(list.calls, IsEmpty());
}

TEST_F(UIListViewTest, AButtonPressFreezesTheGlideAndItsFirstPanHandsTheDragToTheList)
{
    std::vector<UIButtonClick*> buttons;
    auto& list = MakeList<RecordingListView>(
        {0, 0, 0}, {6, 4}, 20, [](RecordingListView& l) { l.startYLocal = 1.5f; },
        [&](int i) {
            auto row = MakeRow("Button " + std::to_string(i));
            // The buttons reach 2 units to each side and the window 3, which leaves a strip where
            // a touch at x 2.5 meets the window and no button.
            row->AddComponent<Platform::BoxCollider2D>().size = {4, 1};
            row->AddComponent<Platform::PressGesture>();
            row->AddComponent<Platform::ReleaseGesture>();
            row->AddComponent<Platform::PanGesture>();
            buttons.push_back(&row->AddComponent<UIButtonClick>());
            return row;
        });
    std::vector<UIBaseButton*> clicked;
    Platform::Connection clicks = UIBaseButton::ButtonClicked.Connect(
        [&](UIBaseButton* sender, const Quorvel::QuorvelGUI::ButtonClickedArgs&) { clicked.push_back(sender); });
    const auto colliderEnabled = [&](std::size_t i) {
        return buttons[i]->GetGameObject().GetComponent<Platform::BoxCollider2D>()->IsActiveAndEnabled();
    };
    Frames(10);

    // A fling started on the window beside the buttons.
    Down(2.5f, -1);
    Frames(2);
    Move(2.5f, 1);
    Up(2.5f, 1);
    Frames(3);
    const float gliding = WorldY(list.ListObject());
    // The drag covers 2 units, so a larger y proves that the list was gliding when the press came.
    ASSERT_GT(gliding, 2);

    // The press lands on whichever button is under the finger now.
    Down(0, 0);
    Frames(5);
    EXPECT_EQ(WorldY(list.ListObject()), gliding) << "the press froze the glide";

    // The first pan over a button switches off the colliders of all the buttons, so the rest of
    // the drag goes to the list.
    Move(0, -0.5f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(colliderEnabled(i)) << i;
    }
    EXPECT_EQ(WorldY(list.ListObject()), gliding) << "the drag restarts from the first pan";
    Frames(1);
    Move(0, -1.5f);
    // The distance counts from the first pan at -0.5, not from the press at 0: -1.5 - -0.5 = -1.
    EXPECT_FLOAT_EQ(WorldY(list.ListObject()), gliding - 1) << "the list follows the finger";

    Frames(30);
    Up(0, -1.5f);
    // The release must switch the colliders on again, or the buttons would stay dead after a drag.
    // It must not count as a click either.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(colliderEnabled(i)) << i;
    }
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(UIListViewTest, AButtonTappedInAListStillClicks)
{
    UIButtonClick* button = nullptr;
    MakeList<RecordingListView>(
        {0, 0, 0}, {6, 4}, 10, [](RecordingListView& l) { l.startYLocal = 1.5f; },
        [&](int i) {
            auto row = MakeRow("Button " + std::to_string(i));
            row->AddComponent<Platform::BoxCollider2D>().size = {4, 1};
            row->AddComponent<Platform::PressGesture>();
            row->AddComponent<Platform::ReleaseGesture>();
            row->AddComponent<Platform::PanGesture>();
            auto& made = row->AddComponent<UIButtonClick>();
            if (i == 1) {
                button = &made;
            }
            return row;
        });
    std::vector<UIBaseButton*> clicked;
    Platform::Connection clicks = UIBaseButton::ButtonClicked.Connect(
        [&](UIBaseButton* sender, const Quorvel::QuorvelGUI::ButtonClickedArgs&) { clicked.push_back(sender); });
    Frames(1);
    // Row 1 is centred at 1.5 - 1 = 0.5, so the finger lands in its middle and leaves without
    // moving.
    Down(0, 0.5f);
    Frames(2);
    Up(0, 0.5f);
    EXPECT_THAT(clicked, ElementsAre(button));
}

TEST_F(UIListViewTest, RowsScrolledOutOfTheWindowTakeNoTaps)
{
    std::vector<UIButtonClick*> buttons;
    auto& list = MakeList<RecordingListView>(
        {0, 0, 0}, {6, 4}, 20, [](RecordingListView& l) { l.startYLocal = 1.5f; },
        [&](int i) {
            auto row = MakeRow("Button " + std::to_string(i));
            row->AddComponent<Platform::BoxCollider2D>().size = {4, 1};
            row->AddComponent<Platform::PressGesture>();
            row->AddComponent<Platform::ReleaseGesture>();
            row->AddComponent<Platform::PanGesture>();
            buttons.push_back(&row->AddComponent<UIButtonClick>());
            return row;
        });
    // A button above the window, behind the rows, as a library's close button is.
    auto above = MakeRow("Above", 6, 2);
    // The button spans y 2 to 4, directly above the window, and its z of 1 puts it behind the rows
    // that scroll over it.
    above->SetLocalPosition({0, 3, 1});
    above->AddComponent<Platform::BoxCollider2D>().size = {6, 2};
    above->AddComponent<Platform::PressGesture>();
    above->AddComponent<Platform::ReleaseGesture>();
    // The reference is taken before the tree is moved into the engine, since the local pointer can
    // no longer be used afterwards.
    auto& aboveButton = above->AddComponent<UIButtonClick>();
    engine->AddTree(std::move(above));
    std::vector<UIBaseButton*> clicked;
    Platform::Connection clicks = UIBaseButton::ButtonClicked.Connect(
        [&](UIBaseButton* sender, const Quorvel::QuorvelGUI::ButtonClickedArgs&) { clicked.push_back(sender); });
    Frames(1);
    // Three rows up: row i's centre is at y = 4.5 - i, so rows 0 to 2 lie above the window, 7 on below.
    list.ListObject().SetPosition({0, 3, 0});
    Frames(1);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float y = buttons[i]->GetGameObject().Position().y;
        // Rows inside the window and rows centred at or beyond the view's edge at 4 are skipped.
        // That leaves rows 1 and 2 above, at 3.5 and 2.5, and rows 7 and 8 below, at -2.5 and
        // -3.5.
        if (std::fabs(y) <= 2 || std::fabs(y) >= 4) {
            continue;
        }
        clicked.clear();
        Down(0.5f, y);
        Frames(1);
        Up(0.5f, y);
        Frames(1);
        if (y > 0) {
            // The tap has to pass through the scrolled-out row to the button behind it. Below the
            // window there is no such button, so nothing may click.
            EXPECT_THAT(clicked, ElementsAre(&aboveButton)) << "row " << i << " hides nothing";
        } else {
            EXPECT_THAT(clicked, IsEmpty()) << "row " << i;
        }
        EXPECT_NEAR(WorldY(list.ListObject()), 3, 1e-4f) << "the list did not take the touch either, row " << i;
    }
    // A row inside the window still clicks.
    clicked.clear();
    // Row 4 is centred at 4.5 - 4 = 0.5, well inside the window.
    Down(0.5f, buttons[4]->GetGameObject().Position().y);
    Up(0.5f, buttons[4]->GetGameObject().Position().y);
    EXPECT_THAT(clicked, ElementsAre(buttons[4]));
}

TEST_F(UIListViewTest, ARowOfRowsScrollsLeftFromItsFirstRowToItsLast)
{
    // Ten 1-unit rows in a window 4 wide leave 6 units of travel. Later rows lie to the right, so
    // the list moves toward negative x and its last limit is below its first.
    auto& list = MakeList<RecordingListView>(
        {0, 0, 0}, {4, 2}, 10,
        [](RecordingListView& l) {
            l.orientationState = ListOrientation::HORIZONTAL;
            l.startXLocal = -1.5f;
        },
        [](int i) { return MakeRow("Row " + std::to_string(i), 1, 1); });
    const auto x = [&] { return list.ListObject().Position().x; };
    EXPECT_FLOAT_EQ(list.ListObject().Child(9)->LocalPosition().x, 7.5f);
    // The first row's left edge meets the window's left edge at 0, the last row's right edge its right
    // edge at -6.
    EXPECT_FLOAT_EQ(list.First(), 0);
    EXPECT_FLOAT_EQ(list.Last(), -6);
    Frames(10);

    // Two units over 200 frames give a speed of about 1.3, too slow for a glide, so the list stays
    // where the finger left it.
    Down(1, 0);
    Frames(100);
    Move(-0.5f, 0);
    Frames(100);
    Move(-1, 0);
    Up(-1, 0);
    EXPECT_FLOAT_EQ(x(), -2);
    RunFor(1);
    EXPECT_FLOAT_EQ(x(), -2) << "within the limits it stays";

    // A negative count shows later rows here, the reverse of a column: -2 - 3 = -5. The two calls
    // with 1000 rows stop at the limits -6 and 0.
    list.MoveListAtRows(-3);
    RunFor(1);
    EXPECT_NEAR(x(), -5, 1e-3f);
    list.MoveListAtRows(-1000);
    RunFor(1);
    EXPECT_NEAR(x(), -6, 1e-3f);
    list.MoveListAtRows(1000);
    RunFor(1);
    EXPECT_NEAR(x(), 0, 1e-3f);
    // Pulled right until the first row's left edge is past the centre: back to the start.
    Down(-1.5f, 0);
    Frames(100);
    Move(0, 0);
    Frames(100);
    Move(1.5f, 0);
    Frames(10);
    Up(1.5f, 0);
    EXPECT_NEAR(x(), 3, 1e-3f);
    RunFor(1);
    EXPECT_NEAR(x(), 0, 1e-3f);

    // Two wheel steps lower x by 2, so the wheel direction matches that of a column although the
    // axis runs the other way.
    Wheel(0, 0, 2);
    RunFor(1);
    EXPECT_NEAR(x(), -2, 1e-3f) << "the wheel shows later rows";
}

// ------------------------------------------------------------------------------------------- wheel

TEST_F(UIListViewTest, WheelStepsMoveTheListByWholeRowsWithinItsLimits)
{
    auto& list = MakeColumn(10, {0, 0, 0}, [](RecordingListView& l) { l.rowsDifference = 0.25f; });
    Frames(1);
    // A step is a row plus its gap, 1.25 units, and the three steps add up to 3.75. The pointer's
    // y differs from call to call, which shows that its place within the window does not matter.
    Wheel(0, 0, 1);
    Wheel(0, 0.5f, 1);
    Wheel(0, -1, 1);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), 3 * 1.25f, 1e-3f) << "three rows down, gaps included";

    Wheel(0, 0, -1);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), 2 * 1.25f, 1e-3f);

    // The ten rows and nine gaps are 12.25 units high, so the list stops at 12.25 - 4 = 8.25
    // however many steps are asked for.
    Wheel(0, 0, 100);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), list.Last(), 1e-3f) << "no further than the last row";
    Wheel(0, 0, -100);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), list.First(), 1e-3f);

    // The window reaches 3 units to each side, so the pointer at 3.5 is outside it.
    Wheel(3.5f, 0, 2);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), list.First(), 1e-3f) << "the pointer was outside the window";
    EXPECT_THAT(list.calls, IsEmpty()) << "no touch handling ran";
}

TEST_F(UIListViewTest, AWheelOverSomethingDrawnAboveTheListDoesNotScrollIt)
{
    auto& list = MakeColumn(10);
    auto& cover = Scene().CreateRoot("PopUp");
    // The smaller z puts the cover in front of the list. It spans only 1 unit around the centre,
    // so the wheel at y 1.5 misses it, is still inside the window and scrolls three rows.
    cover.SetPosition({0, 0, -5});
    cover.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
    Frames(1);
    Wheel(0, 0, 3);
    RunFor(1);
    EXPECT_EQ(WorldY(list.ListObject()), 0);
    Wheel(0, 1.5f, 3);
    RunFor(1);
    EXPECT_NEAR(WorldY(list.ListObject()), 3, 1e-3f);
}

} // namespace
} // namespace UIListViewTest
