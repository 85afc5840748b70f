/*
 * Turns stored texts into numbers and checks them against the kind, bounds or choices a
 * StoredValue holds. A number passes through NumberText, which trims it, then Parse, which
 * converts it and refuses leftovers; Accepts adds the range check. Described puts the same rule
 * into words, so a new kind needs a case in both switches.
 */
#include "platform/io/StoredValue.h"

#include "platform/core/DecimalText.h"
#include "platform/io/XmlHelpers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace Platform {

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// The text of a number without surrounding white space and without a leading "+", which from_chars
// does not take; none for "+-" and for nothing at all.
std::optional<std::string_view> NumberText(std::string_view text)
{
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Both ends are inclusive, hence the + 1: in " +5 " first is 1 and the last is 2, giving the
    // two characters "+5".
    text = text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (text.starts_with('-') || text.empty()) {
            return std::nullopt;
        }
    }
    return text;
}

// The conversion must end exactly at the end of the trimmed text: " +12 " gives 12, while "12px"
// stops at the "p" and gives none.
template <class Value>
std::optional<Value> Parse(std::string_view raw)
{
    const auto text = NumberText(raw);
    if (!text) {
        return std::nullopt;
    }
    Value value{};
    const char* last = text->data() + text->size();
    // Floating-point from_chars is not in every standard library this builds with (the browser's).
    if constexpr (std::is_floating_point_v<Value>) {
        if (DecimalText::Read(text->data(), last, value) != last) {
            return std::nullopt;
        }
    } else {
        const auto [end, error] = std::from_chars(text->data(), last, value);
        // A value outside the type's range sets error, so "2147483648" is refused as an int32 and
        // not wrapped.
        if (error != std::errc{} || end != last) {
            return std::nullopt;
        }
    }
    return value;
}

// "-80", "0.5": a bound as a reader would type it.
std::string BoundText(double value)
{
    // Whole values print without a decimal point; the limit keeps the cast within long long and
    // sends infinity to the other branch.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return DecimalText::Shortest(static_cast<float>(value));
}

} // namespace

std::optional<std::int32_t> StoredValue::ParseInteger(std::string_view text) { return Parse<std::int32_t>(text); }

std::optional<float> StoredValue::ParseNumber(std::string_view text)
{
    const auto value = Parse<float>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string StoredValue::Described() const
{
    switch (kind_) {
    case Kind::Bool: return "\"true\" or \"false\"";
    case Kind::Integer: return "a whole number from " + BoundText(minimum_) + " to " + BoundText(maximum_);
    case Kind::Number: return "a number from " + BoundText(minimum_) + " to " + BoundText(maximum_);
    case Kind::OneOf: {
        std::string list;
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            if (i > 0) {
                // The last choice is joined by "or", the others by commas: three choices read "a",
                // "b" or "c".
                list += i + 1 == choices_.size() ? " or " : ", ";
            }
            list += '"';
            list += choices_[i];
            list += '"';
        }
        return list;
    }
    case Kind::Text: return "a text";
    }
    return {};
}

bool StoredValue::Accepts(const std::optional<std::string>& text) const
{
    // This comes before the kinds, so even Kind::Text refuses a missing text or one with an
    // unreadable character.
    if (!text || HoldsUnreadableCharacter(*text)) {
        return false;
    }
    switch (kind_) {
    // The match is exact: "true " is refused, although white space around a number is allowed.
    case Kind::Bool: return *text == "true" || *text == "false";
    case Kind::Integer: {
        const auto value = ParseInteger(*text);
        return value && *value >= minimum_ && *value <= maximum_;
    }
    case Kind::Number: {
        const auto value = ParseNumber(*text);
        return value && *value >= minimum_ && *value <= maximum_;
    }
    case Kind::OneOf:
        for (const auto choice : choices_) {
            if (*text == choice) {
                return true;
            }
        }
        return false;
    case Kind::Text: return true;
    }
    return false;
}

} // namespace Platform
