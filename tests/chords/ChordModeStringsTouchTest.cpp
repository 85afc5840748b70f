// Pressing and sweeping the chord-mode strings with fingers at scene points: which strings play, in
// which order, and where the band ends.

#include "chords/ChordModeStringsTouch.h"
#include "chords/ChordModeFixture.h"
#include "guitar/GuitarSetup.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChordModeStringsTouchTest {
namespace {

class ChordModeStringsTouchTest : public TestSupport::ChordModeFixture {
protected:
    ChordModeStringsTouchTest() { OpenChords(); }

    /// String i's drawn height.
    static float StringY(int string)
    {
        const auto& drawn = *Strings().at(static_cast<std::size_t>(string));
        return drawn.GetGameObject().TransformPoint(drawn.endPosition).y;
    }
    /// The band's top edge as the strings' spacing puts it.
    static float TopY()
    {
        const float spacing = (StringY(0) - StringY(5)) / 5;
        return StringY(0) + spacing * 6 / 14;
    }
    static float BottomY() { return TopY() - (StringY(0) - StringY(5)) / 5 * 6; }

    static constexpr float X = -2.0f; // over the sound hole

    // Leaves the finger down; the caller sends Phase::Ended itself. The heights must not be empty,
    // as front() is read first.
    void Sweep(int id, const std::vector<float>& ys)
    {
        Touch(id, Phase::Began, {X, ys.front()});
        for (std::size_t i = 1; i < ys.size(); ++i) {
            Touch(id, Phase::Moved, {X + 0.01f * static_cast<float>(i), ys[i]});
        }
    }
};

TEST_F(ChordModeStringsTouchTest, APressOnADrawnStringPlaysThatString)
{
    for (int string = 0; string < 6; ++string) {
        SCOPED_TRACE(string);
        plays.clear();
        const auto notes = NotesOf([&] { Tap(1, {X, StringY(string)}); });
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes.front().string, string);
        EXPECT_EQ(PlayedStrings(), (std::vector<int>{string}));
    }
}

// Left-handed, flipped or both: the guitar, its strings and the columns beside it are mirrored, and a
// press where a string is drawn still plays that string.
TEST_F(ChordModeStringsTouchTest, InEveryHandAPressOnADrawnStringPlaysItAndTheColumnsChangeSides)
{
    using Quorvel::Guitar::GuitarSetup;
    const struct Hand {
        bool leftHanded;
        bool flipped;
    } hands[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    auto& engine = Platform::Engine::Get();
    for (const Hand& hand : hands) {
        SCOPED_TRACE("left " + std::to_string(hand.leftHanded) + " flipped " + std::to_string(hand.flipped));
        auto values = GuitarSetup::Current();
        values[static_cast<std::size_t>(GuitarSetup::Value::LeftHanded)] = hand.leftHanded ? 1 : 0;
        values[static_cast<std::size_t>(GuitarSetup::Value::StringsFlipped)] = hand.flipped ? 1 : 0;
        GuitarSetup::SetCurrent(values);
        Frames(2);
        const float viewX = Platform::Camera::Main()->GetGameObject().Position().x;
        const float buttonsX = engine.FindObject("ChordButton0")->Position().x;
        const float strummingX = engine.FindObject("StrummingMenu")->Position().x;
        EXPECT_EQ(buttonsX > viewX, hand.leftHanded) << "the chord buttons' column";
        EXPECT_EQ(strummingX < viewX, hand.leftHanded) << "the strumming column";
        EXPECT_EQ(StringY(0) < StringY(5), hand.flipped);
        for (int string = 0; string < 6; ++string) {
            SCOPED_TRACE(string);
            plays.clear();
            // Over the sound hole, wherever the mirror put it.
            const auto& drawn = *Strings().at(static_cast<std::size_t>(string));
            const auto at = drawn.GetGameObject().TransformPoint({X, drawn.endPosition.y, 0}).XY();
            const auto notes = NotesOf([&] { Tap(1, at); });
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes.front().string, string);
        }
    }
}

TEST_F(ChordModeStringsTouchTest, ATouchAboveTheBandPlaysNothingThoughTheColliderReachesIt)
{
    for (const float above : {0.05f, 1.0f, 4.5f}) {
        SCOPED_TRACE(above);
        EXPECT_TRUE(NotesOf([&] { Sweep(1, {TopY() + above, TopY() + above + 0.3f}); }).empty());
        // Lifts finger 1 so that the next height starts with a fresh press.
        Touch(1, Phase::Ended, {X, TopY() + above});
    }
    EXPECT_TRUE(plays.empty());
    // Beyond the enlarged collider the touch does not reach the band at all.
    EXPECT_TRUE(NotesOf([&] { Tap(1, {X, TopY() + 5.5f}); }).empty());
}

TEST_F(ChordModeStringsTouchTest, ASweepFromTopToBottomPlaysEachStringOnceInOrder)
{
    struct Case {
        const char* name;
        float step; // how far the finger moves between two reports
    };
    for (const Case c : {Case{"slowly", 0.1f}, Case{"two strings a report", 1.6f}, Case{"all six in one", 7.0f}}) {
        SCOPED_TRACE(c.name);
        plays.clear();
        std::vector<float> ys;
        for (float y = TopY() + 0.5f; y > BottomY() - 0.5f; y -= c.step) {
            ys.push_back(y);
        }
        // The loop can stop up to one step short of its limit, so this last report carries the
        // finger below the band whatever the step. Without it a large step would end the sweep too
        // high.
        ys.push_back(BottomY() - 0.5f);
        std::vector<int> sounded;
        Touch(1, Phase::Began, {X, ys.front()});
        for (std::size_t i = 1; i < ys.size(); ++i) {
            for (const auto& note : NotesOf([&] { Touch(1, Phase::Moved, {X, ys[i]}); })) {
                sounded.push_back(note.string);
            }
        }
        EXPECT_EQ(PlayedStrings(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(sounded.size(), 6u);
        Touch(1, Phase::Ended, {X, ys.back()});
    }
}

TEST_F(ChordModeStringsTouchTest, ASweepOverSixStringsBetweenTwoReportsRollsThemAsTheFingerCrossedThem)
{
    Listen(1.0);
    onsets.clear();
    // Two reports 60 ms apart on the touch's clock, wherever the engine's clocks stand.
    const float from = TopY() + 0.5f;
    const float to = BottomY() - 0.5f;
    const double reportedAt = 1234.5;
    Touch(1, Phase::Began, {X, from}, reportedAt);
    const double heard = Clock();
    Touch(1, Phase::Moved, {X, to}, reportedAt + 0.06);
    Listen(0.3);
    Touch(1, Phase::Ended, {X, to}, reportedAt + 0.4);

    ASSERT_EQ(onsets.size(), 6u);
    // The finger moved evenly, so it crossed the bands' middles one spacing's share of 60 ms apart.
    const double apart = 0.06 * (TopY() - BottomY()) / 6 / (from - to);
    EXPECT_NEAR(onsets[0].time, heard, 1.0 / 60) << "the first string sounds with the report";
    for (std::size_t k = 0; k < onsets.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(onsets[k].string, static_cast<int>(k));
        EXPECT_NEAR(onsets[k].time - onsets[0].time, static_cast<double>(k) * apart, 0.001);
    }
}

TEST_F(ChordModeStringsTouchTest, StayingOnTheLastStringPlaysNothingMore)
{
    // One move from above the band to string 5 plays all six; the wobble that follows stays close
    // to string 5.
    Sweep(1, {TopY() + 0.2f, StringY(5)});
    ASSERT_EQ(PlayedStrings(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    plays.clear();
    EXPECT_TRUE(NotesOf([&] {
                    for (const float dy : {0.2f, -0.2f, 0.1f, 0.3f, -0.3f}) {
                        Touch(1, Phase::Moved, {X + 1, StringY(5) + dy});
                    }
                }).empty());
    EXPECT_TRUE(plays.empty());
    Touch(1, Phase::Ended, {X, StringY(5)});
}

TEST_F(ChordModeStringsTouchTest, ASweepBackUpPlaysTheStringsInTheOrderCrossed)
{
    // The first move ends on string 3 and plays 5, 4, 3; the second starts there and adds 2, 1, 0
    // without playing string 3 again.
    Sweep(1, {BottomY() - 0.3f, StringY(3), TopY() + 0.2f});
    EXPECT_EQ(PlayedStrings(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    Touch(1, Phase::Ended, {X, TopY() + 0.2f});
}

TEST_F(ChordModeStringsTouchTest, WithTwoFingersSweepingOnlyTheSecondFingersPathPlays)
{
    Touch(1, Phase::Began, {X, StringY(0)});
    Touch(2, Phase::Began, {X + 3, StringY(3)});
    ASSERT_EQ(PlayedStrings(), (std::vector<int>{0, 3}));
    // Cleared so that what follows shows the moves alone. Finger 1 crosses strings 1 and 2
    // silently, while finger 2 plays 4 and 5 on its way down from string 3.
    plays.clear();
    // Both move down by two strings, the first finger first.
    for (const float dy : {0.5f, 1.0f, 1.5f}) {
        Touch(1, Phase::Moved, {X, StringY(0) - dy});
        Touch(2, Phase::Moved, {X + 3, StringY(3) - dy});
    }
    EXPECT_EQ(PlayedStrings(), (std::vector<int>{4, 5}));
    Touch(1, Phase::Ended, {X, StringY(2)});
    Touch(2, Phase::Ended, {X + 3, StringY(5)});
}

} // namespace
} // namespace ChordModeStringsTouchTest
