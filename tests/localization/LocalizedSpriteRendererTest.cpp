/*
 * Checks that a picture component swaps its sprite for the current language's one when its object
 * goes live, and leaves the shown sprite alone when that fails. The fixture writes small SVG files
 * into the data folder, builds a live object for each request and compares the sprite in its
 * renderer. A later language change reaches the picture through an explicit ReloadResources call.
 */
#include "localization/LocalizedSpriteRenderer.h"

#include "localization/LocalizationManager.h"
#include "localization/StringsFixture.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace LocalizedSpriteRendererTest {
namespace {

using namespace Quorvel::Utils::Localization;
using Platform::LogLevel;

class LocalizedSpriteRendererTest : public TestSupport::StringsFixture {
protected:
    LocalizedSpriteRendererTest()
    {
        // The widths differ, 40 and 60 for English and 30 for French, so a texture's width tells
        // which file is shown.
        WriteSvg("English/Menu/logo", 40, 20);
        WriteSvg("English/Menu/title", 60, 10);
        WriteSvg("French/Menu/logo", 30, 30);
        original = Platform::Sprite::Create(Platform::Texture::FromPixels(1, 1, {255, 0, 0, 255}), 100, {0.5f, 0.5f},
                                            "original");
    }

    void WriteSvg(const std::string& path, int width, int height)
    {
        const auto file = dataDir.Path() / "LocalizedResorces" / "Atlases" / (path + ".svg");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before a sprite is requested.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                            << "\"><rect width=\"100%\" height=\"100%\" fill=\"#08f\"/></svg>";
    }

    /// A live object whose sprite renderer shows `shown`, localized by atlas and sprite name.
    LocalizedSpriteRenderer& AddPicture(const std::string& atlas, const std::string& sprite,
                                        std::shared_ptr<Platform::Sprite> shown)
    {
        // The shown sprite and both names are set before AddTree, because the component makes its
        // request as the object goes live. The returned reference stays in use after the tree is
        // moved.
        auto tree = Platform::GameObject::Create("Picture");
        tree->AddComponent<Platform::SpriteRenderer>().sprite = std::move(shown);
        auto& localized = tree->AddComponent<LocalizedSpriteRenderer>();
        localized.atlasName = atlas;
        localized.spriteName = sprite;
        engine->AddTree(std::move(tree));
        return localized;
    }

    static Platform::SpriteRenderer& RendererOf(LocalizedSpriteRenderer& localized)
    {
        return *localized.GetGameObject().GetComponent<Platform::SpriteRenderer>();
    }

    std::shared_ptr<Platform::Sprite> original;
};

TEST_F(LocalizedSpriteRendererTest, ShowsTheLanguagesSpriteFromTheAtlas)
{
    auto& localized = AddPicture("Menu", "title", original);

    const auto& shown = RendererOf(localized).sprite;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name(), "title");
    EXPECT_EQ(shown->GetTexture()->Width(), 60);
    EXPECT_EQ(localized.CurrentSprite(), shown);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizedSpriteRendererTest, FailedRequestKeepsTheShownSprite)
{
    struct Case {
        const char* atlas;
        const char* sprite;
        const char* error;
    };
    // The three misses are an unknown atlas, an unknown sprite in a known atlas, and a name that
    // differs from "logo" only by its capital letter.
    for (const Case& c : {Case{"Buttons", "logo", "Atlas not found: Buttons for language:English."},
                          Case{"Menu", "banner", "Sprite resource not found: banner for language:English."},
                          Case{"Menu", "Logo", "Sprite resource not found: Logo for language:English."}}) {
        log.Clear();
        auto& localized = AddPicture(c.atlas, c.sprite, original);

        EXPECT_EQ(RendererOf(localized).sprite, original) << c.error;
        EXPECT_EQ(localized.CurrentSprite(), original) << c.error;
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1) << c.error;
    }
}

TEST_F(LocalizedSpriteRendererTest, ObjectShowingNoSpriteAsksForNone)
{
    // The "Buttons" atlas does not exist, so a request would log an error; the empty log shows
    // that none was made.
    auto& localized = AddPicture("Buttons", "logo", nullptr);

    EXPECT_EQ(RendererOf(localized).sprite, nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizedSpriteRendererTest, ReloadFetchesTheNewLanguagesSprite)
{
    // SetLanguage succeeds only if the French strings file loads, and a file with no entries is
    // enough for that.
    WriteStrings("French", "");
    auto& localized = AddPicture("Menu", "logo", original);
    ASSERT_EQ(RendererOf(localized).sprite->GetTexture()->Width(), 40);

    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage(SystemLanguage::French));
    localized.ReloadResources();
    EXPECT_EQ(RendererOf(localized).sprite->GetTexture()->Width(), 30);
    EXPECT_EQ(localized.CurrentSprite(), RendererOf(localized).sprite);
}

} // namespace
} // namespace LocalizedSpriteRendererTest
