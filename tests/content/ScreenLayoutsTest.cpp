/*
 * Starts the app at a range of window shapes, brings up one screen after another and judges the
 * layout by comparing boxes measured in screen pixels. Picker functions search the running engine
 * for drawn renderers and turn them into boxes; one table gives the pickers names, and a second
 * describes each screen through those names. The fixture restarts the app with a prepared settings
 * record, loads a scene and then brings up the menu, message or pop-up. Boxes may be taken only
 * after that, because the pickers read whatever the engine and the main camera hold at that
 * moment. The tests check fresh launches, compare a launch with the same screen after held touches
 * and resizes, and compare pop-up widths between the two modes.
 */
#include "app/AppFixture.h"
#include "app/ExitPopUp.h"
#include "app/FxManager.h"
#include "app/GUISceneManager.h"
#include "app/RateUsPopUp.h"
#include "app/ScreenRelativePosition.h"
#include "app/SettingsPanel.h"
#include "chords/ChordButton.h"
#include "chords/ChordsManager.h"
#include "chords/ChordsPanel.h"
#include "chords/UIMessage.h"
#include "content/scenes/DemoBanner.h"
#include "guitar/GuitarModel.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Screen.h"
#include "platform/device/DemoAdvertisingService.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "strumming/UIStrummingButton.h"
#include "ui/UIBaseButton.h"
#include "ui/UIBaseListView.h"
#include "ui/UIDownMenuButton.h"

#include "guitar/FretNameInfo.h"
#include "ui/HelpOverlay.h"
#include "ui/RecordButton.h"
#include <SDL.h>

#include "guitar/GuitarSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ScreenLayoutsTest {
namespace {

using Actions = Quorvel::QuorvelGUI::GUIModel::GuiActions;

struct Shape {
    int width;
    int height;
};
// Width to height runs from 4:3 (1024x768) through 16:10, 16:9 and 2:1 to 7:3 (1680x720), so both
// narrow and wide landscape windows are covered.
constexpr Shape Shapes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {1440, 720}, {1680, 720}};

std::string ShapeName(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

/// A box in screen pixels (bottom-left origin), with what it is and how it draws.
struct Box {
    std::string what;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    // The sorting order and the world z decide which of two overlapping boxes draws on top in
    // ExpectLaidOut. Banner and HelpSheet leave both at 0, so those boxes suit the "inside" and
    // "apart" checks but carry no drawing order for "above".
    int order = 0;
    float z = 0;
};

// Boxes that merely touch, or that cut into each other by no more than `slack` pixels, count as
// apart, which absorbs rounding in the projection. With a.right at 100, a neighbour starting at
// 99.5 is apart (99.5 < 99 fails), while one starting at 98 overlaps if the vertical ranges meet
// too.
bool Overlap(const Box& a, const Box& b, float slack = 1)
{
    return a.left < b.right - slack && b.left < a.right - slack && a.bottom < b.top - slack && b.bottom < a.top - slack;
}

// Projects only the minimum and maximum corners of the world bounds, so the result is a proper
// left, bottom, right, top box as long as the camera is not turned. It dereferences the main
// camera unchecked, so a scene with a camera must be loaded first.
Box ScreenBox(const Platform::Renderer& renderer, const std::string& what)
{
    const auto* camera = Platform::Camera::Main();
    const auto bounds = renderer.WorldBounds();
    const auto low = camera->WorldToScreenPoint(bounds.Min());
    const auto high = camera->WorldToScreenPoint(bounds.Max());
    return {what, low.x, low.y, high.x, high.y, renderer.sortingOrder, renderer.GetGameObject().Position().z};
}

/// The drawn boxes of one kind of part: every active renderer of the objects the part picks.
using Picker = std::function<std::vector<Box>()>;

// A renderer counts as drawn when it is active, not fully transparent and has some width. The
// pickers share this test, so parts that are hidden or faded out never reach a layout check.
bool Drawn(const Platform::Renderer& renderer)
{
    return renderer.IsActiveAndEnabled() && renderer.color.a > 0 && renderer.WorldBounds().Size().x > 0;
}

// Takes only the renderers on the component's own object. A caption or icon on a child object is
// left out, so a button is measured by its own picture; Under is the variant that goes down the
// hierarchy.
template <class Component>
std::vector<Box> BoxesOf(const std::string& label)
{
    std::vector<Box> boxes;
    for (auto* part : Platform::Engine::Get().FindObjectsOfType<Component>()) {
        for (auto* renderer : part->GetGameObject().template GetComponents<Platform::Renderer>()) {
            if (Drawn(*renderer)) {
                boxes.push_back(ScreenBox(*renderer, label + " " + part->GetGameObject().Name()));
            }
        }
    }
    return boxes;
}

std::vector<Box> Texts()
{
    std::vector<Box> boxes;
    for (auto* text : Platform::Engine::Get().FindObjectsOfType<Platform::TextMesh>()) {
        // The neck's fret numbers scroll with it, and a list's rows beyond its window are clipped.
        const auto& object = text->GetGameObject();
        const bool scrolls = object.GetComponentInParent<Quorvel::Guitar::GuitarModel>() != nullptr ||
            object.GetComponentInParent<Quorvel::QuorvelGUI::UIBaseListView>() != nullptr;
        if (Drawn(*text) && !text->text.empty() && !scrolls) {
            std::string path;
            // Walks from the text's object up to the root and puts each name in front, so the path
            // reads from the root down and ends in a slash, such as "Panel/Row/Label/". It tells
            // apart texts with equal wording in a failure message.
            for (const auto* o = &text->GetGameObject(); o; o = o->Parent()) {
                path = o->Name() + "/" + path;
            }
            boxes.push_back(ScreenBox(*text, "text \"" + text->text + "\" " + path));
        }
    }
    return boxes;
}

// Matches the start of the renderer's own object name, so one prefix gathers a whole family of
// objects. Renaming such objects in a scene empties the part, which ExpectLaidOut reports wherever
// the part is listed as "inside".
std::vector<Box> Named(std::string_view prefix)
{
    std::vector<Box> boxes;
    for (auto* renderer : Platform::Engine::Get().FindObjectsOfType<Platform::Renderer>()) {
        if (Drawn(*renderer) && renderer->GetGameObject().Name().starts_with(prefix)) {
            boxes.push_back(ScreenBox(*renderer, renderer->GetGameObject().Name()));
        }
    }
    return boxes;
}

std::vector<Box> MenuItems()
{
    std::vector<Box> boxes;
    for (auto* renderer : Platform::Engine::Get().FindObjectsOfType<Platform::Renderer>()) {
        bool item = false;
        // The search starts at the parent, so a renderer on the menu object itself is not an item;
        // only what hangs below it at some depth is. The loop stops at the first match or at the
        // root.
        for (const auto* o = renderer->GetGameObject().Parent(); o && !item; o = o->Parent()) {
            item = o->Name() == Quorvel::Guitar::UIDownMenuButton::MenuObjectName;
        }
        if (Drawn(*renderer) && item) {
            boxes.push_back(ScreenBox(*renderer, "menu " + renderer->GetGameObject().Name()));
        }
    }
    return boxes;
}

// Picks by placement instead of by name: whatever sits under a ScreenRelativePosition whose
// horizontal edge is TOP belongs to the toolbar part, so a newly added top-pinned object joins the
// overlap checks by itself.
std::vector<Box> TopPinned()
{
    std::vector<Box> boxes;
    for (auto* renderer : Platform::Engine::Get().FindObjectsOfType<Platform::Renderer>()) {
        const auto* place = renderer->GetGameObject().GetComponentInParent<Quorvel::Utils::ScreenRelativePosition>();
        // A toolbar's glow is light around a button, not a part of it.
        const bool light = renderer->GetGameObject().GetComponentInParent<Quorvel::Guitar::FxManager>() != nullptr;
        if (Drawn(*renderer) && place && !light &&
            place->horizontalEdge == Quorvel::Utils::ScreenRelativePosition::HorizontalEdge::TOP) {
            boxes.push_back(ScreenBox(*renderer, "top " + renderer->GetGameObject().Name()));
        }
    }
    return boxes;
}

// Unlike BoxesOf, this collects the renderers of the component's whole subtree, so a message
// yields both its text and its plate. Labels carry the name of the renderer's object, not that of
// the component's.
template <class Component>
std::vector<Box> Under(const std::string& label)
{
    std::vector<Box> boxes;
    for (auto* part : Platform::Engine::Get().FindObjectsOfType<Component>()) {
        for (auto* renderer : part->GetGameObject().template GetComponentsInChildren<Platform::Renderer>()) {
            if (Drawn(*renderer)) {
                boxes.push_back(ScreenBox(*renderer, label + " " + renderer->GetGameObject().Name()));
            }
        }
    }
    return boxes;
}

// Returns no boxes when there is no chords panel, when the panel has no library child or when that
// child is inactive in the hierarchy. Such an empty result makes an "apart" pair pass without
// comparing anything.
std::vector<Box> Library()
{
    std::vector<Box> boxes;
    const auto* panel = Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::ChordsPanel>();
    const auto* library = panel ? panel->GetGameObject().Find(Quorvel::Guitar::ChordsPanel::LibraryPanelName) : nullptr;
    if (library && library->ActiveInHierarchy()) {
        for (auto* renderer : library->GetComponentsInChildren<Platform::Renderer>()) {
            if (Drawn(*renderer)) {
                boxes.push_back(ScreenBox(*renderer, "library " + renderer->GetGameObject().Name()));
            }
        }
    }
    return boxes;
}

// WCAG's relative luminance and contrast ratio of two opaque colours.
float Luminance(Platform::Color colour)
{
    // Undoes the sRGB transfer curve for one channel in the range 0 to 1: linear near black, a
    // power curve above. The weights below add up to 1, so white gives 1 and black 0. Alpha plays
    // no part.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// Dividing the lighter by the darker makes the argument order irrelevant. The 0.05 keeps the
// divisor above zero: white against black gives 1.05 / 0.05 = 21, and two equal colours give 1.
float Contrast(Platform::Color a, Platform::Color b)
{
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// The colour a sprite renderer draws at its centre: its texture's pixel there, tinted.
Platform::Color DrawnColour(const Platform::SpriteRenderer& drawer)
{
    // Samples the middle of the whole texture, not of the sprite's part of it, so the answer fits
    // sprites whose texture centre shows their fill colour. The sprite, its texture and the raster
    // surface are all used unchecked and must exist.
    auto* surface = drawer.sprite->GetTexture()->Raster();
    // The pitch is the distance between rows in bytes and may include padding, so the row is found
    // with byte arithmetic before the pointer is read as pixels. Stepping by width times pixel
    // size could land in the wrong row.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + (surface->h / 2) * surface->pitch;
    // Reads four bytes per pixel, so it holds for surfaces with a 32-bit pixel format. SDL_GetRGBA
    // then sorts out the channel order from the surface's format.
    const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[surface->w / 2];
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    const auto& tint = drawer.color;
    // Channel bytes are scaled to 0 to 1 and multiplied by the tint: a byte of 128 under a tint of
    // 0.5 gives about 0.25. Alpha is tinted the same way, so a fading renderer reports its faded
    // alpha.
    return {r / 255.0f * tint.r, g / 255.0f * tint.g, b / 255.0f * tint.b, a / 255.0f * tint.a};
}

/// Every shown message reads at a contrast of 4.5:1 or more: its text lies on its plate, which is opaque
/// while the text is, and fades with it.
void ExpectMessagesReadable()
{
    // With no message on the screen the loop has nothing to do and the check passes, which is why
    // ExpectLaidOut can call it for all screens. A failed ASSERT leaves only this function; the
    // calling test goes on.
    for (const auto* message : Platform::Engine::Get().FindObjectsOfType<Quorvel::Guitar::UIMessage>()) {
        const auto* text = message->GetGameObject().GetComponentInChildren<Platform::TextMesh>();
        const auto* plateObject = message->GetGameObject().Find(Quorvel::Guitar::UIMessage::PlateName);
        ASSERT_TRUE(text && plateObject);
        const auto* plate = plateObject->GetComponent<Platform::SpriteRenderer>();
        ASSERT_NE(plate, nullptr);
        const auto written = ScreenBox(*text, "");
        const auto behind = ScreenBox(*plate, "");
        // No pixel of tolerance is given here, unlike in Overlap: the plate must reach at least as
        // far as the text on all four sides.
        EXPECT_TRUE(behind.left <= written.left && behind.right >= written.right && behind.bottom <= written.bottom &&
                    behind.top >= written.top)
            << "the text \"" << text->text << "\" runs off its plate";
        EXPECT_GT(text->sortingOrder, plate->sortingOrder);
        const auto plateColour = DrawnColour(*plate);
        EXPECT_NEAR(plateColour.a, text->color.a, 1e-4f) << "the plate fades with its text";
        // Contrast looks at colour alone and ignores alpha, so the ratio also holds for a message
        // that is half faded. The alpha comparison above covers the fading.
        EXPECT_GE(Contrast(text->color, plateColour), 4.5f) << text->text;
    }
}

/// The demo advertising service's strip, while it is shown.
std::vector<Box> Banner()
{
    // The cast yields null when another advertising service is installed, so the part is simply
    // empty on screens that were launched without the demo service.
    const auto* demo = dynamic_cast<const Platform::DemoAdvertisingService*>(&Platform::Device::Ads());
    if (!demo || !demo->IsBannerShown()) {
        return {};
    }
    const float width = static_cast<float>(Platform::Screen::Get().Width());
    const float height = static_cast<float>(Platform::Screen::Get().Height());
    const float strip = demo->BannerHeightPixels();
    // Pixels count up from the bottom, so a bottom strip starts at 0 and a top strip ends at the
    // view's height. A strip of 50 pixels in a 720 pixel view covers 0..50 or 670..720.
    return {demo->Edge() == Platform::DemoAdvertisingService::BannerEdge::Bottom
                ? Box{"banner", 0, 0, width, strip}
                : Box{"banner", 0, height - strip, width, height}};
}

// The rosette of the chord-mode guitar, in the background picture's units: it is part of that picture.
constexpr float RosetteX = -2.0f;
constexpr float RosetteY = -2.48f;
constexpr float RosetteRadius = 4.3f;

bool OverRosette(const Box& box)
{
    const auto* camera = Platform::Camera::Main();
    const auto centre = camera->WorldToScreenPoint({RosetteX, RosetteY, 0});
    const float radius = RosetteRadius / camera->UnitsPerPixel();
    const float x = std::clamp(centre.x, box.left, box.right);
    const float y = std::clamp(centre.y, box.bottom, box.top);
    return std::hypot(x - centre.x, y - centre.y) < radius - 1;
}

// The help overlay draws on the screen itself, over everything: its sheet's box, while it shows.
std::vector<Box> HelpSheet()
{
    // The sheet is no renderer, so the renderer-based pickers cannot find it. Its box is used as
    // it comes, without the camera projection that ScreenBox applies.
    const auto* help = Platform::Engine::Get().FindObjectOfType<Quorvel::QuorvelGUI::HelpOverlay>();
    if (!help || !help->IsShown()) {
        return {};
    }
    const auto sheet = help->SheetBox();
    return {{"help sheet", sheet.Min().x, sheet.Min().y, sheet.Max().x, sheet.Max().y}};
}

/// The settings panel's texts: the custom tuning's note names, its arrows, or all the others.
std::vector<Box> PanelTexts(std::string_view which)
{
    std::vector<Box> boxes;
    const auto* panel = Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::SettingsPanel>();
    if (!panel) {
        return boxes;
    }
    for (auto* text : panel->GetGameObject().GetComponentsInChildren<Platform::TextMesh>()) {
        const auto& object = text->GetGameObject();
        const auto* cell = object.Parent();
        // A tuning text sits exactly two levels below the object named "CustomTuning": that
        // object, then a cell, then the text. A text placed directly under it, or deeper, falls
        // into "others".
        const bool tuning = cell && cell->Parent() && cell->Parent()->Name() == "CustomTuning";
        // Inside a tuning cell, anything not named "Note" counts as an arrow. The three kinds
        // exclude each other, so the settings rows can demand that they stay apart without a text
        // being compared with itself.
        const std::string_view kind = !tuning ? "others" : object.Name() == "Note" ? "notes" : "arrows";
        if (Drawn(*text) && !text->text.empty() && kind == which) {
            boxes.push_back(ScreenBox(*text, "panel text \"" + text->text + "\" " + (cell ? cell->Name() : "")));
        }
    }
    return boxes;
}

// Maps the part names used in the screen table to their pickers. The map is built once, but a
// picker searches the engine anew at each call, so its boxes show the current frame. Lookups go
// through at(), so a misspelt part name throws when its screen is checked instead of passing
// silently.
const std::map<std::string, Picker>& Parts()
{
    static const std::map<std::string, Picker> parts = {
        {"texts", Texts},
        {"buttons", [] { return BoxesOf<Quorvel::QuorvelGUI::UIBaseButton>("button"); }},
        {"chord buttons", [] { return BoxesOf<Quorvel::Guitar::ChordButton>("chord"); }},
        {"strumming", [] { return Named("Strumming"); }},
        {"menu items", MenuItems},
        {"note labels", [] { return Named("Tag"); }},
        {"toolbar", TopPinned},
        {"message", [] { return Under<Quorvel::Guitar::UIMessage>("message"); }},
        {"library", Library},
        {"banner", Banner},
        {"record", [] { return BoxesOf<Quorvel::QuorvelGUI::RecordButton>("record"); }},
        {"help", HelpSheet},
        {"string notes", [] { return PanelTexts("notes"); }},
        {"string arrows", [] { return PanelTexts("arrows"); }},
        {"panel texts", [] { return PanelTexts("others"); }},
    };
    return parts;
}

// A new value needs a case in OpenScreen. If what it shows goes away on a touch or after a while,
// it needs one in ShowAgain too, whose default does nothing. Banner, rating, left-handed and
// custom-tuning screens are also singled out by value in Launch and OpenScreen.
enum class Open {
    Solo,
    SoloMenu,
    SoloLabels,
    Chord,
    ChordMenu,
    ChordLabels,
    ChordMessage,
    LibraryMessage,
    SoloBanner,
    ChordBanner,
    Settings,
    Library,
    Exit,
    RateUs,
    Credits,
    SoloHelp,
    ChordHelp,
    SoloLeftHanded,
    ChordLeftHanded,
    ChordLabelsLeftHanded,
    SoloSettingsCustom,
    ChordSettingsCustom
};

/// One screen: how to open it, the parts that lie inside the view, the pairs of parts that must not
/// overlap, and the pairs (upper first) where the first draws above the second wherever they meet.
/// A new screen (a help overlay, a record button) is one more row.
struct ScreenCase {
    const char* name;
    Open open;
    // These parts must also be present: an empty result fails the check. The two lists below do
    // not ask for that, so a part named only there may be absent and its pairs then pass.
    std::vector<std::string> inside;
    std::vector<std::pair<std::string, std::string>> apart;
    std::vector<std::pair<std::string, std::string>> above;
    // Defaults to false so that rows can leave it out. It is set for chord-mode rows, where the
    // rosette is part of the background.
    bool chordButtonsOffRosette = false;
};

// One row for each value of Open; both layout tests run over all rows at each shape, so a row
// costs several app launches. The strings must be keys of Parts().
const std::vector<ScreenCase>& Screens()
{
    static const std::vector<ScreenCase> screens = {
        {"solo", Open::Solo, {"texts", "buttons", "record"}, {}, {}},
        {"solo-menu", Open::SoloMenu, {"texts", "buttons", "menu items"}, {{"menu items", "record"}}, {}},
        {"solo-labels", Open::SoloLabels, {"note labels"}, {{"note labels", "toolbar"}}, {}},
        {"chord",
         Open::Chord,
         {"texts", "buttons", "chord buttons", "strumming", "record"},
         {{"chord buttons", "strumming"}, {"record", "chord buttons"}},
         {},
         true},
        {"chord-labels", Open::ChordLabels, {"note labels"}, {{"note labels", "toolbar"}}, {}},
        {"chord-menu",
         Open::ChordMenu,
         {"texts", "menu items", "chord buttons", "strumming"},
         {{"menu items", "record"}},
         {{"menu items", "strumming"}},
         true},
        {"chord-message",
         Open::ChordMessage,
         {"texts", "message"},
         {{"message", "chord buttons"}, {"message", "toolbar"}, {"message", "strumming"}},
         {}},
        {"library-message",
         Open::LibraryMessage,
         {"texts", "message"},
         {{"message", "library"}, {"message", "chord buttons"}, {"message", "toolbar"}},
         {}},
        {"solo-banner",
         Open::SoloBanner,
         {"texts", "buttons", "banner"},
         {{"buttons", "banner"}, {"texts", "banner"}},
         {}},
        {"chord-banner",
         Open::ChordBanner,
         {"texts", "buttons", "chord buttons", "strumming", "banner"},
         {{"chord buttons", "banner"}, {"strumming", "banner"}, {"buttons", "banner"}, {"texts", "banner"}},
         {},
         true},
        {"settings", Open::Settings, {"texts"}, {}, {}},
        // The widest note names a custom tuning gives, in both modes' panels.
        {"solo-settings-custom",
         Open::SoloSettingsCustom,
         {"texts", "string notes", "string arrows"},
         {{"string notes", "string arrows"}, {"string notes", "panel texts"}, {"string arrows", "panel texts"}},
         {}},
        {"chord-settings-custom",
         Open::ChordSettingsCustom,
         {"texts", "string notes", "string arrows"},
         {{"string notes", "string arrows"}, {"string notes", "panel texts"}, {"string arrows", "panel texts"}},
         {}},
        {"library", Open::Library, {"texts"}, {}, {}},
        {"exit", Open::Exit, {"texts"}, {}, {}},
        {"rate-us", Open::RateUs, {"texts"}, {}, {}},
        {"credits", Open::Credits, {"texts", "buttons"}, {}, {}},
        {"solo-help", Open::SoloHelp, {"help"}, {}, {}},
        {"chord-help", Open::ChordHelp, {"help"}, {}, {}},
        {"solo-left-handed", Open::SoloLeftHanded, {"texts", "buttons"}, {}, {}},
        {"chord-left-handed",
         Open::ChordLeftHanded,
         {"texts", "buttons", "chord buttons", "strumming"},
         {{"chord buttons", "strumming"}},
         {},
         true},
        {"chord-labels-left-handed", Open::ChordLabelsLeftHanded, {"note labels"}, {{"note labels", "toolbar"}}, {}},
    };
    return screens;
}

// Where the chord-mode strings lie clear of the chord buttons and the strumming column, in the view's width.
constexpr float ChordStringsFrom = 0.15f;
// In a view 1280 pixels wide the two shares give the span from 192 to 1088.
constexpr float ChordStringsTo = 0.85f;

// Drives the real app for the layout tests. The order is fixed: StartAt begins a new run, Launch
// adds the banner where wanted, OpenScreen loads the scene and shows the screen, and only then do
// ExpectLaidOut and Layout measure it.
class ScreenLayoutsTest : public TestSupport::AppFixture {
protected:
    // A rating request needs a store to send the user to.
    ScreenLayoutsTest() { SetLinks(TestLinks()); }

    // The demo service is installed after the restart, because it goes into the new run's engine,
    // and the banner is shown before the scene loads, so the scene comes up with the strip already
    // there.
    void Launch(Shape shape, Open open)
    {
        StartAt(shape, open == Open::RateUs);
        if (open == Open::SoloBanner || open == Open::ChordBanner) {
            // As `--ads demo` runs the app: a banner strip at the bottom, shown in the play scenes.
            Quorvel::Content::InstallDemoAdvertising(*engine);
            ads = nullptr;
            Platform::Device::Ads().ShowBanner();
        }
        OpenScreen(open);
    }

    /// A new run at that window shape; on its second launch the app asks for a rating itself, on the
    /// play scene's creation, before the scene's camera is fitted.
    void StartAt(Shape shape, bool askRating)
    {
        // The record must be stored before Restart, which begins the run that reads it. The count
        // stands for launches already made: "1" makes the coming run the second, which asks for a
        // rating, while "2" keeps the rating pop-up off the other screens.
        StoreSettingsText(RecordWith(Names::LaunchCounter, askRating ? "1" : "2"));
        screenWidth = shape.width;
        screenHeight = shape.height;
        Restart();
    }

    void Load(Scenes scene)
    {
        GameManager::Instance()->LoadScene(scene, false);
        RunFor(1);
    }

    // Hands the button straight to the scene manager's handler instead of touching the screen, so
    // it works wherever the layout has put the button. The first button with the action is taken,
    // and a missing one fails the test.
    void Click(Actions action)
    {
        for (auto* button : engine->FindObjectsOfType<Quorvel::QuorvelGUI::UIBaseButton>(true)) {
            if (button->buttonClickAction == action) {
                engine->FindObjectOfType<Quorvel::QuorvelGUI::GUISceneManager>()->UIButtonTouchHandler(button);
                RunFor(1);
                return;
            }
        }
        FAIL() << "no button for the action";
    }

    // Used both when the screen is first opened and again after the resize test's touches, which
    // close the help. The final assertion makes sure the overlay is up before its sheet is
    // measured.
    void ShowHelp()
    {
        RunFor(0.5);
        auto* help = engine->FindObjectOfType<Quorvel::QuorvelGUI::HelpOverlay>();
        ASSERT_NE(help, nullptr);
        help->Show();
        Frames(2);
        ASSERT_TRUE(help->IsShown());
    }

    // Needs a play scene with the menu button loaded, as the lookup is not checked. The wait lets
    // the animation run, so that the items are measured where they come to rest.
    void OpenMenu()
    {
        engine->FindObjectOfType<Quorvel::Guitar::UIDownMenuButton>()->PlayAnimation();
        RunFor(1);
    }

    /// Fingers held on the top string from `from` to `to` of the width: each note's label has popped up and
    /// pauses.
    void HoldTopString(float from, float to)
    {
        // Labels of earlier notes have risen out of the view.
        RunFor(1);
        // The wait is bounded: at most 20 rounds of 0.5. Old labels must be gone first, or the
        // check at the end could pass on them although the new touches brought up none.
        for (int i = 0; i < 20 && !Parts().at("note labels")().empty(); ++i) {
            RunFor(0.5);
        }
        const auto* top = engine->FindObject("String0");
        ASSERT_NE(top, nullptr);
        const auto* line = top->GetComponent<Platform::Renderer>();
        ASSERT_NE(line, nullptr);
        const auto box = ScreenBox(*line, "");
        // The middle of the string's box, so the touches land on the string at whatever height the
        // current window shape puts it.
        const float y = (box.bottom + box.top) / 2;
        constexpr int Fingers = 8;
        for (int i = 0; i < Fingers; ++i) {
            // Each finger stands in the middle of one of eight equal slices, so none lies on the
            // ends of the span. For 0 to 1 in a 1280 pixel view they run from 80 to 1200; for the
            // chord span of 0.15 to 0.85 from 248 to 1032.
            const float share = from + (to - from) * (static_cast<float>(i) + 0.5f) / Fingers;
            const float x = static_cast<float>(Platform::Screen::Get().Width()) * share;
            // Finger ids start at 1, and no Ended touch follows here: the fingers are still down
            // when the labels are measured.
            Platform::Input::Get().InjectTouch(i + 1, Platform::TouchPhase::Began, {x, y});
        }
        Frames(4);
        EXPECT_FALSE(Parts().at("note labels")().empty()) << "no note label shows";
    }

    /// The longest refusal the chords manager shows, as it shows it.
    void ShowLongestMessage()
    {
        const auto text =
            Quorvel::Utils::Localization::LocalizationManager::Instance().GetStringFromResources("Chord max");
        ASSERT_TRUE(text.has_value());
        // Raises the manager's own event, so the message takes the app's usual path to the screen
        // without the chord list having to be filled up first.
        Quorvel::Guitar::ChordsManager::OnShowUIMessage.Invoke(*text);
        Frames(2);
        EXPECT_FALSE(Parts().at("message")().empty()) << "no message shows";
    }

    /// What a screen shows for a moment (note labels, a message) shown anew.
    void ShowAgain(Open open)
    {
        // Repeats the last step of OpenScreen without loading the scene again, which would throw
        // away the resized state under test. Screens that stay up by themselves fall to the
        // default.
        switch (open) {
        case Open::SoloLabels: HoldTopString(0, 1); break;
        case Open::ChordLabels:
        case Open::ChordLabelsLeftHanded: HoldTopString(ChordStringsFrom, ChordStringsTo); break;
        case Open::ChordMessage:
        case Open::LibraryMessage: ShowLongestMessage(); break;
        // A touch outside an open menu closes it, and any touch closes the help.
        case Open::SoloMenu:
        case Open::ChordMenu: OpenMenu(); break;
        case Open::SoloHelp:
        case Open::ChordHelp: ShowHelp(); break;
        default: break;
        }
    }

    void OpenScreen(Open open)
    {
        const bool leftHanded =
            open == Open::SoloLeftHanded || open == Open::ChordLeftHanded || open == Open::ChordLabelsLeftHanded;
        using Quorvel::Guitar::GuitarSetup;
        // Starts from the stored setup and sets handedness, tuning and the custom flag on each
        // call, to plain values where the screen wants nothing special. A left-handed or
        // custom-tuned row therefore leaves nothing behind for the next one.
        auto setup = GuitarSetup::Current();
        setup[static_cast<std::size_t>(GuitarSetup::Value::LeftHanded)] = leftHanded ? 1 : 0;
        // The six offsets are semitones from standard tuning, lowest string first: E2 - 3 is C#2,
        // A2 + 1 is A#2, D3 + 1 is D#3, G3 - 1 is F#3, B3 - 1 is A#3 and E4 - 3 is C#4. All six
        // names carry a sharp, which makes them wide.
        const bool custom = open == Open::SoloSettingsCustom || open == Open::ChordSettingsCustom;
        // C#2 A#2 D#3 F#3 A#3 C#4.
        setup = GuitarSetup::WithTuning(
            setup, custom ? *Quorvel::Guitar::Tuning::Custom({-3, 1, 1, -1, -1, -3}) : Quorvel::Guitar::Tuning{});
        setup[static_cast<std::size_t>(GuitarSetup::Value::CustomTuning)] = custom ? 1 : 0;
        // Stored before the switch loads a scene, so that the scene is created with this setup.
        Quorvel::Guitar::GuitarSetup::SetCurrent(setup);
        switch (open) {
        case Open::Solo: Load(Scenes::SoloModeScene); break;
        case Open::SoloMenu:
            Load(Scenes::SoloModeScene);
            OpenMenu();
            break;
        case Open::SoloLabels:
            Load(Scenes::SoloModeScene);
            HoldTopString(0, 1);
            break;
        case Open::Chord: Load(Scenes::ChordModeScene); break;
        case Open::ChordLabels:
            Load(Scenes::ChordModeScene);
            HoldTopString(ChordStringsFrom, ChordStringsTo);
            break;
        case Open::ChordMenu:
            Load(Scenes::ChordModeScene);
            OpenMenu();
            break;
        case Open::ChordMessage:
            Load(Scenes::ChordModeScene);
            ShowLongestMessage();
            break;
        case Open::LibraryMessage:
            Load(Scenes::ChordModeScene);
            Click(Actions::ChordsLibrary);
            ShowLongestMessage();
            break;
        // The banner rows only load their scene here, since Launch has already put up the strip.
        // Calling OpenScreen on its own for them would show no banner.
        case Open::SoloBanner: Load(Scenes::SoloModeScene); break;
        case Open::ChordBanner: Load(Scenes::ChordModeScene); break;
        case Open::Settings:
            Load(Scenes::ChordModeScene);
            Quorvel::Guitar::SettingsPanel::Instance()->Show();
            RunFor(1.5);
            break;
        case Open::SoloSettingsCustom:
        case Open::ChordSettingsCustom:
            Load(open == Open::SoloSettingsCustom ? Scenes::SoloModeScene : Scenes::ChordModeScene);
            Quorvel::Guitar::SettingsPanel::Instance()->Show();
            RunFor(1.5);
            break;
        case Open::Library:
            Load(Scenes::ChordModeScene);
            Click(Actions::ChordsLibrary);
            break;
        case Open::Exit:
            Load(Scenes::ChordModeScene);
            // Created directly from its template, so the screen does not depend on the input that
            // opens it in the app.
            engine->Instantiate(*Platform::Resources::LoadTemplate("ExitPopUp"));
            RunFor(0.2);
            break;
        case Open::RateUs:
            Load(Scenes::ChordModeScene);
            // Nothing here opens the pop-up: it comes from the launch count that StartAt stored.
            // The assertion catches a run in which the app did not ask.
            ASSERT_NE(engine->FindObjectOfType<Quorvel::Guitar::RateUsPopUp>(), nullptr);
            break;
        case Open::Credits: Load(Scenes::CreditsScene); break;
        case Open::SoloHelp:
            Load(Scenes::SoloModeScene);
            ShowHelp();
            break;
        case Open::ChordHelp:
            Load(Scenes::ChordModeScene);
            ShowHelp();
            break;
        case Open::SoloLeftHanded: Load(Scenes::SoloModeScene); break;
        case Open::ChordLeftHanded: Load(Scenes::ChordModeScene); break;
        case Open::ChordLabelsLeftHanded:
            Load(Scenes::ChordModeScene);
            HoldTopString(ChordStringsFrom, ChordStringsTo);
            break;
        }
    }

    // Measures the screen as it stands and reports each violation without stopping, so one run
    // lists all misplaced parts. It changes nothing, and the resize test calls it again after its
    // last step.
    static void ExpectLaidOut(const ScreenCase& screen)
    {
        const float width = static_cast<float>(Platform::Screen::Get().Width());
        const float height = static_cast<float>(Platform::Screen::Get().Height());
        for (const auto& part : screen.inside) {
            const auto boxes = Parts().at(part)();
            EXPECT_FALSE(boxes.empty()) << part;
            for (const auto& box : boxes) {
                // One pixel of overhang is allowed on each side for rounding.
                EXPECT_TRUE(box.left >= -1 && box.bottom >= -1 && box.right <= width + 1 && box.top <= height + 1)
                    << box.what << " lies outside the view: " << box.left << ".." << box.right << " x " << box.bottom
                    << ".." << box.top;
            }
        }
        for (const auto& [first, second] : screen.apart) {
            for (const auto& a : Parts().at(first)()) {
                for (const auto& b : Parts().at(second)()) {
                    EXPECT_FALSE(Overlap(a, b)) << a.what << " overlaps " << b.what;
                }
            }
        }
        for (const auto& [upper, lower] : screen.above) {
            for (const auto& a : Parts().at(upper)()) {
                for (const auto& b : Parts().at(lower)()) {
                    if (Overlap(a, b)) {
                        // A higher sorting order draws later and so on top; at equal order the
                        // smaller z wins. Boxes equal in both fail, because their order would be
                        // undecided. Pairs that do not overlap are not looked at.
                        EXPECT_TRUE(a.order > b.order || (a.order == b.order && a.z < b.z))
                            << a.what << " draws under " << b.what;
                    }
                }
            }
        }
        ExpectMessagesReadable();
        if (screen.chordButtonsOffRosette) {
            for (const auto& box : Parts().at("chord buttons")()) {
                EXPECT_FALSE(OverRosette(box)) << box.what << " lies over the rosette";
            }
        }
    }

    /// The box of every part the layout places (the strings and motes move by themselves), by a path made
    /// of its object's ancestry and its place among equals.
    static std::map<std::string, Box> Layout()
    {
        // Holds plain copies of names and numbers, no pointers to engine objects, so a layout
        // taken in one run can be compared with one taken after the app has been restarted.
        std::map<std::string, Box> layout;
        for (auto* renderer : Platform::Engine::Get().FindObjectsOfType<Platform::Renderer>()) {
            const auto& object = renderer->GetGameObject();
            const bool placed = object.GetComponentInParent<Quorvel::Utils::ScreenRelativePosition>() != nullptr ||
                object.GetComponentInParent<Quorvel::QuorvelGUI::UIBaseButton>() != nullptr;
            // Motes drift and the small guitar's fingers follow the chord held: neither is placed by the layout.
            const bool moves = object.GetComponentInParent<Platform::ParticleEmitter>() != nullptr ||
                (object.Parent() && object.Parent()->Name() == "Fingers");
            if (!Drawn(*renderer) || !placed || moves) {
                continue;
            }
            std::string path;
            for (const auto* object = &renderer->GetGameObject(); object; object = object->Parent()) {
                path = object->Name() + "/" + path;
            }
            // A first visit's hint goes at the first touch.
            if (path.find("/FirstStartHint/") != std::string::npos) {
                continue;
            }
            // Siblings with the same path get a running number: "Bar/Icon/", then "Bar/Icon/#1",
            // "Bar/Icon/#2". Matching them between two layouts relies on the engine listing equal
            // objects in the same order both times.
            auto key = path;
            for (int n = 1; layout.contains(key); ++n) {
                key = path + "#" + std::to_string(n);
            }
            layout[key] = ScreenBox(*renderer, key);
        }
        return layout;
    }
};

TEST_F(ScreenLayoutsTest, EveryScreenLiesInsideTheViewWithNothingOverlappingAtEveryWindowShape)
{
    for (const Shape shape : Shapes) {
        for (const auto& screen : Screens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + ShapeName(shape));
            // Each combination gets its own launch, so a screen is never judged with leftovers of
            // the one before it. The trace names the row and the shape in each failure.
            Launch(shape, screen.open);
            ExpectLaidOut(screen);
        }
    }
}

// Two fingers held, a portrait window and back, then the shape: the screen stands as a launch at that
// shape puts it, at the same scale, part for part.
TEST_F(ScreenLayoutsTest, AfterResizesAndHeldPressesEveryScreenIsLaidOutAsAtLaunch)
{
    for (const Shape shape : Shapes) {
        for (const auto& screen : Screens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + ShapeName(shape));
            Launch(shape, screen.open);
            const auto launched = Layout();

            // The reference layout is kept and the app starts over at 1280x720, whatever the
            // target shape. The touch positions below are pixels of that window.
            Launch({1280, 720}, screen.open);
            auto& input = Platform::Input::Get();
            // Over the strings in both modes, clear of every button and pop-up.
            const Platform::Vector2 first{640, 330};
            const Platform::Vector2 second{640, 400};
            input.InjectTouch(1, Platform::TouchPhase::Began, first);
            Frames(2);
            input.InjectTouch(2, Platform::TouchPhase::Began, second);
            Frames(2);
            // On the chord screen two more fingers hold a chord button and a strumming button, which
            // stand shrunk while held.
            const bool holdsButtons = screen.open == Open::Chord || screen.open == Open::ChordBanner;
            const auto centre = [](const Box& box) {
                return Platform::Vector2{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
            };
            // Declared outside the branch because the touches that end later must name the same
            // positions. front() needs at least one drawn button of each kind.
            Platform::Vector2 chord;
            Platform::Vector2 strum;
            if (holdsButtons) {
                chord = centre(BoxesOf<Quorvel::Guitar::ChordButton>("").front());
                strum = centre(BoxesOf<Quorvel::Guitar::UIStrummingButton>("").front());
                input.InjectTouch(3, Platform::TouchPhase::Began, chord);
                input.InjectTouch(4, Platform::TouchPhase::Began, strum);
                Frames(2);
            }
            // Goes through portrait, back to landscape and through an extreme strip more than 13
            // times as wide as high before the target shape. A part whose place or scale builds on
            // its previous value, instead of the window size, would drift along the way. The
            // frames in between let the layout react to each size.
            for (const Shape step : {Shape{720, 1280}, Shape{1280, 720}, Shape{4000, 300}, shape}) {
                Platform::Screen::Get().SetSize(step.width, step.height);
                Frames(3);
            }
            input.InjectTouch(1, Platform::TouchPhase::Ended, first);
            input.InjectTouch(2, Platform::TouchPhase::Ended, second);
            if (holdsButtons) {
                input.InjectTouch(3, Platform::TouchPhase::Ended, chord);
                input.InjectTouch(4, Platform::TouchPhase::Ended, strum);
                Frames(2);
                // The held chord became the active one; a second tap lets it go, as at launch.
                const auto again = centre(BoxesOf<Quorvel::Guitar::ChordButton>("").front());
                // The button is measured again for this tap, since the resizes have moved it away
                // from where the finger first went down.
                input.InjectTouch(3, Platform::TouchPhase::Began, again);
                Frames(2);
                input.InjectTouch(3, Platform::TouchPhase::Ended, again);
            }
            RunFor(1);
            // The presses' note labels rise out of the view as they go; the ones the row shows come again.
            for (int frame = 0; frame < 600 && !engine->FindObjectsOfType<Quorvel::Guitar::FretNameInfo>().empty();
                 ++frame) {
                // Stops as soon as no label object is left, or after 600 frames, so a label that
                // never goes cannot hang the test.
                Frames(1);
            }
            ShowAgain(screen.open);
            ExpectLaidOut(screen);
            const auto resized = Layout();
            // Walks over the launch layout, so a part that vanished is reported, and the loop goes
            // on to the next one. Parts drawn only after the resizes are not reported here.
            for (const auto& [key, box] : launched) {
                const auto found = resized.find(key);
                if (found == resized.end()) {
                    ADD_FAILURE() << key << " is no longer drawn";
                    continue;
                }
                const auto& now = found->second;
                // All four edges are compared, so a change of scale shows as well as a shift. A
                // button at 100..200 passes at 101..201 but fails at 98..202, where the centre is
                // unchanged and both edges are 2 pixels off.
                EXPECT_TRUE(std::fabs(now.left - box.left) < 1.5f && std::fabs(now.right - box.right) < 1.5f &&
                            std::fabs(now.bottom - box.bottom) < 1.5f && std::fabs(now.top - box.top) < 1.5f)
                    << key << " stands at " << now.left << ".." << now.right << " x " << now.bottom << ".." << now.top
                    << ", at launch " << box.left << ".." << box.right << " x " << box.bottom << ".." << box.top;
            }
        }
    }
}

// Both pop-ups have the same width on the screen in both modes: the rating request opens as the app opens
// it, while the play scene is created and before its camera is fitted; the exit pop-up on a later frame.
TEST_F(ScreenLayoutsTest, PopUpsKeepOneWidthInBothModes)
{
    // One window shape with one of the two pop-ups; the flag also decides whether StartAt prepares
    // a launch that asks for a rating.
    struct PopUpCase {
        Shape shape;
        bool rating;
    };
    const PopUpCase cases[] = {{{1280, 720}, false}, {{1280, 720}, true},  {{960, 720}, false},
                               {{960, 720}, true},   {{1440, 720}, false}, {{1440, 720}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rating ? "RateUsPopUp" : "ExitPopUp") + " at " + ShapeName(c.shape));
        std::vector<float> widths;
        for (const Scenes scene : {Scenes::SoloModeScene, Scenes::ChordModeScene}) {
            StartAt(c.shape, c.rating);
            // Loads the scene directly and not through Load, which would let more time pass. One
            // frame is enough for the rating request to exist, and the exit pop-up is then created
            // right after it.
            GameManager::Instance()->LoadScene(scene, false);
            Frames(1);
            Platform::GameObject* popUp = nullptr;
            if (c.rating) {
                auto* rating = engine->FindObjectOfType<Quorvel::Guitar::RateUsPopUp>();
                ASSERT_NE(rating, nullptr);
                popUp = &rating->GetGameObject();
            } else {
                popUp = &engine->Instantiate(*Platform::Resources::LoadTemplate("ExitPopUp"));
            }
            RunFor(1);
            // The dialog's window, without the shade over the whole view behind it.
            auto* window = popUp->Find("Window");
            ASSERT_NE(window, nullptr);
            // The limits start inside out so that the first drawn renderer replaces both. If
            // nothing is drawn, the width comes out near -2e9 in both modes; the two would agree,
            // but the lower bound below still fails.
            float left = 1e9f;
            float right = -1e9f;
            for (auto* renderer : window->GetComponentsInChildren<Platform::Renderer>()) {
                if (Drawn(*renderer)) {
                    const auto box = ScreenBox(*renderer, "");
                    left = std::min(left, box.left);
                    right = std::max(right, box.right);
                }
            }
            widths.push_back(right - left);
        }
        EXPECT_NEAR(widths[0], widths[1], 1.0f);
        // Equal widths alone would also pass for two pop-ups that are both collapsed or both too
        // large. At 1280 pixels the window must be wider than 384 and narrower than the view.
        EXPECT_GT(widths[0], 0.3f * static_cast<float>(c.shape.width));
        EXPECT_LT(widths[0], static_cast<float>(c.shape.width));
    }
}

} // namespace
} // namespace ScreenLayoutsTest
