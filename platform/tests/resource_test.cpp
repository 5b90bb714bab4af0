#include "platform/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "ab", "ソ" (0x83 0x5C: its trail byte is a backslash), "c".
const char kMixed[] = "ab\x83\x5C" "c";
const ResString kFirstStrings[] = {{7, kMixed}, {8, "first"}};
const ResString kSecondStrings[] = {{8, "second"}, {9, "only second"}};
const ResMenuItem kMenuItems[] = {{0, MF_POPUP, 0, "File"}};
const ResMenu kMenus[] = {{157, kMenuItems, 1}};

ResourceModule ModuleWith(const ResString* strings, uint32_t count) {
    ResourceModule module{};
    module.name = "test";
    module.strings = strings;
    module.stringCount = count;
    return module;
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        first_ = ModuleWith(kFirstStrings, 2);
        first_.menus = kMenus;
        first_.menuCount = 1;
        second_ = ModuleWith(kSecondStrings, 2);
        RegisterResourceModule(&first_);
        RegisterResourceModule(&second_);
    }
    void TearDown() override {
        UnregisterResourceModule(&first_);
        UnregisterResourceModule(&second_);
    }
    ResourceModule first_{};
    ResourceModule second_{};
};

TEST_F(ResourceTest, LoadStringCutsOnCharacterBoundaryAndTerminates) {
    struct Case {
        UINT id;
        int size;
        std::string expected;
        int copied;
    } cases[] = {
        {7, 6, kMixed, 5},               // whole text and its zero
        {7, 5, "ab\x83\x5C", 4},         // the last one-byte character cut
        {7, 4, "ab", 2},                 // no half of "ソ"
        {7, 3, "ab", 2},
        {7, 1, "", 0},
        {8, 16, "first", 5},             // the module registered first wins
        {9, 16, "only second", 11},
        {10, 16, "", 0},                 // missing
    };
    for (const Case& c : cases) {
        char buffer[17];  // one byte beyond the largest size given
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(c.id, buffer, c.size), c.copied) << c.id << " size " << c.size;
        EXPECT_EQ(std::string(buffer), c.expected) << c.id << " size " << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer: " << c.id << " size " << c.size;
    }
    char untouched = 'x';
    EXPECT_EQ(LoadString(7, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(LoadString(7, nullptr, 8), 0);
}

TEST_F(ResourceTest, RegistrationOrderLookupAndRemoval) {
    RegisterResourceModule(&first_);  // again: still one entry, still first
    ASSERT_NE(FindMenuResource(157), nullptr);
    EXPECT_STREQ(FindMenuResource(157)->items[0].text, "File");
    EXPECT_EQ(FindMenuResource(158), nullptr);
    EXPECT_EQ(FindToolbarResource(157), nullptr);  // other kinds have their own ids
    EXPECT_STREQ(FindStringResource(8)->text, "first");

    UnregisterResourceModule(&first_);
    EXPECT_EQ(FindMenuResource(157), nullptr);
    EXPECT_STREQ(FindStringResource(8)->text, "second");
    UnregisterResourceModule(&first_);  // not registered: nothing happens
    EXPECT_STREQ(FindStringResource(9)->text, "only second");
}

}  // namespace
