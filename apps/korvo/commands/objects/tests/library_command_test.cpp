// The parts-library commands without the manager: its records are handed
// to the module as the dispatcher hands them over, and what the module
// sends it is read from the hook every record passes. The pick fixture's
// drawing (rate 1, moved half a pixel so that whole millimetres fall on whole
// pixels) holds the
// figures each case registers or places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "korvo_resources.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "ZemFile/ZemFile.h"
#include "objects/library_command.h"
#include "objects/library_command_register.h"
#include "partexchange/library_records.h"
#include "platform/clock.h"
#include "platform/home.h"
#include "shared/fitting_place_entry.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

// The handle the fixture is built on, used only as a value handed to the base class constructor.
constexpr HWND kWindow = 0x5b72;
// Agrees with pi to about 7e-15, far inside the 1e-9 and 1e-12 tolerances of the angle checks
// below.
constexpr double kPi = 3.1415926535898;

// Block 1 of the work buffer written as the manager writes a part.
struct PartWriter : CDrawData {
    // The figures go through the static CWorkList::data and CWorkList::obj rather than through
    // members of this object, so no window is needed and any PartWriter made later sees the same
    // buffer.
    PartWriter() : CDrawData(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::EofLine;
    using CWorkList::SaveCircle;
    using CWorkList::SaveLine;
    using CWorkList::WriteZemFormat;
};

// Both hand-over paths are built with the library's own HandOverPath, so a case that writes or
// looks for a file uses the folder that function names and keeps no copy of it.
std::string PartPath() { return library_records::HandOverPath(kLibraryPartFile); }
std::string TablePath() { return library_records::HandOverPath(kTableHandOverFile); }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Fills block 1, lets the Save and Eof calls page it out, writes the result to PartPath() and
// leaves the buffer empty. Lines come first, then circles, then at most one element, where -1
// stands for none. The ASSERTs end only this helper, so after a failure the calling test still
// runs on.
void WritePart(const std::vector<LINE>& lines, const std::vector<CIRL>& circles = {}, int element = -1) {
    PartWriter w;
    w.ClearBuffer();
    // Block 2 starts 100 entries in, so a 101st figure of block 1 would be written over it.
    ASSERT_LE(lines.size(), 100u);
    ASSERT_LE(circles.size(), 100u);
    for (size_t i = 0; i < lines.size(); ++i) {
        CWorkList::data.line[i] = lines[i];
        // The partner entry in block 2 is blanked along with each figure: three lines fill entries
        // 0 to 2 and clear 100 to 102, so no image of an earlier case stays beside them.
        CWorkList::data.line[i + 100] = LINE{};
    }
    // Without lines the whole sequence is skipped. Otherwise the count is set between SaveLine and
    // EofLine; index 1 of the counts belongs to the lines and index 2 to the circles.
    if (!lines.empty()) {
        ASSERT_EQ(w.SaveLine(), 0);
        CWorkList::data.pos.count[1] = static_cast<int32_t>(lines.size());
        ASSERT_NE(w.EofLine(), CWorkList::kPagingFailed);
    }
    for (size_t i = 0; i < circles.size(); ++i) {
        CWorkList::data.cirl[i] = circles[i];
        CWorkList::data.cirl[i + 100] = CIRL{};
    }
    if (!circles.empty()) {
        ASSERT_EQ(w.SaveCircle(), 0);
        CWorkList::data.pos.count[2] = static_cast<int32_t>(circles.size());
        ASSERT_NE(w.EofCircle(), CWorkList::kPagingFailed);
    }
    if (element >= 0) {
        // One element of the kind; a fitting is a door.
        OBJ_NO want{};
        // Asks for room for one element of the kind given; the other entries of `want` stay zero
        // from the initialiser.
        want.no[element] = 1;
        ASSERT_EQ(w.AllocateObjMemory(&want), 1);
        // The text "door" is what the begin callback of the single-fitting case compares, so the
        // two must change together.
        if (element == kObjArcObj) {
            auto* door = static_cast<ARCOBJ*>(CWorkList::obj.blk1[kObjArcObj]);
            std::strcpy(door->param.text, "door");
            door->param.base_point = 956;
        }
        // The element is counted by hand here, once its memory has been allocated and, for a
        // fitting, its parameters filled in.
        CWorkList::obj.num[element] = 1;
    }
    // WriteZemFormat is given a writable array, so the path is copied. The array starts as zeros
    // and the copy stops one short of its size, which leaves a NUL at the end whatever the length
    // of the path.
    char path[1024] = {};
    const std::string file = PartPath();
    file.copy(path, sizeof path - 1);
    ASSERT_EQ(w.WriteZemFormat(path), 1);
    // The module under test works on the same static buffer. Figures left here would show up in
    // the counts that the cases expect to be zero after a refused delivery.
    w.ClearBuffer();
}

// The placement parameters the manager's dialog gives: a part of the
// "parts" folder anchored at `ref`, at scale 1, unturned, kept in its
// figures' groups and layers.
B_LIBRARY Param(DPT ref) {
    // Value initialisation gives the angle and both offsets their zero, which is why only the
    // fields that differ from zero are set below.
    B_LIBRARY p{};
    std::strcpy(p.folder, "/parts/");
    std::strcpy(p.name, "door");
    p.point_set = 1;
    p.point = ref;
    // -1 in group and layer means that each figure keeps its own; values outside the table are
    // turned into the same -1 on delivery.
    p.group = -1;
    p.layer = -1;
    p.cell = 956;
    p.scale_x = 1;
    p.scale_y = 1;
    return p;
}

// Packs the parameters into the record the way the module receives them. The length is that of a
// part delivery, which sets this record apart from the bare ones that Code() makes with the same
// command, code and kind.
DDE_BUF Delivery(const B_LIBRARY& p, int32_t command = kCmdLibraryCall) {
    DDE_BUF r{};
    r.length = kPartDeliveryLength;
    r.command = command;
    r.code = kLibraryModeCall;
    r.kind = 22;
    std::memcpy(r.payload, &p, sizeof p);
    return r;
}

// A record of the head alone: its length covers no payload, so it can confirm a mode or carry a
// code but never bring a part.
DDE_BUF Code(int32_t command, int32_t code, int32_t kind = 22) {
    DDE_BUF r{};
    r.length = kDdeHeadSize;
    r.command = command;
    r.code = code;
    r.kind = kind;
    return r;
}

// Compares the ends in their stored order, so a line that came out reversed fails. The unary plus
// passes a plain value, since the check macros bind their arguments by reference.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, 1e-6);
    EXPECT_NEAR(+l.y1, y1, 1e-6);
    EXPECT_NEAR(+l.x2, x2, 1e-6);
    EXPECT_NEAR(+l.y2, y2, 1e-6);
}

// Drives the bound module through start, on_command, on_mouse, on_popup and release, and collects
// in `sent`, `popups` and `opened` what it hands to the hooks. The command's state, the hooks, the
// fitting entry and the drawing shift are shared by the whole process, so SetUp puts them in a
// known state and TearDown puts them back.
class LibraryCommandTest : public CommandSurfaceTest {
protected:
    LibraryCommandTest() : CommandSurfaceTest(kWindow, "/home/user/library.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        std::filesystem::create_directories(HomeDir() + "TEMP");
        // A part file left by an earlier run would be read by the case that expects a missing
        // file.
        std::remove(PartPath().c_str());
        ResetLibraryState();
        ResetLibraryHooks();
        // Kept because the single-fitting case overwrites the callbacks of this shared entry.
        saved_entry_ = TheFittingPlaceEntry();
        LibraryHooks& hooks = LibraryCommandHooks();
        // The hooks capture `this`, so they must not outlive the fixture object; TearDown resets
        // them for that reason.
        hooks.sent = [this](const DDE_BUF& r) { sent.push_back(r); };
        // Records the state the menu would be shown with and shows nothing. A case then picks an
        // item by calling on_popup itself.
        hooks.popup = [this](int, int, const LibraryPopupState& state) {
            popups.push_back(state);
            return 1;
        };
        hooks.open_drawing = [this](const char* folder, const char* name) {
            opened.push_back(std::string(folder) + "|" + name);
            return 1;
        };
        // Holds sleeps at a limit of zero during a case; TearDown passes nullopt to lift the limit
        // again.
        SetSleepLimitForTesting(0);
        // Whole base millimetres fall on whole pixels.
        CZemInfo::Move.y = 0.5;
        module = BindModule<CLibraryCommand>();
        // Comes last so that beeps and message boxes raised while setting up are not counted in a
        // case.
        ClearUiRecord();
    }
    // Undoes SetUp and also removes the part file, which stays behind when a case delivers nothing
    // that reads it.
    void TearDown() override {
        CZemInfo::Move.y = 0;
        CommandSurfaceTest::TearDown();
        TheFittingPlaceEntry() = saved_entry_;
        SetSleepLimitForTesting(std::nullopt);
        ResetLibraryHooks();
        ResetLibraryState();
        std::remove(PartPath().c_str());
    }

    // The call started and armed by the manager's confirmation.
    void Armed() {
        // Walks the two steps every call needs before a part is accepted: start leads to
        // kStepStarted, and the confirmation, a record without a part, leads to kStepArmed. A part
        // delivered before that would only arm the call.
        ASSERT_EQ(module.start(kCmdLibraryCall), 1);
        DDE_BUF confirm = Code(kCmdLibraryCall, kLibraryModeCall);
        ASSERT_EQ(module.on_command(&confirm), 1);
        ASSERT_EQ(LibraryState().step, CLibraryCommand::kStepArmed);
    }
    // A part delivered to the armed call.
    void Deliver(const B_LIBRARY& p) {
        DDE_BUF r = Delivery(p);
        // The answer 1 says that the record was taken, not that a part was loaded: damaged
        // deliveries are answered with 1 as well. Cases look at ms.state, which is 1 with a part
        // in hand.
        ASSERT_EQ(module.on_command(&r), 1);
    }
    // The mouse at a base point, the router's third point kept as the
    // dispatcher keeps it.
    void MoveTo(DPT base, unsigned flags = 0) {
        // The point is stored before the message goes out, because the module is called here
        // without the dispatcher that would have stored it.
        CZemInfo::ms.pt[2] = W(base);
        module.on_mouse(WM_MOUSEMOVE, flags, X(base), Y(base));
    }
    // Leaves pt[2] as the last move set it, so a case that wants the cursor at the place of the
    // click calls MoveTo first. The register case uses the difference to click far from the last
    // move.
    void ClickAt(DPT base, unsigned flags = 0) { module.on_mouse(WM_LBUTTONDOWN, flags, X(base), Y(base)); }
    // Rounds rather than truncates: a conversion that gives 99.9999999 must become pixel 100, not
    // 99.
    int X(DPT b) { return static_cast<int>(std::lround(W(b).x)); }
    int Y(DPT b) { return static_cast<int>(std::lround(W(b).y)); }
    DPT W(DPT b) { return Win(0, b.x, b.y); }
    // Counts the message boxes since the last ClearUiRecord; beeps are counted apart by Beeps().
    static int Messages() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
        return n;
    }
    // The kinds and codes of what was sent, "kind/code" each.
    std::string Sent() const {
        // Every entry ends in a space, so records of kind 7 code 1 and kind 17 code 2 would read
        // "7/1 17/2 ", and nothing sent reads as an empty string.
        std::string s;
        for (const DDE_BUF& r : sent) s += std::to_string(r.kind) + "/" + std::to_string(r.code) + " ";
        return s;
    }

    // In the order sent and never cleared by the fixture during a case; a case that counts records
    // clears it first.
    std::vector<DDE_BUF> sent;
    std::vector<LibraryPopupState> popups;
    // One "folder|name" entry for each drawing the module asked to open.
    std::vector<std::string> opened;

private:
    FittingPlaceEntry saved_entry_;
};

// ---------------------------------------------------------------- start and guides

TEST_F(LibraryCommandTest, StartSetsTheCommandStepAndGuideAndHandsTheTableOver) {
    struct Row {
        int id;
        int answer;
        const char* guide;
    } rows[] = {
        {kCmdLibraryCall, 1, "データを選択し、「決定」を押してください。"},
        {kCmdLibraryRegister, 1, "範囲指定を行ってください。"},
        {kCmdLibraryEdit, 1, "データを編集し、パス名、ファイル名を入力後、「決定」ボタンを押してください。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Removed before each start, so that the file found afterwards must come from that start
        // and not from the row before.
        std::remove(TablePath().c_str());
        ASSERT_EQ(module.start(row.id), row.answer);
        EXPECT_EQ(LibraryState().command, row.id);
        EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
        EXPECT_EQ(CWorkList::data.mode, row.id);
        EXPECT_EQ(Guide(), row.guide);
        const _TABLE& t = *CZemInfo::_tbl;
        ASSERT_TRUE(Exists(TablePath()));
        // The expected length follows from the counts in the head of the table now loaded, so the
        // case holds for whatever table the fixture sets up.
        EXPECT_EQ(std::filesystem::file_size(TablePath()),
                  library_records::TableFileLength(t.head.groups, t.head.layers, t.head.fonts, t.head.pens));
    }
    // No manager runs: nothing is sent, the command starts all the same.
    EXPECT_EQ(Sent(), "");
}

TEST_F(LibraryCommandTest, AnIdOfAnotherCommandStartsNothing) {
    // The edit runs first so that the refused id has something to disturb: both the command and
    // the mode must still be the edit's afterwards.
    ASSERT_EQ(module.start(kCmdLibraryEdit), 1);
    EXPECT_EQ(module.start(kCmdSymbolCall), 0);
    EXPECT_EQ(LibraryState().command, kCmdLibraryEdit);
    EXPECT_EQ(CWorkList::data.mode, kCmdLibraryEdit);
}

TEST_F(LibraryCommandTest, TheEditIgnoresClicksAndOpensTheMenuOnTheRightButton) {
    ASSERT_EQ(module.start(kCmdLibraryEdit), 1);
    ClickAt(DPT{0, 0});
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    // RightClick takes window pixels, not base millimetres; where the place matters, other cases
    // convert with X and Y.
    RightClick(300, 200);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].command, kCmdLibraryEdit);
    EXPECT_FALSE(popups[0].part_in_hand);
    EXPECT_EQ(Guide(), "データを編集し、パス名、ファイル名を入力後、「決定」ボタンを押してください。");
}

// ---------------------------------------------------------------- the call

TEST_F(LibraryCommandTest, APartAtStepOneOnlyArmsAndTheNextIsPlacedWithOneUndoStep) {
    WritePart({Ln(0, 10, 0, 20, 0)});
    ASSERT_EQ(module.start(kCmdLibraryCall), 1);
    // The call has started but is not confirmed, so this delivery does no more than the
    // confirmation would: the step moves on, while the file stays on disk for the delivery that
    // follows.
    DDE_BUF early = Delivery(Param(DPT{10, 0}));
    ASSERT_EQ(module.on_command(&early), 1);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepArmed);
    EXPECT_EQ(+CZemInfo::ms.state, 0) << "the part is not read";
    EXPECT_TRUE(Exists(PartPath()));

    Deliver(Param(DPT{10, 0}));
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_FALSE(Exists(PartPath())) << "the part file is deleted once read";
    EXPECT_EQ(Guide(), "位置決めを行ってください。");

    // The count before the click is also the index at which the new line is stored, since a placed
    // line is added at the end.
    const int32_t before = Lines();
    const int steps = CUndoStack::UndoSteps();
    MoveTo(DPT{100, 100});
    ClickAt(DPT{100, 100});
    ASSERT_EQ(Lines(), before + 1);
    // The reference (10, 0) lands on (100, 100), so the line from (10, 0) to (20, 0) comes out
    // from (100, 100) to (110, 100).
    ExpectLine(StoredLine(before), 100, 100, 110, 100);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the image and the guide's cross are off the screen";
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    // The step stays at kStepPart although nothing is in hand any more; ms.state, not the step,
    // tells the two apart.
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);

    // The manager's mode notification meanwhile carries no part: nothing
    // is loaded and nothing refused.
    ClearUiRecord();
    DDE_BUF notice = Code(kCmdLibraryCall, kLibraryModeCall);
    ASSERT_EQ(module.on_command(&notice), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);

    // One delivery is placed once: the next click asks for the manager.
    ClickAt(DPT{150, 50});
    // No part is in hand, so the click stores nothing and a record of kind 17 goes out instead.
    EXPECT_EQ(Lines(), before + 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(+sent.back().kind, 17);
    EXPECT_EQ(+sent.back().code, CLibraryCommand::kCodeShowWindow);
    EXPECT_EQ(+sent.back().command, kCmdLibraryCall);
}

// The part's reference point lands on the click; the part is scaled and
// turned about it and shifted by the offset.
TEST_F(LibraryCommandTest, ThePlacedPartIsScaledTurnedAndOffsetAboutItsReference) {
    // Seen from its reference the line runs from (0, 0) to (10, 0). Scaling and turning act on
    // that, then the click is added, then the offset: a right angle gives (0, 10) and so an end at
    // (100, 110), while the offset (5, -2) moves the start to (105, 98).
    struct Row {
        const char* name;
        double sx, sy, angle, ox, oy;
        double x1, y1, x2, y2;
    } rows[] = {
        {"as drawn", 1, 1, 0, 0, 0, 100, 100, 110, 100},
        {"scale 2", 2, 2, 0, 0, 0, 100, 100, 120, 100},
        {"turned a right angle", 1, 1, kPi / 2, 0, 0, 100, 100, 100, 110},
        {"unequal scales", 3, 1, 0, 0, 0, 100, 100, 130, 100},
        {"offset", 1, 1, 0, 5, -2, 105, 98, 115, 98},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written anew for every row, because the delivery deletes the file once it is read.
        WritePart({Ln(0, 10, 0, 20, 0)});
        Armed();
        B_LIBRARY p = Param(DPT{10, 0});
        p.scale_x = row.sx;
        p.scale_y = row.sy;
        p.angle = row.angle;
        p.offset_x = row.ox;
        p.offset_y = row.oy;
        Deliver(p);
        const int32_t before = Lines();
        MoveTo(DPT{100, 100});
        ClickAt(DPT{100, 100});
        ASSERT_EQ(Lines(), before + 1);
        ExpectLine(StoredLine(before), row.x1, row.y1, row.x2, row.y2);
        // Ends the command so that the next row can start and arm it again.
        module.release();
    }
}

TEST_F(LibraryCommandTest, ShiftWithoutControlHoldsTheImage) {
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    MoveTo(DPT{50, 50});
    // Block 2, the image on the screen.
    const auto image_x = [] { return +CWorkList::data.line[kWorkHalfPage].x1; };
    // The reference is the start of the line, so the start of the image lies on the cursor itself.
    EXPECT_NEAR(image_x(), 50, 1e-9);
    // 0x4 is the Shift bit of the mouse message flags and 0x8 the Control bit.
    MoveTo(DPT{60, 60}, 0x4);
    EXPECT_NEAR(image_x(), 50, 1e-9) << "Shift alone: the image stays";
    MoveTo(DPT{60, 60}, 0x4 | 0x8);
    EXPECT_NEAR(image_x(), 60, 1e-9) << "Shift with Control: the image follows";
}

// Aid 100 keeps the x of the reference point; choosing it again turns it
// off and leaves the step.
TEST_F(LibraryCommandTest, TheXAndYAidsKeepTheReferenceCoordinate) {
    struct Row {
        unsigned item;
        double x, y;  // where the line's start lands for a click at (80, 70)
    } rows[] = {{CLibraryCommand::kItemFixX, 30, 70}, {CLibraryCommand::kItemFixY, 80, 20}};
    // The first click, at (30, 20), only sets the reference of the aid; the second places the
    // part. With x kept, a click at (80, 70) becomes (30, 70), and with y kept (80, 20).
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        WritePart({Ln(0, 0, 0, 10, 0)});
        Armed();
        Deliver(Param(DPT{0, 0}));
        ASSERT_EQ(module.on_popup(row.item), 1);
        EXPECT_EQ(LibraryState().aid, row.item == CLibraryCommand::kItemFixX ? 100 : 200);
        MoveTo(DPT{30, 20});
        ClickAt(DPT{30, 20});
        EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepAidRef);
        EXPECT_EQ(Guide(), "基準位置を指定してください。");
        const int32_t before = Lines();
        MoveTo(DPT{80, 70});
        ClickAt(DPT{80, 70});
        ASSERT_EQ(Lines(), before + 1);
        ExpectLine(StoredLine(before), row.x, row.y, row.x + 10, row.y);
        module.release();
    }
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemFixX), 1);
    ClickAt(DPT{30, 20});
    ASSERT_EQ(LibraryState().step, CLibraryCommand::kStepAidRef);
    // The part's items are refused with a beep unless ms.state says that a part is in hand.
    // Setting it here makes sure the item reaches the switching-off of the aid.
    CZemInfo::ms.state = 1;
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemFixX), 1);
    EXPECT_EQ(LibraryState().aid, 0);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepAidRef) << "turned off, the step stays";
}

TEST_F(LibraryCommandTest, TheLineAidTakesADisplayedLineAndCommitsOnTheFoot) {
    // A horizontal line y = 40 on screen.
    LINE shown = Ln(0, 0, 40, 200, 40);
    // The same line is needed in two forms: Show gets it in window coordinates and Store gets it
    // in base coordinates.
    LINE window = shown;
    ASSERT_EQ(zem.BasToDspLine(&shown, &window), 1);
    pick.Show(std::vector<LINE>{window});
    pick.Store(std::vector<LINE>{shown});
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemFixLine), 1);
    // 50 mm away from the line, so nothing is picked; the part stays in hand and the aid goes on
    // waiting for a line.
    ClickAt(DPT{50, 90});
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart) << "a click beside every line does nothing";
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    ClickAt(DPT{50, 40});
    ASSERT_EQ(LibraryState().step, CLibraryCommand::kStepAidRef);
    const int32_t before = Lines();
    MoveTo(DPT{70, 90});
    ClickAt(DPT{70, 90});
    ASSERT_EQ(Lines(), before + 1);
    // The foot of the perpendicular from (70, 90) to the line y = 40 is (70, 40); the part starts
    // there and keeps its length of 10.
    ExpectLine(StoredLine(before), 70, 40, 80, 40);
}

TEST_F(LibraryCommandTest, TheAngleIsSetByValueAndByHand) {
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    // Starts at a value the module would not pass, so a hook that is never called fails the check
    // for 0 below.
    double asked = -1;
    LibraryCommandHooks().ask_angle = [&](double* degrees) {
        asked = *degrees;
        *degrees = 90;
        return true;
    };
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemAngleByValue), 1);
    EXPECT_NEAR(asked, 0, 1e-12);
    // The hook works in degrees and the parameter is kept in radians: 90 typed is stored as half
    // of pi.
    EXPECT_NEAR(+LibraryState().param.angle, kPi / 2, 1e-12);

    // By hand: the part stays at the centre and turns towards the cursor;
    // the click fixes the angle and the next one commits.
    CZemInfo::ms.pt[2] = W(DPT{50, 50});
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemAngleFreehand), 1);
    EXPECT_EQ(LibraryState().rotating, 1);
    EXPECT_EQ(Guide(), "マウスを移動し任意の位置で左ボタンを押してください。");
    // Straight above the centre (50, 50), so the angle is half of pi; the next move, straight to
    // the left, makes it pi.
    MoveTo(DPT{50, 80});
    EXPECT_NEAR(+LibraryState().param.angle, kPi / 2, 1e-9);
    MoveTo(DPT{20, 50});
    ClickAt(DPT{20, 50});
    EXPECT_EQ(LibraryState().rotating, 0);
    EXPECT_NEAR(+LibraryState().param.angle, kPi, 1e-9);
    const int32_t before = Lines();
    MoveTo(DPT{100, 100});
    ClickAt(DPT{100, 100});
    ASSERT_EQ(Lines(), before + 1);
    // Turned by pi about its start, the line that ran 10 to the right now runs 10 to the left,
    // from 100 to 90.
    ExpectLine(StoredLine(before), 100, 100, 90, 100);

    // Cancelled, the value stays.
    LibraryCommandHooks().ask_angle = [](double* degrees) {
        *degrees = 45;
        return false;
    };
    Deliver(Param(DPT{0, 0}));
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemAngleByValue), 1);
    EXPECT_NEAR(+LibraryState().param.angle, 0, 1e-12);
}

// The base cells of a part whose extent runs from (0, 0) to (100, 50).
TEST_F(LibraryCommandTest, ABaseCellTakesItsPointOfThePartsExtent) {
    // The cells run in rows of three from the greatest y down, each row from left to right: 961 is
    // 956 + 3 + 2, the second row and third column, hence (100, 25).
    struct Row {
        int cell;
        double x, y;
    } rows[] = {{956, 0, 50}, {957, 50, 50}, {958, 100, 50}, {959, 0, 25}, {960, 50, 25},
                {961, 100, 25}, {962, 0, 0}, {963, 50, 0}, {964, 100, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        WritePart({Ln(0, 0, 0, 100, 50)});
        Armed();
        B_LIBRARY p = Param(DPT{0, 0});
        // Offsets that differ from zero and from each other show that the drag origin is the
        // chosen point less the offset: cell 961 gives (99, 23).
        p.offset_x = 1;
        p.offset_y = 2;
        Deliver(p);
        // The callback holds `row` by reference, which is sound only because it is replaced in
        // each pass and not called after the loop.
        LibraryCommandHooks().ask_base = [&](int* cell) {
            *cell = row.cell;
            return true;
        };
        ASSERT_EQ(module.on_popup(CLibraryCommand::kItemBaseCell), 1);
        EXPECT_NEAR(+LibraryState().param.point.x, row.x, 1e-9);
        EXPECT_NEAR(+LibraryState().param.point.y, row.y, 1e-9);
        EXPECT_NEAR(+CZemInfo::ms.pt[0].x, row.x - 1, 1e-9) << "the drag origin keeps the offset";
        EXPECT_NEAR(+CZemInfo::ms.pt[0].y, row.y - 2, 1e-9);
        module.release();
    }
}

TEST_F(LibraryCommandTest, AnOffsetTypedMovesTheDragOriginAndACancelKeepsIt) {
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{4, 6}));
    LibraryCommandHooks().ask_offset = [](double* x, double* y) {
        *x = 3;
        *y = -1;
        return true;
    };
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemOffset), 1);
    // The origin is the reference less the offset: 4 - 3 = 1, and below 6 - (-1) = 7.
    EXPECT_NEAR(+CZemInfo::ms.pt[0].x, 1, 1e-12);
    EXPECT_NEAR(+CZemInfo::ms.pt[0].y, 7, 1e-12);
    // The callback returns true as if the value had been accepted, so keeping the old offset
    // depends on the module checking the number itself.
    LibraryCommandHooks().ask_offset = [](double* x, double* y) {
        *x = std::numeric_limits<double>::infinity();
        *y = 0;
        return true;
    };
    module.on_popup(CLibraryCommand::kItemOffset);
    EXPECT_NEAR(+LibraryState().param.offset_x, 3, 1e-12) << "an infinite offset is never stored";
}

// Item 567: a point of the image picked becomes the reference point.
TEST_F(LibraryCommandTest, ABasePointPickedOnTheImageBecomesTheReference) {
    WritePart({Ln(0, 0, 0, 30, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    // Puts the image on the screen from (50, 50) to (80, 50); without a move there would be no
    // image at the cursor to pick from.
    MoveTo(DPT{50, 50});
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemBasePick), 1);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPickBase);
    // While the base point is being picked the part does not count as in hand, so the next click
    // picks a point instead of placing; the pick sets the state back to 1.
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    ClickAt(DPT{80, 50});  // the end point of the image
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    // The image's end at (80, 50) is 30 from its start, which is the point (30, 0) of the part
    // itself. With that point on the click at (100, 100), the line starts at (70, 100).
    EXPECT_NEAR(+LibraryState().param.point.x, 30, 1e-9);
    EXPECT_NEAR(+LibraryState().param.point.y, 0, 1e-9);
    const int32_t before = Lines();
    MoveTo(DPT{100, 100});
    ClickAt(DPT{100, 100});
    ASSERT_EQ(Lines(), before + 1);
    ExpectLine(StoredLine(before), 70, 100, 100, 100);
}

TEST_F(LibraryCommandTest, UnequalScalesTurnCurvesIntoPolylinesBeforeTheFirstDrag) {
    // With equal scales a circle stays a circle. Scaled by 1 and 2 it would be an ellipse, so it
    // must become one polyline, and the circle count drops to zero.
    struct Row {
        double sx, sy;
        int circles, polylines;
    } rows[] = {{2, 2, 1, 0}, {1, 2, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sy);
        WritePart({}, {Ci(0, 0, 0, 5)});
        Armed();
        B_LIBRARY p = Param(DPT{0, 0});
        p.scale_x = row.sx;
        p.scale_y = row.sy;
        Deliver(p);
        EXPECT_EQ(+CZemInfo::ms.state, 1);
        EXPECT_EQ(+CWorkList::data.pos.count[2], row.circles);
        EXPECT_EQ(CWorkList::obj.num[kObjPoly], row.polylines);
        module.release();
    }
}

// A part the curves cannot leave (a sign among them) is dropped with the
// stretch's warning.
TEST_F(LibraryCommandTest, UnequalScalesOnAPartThatCannotGiveUpItsCurvesDropIt) {
    WritePart({}, {Ci(0, 0, 0, 5)}, kObjSign);
    Armed();
    ClearUiRecord();
    B_LIBRARY p = Param(DPT{0, 0});
    // With scale_x left at 1 the scales are unequal, which is what calls for the curves to be
    // converted.
    p.scale_y = 2;
    Deliver(p);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    // A fresh writer can answer this because the buffer it asks about is static and shared with
    // the module.
    EXPECT_EQ(PartWriter().ExistData(), 0) << "the part is dropped";
    // Dropping the part does not end the call; it goes on waiting for the next delivery.
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);
}

// Esc takes every image the command drew off the screen.
TEST_F(LibraryCommandTest, EscapeLeavesNothingInvertedOnTheScreen) {
    WritePart({Ln(0, 0, 0, 30, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    MoveTo(DPT{50, 50});
    // An XOR image is removed by drawing it a second time. Two moves make the module take off the
    // first image before it draws the second, so a skipped erase would remain in XorLeft.
    MoveTo(DPT{60, 40});
    // Makes sure there is something to remove; otherwise the check after release would pass on a
    // screen that was never drawn on.
    ASSERT_FALSE(surface.XorLeft().empty());
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty()) << "the part's image";
    EXPECT_EQ(CWorkList::data.mode, 0);

    ASSERT_EQ(module.start(kCmdLibraryRegister), 1);
    ClickAt(DPT{0, 0});
    MoveTo(DPT{20, 20});
    MoveTo(DPT{30, 10});
    ASSERT_FALSE(surface.XorLeft().empty());
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty()) << "the register window";

    // A freehand turn: the part's image and the rubber line to the cursor.
    WritePart({Ln(0, 0, 0, 30, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    CZemInfo::ms.pt[2] = W(DPT{50, 50});
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemAngleFreehand), 1);
    MoveTo(DPT{50, 80});
    MoveTo(DPT{10, 50});
    // At least two images must be up, the part and the rubber line, so that release has both to
    // take off.
    ASSERT_GE(surface.XorLeft().size(), 2u);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty()) << "the turning part and its rubber line";
}

// A part of one fitting alone goes to the fittings' placement until the
// right button; one fitting with a line besides is placed as a part.
TEST_F(LibraryCommandTest, ASingleFittingIsHandedToTheFittingPlacement) {
    std::vector<std::string> calls;
    FittingPlaceEntry& entry = TheFittingPlaceEntry();
    entry.begin = [](const B_ARCOBJ* r) {
        // Accepts only the text WritePart gives its fitting, so the step below also shows that the
        // fitting's own parameters reached this entry.
        return std::strcmp(r->text, "door") == 0 ? 1 : 0;
    };
    // The callbacks capture nothing and reach the list through this static pointer. It is set
    // separately from its definition because a static is initialised only once, while `calls` is
    // new in each run of the test.
    static std::vector<std::string>* log = nullptr;
    log = &calls;
    entry.drag = [](int, int) {
        log->push_back("drag");
        return 1;
    };
    entry.click = [](int, int) {
        log->push_back("click");
        return 2;
    };
    entry.cancel = [] {
        log->push_back("cancel");
        return 1;
    };
    WritePart({}, {}, kObjArcObj);
    Armed();
    Deliver(Param(DPT{0, 0}));
    ASSERT_EQ(LibraryState().step, CLibraryCommand::kStepFitting);
    MoveTo(DPT{10, 10});
    ClickAt(DPT{10, 10});
    DDE_BUF again = Delivery(Param(DPT{0, 0}));
    module.on_command(&again);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepFitting) << "a delivery meanwhile is ignored";
    // Set by hand, so that the move and the right button meet a state that says something is in
    // hand while the fitting's placement is running.
    CZemInfo::ms.state = 1;
    MoveTo(DPT{20, 10});
    RightClick(X(DPT{20, 10}), Y(DPT{20, 10}));
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);
    EXPECT_TRUE(popups.empty()) << "no menu while the fitting is placed";
    // Two moves, one click and the right button make exactly four calls; the ignored delivery adds
    // none.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "drag");
    EXPECT_EQ(calls[1], "click");
    EXPECT_EQ(calls[2], "drag");
    EXPECT_EQ(calls[3], "cancel");

    WritePart({Ln(0, 0, 0, 10, 0)}, {}, kObjArcObj);
    // No arming is needed here: cancelling the fitting left the call at kStepPart, where a
    // delivery is read at once.
    Deliver(Param(DPT{0, 0}));
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepPart);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    // The list goes out of scope with the test, so the static pointer must not keep pointing at
    // it.
    log = nullptr;
}

// ---------------------------------------------------------------- the manager's records

// A damaged delivery is ignored with a beep and nothing is loaded; a group
// or layer outside the table keeps the figures' own.
TEST_F(LibraryCommandTest, ADamagedDeliveryLoadsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        // Damages one field of an otherwise good record; a lambda without captures converts to
        // this plain function pointer.
        void (*spoil)(B_LIBRARY*);
    } rows[] = {
        {"name without NUL", [](B_LIBRARY* p) { std::memset(p->name, 'a', sizeof p->name); }},
        {"folder without NUL", [](B_LIBRARY* p) { std::memset(p->folder, 'a', sizeof p->folder); }},
        {"scale x 0", [](B_LIBRARY* p) { p->scale_x = 0; }},
        {"scale y infinite", [](B_LIBRARY* p) { p->scale_y = std::numeric_limits<double>::infinity(); }},
        {"angle NaN", [](B_LIBRARY* p) { p->angle = std::numeric_limits<double>::quiet_NaN(); }},
        {"point NaN", [](B_LIBRARY* p) { p->point = DPT{std::numeric_limits<double>::quiet_NaN(), 0}; }},
        {"offset infinite", [](B_LIBRARY* p) { p->offset_y = -std::numeric_limits<double>::infinity(); }},
    };
    (void)nan;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is good in every row, so a refusal can only come from the record.
        WritePart({Ln(0, 0, 0, 10, 0)});
        Armed();
        ClearUiRecord();
        B_LIBRARY p = Param(DPT{0, 0});
        row.spoil(&p);
        Deliver(p);
        // Exactly one beep, counted from the ClearUiRecord after arming.
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
        module.release();
    }
    WritePart({Ln(1, 0, 0, 10, 0, 1)});
    Armed();
    B_LIBRARY p = Param(DPT{0, 0});
    // The line in the file carries group 1 and layer 1. Neither 99 nor -7 is in the table, so both
    // parameters become -1 and the stored line keeps its own 1 and 1.
    p.group = 99;
    p.layer = -7;
    Deliver(p);
    ASSERT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_EQ(+LibraryState().param.group, -1);
    EXPECT_EQ(+LibraryState().param.layer, -1);
    const int32_t before = Lines();
    MoveTo(DPT{100, 100});
    ClickAt(DPT{100, 100});
    ASSERT_EQ(Lines(), before + 1);
    EXPECT_EQ(+StoredLine(before).header.group, 1);
    EXPECT_EQ(+StoredLine(before).header.layer, 1);
}

TEST_F(LibraryCommandTest, ADamagedOrMissingPartFileIsToldAndLeavesTheBufferEmpty) {
    Armed();
    // SetUp removed the part file and nothing has written one, so this delivery finds none.
    Deliver(Param(DPT{0, 0}));
    EXPECT_EQ(Messages(), 1) << "a missing file";
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    {
        std::ofstream out(PartPath(), std::ios::binary);
        out << "Korvo-3D-Vr5.0 but nothing after it";
    }
    ClearUiRecord();
    // Delivered without arming again: a failed read leaves the call ready for the next part.
    Deliver(Param(DPT{0, 0}));
    EXPECT_EQ(Messages(), 1) << "a damaged file";
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    // The file goes even when it cannot be read, so a later delivery does not meet the same bytes
    // again.
    EXPECT_FALSE(Exists(PartPath()));
}

TEST_F(LibraryCommandTest, EveryRecordDropsThePartInHandAndTheAid) {
    WritePart({Ln(0, 0, 0, 10, 0)});
    Armed();
    Deliver(Param(DPT{0, 0}));
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemFixX), 1);
    // Kind 6 with the decide code carries no part, yet it still clears the part in hand and the
    // aid while the call itself goes on.
    DDE_BUF decide = Code(kCmdLibraryCall, CLibraryCommand::kCodeDecide, 6);
    EXPECT_EQ(module.on_command(&decide), 1);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(LibraryState().aid, 0);
    EXPECT_EQ(LibraryState().command, kCmdLibraryCall);
    DDE_BUF unknown = Code(kCmdLibraryCall, 12345, 6);
    // An unknown code is answered with 0, unlike the damaged deliveries, which are answered with
    // 1.
    EXPECT_EQ(module.on_command(&unknown), 0);
}

TEST_F(LibraryCommandTest, TheManagersModesSwitchTheCommand) {
    Armed();
    DDE_BUF reg = Code(kCmdLibraryRegister, kLibraryModeRegister);
    ASSERT_EQ(module.on_command(&reg), 1);
    EXPECT_EQ(LibraryState().command, kCmdLibraryRegister);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    DDE_BUF edit = Code(kCmdLibraryEdit, kLibraryModeEdit);
    ASSERT_EQ(module.on_command(&edit), 1);
    EXPECT_EQ(LibraryState().command, kCmdLibraryEdit);
    DDE_BUF call = Code(kCmdLibraryCall, kLibraryModeCall);
    ASSERT_EQ(module.on_command(&call), 1);
    EXPECT_EQ(LibraryState().command, kCmdLibraryCall);
    // Switched by the manager's own record, the call is armed at once; a start from this side
    // would stop at kStepStarted and wait for the confirmation.
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepArmed);
    DDE_BUF cancel = Code(kCmdLibraryCall, CLibraryCommand::kCodeCancel, 6);
    ASSERT_EQ(module.on_command(&cancel), 1);
    EXPECT_EQ(CWorkList::data.mode, 0) << "the manager's cancel ends the command";
}

// Items 560-562 with a part in hand: the buffer emptied by the new
// command's reset, the manager switched.
TEST_F(LibraryCommandTest, TheMenuSwitchesTheCommandAndRefusesPartItemsWithoutAPart) {
    Armed();
    ClearUiRecord();
    // These are the eight items that need a part. Each is answered with 1, meaning the item is
    // known, and refused with one beep.
    for (unsigned item = CLibraryCommand::kItemAngleByValue; item <= CLibraryCommand::kItemFixLine; ++item) {
        EXPECT_EQ(module.on_popup(item), 1);
    }
    EXPECT_EQ(Beeps(), 8);
    // 559 and 576 lie just outside the menu's range and are left to others with the answer 0.
    EXPECT_EQ(module.on_popup(559), 0);
    EXPECT_EQ(module.on_popup(576), 0);

    WritePart({Ln(0, 0, 0, 10, 0)});
    Deliver(Param(DPT{0, 0}));
    MoveTo(DPT{50, 50});
    RightClick(X(DPT{50, 50}), Y(DPT{50, 50}));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0].part_in_hand);
    EXPECT_EQ(popups[0].command, kCmdLibraryCall);
    // Cleared so that the single record counted below is the one the switch sends.
    sent.clear();
    ASSERT_EQ(module.on_popup(CLibraryCommand::kItemRegister), 1);
    EXPECT_EQ(LibraryState().command, kCmdLibraryRegister);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << "the buffer is emptied";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(+sent[0].kind, 7);
    EXPECT_EQ(+sent[0].command, kCmdLibraryRegister);
    EXPECT_EQ(+sent[0].code, kLibraryModeRegister);
}

// The path is cut at its last slash, and the name loses only what follows its last dot:
// "/home/u/a.b/door.v2.zem" gives the folder "/home/u/a.b/" and the name "door.v2". An empty path
// does nothing silently; a folder of 122 characters is refused with a message.
TEST_F(LibraryCommandTest, ADrawingTheManagerSendsOpensByFolderAndName) {
    struct Row {
        std::string path;
        const char* opened;  // null: nothing opened
        int messages;
    } rows[] = {
        {"/home/u/parts/door.zem", "/home/u/parts/|door", 0},
        {"/home/u/a.b/door.v2.zem", "/home/u/a.b/|door.v2", 0},
        {"", nullptr, 0},
        {"/" + std::string(120, 'f') + "/door.zem", nullptr, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        opened.clear();
        ClearUiRecord();
        DDE_BUF r = Code(kCmdLibraryCall, CLibraryCommand::kCodeOpen, 6);
        std::memcpy(r.payload, row.path.c_str(), row.path.size() + 1);
        // The length counts the head, the text and its NUL, so even the empty path travels with
        // one byte.
        r.length = kDdeHeadSize + static_cast<int32_t>(row.path.size()) + 1;
        // Calls the step directly on an object of its own, so its answer can be checked apart from
        // that of on_command.
        CLibraryCommand m;
        m.record = r;
        EXPECT_EQ(m.OpenSentDrawing(), row.opened != nullptr ? 1 : 0);
        ASSERT_EQ(opened.size(), row.opened != nullptr ? 1u : 0u);
        if (row.opened != nullptr) {
            EXPECT_EQ(opened[0], row.opened);
        }
        EXPECT_EQ(Messages(), row.messages);
    }
}

// ---------------------------------------------------------------- the register

class LibraryRegisterTest : public LibraryCommandTest {
protected:
    // Builds on the call's SetUp, then puts the two lines into the drawing and on the screen
    // before starting the register, so every case begins at kStepStarted.
    void SetUp() override {
        LibraryCommandTest::SetUp();
        // Two lines: one inside the window the cases drag, one crossing it.
        base_ = {Ln(0, 0, 0, 10, 0), Ln(0, 5, 5, 60, 5)};
        std::vector<LINE> shown;
        for (const LINE& l : base_) {
            LINE w = l;
            ASSERT_EQ(zem.BasToDspLine(&l, &w), 1);
            shown.push_back(w);
        }
        pick.Store(base_);
        pick.Show(shown);
        ASSERT_EQ(module.start(kCmdLibraryRegister), 1);
    }
    // The lines of the drawing file the register handed over.
    std::vector<LINE> HandedOver() {
        // Empties the stored drawing first, so that the lines read from the file are the only ones
        // counted. The drawing of the case is gone afterwards, and a case that goes on must store
        // base_ again.
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
        CZemFile file;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(file.ReadFile(PartPath().c_str()), 1);
        std::vector<LINE> out;
        for (int32_t i = 0; i < Lines(); ++i) out.push_back(StoredLine(i));
        return out;
    }
    std::vector<LINE> base_;
};

// The window runs from (-5, 10) to (20, -5). It holds the first line whole and cuts the second at
// x = 20, so no flag takes both lines and 0x4 or 0x10 takes only the one inside.
TEST_F(LibraryRegisterTest, TheWindowEndsAtTheLastMoveAndIsHandedOverWhole) {
    struct Row {
        unsigned flags;
        size_t lines;
    } rows[] = {{0, 2}, {0x4, 1}, {0x10, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        std::remove(PartPath().c_str());
        sent.clear();
        ClickAt(DPT{-5, 10});
        EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepArmed);
        EXPECT_EQ(+CZemInfo::ms.state, 1);
        MoveTo(DPT{20, -5});
        // The closing click far off: the window is the one the move left.
        ClickAt(DPT{200, -100}, row.flags);
        EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepHandedOver);
        EXPECT_EQ(Guide(), "パス名、ファイル名を入力後、「決定」を押してください。");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(+sent[0].kind, 6);
        EXPECT_EQ(+sent[0].command, kCmdLibraryRegister);
        ASSERT_TRUE(Exists(PartPath()));
        const std::vector<LINE> got = HandedOver();
        // Also proves where the window ended: stretched to the click at (200, -100) it would hold
        // the second line whole, and the flagged rows would give two lines instead of one.
        ASSERT_EQ(got.size(), row.lines);
        ExpectLine(got[0], 0, 0, 10, 0);
        // HandedOver has replaced the drawing with the part, so the lines are put back for the
        // next row.
        pick.Store(base_);
        // The manager stored the part: the next window.
        DDE_BUF stored = Code(kCmdLibraryRegister, kLibraryModeRegister, 5);
        ASSERT_EQ(module.on_command(&stored), 1);
        EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    }
}

TEST_F(LibraryRegisterTest, AnEmptyWindowHandsNothingOverAndTheRightButtonDropsTheWindow) {
    // Both lines end at x = 60 or before, so a window from 100 to 120 catches nothing, and the
    // register goes back to waiting for a first corner.
    ClickAt(DPT{100, 100});
    MoveTo(DPT{120, 80});
    ClickAt(DPT{120, 80});
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    EXPECT_FALSE(Exists(PartPath()));
    EXPECT_EQ(Sent(), "");

    ClickAt(DPT{-5, 10});
    MoveTo(DPT{20, -5});
    RightClick(X(DPT{20, -5}), Y(DPT{20, -5}));
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_TRUE(popups.empty()) << "the first right click only drops the window";
    // With the window gone, the same click now opens the menu.
    RightClick(X(DPT{20, -5}), Y(DPT{20, -5}));
    EXPECT_EQ(popups.size(), 1u);
}

// Menu 128 as the right button shows it: the items at the positions the
// checks use, the part's items greyed without a part.
TEST(LibraryCommandMenu, TheMenuChecksTheCommandAndTheAidAndGreysThePartsItems) {
    // The menu is loaded from these resources, so they must be registered before LoadMenu and are
    // taken out again at the end.
    RegisterResourceModule(&korvo_resources);
    struct Row {
        LibraryPopupState state;
        UINT checked_command;  // 560-562
        UINT checked_aid;      // 569-571, 0 for none
        bool greyed;
    } rows[] = {
        {{kCmdLibraryCall, false, 0}, 560, 0, true},
        {{kCmdLibraryCall, true, 200}, 560, 570, false},
        {{kCmdLibraryRegister, false, 0}, 561, 0, true},
        {{kCmdLibraryEdit, false, 0}, 562, 0, true},
        {{kCmdLibraryCall, true, 300}, 560, 571, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.checked_command * 1000 + row.checked_aid);
        // Loaded anew for each row, so checks and grey items of the row before cannot carry over.
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(CLibraryCommand::kMenu));
        CMenu* popup = bar.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        PrepareLibraryMenu(*popup, row.state);
        for (UINT id = CLibraryCommand::kItemCall; id <= CLibraryCommand::kItemLast; ++id) {
            const UINT state = popup->GetMenuState(id, MF_BYCOMMAND);
            // Checked before the flags are read, since the answer for an absent item is not a set
            // of flags.
            ASSERT_NE(state, kNoMenuItem) << id;
            const bool part_item = id >= CLibraryCommand::kItemAngleByValue && id <= CLibraryCommand::kItemFixLine;
            EXPECT_EQ((state & MF_GRAYED) != 0, part_item && row.greyed) << id;
            // Holds for every item in the range, so a check mark left on a second command or aid
            // fails just as a missing one does.
            EXPECT_EQ((state & MF_CHECKED) != 0, id == row.checked_command || id == row.checked_aid) << id;
        }
    }
    UnregisterResourceModule(&korvo_resources);
}

TEST(LibraryCommandRegistration, TheModuleOwnsTheThreeCommands) {
    ASSERT_EQ(RegisterLibraryCommand(), 1);
    // Relies on the three command ids being consecutive, from the call to the edit.
    for (int id = kCmdLibraryCall; id <= kCmdLibraryEdit; ++id) {
        EXPECT_STREQ(CModuleRegistry::OwnerName(id), "CLibraryCommand");
        // First and last id are the same, so one command at a time is withheld and released.
        CModuleRegistry::Withhold(id, id, true);
        EXPECT_FALSE(CModuleRegistry::Ready(id)) << "withheld while no manager is installed";
        CModuleRegistry::Withhold(id, id, false);
        EXPECT_TRUE(CModuleRegistry::Ready(id));
    }
    // The registry is shared by the whole process, so the entry is removed for the tests that run
    // afterwards.
    CModuleRegistry::Unregister("CLibraryCommand");
}

}  // namespace
