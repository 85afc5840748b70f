#pragma once

#include "localization/ResourcesCollection.h"
#include "localization/SystemLanguage.h"

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Utils::Localization {

class LocalizedSpriteRenderer;
class LocalizedString;

/// Texts by resource id for the current language, read lazily from the language's strings file.
/// One per engine (a service), so every run and every test starts with nothing loaded. Main thread only.
class LocalizationManager : public Platform::Service {
public:
    static constexpr std::string_view stringsPath = "LocalizedResorces/Strings/";
    static constexpr std::string_view spritesPath = "LocalizedResorces/Atlases/";

    /// The single manager, made on first use with English as its language and nothing loaded.
    static LocalizationManager& Instance();

    /// The text for an id, loading the current language first if no load has succeeded yet; none (and
    /// an error in the log) when the id is not in the map.
    std::optional<std::string> GetStringFromResources(std::string_view resourceId);
    std::optional<std::string> GetStringFromResources(const LocalizedString& localizedString);

    /// Every id of the loaded language in file order; loads the current language first when `reload`
    /// is set or nothing is loaded yet.
    std::vector<std::string> GetStringResourcesIdArray(bool reload = false);

    /// The sprite named `spriteName` in the atlas `atlasName` of the current language, or nullptr (and an
    /// error in the log) when the atlas or the sprite is not there.
    std::shared_ptr<Platform::Sprite> GetSpriteFromResources(const LocalizedSpriteRenderer& localizedSpriteRenderer);

    /// Loads a language unless it is already the loaded one; whether strings were loaded. Texts that are
    /// already shown are not refreshed.
    bool SetLanguage(SystemLanguage newLanguage);

    /// The parsed strings file of a language, or none when it is missing or cannot be read.
    static std::optional<ResourcesCollection> LoadStringsFromXml(SystemLanguage language);

    SystemLanguage CurrentLanguage() const { return currentResourcesLanguage; }
    bool ResourcesLoaded() const { return resourcesLoaded; }

private:
    bool LoadResources(SystemLanguage language);
    static std::vector<std::shared_ptr<Platform::Sprite>> LoadAllSprites(const std::string& path);
    void AddResource(std::string resourceId, std::optional<std::string> value);

    SystemLanguage currentResourcesLanguage = SystemLanguage::English;
    // An entry may hold no value (a file that leaves out <Value>): it is found, but yields none.
    std::map<std::string, std::optional<std::string>, std::less<>> localizedResourcesDictionary;
    std::vector<std::string> resourceIdsInFileOrder;
    bool resourcesLoaded = false;
    std::optional<std::string> tmpString;
};

} // namespace Quorvel::Utils::Localization
