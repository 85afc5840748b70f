/*
 * Checks a text object that holds a default and a resource id, asks the LocalizationManager on
 * first read and keeps the answer. A missing id or an entry without a value shows the default.
 * Since the answer is kept, a change of language shows only after Load is called.
 */
#include "localization/LocalizedString.h"

#include "localization/LocalizationManager.h"
#include "localization/StringsFixture.h"

#include <gtest/gtest.h>

namespace LocalizedStringTest {
namespace {

using namespace Quorvel::Utils::Localization;
using Platform::LogLevel;

class LocalizedStringTest : public TestSupport::StringsFixture { };

constexpr const char* MissingTitle = "String resource not found: \"Fx title\" for language:English.";

TEST_F(LocalizedStringTest, ShowsTheLocalizedTextAndKeepsIt)
{
    WriteStrings("English", Entry("Play mode solo", "Solo Mode"));
    LocalizedString title("Solo", "Play mode solo");

    EXPECT_EQ(title.Text(), "Solo Mode");
    EXPECT_EQ(title.ResourceId(), "Play mode solo");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizedStringTest, MissingIdShowsTheDefaultAndAsksOnlyOnceUntilLoad)
{
    // The file loads but lacks "Fx title", so the failure lies in the id and not in the load.
    WriteStrings("English", Entry("Greeting", "Hello"));
    LocalizedString title("Effects", "Fx title");

    EXPECT_EQ(title.Text(), "Effects");
    EXPECT_EQ(title.Text(), "Effects");
    EXPECT_EQ(log.Count(LogLevel::Error, MissingTitle), 1) << "the text is cached after the first read";

    // Load asks the manager again even though a text is kept, so the missing id is logged a second
    // time.
    title.Load();
    EXPECT_EQ(title.Text(), "Effects");
    EXPECT_EQ(log.Count(LogLevel::Error, MissingTitle), 2);
}

TEST_F(LocalizedStringTest, LoadPicksUpANewLanguage)
{
    WriteStrings("English", Entry("Greeting", "Hello"));
    WriteStrings("French", Entry("Greeting", "Bonjour"));
    LocalizedString greeting("Hi", "Greeting");
    ASSERT_EQ(greeting.Text(), "Hello");

    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage(SystemLanguage::French));
    EXPECT_EQ(greeting.Text(), "Hello") << "shown texts are not refreshed by a language change";
    greeting.Load();
    EXPECT_EQ(greeting.Text(), "Bonjour");
}

TEST_F(LocalizedStringTest, EntryWithoutValueFallsBackToTheDefault)
{
    // The id exists but has no Value element, so the manager finds the entry and still returns
    // none.
    WriteStrings("English", "    <SerializedResource id=\"Greeting\" />\n");
    LocalizedString greeting("Hi", "Greeting");

    EXPECT_EQ(greeting.Text(), "Hi");
}

} // namespace
} // namespace LocalizedStringTest
