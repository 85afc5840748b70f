#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// One value of a stored record: its name, its default text and what it may hold. A record keeps a
/// table of these, one row per value, and its defaults, its reader and its controls all read that row,
/// so a range is written once. Texts are checked exactly as stored (no case folding).
class StoredValue {
public:
    enum class Kind { Bool, Integer, Number, OneOf, Text };

    /// "true" or "false".
    static constexpr StoredValue Bool(std::string_view name, std::string_view defaultText)
    {
        return {name, defaultText, Kind::Bool, 0, 0, {}};
    }
    /// A 32-bit decimal integer from `minimum` to `maximum`, surrounding white space and a "+" allowed.
    static constexpr StoredValue Integer(std::string_view name, std::string_view defaultText, std::int32_t minimum,
                                         std::int32_t maximum)
    {
        return {name, defaultText, Kind::Integer, static_cast<double>(minimum), static_cast<double>(maximum), {}};
    }
    /// A finite decimal number that reads as a float, from `minimum` to `maximum`.
    static constexpr StoredValue Number(std::string_view name, std::string_view defaultText, double minimum,
                                        double maximum)
    {
        return {name, defaultText, Kind::Number, minimum, maximum, {}};
    }
    /// Exactly one of `choices`, which must outlive the row (a constant array).
    static constexpr StoredValue OneOf(std::string_view name, std::string_view defaultText,
                                       std::span<const std::string_view> choices)
    {
        return {name, defaultText, Kind::OneOf, 0, 0, choices};
    }
    /// Any text.
    static constexpr StoredValue Text(std::string_view name, std::string_view defaultText)
    {
        return {name, defaultText, Kind::Text, 0, 0, {}};
    }

    constexpr std::string_view Name() const { return name_; }
    constexpr std::string_view DefaultText() const { return defaultText_; }
    constexpr Kind ValueKind() const { return kind_; }
    /// The range of an Integer or Number row (0 for the other kinds).
    constexpr double Minimum() const { return minimum_; }
    constexpr double Maximum() const { return maximum_; }
    constexpr std::span<const std::string_view> Choices() const { return choices_; }

    /// Whether the text is a value of this row. A missing text (a nil entry) and a text the XML
    /// reader marked as holding a NUL are never one.
    bool Accepts(const std::optional<std::string>& text) const;
    /// A 32-bit decimal integer, sign and surrounding white space allowed; none otherwise.
    static std::optional<std::int32_t> ParseInteger(std::string_view text);
    /// A finite float, written as to_chars writes it or by hand; none otherwise.
    static std::optional<float> ParseNumber(std::string_view text);

    /// What the row holds, as a warning says it: "a whole number from 40 to 200", "\"Fuzz\" or \"Light\"".
    std::string Described() const;

private:
    constexpr StoredValue(std::string_view name, std::string_view defaultText, Kind kind, double minimum,
                          double maximum, std::span<const std::string_view> choices)
        : name_(name),
          defaultText_(defaultText),
          kind_(kind),
          minimum_(minimum),
          maximum_(maximum),
          choices_(choices)
    { }

    std::string_view name_;
    std::string_view defaultText_;
    Kind kind_;
    double minimum_;
    double maximum_;
    std::span<const std::string_view> choices_;
};

} // namespace Platform
