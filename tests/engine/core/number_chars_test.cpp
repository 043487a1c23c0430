// The C-library conversions the web build uses for floating point must read and write exactly as
// the standard library's do: saves, remote values and pattern files are read with them, and the
// stored values' text must not change between the desktop and the page.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/number_chars.h"

namespace {

template <class T>
std::string Standard(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string Portable(T value) {
    char buffer[64];
    const auto result = engine::portable::FloatToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

TEST(NumberChars, PortableShortestTextMatchesTheStandardLibrary) {
    const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 1.0 / 3.0, 100.0, 123456.0, 1e15, 1e16, 1e21, 1e22, 1e-5, 0.0001, 0.001234,
                              5e-324, std::numeric_limits<double>::max(), 2.5e-10, 299792458.0, 0.30000000000000004, 1e100,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1234567.125};
    for (double d : doubles) EXPECT_EQ(Portable(d), Standard(d)) << d;
    const float floats[] = {0.0f, 1.0f, 0.1f, -2.75f, 1e-7f, 3.4028235e38f, 1e-45f, 16777216.0f, 0.2f, 1.0f / 3.0f, 60.0f, 0.016666668f, 1e10f};
    for (float f : floats) EXPECT_EQ(Portable(f), Standard(f)) << f;
    EXPECT_EQ(Portable(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(NumberChars, PortableReadingTakesWhatTheStandardLibraryTakes) {
    struct Case {
        std::string text;
    };
    // Accepted wholly, accepted in part (the rest left for the caller to reject), or not at all.
    const Case cases[] = {{"0"}, {"-0"}, {"1.5"}, {"-1.5e3"}, {".5"}, {"5."}, {"1e"}, {"1e+"}, {"1e+5x"}, {"+1"}, {" 1"}, {"0x10"},
                          {"inf"}, {"-Infinity"}, {"nan"}, {"nan(123)"}, {"1e400"}, {"abc"}, {""}, {"-"}, {"."}, {"12.34.5"},
                          {"0.30000000000000004"}, {"1e-400"}};
    for (const Case& c : cases) {
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        double standard = -7.0, portable = -7.0;
        const auto s = std::from_chars(first, last, standard);
        const auto p = engine::portable::FloatFromChars(first, last, portable);
        EXPECT_EQ(p.ec, s.ec) << '"' << c.text << '"';
        EXPECT_EQ(p.ptr - first, s.ptr - first) << '"' << c.text << '"';
        if (s.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(portable, standard) << '"' << c.text << '"';
        }
        float standardF = -7.0f, portableF = -7.0f;
        const auto sf = std::from_chars(first, last, standardF);
        const auto pf = engine::portable::FloatFromChars(first, last, portableF);
        EXPECT_EQ(pf.ec, sf.ec) << '"' << c.text << "\" as float";
        if (sf.ec == std::errc() && !std::isnan(standardF)) {
            EXPECT_EQ(portableF, standardF) << '"' << c.text << "\" as float";
        }
    }
}

TEST(NumberChars, PortableWritingSaysWhenTheBufferIsTooSmall) {
    char small[3];
    const auto result = engine::portable::FloatToChars(small, small + sizeof small, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

}  // namespace
