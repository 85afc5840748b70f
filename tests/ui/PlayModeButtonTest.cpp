/*
 * Checks that the play-mode button adapts to the scene it wakes in: its sprite, its title and the
 * scene it leads to. Each case registers a scene under the name the manager will load, and the
 * builder makes the button there, inside a list window. Once the manager has opened the scene, the
 * test reads the button and then taps it to see who is told of the click.
 */
#include "ui/PlayModeButton.h"

#include "platform/render/TextMesh.h"
#include "ui/ButtonFixture.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

namespace PlayModeButtonTest {
namespace {

using Quorvel::Guitar::PlayModeButton;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// `scene` is the one opened; the sprite name, target and title after it are what the button must
// then hold.
struct PlayModeCase {
    const char* name;
    Quorvel::Guitar::GameManager::Scenes scene;
    const char* sprite;
    Quorvel::Guitar::GameManager::Scenes sceneToLoad;
    const char* title;
};

// Found by GoogleTest through argument lookup, so a failure prints the case's name instead of its
// bytes.
void PrintTo(const PlayModeCase& c, std::ostream* os) { *os << c.name; }

using Scenes = Quorvel::Guitar::GameManager::Scenes;

// The credits are neither play mode, so the last case expects the values the set-up gave: the
// "shown" sprite, the CreditsScene target and the "title" text.
const PlayModeCase playModeCases[] = {
    {"InChordMode", Scenes::ChordModeScene, "solo", Scenes::SoloModeScene, "Solo Mode"},
    {"InSoloMode", Scenes::SoloModeScene, "chord", Scenes::ChordModeScene, "Chord Mode"},
    {"InTheCredits", Scenes::CreditsScene, "shown", Scenes::CreditsScene, "title"},
};

class PlayModeButtonTest : public TestSupport::ButtonFixture, public ::testing::WithParamInterface<PlayModeCase> { };

TEST_P(PlayModeButtonTest, ShowsTheOtherPlayModeAndLeadsThere)
{
    const auto& param = GetParam();
    // The builder fills these in by reference when the scene loads, so they stay null until
    // LoadScene has taken effect.
    PlayModeButton* button = nullptr;
    TestSupport::NotingListView* listView = nullptr;
    TestSupport::RecordingGuiManager* gui = nullptr;
    // The scene the manager opens holds the button inside a list window.
    engine->RegisterScene(std::string(GameManager::SceneName(param.scene)), [&](Platform::Scene& scene) {
        AddCamera(scene);
        gui = &scene.CreateRoot("GUIManager").AddComponent<TestSupport::RecordingGuiManager>();
        auto& window = scene.CreateRoot("List");
        window.AddComponent<Platform::BoxCollider2D>().size = {6, 6};
        listView = &window.AddComponent<TestSupport::NotingListView>();
        // At z -1 the button is nearer the camera than the window's collider, so a tap at the
        // origin meets the button first.
        button = &MakeButton<PlayModeButton>(
            "PlayModeButton", {0, 0, -1},
            [&](PlayModeButton& b, Platform::GameObject& object) {
                b.soloModeSprite = MakeSprite("solo");
                b.chordModeSprite = MakeSprite("chord");
                b.soloModeString = {"solo", "Play mode solo"};
                b.chordModeString = {"chord", "Play mode chord"};
                b.sceneToLoad = Scenes::CreditsScene; // so that an unchanged value shows
                object.CreateChild("Title").AddComponent<Platform::TextMesh>().text = "title";
            },
            &window);
    });
    Manager().LoadScene(param.scene, false);
    Frames(1);
    ASSERT_NE(button, nullptr);

    EXPECT_EQ(button->GetGameObject().GetComponent<Platform::SpriteRenderer>()->sprite->Name(), param.sprite);
    EXPECT_EQ(button->sceneToLoad, param.sceneToLoad);
    EXPECT_EQ(button->GetGameObject().Find("Title")->GetComponent<Platform::TextMesh>()->text, param.title);

    Tap(0, 0);
    EXPECT_THAT(gui->senders, ElementsAre(button));
    EXPECT_THAT(listView->calls, IsEmpty()) << "the play-mode button looks for no list";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayModeButtonTest, ::testing::ValuesIn(playModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace PlayModeButtonTest
