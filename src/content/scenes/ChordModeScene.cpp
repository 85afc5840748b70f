#include "content/scenes/ChordModeScene.h"
#include "content/scenes/DesktopHelp.h"

#include "chords/ChordModeCamera.h"
#include "chords/ChordModeStringsTouch.h"
#include "chords/ChordsModeController.h"
#include "chords/UIMessage.h"
#include "content/art/GuitarStringArt.h"
#include "content/art/ShellArt.h"
#include "content/scenes/ChordModeScreen.h"
#include "content/scenes/ChordsPanelContent.h"
#include "content/scenes/MainCamera.h"
#include "content/scenes/SceneGuitarModel.h"
#include "content/scenes/StrummingMenu.h"
#include "content/templates/UIMessageTemplate.h"
#include "guitar/GuitarModel.h"
#include "guitar/NeckMirror.h"
#include "instrument/KeyboardInstrument.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "strumming/StrummingController.h"
#include "ui/UIEscapeAction.h"

#include <string>

namespace Quorvel::Content {

namespace {

// The spruce of the top, behind the picture where a wide screen shows more than its width.
constexpr Platform::Color Spruce{0.84f, 0.68f, 0.44f, 1};
// The picture is centred under the camera's starting point.
constexpr Platform::Vector3 BackgroundCentre{0, -2, 0};
// The right part, 6 units wide, joins the picture's right edge (10.24).
constexpr float RightPartCentreX = 10.24f + 3;

// The strings run from beyond the view's left edge over the fingerboard's end and the sound hole to
// the bridge's saddle, 0.75 apart, centred on the hole (y -2.475).
constexpr float StringsStartX = -10.74f;
constexpr float SaddleX = 7.0f;
constexpr float FirstStringY = -0.6f;
constexpr float StringSpacing = 0.75f;
// Chord-mode strings are seen at a third of the solo view's scale: drawn a little thicker.
constexpr float StringWidthScale = 1.3f;
// Pixels a finger moves before a sweep counts.
constexpr float ChordPanThreshold = 4;
// Where messages show, under the camera: in the upper part of the view, in front of everything.
constexpr Platform::Vector3 MessagePlace{0, 2.5f, 10};

std::unique_ptr<Platform::GameObject> MakeChordCamera()
{
    auto camera = MakeMainCamera(Spruce);
    camera->AddComponent<Guitar::ChordsModeController>();
    camera->AddComponent<Guitar::ChordModeCamera>();
    camera->AddComponent<Guitar::StrummingController>();
    camera->AddComponent<Instrument::KeyboardInstrument>();
    camera->CreateChild(std::string(Guitar::UIMessage::ContainerName)).SetLocalPosition(MessagePlace);
    return camera;
}

std::unique_ptr<Platform::GameObject> MakeChordGuitar()
{
    auto guitar = Platform::GameObject::Create("Guitar");
    auto& model = AddGuitarModel(*guitar);
    guitar->AddComponent<Guitar::NeckMirror>().followsStringsFlip = false;
    model.messageInfo = Platform::Engine::Get().LoadTemplate(std::string(UIMessageTemplatePath));

    auto& top = guitar->CreateChild("GuitarTop");
    top.SetLocalPosition(BackgroundCentre);
    AddSprite(top, ChordModeGuitarTopSprite, 0);
    // Wide screens see past the picture's right edge (the camera keeps its left edge): the top goes on.
    auto& right = top.CreateChild("GuitarTopRight");
    right.SetLocalPosition({RightPartCentreX, 0, 0});
    AddSprite(right, ChordModeGuitarTopRightSprite, 0);
    return guitar;
}

std::unique_ptr<Platform::GameObject> MakeChordStringsTouch()
{
    auto touch = Platform::GameObject::Create("StringsTouch");
    // Mirrored about the strings' middle: flipped, the first string takes the last one's place.
    constexpr float MiddleY = FirstStringY - StringSpacing * (StringsCount - 1) / 2.0f;
    touch->SetLocalPosition({0, MiddleY, 0});
    touch->AddComponent<Guitar::NeckMirror>();
    // Sized from the strings by the touch band itself.
    touch->AddComponent<Platform::BoxCollider2D>();
    touch->AddComponent<Platform::PressGesture>();
    touch->AddComponent<Platform::PanGesture>().threshold = ChordPanThreshold;
    touch->AddComponent<Guitar::ChordModeStringsTouch>();
    for (int i = 0; i < StringsCount; ++i) {
        const float y = FirstStringY - StringSpacing * static_cast<float>(i) - MiddleY;
        auto string = MakeGuitarString(i, {StringsStartX, y, 0}, {SaddleX, y, 0}, StringWidthScale);
        // Drawn through the touch object's mirror; the strings' points are in its frame.
        string->GetComponent<Platform::LineRenderer>()->useWorldSpace = false;
        touch->AddChild(std::move(string));
    }
    return touch;
}

} // namespace

void BuildChordModeScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeChordCamera());
    scene.AddRoot(MakeChordGuitar());
    scene.AddRoot(MakeChordStringsTouch());
    AddChordsPanel(scene);
    AddStrummingMenu(scene);
    AddChordModeScreen(scene);
    AddChordModeHelp(scene);
    // The screens of this scene listen to the back key through this watcher.
    scene.CreateRoot("BackKey").AddComponent<QuorvelGUI::UIEscapeAction>();
}

} // namespace Quorvel::Content
