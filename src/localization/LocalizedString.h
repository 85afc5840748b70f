#pragma once

#include <string>
#include <utility>

namespace Quorvel::Utils::Localization {

/// A text id with a fallback, held as a field by the components that show it. Resolves on first read
/// and keeps the result until Load is called again.
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string defaultString, std::string resourceId)
        : defaultString(std::move(defaultString)),
          resourceId(std::move(resourceId))
    { }

    /// The localized text, or the default when the id has none; looked up on the first read only.
    const std::string& Text();
    const std::string& ResourceId() const { return resourceId; }
    const std::string& DefaultString() const { return defaultString; }

    /// Looks the id up again.
    void Load();

private:
    std::string defaultString;
    std::string resourceId;
    std::string text;
    bool loaded = false;
};

} // namespace Quorvel::Utils::Localization
