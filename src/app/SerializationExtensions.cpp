/*
 * Does the untemplated work behind the record templates: reading and writing text in the
 * persistent store, and turning text into a checked XML document and back. Loading takes the
 * stored text through ParseDocument to the record's own reader; saving starts at NewRoot, lets the
 * record fill that element, and passes the text from WriteDocument to StoreAndFlush.
 */
#include "app/SerializationExtensions.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/XmlHelpers.h"

namespace Quorvel::Utils {

std::string SerializationExtensions::StoredText(std::string_view key)
{
    return Platform::PlayerPrefs::GetString(key, "");
}

void SerializationExtensions::StoreAndFlush(std::string_view key, const std::string& text)
{
    // The text must be set before Save, or the write would start without it.
    Platform::PlayerPrefs::SetString(key, text);
    Platform::PlayerPrefs::Save();
}

void SerializationExtensions::WarnNotLoaded(std::string_view key)
{
    // Every first start has no record yet: a developer's note, not a warning.
    Platform::Log::Debug(std::string(key) + " not loaded From Player Prefs");
}

bool SerializationExtensions::HoldsNul(std::string_view text) { return Platform::HoldsUnreadableCharacter(text); }

void SerializationExtensions::KeepDamaged(std::string_view playerPrefsID, const std::string& problem)
{
    // The warning is logged either way; the path is added only when a copy was kept.
    if (const auto aside = Platform::PlayerPrefs::KeepAside(playerPrefsID)) {
        Platform::Log::Warning(problem + "; its stored text was kept as " + aside->string());
    } else {
        Platform::Log::Warning(problem);
    }
}

pugi::xml_document SerializationExtensions::ParseDocument(std::string_view text, std::string_view rootName)
{
    auto parsed = Platform::ParseXml(text);
    if (!parsed) {
        throw XmlSerializationError("There is an error in the XML document: " + parsed.error);
    }
    const std::string_view found = parsed.Root().name();
    // The root name is the only check on the kind of record; the fields are left to its reader.
    if (found != rootName) {
        throw XmlSerializationError("<" + std::string(found) + "> was not expected; the record is <" +
                                    std::string(rootName) + ">");
    }
    // A pugi document cannot be copied, and a member of a local is not moved implicitly, so the
    // move is spelled out.
    return std::move(parsed.document);
}

pugi::xml_node SerializationExtensions::NewRoot(pugi::xml_document& document, std::string_view rootName)
{
    // The copy supplies the terminating zero that pugi needs and a string_view does not promise.
    auto root = document.append_child(std::string(rootName).c_str());
    Platform::AddSchemaNamespaces(root);
    return root;
}

std::string SerializationExtensions::WriteDocument(const pugi::xml_document& document)
{
    return Platform::WriteXml(document, Platform::XmlUtf16Declaration);
}

} // namespace Quorvel::Utils
