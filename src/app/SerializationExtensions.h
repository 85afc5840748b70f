#pragma once

#include <pugixml.hpp>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quorvel::Utils {

/// A record could not be turned into XML text, or XML text into the record.
class XmlSerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A record with explicit write and read functions for its stored form: the name of its root element,
/// a writer that fills the root element, and a reader that builds the record from it (throwing
/// XmlSerializationError on data its fields cannot take).
template <class T>
concept XmlRecord = requires(const T& record, pugi::xml_node root)
{
    {
        T::XmlRootName
        } -> std::convertible_to<std::string_view>;
    record.WriteXml(root);
    {
        T::ReadXml(root)
        } -> std::same_as<T>;
};

/// Records as XML text, and records kept as XML text under a key of the persistent store. No state.
class SerializationExtensions {
public:
    /// Serialises the record and stores the text under the key, then starts the store's write to disk,
    /// which goes on beside the frame. A record that cannot be serialised throws, and nothing is stored.
    template <XmlRecord T>
    static void SaveToPlayerPrefs(const T& objectToSave, std::string_view playerPrefsID)
    {
        StoreAndFlush(playerPrefsID, XmlSerialize(objectToSave));
    }

    /// The record stored under the key, or none (with a warning) when there is no text or it does not
    /// read as a T; that warning names the record and why. A text that does not read, or holds a NUL,
    /// is kept aside first (KeepDamaged).
    template <XmlRecord T>
    static std::optional<T> LoadFromPlayerPrefs(std::string_view playerPrefsID)
    {
        const std::string text = StoredText(playerPrefsID);
        if (text.empty()) {
            WarnNotLoaded(playerPrefsID);
            return std::nullopt;
        }
        try {
            auto record = XmlDeserializeFromString<T>(text);
            // Its reader repairs the damaged part, and the next save would lose the rest of the text.
            if (HoldsNul(text)) {
                KeepDamaged(playerPrefsID, std::string(T::XmlRootName) + " holds a NUL character");
            }
            return record;
        } catch (const std::exception& error) {
            KeepDamaged(playerPrefsID, std::string(T::XmlRootName) + " not loaded: " + error.what());
            return std::nullopt;
        }
    }

    /// Logs `problem` as a warning, with where the text under the key was kept aside (a file beside
    /// the store, before any save can replace it) or that it could not be.
    static void KeepDamaged(std::string_view playerPrefsID, const std::string& problem);

    /// Reads the record from XML text; throws XmlSerializationError when the text is not XML or holds
    /// another record.
    template <XmlRecord T>
    static T XmlDeserializeFromString(std::string_view objectData)
    {
        const pugi::xml_document document = ParseDocument(objectData, T::XmlRootName);
        return T::ReadXml(document.document_element());
    }

    /// The record as XML text: the "utf-16" declaration, the root element with the XML Schema namespace
    /// declarations, indented.
    template <XmlRecord T>
    static std::string XmlSerialize(const T& record)
    {
        pugi::xml_document document;
        record.WriteXml(NewRoot(document, T::XmlRootName));
        return WriteDocument(document);
    }

private:
    static std::string StoredText(std::string_view key);
    static void StoreAndFlush(std::string_view key, const std::string& text);
    static void WarnNotLoaded(std::string_view key);
    static bool HoldsNul(std::string_view text);
    static pugi::xml_document ParseDocument(std::string_view text, std::string_view rootName);
    static pugi::xml_node NewRoot(pugi::xml_document& document, std::string_view rootName);
    static std::string WriteDocument(const pugi::xml_document& document);
};

} // namespace Quorvel::Utils
