/*
 * Checks how sprites are found, shared and released by resource path, using real picture files.
 * SetUp writes them to the fixture's data folder and makes that folder the resource root, which
 * has to happen before the first load. The library keeps what it loads, so loads of the same path
 * share one sprite until an unload finds that nobody else holds it.
 */
#include "RenderTestSupport.h"

#include "platform/io/Resources.h"
#include "platform/render/SpriteLibrary.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace SpriteLibraryTest {
namespace {

using namespace Platform;

class SpriteLibraryTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dataDir.Path() / "Sprites" / "Atlas");
        std::ofstream(dataDir.Path() / "Sprites" / "Neck.svg") << RenderTest::SolidSvg(2048, 228, "#804000");
        // Written before "a", so the order LoadAll returns cannot be mere creation order. Each
        // temporary stream closes at the end of its statement, so the file is complete before it
        // is read.
        std::ofstream(dataDir.Path() / "Sprites" / "Atlas" / "b.svg") << RenderTest::SolidSvg(10, 10, "#fff");
        std::ofstream(dataDir.Path() / "Sprites" / "Atlas" / "a.svg") << RenderTest::SolidSvg(20, 10, "#fff");
        std::ofstream(dataDir.Path() / "Sprites" / "Atlas" / "notes.txt") << "not a picture";
        Resources::Get().SetRoots({dataDir.Path()});
    }
};

TEST_F(SpriteLibraryTest, LoadsASpriteByResourcePathOnce)
{
    auto neck = SpriteLibrary::Get().Load("Sprites/Neck");
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->Name(), "Neck");
    // 2048 pixels at 100 per unit.
    EXPECT_NEAR(neck->Size().x, 20.48f, 1e-5);
    EXPECT_EQ(SpriteLibrary::Get().Load("Sprites/Neck"), neck);
    EXPECT_EQ(SpriteLibrary::Get().Load("Sprites/Missing"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get().Load("../outside"), nullptr);
}

TEST_F(SpriteLibraryTest, LoadsAFolderInNameOrder)
{
    const auto sprites = SpriteLibrary::Get().LoadAll("Sprites/Atlas");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "a");
    EXPECT_EQ(sprites[1]->Name(), "b");
    EXPECT_TRUE(SpriteLibrary::Get().LoadAll("Sprites/None").empty());
}

TEST_F(SpriteLibraryTest, UnloadsOnlySpritesNothingHolds)
{
    auto kept = SpriteLibrary::Get().Load("Sprites/Neck");
    // The returned list is dropped at once, leaving "a" and "b" held by the library alone, while
    // `kept` still holds the third sprite.
    SpriteLibrary::Get().LoadAll("Sprites/Atlas");
    EXPECT_EQ(SpriteLibrary::Get().LoadedCount(), 3u);
    EXPECT_EQ(SpriteLibrary::Get().UnloadUnused(), 2);
    EXPECT_EQ(SpriteLibrary::Get().LoadedCount(), 1u);
    EXPECT_EQ(SpriteLibrary::Get().Load("Sprites/Neck"), kept);
}

} // namespace
} // namespace SpriteLibraryTest
