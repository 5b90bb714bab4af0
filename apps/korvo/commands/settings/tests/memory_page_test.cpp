// "メモリ調整" (263) in a sheet of its own: what it shows for missing,
// short and unusable files (the stores' defaults), the values written as
// the stores read them, a group refused for 150, 0, a negative value, a
// text and a value beyond the stores' bound (its file kept, the refusal
// said), Cancel and a tab never opened.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "options_page_fixture.h"
#include "platform/home.h"
#include "settings/memory_page.h"
#include "singleset/singleset.h"

namespace {

namespace fs = std::filesystem;

// Builds a file image byte by byte, lowest byte first, so the result does not depend on the
// machine's own byte order. 200 becomes C8 00 00 00. The cast to unsigned comes before the shifts,
// so a negative value gives its two's complement bytes: -100 becomes 9C FF FF FF.
std::string Values(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>(u >> (8 * b));
    }
    return bytes;
}

// Six values make 24 bytes here and the eight below make 32. No value repeats within a file, so an
// edit tied to the wrong slot changes the compared text or bytes.
const std::string kSingleBefore = Values({200, 300, 400, 500, 600, 700});
const std::string kDisplayBefore = Values({100, 200, 300, 400, 500, 600, 700, 800});

class MemoryPageTest : public OptionsPageTest {
protected:
    // Each test starts with both files present and usable; a test about a missing or unusable file
    // removes or overwrites them itself.
    void SetUp() override {
        OptionsPageTest::SetUp();
        SetMessageBoxHook(nullptr);  // headless boxes, recorded, never waiting
        ASSERT_TRUE(HomePath(CMemory::kSingleFile, &single_path));
        ASSERT_TRUE(HomePath(CMemory::kDisplayFile, &display_path));
        Put(single_path, kSingleBefore);
        Put(display_path, kDisplayBefore);
    }
    void TearDown() override {
        fs::remove(single_path);
        fs::remove(display_path);
        OptionsPageTest::TearDown();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next line can already read the file. Truncation matters when a shorter image
        // replaces a longer one.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The fourteen edits' texts, display group first.
    static std::string Shown(CDialog& page) {
        std::string out;
        // Edits 106 to 113 are the eight display values and 114 to 119 the six single ones. A
        // space also follows the last value, which is why the expected strings end in one.
        for (int id = 106; id <= 119; ++id) out += DialogItemText(page, id) + (id == 113 ? " | " : " ");
        return out;
    }
    std::string ShownByNewPage() {
        CMemory page;
        std::string shown;
        EXPECT_EQ(RunSheet(page, [&](CDialog& p) { shown = Shown(p); }, false), IDCANCEL);
        return shown;
    }
    // The apply's message; empty when it passed.
    static std::string Applied(COptionsPage& page) {
        ClearUiRecord();
        bool done = false;
        // The apply returns 1 even when a group is refused; only `done` and the recorded message
        // tell a refusal from a success.
        EXPECT_EQ(ApplyPage(page, &done), 1);
        const std::vector<std::string> messages = Messages();
        EXPECT_EQ(done, messages.empty());
        return messages.empty() ? std::string() : messages.back();
    }
    std::string single_path;
    std::string display_path;
};

TEST_F(MemoryPageTest, ShowsTheFilesOrWhatTheStoresWouldUseInstead) {
    const std::string defaults =
        "10000 10000 10000 10000 10000 10000 10000 10000 | 10000 30000 30000 10000 10000 10000 ";
    EXPECT_EQ(ShownByNewPage(), "100 200 300 400 500 600 700 800 | 200 300 400 500 600 700 ");
    fs::remove(single_path);
    fs::remove(display_path);
    EXPECT_EQ(ShownByNewPage(), defaults) << "missing files";
    // 20 of the 24 bytes hold five whole values. The page must then show all six defaults, not the
    // five values with one default behind them.
    Put(single_path, kSingleBefore.substr(0, 20));
    // 850 is no multiple of 100, and this one value turns the whole display group back to its
    // defaults.
    Put(display_path, Values({100, 200, 300, 400, 500, 600, 700, 850}));
    EXPECT_EQ(ShownByNewPage(), defaults) << "a short file, a value the store cannot page";
    // The curves are the page's own: the store takes the file all the same,
    // and the page shows what it holds.
    Put(single_path, Values({200, 300, 400, 500, 0, 700}));
    Put(display_path, kDisplayBefore);
    EXPECT_EQ(ShownByNewPage(), "100 200 300 400 500 600 700 800 | 200 300 400 500 0 700 ");
}

TEST_F(MemoryPageTest, AGroupIsWrittenOnlyWhenEveryValueIsOneTheStoreCanPage) {
    struct Case {
        const char* what;
        int edit;
        const char* text;
        bool singleWritten;
        bool displayWritten;
    };
    // 0, -100 and 3276800 are multiples of 100, so they are refused for their range and not for
    // the step that refuses 150. 3276700 and 3276800 lie one step apart on either side of the
    // bound.
    const Case cases[] = {
        {"valid values: both written", 106, "20000", true, true},
        {"150", 107, "150", true, false},
        {"0", 115, "0", false, true},
        {"a negative value", 114, "-100", false, true},
        {"a text", 118, "abc", false, true},
        {"a number with a text behind it", 111, "100x", true, false},
        {"beyond the bound", 110, "3276800", true, false},
        {"the bound itself", 119, "3276700", true, true},
        {"beyond int32", 113, "99999999999", true, false},
        {"blanks around a number", 112, " 900 ", true, true},
    };
    const int32_t singleLines = CSingleList::L_SMAX;
    for (const Case& c : cases) {
        // Both files are put back for each case, since an earlier case may have rewritten one, and
        // a refused group is compared with these very bytes.
        Put(single_path, kSingleBefore);
        Put(display_path, kDisplayBefore);
        CMemory page;
        // The sheet closes with OK even for a text that will be refused; the check comes with the
        // apply below.
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Type(p, c.edit, c.text); }), IDOK) << c.what;
        const std::string message = Applied(page);
        std::vector<int32_t> single = {200, 300, 400, 500, 600, 700};
        std::vector<int32_t> display = {100, 200, 300, 400, 500, 600, 700, 800};
        // atoll skips leading blanks and stops at the first character that is no digit, so " 900 "
        // gives 900. For refused texts the result goes unused, because the comparison then takes
        // the bytes from before.
        const int32_t typed = static_cast<int32_t>(std::atoll(c.text));
        // The edit's id gives the slot: 119 is single[5] and 107 is display[1].
        if (c.edit >= 114) single[c.edit - 114] = typed;
        else display[c.edit - 106] = typed;
        EXPECT_EQ(Slurp(single_path), c.singleWritten ? Values(single) : kSingleBefore) << c.what;
        EXPECT_EQ(Slurp(display_path), c.displayWritten ? Values(display) : kDisplayBefore) << c.what;
        // Checked in both directions: the refusal must appear when the group was kept back and
        // must be absent when it was written.
        EXPECT_EQ(message.find(CMemory::kSingleRefused) != std::string::npos, !c.singleWritten) << c.what;
        EXPECT_EQ(message.find(CMemory::kDisplayRefused) != std::string::npos, !c.displayWritten) << c.what;
    }
    // The running store keeps the sizes it started with.
    EXPECT_EQ(CSingleList::L_SMAX, singleLines);
}

TEST_F(MemoryPageTest, CancelWritesNothingAndAnUnopenedTabWritesWhatItRead) {
    {
        CMemory page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Type(p, 106, "900"); }, false), IDCANCEL);
    }
    EXPECT_EQ(Slurp(single_path), kSingleBefore);
    EXPECT_EQ(Slurp(display_path), kDisplayBefore);
    // The file goes before the page is constructed, so the page holds the defaults when it is
    // applied without ever having had a window.
    fs::remove(single_path);
    CMemory unopened;
    EXPECT_EQ(Applied(unopened), "");
    EXPECT_EQ(Slurp(single_path), Values({10000, 30000, 30000, 10000, 10000, 10000})) << "the defaults it showed";
    EXPECT_EQ(Slurp(display_path), kDisplayBefore);
}

TEST_F(MemoryPageTest, AFileThatCannotBeWrittenIsNamed) {
    fs::remove(display_path);
    // A directory at the file's path makes opening it for writing fail whatever rights the test
    // runs with, which permission bits would not do for root.
    fs::create_directories(display_path);
    CMemory page;
    const std::string message = Applied(page);
    EXPECT_NE(message.find(CMemory::kDisplayFile), std::string::npos) << message;
    EXPECT_EQ(message.find(CMemory::kSingleFile), std::string::npos) << message;
    EXPECT_EQ(Slurp(single_path), kSingleBefore);
    fs::remove_all(display_path);
}

}  // namespace
