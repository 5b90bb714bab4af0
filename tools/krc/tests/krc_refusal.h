// The resource compiler's tests: a refused input, the line it names and a
// part of what it says.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "krc.h"

struct KrcRefusal {
    std::string text;
    int line;
    const char* says;
};

template <size_t N>
void ExpectRefusals(const KrcRefusal (&cases)[N]) {
    for (const KrcRefusal& c : cases) {
        krc::Module module;
        krc::Error error;
        EXPECT_FALSE(krc::Parse(c.text, &module, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << "\n" << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << "\n" << error.message;
    }
}
