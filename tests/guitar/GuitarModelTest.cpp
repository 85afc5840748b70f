/*
 * Checks the guitar's geometry: where the fret wires lie, which fret holds a given x, and where
 * the middle of a fret is. The model works out its wires on the first read and keeps them, so
 * tests that need other dimensions change the fields before that read. Frets are counted from 1
 * and wires from index 0, so fret n is closed by wires[n - 1].
 */
#include "guitar/GuitarModel.h"
#include "guitar/FretTouchResult.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

namespace GuitarModelTest {
namespace {

using Quorvel::Guitar::FretTouchResult;
using Quorvel::Guitar::GuitarModel;

// The wire positions with the default fields, to three places.
constexpr std::array<float, 24> DefaultWires{
    -24.750f, -20.804f, -17.080f, -13.564f, -10.246f, -7.114f, -4.157f, -1.366f, 1.269f,  3.755f,  6.103f,  8.319f,
    10.410f,  12.384f,  14.248f,  16.007f,  17.667f,  19.235f, 20.714f, 22.111f, 23.429f, 24.673f, 25.847f, 26.956f,
};

class GuitarModelTest : public TestSupport::EngineFixture {
protected:
    GuitarModel& model = Scene().CreateRoot("Guitar").AddComponent<GuitarModel>();
};

TEST_F(GuitarModelTest, DefaultWiresLieWhereTheGeometryPutsThem)
{
    const auto& wires = model.FretsScreenPositionsX();
    ASSERT_EQ(wires.size(), 24u);
    for (std::size_t k = 0; k < wires.size(); ++k) {
        EXPECT_NEAR(wires[k], DefaultWires[k], 0.0005f) << "wire " << k + 1;
    }
    // All 24 frets together come out a little longer than the nominal 55.84.
    EXPECT_NEAR(wires.back() - model.nutPositionX, 55.886f, 0.0005f);
}

TEST_F(GuitarModelTest, WiresUseTheGivenRatioNotTheTemperedOne)
{
    // Two wires are enough to show the ratio. The tempered value 2^(-1/12) is about 0.943874, some
    // 0.00006 away from the expected one, so the tolerance of 0.00001 tells them apart.
    model.fretsCount = 2;
    const auto& wires = model.FretsScreenPositionsX();
    ASSERT_EQ(wires.size(), 2u);
    // The second fret is the first one shortened by the ratio 0.94393057 (2^(-1/12) would give 3.9454).
    EXPECT_NEAR((wires[1] - wires[0]) / model.firstFretLength, 0.94393057f, 1e-5f);
}

TEST_F(GuitarModelTest, PositionsAreComputedOnceFromTheFieldsOfTheFirstRead)
{
    // Held as a reference to compare addresses, with a copy beside it to compare values: later
    // field changes must neither move nor alter the stored wires.
    const auto& first = model.FretsScreenPositionsX();
    const auto copy = first;
    model.firstFretLength = 2;
    model.nutPositionX = 0;
    model.fretsCount = 12;
    const auto& second = model.FretsScreenPositionsX();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, copy);
}

TEST_F(GuitarModelTest, OtherFieldsGiveTheirOwnWires)
{
    model.fretsCount = 3;
    model.firstFretLength = 2;
    model.nutPositionX = 10;
    const auto& wires = model.FretsScreenPositionsX();
    ASSERT_EQ(wires.size(), 3u);
    // Each fret is the one before times r, so with a first fret of 2 from a nut at 10 the wires
    // come to 12, about 13.888 and about 15.670.
    const float r = GuitarModel::fretDistanceRatio;
    EXPECT_NEAR(wires[0], 12.0f, 1e-4f);
    EXPECT_NEAR(wires[1], 12.0f + 2 * r, 1e-4f);
    EXPECT_NEAR(wires[2], 12.0f + 2 * r + 2 * r * r, 1e-4f);
}

TEST_F(GuitarModelTest, LookupFindsTheFretThatHoldsX)
{
    const auto& wires = model.FretsScreenPositionsX();
    // A fret runs from just right of the previous wire up to and including its own. The nextafter
    // cases take the nearest float to the right of a wire, which must already belong to the next
    // fret. Left of the nut the answer stays at 1, while beyond wire 24 it is 25, one more than
    // there are frets.
    const std::pair<float, int> cases[] = {
        {-40.0f, 1},             // left of the nut
        {model.nutPositionX, 1}, // on the nut
        {-26.0f, 1},             // inside fret 1
        {wires[0], 1},           // on wire 1: the wire closes fret 1
        {std::nextafter(wires[0], 0.0f), 2},
        {-19.0f, 3},     // between wires 2 and 3
        {wires[11], 12}, // on wire 12 (8.319)
        {std::nextafter(wires[11], 100.0f), 13},
        {wires[23], 24}, // on the last wire
        {27.5f, 25},     // beyond the last wire
    };
    for (const auto& [x, fret] : cases) {
        EXPECT_EQ(model.FretIndexAt(x), fret) << "x = " << x;
    }
}

TEST_F(GuitarModelTest, FretCentresAreMidwayBetweenTheirWires)
{
    const auto& wires = model.FretsScreenPositionsX();
    // Fret 1 has no wire on its left, so its middle is taken from the nut. For fret 12 the wires
    // at 6.103 and 8.319 give about 7.211.
    EXPECT_FLOAT_EQ(model.FretCenterX(1), model.nutPositionX + model.firstFretLength / 2);
    EXPECT_FLOAT_EQ(model.FretCenterX(12), (wires[10] + wires[11]) / 2);
    EXPECT_FLOAT_EQ(model.FretCenterX(24), (wires[22] + wires[23]) / 2);
}

TEST(FretTouchResultTest, TextNamesStringAndFret)
{
    // Negative indices are printed as they are, with no special wording for a touch outside the
    // frets.
    const std::pair<FretTouchResult, const char*> cases[] = {
        {{3, 0}, "stringIndex: 3, fretIndex: 0"},
        {{0, 19}, "stringIndex: 0, fretIndex: 19"},
        {{5, -10}, "stringIndex: 5, fretIndex: -10"},
        {{-1, -1}, "stringIndex: -1, fretIndex: -1"},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(result.ToString(), text);
    }
    EXPECT_EQ(FretTouchResult{}.ToString(), "stringIndex: 0, fretIndex: 0");
}

} // namespace
} // namespace GuitarModelTest
