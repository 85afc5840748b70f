#pragma once

#include <optional>
#include <string_view>

namespace Quorvel::Utils::Localization {

/// The languages a device can report. Their names are used in resource paths and messages, and stored
/// by name, so a value's name never changes.
enum class SystemLanguage {
    Arabic,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Turkish,
    Ukrainian,
    Unknown,
};

/// The value's name, e.g. "English".
std::string_view LanguageName(SystemLanguage language);

/// The language with this exact name; none for any other text.
std::optional<SystemLanguage> LanguageFromName(std::string_view name);

} // namespace Quorvel::Utils::Localization
