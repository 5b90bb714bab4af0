// Whole drawing files through CZemFile: a drawing of every kind saved in
// each writable version and read back, list by list; files that cannot be
// opened or are damaged; saves that fail; the backup; the version check;
// the drawing's extent.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "zemfiletest/drawing_fixture.h"
#include "listcommon/service_pack.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "zem_chain.h"

namespace zemfile_test {
namespace {

// What a drawing holds, list by list: the count and extent of every list
// in file order, and the store's counts and extent.
struct ListState {
    long count = 0;
    int answered = 0;
    alignas(8) DPT lo{0, 0};
    alignas(8) DPT hi{0, 0};
};

struct DrawingState {
    std::vector<ListState> lists;
    int32_t store[kSingleKinds] = {};
};

DrawingState StateOfDrawing() {
    DrawingState state;
    zemfile::Chain::Each([&](auto& list) {
        ListState s;
        s.count = list.Count();
        if (s.count > 0) s.answered = list.GetOutsideRect(&s.lo, &s.hi);
        state.lists.push_back(s);
        return true;
    });
    std::copy(CSingleList::data.pos.count, CSingleList::data.pos.count + kSingleKinds, state.store);
    return state;
}

// Positions in the file's order of sections.
constexpr size_t kBlocks = 8;
constexpr size_t kBitmaps = 13;
constexpr size_t kContours = 18;
constexpr size_t kLists = 27;

enum class Fate { kKept, kFlattened, kLost };

struct VersionCase {
    const char* tag;
    size_t lastSection;  // the last list the version has a section for (kLists: none)
    bool flattens;       // the elements without a section become single figures
};

Fate FateOf(const VersionCase& c, size_t list) {
    if (c.lastSection != kLists && list <= c.lastSection) return Fate::kKept;
    if (!c.flattens || list == kBitmaps || list > kContours) return Fate::kLost;
    return Fate::kFlattened;
}

// The 5.0 file read back and saved again is the same file byte for byte,
// and so is it once more: the ids a read hands out are fixed by the tick
// count and the file's order.
std::vector<uint8_t> ReadAndSaveAgain(CZemFile& file, const std::string& from, const std::string& to) {
    ResetIdsForTesting();
    EXPECT_EQ(file.ReadFile(from.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(file.WriteFile(to.c_str(), kTag50, CZemInfo::_tbl), 1);
    return FileBytes(to);
}

class VersionRoundTrip : public DrawingTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionRoundTrip, EveryListComesBackOrIsLostAsTheVersionSays) {
    const VersionCase& c = GetParam();
    ScopedTickCount ticks(5000);
    BuildEveryKind();
    const DrawingState built = StateOfDrawing();
    ASSERT_EQ(built.lists.size(), kLists);
    for (size_t i = 0; i < kLists; ++i) ASSERT_GT(built.lists[i].count, 0) << "list " << i << " was not built";

    // A save is told beforehand of exactly the lists it comes back without,
    // in file order, with their counts.
    std::vector<long> lost;
    for (size_t i = 0; i < kLists; ++i)
        if (FateOf(c, i) == Fate::kLost) lost.push_back(built.lists[i].count);
    std::vector<long> told;
    for (const CZemFile::LeftOutKind& k : CZemFile::LeftOut(c.tag)) told.push_back(k.count);
    EXPECT_EQ(told, lost);

    const std::string path = PathOf(std::string("every-kind-") + c.tag + ".zem");
    ASSERT_EQ(file.WriteFile(path.c_str(), c.tag, CZemInfo::_tbl), 1);
    EXPECT_STREQ(CZemInfo::version, SavedVersion()) << "a save leaves the version as it was";
    const std::vector<uint8_t> saved = FileBytes(path);
    ASSERT_GT(saved.size(), 80u);
    EXPECT_TRUE(std::all_of(saved.end() - 80, saved.end(), [](uint8_t b) { return b == 0; })) << "closing block";

    file.FreeMemory();
    ASSERT_EQ(file.AllocateMemory("ZemFileTest.read", kWindow, kWindow, kWindow, kWindow, kWindow), 1);
    SetFonts({});
    ASSERT_EQ(file.ReadFile(path.c_str(), CZemInfo::_tbl), 1) << file.LastFileError();
    EXPECT_STREQ(CZemInfo::version, c.tag);
    const DrawingState read = StateOfDrawing();

    for (size_t i = 0; i < kLists; ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        const ListState& before = built.lists[i];
        const ListState& after = read.lists[i];
        if (FateOf(c, i) != Fate::kKept) {
            EXPECT_EQ(after.count, 0);
            continue;
        }
        EXPECT_EQ(after.count, before.count);
        EXPECT_EQ(after.answered, before.answered);
        EXPECT_NEAR(after.lo.x, before.lo.x, 1e-6);
        EXPECT_NEAR(after.lo.y, before.lo.y, 1e-6);
        EXPECT_NEAR(after.hi.x, before.hi.x, 1e-6);
        EXPECT_NEAR(after.hi.y, before.hi.y, 1e-6);
    }
    for (int k = 0; k < kSingleKinds; ++k) {
        SCOPED_TRACE("store kind " + std::to_string(k));
        if (c.flattens) {
            EXPECT_GE(read.store[k], built.store[k]);
        } else {
            EXPECT_EQ(read.store[k], built.store[k]);
        }
    }
    if (c.flattens) {
        EXPECT_GT(read.store[kSingleLines], built.store[kSingleLines]) << "the flattened elements' lines";
        EXPECT_GT(read.store[kSingleTexts], built.store[kSingleTexts]) << "the flattened elements' texts";
    }
    EXPECT_EQ(CSingleList::PagingFailed(), 0);

    if (std::strcmp(c.tag, kTag356) == 0) {
        // 256 font records before the closing block; the three named ones
        // are the table's fonts again.
        ASSERT_GT(saved.size(), 80 + CZemFile::kFontListBytes);
        const size_t fonts = saved.size() - 80 - CZemFile::kFontListBytes;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data() + fonts + 2 * sizeof(FONT_REC))), "Arial");
        EXPECT_EQ(saved[fonts + 3 * sizeof(FONT_REC)], 0);
        EXPECT_EQ(CZemInfo::_tbl->head.fonts, 3);
        EXPECT_STREQ(CZemInfo::_tbl->font[1].name, "ＭＳ 明朝");
    }
    if (std::strcmp(c.tag, kTag50) == 0) {
        const std::vector<uint8_t> again = ReadAndSaveAgain(file, path, PathOf("again.zem"));
        EXPECT_EQ(again.size(), saved.size());
        EXPECT_EQ(ReadAndSaveAgain(file, PathOf("again.zem"), PathOf("once-more.zem")), again);
        EXPECT_NE(listcommon::PathServicePackMark(path.c_str(), listcommon::ServicePack::k3),
                  listcommon::ServicePack::kNone);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionRoundTrip,
                         ::testing::Values(VersionCase{kTag50, kLists - 1, false},
                                           VersionCase{kTag40, kContours, false},
                                           VersionCase{kTag356, kBlocks, true},
                                           VersionCase{kTag20, kLists, true}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             std::string name = info.param.tag + 9;  // "Vr5.0"
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A 3.56 file that ends right after its sections brings no fonts: its texts
// lose their font numbers and spacings; with the font list they keep them.
TEST_F(DrawingTest, Old356TextsLoseTheirFontsOnlyWithoutTheFontList) {
    BuildEveryKind();
    CSignList::data[0].texts[0].header.font = 2;
    CSignList::data[0].texts[0].spacing = 1.5;
    const std::string path = PathOf("fonts.zem");
    ASSERT_EQ(file.WriteFile(path.c_str(), kTag356, CZemInfo::_tbl), 1);
    const std::vector<uint8_t> whole = FileBytes(path);
    std::vector<uint8_t> cut = whole;
    cut.resize(whole.size() - 80 - CZemFile::kFontListBytes);
    PutFileBytes(PathOf("no-fonts.zem"), cut);

    struct Case {
        const char* name;
        std::string path;
        int16_t font;
        double spacing;
    };
    for (const Case& c : {Case{"with the font list", path, 2, 1.5}, Case{"without it", PathOf("no-fonts.zem"), 0, 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(file.ReadFile(c.path.c_str(), CZemInfo::_tbl), 1);
        ASSERT_EQ(CSignList::No, 1);
        const TEXT& text = CSignList::data[0].texts[0];
        EXPECT_EQ(+text.header.font, c.font);
        EXPECT_EQ(+text.spacing, c.spacing);
        EXPECT_STREQ(text.text, "N");
    }
}

// ---------------------------------------------------------------- refused reads

class RefusedRead : public DrawingTest {
protected:
    // A saved drawing and what the live drawing holds.
    void SetUp() override {
        DrawingTest::SetUp();
        BuildEveryKind();
        path_ = PathOf("refused.zem");
        ASSERT_EQ(file.WriteFile(path_.c_str(), CZemInfo::_tbl), 1);
        good_ = FileBytes(path_);
        CWallList().FreeMemory();  // the live drawing differs from the file
        before_ = StateOfDrawing();
    }

    void ExpectRefused(const std::string& path, CZemFile::FileError error) {
        EXPECT_EQ(file.ReadFile(path.c_str()), 0);
        EXPECT_EQ(CZemFile::LastFileError(), error);
        const DrawingState after = StateOfDrawing();
        for (size_t i = 0; i < kLists; ++i) EXPECT_EQ(after.lists[i].count, before_.lists[i].count) << i;
        EXPECT_TRUE(std::equal(after.store, after.store + kSingleKinds, before_.store));
    }

    std::string path_;
    std::vector<uint8_t> good_;
    DrawingState before_;
};

TEST_F(RefusedRead, AFileThatCannotBeOpenedLeavesTheDrawing) {
    ExpectRefused(PathOf("missing.zem"), CZemFile::kFileCannotOpen);
}

TEST_F(RefusedRead, DamagedFilesLeaveTheDrawing) {
    listcommon::testing::ScopedVersion version(kTag50);
    const ULONGLONG walls = CWallList().SeekToTop(path_.c_str());
    ASSERT_GT(walls, 0u);
    std::vector<uint8_t> bytes = good_;
    const int32_t huge = 1 << 28;
    std::memcpy(bytes.data() + walls, &huge, sizeof huge);
    PutFileBytes(PathOf("wall-count.zem"), bytes);
    ExpectRefused(PathOf("wall-count.zem"), CZemFile::kFileBrokenChain);

    bytes = good_;
    bytes.resize(bytes.size() - 80 - 9);  // into the road section
    PutFileBytes(PathOf("cut.zem"), bytes);
    ExpectRefused(PathOf("cut.zem"), CZemFile::kFileBrokenChain);

    bytes = good_;
    std::memcpy(bytes.data(), "Korvo-3D-Vr9.9", 14);
    PutFileBytes(PathOf("tag.zem"), bytes);
    ExpectRefused(PathOf("tag.zem"), CZemFile::kFileUnknownVersion);
}

// A section whose bytes follow each other as they should but whose reader
// refuses a record: the read answers 0 and leaves an empty drawing, never a
// mix of the old drawing and the file's first sections.
TEST_F(RefusedRead, ARecordItsReaderRefusesEmptiesTheDrawing) {
    listcommon::testing::ScopedVersion version(kTag50);
    const ULONGLONG walls = CWallList().SeekToTop(path_.c_str());
    ASSERT_GT(walls, 0u);
    std::vector<uint8_t> bytes = good_;
    const int32_t tooMany = kElementFigures + 1;
    std::memcpy(bytes.data() + walls + 4 + offsetof(WALL, line_count), &tooMany, sizeof tooMany);
    PutFileBytes(PathOf("wall-record.zem"), bytes);
    // Once over a drawing without walls, once over the good drawing read
    // before, whose wall array the damaged walls are read into.
    for (const bool goodFirst : {false, true}) {
        SCOPED_TRACE(goodFirst ? "after the good drawing" : "after a drawing without walls");
        if (goodFirst) {
            ASSERT_EQ(file.ReadFile(path_.c_str()), 1);
            ASSERT_GT(CWallList::No, 0);
        }
        EXPECT_EQ(file.ReadFile(PathOf("wall-record.zem").c_str()), 0);
        EXPECT_EQ(CZemFile::LastFileError(), CZemFile::kFileSection);
        const DrawingState after = StateOfDrawing();
        for (size_t i = 0; i < kLists; ++i) EXPECT_EQ(after.lists[i].count, 0) << i;
        EXPECT_TRUE(std::all_of(after.store, after.store + kSingleKinds, [](int32_t n) { return n == 0; }));
    }
}

TEST_F(DrawingTest, ATableReadFromAMissingFileGetsItsDefaults) {
    CZemInfo::_tbl->head.drawing.paper[0] = 0;
    CZemInfo::_tbl->head.groups = 0;
    CZemInfo::_tbl->head.layers = 0;
    CZemInfo::_tbl->font[0].name[0] = 0;
    EXPECT_EQ(file.ReadFile(PathOf("missing.zem").c_str(), CZemInfo::_tbl), 0);
    EXPECT_STREQ(CZemInfo::_tbl->head.drawing.paper, "FREE");
    EXPECT_EQ(CZemInfo::_tbl->head.groups, 1);
    EXPECT_EQ(CZemInfo::_tbl->head.layers, 1);
    EXPECT_EQ(CZemInfo::_tbl->head.fonts, 1);
    EXPECT_STREQ(CZemInfo::_tbl->font[0].name, "ＭＳ ゴシック");
    EXPECT_STREQ(CZemInfo::_tbl->font[0].face_name, "ＭＳ ゴシック");
}

// ---------------------------------------------------------------- saves

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Refusals of the save itself and of its target: the old file stays, no
// temporary or backup is left, and the message names the file and, where
// there is one, the cause.
TEST_F(DrawingTest, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    BuildEveryKind();
    const std::string folder = listcommon::testing::TestFolder("failed-save");
    const std::string path = folder + "/plan.zem";
    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
    const std::vector<uint8_t> old = FileBytes(path);
    const std::vector<std::string> entries = FolderEntries(folder);
    CZemInfo::b_mode.backup = 1;

    struct Case {
        const char* name;
        const char* tag;
        bool dropLayerSets;
        mode_t mode;  // of the target during the save
        CZemFile::FileError error;
        const char* cause;  // told behind the file's path
    };
    for (const Case& c : {Case{"tag not writable", kTag355, false, 0644, CZemFile::kFileUnknownVersion, ""},
                          Case{"header refused", kTag50, true, 0644, CZemFile::kFileSection, ""},
                          Case{"4.0 header refused", kTag40, true, 0644, CZemFile::kFileSection, ""},
                          Case{"target marked read-only", kTag50, false, 0444, CZemFile::kFileReadOnly,
                               "：ファイルが読み取り専用に設定されています。"},
                          Case{"read-only 4.0 save", kTag40, false, 0444, CZemFile::kFileReadOnly,
                               "：ファイルが読み取り専用に設定されています。"}}) {
        SCOPED_TRACE(c.name);
        if (c.dropLayerSets) DeleteFile(LayerSetPath().c_str());
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        ClearUiRecord();
        EXPECT_EQ(file.WriteFile(path.c_str(), c.tag, CZemInfo::_tbl), 0);
        EXPECT_EQ(CZemFile::LastFileError(), c.error);
        chmod(path.c_str(), 0644);
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(FolderEntries(folder), entries) << "no temporary file and no backup are left";
        EXPECT_STREQ(CZemInfo::version, SavedVersion());
        const std::vector<UiRecordEntry> shown = UiRecord();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, std::string(CZemFile::kSaveFailedMessage) + "\n" + path + c.cause);
        WriteLayerSets();
    }
}

// Section writers under a lid on the file's size: wherever the lid falls, in
// a section whose writer passes the failure on or in one that only answers
// that it refused, the save is an I/O error of a full disk, the old file
// stays and no temporary is left.
template <typename List>
auto SectionTop(List& list, const char* path, int) -> decltype(list.SeekToTop(path)) {
    return list.SeekToTop(path);
}
template <typename List>
ULONGLONG SectionTop(List&, const char*, long) {
    return 0;
}

TEST_F(DrawingTest, AWriteFailingInAnySectionIsAnIoError) {
    // Every list, and a store that needs no spill file: the lid is on every
    // file the process writes.
    BuildStructural();
    BuildArchitectural();
    BuildAnnotation();
    BuildCivil();
    AddLines({MakeLine(0, 0, 0, 10, 10)});
    const std::string folder = listcommon::testing::TestFolder("full-save");
    const std::string path = folder + "/plan.zem";
    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
    const std::vector<uint8_t> old = FileBytes(path);
    // Where each section starts, and a few bytes into it.
    std::vector<ULONGLONG> lids = {64, old.size() - 40};
    {
        listcommon::testing::ScopedVersion version(kTag50);
        zemfile::Chain::Each([&](auto& list) {
            const ULONGLONG top = SectionTop(list, path.c_str(), 0);
            if (top > 0) lids.insert(lids.end(), {top, top + 9});
            return true;
        });
    }
    ASSERT_GT(lids.size(), 40u) << "the sections were found";

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    for (const ULONGLONG lid : lids) {
        SCOPED_TRACE(lid);
        ClearUiRecord();
        struct rlimit small = saved;
        small.rlim_cur = lid;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int written = file.WriteFile(path.c_str(), CZemInfo::_tbl);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(CZemFile::LastFileError(), CZemFile::kFileIo);
        EXPECT_EQ(CZemFile::LastSystemError(), EFBIG);
        EXPECT_TRUE(FileBytes(path) == old);
        EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"plan.zem"});
        const std::vector<UiRecordEntry> shown = UiRecord();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  std::string(CZemFile::kSaveFailedMessage) + "\n" + path + "：ディスクの空き領域が足りません。");
    }
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    EXPECT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1) << "with room the same save goes through";
}

// A save killed before its rename left its temporary beside the drawing; the
// next save of the drawing removes it, but not the temporary of a save that
// is still running in another process, nor one made for another file.
TEST_F(DrawingTest, ASaveRemovesTheTemporariesOfKilledSavesOfItsFile) {
    AddLines({MakeLine(0, 0, 0, 10, 10)});
    const std::string folder = listcommon::testing::TestFolder("killed-save");
    const std::string path = folder + "/plan.zem";
    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        CAtomicFile save;
        if (save.Open(path.c_str())) save.File().Write("half a drawing", 14);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = FolderEntries(folder);
    ASSERT_EQ(left.size(), 2u) << "the killed save left its temporary";
    const std::string live = ".plan.zem." + std::to_string(getppid()) + ".0.1f.tmp";
    const std::string other = ".other.zem.999999999.0.1f.tmp";
    sectionfiles::PutFileBytes(folder + "/" + live, {1});
    sectionfiles::PutFileBytes(folder + "/" + other, {1});

    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{other, live, "plan.zem"}));
}

// Pens of a 4.0 drawing carry no layer name, and a 5.0 reader finds a pen's
// layer by its name: a 4.0 drawing saved as 5.0 and read again keeps each
// pen on its layer, and saved again gives the same bytes.
TEST_F(DrawingTest, OldPensKeepTheirLayersThroughAFiveZeroSave) {
    CZemInfo zem;
    _TABLE& table = *CZemInfo::_tbl;
    table.head.layers = 3;
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    const char* names[] = {"a", "b", ""};
    for (int l = 0; l < 3; ++l) {
        table.layer[l] = LAYER_REC{};
        table.layer[l].state = 1;
        std::strcpy(table.layer[l].name, names[l]);
    }
    const int32_t layers[] = {1, 2, 0};  // the pens' layers
    table.head.pens = 3;
    ASSERT_EQ(zem.AllocLocalMemory4(), 1);
    for (int p = 0; p < 3; ++p) {
        table.pen[p] = SXFPEN_REC{};
        table.pen[p].name[0] = static_cast<char>('P' + p);
        table.pen[p].layer_index = layers[p];
    }
    AddLines({MakeLine(0, 0, 0, 10, 10)});
    const std::string old = PathOf("pens40.zem");
    ASSERT_EQ(file.WriteFile(old.c_str(), kTag40, CZemInfo::_tbl), 1);
    ASSERT_EQ(file.ReadFile(old.c_str(), CZemInfo::_tbl), 1);
    ASSERT_EQ(table.head.pens, 3);

    std::vector<uint8_t> saved;
    for (const char* step : {"first 5.0 save", "second 5.0 save"}) {
        SCOPED_TRACE(step);
        const std::string path = PathOf(std::string(step) + ".zem");
        ASSERT_EQ(file.WriteFile(path.c_str(), kTag50, CZemInfo::_tbl), 1);
        ASSERT_EQ(file.ReadFile(path.c_str(), CZemInfo::_tbl), 1);
        ASSERT_EQ(table.head.pens, 3);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(+table.pen[p].layer_index, layers[p]) << "pen " << p;
        if (saved.empty()) {
            saved = FileBytes(path);
        } else {
            EXPECT_TRUE(FileBytes(path) == saved) << "a re-save of the opened drawing is the same file";
        }
    }
    table.head.pens = 0;
}

TEST_F(DrawingTest, TheBackupHoldsThePreviousVersion) {
    BuildEveryKind();
    struct Case {
        const char* name;
        const char* file;
        int16_t backupSwitch;
        bool throughTable;
        bool backupMade;
    };
    for (const Case& c : {Case{"switch on", "plan.zem", 1, true, true}, Case{"switch off", "plan.zem", 0, true, false},
                          Case{"upper-case ending", "plan.ZEM", 1, true, false},
                          Case{"without a table", "plan.zem", 1, false, false}}) {
        SCOPED_TRACE(c.name);
        const std::string folder = listcommon::testing::TestFolder(std::string("backup-") + c.name);
        const std::string path = folder + "/" + c.file;
        const std::string backup = path.substr(0, path.size() - 3) + "bak";
        CZemInfo::b_mode.backup = c.backupSwitch;
        ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
        EXPECT_FALSE(FileExists(backup.c_str())) << "nothing to keep before the first save";
        const std::vector<uint8_t> first = FileBytes(path);
        B_WALL wall{};
        FRAME1 frame = StraightFrame(0, -50);
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        ASSERT_EQ(c.throughTable ? file.WriteFile(path.c_str(), CZemInfo::_tbl) : file.WriteFile(path.c_str()), 1);
        EXPECT_NE(FileBytes(path), first);
        EXPECT_EQ(FileExists(backup.c_str()) != FALSE, c.backupMade);
        if (c.backupMade) {
            EXPECT_EQ(FileBytes(backup), first);
        }
    }
}

// ---------------------------------------------------------------- version check

TEST_F(DrawingTest, CheckVersionKnowsTheElevenTags) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file
        int answer;
    };
    auto tagged = [](const char* tag, const char* mark = "") {
        std::vector<uint8_t> bytes(600, 0);
        std::memcpy(bytes.data(), tag, std::strlen(tag));
        std::memcpy(bytes.data() + std::strlen(tag) + 1, mark, std::strlen(mark));
        return bytes;
    };
    std::vector<uint8_t> old20(600, 0);
    old20[0] = 7;
    for (const Case& c : {Case{"3.51", tagged("Korvo-2D-Vr3.51"), 1}, Case{"5.0 marked", tagged(kTag50, "+ServicePack"), 1},
                          Case{"other tag", tagged("Korvo-2D-Vr6.0"), 0}, Case{"2.0 without a tag", old20, 1},
                          Case{"missing", {}, 0}}) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(std::string("version-") + c.name);
        if (!c.bytes.empty()) PutFileBytes(path, c.bytes);
        ClearUiRecord();
        EXPECT_EQ(file.CheckVersion(path.c_str()), c.answer);
        const std::vector<UiRecordEntry> shown = UiRecord();
        ASSERT_EQ(shown.size(), c.answer == 1 ? 0u : 1u);
        if (c.answer == 0) {
            EXPECT_EQ(shown[0].text, CZemFile::kVersionMessage);
        }
    }
}

// ---------------------------------------------------------------- extent

TEST_F(DrawingTest, TheExtentCoversTheStoreAndEveryList) {
    alignas(8) DPT lo{7, 7};
    alignas(8) DPT hi{7, 7};
    alignas(8) DPT centre{7, 7};
    EXPECT_EQ(file.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+hi.y, 0);

    BuildSingleFigures(file);
    alignas(8) DPT storeLo{};
    alignas(8) DPT storeHi{};
    ASSERT_EQ(file.StoreExtent(&storeLo, &storeHi), 1);
    file.GetOutsideRect(&lo, &hi);
    EXPECT_EQ(std::vector<double>({lo.x, lo.y, hi.x, hi.y}), std::vector<double>({storeLo.x, storeLo.y, storeHi.x, storeHi.y}));

    // Walls wholly at negative coordinates widen the box down and left.
    B_WALL wall{};
    FRAME1 frame = StraightFrame(-900, -800);
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    alignas(8) DPT wallLo{};
    alignas(8) DPT wallHi{};
    ASSERT_EQ(zemfile::SectionOf<CWallList>().GetOutsideRect(&wallLo, &wallHi), 1);
    ASSERT_LT(wallHi.x, 0);
    file.GetOutsideRect(&lo, &hi);
    EXPECT_EQ(std::vector<double>({lo.x, lo.y, hi.x, hi.y}), std::vector<double>({wallLo.x, wallLo.y, storeHi.x, storeHi.y}));
    file.GetCenter(&centre);
    EXPECT_NEAR(centre.x, (lo.x + hi.x) / 2, 1e-9);
    EXPECT_NEAR(centre.y, (lo.y + hi.y) / 2, 1e-9);
}

}  // namespace
}  // namespace zemfile_test
