/*
 * Checks a component that replaces the text of the text component beside it with the localized
 * string for its resourceId. A test adds a live object, which triggers the lookup, then reads the
 * text shown. An empty or unknown id leaves the text as it was, and a language change shows only
 * after ReloadResources.
 */
#include "localization/LocalizedText.h"

#include "localization/LocalizationManager.h"
#include "localization/StringsFixture.h"

#include "platform/render/TextMesh.h"
#include "platform/render/UIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace LocalizedTextTest {
namespace {

using namespace Quorvel::Utils::Localization;
using Platform::LogLevel;

class LocalizedTextTest : public TestSupport::StringsFixture {
protected:
    LocalizedTextTest()
    {
        WriteStrings("English", Entry("Exit title", "Exit") + Entry("Exit no", "No"));
        WriteStrings("French", Entry("Exit title", "Quitter"));
    }

    /// A live object with a text component showing "Before" and a LocalizedText for `resourceId`.
    template <class TextComponent>
    TextComponent& AddLabel(const std::string& resourceId)
    {
        // The placeholder text and the id are set before AddTree, since the lookup runs as the
        // object goes live; an id set later would miss it.
        auto tree = Platform::GameObject::Create("Label");
        auto& shown = tree->AddComponent<TextComponent>();
        shown.text = "Before";
        tree->AddComponent<LocalizedText>().resourceId = resourceId;
        engine->AddTree(std::move(tree));
        return shown;
    }
};

TEST_F(LocalizedTextTest, FillsItsTextWhenCreated)
{
    auto& mesh = AddLabel<Platform::TextMesh>("Exit title");
    auto& screen = AddLabel<Platform::UIText>("Exit no");

    EXPECT_EQ(mesh.text, "Exit");
    EXPECT_EQ(screen.text, "No");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizedTextTest, EmptyIdKeepsTheTextAndLooksNothingUp)
{
    auto& mesh = AddLabel<Platform::TextMesh>("");

    EXPECT_EQ(mesh.text, "Before");
    // Nothing is loaded, so the empty id was caught before the manager was asked; a lookup would
    // have started a load.
    EXPECT_FALSE(LocalizationManager::Instance().ResourcesLoaded());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizedTextTest, UnknownIdKeepsTheText)
{
    auto& mesh = AddLabel<Platform::TextMesh>("Exit maybe");

    EXPECT_EQ(mesh.text, "Before");
    EXPECT_EQ(log.Count(LogLevel::Error, "String resource not found: \"Exit maybe\" for language:English."), 1);
}

TEST_F(LocalizedTextTest, ReloadShowsTheNewLanguage)
{
    auto& mesh = AddLabel<Platform::TextMesh>("Exit title");
    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage(SystemLanguage::French));
    EXPECT_EQ(mesh.text, "Exit");

    mesh.GetGameObject().GetComponent<LocalizedText>()->ReloadResources();
    EXPECT_EQ(mesh.text, "Quitter");
}

TEST_F(LocalizedTextTest, ObjectWithoutTextComponentIsReported)
{
    auto tree = Platform::GameObject::Create("Bare");
    auto& localized = tree->AddComponent<LocalizedText>();
    // The id is one that the English file holds, so the error comes from the missing text
    // component.
    localized.resourceId = "Exit title";
    engine->AddTree(std::move(tree));

    EXPECT_EQ(localized.GetText(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "LocalizedText on \"Bare\" has no text component."), 1);
}

} // namespace
} // namespace LocalizedTextTest
