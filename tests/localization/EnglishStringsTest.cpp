/*
 * Checks the English strings file in the source assets, first entry by entry as parsed and then
 * through the manager's lookup by id. The log must end with a single load message and no errors.
 */
#include "localization/LocalizationManager.h"

#include "support/EngineFixture.h"

#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace EnglishStringsTest {
namespace {

using namespace Quorvel::Utils::Localization;
using Platform::LogLevel;

class EnglishStringsTest : public TestSupport::EngineFixture {
protected:
    // The roots must be set before a test body runs, as both ways of reading the strings come
    // after it.
    EnglishStringsTest() { Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS}); }
};

TEST_F(EnglishStringsTest, HoldsTheChordMessagesOnceEachWithTexts)
{
    const auto collection = LocalizationManager::LoadStringsFromXml(SystemLanguage::English);
    ASSERT_TRUE(collection) << "LocalizedResorces/Strings/English does not read as a strings file";

    std::set<std::string> ids;
    for (const auto& entry : collection->serializedResources) {
        // The id is optional and is dereferenced on the next line, so an entry without one ends
        // the test.
        ASSERT_TRUE(entry.resourceId) << entry.ToString();
        EXPECT_TRUE(ids.insert(*entry.resourceId).second) << "duplicated id " << *entry.resourceId;
        // A missing text counts as an empty one.
        EXPECT_FALSE(entry.Value.value_or("").empty()) << entry.ToString();
    }

    auto& manager = LocalizationManager::Instance();
    for (const char* id : {"Chord min", "Chord try delete", "Chord duplicated", "Chord max"}) {
        const auto text = manager.GetStringFromResources(id);
        ASSERT_TRUE(text) << id;
        EXPECT_FALSE(text->empty()) << id;
    }
    // One line in all, although the file was loaded directly and then four ids were looked up.
    EXPECT_EQ(log.Count(LogLevel::Information, "Strings for language: English loaded."), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace EnglishStringsTest
