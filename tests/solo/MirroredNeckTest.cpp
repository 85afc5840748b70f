// The solo neck left-handed, with its strings flipped, or both: a touch where the player sees string s
// at fret f sounds string s at fret f, and the picture really is mirrored.

#include "audio/GuitarSounds.h"
#include "guitar/GuitarSetup.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace MirroredNeckTest {
namespace {

using Quorvel::Guitar::FretTouchResult;
using Quorvel::Guitar::GuitarSetup;
using Quorvel::Guitar::GuitarSounds;

class MirroredNeckTest : public TestSupport::SoloModeFixture {
protected:
    static void SetHand(bool leftHanded, bool flipped)
    {
        auto values = GuitarSetup::Current();
        values[static_cast<std::size_t>(GuitarSetup::Value::LeftHanded)] = leftHanded ? 1 : 0;
        values[static_cast<std::size_t>(GuitarSetup::Value::StringsFlipped)] = flipped ? 1 : 0;
        GuitarSetup::SetCurrent(values);
    }
    /// Where string s's drawing crosses fret f's middle, in the world, as the player sees it.
    static Vector2 Drawn(int string, int fret)
    {
        const float x = fret == 0 ? Model().nutPositionX - 0.5f : Centre(fret);
        const auto& object = Strings().at(static_cast<std::size_t>(string))->GetGameObject();
        return object.TransformPoint({x, RestY(string, x), 0}).XY();
    }
    static std::string NoteName(int string, int fret)
    {
        return Quorvel::Audio::ToString(GuitarSounds::GetFretSoundName(FretTouchResult{string, fret}));
    }
};

TEST_F(MirroredNeckTest, ATouchOnADrawnStringAndFretSoundsThatStringAndFretInEveryHand)
{
    const struct Hand {
        bool leftHanded;
        bool flipped;
    } hands[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const struct Place {
        int string;
        int fret;
    } places[] = {{0, 0}, {0, 3}, {1, 1}, {2, 7}, {3, 12}, {4, 5}, {5, 0}, {5, 2}, {5, 17}};

    OpenSolo();
    for (const Hand& hand : hands) {
        SetHand(hand.leftHanded, hand.flipped);
        Frames(1);
        // The picture itself: the head end on the right for a left hand, the first string at the bottom
        // when flipped.
        EXPECT_EQ(Drawn(0, 1).x > Drawn(0, 9).x, hand.leftHanded);
        EXPECT_EQ(Drawn(0, 5).y < Drawn(5, 5).y, hand.flipped);
        for (const Place& place : places) {
            SCOPED_TRACE("left " + std::to_string(hand.leftHanded) + " flipped " + std::to_string(hand.flipped) +
                         ", string " + std::to_string(place.string) + " fret " + std::to_string(place.fret));
            const auto notes = NotesOf([&] { TapExactly(1, Drawn(place.string, place.fret)); });
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes.front().string, place.string);
            EXPECT_EQ(notes.front().clip, NoteName(place.string, place.fret));
        }
    }
}

TEST_F(MirroredNeckTest, OnALeftHandedNeckAStepButtonMovesTheViewTheWayItPoints)
{
    OpenSolo();
    SetHand(true, false);
    using Types = SoloModeCamera::CameraMovesTypes;
    using Direction = SoloModeCamera::CameraMoveDirection;
    Camera().MoveCamera(Types::BigJump, Direction::Right);
    RunFor(2);
    // The big jump right goes towards the head, which is on the right now.
    const float start = CameraX();
    EXPECT_GT(start, 0);
    Camera().MoveCamera(Types::SingleStep, Direction::Left);
    RunFor(2);
    EXPECT_LT(CameraX(), start);
    EXPECT_GT(Model().FretIndexAt(-CameraX()), Model().FretIndexAt(-start));
}

} // namespace
} // namespace MirroredNeckTest
