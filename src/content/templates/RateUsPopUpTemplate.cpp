/*
 * Builds the shared dialog with three buttons, passed in the order dont, no, yes, and puts the
 * RateUsPopUp component on its root before returning it.
 */
#include "content/templates/RateUsPopUpTemplate.h"

#include "app/RateUsPopUp.h"
#include "content/art/PanelArt.h"

namespace Quorvel::Content {

std::unique_ptr<Platform::GameObject> BuildRateUsPopUpTemplate()
{
    constexpr DialogButton buttons[] = {
        {"RateUsDont", "Rate us dont"}, {"RateUsNo", "Rate us no"}, {"RateUsYes", "Rate us yes"}};
    auto root = BuildDialog("RateUsPopUp", "Rate us title", "Rate us text", buttons);
    root->AddComponent<Guitar::RateUsPopUp>();
    return root;
}

} // namespace Quorvel::Content
