// The round robin of a sound's variants.

#include "audio/SoundVariants.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SoundVariantsTest {
namespace {

using Quorvel::Audio::SoundNames;
using Quorvel::Audio::SoundVariants;

std::shared_ptr<const Platform::AudioClip> ClipNamed(const std::string& name)
{
    // The clips of one sound share their name and their eight silent samples, so the tests tell
    // variants apart by pointer alone.
    return Platform::AudioClip::FromPcm16(name, 44100, 1, std::vector<std::int16_t>(8, 0));
}

TEST(SoundVariantsTest, EachPlayTakesTheNextVariantSoNoSoundRepeatsOneTwiceInARow)
{
    struct Case {
        const char* name;
        int variants;
        std::vector<int> expected; // the variant each of six plays takes
    };
    const Case cases[] = {
        {"OneVariant", 1, {0, 0, 0, 0, 0, 0}},
        {"TwoVariants", 2, {0, 1, 0, 1, 0, 1}},
        {"ThreeVariants", 3, {0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so the turn starts at the first variant.
        SoundVariants sounds;
        std::vector<std::shared_ptr<const Platform::AudioClip>> clips;
        for (int v = 0; v < c.variants; ++v) {
            clips.push_back(ClipNamed("E2"));
            sounds.Add(SoundNames::E2, clips.back());
        }
        for (int play = 0; play < 6; ++play) {
            EXPECT_EQ(sounds.Next(SoundNames::E2), clips[static_cast<std::size_t>(c.expected[play])]) << play;
        }
        // Six plays are whole rounds of one, two or three variants, so the next turn is the first
        // variant's again. Had First taken a turn, the Next below would give variant 1 wherever
        // there are two or three.
        EXPECT_EQ(sounds.First(SoundNames::E2), clips.front()) << "a read takes no turn";
        EXPECT_EQ(sounds.Next(SoundNames::E2), clips[0]);
    }
}

TEST(SoundVariantsTest, EachSoundKeepsItsOwnTurnAndAnUnknownOneHasNone)
{
    SoundVariants sounds;
    const auto e1 = ClipNamed("E2");
    const auto e2 = ClipNamed("E2");
    const auto a1 = ClipNamed("A2");
    const auto a2 = ClipNamed("A2");
    sounds.Add(SoundNames::E2, e1);
    sounds.Add(SoundNames::E2, e2);
    sounds.Add(SoundNames::A2, a1);
    sounds.Add(SoundNames::A2, a2);
    EXPECT_EQ(sounds.Next(SoundNames::E2), e1);
    // With one turn shared by all sounds, this call would hand out A2's second clip.
    EXPECT_EQ(sounds.Next(SoundNames::A2), a1) << "E2's play does not move A2's turn";
    EXPECT_EQ(sounds.Next(SoundNames::E2), e2);
    EXPECT_EQ(sounds.VariantCount(SoundNames::A2), 2u);
    // B1 was never added: asking for it gives null, from Next and First alike.
    EXPECT_EQ(sounds.Next(SoundNames::B1), nullptr);
    EXPECT_EQ(sounds.First(SoundNames::B1), nullptr);
    // One Erase drops both E2 variants, and A2 keeps its own.
    sounds.Erase(SoundNames::E2);
    EXPECT_FALSE(sounds.Contains(SoundNames::E2));
    EXPECT_EQ(sounds.Next(SoundNames::E2), nullptr);
    EXPECT_TRUE(sounds.Contains(SoundNames::A2));
}

} // namespace
} // namespace SoundVariantsTest
