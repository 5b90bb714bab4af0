// The library browser's decisions: the folders it offers, the file
// dialog's types, what a typed prefix selects, which item a call decides
// on, and the hand-overs: delete, open in the main program, the delivered
// part's angle.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "homefiles/init_param_file.h"
#include "libmanager/library_browser.h"
#include "libmanager/library_files.h"
#include "library_fixture.h"
#include "platform/home.h"
#include "platform/ui.h"

namespace libmanager_test {
namespace {

namespace fs = std::filesystem;
using libmanager::DeleteResult;
using listcommon::testing::MakeLine;

// Writes a fixed field as a file might hold it. A text as long as the field fills it with no
// closing NUL, which is how the tests make entries that do not end inside their field; a longer
// text is cut.
void SetField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size));
}

TEST(LibraryFolders, OnlyEntriesEndingInsideTheirFieldsAndAtMostAHundred) {
    // On the heap, since the table has two fields of 100 bytes for each entry.
    auto paths = std::make_unique<LPATH>();
    // More than the hundred that may be used, so the count itself must be cut.
    paths->count = 250;
    for (int i = 0; i < kLibraryEntryCount; ++i) {
        SetField(paths->folder[i], 100, "/lib/" + std::to_string(i));
        SetField(paths->name[i], 100, "title" + std::to_string(i));
    }
    SetField(paths->folder[1], 100, std::string(100, 'x'));  // no NUL inside
    SetField(paths->name[2], 100, std::string(100, 'y'));
    SetField(paths->folder[3], 100, "");
    SetField(paths->current, 100, "/lib/7");
    const std::vector<libmanager::LibraryFolder> folders = libmanager::UsableFolders(*paths);
    // Of the first hundred, entry 1 has an endless folder, entry 2 an endless name and entry 3 an
    // empty folder: 100 - 3 = 97.
    ASSERT_EQ(folders.size(), 97u);
    EXPECT_EQ(folders[0].folder, "/lib/0/");
    // The list closes up over the dropped entries, so index 1 holds entry 4. An index here is not
    // an index into the settings table.
    EXPECT_EQ(folders[1].name, "title4");
    EXPECT_EQ(folders.back().folder, "/lib/99/");
    EXPECT_EQ(libmanager::UsableCurrentFolder(*paths), "/lib/7/");
    // The folder is found although "/lib/7" lacks the "/" that the list adds.
    EXPECT_EQ(libmanager::FolderTitle(folders, "/lib/7"), "title7");
    // A folder without an entry serves as its own title, and a typed title without an entry comes
    // back unchanged as the folder.
    EXPECT_EQ(libmanager::FolderTitle(folders, "/else/"), "/else/");
    EXPECT_EQ(libmanager::FolderOfTitle(folders, "title7"), "/lib/7/");
    EXPECT_EQ(libmanager::FolderOfTitle(folders, "/typed"), "/typed");
    SetField(paths->current, 100, std::string(100, 'c'));
    EXPECT_EQ(libmanager::UsableCurrentFolder(*paths), "");
}

TEST(LibraryBrowse, EachTypeHasItsDialogAndTheFolderIsAllUpToTheLastSlash) {
    // The pattern is taken from the item's text, and the filter is the whole item followed by
    // "||".
    const libmanager::BrowseType dxf = libmanager::BrowseTypeOf("DXFﾌｧｲﾙ (*.dxf)");
    EXPECT_EQ(dxf.extension, "dxf");
    EXPECT_EQ(dxf.initial_name, "*.dxf");
    EXPECT_EQ(dxf.filter, "DXFﾌｧｲﾙ (*.dxf)||");
    EXPECT_EQ(libmanager::BrowseTypeOf("P21ﾌｧｲﾙ (*.p21)").filter, "P21ﾌｧｲﾙ (*.p21)||");
    EXPECT_EQ(libmanager::BrowseTypeOf("ZEMﾌｧｲﾙ (*.zem)").initial_name, "*.zem");
    // Names whose extension is not three letters keep their whole folder.
    EXPECT_EQ(libmanager::FolderOfChosenPath("/parts/sink.zem"), "/parts/");
    // The dot in the folder's name is not taken for the start of an extension; the cut is at the
    // last "/".
    EXPECT_EQ(libmanager::FolderOfChosenPath("/parts/a.b/sink"), "/parts/a.b/");
    // Without a "/" there is no folder to return.
    EXPECT_EQ(libmanager::FolderOfChosenPath("sink.zem"), "");
}

TEST(LibraryPrefix, SelectsNineItemsFromTheFirstThatBeginsWithIt) {
    std::vector<std::string> items = {"a1.zem"};
    // AB10 to AB20 take the indexes 1 to 11, and b.zem follows at 12.
    for (int i = 0; i < 11; ++i) items.push_back("AB" + std::to_string(10 + i) + ".zem");
    items.push_back("b.zem");
    const std::vector<int> nine = libmanager::PrefixSelection(items, "ab", false);
    // Eleven items match but nine are chosen. The prefix is in small letters and the items in
    // capitals, so case does not count.
    EXPECT_EQ(nine, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(libmanager::PrefixSelection(items, "ab", true), std::vector<int>{1});
    // The first match is the last item, and the selection ends with the list instead of running
    // past it.
    EXPECT_EQ(libmanager::PrefixSelection(items, "b", false), std::vector<int>{12});
    EXPECT_TRUE(libmanager::PrefixSelection(items, "c", false).empty());
    // An empty prefix would begin every name, so it is treated as no match.
    EXPECT_TRUE(libmanager::PrefixSelection(items, "", false).empty());
}

TEST(LibraryCall, TheNameIsLookedForFromEightAboveTheCaretDownToIt) {
    const std::vector<std::string> items = {"a.zem", "b.zem", "c.zem", "d.zem", "e.zem"};
    struct Case {
        int caret;
        const char* name;
        bool single;
        bool matched;
        // The index of the item to load, or -1 for none. It is set even without a match, so a
        // caller must look at matched as well.
        int load;
    };
    // The caret is at item 3. With nine cells b.zem is found at 1; with one cell just item 3 is
    // compared, so the same name fails and the caret's own item is given. A caret of -1 gives
    // nothing to load.
    const Case cases[] = {
        {3, "b.zem", false, true, 1},   // items -5 to 3: only the existing ones count
        {3, "e.zem", false, false, 3},  // below the caret: no match, the caret's drawing
        {3, "d.zem", true, true, 3},
        {3, "b.zem", true, false, 3},
        {-1, "a.zem", false, false, -1},
    };
    for (const Case& c : cases) {
        const libmanager::CallChoice choice = libmanager::ChooseCalledItem(items, c.caret, c.name, c.single);
        EXPECT_EQ(choice.matched, c.matched) << c.caret << c.name;
        EXPECT_EQ(choice.load, c.load) << c.caret << c.name;
    }
}

TEST(LibraryDelivery, TheCallResultCarriesTheHeldDegreesAsRadiansAndTheRestAsHeld) {
    B_LIBRARY held{};
    held.angle = 90;
    held.scale_x = 2;
    std::strcpy(held.name, "sink1.zem");
    const DDE_BUF record = libmanager::CallResult(held);
    // 478 is the 16 bytes of the head and 462 of payload.
    EXPECT_EQ(record.length, 478);
    EXPECT_EQ(record.command, 700);
    EXPECT_EQ(record.code, 947);
    EXPECT_EQ(record.kind, 22);
    B_LIBRARY sent{};
    std::memcpy(&sent, record.payload, sizeof sent);
    EXPECT_NEAR(Val(sent.angle), 1.5707963267949, 1e-13);
    EXPECT_EQ(Val(sent.scale_x), 2.0);
    EXPECT_STREQ(sent.name, "sink1.zem");
    // The conversion is done on a copy: converting the held block would turn its degrees into
    // radians again at the next call.
    EXPECT_EQ(Val(held.angle), 90.0);
}

TEST(LibraryA1, TheExtentFitsEightFortyOneByFiveNinetyFour) {
    // The smaller ratio decides: 841 / 1682 = 0.5 and 594 / 594 = 1, so 0.5.
    EXPECT_DOUBLE_EQ(libmanager::A1Scale(1682, 594), 0.5);
    EXPECT_DOUBLE_EQ(libmanager::A1Scale(841, 297), 1.0);
    // The sign is dropped, 841 / 100 = 8.41, and a height of zero sets no limit instead of being
    // divided by.
    EXPECT_DOUBLE_EQ(libmanager::A1Scale(-100, 0), 8.41);
}

// Adds a library folder and an empty message record to the drawing fixture; the tests count
// messages, so earlier ones must be gone.
class LibraryBrowserTest : public LibraryDrawingTest {
protected:
    void SetUp() override {
        LibraryDrawingTest::SetUp();
        ClearUiRecord();
        library = LibraryFolder("browser");
        ASSERT_FALSE(library.empty());
    }
    std::string library;
};

TEST_F(LibraryBrowserTest, TheSettingsFilesFoldersAreReadWithTheirCountCut) {
    const std::string path = init_param::HomePath();
    init_param::Image image;
    ASSERT_EQ(init_param::Read(path, &image), init_param::ReadResult::kRead);
    image.lpath.count = 250;
    ASSERT_TRUE(init_param::Write(path, image));
    // A value neither in the file nor expected, so that the 100 can come from nowhere but the
    // reading.
    CZemInfo::b_lpath.count = 3;
    ASSERT_TRUE(libmanager::ReadLibraryFolders());
    EXPECT_EQ(Val(CZemInfo::b_lpath.count), 100);
}

TEST_F(LibraryBrowserTest, OnlyARegularFileOfTheFolderIsDeletedAndOnlyAfterTheQuestion) {
    std::ofstream(library + "sink.zem") << "part";
    // A folder with a part's ending, and below a link to a file that exists: both look like parts
    // by name but are not regular files.
    fs::create_directories(library + "sub.zem");
    fs::create_directories(library + "other");
    std::ofstream(library + "other/kept.zem") << "elsewhere";
    fs::create_symlink(library + "other/kept.zem", library + "link.zem");

    PresetMessageBoxAnswers({IDNO});
    EXPECT_EQ(libmanager::DeleteLibraryFile(library, "sink.zem", kNoWindow), DeleteResult::kDeclined);
    EXPECT_TRUE(fs::exists(library + "sink.zem"));
    ASSERT_EQ(UiRecord().size(), 1u);
    EXPECT_EQ(UiRecord()[0].text, libmanager::DeleteQuestion(library + "sink.zem"));

    // In turn a link, a folder, a path that leaves the folder and comes back, a path into a
    // subfolder, a missing file and no name. The refusal comes before any question, so no answer
    // is preset.
    for (const char* name : {"link.zem", "sub.zem", "../browser/sink.zem", "other/kept.zem", "none.zem", ""}) {
        EXPECT_EQ(libmanager::DeleteLibraryFile(library, name, kNoWindow), DeleteResult::kRefused) << name;
    }
    EXPECT_EQ(UiRecord().size(), 1u) << "nothing refused is asked about";
    EXPECT_TRUE(fs::exists(library + "other/kept.zem"));

    PresetMessageBoxAnswers({IDYES});
    EXPECT_EQ(libmanager::DeleteLibraryFile(library, "sink.zem", kNoWindow), DeleteResult::kDeleted);
    EXPECT_FALSE(fs::exists(library + "sink.zem"));
}

TEST_F(LibraryBrowserTest, ADxfPartOpensAsANativeA1DrawingInTheConvertedFolder) {
    // A native file needs no conversion, so its own path is returned.
    EXPECT_EQ(libmanager::OpenHandOverPath(library, "sink.zem", kNoWindow), library + "sink.zem");

    // The test writes no plan.DXF; what is saved is the drawing in the lists. Its extent of 1682 x
    // 594 gives the scale 0.5 checked below.
    AddLines({MakeLine(0, 0, 0, 1682, 0), MakeLine(0, 0, 0, 0, 594)});
    std::string chg;
    ASSERT_TRUE(HomePath("CHGFILE\\", &chg));
    // A file left by an earlier run would bring up the overwrite question.
    fs::remove(chg + "plan.zem");
    EXPECT_EQ(libmanager::OpenHandOverPath(library, "plan.DXF", kNoWindow), chg + "plan.zem");
    EXPECT_TRUE(UiRecord().empty());
    EXPECT_DOUBLE_EQ(Val(CZemInfo::_tbl->group[0].scale_x), 0.5);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.grid_x), 20);
    EXPECT_STREQ(CZemInfo::_tbl->head.drawing.paper, "A1");

    // A drawing of that name is replaced only after the question.
    std::ofstream(chg + "plan.zem", std::ios::trunc) << "mine";
    PresetMessageBoxAnswers({IDNO});
    EXPECT_EQ(libmanager::OpenHandOverPath(library, "plan.dxf", kNoWindow), "");
    std::ifstream in(chg + "plan.zem");
    std::string held;
    in >> held;
    // After "no" the result is an empty path and the file keeps its old content.
    EXPECT_EQ(held, "mine");
    ASSERT_EQ(UiRecord().size(), 1u);
    EXPECT_EQ(UiRecord()[0].text, libmanager::kOverwriteQuestion);
}

TEST_F(LibraryBrowserTest, TheRecordCountSeesAnEmptyDrawing) {
    // Asked first on the untouched fixture, so that the 1 below is the added line alone.
    EXPECT_EQ(libmanager::DrawingRecords(), 0);
    AddLines({MakeLine(0, 0, 0, 1, 1)});
    EXPECT_EQ(libmanager::DrawingRecords(), 1);
}

}  // namespace
}  // namespace libmanager_test
