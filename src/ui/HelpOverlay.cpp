/*
 * Draws a sheet of key help over the current screen and closes it on Escape, a click or being
 * disabled. Awake builds the sheet once and leaves it inactive. Show fills it with the current
 * rows and forces a layout, and LateUpdate repeats the layout when the screen size changes. Text
 * lines are created on demand and reused by later calls, so linesShown_, not the size of lines_,
 * says how many are in use.
 */
#include "ui/HelpOverlay.h"

#include "localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/KeyHelp.h"

#include <algorithm>

namespace Quorvel::QuorvelGUI {

namespace {

// Over everything the screens draw, pop-ups included.
constexpr int SheetOrder = 2000;
// Nearer than any collider of a screen, so a click lands on the sheet; wide enough for any camera.
constexpr float CatcherZ = -10000;
constexpr float CatcherSide = 1.0e6f;
// At 720 pixels high: sizes scale with the screen's height.
constexpr float ReferenceHeight = 720;
constexpr float TitlePixels = 30;
constexpr float LinePixels = 21;
constexpr float LineSpacing = 1.45f;
constexpr float ColumnGap = 14;
constexpr float Padding = 24;
constexpr Platform::Color DimColor{0, 0, 0, 0.6f};
constexpr Platform::Color PanelColor{0.13f, 0.1f, 0.08f, 0.96f};
constexpr Platform::Color PanelEdge{0.85f, 0.7f, 0.45f, 1};
constexpr Platform::Color KeysColor{1, 0.85f, 0.55f, 1};

std::string Localized(const std::string& id)
{
    // An id without a text is shown as it stands, so a missing translation does not leave a blank.
    return Utils::Localization::LocalizationManager::Instance().GetStringFromResources(id).value_or(id);
}

Platform::UIText& AddText(Platform::GameObject& parent, const std::string& name, Platform::TextAnchor anchor,
                          Platform::TextAlignment alignment, Platform::Color color)
{
    auto& text = parent.CreateChild(name).AddComponent<Platform::UIText>();
    text.anchor = anchor;
    text.alignment = alignment;
    text.color = color;
    // The dimming lies at SheetOrder and the panel one above it, so the texts need the next order
    // up to stay readable.
    text.sortingOrder = SheetOrder + 2;
    return text;
}

} // namespace

void HelpOverlay::Awake()
{
    auto& sheet = GetGameObject().CreateChild("HelpSheet");
    sheet_ = &sheet;
    auto& dim = sheet.CreateChild("Dim").AddComponent<Platform::UIRect>();
    dim.color = DimColor;
    dim.sortingOrder = SheetOrder;
    dim_ = &dim;
    auto& panel = sheet.CreateChild("Panel").AddComponent<Platform::UIRect>();
    panel.color = PanelColor;
    panel.outlineColor = PanelEdge;
    panel.outlineWidth = 2;
    panel.sortingOrder = SheetOrder + 1;
    panel_ = &panel;
    title_ = &AddText(sheet, "Title", Platform::TextAnchor::UpperCenter, Platform::TextAlignment::Center,
                      Platform::Color::White());
    auto& catcher = sheet.CreateChild("ClickCatcher");
    catcher.SetLocalPosition({0, 0, CatcherZ});
    catcher.AddComponent<Platform::BoxCollider2D>().size = {CatcherSide, CatcherSide};
    catcherConnection =
        catcher.AddComponent<Platform::PressGesture>().Pressed.Connect(this, &HelpOverlay::OnCatcherPressed);
    catcher_ = &catcher;
    sheet.SetActive(false);
}

void HelpOverlay::OnEnable() { keyConnection = Platform::Input::Get().KeyChanged.Connect(this, &HelpOverlay::OnKey); }

void HelpOverlay::OnDisable()
{
    keyConnection.Reset();
    // With the key connection gone, Escape could no longer close a sheet left open.
    Hide();
}

void HelpOverlay::OnKey(const Platform::KeyEvent& key)
{
    // While the sheet is hidden, Escape is left unconsumed for whatever else listens to it.
    if (!shown_ || key.key != Platform::Key::Escape) {
        return;
    }
    // The press stays with the sheet; the release, on which the back key acts, closes it.
    Platform::Input::Get().ConsumeKey(Platform::Key::Escape);
    if (!key.pressed) {
        Hide();
    }
}

void HelpOverlay::OnCatcherPressed(Platform::Gesture&) { Hide(); }

HelpOverlay::Line& HelpOverlay::LineAt(std::size_t index)
{
    // Adds lines until the index exists; their names carry their position, such as Keys0 and
    // Action0.
    while (lines_.size() <= index) {
        auto& sheet = *sheet_.Get();
        const std::string n = std::to_string(lines_.size());
        Line line;
        line.keys =
            &AddText(sheet, "Keys" + n, Platform::TextAnchor::UpperRight, Platform::TextAlignment::Right, KeysColor);
        line.action = &AddText(sheet, "Action" + n, Platform::TextAnchor::UpperLeft, Platform::TextAlignment::Left,
                               Platform::Color::White());
        lines_.push_back(line);
    }
    return lines_[index];
}

void HelpOverlay::Show()
{
    if (!sheet_) {
        return;
    }
    const auto rows = KeyHelp::CurrentRows();
    title_->text = Localized("Help title");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Line& line = LineAt(i);
        line.keys->text = Localized(rows[i].keysId);
        line.action->text = Localized(rows[i].actionId);
    }
    for (std::size_t i = rows.size(); i < lines_.size(); ++i) {
        lines_[i].keys->text.clear();
        lines_[i].action->text.clear();
    }
    linesShown_ = rows.size();
    shown_ = true;
    sheet_->SetActive(true);
    // The texts may have changed while the screen has not, so the remembered size is cleared to
    // stop Layout from returning early.
    laidOutFor_ = {};
    Layout();
}

void HelpOverlay::Hide()
{
    shown_ = false;
    if (auto* sheet = sheet_.Get()) {
        sheet->SetActive(false);
    }
}

void HelpOverlay::LateUpdate()
{
    if (shown_) {
        Layout();
    }
}

void HelpOverlay::Layout()
{
    const auto& screen = Platform::Screen::Get();
    const Platform::Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    if (size == laidOutFor_) {
        return;
    }
    laidOutFor_ = size;
    // A height of 1080 gives 1.5; a height of 360 would give 0.5 but is held at 0.6.
    float scale = std::clamp(size.y / ReferenceHeight, 0.6f, 3.0f);
    // The columns are as wide as their longest text; a narrow screen gets smaller letters instead of
    // texts that run off the sheet.
    auto widest = [this](float pixels) {
        // The x holds the widest key text and y the widest action text. Measuring also sets the
        // font size, so the last call decides the size that is drawn.
        Platform::Vector2 widths{};
        for (std::size_t i = 0; i < linesShown_; ++i) {
            lines_[i].keys->fontSize = pixels;
            lines_[i].action->fontSize = pixels;
            widths.x = std::max(widths.x, lines_[i].keys->ScreenBounds().Size().x);
            widths.y = std::max(widths.y, lines_[i].action->ScreenBounds().Size().x);
        }
        return widths;
    };
    Platform::Vector2 columns = widest(LinePixels * scale);
    // Padding is taken off twice, once inside the panel and once between it and the screen edges.
    // At scale 1 and 1280 pixels wide, 1280 - 48 - 14 - 48 leaves 1170 for the two columns.
    const float room = size.x - 2 * Padding * scale - ColumnGap * scale - 2 * Padding * scale;
    if (const float text = columns.x + columns.y; text > room && text > 0) {
        // Texts 1300 wide in a room of 1170 shrink the scale by 0.9, from 21 to 18.9 pixels a
        // letter. This can go below the 0.6 set above. The columns are measured again because the
        // positions below need their new widths.
        scale *= room / text;
        columns = widest(LinePixels * scale);
    }
    title_->fontSize = TitlePixels * scale;
    const float titleWidth = title_->ScreenBounds().Size().x;
    const float line = LinePixels * scale * LineSpacing;
    const float width = std::max(columns.x + columns.y + ColumnGap * scale, titleWidth) + 2 * Padding * scale;
    // The title takes 1.6 times its letter size. At scale 1 with 10 rows this is 48 + 48 + 10 *
    // 30.45 = 400.5.
    const float height = 2 * Padding * scale + TitlePixels * scale * 1.6f + line * static_cast<float>(linesShown_);
    const Platform::Vector2 centre = size * 0.5f;
    // A box is a centre and half its size, hence the halved width and height here and for the
    // panel.
    dim_->box = {{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
    panel_->box = {{centre.x, centre.y, 0}, {width * 0.5f, height * 0.5f, 0}};
    // The y axis points up, so the top edge is added to the centre and the lines below subtract
    // from it.
    const float top = centre.y + height * 0.5f - Padding * scale;
    title_->GetGameObject().SetLocalPosition({centre.x, top, 0});
    // The keys end where the actions begin, the pair centred on the sheet.
    const float split = centre.x - (columns.x + columns.y + ColumnGap * scale) * 0.5f + columns.x;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const float y = top - TitlePixels * scale * 1.6f - line * static_cast<float>(i);
        // Keys are anchored at their right edge and actions at their left. With columns of 200 and
        // 400, a gap of 14 and the centre at 640, the split is 640 - 307 + 200 = 533 and the
        // actions start at 547.
        lines_[i].keys->GetGameObject().SetLocalPosition({split, y, 0});
        lines_[i].action->GetGameObject().SetLocalPosition({split + ColumnGap * scale, y, 0});
    }
}

std::vector<std::string> HelpOverlay::ShownLines() const
{
    std::vector<std::string> shown;
    // Hide leaves the texts in their lines, so the flag, not the texts, tells whether there is
    // anything to report.
    if (!shown_) {
        return shown;
    }
    for (std::size_t i = 0; i < linesShown_; ++i) {
        shown.push_back(lines_[i].keys->text + ": " + lines_[i].action->text);
    }
    return shown;
}

} // namespace Quorvel::QuorvelGUI
