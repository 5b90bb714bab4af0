// Paths between the system's CP932 and the disk's UTF-8: the conversion
// itself, and the file layer's calls with Japanese names checked against
// what the operating system holds.
#include "platform/os_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "disk_files.h"
#include "platform/file.h"

namespace fs = std::filesystem;

namespace {

// Narrow literals are CP932 here; u8 literals stay UTF-8.
std::string Utf8(const char* text) { return text; }


std::vector<std::string> Listed(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    EXPECT_TRUE(ListDirectory(folder.c_str(), "*", &entries));
    std::vector<std::string> names;
    for (const DirectoryEntry& e : entries) names.push_back(e.name);
    return names;
}

// A system name and the name the disk holds for it.
struct Name {
    const char* system;
    std::string os;
};

// Characters a drawing's name holds: kanji, half-width kana (one byte in
// CP932), and a character whose second byte is a backslash.
const Name kJapanese[] = {
    {"図面 東棟.zem", Utf8(u8"図面 東棟.zem")},
    {"ｶﾅ図.zem", Utf8(u8"ｶﾅ図.zem")},
    {"ソ表.zem", Utf8(u8"ソ表.zem")},
};

TEST(OsPathTest, TurnsSystemPathsIntoTheDisksFormAndBack) {
    const Name cases[] = {
        {"/tmp/plan-1.zem", "/tmp/plan-1.zem"},
        {"/data/図面/東棟.zem", Utf8(u8"/data/図面/東棟.zem")},
        {"/data/ｶﾅ", Utf8(u8"/data/ｶﾅ")},
        {"/data/ソ表\\x", Utf8(u8"/data/ソ表\\x")},
        // Bytes CP932 does not define, and a lead byte without its second
        // byte: passed on as they are.
        {"/data/plan-\xFD.zem", "/data/plan-\xFD.zem"},
        {"/data/plan\x81", "/data/plan\x81"},
    };
    for (const Name& c : cases) {
        SCOPED_TRACE(c.os);
        EXPECT_EQ(OsPath(c.system).str(), c.os);
        EXPECT_EQ(OsPath(std::string(c.system)).str(), c.os) << "a path made on the spot";
        std::string back;
        EXPECT_TRUE(SystemPathFromOs(c.os, &back));
        EXPECT_EQ(back, c.system);
    }
    // ASCII is handed on without a copy.
    const char* ascii = "/tmp/plan.zem";
    EXPECT_EQ(OsPath(ascii).c_str(), ascii);
}

TEST(OsPathTest, ADiskNameNoSystemPathStandsForIsRefused) {
    // CP932 has neither é nor the euro sign, and their UTF-8 bytes read as
    // CP932 are other characters, whose form on the disk is not these bytes.
    for (const std::string& os : {Utf8(u8"/data/plan-é.zem"), Utf8(u8"/data/€.zem")}) {
        std::string system;
        EXPECT_FALSE(SystemPathFromOs(os, &system)) << os;
    }
}

class OsPathFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("KORVO_TEST_TMP");
        const fs::path base = root != nullptr && *root != '\0' ? fs::path(root) : fs::temp_directory_path();
        fs::create_directories(base);
        std::string pattern = (base / "ospath-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern + "/";  // ASCII: the same in both forms
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_;
};

// Every call of the file layer with a Japanese name reaches the file the
// disk holds under that name's UTF-8, and nothing is left under CP932's
// bytes or as a temporary.
TEST_F(OsPathFileTest, TheFileLayerKeepsJapaneseNamesInUtf8OnTheDisk) {
    for (const Name& n : kJapanese) {
        SCOPED_TRACE(n.os);
        const std::string path = dir_ + n.system;
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            file.Write("first", 5);
        }
        EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{n.os});
        EXPECT_TRUE(FileExists(path.c_str()));
        FileStatus status;
        ASSERT_TRUE(GetFileStatus(path.c_str(), &status));
        EXPECT_EQ(status.size, 5u);

        // An atomic save keeping the backup, then read back.
        const std::string backup = dir_ + "控え-" + n.system;
        CAtomicFile save;
        ASSERT_TRUE(save.Open(path.c_str(), backup.c_str()));
        save.File().Write("second", 6);
        ASSERT_TRUE(save.Commit()) << save.LastError().what();
        EXPECT_EQ(ReadText(dir_ + n.os), "second");
        EXPECT_EQ(ReadText(dir_ + Utf8(u8"控え-") + n.os), "first");
        CFile read;
        ASSERT_TRUE(read.Open(path.c_str(), CFile::modeRead));
        char text[8] = {};
        EXPECT_EQ(read.Read(text, sizeof text), 6u);
        read.Close();

        // Copied into a new folder, renamed there, listed, deleted.
        const std::string folder = dir_ + "写し/" + n.system + ".d";
        ASSERT_TRUE(CreateDirectories(folder.c_str()));
        EXPECT_TRUE(DirectoryExists(folder.c_str()));
        const std::string copy = folder + "/" + n.system, moved = folder + "/移動";
        ASSERT_TRUE(CopyFile(path.c_str(), copy.c_str(), TRUE));
        EXPECT_FALSE(CopyFile(path.c_str(), copy.c_str(), TRUE)) << "the copy exists";
        ASSERT_TRUE(MoveFile(copy.c_str(), moved.c_str()));
        const std::string osFolder = dir_ + Utf8(u8"写し/") + n.os + ".d";
        EXPECT_EQ(NamesIn(osFolder), std::vector<std::string>{Utf8(u8"移動")});
        EXPECT_EQ(Listed(folder), std::vector<std::string>{"移動"});
        EXPECT_TRUE(DeleteFile(moved.c_str()));
        EXPECT_TRUE(RemoveDirectory(folder.c_str()));
        EXPECT_TRUE(RemoveDirectory((dir_ + "写し").c_str()));

        EXPECT_TRUE(DeleteFile(path.c_str()));
        EXPECT_TRUE(DeleteFile(backup.c_str()));
        EXPECT_TRUE(NamesIn(dir_).empty());
    }
}

// A folder as another program left it: names in UTF-8 are listed in
// CP932 and open by that name, a name CP932 cannot hold is left out, and
// bytes that are neither UTF-8 nor CP932 are listed and open as they are.
TEST_F(OsPathFileTest, AListingAnswersTheSystemsNamesOfWhatTheDiskHolds) {
    const std::string invalid = "plan-\xFD.zem";
    for (const std::string& os : {Utf8(u8"図面.zem"), Utf8(u8"plan-é.zem"), invalid, std::string("a.zem")})
        std::ofstream(dir_ + os) << os;
    fs::create_directory(dir_ + Utf8(u8"東棟"));

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(dir_.c_str(), "*", &entries));
    std::vector<std::pair<std::string, BOOL>> found;
    for (const DirectoryEntry& e : entries) found.emplace_back(e.name, e.isDirectory);
    const std::vector<std::pair<std::string, BOOL>> expected = {
        {"a.zem", FALSE}, {invalid, FALSE}, {"図面.zem", FALSE}, {"東棟", TRUE}};
    std::vector<std::pair<std::string, BOOL>> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(found, sorted);

    // A pattern compares the system's characters: "?" is one kanji.
    ASSERT_TRUE(ListDirectory(dir_.c_str(), "??.zem", &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "図面.zem");

    for (const std::string& name : {std::string("図面.zem"), invalid}) {
        CFile file;
        ASSERT_TRUE(file.Open((dir_ + name).c_str(), CFile::modeRead)) << name;
        EXPECT_EQ(file.GetLength(), name == invalid ? invalid.size() : Utf8(u8"図面.zem").size());
    }
}

// What a save killed before its end left beside a Japanese-named drawing
// goes at the next save of it, and a long Japanese name, whose UTF-8 is
// half as long again, still gets its temporary within the name limit.
TEST_F(OsPathFileTest, SavesOfJapaneseNamesCleanUpAndFitTheNameLimit) {
    const std::string target = dir_ + "図面.zem";
    const std::string left = "." + Utf8(u8"図面.zem") + ".999999999.0.1f.tmp";
    std::ofstream(dir_ + left) << "half";
    EXPECT_EQ(RemoveLeftoverTemporaries(target.c_str()), 1);
    EXPECT_TRUE(NamesIn(dir_).empty());

    std::string longName;
    for (int i = 0; i < 80; ++i) longName += "図";  // 160 bytes; 240 on the disk
    const std::string path = dir_ + longName;
    CAtomicFile save;
    ASSERT_TRUE(save.Open(path.c_str())) << save.LastError().what();
    save.File().Write("x", 1);
    ASSERT_TRUE(save.Commit()) << save.LastError().what();
    EXPECT_TRUE(FileExists(path.c_str()));
    EXPECT_EQ(NamesIn(dir_).size(), 1u);
}

}  // namespace
