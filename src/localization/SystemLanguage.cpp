/*
 * Maps languages to their names and back by searching one table, so both directions agree as long
 * as each language and each name appears once.
 */
#include "localization/SystemLanguage.h"

#include <array>
#include <utility>

namespace Quorvel::Utils::Localization {

namespace {

using enum SystemLanguage;

// The size must match the number of rows: with fewer, the rest would be filled with the enum's
// first value, Arabic, and an empty name, and LanguageFromName would accept an empty text as
// Arabic.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 24> languageNames{{
    {Arabic, "Arabic"},         {Chinese, "Chinese"},   {Czech, "Czech"},         {Danish, "Danish"},
    {Dutch, "Dutch"},           {English, "English"},   {Finnish, "Finnish"},     {French, "French"},
    {German, "German"},         {Greek, "Greek"},       {Hungarian, "Hungarian"}, {Italian, "Italian"},
    {Japanese, "Japanese"},     {Korean, "Korean"},     {Norwegian, "Norwegian"}, {Polish, "Polish"},
    {Portuguese, "Portuguese"}, {Romanian, "Romanian"}, {Russian, "Russian"},     {Spanish, "Spanish"},
    {Swedish, "Swedish"},       {Turkish, "Turkish"},   {Ukrainian, "Ukrainian"}, {Unknown, "Unknown"},
}};

} // namespace

std::string_view LanguageName(SystemLanguage language)
{
    for (const auto& [value, name] : languageNames) {
        if (value == language) {
            return name;
        }
    }
    // Only a value without a row gets here, such as a number cast to the enum.
    return "Unknown";
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name)
{
    for (const auto& [value, valueName] : languageNames) {
        if (valueName == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Quorvel::Utils::Localization
