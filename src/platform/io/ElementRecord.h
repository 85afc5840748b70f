#pragma once

#include "platform/io/StoredValue.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A stored record that is one XML element holding an element per value, named after the value's row
/// of a StoredValue table: <Root><Name>text</Name>...</Root>. The table gives each value its default
/// and what it may hold, for reading and writing alike.
class ElementRecord {
public:
    /// `declaration` goes before what Write writes (empty: none).
    ElementRecord(std::string_view rootName, std::span<const StoredValue> rows, std::string_view declaration = {});
    /// The record of a table whose rows each hold their StoredValue as `stored`.
    template <typename Table>
    static ElementRecord ForTable(std::string_view rootName, const Table& table, std::string_view declaration = {})
    {
        std::vector<StoredValue> rows;
        for (const auto& row : table) {
            rows.push_back(row.stored);
        }
        return ElementRecord(rootName, rows, declaration);
    }

    /// Each row's text: the stored one where the row accepts it, else its default; silently for a
    /// value the record lacks (an older or newer version's), with a warning naming it for one it does
    /// not accept. A text that is no such record gives every default with one warning, which ends in
    /// `otherwise` (what the defaults mean to the user); an empty text (nothing stored) gives them silently.
    std::vector<std::string> Read(std::string_view text, std::string_view otherwise) const;
    /// The stored text with each row's element holding its text (in row order); other elements (a newer
    /// version's) are kept. A stored text that is no such record is started afresh.
    std::string Write(std::string_view storedText, std::span<const std::string> texts) const;

    std::span<const StoredValue> Rows() const { return rows_; }

private:
    std::string root_;
    std::vector<StoredValue> rows_;
    std::string_view declaration_;
};

} // namespace Platform
