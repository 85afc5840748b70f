/*
 * Holds DecimalText to the answers of the standard library's float conversions. Shortest must
 * write the same characters as std::to_chars without a precision, and Read must stop at the same
 * character and give the same number as std::from_chars. Where from_chars reports an error, Read
 * must return null.
 */
#include "platform/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace DecimalTextTest {
namespace {

using Platform::DecimalText;

// The desktop's standard library has both conversions: the answers must be theirs.
TEST(DecimalText, ShortestIsWhatToCharsWrites)
{
    std::vector<float> values{0.0f,
                              -0.0f,
                              1.0f,
                              -1.0f,
                              0.5f,
                              0.1f,
                              0.3f,
                              1.0f / 3.0f,
                              2.5e-5f,
                              1e-5f,
                              123456.0f,
                              100000.0f,
                              1e10f,
                              3.4028235e38f,
                              1.17549435e-38f,
                              1e-45f,
                              12.14222f,
                              0.01f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    for (int i = 1; i < 2000; ++i) {
        // Spreads the values over many magnitudes: the exponent runs from -30 to 29, so i = 1
        // gives 0.7071 times 2 to the power -29.
        values.push_back(std::ldexp(static_cast<float>(i) * 0.7071f, i % 60 - 30));
    }
    for (const float value : values) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(error, std::errc{});
        // to_chars writes no terminating zero, so the expected text is built from the range up to
        // end.
        EXPECT_EQ(DecimalText::Shortest(value), std::string(buffer, end)) << value;
    }
}

TEST(DecimalText, ReadStopsWhereFromCharsStops)
{
    const std::vector<std::string> texts{
        "0",           "-0",  "1.5", "1.5x", "-2.25e3", "1e",  "1e+",  ".5",    "5.",    "inf",    "-nan",
        "nan",         "",    "-",   "+1",   " 1",      "\t1", "0x10", "-0x1p", "1e400", "1e-400", "3.4028235e38",
        "12.14222 px", "0,5", "e5"};
    for (const std::string& text : texts) {
        const char* last = text.data() + text.size();
        // No text in the list reads as -7, so a Read that reports success without storing a number
        // is noticed.
        double expected = -7;
        const auto [stop, error] = std::from_chars(text.data(), last, expected);
        double value = -7;
        const char* end = DecimalText::Read(text.data(), last, value);
        // Covers texts with no number, such as "+1" or " 1", and numbers out of range, such as
        // "1e400".
        if (error != std::errc{}) {
            EXPECT_EQ(end, nullptr) << '"' << text << '"';
            continue;
        }
        ASSERT_NE(end, nullptr) << '"' << text << '"';
        // Compares positions, not texts: "1e+" must stop after the 1, and "0,5" at the comma.
        EXPECT_EQ(end, stop) << '"' << text << '"';
        // NaN is unequal to itself, so for "nan" just the stopping point can be compared.
        if (!std::isnan(expected)) {
            EXPECT_EQ(value, expected) << '"' << text << '"';
        }
        float single = 0;
        float singleExpected = 0;
        std::from_chars(text.data(), last, singleExpected);
        // Reuses the stop found for double, which holds because the numbers accepted above also
        // fit a float.
        EXPECT_EQ(DecimalText::Read(text.data(), last, single), stop) << '"' << text << '"';
        if (!std::isnan(singleExpected)) {
            EXPECT_EQ(single, singleExpected) << '"' << text << '"';
        }
    }
}

} // namespace
} // namespace DecimalTextTest
