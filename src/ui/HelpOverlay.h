#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "platform/input/Key.h"
#include "platform/render/UIRect.h"
#include "platform/render/UIText.h"

#include <string>
#include <vector>

namespace Quorvel::QuorvelGUI {

/// A sheet over the screen that lists every key and gesture of the screen it is on, from the KeyHelp
/// rows active there, in the current language. Escape or a click anywhere closes it; while it is open,
/// neither reaches the screen below (the back key does not also leave the screen).
class HelpOverlay : public Platform::Component {
public:
    bool IsShown() const { return shown_; }
    /// Gathers the rows of the screen and shows them.
    void Show();
    void Hide();
    void Toggle() { shown_ ? Hide() : Show(); }
    /// The sheet's box in screen pixels (bottom-left origin).
    Platform::Bounds SheetBox() const { return panel_ ? panel_->box : Platform::Bounds{}; }
    /// The lines shown, each "keys: action" (empty while hidden).
    std::vector<std::string> ShownLines() const;

protected:
    /// Builds the sheet, hidden.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the screen's size while shown.
    void LateUpdate() override;

private:
    struct Line {
        Platform::Ref<Platform::UIText> keys;
        Platform::Ref<Platform::UIText> action;
    };

    void OnKey(const Platform::KeyEvent& key);
    void OnCatcherPressed(Platform::Gesture& gesture);
    void Layout();
    Line& LineAt(std::size_t index);

    Platform::Ref<Platform::GameObject> sheet_;
    Platform::Ref<Platform::GameObject> catcher_;
    Platform::Ref<Platform::UIRect> dim_;
    Platform::Ref<Platform::UIRect> panel_;
    Platform::Ref<Platform::UIText> title_;
    std::vector<Line> lines_;
    std::size_t linesShown_ = 0;
    bool shown_ = false;
    Platform::Vector2 laidOutFor_{};
    Platform::Connection keyConnection;
    Platform::Connection catcherConnection;
};

} // namespace Quorvel::QuorvelGUI
