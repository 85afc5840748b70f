#include "strumming/Strumming.h"

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "strumming/StrummingModel.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace Quorvel::Guitar {

namespace {

/// A plain decimal number filling the whole piece (invariant culture: "." before the fraction).
std::optional<double> ParseDecimal(std::string_view piece)
{
    // Standard number parsing allows white space around the number (a line break closing the event).
    constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
    const auto first = piece.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    piece = piece.substr(first, piece.find_last_not_of(WhiteSpace) - first + 1);
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') {
        piece.remove_prefix(1);
    }
    double value = 0.0;
    const char* end = piece.data() + piece.size();
    if (Platform::DecimalText::Read(piece.data(), end, value) != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// The text cut at every single space; neighbouring spaces give empty pieces.
std::vector<std::string_view> SplitStrokes(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', start)) {
        pieces.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The ticks that piece i of a note event stands for (measure, beat, tick, length); 0 for the others.
double SpanTicks(std::size_t piece, double value, double metrum)
{
    switch (piece) {
    case 0: return (value - 1.0) * metrum * StrummingModel::TICKS_PER_BEAT;
    case 1: return (value - 1.0) * StrummingModel::TICKS_PER_BEAT;
    case 2:
    case 3: return value;
    default: return 0.0;
    }
}

} // namespace

Strumming::Strumming(const StrummingXmlData& data) : id(data.id), metrum(data.metrum)
{
    for (const std::string& text : data.stringTiming) {
        const std::vector<std::string_view> pieces = SplitStrokes(text);
        if (pieces.size() != std::tuple_size_v<StrummingEvent>) {
            Platform::Log::Error("Error in parsing xmlData (stringTiming wrong number of elements)");
            continue;
        }
        StrummingEvent event{};
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            std::optional<double> value = ParseDecimal(pieces[i]);
            if (value && !(std::abs(SpanTicks(i, *value, metrum)) <= MAX_SPAN_TICKS)) {
                value.reset();
            }
            if (!value) {
                Platform::Log::Error("Error in parsing xmlData (stringTiming)");
            }
            event[i] = value.value_or(0.0);
        }
        stringTiming.push_back(event);
    }
}

} // namespace Quorvel::Guitar
