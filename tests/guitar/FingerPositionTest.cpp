/*
 * Checks that SetUp shows a marker at a position local to its parent, for any string index tried,
 * and that Hide switches it off.
 */
#include "guitar/FingerPosition.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace FingerPositionTest {
namespace {

using Quorvel::Guitar::FingerPosition;

class FingerPositionTest : public TestSupport::EngineFixture {
protected:
    FingerPositionTest()
    {
        // An offset parent tells local from world positions: local (2.5, -1, 0) becomes world
        // (12.5, 2, 2).
        fingers.SetPosition({10, 3, 2});
        marker.SetActive(false);
    }

    // The declaration order matters, since each of these three members is initialised from the one
    // before.
    Platform::GameObject& fingers = Scene().CreateRoot("Fingers");
    Platform::GameObject& marker = fingers.CreateChild("Finger");
    FingerPosition& finger = marker.AddComponent<FingerPosition>();
};

TEST_F(FingerPositionTest, SetUpShowsTheMarkerAtItsPositionWhateverTheString)
{
    for (const int stringIndex : {0, 3, 5, -1}) {
        finger.Hide();
        finger.SetUp(stringIndex, {2.5f, -1});
        EXPECT_TRUE(marker.ActiveSelf());
        EXPECT_EQ(marker.LocalPosition(), (Platform::Vector3{2.5f, -1, 0})) << "string " << stringIndex;
        EXPECT_EQ(marker.Position(), (Platform::Vector3{12.5f, 2, 2}));
    }
}

TEST_F(FingerPositionTest, HideHidesTheMarker)
{
    finger.SetUp(1, {0.5f, 0.5f});
    finger.Hide();
    EXPECT_FALSE(marker.ActiveSelf());
}

} // namespace
} // namespace FingerPositionTest
