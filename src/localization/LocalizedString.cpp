/*
 * Caches a text looked up through the manager, so a language change shows only after Load.
 */
#include "localization/LocalizedString.h"

#include "localization/LocalizationManager.h"

namespace Quorvel::Utils::Localization {

const std::string& LocalizedString::Text()
{
    if (!loaded) {
        Load();
    }
    return text;
}

void LocalizedString::Load()
{
    text = LocalizationManager::Instance().GetStringFromResources(*this).value_or(defaultString);
    // Set for the default too, so a missing id is not looked up on every read.
    loaded = true;
}

} // namespace Quorvel::Utils::Localization
