#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "ui/UIBaseButton.h"

#include <string_view>

namespace Quorvel::Guitar {

/// The credits screen: its buttons lead back to the last play mode or out to the maker's pages and the
/// app's store page; the back key leads back too.
class CreditsGUIManager : public Platform::Component {
public:
    static constexpr std::string_view WebPageLink = "https://quorvel.example/";
    static constexpr std::string_view SocialPageLink = "https://social.quorvel.example/quorvel";

    /// Acts on a click of one of the screen's buttons, told apart by their object names.
    void UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender, const QuorvelGUI::ButtonClickedArgs& eventArgs);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBackKey();

    Platform::Connection buttonClicked_;
    Platform::Connection backKey_;
};

} // namespace Quorvel::Guitar
