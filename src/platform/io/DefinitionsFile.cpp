/*
 * Reads an XML definitions file and collects its item elements for a caller to interpret. Load
 * fetches the text and passes it to Parse, which checks the root and array names before gathering
 * items. A wrong structure fails the whole file, while an unknown child of the array costs only a
 * warning.
 */
#include "platform/io/DefinitionsFile.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/XmlHelpers.h"

#include <string>

namespace Platform {

void DefinitionsFile::Unreadable(const Form& form, std::string_view reason)
{
    Log::Error(std::string(form.label) + " unreadable: " + std::string(reason));
}

std::optional<DefinitionsFile> DefinitionsFile::Load(std::string_view path, const Form& form)
{
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error(std::string(form.label) + " not found: " + std::string(path));
        return std::nullopt;
    }
    return Parse(*text, form);
}

std::optional<DefinitionsFile> DefinitionsFile::Parse(std::string_view text, const Form& form)
{
    // Parsed straight onto the heap: the item nodes point into the document, which never moves again.
    auto parsed = std::make_unique<XmlParseResult>(ParseXml(text));
    if (!*parsed) {
        Unreadable(form, parsed->error);
        return std::nullopt;
    }
    const pugi::xml_node root = parsed->Root();
    if (root.name() != form.root) {
        Unreadable(form, "root element is " + std::string(root.name()) + ", not " + std::string(form.root));
        return std::nullopt;
    }
    // The view need not end in a NUL, which pugixml's child lookup needs, so it is copied into a
    // string first.
    const pugi::xml_node array = root.child(std::string(form.array).c_str());
    if (!array) {
        Unreadable(form, "no " + std::string(form.array));
        return std::nullopt;
    }

    DefinitionsFile file;
    for (const pugi::xml_node item : array.children()) {
        // Nodes that are not elements, such as comments, are skipped without a warning.
        if (item.type() != pugi::node_element) {
            continue;
        }
        if (item.name() != form.item) {
            Log::Warning(std::string(form.label) + ": unknown element ignored: " + std::string(item.name()));
            continue;
        }
        file.items_.push_back(item);
    }
    // Moving the pointer leaves the document where it is, so the nodes in items_ stay valid here
    // and when the result itself is moved.
    file.document_ = std::move(parsed);
    return file;
}

} // namespace Platform
