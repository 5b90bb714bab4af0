// The home folder taken from the registry's "_dir" value: stored with its
// separator when it fits the 100-byte field, refused clearly otherwise.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "state_probe.h"

namespace {

// Writes "_dir" values to the registry, runs SetHomeDir on them and checks its answer, the state
// and the text GetHomeDir copies out. The home state is static and is read only once, so a test
// must forget it through ZemInfoStateProbe before a new value counts. The fixture does this around
// each test, then removes the value and reads the folder again for the tests that follow.
constexpr char kKey[] = "Software\\TEMBROVA\\KORVO\\5.0";

void SetDirValue(DWORD type, const std::string& data) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              0);
    // The size counts the closing zero, so "/first" is written as 7 bytes and the empty value as a
    // single zero byte.
    ASSERT_EQ(RegSetValueEx(key, "_dir", 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                            static_cast<DWORD>(data.size() + 1)),
              0);
    RegCloseKey(key);
}

void DeleteDirValue() {
    HKEY key = 0;
    // Without the key there is no value to delete, so the helper also works when nothing was
    // written.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key) != 0) return;
    RegDeleteValue(key, "_dir");
    RegCloseKey(key);
}

class HomeDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        CZemInfo made;  // the first object of the process reads the folder itself
        // Must follow the object: if that is the first of the process, its own reading marks the
        // folder as read, and the test's SetHomeDir would answer 0.
        ZemInfoStateProbe::ForgetHomeDir();
    }
    void TearDown() override {
        DeleteDirValue();
        ZemInfoStateProbe::ForgetHomeDir();
        ZemInfoStateProbe::SetHomeDir();
    }
};

struct HomeCase {
    const char* label;
    std::string value;
    int result;
    CZemInfo::HomeDirState state;
    std::string stored;  // what GetHomeDir gives
};

// Builds exactly `length` characters: a slash, length - 2 times 'h', and `last`. The length must
// be at least 2, as the unsigned subtraction would wrap.
std::string Folder(size_t length, char last) { return "/" + std::string(length - 2, 'h') + last; }

// The 100-byte field holds 99 characters and a zero: 98 plus a separator just fit, 99 fit only
// when the last is already a separator.
const HomeCase kHomeCases[] = {
    {"plain folder gets its separator", "/srv/korvo", 1, CZemInfo::kHomeDirKnown, "/srv/korvo/"},
    {"slash kept", "/srv/korvo/", 1, CZemInfo::kHomeDirKnown, "/srv/korvo/"},
    {"backslash kept", "C:\\KORVO\\", 1, CZemInfo::kHomeDirKnown, "C:\\KORVO\\"},
    // "ソ" ends in the byte 0x5C, which is no separator.
    {"trail byte is no separator", "/srv/\x83\x5C", 1, CZemInfo::kHomeDirKnown,
     "/srv/\x83\x5C/"},
    {"98 characters and separator fit", Folder(98, 'h'), 1, CZemInfo::kHomeDirKnown,
     Folder(98, 'h') + "/"},
    {"99 characters with separator fit", Folder(99, '/'), 1, CZemInfo::kHomeDirKnown,
     Folder(99, '/')},
    {"99 characters and separator are too long", Folder(99, 'h'), 0, CZemInfo::kHomeDirTooLong, ""},
    {"300 characters are too long", Folder(300, '/'), 0, CZemInfo::kHomeDirTooLong, ""},
    {"empty value is missing", "", 0, CZemInfo::kHomeDirMissing, ""},
};

TEST_F(HomeDirTest, StoresAFittingFolderAndRefusesTheRest) {
    for (const HomeCase& c : kHomeCases) {
        SCOPED_TRACE(c.label);
        SetDirValue(REG_SZ, c.value);
        // Without this the second case would get 0 and still see the first case's folder.
        ZemInfoStateProbe::ForgetHomeDir();
        EXPECT_EQ(ZemInfoStateProbe::SetHomeDir(), c.result);
        EXPECT_EQ(CZemInfo::GetHomeDirState(), c.state);
        char buffer[100];
        // No zero is left in the buffer, so the refused cases read as "" only if GetHomeDir writes
        // the ending itself.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(CZemInfo::GetHomeDir(buffer), c.result);
        EXPECT_EQ(std::string(buffer), c.stored);
    }
}

TEST_F(HomeDirTest, AValueThatIsNoTextIsMissing) {
    SetDirValue(REG_BINARY, "/srv/korvo");
    EXPECT_EQ(ZemInfoStateProbe::SetHomeDir(), 0);
    EXPECT_EQ(CZemInfo::GetHomeDirState(), CZemInfo::kHomeDirMissing);
}

TEST_F(HomeDirTest, WithoutAValueTheHomeFolderIsAnswered) {
    DeleteDirValue();
    // An absent value still succeeds, unlike one that is present but empty or of another type.
    EXPECT_EQ(ZemInfoStateProbe::SetHomeDir(), 1);
    char buffer[100];
    EXPECT_EQ(CZemInfo::GetHomeDir(buffer), 1);
    EXPECT_EQ(std::string(buffer), HomeDir());
}

TEST_F(HomeDirTest, RunsOncePerProcess) {
    SetDirValue(REG_SZ, "/first");
    EXPECT_EQ(ZemInfoStateProbe::SetHomeDir(), 1);
    SetDirValue(REG_SZ, "/second");
    EXPECT_EQ(ZemInfoStateProbe::SetHomeDir(), 0);
    char buffer[100];
    CZemInfo::GetHomeDir(buffer);
    EXPECT_STREQ(buffer, "/first/");
}

}  // namespace
