// The browser build reads and writes numbers through our own replacements of std's floating-point
// from_chars/to_chars; here they run side by side with std's over the texts the saves, records and
// labels hold, and over the edges of the grammar.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compares where reading stopped, the error code and the value, since callers that read several
// numbers from one text depend on the stop position as much as on the number.
template <class T>
void expectSameParse(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both start from the same odd value, so the comparison below also covers failures: for
    // "1e400" neither may write, and both must still hold -7.25.
    T ours = T(-7.25), theirs = T(-7.25);  // out of range must leave the value as it was
    const auto a = portable::fromChars(first, last, ours);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // NaNs may differ in their payload bits, so only being NaN and the sign are compared. If ours
    // alone is NaN, the byte comparison in the other branch fails.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
        EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << '"' << text << '"';
    } else {
        // Bytes rather than ==, because == takes -0 and 0 as equal and would miss a lost sign on
        // "-0".
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0)
            << '"' << text << "\" reads as " << ours << ", std " << theirs;
    }
}

// The shortest fixed text can be long: 5e-324 takes 326 characters ("0.", 323 zeros and the 5),
// and the largest double has 309 digits. 400 holds either, with a sign.
std::string stdFixed(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// The error code is checked here, so a failed write is reported as such and not just as a text
// that differs.
std::string ourFixed(double v) {
    char buf[400];
    const auto r = portable::toCharsFixed(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(NumberTextTest, ParsesEveryTextAsStdDoes) {
    // The grammar's edges: signs, points, exponents, words, what stops the reading, and the range.
    const std::vector<std::string> edges = {"",
                                            "-",
                                            "+1",
                                            " 1",
                                            "1 ",
                                            ".",
                                            "-.",
                                            ".5",
                                            "5.",
                                            "-0",
                                            "0",
                                            "007",
                                            "1e",
                                            "1e+",
                                            "1e-2",
                                            "1E5",
                                            "1e+5x",
                                            "1.5abc",
                                            "0x10",
                                            "0x1p3",
                                            "inf",
                                            "-INF",
                                            "Infinity",
                                            "infinit",
                                            "nan",
                                            "-nan",
                                            "NaN(123)",
                                            "nan(",
                                            "nan(ab_1)",
                                            "1e38",
                                            "3.4028235e38",
                                            "3.5e38",
                                            "1e39",
                                            "1e-38",
                                            "1.17549435e-38",
                                            "1e-45",
                                            "1e-46",
                                            "1e308",
                                            "1.8e308",
                                            "1e-320",
                                            "4.9e-324",
                                            "1e-400",
                                            "1e400",
                                            "123456789012345678901234567890",
                                            "0.000000000000000000000000000001",
                                            "9.999999999999999e22",
                                            "1|2",
                                            "2.5e-3|1"};
    // Each text is read as both types because the range differs: "1e39" is too large for a float
    // but an ordinary double. Several must stop early: "1e+" reads as 1 and stops before the e,
    // and "0x10" reads as 0 and stops before the x.
    for (const std::string& t : edges) {
        expectSameParse<float>(t);
        expectSameParse<double>(t);
    }
}

TEST(NumberTextTest, ReadsTheSavedTextsAsStdDoes) {
    // Bike stats and settings are saved as "%.7g" floats; seconds flags are plain decimals.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-1e6f, 1e6f);
    char buf[64];
    for (int i = 0; i < 4000; ++i) {
        // Odd rounds take values from 0 to 1, even ones values up to a million either way, so both
        // plain and exponent forms of %g turn up.
        const float f = i % 2 ? unit(rng) : wide(rng);
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
        expectSameParse<float>(buf);
        // Nine digits are enough to name every float exactly, so these texts sit right at the
        // float they came from; seven digits may fall between two.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
        expectSameParse<float>(buf);
        // The digits after the point are not padded: 41 gives "41.517" and 28 gives "28.36", so
        // their count varies.
        std::snprintf(buf, sizeof buf, "%d.%d", i, i * 37 % 1000);
        expectSameParse<double>(buf);
    }
}

TEST(NumberTextTest, WritesTheShortestFixedTextAsStdDoes) {
    // Distances in km are hundredths of a metre count; then every kind of double.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.5,
                                  1.0,
                                  12.5,
                                  1e-7,
                                  123456.789,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Every hundredth from 0 to 199.99, then a few near the top of the int range, such as
    // 21474836.47.
    for (int n = 0; n < 20000; ++n) values.push_back(static_cast<double>(n) / 100.0);
    for (int n : {2147483647, 2147483600, 99999999, 100000001})
        values.push_back(static_cast<double>(n) / 100.0);
    // Powers of two from the smallest subnormal upward. The double below a power of two is usually
    // half as far away as the one above, an edge where shortest-digit code easily picks a wrong
    // last digit.
    for (int k = -1074; k <= 1023; k += 7) values.push_back(std::ldexp(1.0, k));
    std::mt19937_64 rng(26);
    // Random bit patterns spread over all exponents, unlike a uniform draw. Patterns that are
    // infinite or NaN are skipped, and looping on the size keeps the total at 40000 despite them.
    while (values.size() < 40000) {
        const std::uint64_t bits = rng();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values) EXPECT_EQ(ourFixed(v), stdFixed(v)) << v;

    // "12.25" needs five characters and the buffer has four, so this must come back as an error
    // and not as a shortened number.
    char small[4];
    EXPECT_EQ(portable::toCharsFixed(small, small + sizeof small, 12.25).ec, std::errc::value_too_large);
}

TEST(NumberTextTest, WritesTextsOfAPrecisionAsStdDoes) {
    // The race's distance label is "%.15g" of a value rounded to hundredths.
    std::vector<double> values = {
        0.0,         -0.0, 1e-5,          0.1,  2.675,
        1e15,        1e16, 123456789.125, -3.5, std::numeric_limits<double>::infinity(),
        std::nan("")};
    // Whole hundredths, as the label uses: n = 3 gives 11.1, rounded to 11, then 0.11.
    for (int n = 0; n < 5000; ++n) values.push_back(std::nearbyint(n * 3.7) / 100.0);
    for (double v : values) {
        for (auto format :
             {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            // Low precisions force rounding on the exact binary value: 2.675 is stored slightly
            // below itself, so two fixed decimals give 2.67. At 17 the digits go past the shortest
            // form and show that stored value.
            for (int precision : {0, 2, 6, 15, 17}) {
                // Ample for these values: the longest, 1e16 in fixed form with 17 decimals, takes
                // 35 characters.
                char a[512], b[512];
                const auto ra = portable::toChars(a, a + sizeof a, v, format, precision);
                const auto rb = std::to_chars(b, b + sizeof b, v, format, precision);
                EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << v << " precision " << precision;
            }
        }
    }
}

}  // namespace
}  // namespace engine
