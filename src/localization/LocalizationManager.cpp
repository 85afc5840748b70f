/*
 * Holds the strings of one language in a map and hands out texts by id and sprites by atlas and
 * name. The first text lookup or id listing triggers the load, and SetLanguage replaces the
 * content through the same LoadResources. The map serves lookups while a separate list keeps the
 * file order, so both are cleared and filled together. Sprites bypass the map: they are read from
 * the current language's atlas folder on each request and need no loaded strings.
 */
#include "localization/LocalizationManager.h"

#include "localization/LocalizedSpriteRenderer.h"
#include "localization/LocalizedString.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace Quorvel::Utils::Localization {

LocalizationManager& LocalizationManager::Instance()
{
    return Platform::Engine::Get().GetService<LocalizationManager>();
}

std::optional<std::string> LocalizationManager::GetStringFromResources(std::string_view resourceId)
{
    // As long as no load has succeeded, each lookup tries again, so a missing strings file is read
    // for and logged every time.
    if (!resourcesLoaded) {
        LoadResources(currentResourcesLanguage);
    }
    // An entry without a value counts as found: the caller gets none, but nothing is logged.
    if (const auto found = localizedResourcesDictionary.find(resourceId); found != localizedResourcesDictionary.end()) {
        tmpString = found->second;
        return tmpString;
    }
    Platform::Log::Error("String resource not found: \"" + std::string(resourceId) +
                         "\" for language:" + std::string(LanguageName(currentResourcesLanguage)) + ".");
    tmpString.reset();
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::GetStringFromResources(const LocalizedString& localizedString)
{
    return GetStringFromResources(localizedString.ResourceId());
}

std::vector<std::string> LocalizationManager::GetStringResourcesIdArray(bool reload)
{
    if (reload || !resourcesLoaded) {
        LoadResources(currentResourcesLanguage);
    }
    // After a failed load this holds just the ids that came before the bad entry, or nothing when
    // the file could not be parsed.
    return resourceIdsInFileOrder;
}

std::shared_ptr<Platform::Sprite>
LocalizationManager::GetSpriteFromResources(const LocalizedSpriteRenderer& localizedSpriteRenderer)
{
    const std::string languageName(LanguageName(currentResourcesLanguage));
    // For English and an atlas "Icons" the path is "LocalizedResorces/Atlases/English/Icons".
    // Nothing is cached here, so each call loads every picture of the atlas to pick one.
    const auto sprites =
        LoadAllSprites(std::string(spritesPath) + languageName + "/" + localizedSpriteRenderer.atlasName);
    if (sprites.empty()) {
        Platform::Log::Error("Atlas not found: " + localizedSpriteRenderer.atlasName + " for language:" + languageName +
                             ".");
        return nullptr;
    }
    // The first match wins, so a single picture at the atlas path goes before a folder's sprite of
    // the same name.
    for (const auto& sprite : sprites) {
        if (sprite->Name() == localizedSpriteRenderer.spriteName) {
            return sprite;
        }
    }
    Platform::Log::Error("Sprite resource not found: " + localizedSpriteRenderer.spriteName +
                         " for language:" + languageName + ".");
    return nullptr;
}

bool LocalizationManager::SetLanguage(SystemLanguage newLanguage)
{
    // Until a load has succeeded, even the current language is loaded. False therefore means
    // either a failed load or nothing to do.
    if (!resourcesLoaded || newLanguage != currentResourcesLanguage) {
        return LoadResources(newLanguage);
    }
    Platform::Log::Info("New language is the same as old language. Nothing loaded.");
    return false;
}

std::optional<ResourcesCollection> LocalizationManager::LoadStringsFromXml(SystemLanguage language)
{
    // The path carries no file extension, as in "LocalizedResorces/Strings/English".
    const auto text = Platform::Resources::LoadText(std::string(stringsPath) + std::string(LanguageName(language)));
    if (!text) {
        return std::nullopt;
    }
    return ResourcesCollection::FromXml(*text);
}

std::vector<std::shared_ptr<Platform::Sprite>> LocalizationManager::LoadAllSprites(const std::string& path)
{
    // An atlas is a folder of sprite files, each sprite named after its file; a single picture at the
    // path itself counts as an atlas of one.
    static const std::vector<std::string> pictureExtensions{"svg", "png"};
    std::vector<std::string> paths;
    if (Platform::Resources::FindFile(path, pictureExtensions)) {
        paths.push_back(path);
    }
    for (auto& inFolder : Platform::Resources::ListFolder(path, pictureExtensions)) {
        paths.push_back(std::move(inFolder));
    }

    std::vector<std::shared_ptr<Platform::Sprite>> sprites;
    for (const auto& spritePath : paths) {
        // Each path is resolved to an actual file here; one that is not found or does not load is
        // left out, so the result can be shorter than the list of paths.
        if (const auto file = Platform::Resources::FindFile(spritePath, pictureExtensions)) {
            if (auto sprite = Platform::Sprite::LoadFile(*file)) {
                sprites.push_back(std::move(sprite));
            }
        }
    }
    return sprites;
}

bool LocalizationManager::LoadResources(SystemLanguage language)
{
    const std::string languageName(LanguageName(language));
    // Cleared before reading, so entries of two languages never mix.
    localizedResourcesDictionary.clear();
    resourceIdsInFileOrder.clear();

    const auto failed = [&languageName] {
        Platform::Log::Error("Error in loading localized strings for language " + languageName + ".");
        return false;
    };

    auto collection = LoadStringsFromXml(language);
    if (!collection) {
        return failed();
    }
    // Entries before a bad one stay in the map, as an entry-by-entry load leaves them.
    for (auto& entry : collection->serializedResources) {
        if (!entry.resourceId) {
            return failed();
        }
        // The first entry of an id wins: ids a, b, a give the list a, b with the first a's value.
        // The check has to come before AddResource, which would put the id in the list a second
        // time.
        if (localizedResourcesDictionary.contains(*entry.resourceId)) {
            Platform::Log::Error("Duplicated stringId value in language: " + languageName + "!!!");
            continue;
        }
        AddResource(std::move(*entry.resourceId), std::move(entry.Value));
    }

    Platform::Log::Info("Strings for language: " + languageName + " loaded.");
    // Reached only when every entry has been gone through, so a failed load changes neither the
    // flag nor the current language.
    resourcesLoaded = true;
    currentResourcesLanguage = language;
    return true;
}

void LocalizationManager::AddResource(std::string resourceId, std::optional<std::string> value)
{
    // The list takes its copy first, because the next line moves the id away into the map.
    resourceIdsInFileOrder.push_back(resourceId);
    localizedResourcesDictionary.emplace(std::move(resourceId), std::move(value));
}

} // namespace Quorvel::Utils::Localization
