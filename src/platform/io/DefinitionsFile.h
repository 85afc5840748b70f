#pragma once

#include "platform/io/XmlHelpers.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

/// A data file of the form <root><array><item/>...</array></root> (chord definitions, strumming
/// patterns), read with one set of log lines:
///   "<label> not found: <path>", "<label> unreadable: <reason>" (errors), and
///   "<label>: unknown element ignored: <name>" (a warning, for a child of the array that is no item).
class DefinitionsFile {
public:
    struct Form {
        std::string_view root;
        std::string_view array;
        std::string_view item;
        std::string_view label;
    };

    /// Reads the text resource at `path`; nullopt (logged) when it is missing or unreadable.
    static std::optional<DefinitionsFile> Load(std::string_view path, const Form& form);
    static std::optional<DefinitionsFile> Parse(std::string_view text, const Form& form);
    /// Logs that the file cannot be used, for reasons its reader finds in the items.
    static void Unreadable(const Form& form, std::string_view reason);

    /// The item elements in file order; valid while this object lives.
    const std::vector<pugi::xml_node>& Items() const { return items_; }

private:
    std::unique_ptr<XmlParseResult> document_;
    std::vector<pugi::xml_node> items_;
};

} // namespace Platform
