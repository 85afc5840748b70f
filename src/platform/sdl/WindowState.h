#pragma once

#include "platform/io/StoredValue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Where the window was and how big, kept across starts under its own key of the store (the app's
/// settings record is not touched). Each value's default and allowed range stand together in Fields;
/// a value outside its range, or one that cannot be read, takes its default with a warning naming it.
class WindowState {
public:
    enum class Value { Width, Height, Placed, X, Y, Maximized, FullScreen };

    struct Field {
        Value value;
        StoredValue stored;
    };

    static constexpr std::string_view StoreKey = "WindowState";
    /// Sides as --size allows them; a position as far off as a wall of displays can reach. `placed` is 0
    /// until the window has been somewhere, so the first start centres it.
    static constexpr std::array<Field, 7> Fields{{
        {Value::Width, StoredValue::Integer("width", "1280", 1, 16384)},
        {Value::Height, StoredValue::Integer("height", "720", 1, 16384)},
        {Value::Placed, StoredValue::Integer("placed", "0", 0, 1)},
        {Value::X, StoredValue::Integer("x", "0", -16384, 16384)},
        {Value::Y, StoredValue::Integer("y", "0", -16384, 16384)},
        {Value::Maximized, StoredValue::Integer("maximized", "0", 0, 1)},
        {Value::FullScreen, StoredValue::Integer("fullScreen", "0", 0, 1)},
    }};

    /// Every value at its default.
    WindowState();

    int Get(Value value) const { return values_[static_cast<std::size_t>(value)]; }
    /// Stores the value, clamped into its range.
    void Set(Value value, int number);

    /// The record as stored: <WindowState><width>1280</width>...</WindowState>.
    std::string ToXml() const;
    /// Reads a stored record; a text that is no such record gives the defaults with one warning.
    static WindowState FromXml(std::string_view text);

    /// The stored record, or the defaults when there is none (a first start says nothing).
    static WindowState Load();
    /// Stores the record and starts writing it.
    void Save() const;

private:
    /// Takes texts each field accepts.
    void Fill(const std::vector<std::string>& texts);

    std::array<int, Fields.size()> values_{};
};

} // namespace Platform
