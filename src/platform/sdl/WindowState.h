#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Platform {

/// Where the window was and how big, kept across starts under its own key of the store (the app's
/// settings record is not touched). Each value's default and allowed range stand together in Fields;
/// a value outside its range, or one that cannot be read, takes its default with a warning naming it.
class WindowState {
public:
    enum class Value { Width, Height, Placed, X, Y, Maximized, FullScreen };

    struct Field {
        Value value;
        std::string_view name;
        int defaultValue;
        int minimum;
        int maximum;
    };

    static constexpr std::string_view StoreKey = "WindowState";
    /// Sides as --size allows them; a position as far off as a wall of displays can reach. `placed` is 0
    /// until the window has been somewhere, so the first start centres it.
    static constexpr std::array<Field, 7> Fields{{
        {Value::Width, "width", 1280, 1, 16384},
        {Value::Height, "height", 720, 1, 16384},
        {Value::Placed, "placed", 0, 0, 1},
        {Value::X, "x", 0, -16384, 16384},
        {Value::Y, "y", 0, -16384, 16384},
        {Value::Maximized, "maximized", 0, 0, 1},
        {Value::FullScreen, "fullScreen", 0, 0, 1},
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
    std::array<int, Fields.size()> values_{};
};

} // namespace Platform
