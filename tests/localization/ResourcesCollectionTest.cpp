/*
 * Checks how XML text becomes a list of typed entries and how one entry prints itself. The result
 * of FromXml is asserted before it is dereferenced, and its entries are then compared by position,
 * because they keep the order of the file.
 */
#include "localization/ResourcesCollection.h"

#include <gtest/gtest.h>

namespace ResourcesCollectionTest {
namespace {

using namespace Quorvel::Utils::Localization;

TEST(ResourcesCollection, ReadsEntriesInFileOrderWithTheirTypesAndTexts)
{
    const auto collection = ResourcesCollection::FromXml(R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <Resources>
    <SerializedResource id="Exit text" type="String"><Value>Quit &amp; leave?</Value></SerializedResource>
    <Ignored id="x" />
    <SerializedResource id="Logo" type="SpritePath"><Value>Menu/logo</Value></SerializedResource>
    <SerializedResource id="Spaced"><Value>  two  spaces  </Value></SerializedResource>
    <SerializedResource id="Nil"><Value xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" /></SerializedResource>
  </Resources>
</Root>)");
    ASSERT_TRUE(collection);
    const auto& entries = collection->serializedResources;
    // Four of the five child elements count: the one named Ignored is passed over without failing
    // the parse.
    ASSERT_EQ(entries.size(), 4u);

    EXPECT_EQ(entries[0].resourceId, "Exit text");
    EXPECT_EQ(entries[0].Value, "Quit & leave?");
    EXPECT_EQ(entries[1].type, ResourceTypes::SpritePath);
    // This entry has no type attribute, so String is the default.
    EXPECT_EQ(entries[2].type, ResourceTypes::String);
    EXPECT_EQ(entries[2].Value, "  two  spaces  ");
    // The xsi:nil attribute marks the value as absent, which is not the same as an empty string.
    EXPECT_EQ(entries[3].Value, std::nullopt);
}

TEST(ResourcesCollection, EmptyEntryListIsAValidFile)
{
    const auto collection = ResourcesCollection::FromXml("<Root><Resources /></Root>");
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->serializedResources.empty());
}

TEST(SerializedResource, ToStringShowsTypeIdAndValue)
{
    const SerializedResource entry{"Logo", ResourceTypes::SpritePath, "Menu/logo"};
    EXPECT_EQ(entry.ToString(), "(Resource type: SpritePath ResourceID: Logo ResourceValue:Menu/logo)");
}

} // namespace
} // namespace ResourcesCollectionTest
