// Playing the solo-mode neck with touches at scene points: which notes start on which string source, at
// what pitch and volume, and what the strings and the device do.

#include "solo/SoloModeStringsTouch.h"
#include "audio/GuitarSounds.h"
#include "audio/PitchConverter.h"
#include "content/art/GuitarStringArt.h"
#include "content/templates/StringEffectTemplate.h"
#include "guitar/FretNameInfo.h"
#include "platform/core/Scene.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace SoloModeStringsTouchTest {
namespace {

using Quorvel::Guitar::FretTouchResult;
using Quorvel::Guitar::GuitarSounds;
using Quorvel::Guitar::PitchConverter;

/// The recording's name of the note at a string and fret ("Fh3").
std::string NoteName(int string, int fret)
{
    return Quorvel::Audio::ToString(GuitarSounds::GetFretSoundName(FretTouchResult{string, fret}));
}

/// The note's name as a label shows it ("F#3").
std::string LabelName(int string, int fret)
{
    const auto name = GuitarSounds::GetFretSoundNameString(FretTouchResult{string, fret});
    return name ? std::string(*name) : "";
}

// Expected pitch ratio for a bend, where one unit of pull counts as one semitone and a pull of
// zero gives exactly 1. A pull of 0.8 gives about 1.0473. The base differs from the twelfth root
// of two in the sixth decimal, well inside the 1e-4 tolerance of the pitch checks.
double Semitones(double count) { return std::pow(1.0594600439071655, count); }

// GoogleTest builds a new fixture for each test, so the constructor opens a fresh solo scene every
// time, and settings changed through Set are made after that scene is open. The helpers place
// touches relative to the strings: BandHeight and Gap follow the touch area's geometry, while On
// and RestY are used for the strings' own lines.
class SoloModeStringsTouchTest : public TestSupport::SoloModeFixture {
protected:
    SoloModeStringsTouchTest() { OpenSolo(); }

    void Set(Names name, bool value) { GameManager::Instance()->Settings().SetValue(name, value); }

    /// The height of the strings' touch band at x, worked out as the touch area works it out, from the
    /// strings' end points.
    static float BandHeight(float x)
    {
        const auto strings = Strings();
        const auto& first = *strings.front();
        const auto& last = *strings.back();
        const float n = static_cast<float>(strings.size());
        // Multiplying by n - 1 after dividing by it changes nothing on paper but can change the
        // last bit. The edge tests step a single float past the band, so the expression has to
        // round as the touch area's does; do not simplify it.
        const float startSpread = (n - 1) * ((first.startPosition.y - last.startPosition.y) / (n - 1));
        // This is the end spread divided by the start spread, per unit of length, and not the
        // difference of the two. With spreads of 10 and 100/9 both readings give 1.111 over the
        // neck, which is why the wide neck below uses those numbers.
        const float ratio =
            ((first.endPosition.y - last.endPosition.y) / (first.startPosition.y - last.startPosition.y)) /
            (first.endPosition.x - first.startPosition.x);
        // The factor n / (n - 1) adds half a gap beyond both outer strings. Six strings spread
        // over 10 units have gaps of 2 and a band of 12, so the band divides into six equal rows
        // with a string in the middle of each.
        return n / (n - 1) * (startSpread + ratio * (x - first.startPosition.x));
    }
    /// The gap between neighbouring strings at x as the touch area sees it.
    static float Gap(float x) { return BandHeight(x) / 6; }

    /// The only note the tap starts, if exactly one.
    std::optional<Note> OnlyNote(const std::vector<Note>& notes)
    {
        // More than one note is recorded as a failure here, while no note just returns an empty
        // optional. Callers therefore assert the result before reading it.
        EXPECT_LE(notes.size(), 1u);
        return notes.size() == 1 ? std::optional<Note>(notes.front()) : std::nullopt;
    }

    /// Presses string `string` at x and drags it far enough for the drag to begin a pull.
    void Hold(int id, int string, float x, float lift = 0.15f)
    {
        // The press and the first move are separated by a frame, and the move is purely vertical,
        // so it starts a pull without any travel along the string. A negative lift pulls
        // downwards. The finger stays down afterwards: the caller has to send the Ended phase.
        Touch(id, Phase::Began, On(string, x));
        Frames(1);
        Touch(id, Phase::Moved, {x, RestY(string, x) + lift});
        Frames(1);
    }
};

// Fret 0 appears twice on purpose: the open string sounds both at the nut and past the last fret.
// Full volume and a start at 0 set a plucked note apart from a slide note, which is quieter and
// starts later in its clip.
TEST_F(SoloModeStringsTouchTest, ThePressedFretFollowsTheFretTable)
{
    struct Case {
        const char* name;
        float x;
        int fret; // -1: no note
    };
    const Case cases[] = {
        {"open string zone at the nut", -28.5f, 0},
        {"first fret", -26.0f, 1},
        {"third fret", -20.0f, 3},
        {"past the nineteenth fret, over the sound hole", 21.0f, 0},
        {"beyond the playable end", 28.0f, -1},
        {"left of the touch area", -30.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto notes = NotesOf([&] { Tap(1, On(2, c.x)); });
        if (c.fret < 0) {
            EXPECT_TRUE(notes.empty());
            continue;
        }
        const auto note = OnlyNote(notes);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->string, 2);
        EXPECT_EQ(note->clip, NoteName(2, c.fret));
        EXPECT_EQ(note->volume, 1.0f);
        EXPECT_EQ(note->start, 0.0);
    }
}

// A fret's range includes the wire at its right end. At wire 5 the touch plays fret 5, and the
// next larger float plays fret 6; after wire 19 the sequence falls back to fret 0 instead of
// reaching 20.
TEST_F(SoloModeStringsTouchTest, ATouchExactlyOnAWirePlaysTheFretTheWireCloses)
{
    for (const int k : {1, 5, 12, 19}) {
        SCOPED_TRACE(k);
        const float x = Wire(k);
        const auto note = OnlyNote(NotesOf([&] { TapExactly(1, On(1, x)); }));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->clip, NoteName(1, k));
        // A hair to the right is the next fret (the twentieth is past the board: the open string).
        const auto next = OnlyNote(NotesOf([&] { TapExactly(1, On(1, std::nextafter(x, 100.0f))); }));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->clip, NoteName(1, k + 1 < 20 ? k + 1 : 0));
    }
}

// The strings fan out along the neck, so a row that matches its string at one x could drift off it
// at another. Thirty taps, six strings at five places, compare the strings' positions with the
// rows the touches are sorted into, close to both ends of the playable stretch.
TEST_F(SoloModeStringsTouchTest, EachDrawnStringIsTheOneItsTouchPlaysAlongTheWholeNeck)
{
    for (const float x : {-29.5f, -15.0f, 0.5f, 15.0f, 27.5f}) {
        for (int string = 0; string < 6; ++string) {
            SCOPED_TRACE(std::to_string(x) + " string " + std::to_string(string));
            const auto note = OnlyNote(NotesOf([&] { Tap(1, On(string, x)); }));
            ASSERT_TRUE(note);
            EXPECT_EQ(note->string, string);
        }
    }
}

// Both edges are inclusive. Counted in gaps from the top, the bottom edge lies at exactly 6, one
// past the last string index, yet it must still play string 5. One float further out on either
// side is silent and logs no error.
TEST_F(SoloModeStringsTouchTest, TheEdgesOfTheBandBelongToTheOuterStringsAndBeyondThemIsSilence)
{
    const float x = Centre(3);
    const float half = BandHeight(x) / 2;
    const auto bottom = OnlyNote(NotesOf([&] { TapExactly(1, {x, -half}); }));
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->string, 5);
    EXPECT_EQ(bottom->clip, NoteName(5, 3));
    const auto top = OnlyNote(NotesOf([&] { TapExactly(1, {x, half}); }));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->string, 0);

    EXPECT_TRUE(NotesOf([&] { TapExactly(1, {x, std::nextafter(-half, -10.0f)}); }).empty());
    EXPECT_TRUE(NotesOf([&] { TapExactly(1, {x, std::nextafter(half, 10.0f)}); }).empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// Both presses arrive before the notes are collected, so the second must neither replace nor delay
// the first. The device vibrates once per note, hence a count of 2.
TEST_F(SoloModeStringsTouchTest, TwoFingersLandingTogetherSoundBothStrings)
{
    Set(Names::Vibrations, true);
    const auto notes = NotesOf([&] {
        Touch(1, Phase::Began, On(1, Centre(7)));
        Touch(2, Phase::Began, On(4, Centre(5)));
    });
    ASSERT_EQ(notes.size(), 2u);
    // Listed by source: string 1's before string 4's.
    EXPECT_EQ(notes[0].clip, NoteName(1, 7));
    EXPECT_EQ(notes[1].clip, NoteName(4, 5));
    EXPECT_EQ(device->vibrationCount, 2);
    Touch(1, Phase::Ended, On(1, Centre(7)));
    Touch(2, Phase::Ended, On(4, Centre(5)));
}

TEST_F(SoloModeStringsTouchTest, APlayedNoteShowsItsNameAndVibratesAsTheSettingsSay)
{
    struct Case {
        bool names;
        bool vibrations;
    };
    const auto labelTexts = [this] {
        std::vector<std::string> texts;
        for (const auto* label : engine->FindObjectsOfType<Quorvel::Guitar::FretNameInfo>()) {
            if (const auto* text = label->GetGameObject().GetComponentInChildren<Platform::TextMesh>()) {
                texts.push_back(text->text);
            }
        }
        return texts;
    };
    // One setting is on while the other is off, so a label or vibration tied to the wrong setting
    // fails in both rounds.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("names ") + (c.names ? "on" : "off"));
        Set(Names::FretSoundNames, c.names);
        Set(Names::Vibrations, c.vibrations);
        // The counter keeps running through both rounds, so the check compares the increase and
        // not the total.
        const int vibrationsBefore = device->vibrationCount;
        ASSERT_TRUE(labelTexts().empty());
        Tap(1, On(3, Centre(2)));
        // Comparing whole lists also catches a second label. The expected text is the display
        // form, such as F#3, and not the recording's name, such as Fh3.
        EXPECT_EQ(labelTexts(), c.names ? std::vector<std::string>{LabelName(3, 2)} : std::vector<std::string>{});
        EXPECT_EQ(device->vibrationCount, vibrationsBefore + (c.vibrations ? 1 : 0));
        RunFor(3); // the label rises out of the view
    }
}

// Two reference lines are in play. The pitch follows the distance from the string's rest line, but
// the reach of 1.2 gaps is measured from the centre line of the string's row, so the two distances
// need not be equal. The test brackets the limit at 1.19 and 1.22 gaps.
TEST_F(SoloModeStringsTouchTest, AHeldStringBendsWithinOneAndAFifthGapsAndIsLetGoBeyond)
{
    const float x = Centre(12);
    const int string = 2;
    const auto pressed = OnlyNote(NotesOf([&] { Hold(1, string, x); }));
    ASSERT_TRUE(pressed);
    auto& source = Source(pressed->source);
    // The string's centre line as the touch area sees it lies (2.5 - s) gaps above the middle.
    const float centreLine = (2.5f - static_cast<float>(string)) * Gap(x);

    Touch(1, Phase::Moved, {x, centreLine + 1.19f * Gap(x)});
    const float pull = centreLine + 1.19f * Gap(x) - RestY(string, x);
    EXPECT_NEAR(source.Pitch(), Semitones(pull), 1e-4) << "still bent";
    EXPECT_GT(source.Pitch(), 1.0f);

    Touch(1, Phase::Moved, {x, centreLine + 1.22f * Gap(x)});
    // String 2 lies half a gap above the middle, so this point is 1.72 gaps above it, already
    // inside string 1's row. The old string must return to exactly 1 in the same report, with no
    // frame in between.
    EXPECT_EQ(source.Pitch(), 1.0f) << "let go: the pitch is back";
    // Let go, the finger plucks whatever it is dragged onto next.
    const auto plucked = OnlyNote(NotesOf([&] { Touch(1, Phase::Moved, On(0, x)); }));
    ASSERT_TRUE(plucked);
    EXPECT_EQ(plucked->string, 0);
    Touch(1, Phase::Ended, On(0, x));
}

// The size of the pull counts, not its direction: 0.8 below the rest line gives the same ratio,
// about 1.0473, as 0.8 above it.
TEST_F(SoloModeStringsTouchTest, ABendBelowTheStringRaisesThePitchToo)
{
    const float x = Centre(9);
    const auto pressed = OnlyNote(NotesOf([&] { Hold(1, 4, x, -0.15f); }));
    ASSERT_TRUE(pressed);
    Touch(1, Phase::Moved, {x, RestY(4, x) - 0.8f});
    EXPECT_NEAR(Source(pressed->source).Pitch(), Semitones(0.8), 1e-4);
    Touch(1, Phase::Ended, {x, RestY(4, x) - 0.8f});
    EXPECT_EQ(Source(pressed->source).Pitch(), 1.0f) << "the release resets the bend";
}

TEST_F(SoloModeStringsTouchTest, WithStringPullOffADragLetsGoAtOnceAndThenPlucks)
{
    Set(Names::StringPull, false);
    const float x = Centre(4);
    // The drag's first step begins the pull and lets go at once.
    const auto pressed = OnlyNote(NotesOf([&] { Hold(1, 3, x); }));
    ASSERT_TRUE(pressed);
    // With pulling allowed, Hold's lift of 0.15 would give about 1.0087. An exact 1 shows that no
    // bend was left behind.
    EXPECT_EQ(Source(pressed->source).Pitch(), 1.0f);
    // The first string entered after the let-go sounds again; staying on it sounds nothing more.
    const auto again = NotesOf([&] { Touch(1, Phase::Moved, {x, RestY(3, x) + 0.3f}); });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front().clip, NoteName(3, 4));
    EXPECT_TRUE(NotesOf([&] { Touch(1, Phase::Moved, {x, RestY(3, x) + 0.1f}); }).empty());
    EXPECT_EQ(Source(again.front().source).Pitch(), 1.0f) << "no bend";
    Touch(1, Phase::Ended, On(3, x));
}

TEST_F(SoloModeStringsTouchTest, ASweepFromAboveTheStringsSoundsEachStringOnceAsItEntersIt)
{
    const float x = Centre(5);
    // The finger starts 0.2 above the band and the first move leaves it 0.05 above, so the drag is
    // under way before it reaches a string and nothing may sound yet.
    const float above = BandHeight(x) / 2 + 0.2f;
    EXPECT_TRUE(NotesOf([&] {
                    Touch(1, Phase::Began, {x, above});
                    Touch(1, Phase::Moved, {x, above - 0.15f});
                }).empty());
    std::vector<int> sounded;
    // The first step lands 0.1 inside the top row, and the last stays inside the bottom one. Steps
    // of 0.1 put several reports on the same string, so a string that sounded per report instead
    // of per entry would show up as a repeated number.
    for (float y = above - 0.3f; y > -above + 0.3f; y -= 0.1f) {
        for (const auto& note : NotesOf([&] { Touch(1, Phase::Moved, {x, y}); })) {
            sounded.push_back(note.string);
        }
    }
    Touch(1, Phase::Ended, {x, -above});
    EXPECT_EQ(sounded, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SoloModeStringsTouchTest, ADragOverSixStringsBetweenTwoReportsRollsThemAsTheFingerCrossedThem)
{
    Listen(1.0);
    // Onsets gathered so far are dropped so that the count of six belongs to the drag alone.
    onsets.clear();
    const float x = Centre(5);
    const float above = BandHeight(x) / 2 + 0.2f;
    Touch(1, Phase::Began, {x, above}, 50.0);
    Touch(1, Phase::Moved, {x, above - 0.15f}, 50.01);
    Touch(1, Phase::Moved, {x, -above}, 50.07);
    // The listening time has to outlast the 60 ms roll, and the finger is lifted only afterwards,
    // so the release cannot cut the spread-out notes short.
    Listen(0.3);
    Touch(1, Phase::Ended, {x, -above}, 50.4);

    ASSERT_EQ(onsets.size(), 6u);
    // The path from just above the band to below it, 60 ms long, crosses the centre lines one gap apart.
    const double apart = 0.06 * Gap(x) / (2 * above - 0.15f);
    for (std::size_t k = 0; k < onsets.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(onsets[k].string, static_cast<int>(k));
        // The last string is left out of the even spacing. It is held only to the two bounds after
        // the loop: later than the four regular steps, and no later than the 60 ms of the path.
        if (k > 0 && k < 5) {
            EXPECT_NEAR(onsets[k].time - onsets[k - 1].time, apart, 0.001);
        }
    }
    EXPECT_GT(onsets[5].time - onsets[0].time, 4 * apart - 0.001) << "the string under the finger sounds last";
    EXPECT_LE(onsets[5].time - onsets[0].time, 0.06 + 0.001);
}

TEST_F(SoloModeStringsTouchTest, AFastDragSoundsEveryStringItCrossesAtTheFretUnderItsPath)
{
    // From above the top string at fret 3 to below the bottom one at fret 9, in one report: the path
    // crosses string i's centre line at x = from + (to - from) x t_i.
    const Vector2 from{Centre(3), BandHeight(Centre(3)) / 2 + 0.2f};
    const Vector2 to{Centre(9), -BandHeight(Centre(9)) / 2 - 0.2f};
    Touch(1, Phase::Began, from);
    // This move goes up, away from the strings, so the drag starts without touching one. The
    // crossing path therefore begins 0.15 above the press point, which the search below has to
    // include.
    Touch(1, Phase::Moved, {from.x, from.y + 0.15f});
    const auto notes = NotesOf([&] { Touch(1, Phase::Moved, to); });
    Touch(1, Phase::Ended, to);
    ASSERT_EQ(notes.size(), 6u);
    for (const auto& note : notes) {
        SCOPED_TRACE(note.string);
        // Where the straight path meets the string's rest line, found by halving.
        float lo = 0;
        float hi = 1;
        // The path starts above the string's line and ends below it, so a point still above the
        // line moves the lower bound up. Forty halvings exceed what a float can resolve, leaving
        // lo at the crossing.
        for (int i = 0; i < 40; ++i) {
            const float t = (lo + hi) / 2;
            const float x = from.x + t * (to.x - from.x);
            const float y = from.y + 0.15f + t * (to.y - from.y - 0.15f);
            (y > (2.5f - static_cast<float>(note.string)) * Gap(x) ? lo : hi) = t;
        }
        const float x = from.x + lo * (to.x - from.x);
        EXPECT_EQ(note.clip, NoteName(note.string, Model().FretIndexAt(x)));
    }
}

// The fingers overlap in time: the second string is bent while the first is still held, and the
// first moves again after that. Each pitch must follow its own finger, and neither lift may leave
// the other string's bend in place.
TEST_F(SoloModeStringsTouchTest, TwoFingersBendingTwoStringsLeaveNoStringSharpOrBentOnceBothLift)
{
    const float x1 = Centre(7);
    const float x2 = Centre(12);
    const auto first = OnlyNote(NotesOf([&] { Hold(1, 1, x1); }));
    ASSERT_TRUE(first);
    Touch(1, Phase::Moved, {x1, RestY(1, x1) + 0.5f});
    ASSERT_GT(Source(first->source).Pitch(), 1.0f);
    const auto second = OnlyNote(NotesOf([&] { Hold(2, 4, x2); }));
    ASSERT_TRUE(second);
    Touch(2, Phase::Moved, {x2, RestY(4, x2) + 0.4f});
    EXPECT_NEAR(Source(second->source).Pitch(), Semitones(0.4), 1e-4);
    // The first finger moves on, then both lift.
    Touch(1, Phase::Moved, {x1, RestY(1, x1) + 0.6f});
    Touch(1, Phase::Ended, {x1, RestY(1, x1) + 0.6f});
    Touch(2, Phase::Ended, {x2, RestY(4, x2) + 0.4f});
    EXPECT_EQ(Source(first->source).Pitch(), 1.0f);
    EXPECT_EQ(Source(second->source).Pitch(), 1.0f);
    // The pitch is back at once, but the drawn strings get three seconds to come to rest before
    // their points are compared with the rest line.
    RunFor(3);
    for (const int string : {1, 4}) {
        SCOPED_TRACE(string);
        const auto* s = Strings()[static_cast<std::size_t>(string)];
        const auto& line = *s->GetGameObject().GetComponent<Platform::LineRenderer>();
        // The check covers the whole line and not just the point under the finger, so a kink left
        // anywhere along the string fails.
        for (int i = 0; i < line.PositionCount(); ++i) {
            const float px = line.GetPosition(i).x;
            EXPECT_NEAR(line.GetPosition(i).y, RestY(string, px), 1e-4) << "point " << i;
        }
    }
}

TEST_F(SoloModeStringsTouchTest, ASecondFingerTappingAHeldStringLeavesItsDrawingFollowingTheFirst)
{
    const float x = Centre(10);
    const int string = 2;
    auto* held = Strings()[string];
    const auto& line = *held->GetGameObject().GetComponent<Platform::LineRenderer>();
    const int under = held->currentPointIndex(x);
    // The rest height is taken at the point's own x, because a fanned string is not level and a
    // fixed height would count its slope as lift.
    const auto drawnLift = [&] { return line.GetPosition(under).y - RestY(string, line.GetPosition(under).x); };

    Hold(1, string, x);
    Touch(1, Phase::Moved, {x, RestY(string, x) + 0.3f});
    Frames(2);
    ASSERT_GT(drawnLift(), 0.05f);
    // Another finger taps the held string further along the neck.
    Tap(2, On(string, Centre(14)));
    Frames(3);
    // The holding finger bends further: the drawing follows, and the tap began no slide.
    const auto notes = NotesOf([&] { Touch(1, Phase::Moved, {x + 0.1f, RestY(string, x) + 0.6f}); });
    EXPECT_TRUE(notes.empty());
    Frames(2);
    // The threshold equals the finger's earlier lift of 0.3, so a drawing that stopped following
    // after the tap does not pass; the finger is now at 0.6.
    EXPECT_GT(drawnLift(), 0.3f);
    Touch(1, Phase::Ended, {x + 0.1f, RestY(string, x) + 0.6f});
}

TEST_F(SoloModeStringsTouchTest, SlideSoundsOffADragAlongAHeldStringOnlyBendsIt)
{
    Set(Names::StringSlideSounds, false);
    const float x = Centre(5);
    const auto pressed = OnlyNote(NotesOf([&] { Hold(1, 3, x); }));
    ASSERT_TRUE(pressed);
    for (const float travel : {1.0f, 2.0f, 4.0f, 7.0f}) {
        SCOPED_TRACE(travel);
        const Vector2 at{x + travel, RestY(3, x + travel) + 0.3f};
        EXPECT_TRUE(NotesOf([&] { Touch(1, Phase::Moved, at); }).empty());
        EXPECT_NEAR(Source(pressed->source).Pitch(), Semitones(0.3), 1e-4);
    }
    EXPECT_FALSE(Source(SourceName::Slide).IsPlaying());
    Touch(1, Phase::Ended, On(3, x + 7));
}

TEST_F(SoloModeStringsTouchTest, SlideSoundsOnTheFirstStretchBendsThenSlideNotesTakeOverAndTheBendFreezes)
{
    const float x = Centre(5);
    const auto pressed = OnlyNote(NotesOf([&] { Hold(1, 3, x); }));
    ASSERT_TRUE(pressed);
    // The pull began 0.15 above the string at x; the slide counts from there.
    const Vector2 bend{x + 1.0f, RestY(3, x + 1.0f) + 0.3f};
    EXPECT_TRUE(NotesOf([&] { Touch(1, Phase::Moved, bend); }).empty());
    EXPECT_NEAR(Source(pressed->source).Pitch(), Semitones(0.3), 1e-4);
    EXPECT_FALSE(Source(SourceName::Slide).IsPlaying());

    // One unit of travel still only bent the string; two units from where the pull began lead into
    // the next fret and start the slide.
    const float slideX = x + 2.0f; // fret 6
    const auto slide = OnlyNote(NotesOf([&] { Touch(1, Phase::Moved, {slideX, RestY(3, slideX) + 0.3f}); }));
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->clip, NoteName(3, 6));
    EXPECT_FLOAT_EQ(slide->volume, 0.7f);
    EXPECT_EQ(slide->start, static_cast<double>(GuitarSounds::slideStartDelay));
    EXPECT_TRUE(Source(SourceName::Slide).IsPlaying());

    // Frozen: lifting the finger further changes no pitch.
    const float bentPitch = Source(pressed->source).Pitch();
    const float slidePitch = Source(slide->source).Pitch();
    Touch(1, Phase::Moved, {slideX + 0.2f, RestY(3, slideX) + 0.9f});
    EXPECT_EQ(Source(pressed->source).Pitch(), bentPitch);
    EXPECT_EQ(Source(slide->source).Pitch(), slidePitch);
    Touch(1, Phase::Ended, {slideX + 0.2f, RestY(3, slideX) + 0.9f});
}

// The volumes are powers of 0.7: 0.7, then 0.49, then 0.343. The fade belongs to one press, so it
// must not carry over to the next.
TEST_F(SoloModeStringsTouchTest, SlidingAcrossThreeFretsPlaysEachAtSevenTenthsOfTheOneBefore)
{
    const float x = Centre(5);
    ASSERT_TRUE(OnlyNote(NotesOf([&] { Hold(1, 3, x); })));
    const float volumes[] = {0.7f, 0.49f, 0.343f};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int fret = 6 + step;
        const auto note = OnlyNote(NotesOf([&] { Touch(1, Phase::Moved, On(3, Centre(fret))); }));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->clip, NoteName(3, fret));
        EXPECT_NEAR(note->volume, volumes[step], 1e-6);
        Frames(2);
    }
    // A new press starts the slide over at full volume.
    Touch(1, Phase::Ended, On(3, Centre(8)));
    Hold(1, 3, Centre(8));
    // This report jumps from fret 8 to fret 10 and still gives a single note. Its volume is 0.7
    // again; a fade continued from the earlier press would give 0.7 to the fourth power, about
    // 0.24.
    const auto fresh = OnlyNote(NotesOf([&] { Touch(1, Phase::Moved, On(3, Centre(10))); }));
    ASSERT_TRUE(fresh);
    EXPECT_FLOAT_EQ(fresh->volume, 0.7f);
    Touch(1, Phase::Ended, On(3, Centre(10)));
}

// ------------------------------------------------------------------------------- a neck of wide gaps

/// Strings two units apart, so that a finger may pull one two units and stay within its reach.
class WideNeckTest : public TestSupport::SoloModeFixture {
protected:
    // Builds a scene by hand instead of opening the solo scene, because the gap limits how far a
    // string can be pulled. The registered function runs when the scene is loaded, so registration
    // has to come first. The strings are children of the touch object and are added from the top
    // down, string 0 first.
    WideNeckTest()
    {
        engine->RegisterScene("WideNeck", [](Platform::Scene& scene) {
            auto& camera = scene.CreateRoot("Main Camera");
            camera.SetLocalPosition({-10, 0, -10});
            camera.AddComponent<Platform::Camera>().orthographicSize = 8;
            auto& model = scene.CreateRoot("Guitar").AddComponent<GuitarModel>();
            model.stringEffect =
                Platform::Engine::Get().LoadTemplate(std::string(Quorvel::Content::StringEffectTemplatePath));
            auto& touch = scene.CreateRoot("StringsTouch");
            touch.AddComponent<Platform::BoxCollider2D>().size = {61.42f, 16};
            touch.AddComponent<Platform::PressGesture>();
            touch.AddComponent<Platform::PanGesture>();
            touch.AddComponent<Platform::ReleaseGesture>();
            touch.AddComponent<Quorvel::Guitar::SoloModeStringsTouch>();
            // Spreads of 10 and 100/9: their ratio equals their difference, so the band follows the strings.
            for (int i = 0; i < 6; ++i) {
                // The place runs from 2.5 for string 0 to -2.5 for string 5, which puts them at 5
                // and -5 at the nut end and at about 5.56 and -5.56 at the other.
                const float place = 2.5f - static_cast<float>(i);
                touch.AddChild(
                    Quorvel::Content::MakeGuitarString(i, {-30.71f, place * 2, 0}, {30.71f, place * 20.0f / 9, 0}));
            }
        });
        engine->LoadSceneImmediately("WideNeck");
        GuitarAudioManager::LoadSounds();
        GameManager::Instance()->GuitarAudioManager().LoadGuitarSoundsPackage(
            GuitarAudioManager::GuitarSoundsPackage::LIGHT);
        Frames(2);
    }
};

TEST_F(WideNeckTest, APullOfTwoUnitsAboveOrBelowRaisesThePitchByTwoSemitones)
{
    // At x = -10 the gap is about 2.07, so the reach of 1.2 gaps is about 2.49 and a pull of 2
    // stays held in both directions. The first move, a quarter of the pull, begins it.
    for (const float pull : {2.0f, -2.0f}) {
        SCOPED_TRACE(pull);
        const float x = -10;
        const auto pressed = NotesOf([&] {
            Touch(1, Phase::Began, On(2, x));
            Touch(1, Phase::Moved, {x, RestY(2, x) + pull / 4});
        });
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed.front().clip, NoteName(2, 6));
        Touch(1, Phase::Moved, {x, RestY(2, x) + pull});
        auto& source = Source(pressed.front().source);
        // Two semitones are the one-semitone ratio squared, about 1.1225. The literal pins the
        // number itself, and the next check ties the converter to the same value.
        EXPECT_NEAR(source.Pitch(), 1.0594600439071655 * 1.0594600439071655, 1e-4);
        EXPECT_NEAR(source.Pitch(), PitchConverter::SemitoneToPitch(2), 1e-4);
        Touch(1, Phase::Ended, {x, RestY(2, x) + pull});
        EXPECT_EQ(source.Pitch(), 1.0f);
        Frames(1);
    }
}

} // namespace
} // namespace SoloModeStringsTouchTest
