/*
 * Checks how a horizontal carousel places, scales, wraps and settles its icons, and how a grid
 * lays out and measures its cells. Small subclasses open up the internal indices and measures,
 * while the fixture builds each list from a setup callback and a row factory. Carousel tests move
 * the list object directly or through touches, and the frames run between touch calls set the
 * release speed. Icon positions are compared as multiples of the 4-unit item distance.
 */
#include "ui/UIItemsList.h"

#include "ui/ListFixture.h"
#include "ui/UIGridList.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace UIItemsListTest {
namespace {

using Platform::GameObject;
using Quorvel::QuorvelGUI::ListOrientation;
using Quorvel::QuorvelGUI::UIGridList;
using Quorvel::QuorvelGUI::UIItemsList;

/// A carousel whose end icons can be read.
class OpenItemsList : public UIItemsList {
public:
    int LeftUp() const { return leftUpIndex; }
    int RightDown() const { return rightDownIndex; }
    float Distance() const { return itemsDistance; }
    GameObject& Icon(int i) const { return *icons.at(static_cast<std::size_t>(i)); }
    GameObject& ListObject() const { return *listObject; }
};

// Lets the grid test read the measures a rebuild leaves behind.
class OpenGridList : public UIGridList {
public:
    float Last() const { return lastRowLocalPositionConst; }
    float ListHeight() const { return listHeight; }
};

// The fixture's view is 8 x 8 units, so a carousel's window is that and its icons lie 4 units apart.
class UIItemsListTest : public TestSupport::ListFixture {
protected:
    OpenItemsList& MakeCarousel(int icons = 5)
    {
        return MakeList<OpenItemsList>(
            {0, 0, 0}, {1, 1}, icons, [](OpenItemsList& l) { l.orientationState = ListOrientation::HORIZONTAL; },
            [](int i) { return MakeRow("Icon " + std::to_string(i), 2, 2); });
    }
    static float X(const GameObject& object) { return object.Position().x; }
};

TEST_F(UIItemsListTest, FiveIconsRingAroundTheFocusIcon)
{
    auto& list = MakeCarousel();
    EXPECT_FLOAT_EQ(list.Distance(), 4);
    // Slots are counted from the centre: icons 0 and 1 take slots 0 and 1, and the rest continue
    // from the far left, so icon 2 sits at 4 * -3 = -12 and icon 4 at -4, next to the centre.
    const float slots[] = {0, 1, -3, -2, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(X(list.Icon(i)), 4 * slots[i]) << i;
    }
    EXPECT_EQ(list.LeftUp(), 2);
    EXPECT_EQ(list.RightDown(), 1);
}

TEST_F(UIItemsListTest, TheFocusIndexPicksTheCentreIcon)
{
    auto& list = MakeList<OpenItemsList>({0, 0, 0}, {1, 1}, 4, [](OpenItemsList& l) {
        l.orientationState = ListOrientation::HORIZONTAL;
        l.focusListOnItemIndex = 2;
    });
    // Steps from icon 2: slots 0, 1, then -2, -1.
    const float slots[] = {-2, -1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(X(list.Icon(i)), 4 * slots[i]) << i;
    }
}

TEST_F(UIItemsListTest, IconsGrowTowardTheFocusScaleAtTheCentre)
{
    auto& list = MakeCarousel();
    RunFor(0.1);
    EXPECT_NEAR(list.Icon(0).LocalScale().x, 1.1f, 1e-5f) << "on the centre";
    EXPECT_NEAR(list.Icon(0).LocalScale().y, 1.1f, 1e-5f);
    EXPECT_NEAR(list.Icon(1).LocalScale().x, 0.7f, 1e-5f) << "one item distance away";
    EXPECT_NEAR(list.Icon(2).LocalScale().x, 0.7f, 1e-5f) << "further out, the default scale";

    // Icon 0 now lies 2 units from the centre. The scale falls by 0.1 per unit, from 1.1 at 0 to
    // 0.7 at 4, which gives 1.1 - 0.1 * 2 = 0.9.
    list.ListObject().SetPosition({2, 0, 0});
    RunFor(0.05);
    EXPECT_NEAR(list.Icon(0).LocalScale().x, 0.9f, 1e-5f) << "half way: half way between the scales";
}

TEST_F(UIItemsListTest, TheRightEndIconComesBackAtTheLeftEnd)
{
    auto& list = MakeCarousel();
    Frames(1);
    Down(-3, 0);
    Frames(1);
    Move(1.5f, 0);
    // Icon 1 was at 4 + 4.5, past the right bound 8: it goes one slot left of icon 2, now at -12 + 4.5.
    EXPECT_FLOAT_EQ(X(list.Icon(1)), -11.5f);
    EXPECT_EQ(list.LeftUp(), 1);
    EXPECT_EQ(list.RightDown(), 0);
    Frames(1);
    // The finger is back where it started, but icon 1 keeps its new place in the ring: -11.5 - 4.5
    // = -16, one slot left of icon 2 at -12.
    Move(-3, 0);
    EXPECT_FLOAT_EQ(X(list.Icon(1)), -16);
    EXPECT_FLOAT_EQ(X(list.Icon(4)), -4) << "nothing else moved back";
    Up(-3, 0);
}

TEST_F(UIItemsListTest, AReleaseWithoutMovementSettlesOnTheNearestSlot)
{
    auto& list = MakeCarousel();
    Frames(1);
    // 1.5 is less than half of the 4-unit slot, so the list returns to 0; the -2.5 used further
    // down is past half and goes on to -4.
    list.ListObject().SetPosition({1.5f, 0, 0});
    Down(0, 0);
    Up(0, 0);
    Frames(6);
    const float x = X(list.ListObject());
    EXPECT_LT(x, 1.5f);
    EXPECT_GT(x, 0.1f) << "a glide of about 0.2 s";
    RunFor(1);
    EXPECT_NEAR(X(list.ListObject()), 0, 1e-3f);

    list.ListObject().SetPosition({-2.5f, 0, 0});
    Down(0, 0);
    Up(0, 0);
    RunFor(1);
    EXPECT_NEAR(X(list.ListObject()), -4, 1e-3f) << "past half a slot: the next slot";
}

TEST_F(UIItemsListTest, AFlungCarouselGlidesRecyclesAndSettlesOnASlot)
{
    auto& list = MakeCarousel();
    Frames(1);
    Down(-2, 0);
    Frames(2);
    Move(2, 0);
    Up(2, 0);
    Frames(2);
    // The drag itself moves the list 4 units, so anything beyond that comes from the glide after
    // the release.
    EXPECT_GT(X(list.ListObject()), 4);
    RunFor(3);
    const float x = X(list.ListObject());
    // std::remainder gives the signed distance to the nearest multiple of 4, so a value just below
    // a slot also comes out near 0, where fmod would give almost 4.
    EXPECT_NEAR(std::remainder(x, 4.0f), 0, 1e-3f) << x;
    // Every icon sits in a slot, and the five slots are distinct.
    std::vector<float> slots;
    for (int i = 0; i < 5; ++i) {
        const float at = X(list.Icon(i));
        EXPECT_NEAR(std::remainder(at, 4.0f), 0, 1e-3f) << i;
        EXPECT_LE(at, 8 + 1e-3f) << i;
        // Rounding to whole slot numbers makes equal slots compare equal, which the duplicate
        // search after the sort relies on.
        slots.push_back(std::round(at / 4));
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end());
}

TEST_F(UIItemsListTest, TheScaleLineRunsThroughBothPoints)
{
    float a = 0;
    float b = 0;
    // The line through (0, 1.1) and (4, 0.7) has slope (0.7 - 1.1) / 4 = -0.1 and meets the y axis
    // at 1.1.
    UIItemsList::GetLinearFunctionValues(0, 1.1f, 4, 0.7f, a, b);
    EXPECT_FLOAT_EQ(a, -0.1f);
    EXPECT_FLOAT_EQ(b, 1.1f);
    // Two points with the same x have no slope. Both outputs still hold the earlier results, so
    // reading 0 shows that they are written in this case too.
    UIItemsList::GetLinearFunctionValues(2, 1, 2, 3, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FLOAT_EQ(UIItemsList::WORLD_SCREEN_HEIGHT(), 8);
    // The height stays 8 units and the width follows the aspect ratio: 8 * 2048 / 1024 = 16.
    Platform::Screen::Get().SetSize(2048, 1024);
    EXPECT_FLOAT_EQ(UIItemsList::WORLD_SCREEN_WIDTH(), 16);
}

// ------------------------------------------------------------------------------------------- grid

TEST_F(UIItemsListTest, AGridOfFiveRowsInTwoColumnsFillsRowsOfTwoTwoAndOne)
{
    auto& grid = MakeList<OpenGridList>(
        {0, 0, 0}, {8, 4}, 5,
        [](OpenGridList& g) {
            g.startXLocal = -2;
            g.startYLocal = 1;
            g.boxSizeX = 0.5f;
            g.boxSizeY = 0.25f;
        },
        [](int i) { return MakeRow("Cell " + std::to_string(i), 2, 1); });
    const auto* cells = grid.GetGameObject().Child(0);
    // Columns lie 2 + 0.5 = 2.5 apart, from -2 to 0.5. Rows step down by 0.75, the 1-unit cell
    // height less 0.25: 1, 0.25, -0.5.
    const struct {
        float x;
        float y;
    } expected[] = {{-2, 1}, {0.5f, 1}, {-2, 0.25f}, {0.5f, 0.25f}, {-2, -0.5f}};
    for (int i = 0; i < 5; ++i) {
        const auto at = cells->Child(static_cast<std::size_t>(i))->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(at.y, expected[i].y) << i;
    }
    // Measured before the layout, when every cell sat at the origin: top 0.5 plus bottom -0.5.
    EXPECT_FLOAT_EQ(grid.ListHeight(), 0);
    EXPECT_FLOAT_EQ(grid.Last(), 0);
    // Laid out already: the first cell's top 1.5 and the last cell's bottom -1.
    grid.RebuildList();
    // The two edges are added, 1.5 + -1 = 0.5, so the result depends on where the cells stood when
    // the rebuild measured them.
    EXPECT_FLOAT_EQ(grid.ListHeight(), 0.5f);
    EXPECT_FLOAT_EQ(grid.Last(), 0.5f);
}

} // namespace
} // namespace UIItemsListTest
