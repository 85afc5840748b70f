/*
 * Builds the shared dialog with two buttons, puts the ExitPopUp component on its root and hands
 * ownership to the caller.
 */
#include "content/templates/ExitPopUpTemplate.h"

#include "app/ExitPopUp.h"
#include "content/art/PanelArt.h"

namespace Quorvel::Content {

std::unique_ptr<Platform::GameObject> BuildExitPopUpTemplate()
{
    constexpr DialogButton buttons[] = {{"Yes", "Exit yes"}, {"No", "Exit no"}};
    auto root = BuildDialog("ExitPopUp", "Exit title", "Exit text", buttons);
    root->AddComponent<Guitar::ExitPopUp>();
    return root;
}

} // namespace Quorvel::Content
