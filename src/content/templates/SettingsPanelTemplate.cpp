#include "content/templates/SettingsPanelTemplate.h"

#include "app/FxTextSettings.h"
#include "app/GuitarSetupText.h"
#include "app/ScreenRelativePosition.h"
#include "app/SettingsPanel.h"
#include "app/SliderSettings.h"
#include "content/art/PanelArt.h"
#include "content/art/ShellArt.h"
#include "platform/device/Device.h"
#include "platform/input/Slider.h"
#include "ui/UIButtonSettingsTick.h"
#include "ui/UICloseButton.h"

#include <span>
#include <string>
#include <variant>

namespace Quorvel::Content {

namespace {

using Names = Guitar::Settings::SettingsValuesNames;
using Platform::TextAnchor;

// Drawn in front of the play scenes, and nearer the camera than their touch areas.
constexpr int BackgroundOrder = 300;
constexpr int ContentOrder = 301;
constexpr int KnobOrder = 302;
constexpr float PanelZ = -5;
// A step towards the camera, relative to the parent. Nested objects add up: a slider's handle is
// one step in front of the slider, which is one step in front of the panel.
constexpr float FrontZ = -0.1f;

// The panel's design size (camera half-height 4.05): 7 wide, the view's full height.
constexpr float HalfWidth = Guitar::SettingsPanel::width / 2;
constexpr float TopY = 3.55f;
constexpr float FirstRowY = 2.75f;
constexpr float LeftX = -HalfWidth + 0.4f;
// With a half width of 3.5 this is 2.85; the ticks and the close button share it, so they line up
// in one column.
constexpr float TickX = HalfWidth - 0.65f;
constexpr float TickRowHeight = 0.68f;
constexpr float SliderRowHeight = 1.0f;
constexpr float LabelSize = 0.3f;
constexpr float TrackLength = 5.6f;

struct Tick {
    const char* name;
    Names setting;
    const char* textId;
};
struct Effects { };
// The tuning on the left of the row, the capo on the right; below them the six strings' open notes, each
// tuned by the arrows beside it.
struct Setup { };
struct SliderRow {
    const char* name;
    Names setting;
    const char* textId;
    bool wholeNumbers;
    const char* unit;
};
using SettingsRow = std::variant<Tick, Effects, Setup, SliderRow>;

// Each slider's range is its setting's row in the settings table.
constexpr SliderRow MasterVolume{"MasterVolume", Names::MasterVolume, "Settings master volume", false, "dB"};
constexpr SliderRow GuitarVolume{"GuitarVolume", Names::GuitarVolume, "Settings guitar volume", false, "dB"};
// Stored as a float and read back as an integer: only whole numbers may reach the setting.
constexpr SliderRow Tempo{"Tempo", Names::Tempo, "Settings tempo", true, "BPM"};

const SettingsRow SoloModeRows[] = {
    Tick{"Vibrations", Names::Vibrations, "Settings vibrations"},
    Tick{"StringPull", Names::StringPull, "Settings string pull"},
    Tick{"FretSoundNames", Names::FretSoundNames, "Settings fret sound names"},
    Tick{"StringSlideSounds", Names::StringSlideSounds, "Settings string slide sounds"},
    Effects{},
    MasterVolume,
    GuitarVolume,
    Setup{},
};

const SettingsRow ChordModeRows[] = {
    Tick{"Vibrations", Names::Vibrations, "Settings vibrations"},
    Tick{"FretSoundNames", Names::FretSoundNames, "Settings fret sound names"},
    Tick{"Metronome", Names::Metronome, "Settings metronome"},
    Tick{"ChordModeChordsSlideSounds", Names::ChordModeChordsSlideSounds, "Settings chords slide sounds"},
    Effects{},
    MasterVolume,
    GuitarVolume,
    Tempo,
    Setup{},
};

// The height is relative to the row: 0 centres the label on a tick row, 0.2 lifts it above a
// slider's track.
void AddLabel(Platform::GameObject& row, const char* textId, float y)
{
    auto& label = row.CreateChild("Label");
    label.SetLocalPosition({LeftX, y, FrontZ});
    AddLocalizedText(label, textId, LabelSize, ContentOrder, TextAnchor::MiddleLeft);
}

// The whole row answers a tap: the label as well as the box.
float AddTick(Platform::GameObject& panel, const Tick& tick, float y)
{
    auto& row = panel.CreateChild(tick.name);
    row.SetLocalPosition({0, y, 0});
    AddLabel(row, tick.textId, 0);
    auto& box = row.CreateChild("Box");
    box.SetLocalPosition({TickX, 0, FrontZ});
    AddPanelSprite(box, TickBoxSprite, 100, ContentOrder);
    auto& button = row.CreateChild("Tick");
    // Two steps forward, so the tick lies in front of its box, which stands one step forward.
    button.SetLocalPosition({TickX, 0, 2 * FrontZ});
    AddPanelSprite(button, TickSprite, 100, KnobOrder);
    auto& collider = MakeTouchable(button, {2 * HalfWidth - 0.4f, TickRowHeight - 0.06f});
    // The collider sits on the tick at x 2.85, so shifting it by -2.85 centres it on the panel:
    // 6.6 wide, it covers -3.3 to 3.3. Its height of 0.62 leaves a gap of 0.06 between
    // neighbouring rows.
    collider.offset = {-TickX, 0};
    auto& tickButton = button.AddComponent<QuorvelGUI::UIButtonSettingsTick>();
    tickButton.settingsValueName = tick.setting;
    tickButton.enabledIcon = LoadSprite(TickSprite, 100);
    return TickRowHeight;
}

float AddEffects(Platform::GameObject& panel, float y)
{
    auto& row = panel.CreateChild("SpecialEffects");
    row.SetLocalPosition({LeftX, y, FrontZ});
    // The effects level writes the text itself: "<title>: <level>".
    AddText(row, LabelSize, ContentOrder, TextAnchor::MiddleLeft);
    auto& collider = row.AddComponent<Platform::BoxCollider2D>();
    collider.size = {2 * HalfWidth - 0.4f, TickRowHeight - 0.06f};
    // The row's origin is the text's left end at -3.1, so the area is pushed right by 2.9 and
    // covers -3.5 to 3.1.
    collider.offset = {HalfWidth - 0.6f, 0};
    row.AddComponent<Platform::PressGesture>();
    row.AddComponent<Platform::ReleaseGesture>();
    row.AddComponent<Guitar::FxTextSettings>().title =
        Utils::Localization::LocalizedString("Effects", "Settings special effects");
    return TickRowHeight;
}

struct SetupPart {
    const char* name;
    Guitar::GuitarSetupText::Field field;
    const char* textId;
    const char* title;
    float left;
    float right;
    float textSize = LabelSize;
};

void AddSetupParts(Platform::GameObject& row, std::span<const SetupPart> parts)
{
    for (const SetupPart& part : parts) {
        auto& object = row.CreateChild(part.name);
        object.SetLocalPosition({part.left, 0, 0});
        AddText(object, part.textSize, ContentOrder, TextAnchor::MiddleLeft);
        auto& collider = object.AddComponent<Platform::BoxCollider2D>();
        collider.size = {part.right - part.left, TickRowHeight - 0.06f};
        collider.offset = {(part.right - part.left) / 2, 0};
        object.AddComponent<Platform::PressGesture>();
        object.AddComponent<Platform::ReleaseGesture>();
        auto& text = object.AddComponent<Guitar::GuitarSetupText>();
        text.field = part.field;
        text.title = Utils::Localization::LocalizedString(part.title, part.textId);
    }
}

float AddSetup(Platform::GameObject& panel, float y)
{
    constexpr float CapoX = 1.5f;
    const SetupPart parts[] = {
        {"Tuning", Guitar::GuitarSetupText::Field::Tuning, "Settings tuning", "Tuning", LeftX, CapoX - 0.1f},
        {"Capo", Guitar::GuitarSetupText::Field::Capo, "Settings capo", "Capo", CapoX, HalfWidth - 0.2f},
    };
    auto& row = panel.CreateChild("GuitarSetup");
    row.SetLocalPosition({0, y, FrontZ});
    AddSetupParts(row, parts);
    return TickRowHeight;
}

// Sixth string on the left, as the tuning's name reads it ("DADGAD"). Each arrow answers a tap on its
// half of the cell.
float AddCustomStrings(Platform::GameObject& panel, float y)
{
    constexpr float Left = LeftX - 0.15f;
    constexpr float Right = HalfWidth - 0.2f;
    constexpr float Cell = (Right - Left) / static_cast<float>(Guitar::Tuning::StringsCount);
    // The arrows hug their note, so that the gaps fall between strings.
    constexpr float NoteSize = 0.26f;
    constexpr float ArrowGap = 0.3f;
    using Field = Guitar::GuitarSetupText::Field;
    auto& row = panel.CreateChild("CustomTuning");
    row.SetLocalPosition({0, y, FrontZ});
    for (std::size_t s = 0; s < Guitar::Tuning::StringsCount; ++s) {
        const float left = Left + Cell * static_cast<float>(s);
        auto& cell = row.CreateChild("String" + std::to_string(Guitar::Tuning::StringsCount - s));
        cell.SetLocalPosition({left + Cell / 2, 0, 0});
        const struct {
            const char* name;
            Field field;
            float x;
            TextAnchor anchor;
        } parts[] = {
            {"Note", Field::StringNote, 0, TextAnchor::MiddleCenter},
            {"Down", Field::StringDown, -ArrowGap, TextAnchor::MiddleRight},
            {"Up", Field::StringUp, ArrowGap, TextAnchor::MiddleLeft},
        };
        for (const auto& part : parts) {
            auto& object = cell.CreateChild(part.name);
            object.SetLocalPosition({part.x, 0, 0});
            AddText(object, part.field == Field::StringNote ? NoteSize : LabelSize, ContentOrder, part.anchor);
            if (part.field != Field::StringNote) {
                auto& collider = object.AddComponent<Platform::BoxCollider2D>();
                collider.size = {Cell / 2, TickRowHeight - 0.06f};
                // The arrow's half of the cell, from its edge to the middle.
                const float halfCentre = Cell / 4 - ArrowGap;
                collider.offset = {part.field == Field::StringDown ? -halfCentre : halfCentre, 0};
                object.AddComponent<Platform::PressGesture>();
                object.AddComponent<Platform::ReleaseGesture>();
            }
            auto& text = object.AddComponent<Guitar::GuitarSetupText>();
            text.field = part.field;
            text.stringIndex = s;
        }
    }
    return TickRowHeight;
}

float RowHeight(const SettingsRow& row)
{
    if (std::holds_alternative<SliderRow>(row)) {
        return SliderRowHeight;
    }
    return std::holds_alternative<Setup>(row) ? 2 * TickRowHeight : TickRowHeight;
}

// The hand and the strings' order share the title's line, a little smaller, clear of the title and the
// close button: the rows below keep their places.
void AddHand(Platform::GameObject& panel)
{
    constexpr float HandX = -1.25f;
    constexpr float StringsX = 0.75f;
    constexpr float Size = 0.27f;
    const SetupPart parts[] = {
        {"Hand", Guitar::GuitarSetupText::Field::Hand, "Settings hand", "Hand", HandX, StringsX - 0.1f, Size},
        {"Strings", Guitar::GuitarSetupText::Field::Strings, "Settings strings", "Flipped", StringsX, TickX - 0.4f,
         Size},
    };
    auto& row = panel.CreateChild("GuitarHand");
    row.SetLocalPosition({0, TopY, FrontZ});
    AddSetupParts(row, parts);
}

// "<name>/<name>Slider/Slider": the label beside the value, the track below them.
float AddSlider(Platform::GameObject& panel, const SliderRow& row, float y)
{
    auto& line = panel.CreateChild(row.name);
    line.SetLocalPosition({0, y - 0.1f, 0});
    AddLabel(line, row.textId, 0.2f);
    auto& holder = line.CreateChild(std::string(row.name) + "Slider");
    holder.SetLocalPosition({0, -0.28f, 0});
    auto& object = holder.CreateChild("Slider");
    object.SetLocalPosition({0, 0, FrontZ});
    auto& collider = object.AddComponent<Platform::BoxCollider2D>();
    collider.size = {TrackLength + 0.6f, 0.6f};

    auto& track = object.CreateChild("Track");
    AddPanelSprite(track, SliderTrackSprite, 500 / TrackLength, ContentOrder);
    auto& handle = object.CreateChild("Handle");
    handle.SetLocalPosition({0, 0, FrontZ});
    AddPanelSprite(handle, SliderKnobSprite, 100, KnobOrder);
    auto& value = object.CreateChild("Value");
    value.SetLocalPosition({HalfWidth - 0.4f, 0.48f, 0});
    AddText(value, LabelSize, ContentOrder, TextAnchor::MiddleRight);

    auto& slider = object.AddComponent<Platform::Slider>();
    const auto& stored = Guitar::Settings::StoredValueOf(row.setting);
    slider.minValue = static_cast<float>(stored.Minimum());
    slider.maxValue = static_cast<float>(stored.Maximum());
    slider.wholeNumbers = row.wholeNumbers;
    slider.trackLength = TrackLength;
    slider.handle = &handle;
    auto& settings = object.AddComponent<Guitar::SliderSettings>();
    settings.settingsValueName = row.setting;
    settings.valueUnit = row.unit;
    settings.signedValue = row.setting != Names::Tempo;
    return SliderRowHeight;
}

std::unique_ptr<Platform::GameObject> BuildPanel(const char* name, std::span<const SettingsRow> rows)
{
    auto panel = Platform::GameObject::Create(name);
    panel->SetLocalPosition({0, 0, PanelZ});
    auto& background = AddPanelSprite(*panel, PanelBackgroundSprite, 100, BackgroundOrder);
    // Touches on the panel never reach what lies behind it.
    panel->AddComponent<Platform::BoxCollider2D>().size =
        background.sprite ? background.sprite->Size() : Platform::Vector2{2 * HalfWidth, 8.1f};

    auto& title = panel->CreateChild("Title");
    title.SetLocalPosition({LeftX, TopY, FrontZ});
    AddLocalizedText(title, "Settings title", 0.42f, ContentOrder, TextAnchor::MiddleLeft);
    AddHand(*panel);
    MakeButton<QuorvelGUI::UICloseButton>(*panel, "CloseButton", CloseButtonSprite, 100, {TickX, TopY, FrontZ},
                                          ContentOrder);

    // A device with nothing to shake offers no vibration; the stored choice stays as it is, for a
    // device that has.
    const bool vibrations = Platform::Device::Services().CanVibrate();
    const auto shown = [vibrations](const SettingsRow& row) {
        const auto* tick = std::get_if<Tick>(&row);
        return !tick || tick->setting != Names::Vibrations || vibrations;
    };
    // Where the rows outgrow the panel (the chord panel with vibrations) they stand closer together. The
    // last row stands as far above the panel's bottom as the title below its top.
    constexpr float LowestRowY = -TopY;
    float total = 0;
    for (const SettingsRow& row : rows) {
        total += shown(row) ? RowHeight(row) : 0;
    }
    // The last row (the strings' notes) is a tick row's height.
    const float advances = total - TickRowHeight;
    const float closer = advances > FirstRowY - LowestRowY ? (FirstRowY - LowestRowY) / advances : 1.0f;

    float y = FirstRowY;
    for (const SettingsRow& row : rows) {
        if (!shown(row)) {
            continue;
        }
        if (const auto* tick = std::get_if<Tick>(&row)) {
            y -= closer * AddTick(*panel, *tick, y);
        } else if (std::holds_alternative<Effects>(row)) {
            y -= closer * AddEffects(*panel, y);
        } else if (std::holds_alternative<Setup>(row)) {
            y -= closer * AddSetup(*panel, y);
            y -= closer * AddCustomStrings(*panel, y);
        } else {
            y -= closer * AddSlider(*panel, std::get<SliderRow>(row), y);
        }
    }

    auto& place = panel->AddComponent<Utils::ScreenRelativePosition>();
    place.verticalEdge = Utils::ScreenRelativePosition::VerticalEdge::LEFT;
    place.horizontalEdge = Utils::ScreenRelativePosition::HorizontalEdge::CENTER;
    place.enabledWhilePlaying = true;
    panel->AddComponent<Guitar::SettingsPanel>();
    return panel;
}

} // namespace

std::unique_ptr<Platform::GameObject> BuildSoloModeSettingsPanelTemplate()
{
    return BuildPanel("SoloModeSettingsPanel", SoloModeRows);
}

std::unique_ptr<Platform::GameObject> BuildChordModeSettingsPanelTemplate()
{
    return BuildPanel("ChordModeSettingsPanel", ChordModeRows);
}

} // namespace Quorvel::Content
