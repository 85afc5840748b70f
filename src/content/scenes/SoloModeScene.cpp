#include "content/scenes/SoloModeScene.h"
#include "content/scenes/DesktopHelp.h"

#include "content/art/GuitarStringArt.h"
#include "content/art/ShellArt.h"
#include "content/scenes/MainCamera.h"
#include "content/scenes/SceneGuitarModel.h"
#include "content/scenes/SoloModeScreen.h"
#include "content/scenes/SoloModeStepButtons.h"
#include "guitar/CapoBar.h"
#include "guitar/GuitarModel.h"
#include "guitar/NeckMirror.h"
#include "instrument/KeyboardInstrument.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "solo/SoloModeBassStripes.h"
#include "solo/SoloModeCamera.h"
#include "solo/SoloModeStringsTouch.h"
#include "ui/UIEscapeAction.h"

#include <string>

namespace Quorvel::Content {

namespace {

// The cloth the guitar lies on, as at the picture's edges.
constexpr Platform::Color Cloth{0.08f, 0.055f, 0.04f, 1};
constexpr Platform::Color FretNumberInk{0.93f, 0.86f, 0.70f, 0.75f};
constexpr int FretNumberOrder = 5;
constexpr Platform::Color CapoInk{0.13f, 0.11f, 0.10f, 1};
constexpr float CapoWidth = 0.45f;
constexpr float CapoHalfLength = 2.75f;

constexpr float NeckHalfWidth = Guitar::SoloModeCamera::backgroundWidth / 2;
constexpr int NeckColumns = 8;
// The strings run over the nut into the head and on over the sound hole, the whole picture's length,
// their spread (first to last string) growing from 4.2 at the head to 5.5125 at the body end. With
// these two the touch band's growth rule, which scales by the ratio of the spreads, follows the drawn
// strings exactly: 5.5125 / 4.2 equals 5.5125 - 4.2.
constexpr float HeadSpread = 4.2f;
constexpr float BodySpread = 5.5125f;
// Pixels a finger moves before a drag counts.
constexpr float SoloPanThreshold = 8;

// Where a fret's number sits: on the board, between the lowest string and the board's lower edge,
// which widens from 2.62 at the nut to 3.1 at the board's end.
float FretNumberY(float x, const Guitar::GuitarModel& model)
{
    constexpr float BoardEnd = 21.35f;
    const float boardHalf = 2.62f + (3.10f - 2.62f) * (x - model.nutPositionX) / (BoardEnd - model.nutPositionX);
    const float spread = HeadSpread + (BodySpread - HeadSpread) * (x + NeckHalfWidth) / (2 * NeckHalfWidth);
    const float lowestString = -spread / 2;
    return (lowestString - boardHalf) / 2;
}

std::unique_ptr<Platform::GameObject> MakeSoloCamera()
{
    auto camera = MakeMainCamera(Cloth);
    camera->AddComponent<Guitar::SoloModeCamera>();
    camera->AddComponent<Instrument::KeyboardInstrument>();
    return camera;
}

std::unique_ptr<Platform::GameObject> MakeSoloGuitar()
{
    auto guitar = Platform::GameObject::Create("Guitar");
    auto& model = AddGuitarModel(*guitar);
    guitar->AddComponent<Guitar::NeckMirror>();
    model.soloModeSmallGuitarHeight = SoloModeSmallGuitarHeight;

    // In columns: a screen shows two or three of them, and only those are rasterized and kept.
    auto& neck = guitar->CreateChild("Neck");
    float left = -NeckHalfWidth;
    for (auto& column : Platform::SpriteLibrary::Get().LoadColumns(SoloModeNeckSprite, NeckColumns)) {
        auto& part = neck.CreateChild("Column");
        part.SetLocalPosition({left + column->Size().x / 2, 0, 0});
        left += column->Size().x;
        auto& drawer = part.AddComponent<Platform::SpriteRenderer>();
        drawer.sprite = std::move(column);
        drawer.sortingOrder = 0;
    }

    // Numbers of the playable frets, on the board below the lowest string.
    auto& numbers = guitar->CreateChild("FretsInfoNumbers");
    // They stay on the board's lower edge when the strings are flipped.
    numbers.AddComponent<Guitar::NeckMirror>().followsHand = false;
    constexpr int LastNumberedFret = 19;
    for (int fret = 1; fret <= LastNumberedFret; ++fret) {
        auto& number = numbers.CreateChild(std::to_string(fret));
        const float x = model.FretCenterX(fret);
        number.SetLocalPosition({x, FretNumberY(x, model), 0});
        auto& text = number.AddComponent<Platform::TextMesh>();
        text.text = std::to_string(fret);
        text.fontSize = 0.22f;
        text.color = FretNumberInk;
        text.sortingOrder = FretNumberOrder;
        // Mirrored again under the mirrored neck: the number stands at its fret and reads the right way.
        number.AddComponent<Guitar::NeckMirror>().followsStringsFlip = false;
    }

    // The capo: a dark rubber bar over the strings, across the board.
    auto& capo = guitar->CreateChild("Capo");
    auto& bar = capo.AddComponent<Platform::LineRenderer>();
    bar.useWorldSpace = false;
    bar.SetWidth(CapoWidth);
    bar.startColor = bar.endColor = CapoInk;
    bar.sortingOrder = GuitarSortingOrder::String + 1;
    auto& capoBar = capo.AddComponent<Guitar::CapoBar>();
    capoBar.bottomY = -CapoHalfLength;
    capoBar.topY = CapoHalfLength;
    return guitar;
}

std::unique_ptr<Platform::GameObject> MakeSoloStringsTouch()
{
    auto touch = Platform::GameObject::Create("StringsTouch");
    // The whole neck picture, so that a pulling finger may leave the strings' band.
    auto& area = touch->AddComponent<Platform::BoxCollider2D>();
    area.size = {Guitar::SoloModeCamera::backgroundWidth, Guitar::SoloModeCamera::backgroundHeight};
    touch->AddComponent<Platform::PressGesture>();
    touch->AddComponent<Platform::PanGesture>().threshold = SoloPanThreshold;
    touch->AddComponent<Platform::ReleaseGesture>();
    touch->AddComponent<Guitar::SoloModeStringsTouch>();
    touch->AddComponent<Guitar::NeckMirror>();

    constexpr float middle = (StringsCount - 1) / 2.0f;
    for (int i = 0; i < StringsCount; ++i) {
        const float place = middle - static_cast<float>(i);
        const Platform::Vector3 start{-NeckHalfWidth, place * HeadSpread / (StringsCount - 1), 0};
        const Platform::Vector3 end{NeckHalfWidth, place * BodySpread / (StringsCount - 1), 0};
        auto string = MakeGuitarString(i, start, end);
        // Drawn through the touch object's mirror.
        string->GetComponent<Platform::LineRenderer>()->useWorldSpace = false;
        touch->AddChild(std::move(string));
    }
    return touch;
}

} // namespace

void BuildSoloModeScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeSoloCamera());
    scene.AddRoot(MakeSoloGuitar());
    scene.AddRoot(MakeSoloStringsTouch());
    AddSoloModeStepButtons(scene);
    scene.AddRoot(MakeSoloModeScreen());
    AddSoloModeHelp(scene);
    scene.CreateRoot("BassStripes").AddComponent<Guitar::SoloModeBassStripes>();
    // The solo screen listens to the back key through this watcher.
    scene.CreateRoot("BackKey").AddComponent<QuorvelGUI::UIEscapeAction>();
}

} // namespace Quorvel::Content
