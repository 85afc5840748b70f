/*
 * Checks that key names and keys convert both ways, that text such as "Ctrl+Q" parses into a key
 * with modifiers, and that held modifiers are matched against wanted ones.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

namespace KeyTest {
namespace {

using namespace Platform;

TEST(Key, EveryKeyNameReadsBackAsItsKey)
{
    // Counts through the enum's numeric values, so a value between A and RightSuper that has no
    // name stops the test there.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::RightSuper); ++k) {
        const auto key = static_cast<Key>(k);
        ASSERT_NE(KeyName(key), "unknown") << k;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_FALSE(KeyFromName("unknown").has_value()) << "no key is called unknown";
}

TEST(Key, ChordsReadModifiersInAnyCaseAndOrder)
{
    struct Case {
        const char* text;
        std::optional<Key> key;
        KeyModifiers modifiers;
    };
    // The key comes last and each part before it must be a modifier: "ctrl+" lacks a key, "+q" has
    // an empty modifier and "q+ctrl" has them the wrong way round.
    const Case cases[] = {
        {"escape", Key::Escape, KeyModifiers::None},
        {"Ctrl+Q", Key::Q, KeyModifiers::Ctrl},
        {"shift+ctrl+slash", Key::Slash, KeyModifiers::Shift | KeyModifiers::Ctrl},
        {"alt+super+f11", Key::F11, KeyModifiers::Alt | KeyModifiers::Super},
        {"ctrl+", std::nullopt, KeyModifiers::None},
        {"+q", std::nullopt, KeyModifiers::None},
        {"q+ctrl", std::nullopt, KeyModifiers::None},
        {"", std::nullopt, KeyModifiers::None},
    };
    for (const Case& c : cases) {
        const auto chord = KeyChordFromName(c.text);
        // Has to be an ASSERT: the checks below dereference both optionals.
        ASSERT_EQ(chord.has_value(), c.key.has_value()) << c.text;
        if (chord) {
            EXPECT_EQ(chord->key, *c.key) << c.text;
            EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
        }
    }
}

TEST(Key, HeldModifiersMustIncludeEveryWantedOne)
{
    // Extra held modifiers do no harm, and wanting none is met by whatever is held.
    EXPECT_TRUE(HasModifiers(KeyModifiers::Ctrl | KeyModifiers::Shift, KeyModifiers::Ctrl));
    EXPECT_FALSE(HasModifiers(KeyModifiers::Shift, KeyModifiers::Ctrl));
    EXPECT_TRUE(HasModifiers(KeyModifiers::Alt, KeyModifiers::None));
}

} // namespace
} // namespace KeyTest
