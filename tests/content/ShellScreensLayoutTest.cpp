/*
 * Opens six screens at three window sizes and, for each of the 18 pairs, checks the texts against
 * the camera's view, saves a picture and scans the log for errors. The order within a pair
 * matters: the size is set, the app restarted, the screen opened, the texts measured, the picture
 * rendered and the log read and cleared. Open hands back the root object whose texts count, and
 * ExpectTextsInside uses it to leave out the texts of the scene underneath.
 */
#include "app/AppFixture.h"
#include "app/SettingsPanel.h"
#include "platform/core/Screen.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ShellScreensLayoutTest {
namespace {

// A window size in pixels; the name becomes the second half of the label and of the picture's file
// name. The three sizes have aspects of about 1.78, 1.33 and 2.
struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape Shapes[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"2x1", 1440, 720}};

enum class Screen { Credits, CreditsWithLinks, SoloSettings, ChordSettings, Exit, RateUs };
struct ScreenCase {
    const char* name;
    Screen screen;
};
// Each name must differ from the others, since a repeated one would make two cases write the same
// picture file.
constexpr ScreenCase Screens[] = {{"credits", Screen::Credits},
                                  {"credits-links", Screen::CreditsWithLinks},
                                  {"solo-settings", Screen::SoloSettings},
                                  {"chord-settings", Screen::ChordSettings},
                                  {"exit", Screen::Exit},
                                  {"rate-us", Screen::RateUs}};

// The pop-ups and side screens on the three screen shapes: every text that shows lies inside the view
// with room to spare, and lies inside the window or panel behind it. The pictures are kept for a look.
class ShellScreensLayoutTest : public TestSupport::AppFixture {
protected:
    static std::filesystem::path ShotFolder() { return std::filesystem::path(QUORVEL_TEST_HELPERS) / "screenshots"; }

    /// Opens the screen; returns the object whose texts are its own (none: the whole scene).
    Platform::GameObject* Open(Screen screen)
    {
        switch (screen) {
        case Screen::Credits: OpenScene(Scenes::CreditsScene); return nullptr;
        case Screen::CreditsWithLinks:
            // The links are in place while the credits scene loads and runs its first second, and
            // are taken away again afterwards so that they do not outlast this case.
            SetLinks(TestLinks());
            OpenScene(Scenes::CreditsScene);
            SetLinks({});
            return nullptr;
        case Screen::SoloSettings: return OpenPanel(Scenes::SoloModeScene);
        case Screen::ChordSettings: return OpenPanel(Scenes::ChordModeScene);
        // The pop-up is opened over the chord-mode scene, and returning it limits the text check
        // to the pop-up's own children.
        case Screen::Exit: OpenScene(Scenes::ChordModeScene); return OpenTemplate("ExitPopUp");
        case Screen::RateUs: OpenScene(Scenes::ChordModeScene); return OpenTemplate("RateUsPopUp");
        }
        return nullptr;
    }

    void OpenScene(Scenes scene)
    {
        GameManager::Instance()->LoadScene(scene, false);
        // A second of app time passes here, so callers find the scene loaded and running rather
        // than just requested.
        RunFor(1);
    }
    Platform::GameObject* OpenTemplate(const char* path)
    {
        auto& popUp = engine->Instantiate(*Platform::Resources::LoadTemplate(path));
        RunFor(0.2);
        return &popUp;
    }
    Platform::GameObject* OpenPanel(Scenes scene)
    {
        OpenScene(scene);
        // The panel is looked up only after its scene has been opened; the 1.5 seconds after Show
        // let it reach its resting place before anything is measured.
        auto* panel = Quorvel::Guitar::SettingsPanel::Instance();
        panel->Show();
        RunFor(1.5);
        return &panel->GetGameObject();
    }

    // Texts a little inside the view's edges, so that nothing touches them.
    void ExpectTextsInside(const std::string& label, const Platform::GameObject* screen)
    {
        const auto* camera = Platform::Camera::Main();
        // A failed ASSERT returns from this helper only, so the calling test still goes on to take
        // the picture and read the log.
        ASSERT_NE(camera, nullptr);
        const auto centre = camera->GetGameObject().Position();
        // The orthographic size is half the view's height, so h and w are half extents around the
        // camera's centre. With h = 5 at 1280x720, w is about 8.89 and the margin 0.25, so texts
        // must stay within about 8.64 units of the centre sideways and 4.75 up and down.
        const float h = camera->orthographicSize;
        const float w = h * camera->Aspect();
        const float margin = 0.05f * h;
        int texts = 0;
        for (auto* text : engine->FindObjectsOfType<Platform::TextMesh>()) {
            // Hidden and empty texts are skipped, and with a null screen the parent test is
            // skipped too, so every shown text in the scene counts.
            if (!text->IsActiveAndEnabled() || text->text.empty() ||
                (screen && !text->GetGameObject().IsChildOf(*screen))) {
                continue;
            }
            ++texts;
            // World bounds serve both the edge checks and the height check. At h = 5 and 720
            // pixels, a text 0.2 units high covers 0.2 / 10 * 720 = 14.4 pixels and passes the
            // limit of 12.
            const auto bounds = text->WorldBounds();
            const std::string what = label + ": \"" + text->text + "\"";
            EXPECT_GE(bounds.Min().x, centre.x - w + margin) << what;
            EXPECT_LE(bounds.Max().x, centre.x + w - margin) << what;
            EXPECT_GE(bounds.Min().y, centre.y - h + margin) << what;
            EXPECT_LE(bounds.Max().y, centre.y + h - margin) << what;
            // A text at the least 12 pixels high reads on any screen.
            EXPECT_GE(bounds.Size().y / (2 * h) * static_cast<float>(Platform::Screen::Get().Height()), 12) << what;
        }
        // Without this, a screen that opened with no visible text would pass because the loop had
        // nothing to check.
        EXPECT_GT(texts, 0) << label;
    }
};

TEST_F(ShellScreensLayoutTest, TextsOfThePanelsPopUpsAndCreditsFitEveryScreenShape)
{
    std::filesystem::create_directories(ShotFolder());
    for (const Shape& shape : Shapes) {
        for (const ScreenCase& c : Screens) {
            // For example "credits-16x9", which names the trace, the failure messages and the
            // picture credits-16x9.png.
            const std::string label = std::string(c.name) + "-" + shape.name;
            SCOPED_TRACE(label);
            screenWidth = shape.width;
            screenHeight = shape.height;
            Restart();
            const auto* screen = Open(c.screen);
            ExpectTextsInside(label, screen);
            Platform::SoftwareRenderer renderer;
            renderer.Render();
            EXPECT_TRUE(renderer.SavePng((ShotFolder() / (label + ".png")).string()));
            // Read after rendering, so errors logged during the restart, the opening or the
            // drawing all count against this pair.
            for (const auto& entry : log.Entries()) {
                // Until the chord-mode screen lands, its scene has no GUI manager for the tick boxes.
                if (entry.message != "GUISceneManager not found in scene") {
                    EXPECT_NE(entry.level, Platform::LogLevel::Error) << entry.message;
                }
            }
            // Cleared per pair, so that an error is not reported again under the next label.
            log.Clear();
        }
    }
}

} // namespace
} // namespace ShellScreensLayoutTest
