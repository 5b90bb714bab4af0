// The converter's drivers and progress window: the one conversion of the
// process, a cancel in each phase, failures with their reasons, the work
// folder and the outputs on every path, the progress positions, the group
// names made distinct from the blocks' and the two editions' windows.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "objset/objset.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "platform/progress.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "sxf_fake_edition.h"
#include "zeminfo/zeminfo.h"

namespace sxf_port_test {

namespace {

namespace fs = std::filesystem;

// Runs the real driver over a fake edition, whose calls and results are kept in sxf_fake::S(). The
// using-declarations make the table, the window and the renaming step reachable for the tests.
class FakePort : public CSxfPortBase {
public:
    explicit FakePort(const SxfEdition& edition = sxf_fake::Edition()) : CSxfPortBase(edition) {}
    using CSxfPortBase::AllocTable;
    using CSxfPortBase::DistinctGroupNames;
    using CSxfPortBase::dlg;
    using CSxfPortBase::tbl;
};

// An absent file reads as an empty string, so comparing with the previous text also proves that
// the file is still there.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the contents are on disk
// when the function returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string TempFolder() {
    std::string temp;
    HomePath("TEMP\\", &temp);
    return temp;
}

// The folder is named after the running process, which here is the test itself.
std::string WorkFolder() { return TempFolder() + "sxf-" + std::to_string(::getpid()); }

// Every change of the progress window, as (range, position, message).
struct ProgressLog {
    // One change of the window, copied out of the model because the model goes on changing.
    struct Entry {
        int range;
        int pos;
        std::string message;
        std::string fileName;
    };
    std::vector<Entry> entries;
    // Presses "中止" at the first change that satisfies it.
    std::function<bool(const ProgressModel&)> cancelWhen;
    // Runs once, in the middle of a conversion, which is how a test gets a second request in while
    // the first is still running.
    std::function<void()> onFirstChange;

    ProgressLog() {
        SetProgressCancelRule([this](const ProgressModel& m) {
            // The callback is taken out before it is called. It starts conversions itself, and a
            // progress change caused by them would otherwise enter it again.
            if (onFirstChange) std::exchange(onFirstChange, nullptr)();
            entries.push_back({m.range, m.pos, m.message, m.fileName});
            return cancelWhen && cancelWhen(m);
        });
    }
    ~ProgressLog() { SetProgressCancelRule(nullptr); }
    // Gives -1 when the range never appeared, which the tests read as "this phase was not
    // reached".
    int MaxPosAtRange(int range) const {
        int most = -1;
        for (const Entry& e : entries)
            if (e.range == range) most = std::max(most, e.pos);
        return most;
    }
};

class SxfPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        sxf_fake::Reset();
        ClearUiRecord();
        const char* root = std::getenv("KORVO_HOME");
        // The folder lies under KORVO_HOME when that is set, otherwise under /tmp. It is deleted
        // and made again, so each test starts without outputs of another.
        folder_ = (fs::path(root ? root : "/tmp") / "sxf_port").string();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        CZemInfo zem;
        // Several tests change the live table directly, so the whole of it is saved here and
        // copied back in TearDown.
        saved_ = *CZemInfo::_tbl;
    }
    void TearDown() override {
        SetProgressCancelRule(nullptr);
        // Gives the clock back to the system after the test that sets its ticks by hand.
        SetTickCountForTesting(std::nullopt);
        DestroyAllWindows();
        *CZemInfo::_tbl = saved_;
        sxf_fake::Reset();
    }

    std::string Path(const char* name) const { return folder_ + "/" + name; }

    // Nothing of a conversion is left: no work folder, no temporary beside
    // the target.
    void ExpectNothingLeft() const {
        EXPECT_FALSE(fs::exists(WorkFolder())) << "the work folder";
        for (const auto& e : fs::directory_iterator(folder_)) {
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
    }

    // Other kinds of entries in the record are left out, so the counts speak only of messages
    // shown to the user.
    std::vector<std::string> Told() const {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord())
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        return texts;
    }

    std::string folder_;
    _TABLE saved_{};
};

TEST_F(SxfPortTest, OneConversionRunsAtATimeAcrossBothEditions) {
    EXPECT_FALSE(CSxfPortBase::Converting());
    const std::string src = Path("in.p21"), out = Path("out.zem"), dst = Path("other.sfc");
    // The source is not valid on purpose: the running conversion must fail by itself later, after
    // the nested requests were refused.
    Put(src, "not a P21 file");
    Put(dst, "previous");
    bool asked = false;
    {
        ProgressLog log;
        log.onFirstChange = [&] {
            // A drop or a companion's request arriving through the pump.
            asked = true;
            EXPECT_TRUE(CSxfPortBase::Converting());
            CSfcPort other;
            // A refusal comes back as 0 with a reason. The lock belongs to the process and not to
            // the object or the edition, so a new SFC port and a new P21 port are both turned away
            // while the P21 one runs.
            EXPECT_EQ(other.ReadFile(src.c_str(), Path("other.zem").c_str()), 0);
            EXPECT_EQ(other.Reason(), "別の変換を実行中です。");
            EXPECT_EQ(other.WriteFile(dst.c_str()), 0);
            EXPECT_EQ(other.Reason(), "別の変換を実行中です。");
            CP21Port same;
            EXPECT_EQ(same.WriteFile(dst.c_str()), 0);
            // A refused port must not release the mark it did not set, or the next request would
            // run beside the first conversion.
            EXPECT_TRUE(CSxfPortBase::Converting()) << "a refused request does not end the running one";
        };
        CP21Port port;
        EXPECT_EQ(port.ReadFile(src.c_str(), out.c_str()), 0) << "no P21 file";
        EXPECT_FALSE(port.Reason().empty());
    }
    EXPECT_TRUE(asked);
    EXPECT_FALSE(CSxfPortBase::Converting());
    // The refused writes named this existing file as their target, and it must not have been
    // opened for writing.
    EXPECT_EQ(Slurp(dst), "previous");
    EXPECT_FALSE(fs::exists(Path("other.zem")));
    // The refusals are not told; the running conversion's failure is.
    EXPECT_EQ(Told().size(), 1u);
}

// Each case stops the conversion at a different point. The source file is never created, because
// the fake edition stands in for the library that would open it.
TEST_F(SxfPortTest, ACancelInEachPhaseOfReadingLeavesNoFileButThePrevious) {
    struct Case {
        const char* phase;
        std::function<bool(const ProgressModel&)> when;
        // The driver's first two positions come before the table reader's, so a cancel at 1 or 2
        // must leave the highest position there. With -1 the first phase must have passed 2 and
        // the second must have begun.
        int lastPosOfFirstPhase;  // -1: the whole first phase ran
    } cases[] = {
        {"before the library opens the file", [](const ProgressModel& m) { return m.range == 6 && m.pos == 1; }, 1},
        {"while the tables are read", [](const ProgressModel& m) { return m.range == 6 && m.pos == 2; }, 2},
        {"writing the native file", [](const ProgressModel& m) { return m.range == 20; }, -1},
    };
    for (const Case& c : cases) {
        sxf_fake::Reset();
        ClearUiRecord();
        const std::string out = Path("out.zem");
        Put(out, "the previous drawing");
        FakePort port;
        {
            ProgressLog log;
            log.cancelWhen = c.when;
            EXPECT_EQ(port.ReadFile(Path("in.sfc").c_str(), out.c_str()), 0) << c.phase;
            if (c.lastPosOfFirstPhase > 0) {
                EXPECT_EQ(log.MaxPosAtRange(6), c.lastPosOfFirstPhase) << c.phase << ": no later pass ran";
                // The range of the second phase was never set, so no writer of the native file was
                // started.
                EXPECT_EQ(log.MaxPosAtRange(20), -1) << c.phase;
            } else {
                EXPECT_GE(log.MaxPosAtRange(6), 3) << c.phase;
            }
        }
        // The equality holds both when the library never opened the file and when it did: what
        // counts is that no opened file stays open.
        EXPECT_EQ(sxf_fake::S().opens, sxf_fake::S().closes) << c.phase << ": an open file is closed";
        EXPECT_EQ(Slurp(out), "the previous drawing") << c.phase;
        EXPECT_EQ(port.Reason(), "") << c.phase;
        EXPECT_EQ(port.EndMessage(), "") << c.phase;
        EXPECT_TRUE(Told().empty()) << c.phase << ": a cancel is not told";
        EXPECT_FALSE(port.dlg.IsOpen());
        ExpectNothingLeft();
    }
}

// A close would complete the file, so a cancel has to end in an abandon instead, exactly once.
// This holds even for the first position, when no table has been written.
TEST_F(SxfPortTest, ACancelInEachPhaseOfWritingAbandonsTheFile) {
    struct Case {
        const char* phase;
        std::function<bool(const ProgressModel&)> when;
    } cases[] = {
        {"as the window opens", [](const ProgressModel& m) { return m.range == 10 && m.pos == 1; }},
        {"during the tables", [](const ProgressModel& m) { return m.range == 10 && m.pos == 3; }},
        {"at the last table", [](const ProgressModel& m) { return m.range == 10 && m.pos == 6; }},
    };
    for (const Case& c : cases) {
        sxf_fake::Reset();
        FakePort port;
        {
            ProgressLog log;
            log.cancelWhen = c.when;
            EXPECT_EQ(port.WriteFile(Path("out.sfc").c_str()), 0) << c.phase;
        }
        EXPECT_EQ(sxf_fake::S().closes, 0) << c.phase;
        EXPECT_EQ(sxf_fake::S().abandons, 1) << c.phase;
        EXPECT_EQ(port.Reason(), "") << c.phase;
        ExpectNothingLeft();
    }
    // The record is not cleared between the cases, so this one check covers all three.
    EXPECT_TRUE(Told().empty());
}

TEST_F(SxfPortTest, AFailureEndsTheConversionWithAReasonNamingTheFile) {
    const std::string out = Path("out.zem");
    // Each case prepares the fake and runs one conversion. The setting is made inside the function
    // because the loop resets the fake just before calling it.
    struct Case {
        const char* what;
        std::function<int(FakePort&)> run;
        std::string reasonHas;
        // The number of times the library is asked to open a file. It is 0 where the driver must
        // refuse first: with a missing output folder and with a path that is too long.
        int opens;
    } cases[] = {
        {"the library cannot open the file",
         [&](FakePort& p) {
             sxf_fake::S().openResult = -1;
             // The library's own text must reach the user as it is, including the file name it
             // contains.
             std::strcpy(sxf_fake::S().report.reason, "「in.sfc」: 壊れています。");
             return p.ReadFile(Path("in.sfc").c_str(), out.c_str());
         },
         "「in.sfc」: 壊れています。", 1},
        {"the output's folder is missing",
         [&](FakePort& p) { return p.ReadFile(Path("in.sfc").c_str(), Path("missing/out.zem").c_str()); },
         "missing/out.zem", 0},
        {"the library cannot write the file",
         [&](FakePort& p) {
             // The failure comes only at closing, when all tables have already been written, and
             // it must still count as a failure of the whole conversion.
             sxf_fake::S().closeResult = -1;
             std::strcpy(sxf_fake::S().report.reason, "「out.sfc」: ディスクがいっぱいです。");
             return p.WriteFile(Path("out.sfc").c_str());
         },
         "ディスクがいっぱいです。", 1},
        {"a path longer than the converter holds",
         [&](FakePort& p) { return p.ReadFile((folder_ + "/" + std::string(400, 'x')).c_str(), out.c_str()); },
         "ファイル名が長すぎます。", 0},
    };
    for (const Case& c : cases) {
        sxf_fake::Reset();
        ClearUiRecord();
        Put(out, "the previous drawing");
        FakePort port;
        EXPECT_EQ(c.run(port), 0) << c.what;
        EXPECT_NE(port.Reason().find(c.reasonHas), std::string::npos) << c.what << ": " << port.Reason();
        ASSERT_EQ(Told().size(), 1u) << c.what;
        // The message and the reason are the same text, and it is shown once.
        EXPECT_EQ(Told()[0], port.Reason()) << c.what;
        EXPECT_EQ(sxf_fake::S().opens, c.opens) << c.what;
        EXPECT_EQ(Slurp(out), "the previous drawing") << c.what;
        EXPECT_FALSE(port.dlg.IsOpen()) << c.what;
        ExpectNothingLeft();
    }
}

TEST_F(SxfPortTest, AWorkFolderThatCannotBeMadeRefusesTheConversion) {
    // A plain file under the folder's name makes creating the folder fail. It is removed again
    // below, since the second half needs the name.
    Put(WorkFolder(), "a file where the folder would be");
    FakePort port;
    EXPECT_EQ(port.ReadFile(Path("in.sfc").c_str(), Path("out.zem").c_str()), 0);
    EXPECT_NE(port.Reason().find("作業フォルダーを作れません。"), std::string::npos);
    // The folder is made before the library is asked for anything, so the refusal costs no opened
    // file.
    EXPECT_EQ(sxf_fake::S().opens, 0);
    EXPECT_FALSE(fs::exists(Path("out.zem")));
    fs::remove(WorkFolder());

    // One left by an earlier process of the same number is emptied and used.
    fs::create_directories(WorkFolder());
    Put(WorkFolder() + "/sheet.dat", "stale");
    // The same port is used again after its failure. It succeeds although the folder is already
    // there, and removes the folder with the stale file in it.
    EXPECT_EQ(port.ReadFile(Path("in.sfc").c_str(), Path("out.zem").c_str()), 1) << port.Reason();
    EXPECT_FALSE(fs::exists(WorkFolder()));
}

TEST_F(SxfPortTest, WorkFoldersLeftByProcessesGoneAreRemoved) {
    // No running process can have the first number, which is above the largest Linux gives out.
    // The second is process 1, which is always running.
    const std::string gone = TempFolder() + "sxf-999999999", live = TempFolder() + "sxf-1";
    for (const std::string& folder : {gone, live}) {
        fs::create_directories(folder);
        Put(folder + "/object.dat", "left");
    }
    FakePort port;
    // Writing clears the old folders as well, although the leftovers here are a reader's work
    // file.
    EXPECT_EQ(port.WriteFile(Path("out.sfc").c_str()), 1) << port.Reason();
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(live + "/object.dat")) << "a live process's folder is never touched";
    // The converter has to leave this folder alone, so the test removes it itself.
    fs::remove_all(live);
}

// The size is checked after the library has opened the file and before the first table is written:
// one abandon and an empty list of written tables. The live table keeps its 1025 layers, so it is
// not trimmed to fit.
TEST_F(SxfPortTest, ADrawingTableLargerThanTheConverterHoldsIsRefused) {
    CZemInfo::_tbl->head.layers = 1025;
    FakePort port;
    EXPECT_EQ(port.WriteFile(Path("out.sfc").c_str()), 0);
    EXPECT_NE(port.Reason().find("図面の表が大きすぎて"), std::string::npos);
    EXPECT_EQ(sxf_fake::S().abandons, 1);
    EXPECT_TRUE(sxf_fake::S().written.empty()) << "no table is written";
    // The unary plus turns the field into a plain value, so the macro gets no reference into the
    // table.
    EXPECT_EQ(+CZemInfo::_tbl->head.layers, 1025);
}

// The figures reported by the library have to appear in the port's own counts and, where they are
// not 0, in the end message. Both directions must work on a table of their own, which the
// comparison with the live table checks.
TEST_F(SxfPortTest, ASuccessStatesWhatWasSkippedAndLeavesTheLiveTableAlone) {
    sxf_fake::S().report.damagedRecords = 3;
    sxf_fake::S().report.unknownFeatures = 2;
    sxf_fake::S().report.cutStrings = 1;
    CZemInfo::_tbl->head.layers = 2;
    std::strcpy(CZemInfo::_tbl->layer[1].name, "live");
    const _TABLE before = *CZemInfo::_tbl;
    // Compares the head, the line kinds, the line widths and the two layers in use, not the whole
    // table. It reads the live table again at every call, so it serves for both conversions.
    const auto sameTable = [&before] {
        const _TABLE& now = *CZemInfo::_tbl;
        return std::memcmp(&now.head, &before.head, sizeof now.head) == 0 &&
               std::memcmp(now.lkind, before.lkind, sizeof now.lkind) == 0 &&
               std::memcmp(now.line_width, before.line_width, sizeof now.line_width) == 0 &&
               std::memcmp(now.layer, before.layer, 2 * sizeof(LAYER_REC)) == 0;
    };
    const std::string out = Path("out.zem");
    Put(out, "the previous drawing");
    FakePort port;
    ASSERT_EQ(port.ReadFile(Path("in.sfc").c_str(), out.c_str()), 1) << port.Reason();
    EXPECT_TRUE(sameTable()) << "reading";
    EXPECT_NE(Slurp(out), "the previous drawing") << "the output took the target's place";
    EXPECT_EQ(port.Reason(), "");
    EXPECT_EQ(port.Skipped().damagedRecords, 3);
    EXPECT_EQ(port.Skipped().unknownFeatures, 2);
    // The library's cut strings are counted under the port's cut names.
    EXPECT_EQ(port.Skipped().cutNames, 1);
    // A reference into the port: the text it shows is replaced by the next conversion, so it is
    // examined before WriteFile runs.
    const std::string& end = port.EndMessage();
    EXPECT_NE(end.find("P21"), std::string::npos);
    EXPECT_NE(end.find("壊れたレコード：3 件"), std::string::npos) << end;
    EXPECT_NE(end.find("不明なフィーチャ：2 件"), std::string::npos) << end;
    EXPECT_EQ(end.find("ハッチング"), std::string::npos) << "kinds that are 0 are not named";
    EXPECT_TRUE(Told().empty()) << "the end message is the caller's to show";
    ExpectNothingLeft();

    // Only the fake is reset here. The port keeps its counts from the reading, so the empty
    // message and the 0 below show that the conversion itself clears them.
    sxf_fake::Reset();
    ASSERT_EQ(port.WriteFile(Path("out.sfc").c_str()), 1) << port.Reason();
    EXPECT_TRUE(sameTable()) << "writing";
    EXPECT_EQ(sxf_fake::S().openedRw, 1);
    EXPECT_EQ(sxf_fake::S().openedSystem, "KORVO Version5.0");
    EXPECT_EQ(sxf_fake::S().closes, 1);
    EXPECT_EQ(sxf_fake::S().abandons, 0);
    EXPECT_EQ(port.EndMessage(), "") << "a new conversion starts from nothing";
    EXPECT_EQ(port.Skipped().damagedRecords, 0);
    ExpectNothingLeft();
}

// Reading shows the bare name "plan", writing shows the whole path. The last entry tells which
// message stood at the end of the conversion.
TEST_F(SxfPortTest, TheProgressShowsTheFileThePhaseAndTheSteps) {
    FakePort port;
    {
        ProgressLog log;
        ASSERT_EQ(port.ReadFile(Path("plan.sfc").c_str(), Path("out.zem").c_str()), 1);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().fileName, "plan");
        EXPECT_EQ(log.entries.back().message, "ＺＥＭファイルを作成中 ．．．．．");
        bool readingShown = false;
        // This message has been replaced by the time the conversion ends, so all entries are
        // searched for it.
        for (const auto& e : log.entries) readingShown = readingShown || e.message == "reading";
        EXPECT_TRUE(readingShown);
        // Steps 1 and 2 of the driver, then the table reader's.
        EXPECT_GE(log.MaxPosAtRange(6), 3);
        EXPECT_LE(log.MaxPosAtRange(6), 6);
        EXPECT_GE(log.MaxPosAtRange(20), 0);
    }
    {
        ProgressLog log;
        ASSERT_EQ(port.WriteFile(Path("plan.sfc").c_str()), 1);
        EXPECT_EQ(log.entries.back().fileName, Path("plan.sfc")) << "the whole path";
        EXPECT_EQ(log.entries.back().message, "writing");
        // The five table writers after the driver's first step.
        EXPECT_GE(log.MaxPosAtRange(10), 6);
        EXPECT_LE(log.MaxPosAtRange(10), 10);
    }
}

// A group whose name equals a block's gets its own index appended, and again if the result is
// taken too. Group 1 "A" becomes "A_1". Group 3 "A" becomes "A_3", which is also a block, and so
// "A_3_3". Group 4 "C" meets a nested block and becomes "C_4". "sheet" and "B" meet nothing and
// stay.
TEST_F(SxfPortTest, GroupNamesMeetingABlocksNameGetTheGroupsIndex) {
    FakePort port;
    // The port's own table has to exist before the group names are put into it.
    ASSERT_EQ(port.AllocTable(false), 1);
    const char* groups[] = {"sheet", "A", "B", "A", "C"};
    port.tbl->head.groups = 5;
    for (int g = 0; g < 5; ++g) std::strcpy(port.tbl->group[g].name, groups[g]);

    // Blocks placed: "A", then "A_3" (which the lengthened name of group 3
    // meets too), then one with "C" nested at its second level.
    OBJ_PARAM nested[2] = {};
    std::strcpy(nested[0].name, "x");
    std::strcpy(nested[1].name, "C");
    // The first level is empty, with a null pointer, and the second holds "x" and "C". The search
    // must go through every level and accept one without entries.
    NEST_LEVEL levels[2] = {{0, nullptr}, {2, nested}};
    LINK links[3] = {};
    std::strcpy(links[0].head.name, "A");
    std::strcpy(links[1].head.name, "A_3");
    std::strcpy(links[2].head.name, "D");
    links[2].level_count = 2;
    links[2].levels = levels;
    // The static list is pointed at local links for one call. It is put back before the first
    // check, so it never points at them after the test has ended.
    LINK* const savedInsert = CObjectList::insert;
    const int32_t savedNo = CObjectList::No;
    CObjectList::insert = links;
    CObjectList::No = 3;
    port.DistinctGroupNames();
    CObjectList::insert = savedInsert;
    CObjectList::No = savedNo;

    const char* expected[] = {"sheet", "A_1", "B", "A_3_3", "C_4"};
    for (int g = 0; g < 5; ++g) EXPECT_STREQ(port.tbl->group[g].name, expected[g]) << g;
}

// The SFC template as the program has it: its abort button is 1005.
const ResDialogItem kSfcItems[] = {
    {DialogItemKind::kPushButton, 1005, "中止", 166, 15, 38, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kProgress, 1000, "", 8, 34, 196, 10, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 957, "", 10, 20, 150, 8, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 956, "", 9, 6, 195, 8, WS_CHILD | WS_VISIBLE, 0},
};
// The last number in the entry is the length of the item table above, so an item added there has
// to be counted here. The dialog's own number, 1000, is the template the SFC edition looks for.
const ResDialog kSfcDialogs[] = {
    {1000, "ＳＦＣ変換", 0, 0, 212, 53, false, "ＭＳ Ｐゴシック", 9,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, kSfcItems, 4},
};
// All tables but the dialogs are empty, so registering the module offers this one template and
// nothing else.
const ResourceModule kSfcModule = {"sfc progress", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, 0, kSfcDialogs, 1};

// Gives an empty string when the window does not exist, since the buffer starts out zeroed.
std::string CaptionOf(const CSxfProgressDlg& dlg) {
    char caption[64] = {};
    if (CWnd* w = CWnd::FromHandle(dlg.GetSafeHwnd())) w->GetWindowText(caption, sizeof caption);
    return caption;
}

// No module is registered, so both editions fall back to the default template. The caption then
// has to come from the edition, because the template is the same for both.
TEST_F(SxfPortTest, WithoutTheProgramsTemplateEachEditionShowsItsCaption) {
    for (const auto& [edition, caption] : {std::pair{&CP21Port::Edition(), "Ｐ２１変換"},
                                           std::pair{&CSfcPort::Edition(), "ＳＦＣ変換"}}) {
        CSxfProgressDlg dlg;
        ASSERT_EQ(dlg.Create(*edition), 1);
        EXPECT_EQ(dlg.goOn, 1);
        EXPECT_TRUE(dlg.IsOpen());
        EXPECT_EQ(CaptionOf(dlg), caption);
        EXPECT_EQ(dlg.Model().templateId, kDefaultProgressTemplate);
        dlg.SetRange(20);
        // Position 27 is held at the range of 20 in the model itself, so a phase may take more
        // steps than its range.
        dlg.SetPos(27);
        EXPECT_EQ(dlg.Model().pos, 20) << "past the range the bar is full";
    }
}

TEST_F(SxfPortTest, TheSfcTemplatesAbortButtonCancelsLikeCancel) {
    RegisterResourceModule(&kSfcModule);
    // The template has only button 1005, but the usual cancel command must work as well, so both
    // are posted.
    for (const UINT button : {1005u, static_cast<UINT>(IDCANCEL)}) {
        SetTickCountForTesting(1000);
        CSxfProgressDlg dlg;
        ASSERT_EQ(dlg.Create(CSfcPort::Edition()), 1);
        EXPECT_EQ(dlg.Model().templateId, 1000u);
        // The first check at tick 1000 runs the pump and starts the waiting time that the next two
        // checks measure.
        EXPECT_EQ(dlg.CheckMessage(), 1);
        // The click is posted and not sent, so it waits in the queue until the window's check runs
        // the pump.
        CWnd::FromHandle(dlg.GetSafeHwnd())->PostMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        // Ten ticks after the first check the queue is not looked at, so the click already waiting
        // has no effect yet. At 1030 the full 30 have passed: the click is handled, the check
        // returns 0 and the window is closed.
        SetTickCountForTesting(1010);
        EXPECT_EQ(dlg.CheckMessage(), 1) << "within 30 ms the pump is passed over";
        SetTickCountForTesting(1030);
        EXPECT_EQ(dlg.CheckMessage(), 0) << button;
        EXPECT_FALSE(dlg.IsOpen()) << button;
    }
    // The module is taken out again so that other tests find the program without this template.
    UnregisterResourceModule(&kSfcModule);
}

}  // namespace
}  // namespace sxf_port_test
