#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "geomkit/texts.h"

namespace {

TEST(Cutup, RoundsHalvesAwayFromZero) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {0.49, 0}, {0.5, 1}, {-0.5, -1}, {2.5, 3}, {-2.5, -3}, {-2.4999, -2}, {7.0, 7}, {1e-300, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cutup(c.value), c.expected) << c.value;
}

TEST(Cutup, SaturatesOutsideTheIntRange) {
    EXPECT_EQ(cutup(1e12), INT32_MAX);
    EXPECT_EQ(cutup(-1e12), INT32_MIN);
    EXPECT_EQ(cutup(NAN), 0);
    EXPECT_EQ(cutup(INFINITY), INT32_MAX);
}

struct NumberCase {
    int32_t decimals;
    double value;
    const char* expected;
};

std::string Sform(int32_t decimals, double value) {
    char out[50];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(set_sform(decimals, out, value), 1);
    return out;
}

std::string Sform2(int32_t decimals, double value) {
    char out[50];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(set_sform2(decimals, out, value), 1);
    return out;
}

TEST(SetSform, CutsThenRoundsToTheDecimals) {
    const NumberCase cases[] = {
        {2, 1.2349, "1.23"},  // cut to three decimals first: 1.234
        {2, 1.2371, "1.24"},
        {2, 1.996, "2.00"},  // the fraction carries into the whole part
        {2, 12.0, "12.00"},
        {1, 3.04, "3"},  // a lone ".0" is dropped
        {1, 12.0, "12"},
        {1, 12.5, "12.5"},
        {1, -3.26, "-3.3"},
        {0, 12.5, "13"},
        {20, 1.5, "1.5"},        // out of range acts as one decimal
        {-3, 1.5, "1.5"},
        {8, 0.125, "0.125000"},  // never more than six printed decimals
        {3, 0.0, "0.000"},
        {1, -0.01, "0"},  // no sign on a value that rounds to zero
        // Decimals whose binary form lies a hair below them keep their digits.
        {3, 12.3456, "12.346"},
        {3, 1.2345, "1.235"},
        {2, 0.285, "0.29"},
        {2, 1.005, "1.01"},
        {1, -1.25, "-1.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sform(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

TEST(SetSform, NeverWritesPastFiftyBytes) {
    char out[60];
    std::memset(out, 'x', sizeof out);
    set_sform(2, out, 1e60);
    EXPECT_EQ(std::strlen(out), 49u);
    EXPECT_EQ(out[50], 'x');
}

TEST(SetSform2, GroupsTheWholePartFromAThousandOn) {
    const NumberCase cases[] = {
        {2, 1234.5, "1,234.50"},
        {2, 1234.996, "1,235.00"},
        {2, 9999.996, "10,000.00"},
        {2, -12345.0, "-12345.00"},  // negative values get no separators
        {0, 999.5, "1,000"},
        {0, 1500000, "1,500,000"},
        {1, 999.7, "999.7"},  // rounds to 1000 but has three whole digits
        {1, 999.4, "999.4"},
        {1, 123456.0, "123,456"},
        {-1, 1234567.89, "1,234,567"},  // whole part only
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sform2(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

}  // namespace
