// The library's files: the names a drawing may be saved as and where the
// save goes, the listing by type, loading native and foreign drawings into
// a cell through a scratch file that never stays, refused files that load
// nothing, and the current folder in the settings file.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DxfPort/DxfPort.h"
#include "JwcPort/JwcPort.h"
#include "JwcPort/jwc_records.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "homefiles/init_param_file.h"
#include "libmanager/library_files.h"
#include "objset/objset.h"
#include "partexchange/library_records.h"
#include "library_fixture.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "workset/workset.h"

namespace libmanager_test {
namespace {

namespace fs = std::filesystem;
using libmanager::LibraryType;
using libmanager::SaveResult;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Read in binary, so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so the bytes are written out before the
// next call reads the file.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The record can hold other kinds of entry, so just the message boxes are picked out for counting.
std::vector<std::string> MessagesShown() {
    std::vector<std::string> texts;
    for (const UiRecordEntry& e : UiRecord()) {
        if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
    }
    return texts;
}

// A library folder in the test's own home, with a display list for the
// cell's view.
class LibraryFilesTest : public LibraryDrawingTest {
protected:
    void SetUp() override {
        LibraryDrawingTest::SetUp();
        library = LibraryFolder("library");
        ASSERT_FALSE(library.empty());
        // The running number keeps the view's memory name different from that of the other tests
        // in this process.
        ASSERT_EQ(view.AllocateMemory(("LibraryView." + std::to_string(++views_)).c_str(), 500, 500, 500, 500,
                                      500, 500, 500, 500),
                  1);
        // Last, so that the messages counted by a test are its own.
        ClearUiRecord();
    }
    void TearDown() override {
        // The view is this class's own and is freed before the base class takes down what it set
        // up.
        view.FreeMemory();
        LibraryDrawingTest::TearDown();
    }

    // A part: a frame of 40 x 20 mm with a circle inside.
    void DrawPart() {
        // The extent is 10 to 50 by 10 to 30, so 40 x 20, with its middle at (30, 20). The circle
        // of radius 5 there stays inside and does not change it.
        AddLines({MakeLine(0, 10, 10, 50, 10), MakeLine(0, 50, 10, 50, 30), MakeLine(0, 50, 30, 10, 30),
                  MakeLine(0, 10, 30, 10, 10)});
        AddCircles({MakeCircle(0, 30, 20, 5)});
    }
    static int32_t Lines() { return CSingleList::data.pos.count[kSingleLines]; }

    // The scratch files of conversions still in TEMP.
    static std::vector<std::string> ScratchInTemp() {
        std::vector<std::string> left;
        std::string temp;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(HomePath("TEMP\\", &temp));
        for (const auto& entry : fs::directory_iterator(temp)) {
            // rfind with position 0 tests the beginning of the name alone.
            if (entry.path().filename().string().rfind("libconv.", 0) == 0) left.push_back(entry.path());
        }
        return left;
    }

    // The names in the library folder, as the system spells them.
    std::vector<std::string> Held() const {
        std::vector<DirectoryEntry> entries;
        EXPECT_TRUE(ListDirectory(library.c_str(), "*", &entries));
        std::vector<std::string> names;
        for (const DirectoryEntry& e : entries) names.push_back(e.name);
        return names;
    }

    std::string library;
    CDisplayList view;

private:
    static inline int views_ = 0;
};

// ------------------------------------------------------------------ saving

struct NameCase {
    // One name to save with the answer due and the file it should leave.
    const char* name;
    SaveResult result;
    const char* file;  // what the folder then holds, empty for nothing
};

TEST_F(LibraryFilesTest, ANameIsSavedAsAPlainFileWithTheNativeEnding) {
    // Kept in a variable, since the table below holds just a pointer to its characters.
    const std::string longName(300, 'a');
    // The native ending is recognised in small letters alone: "part1.ZEM" gets a second ending and
    // becomes "part1.ZEM.zem". Refused names must leave the folder empty.
    const NameCase cases[] = {
        {"part1", SaveResult::kSaved, "part1.zem"},
        {"part1.zem", SaveResult::kSaved, "part1.zem"},
        {"part1.ZEM", SaveResult::kSaved, "part1.ZEM.zem"},
        {"../x", SaveResult::kInvalidName, ""},
        {"..", SaveResult::kInvalidName, ""},
        {"", SaveResult::kInvalidName, ""},
        {"sub/x", SaveResult::kInvalidName, ""},
        {"a\\b", SaveResult::kInvalidName, ""},
        {"tab\tname", SaveResult::kInvalidName, ""},
        {longName.c_str(), SaveResult::kInvalidName, ""},
        // "ソ" in Shift-JIS ends in the byte 0x5C, which is not a separator there.
        {"\x83\x5C\x83\x74\x83\x40", SaveResult::kSaved, "\x83\x5C\x83\x74\x83\x40.zem"},
    };
    // Drawn once for all the cases, which works because a save, accepted or refused, leaves the
    // lists alone.
    DrawPart();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case. Otherwise the second name, which leads to the same
        // part1.zem, would meet the first one's file and its overwrite question.
        fs::remove_all(library);
        fs::create_directories(library);
        ClearUiRecord();
        std::string saved;
        EXPECT_EQ(libmanager::SaveLibraryDrawing(library, c.name, kNoWindow, &saved), c.result);
        const std::vector<std::string> held = Held();
        if (c.file[0] == '\0') {
            EXPECT_TRUE(held.empty());
            ASSERT_EQ(MessagesShown().size(), 1u);
            EXPECT_EQ(MessagesShown()[0], libmanager::kInvalidNameMessage);
            EXPECT_EQ(UiRecord()[0].caption, libmanager::kCaption);
        } else {
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held[0], c.file);
            // The path handed back includes the ending that was added.
            EXPECT_EQ(saved, library + c.file);
            EXPECT_TRUE(MessagesShown().empty());
        }
    }
    // The drawing stays in the lists after any answer.
    EXPECT_EQ(Lines(), 4);
}

TEST_F(LibraryFilesTest, APathTooLongForItsFieldsIsRefusedNotCut) {
    DrawPart();
    // A folder of 99 characters with its "/" fits; the name then makes
    // the path too long for a cell.
    std::string folder = library + std::string(98 - library.size(), 'f');
    // 98 characters and the "/" to be added make 99, and the closing NUL fills a field of 100.
    ASSERT_EQ(folder.size() + 1, 99u);
    std::string target;
    EXPECT_TRUE(libmanager::SaveTargetOf(folder, "p", &target));
    EXPECT_EQ(target, folder + "/p.zem");
    // One character more leaves no room for the NUL.
    EXPECT_FALSE(libmanager::SaveTargetOf(folder + "g", "p", &target));
    // Here the folder fits and the name breaks the limit: 99 + 259 + 4 = 362 characters.
    EXPECT_FALSE(libmanager::SaveTargetOf(folder, std::string(259, 'n'), &target));
    EXPECT_EQ(libmanager::SaveLibraryDrawing(folder + "gg", "p", kNoWindow), SaveResult::kInvalidName);
    // The refusal comes before the missing folder is made.
    EXPECT_FALSE(fs::exists(folder + "gg"));
}

TEST_F(LibraryFilesTest, TheLastMissingFolderLevelIsMadeAndADeeperOneIsAnInvalidPath) {
    DrawPart();
    // The library's path ends in "/", so this names a folder one level below it that does not
    // exist yet.
    EXPECT_EQ(libmanager::SaveLibraryDrawing(library + "new", "p", kNoWindow), SaveResult::kSaved);
    EXPECT_TRUE(fs::is_regular_file(library + "new/p.zem"));
    EXPECT_TRUE(MessagesShown().empty());

    EXPECT_EQ(libmanager::SaveLibraryDrawing(library + "missing/deeper/", "p", kNoWindow), SaveResult::kInvalidPath);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0], libmanager::kInvalidPathMessage);
    // The first missing level is not made either, so a refused path leaves no trace.
    EXPECT_FALSE(fs::exists(library + "missing"));
}

TEST_F(LibraryFilesTest, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    DrawPart();
    const std::string path = library + "sink1.zem";
    Put(path, "old part");
    // The answer must be waiting before the save, which asks its question inside the call.
    PresetMessageBoxAnswers({IDNO});
    EXPECT_EQ(libmanager::SaveLibraryDrawing(library, "sink1", kNoWindow), SaveResult::kDeclined);
    EXPECT_EQ(Bytes(path), "old part");
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0], libmanager::kOverwriteQuestion);

    // The "no" was used up by the first question, so the second save needs its own answer.
    PresetMessageBoxAnswers({IDYES});
    EXPECT_EQ(libmanager::SaveLibraryDrawing(library, "sink1", kNoWindow), SaveResult::kSaved);
    EXPECT_NE(Bytes(path), "old part");
    // No temporary of the save is left beside it.
    EXPECT_EQ(Held(), std::vector<std::string>{"sink1.zem"});
}

TEST_F(LibraryFilesTest, ASavedPartLoadsBackWithItsFigures) {
    DrawPart();
    // Measured before the lists are emptied, to compare with what the file brings back.
    const DPT size = ExtentSize();
    ASSERT_EQ(libmanager::SaveLibraryDrawing(library, "sink1", kNoWindow), SaveResult::kSaved);
    // Without this the figures still in the lists would satisfy the counts below.
    file.EmptyDrawing();
    const libmanager::LoadResult loaded = libmanager::LoadLibraryFile(library, "sink1.zem");
    ASSERT_TRUE(loaded.loaded) << loaded.reason;
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1);
    EXPECT_NEAR(ExtentSize().x, size.x, 1e-9);
    EXPECT_NEAR(ExtentSize().y, size.y, 1e-9);
    // Fitted and shown as the one open drawing under the library's name.
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_width), 48);
    // The paper is the extent with a fifth added: 40 x 1.2 = 48 wide and 20 x 1.2 = 24 high.
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_height), 24);
    EXPECT_EQ(CZemInfo::_tbl->head.drawing.paper[0], '\0');
    EXPECT_EQ(Val(CZemInfo::b_mdi.count), 1);
    // The count is 1 and the drawing stands at index 1, not 0.
    EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[1].path), library + "sink1.zem");
    EXPECT_EQ(Val(CZemInfo::b_mode.search_radius), 5);
}

// ----------------------------------------------------------------- listing

TEST_F(LibraryFilesTest, TheListHoldsTheTypesFilesInAnyCaseAndNoFolders) {
    // Native names in three spellings, other types, and x.zem.bak, whose ".zem" is not at its end.
    for (const char* name : {"b.zem", "A.ZEM", "c.Zem", "plan.dxf", "x.zem.bak", "sym.JWK"}) Put(library + name, "");
    fs::create_directories(library + "folder.zem");
    // A link to a folder, so a listing that followed names alone would show it.
    fs::create_symlink(library + "folder.zem", library + "link.zem");
    using Names = std::vector<std::string>;
    EXPECT_EQ(libmanager::ListLibraryFiles(library, LibraryType::kZem), (Names{"A.ZEM", "b.zem", "c.Zem"}));
    // The folder without its "/" is the same folder.
    EXPECT_EQ(libmanager::ListLibraryFiles(library.substr(0, library.size() - 1), LibraryType::kDxf),
              (Names{"plan.dxf"}));
    EXPECT_EQ(libmanager::ListLibraryFiles(library, LibraryType::kJwk), (Names{"sym.JWK"}));
    // A type without files and a folder that does not exist give the same empty list.
    EXPECT_TRUE(libmanager::ListLibraryFiles(library, LibraryType::kSfc).empty());
    EXPECT_TRUE(libmanager::ListLibraryFiles(library + "none/", LibraryType::kZem).empty());
}

TEST(LibraryTypes, GoByTheListItemsFirstCharactersAndByTheFilesEnding) {
    struct Case {
        const char* item;
        const char* file;
        LibraryType type;
    };
    const Case cases[] = {
        {"ZEM ファイル (*.zem)", "a.ZeM", LibraryType::kZem}, {"DXF (*.dxf)", "a.DXF", LibraryType::kDxf},
        {"JWC (*.jwc)", "a.jwc", LibraryType::kJwc},          {"JWK (*.jwk)", "a.Jwk", LibraryType::kJwk},
        {"P21 (*.p21)", "a.P21", LibraryType::kP21},          {"SFC (*.sfc)", "a.sfc", LibraryType::kSfc},
    };
    for (const Case& c : cases) {
        // Set back before each call, so that a value left by the case before cannot pass for the
        // answer.
        LibraryType type = LibraryType::kZem;
        EXPECT_TRUE(libmanager::TypeOfListItem(c.item, &type));
        EXPECT_EQ(type, c.type) << c.item;
        type = LibraryType::kZem;
        EXPECT_TRUE(libmanager::TypeOfFileName(c.file, &type));
        EXPECT_EQ(type, c.type) << c.file;
    }
    // Not the default of the loop above: the three failing calls must leave it as it is.
    LibraryType type = LibraryType::kDxf;
    // The list item is matched in capitals exactly, while the file endings above match in any
    // case.
    EXPECT_FALSE(libmanager::TypeOfListItem("zem", &type));
    EXPECT_FALSE(libmanager::TypeOfFileName("a.zem.bak", &type));
    // The letters alone are no ending; the dot is needed.
    EXPECT_FALSE(libmanager::TypeOfFileName("zem", &type));
    EXPECT_EQ(type, LibraryType::kDxf);
}

// ------------------------------------------------------------ foreign parts

// A JWK symbol of the lines given: its identification, its counts, the
// records and the layer and group names.
std::string JwkSymbol(const std::vector<jwc::JW_LINE>& lines) {
    std::string bytes;
    // Appends one block of fixed size: the text, a NUL, then the padding. The text must be shorter
    // than the block, because the NUL is written at the index of the text's length.
    auto block = [&](const std::string& text, char pad) {
        std::string b(jwc::kBlockBytes, pad);
        b.replace(0, text.size(), text);
        b[text.size()] = '\0';
        bytes += b;
    };
    block(jwc::kSymbolIdent, '\0');
    // The counts as text; the four lines of the test give "4,0,0,".
    block(std::to_string(lines.size()) + ",0,0,", ' ');
    // The records go in as they lie in memory, straight after the two blocks.
    for (const jwc::JW_LINE& l : lines) bytes.append(reinterpret_cast<const char*>(&l), sizeof l);
    // Both name tables are left blank, but their bytes are there so that the file has its full
    // length.
    bytes.append(jwc::kLayerNamesBytes + jwc::kGroupNamesBytes, '\0');
    return bytes;
}

jwc::JW_LINE JwLine(float x1, float y1, float x2, float y2) {
    // The braces set the members not named below to zero, so no stray bytes reach the file.
    jwc::JW_LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.line_kind = 1;
    l.colour = 2;
    return l;
}

struct ForeignCase {
    const char* name;
    // Returns 1 for success, as the ports do, so one check serves every case.
    std::function<int(const std::string&)> write;  // the drawn part, as the port writes it
};

TEST_F(LibraryFilesTest, AForeignPartIsConvertedLoadedAndItsScratchFileRemoved) {
    // Four cases go through their port's writer, which works on the drawing in the lists. The JWK
    // symbol is built by hand from the frame's four lines moved to the origin, without the circle,
    // so its extent is 40 x 20 as well.
    const std::vector<ForeignCase> cases = {
        {"plan.dxf", [](const std::string& p) { return CDxfPort().WriteFile(p.c_str()); }},
        {"plan.JWC", [](const std::string& p) { return CJwcPort().WriteFile(p.c_str()); }},
        {"plan.p21", [](const std::string& p) { return CP21Port().WriteFile(p.c_str()); }},
        {"plan.sfc", [](const std::string& p) { return CSfcPort().WriteFile(p.c_str()); }},
        {"sym.jwk",
         [](const std::string& p) {
             Put(p, JwkSymbol({JwLine(0, 0, 40, 0), JwLine(40, 0, 40, 20), JwLine(40, 20, 0, 20),
                               JwLine(0, 20, 0, 0)}));
             return 1;
         }},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first, so that the part is not drawn on top of the one loaded by the case
        // before.
        file.EmptyDrawing();
        DrawPart();
        ASSERT_EQ(c.write(library + c.name), 1);
        // From here on the figures can come from the file alone.
        file.EmptyDrawing();
        ClearUiRecord();
        const libmanager::LoadResult loaded = libmanager::LoadLibraryFile(library, c.name);
        ASSERT_TRUE(loaded.loaded) << loaded.reason;
        // A lower bound, so that a format may bring back more lines than the frame's four; the
        // extent is checked for size instead.
        EXPECT_GE(Lines(), 4);
        // Wider than the 1e-9 of the native file, because the figures have been through another
        // format; the JWK lines, for one, are built from float values.
        EXPECT_NEAR(ExtentSize().x, 40.0, 0.01);
        EXPECT_NEAR(ExtentSize().y, 20.0, 0.01);
        ExpectUnderTheWindowMiddle();
        // The drawing is shown under the library file's name, not under that of the scratch file
        // it was read from.
        EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[1].path), library + c.name);
        // Checked twice, by the manager's own account and by what lies in TEMP.
        EXPECT_TRUE(libmanager::ScratchFilesLeft().empty());
        EXPECT_TRUE(ScratchInTemp().empty());
        EXPECT_TRUE(MessagesShown().empty());
    }
}

TEST_F(LibraryFilesTest, AForeignFileThatWillNotConvertIsNamedAndLeavesNoScratch) {
    Put(library + "bad.jwc", "not a drawing at all");
    Put(library + "bad.dxf", "0\nSECTION\nX\nENTITIES\n");  // a group code that is no number
    for (const char* name : {"bad.jwc", "bad.dxf"}) {
        SCOPED_TRACE(name);
        // Something must be in the lists, so that the zero lines below show that a failed load
        // clears the earlier drawing.
        DrawPart();
        ClearUiRecord();
        const libmanager::LoadResult loaded = libmanager::LoadLibraryFile(library, name);
        EXPECT_FALSE(loaded.loaded);
        // The reason begins with the file's name, so a list of several failures can be told apart.
        EXPECT_EQ(loaded.reason.rfind(std::string(name) + ": ", 0), 0u) << loaded.reason;
        EXPECT_EQ(Lines(), 0);
        EXPECT_TRUE(ScratchInTemp().empty());
        // Told once, by the converter or in the manager's words naming the file.
        ASSERT_EQ(MessagesShown().size(), 1u);
        EXPECT_NE(MessagesShown()[0].find(name), std::string::npos) << MessagesShown()[0];
    }
}

// ------------------------------------------------------------ refused files

TEST_F(LibraryFilesTest, ARefusedLibraryFileLoadsNothingAndSaysWhy) {
    DrawPart();
    ASSERT_EQ(libmanager::SaveLibraryDrawing(library, "good", kNoWindow), SaveResult::kSaved);
    const std::string good = Bytes(library + "good.zem");
    // The first 14 bytes are replaced by 14 others, so the length and the rest of the file stay
    // sound and the tag is the one thing wrong.
    std::string wrongTag = good;
    wrongTag.replace(0, 14, "Korvo-9D-Vr9.9");
    Put(library + "tag.zem", wrongTag);
    // Half of a good file: its beginning is right, so the loss shows further in.
    Put(library + "cut.zem", good.substr(0, good.size() / 2));
    struct Case {
        std::string path;
        const char* why;
    };
    // good.txt was not written, so it fails as a missing file. "good.zem" has no folder and is
    // refused for its name, whatever the current folder holds.
    const Case cases[] = {
        {library + "tag.zem", CZemFile::kVersionMessage},
        {library + "cut.zem", "ファイルが壊れているため読み込めません。"},
        {library + "none.zem", "ファイルを開けません。"},
        {library + "good.txt", "ファイルを開けません。"},
        {"good.zem", "ファイル名が正しくありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        file.EmptyDrawing();
        // A drawing is loaded before every case, so that zero lines afterwards mean it was
        // cleared.
        DrawPart();
        ClearUiRecord();
        const libmanager::LoadResult loaded = libmanager::LoadLibraryDrawing(c.path);
        EXPECT_FALSE(loaded.loaded);
        EXPECT_NE(loaded.reason.find(c.why), std::string::npos) << loaded.reason;
        EXPECT_EQ(Lines(), 0);
        // This loader gives its reason to the caller and shows no message box, unlike the load of
        // a foreign file above.
        EXPECT_TRUE(MessagesShown().empty());
    }
    // The library folder is as it was.
    EXPECT_EQ(Bytes(library + "good.zem"), good);
}

// ---------------------------------------------------------- current folder

TEST_F(LibraryFilesTest, TheCurrentFolderGoesIntoTheSettingsAndNothingElseChanges) {
    const std::string path = init_param::HomePath();
    init_param::Image before;
    ASSERT_EQ(init_param::Read(path, &before), init_param::ReadResult::kRead);
    // The raw bytes, so that a change anywhere in the file would be noticed and not just in the
    // fields read.
    const std::string bytes = Bytes(path);

    ASSERT_TRUE(libmanager::StoreLibraryFolder(library + "parts"));
    // The copy in memory follows the file, and the final "/" is added in both.
    EXPECT_EQ(std::string(CZemInfo::b_lpath.current), library + "parts/");
    init_param::Image after;
    ASSERT_EQ(init_param::Read(path, &after), init_param::ReadResult::kRead);
    EXPECT_EQ(std::string(after.lpath.current), library + "parts/");
    // The whole old field is put back, with the bytes after its NUL. If the store changed nothing
    // else, the image now gives the first bytes again.
    std::copy(std::begin(before.lpath.current), std::end(before.lpath.current), after.lpath.current);
    const std::vector<uint8_t> same = init_param::Bytes(after);
    EXPECT_EQ(std::string(same.begin(), same.end()), bytes);

    // A folder longer than its field is not stored.
    EXPECT_FALSE(libmanager::StoreLibraryFolder(std::string(120, 'x')));
    // After the refusal the folder stored before is still current.
    EXPECT_EQ(std::string(CZemInfo::b_lpath.current), library + "parts/");
}

}  // namespace
}  // namespace libmanager_test

namespace libmanager_test {
namespace {

// Cells of 300 x 200 pixels on recording surfaces of their own.
class LibraryCellsTest : public LibraryFilesTest {
protected:
    // Unlike in the form's tests each cell has a surface of its own, so a drawing can be checked
    // against the window it was fitted into.
    void SetUp() override {
        LibraryFilesTest::SetUp();
        for (int i = 0; i < 9; ++i) {
            cells_.push_back(static_cast<HWND>(0x6d00 + i));
            SetWindowSurface(cells_.back(), &surfaces_[i]);
        }
    }
    void TearDown() override {
        // The surfaces are members of this class and end with it, so the handles give them up
        // first.
        for (HWND cell : cells_) SetWindowSurface(cell, nullptr);
        LibraryFilesTest::TearDown();
    }
    // Five parts, of 10 to 50 mm wide; a damaged one in the middle.
    std::vector<std::string> FiveParts() {
        std::vector<std::string> names;
        for (int k = 1; k <= 5; ++k) {
            // Without this, part k would also hold the lines of the parts before it. Its width is
            // 10 x k, so a width read from a cell tells which part is there.
            file.EmptyDrawing();
            AddLines({MakeLine(0, 0, 0, 10.0 * k, 0), MakeLine(0, 0, 0, 0, 5)});
            const std::string name = "p" + std::to_string(k);
            EXPECT_EQ(libmanager::SaveLibraryDrawing(library, name, kNoWindow), SaveResult::kSaved);
            names.push_back(name + ".zem");
        }
        return names;
    }

    std::vector<HWND> cells_;
    CRecordingSurface surfaces_[9] = {{300, 200}, {300, 200}, {300, 200}, {300, 200}, {300, 200},
                                      {300, 200}, {300, 200}, {300, 200}, {300, 200}};
};

TEST_F(LibraryCellsTest, TheFourthOfFiveFillsTwoCellsAndLeavesTheRestEmpty) {
    const std::vector<std::string> items = FiveParts();
    // -1 means that the callback did not run for the cell, 0 that it ran and the cell was empty.
    std::vector<double> widths(9, -1);
    std::vector<HWND> windows(9, 0);
    // Item 3 is the first shown, so items 3 and 4 go to cells 0 and 1. The lists hold one drawing
    // at a time, so the callback is the place to measure a cell before the next load replaces it.
    const std::vector<libmanager::CellLoad> loads = libmanager::LoadCells(
        library, items, 3, cells_, false, [&](int i, const libmanager::CellLoad& cell) {
            windows[static_cast<size_t>(i)] = CZemInfo::_tbl->head.drawing.window;
            widths[static_cast<size_t>(i)] = cell.result.loaded ? ExtentSize().x : 0;
            if (cell.result.loaded) {
                // Fitted into this cell's own window.
                EXPECT_NEAR(ExtentMiddleOnWindow().x, 150.0, 1e-6);
                EXPECT_NEAR(ExtentMiddleOnWindow().y, 100.0, 1e-6);
            }
        });
    // One entry for each cell, also for those past the end of the list.
    ASSERT_EQ(loads.size(), 9u);
    EXPECT_EQ(loads[0].name, "p4.zem");
    EXPECT_EQ(loads[1].name, "p5.zem");
    EXPECT_NEAR(widths[0], 40.0, 1e-9);
    EXPECT_NEAR(widths[1], 50.0, 1e-9);
    for (size_t i = 2; i < 9; ++i) {
        EXPECT_EQ(loads[i].name, "") << i;
        EXPECT_EQ(widths[i], 0.0) << i;
    }
    // The window in the drawing's head had moved on to the second cell by the time of its
    // callback.
    EXPECT_EQ(windows[1], cells_[1]);
    // In single mode one cell is loaded although nine are given, and the callback may be left out.
    EXPECT_EQ(libmanager::LoadCells(library, items, 3, cells_, true, nullptr).size(), 1u);
}

TEST_F(LibraryCellsTest, ADamagedFileLeavesItsCellEmptyAndTheOthersShow) {
    std::vector<std::string> items = FiveParts();
    const std::string good = Bytes(library + "p3.zem");
    // The last 100 bytes are cut off, so the file begins like a sound one.
    Put(library + "p3.zem", good.substr(0, good.size() - 100));
    std::vector<double> widths(9, -1);
    const std::vector<libmanager::CellLoad> loads =
        libmanager::LoadCells(library, items, 0, cells_, false, [&](int i, const libmanager::CellLoad&) {
            // Asks the lists themselves and not the load's answer, so figures left over from p2
            // would be seen. Rounding to six places lets the widths be compared exactly below.
            widths[static_cast<size_t>(i)] = Lines() == 0 ? 0 : std::round(ExtentSize().x * 1e6) / 1e6;
        });
    // Item 2 is p3.zem, and the loading goes on after it.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(loads[i].result.loaded, i != 2) << i;
    EXPECT_EQ(loads[2].result.reason.rfind("p3.zem: ", 0), 0u) << loads[2].result.reason;
    // The cell after the damaged one shows its own drawing, not a mix.
    EXPECT_EQ(widths, (std::vector<double>{10, 20, 0, 40, 50, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace libmanager_test

namespace libmanager_test {
namespace {

TEST_F(LibraryFilesTest, TheHandedOverPartIsReadFittedAndRemovedAndADamagedOneLoadsNothing) {
    const std::string path = library_records::HandOverPath(kLibraryPartFile);
    DrawPart();
    // Written straight to the hand-over path, in place of the main program.
    ASSERT_EQ(CZemFile().WriteFile(path.c_str()), 1);
    file.EmptyDrawing();
    const libmanager::LoadResult loaded = libmanager::LoadHandedOverPart();
    ASSERT_TRUE(loaded.loaded) << loaded.reason;
    EXPECT_EQ(Lines(), 4);
    ExpectUnderTheWindowMiddle();
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_width), 48);
    // The file is taken away once read, so the same part cannot be picked up a second time.
    EXPECT_FALSE(FileExists(path.c_str()));

    // The part just loaded is still in the lists and is written again, then cut short by 300
    // bytes.
    ASSERT_EQ(CZemFile().WriteFile(path.c_str()), 1);
    const std::string whole = Bytes(path);
    Put(path, whole.substr(0, whole.size() - 300));
    const libmanager::LoadResult cut = libmanager::LoadHandedOverPart();
    EXPECT_FALSE(cut.loaded);
    EXPECT_NE(cut.reason.find("library.zem: "), std::string::npos) << cut.reason;
    EXPECT_EQ(Lines(), 0);
    // A damaged hand-over is removed as well, so it cannot meet the next request.
    EXPECT_FALSE(FileExists(path.c_str()));
}

// The main program's registration: a circle on layer 1 of a drawing of
// three layers, handed over as the main program writes it (a header
// without groups or layers) beside the drawing's table. The manager shows
// the circle with the drawing's layers, and the part it files (without
// layers, as parts are filed) shows it again in a cell.
TEST_F(LibraryFilesTest, AHandedOverPartOnLayerOneShowsThereAndInItsCellOnceFiled) {
    CZemInfo zem;
    _TABLE* tbl = CZemInfo::_tbl;
    tbl->head.layers = 3;
    // Makes room for the layers and so comes after their count is set to 3 and before they are
    // filled.
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    for (int i = 0; i < 3; ++i) {
        std::memset(&tbl->layer[i], 0, sizeof tbl->layer[i]);
        // The three layers get the same state and differ just in name, so the circle's layer
        // number is what decides where it belongs.
        tbl->layer[i].state = 1;
        std::snprintf(tbl->layer[i].name, sizeof tbl->layer[i].name, "layer %d", i);
    }
    CIRL circle = MakeCircle(0, 30, 20, 5);
    circle.header.layer = 1;
    AddCircles({circle});
    std::string why;
    // The part's own header carries no layers; this table beside it is where the manager gets them
    // from.
    ASSERT_TRUE(library_records::WriteTableFile(library_records::HandOverPath(kTableHandOverFile), *tbl, &why)) << why;
    std::string handed = library_records::HandOverPath(kLibraryPartFile);
    // The circle reaches from 25 to 35 and from 15 to 25, so it lies well inside this range.
    DPT low{0, 0}, high{100, 100};
    CWorkList work;
    // The process number keeps the name apart from that of another run at the same time.
    ASSERT_EQ(work.AllocateMemory(("HandOver." + std::to_string(getpid())).c_str(), 200, 200, 200, 200, 200), 1);
    const int written = work.SaveExtendData1(&handed[0], 0, &low, &high);
    // Freed before the result is checked, because a failing ASSERT would leave the test without
    // reaching it.
    work.FreeMemory();
    ASSERT_EQ(written, 1);

    // The manager's own drawing before the request: one layer.
    file.EmptyDrawing();
    // With one layer in memory, the three expected below can come from the handed-over table
    // alone.
    tbl->head.layers = 1;
    const libmanager::LoadResult loaded = libmanager::LoadHandedOverPart();
    ASSERT_TRUE(loaded.loaded) << loaded.reason;
    EXPECT_EQ(Val(tbl->head.layers), 3);
    view.ReMagnification(328, false);
    // Fills the display counts from the lists. A circle on a layer the drawing did not know would
    // be in the lists but missing here.
    view.GetDataFromList();
    EXPECT_EQ(Val(CDisplayList::data.count[kDspCircles]), 1) << "the circle on layer 1 is shown";

    ASSERT_EQ(libmanager::SaveLibraryDrawing(library, "sink1", kNoWindow), SaveResult::kSaved);
    file.EmptyDrawing();
    // Back to one layer, so that the cell's load cannot profit from the layers of the hand-over.
    tbl->head.layers = 1;
    const libmanager::LoadResult cell = libmanager::LoadLibraryDrawing(library + "sink1.zem");
    ASSERT_TRUE(cell.loaded) << cell.reason;
    view.GetDataFromList();
    // The filed part brings no layers of its own, so the circle must show without the table that
    // helped the first load.
    EXPECT_EQ(Val(CDisplayList::data.count[kDspCircles]), 1) << "sink1.zem shows its circle in a cell";
}

TEST_F(LibraryFilesTest, TheCalledPartIsWrittenWithItsMastersForTheMainProgram) {
    BuildEveryKind();
    std::string reason;
    ASSERT_TRUE(libmanager::WriteCalledPart(&reason)) << reason;
    // Kept now, because the master list is freed below and filled again from its file.
    const int32_t masters = CObjectList::no_mstr;
    // The lists are taken down and made anew under another name, so that nothing of the built
    // drawing can be mistaken for what the file holds.
    file.FreeMemory();
    ASSERT_EQ(file.AllocateMemory("CalledPart.read", zemfile_test::kWindow, zemfile_test::kWindow,
                                  zemfile_test::kWindow, zemfile_test::kWindow, zemfile_test::kWindow),
              1);
    ASSERT_EQ(CZemFile().ReadFile(library_records::HandOverPath(kLibraryPartFile).c_str()), 1);
    EXPECT_EQ(Lines(), zemfile_test::kSingleLinesBuilt);
    // Without this the old masters would still be there and the count would prove nothing about
    // the file.
    CObjectList().FreeMemory();
    ASSERT_EQ(CObjectList().RenewMasterFile(library_records::HandOverPath(kMasterHandOverFile).c_str()), 1);
    EXPECT_EQ(CObjectList::no_mstr, masters);
}

}  // namespace
}  // namespace libmanager_test
