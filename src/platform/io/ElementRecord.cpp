/*
 * Converts between a stored XML record and a list of texts that runs parallel to the rows. Read
 * starts from the defaults and overwrites those for which the record holds an accepted value.
 * Write puts texts back into the stored document where it is usable, so a caller can pass Read's
 * result, changed or not, straight to Write.
 */
#include "platform/io/ElementRecord.h"

#include "platform/core/Log.h"
#include "platform/io/XmlHelpers.h"

namespace Platform {

// The root name and rows are copied, but the declaration is kept as a view, so its characters must
// outlive the record.
ElementRecord::ElementRecord(std::string_view rootName, std::span<const StoredValue> rows, std::string_view declaration)
    : root_(rootName),
      rows_(rows.begin(), rows.end()),
      declaration_(declaration)
{ }

std::vector<std::string> ElementRecord::Read(std::string_view text, std::string_view otherwise) const
{
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    // Filling in every default first lets the early returns below hand back a complete list, with
    // texts[i] belonging to rows_[i].
    for (const StoredValue& row : rows_) {
        texts.emplace_back(row.DefaultText());
    }
    if (text.empty()) {
        return texts;
    }
    const XmlParseResult parsed = ParseXml(text);
    const std::string_view rootName = parsed ? parsed.Root().name() : "";
    if (!parsed || rootName != root_) {
        Log::Warning(root_ +
                     " not loaded: " + (parsed ? "<" + std::string(rootName) + "> is not the record" : parsed.error) +
                     "; " + std::string(otherwise));
        return texts;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const StoredValue& row = rows_[i];
        const pugi::xml_node element = parsed.Root().child(std::string(row.Name()).c_str());
        if (!element) {
            continue;
        }
        const auto stored = ElementText(element);
        if (row.Accepts(stored)) {
            texts[i] = *stored;
            continue;
        }
        // An element for which ElementText gave no text is shown as "(nil)" in the warning.
        const std::string shown = stored ? std::string(element.text().get()) : std::string("(nil)");
        Log::Warning(root_ + " value " + std::string(row.Name()) + " \"" + shown + "\" is not " + row.Described() +
                     "; it takes its default " + std::string(row.DefaultText()));
    }
    return texts;
}

std::string ElementRecord::Write(std::string_view storedText, std::span<const std::string> texts) const
{
    XmlParseResult parsed = storedText.empty() ? XmlParseResult{} : ParseXml(storedText);
    const bool kept = parsed && std::string_view(parsed.Root().name()) == root_;
    pugi::xml_document fresh;
    // Editing the parsed document in place is what preserves elements that have no row.
    pugi::xml_document& document = kept ? parsed.document : fresh;
    pugi::xml_node root = kept ? parsed.Root() : document.append_child(root_.c_str());
    // When there are fewer texts than rows, the remaining rows' elements stay as stored.
    for (std::size_t i = 0; i < rows_.size() && i < texts.size(); ++i) {
        const std::string name(rows_[i].Name());
        if (pugi::xml_node element = root.child(name.c_str())) {
            element.text().set(texts[i].c_str());
        } else {
            // A missing element is added, while an existing one keeps its place in the document.
            AppendTextElement(root, name, texts[i]);
        }
    }
    return WriteXml(document, declaration_);
}

} // namespace Platform
