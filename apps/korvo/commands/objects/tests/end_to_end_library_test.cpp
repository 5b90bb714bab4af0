// The parts-library call through the whole program with the test companion
// installed beside it as the parts-library manager: 700 starts the call,
// the companion confirms its call mode and delivers a part it wrote to
// TEMP\library.zem, the part follows the cursor, is held to the x of a
// clicked point from the right-button menu and placed by a click, in one
// undo step. Each case runs in a process of its own.
#include "objects_end_to_end.h"

#include <cstring>
#include <string>

#include "objects/library_command.h"
#include "objects/library_command_register.h"
#include "partexchange/library_records.h"

namespace {

// Block 1 of the work buffer written as the manager writes a part.
struct PartWriter : CDrawData {
    PartWriter() : CDrawData(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::ClearBuffer;
    using CWorkList::EofLine;
    using CWorkList::SaveLine;
    using CWorkList::WriteZemFormat;
};

class LibraryCommandEndToEnd : public ObjectsEndToEnd {
protected:
    LibraryCommandEndToEnd() : ObjectsEndToEnd([] { InstallLibraryCommand(); }) {}

    // The part the manager hands over: one line `length` mm along x from
    // the origin, solid.
    static bool WritePart(double length) {
        PartWriter w;
        w.ClearBuffer();
        LINE l{};
        l.header.line_kind = 1;
        l.header.colour = 0x00ffff;
        l.x2 = length;
        l.length = length;
        CWorkList::data.line[0] = l;
        CWorkList::data.line[kWorkHalfPage] = LINE{};
        if (w.SaveLine() != 0) return false;
        CWorkList::data.pos.count[1] = 1;
        if (w.EofLine() == CWorkList::kPagingFailed) return false;
        char path[1024] = {};
        library_records::HandOverPath(kLibraryPartFile).copy(path, sizeof path - 1);
        const int written = w.WriteZemFormat(path);
        w.ClearBuffer();
        return written == 1;
    }
    // A bare record of the manager: {16, command, code, kind}, written to a
    // file of the home for a rule's "send"; the file's path.
    static std::string Bare(const std::string& name, int32_t command, int32_t code, int32_t kind) {
        DDE_BUF r{};
        r.length = kDdeHeadSize;
        r.command = command;
        r.code = code;
        r.kind = kind;
        return ManagerReply(name, &r, sizeof r);
    }
    // The program started with the companion as its manager, the drawing
    // window's widget.
    QWidget* StartWithManager() {
        QWidget* drawing = StartBesideManager("# answered as the case goes\n");
        if (drawing == nullptr || !PumpUntilLogged("ack")) return nullptr;
        return drawing;
    }

    // The companion's answers: its call mode confirmed at the start
    // request; the part delivered at scale 1 from its origin when the
    // program asks it to show its window (the user then chooses a part
    // there).
    void ScriptCallAnswers() {
        DDE_BUF confirm{};
        confirm.length = kDdeHeadSize;
        confirm.command = kCmdLibraryCall;
        confirm.code = kLibraryModeCall;
        confirm.kind = 22;
        B_LIBRARY part{};
        std::strcpy(part.folder, "/parts/");
        std::strcpy(part.name, "rail");
        part.point_set = 1;
        part.group = part.layer = -1;
        part.cell = 956;
        part.scale_x = part.scale_y = 1;
        DDE_BUF delivery = confirm;
        delivery.length = kPartDeliveryLength;
        std::memcpy(delivery.payload, &part, sizeof part);
        SetManagerScript("on 997 700 5 947 send " + ManagerReply("confirm.bin", &confirm, sizeof confirm) + "\n" +
                         "on 997 700 17 340 send " + ManagerReply("delivery.bin", &delivery, sizeof delivery) +
                         "\n");
    }
};

TEST_F(LibraryCommandEndToEnd, ADeliveredPartIsPlacedWithItsXFixedInOneUndoStep) {
    QWidget* drawing = StartBesideManager("# answered once the call starts\n");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(PumpUntilLogged("ack")) << ManagerLog();
    ASSERT_TRUE(Enabled(CLibraryCommand::kCall)) << "the manager is installed";
    ASSERT_TRUE(WritePart(10));
    ScriptCallAnswers();
    const objects_e2e::Contents before = objects_e2e::Contents::Now();

    Choose(CLibraryCommand::kCall);
    ASSERT_TRUE(PumpUntilLogged("997 command 700 code 947 kind 5 length 16")) << ManagerLog();
    ASSERT_TRUE(PumpUntil([] { return LibraryState().step == CLibraryCommand::kStepArmed; })) << ManagerLog();
    // Armed, a click asks the manager for its window, where the part is
    // chosen and delivered.
    Click(drawing, Pixel(B(40, 40)));
    ASSERT_TRUE(PumpUntilLogged("997 command 700 code 340 kind 17 length 16")) << ManagerLog();
    ASSERT_TRUE(PumpUntil([] { return LibraryState().step == CLibraryCommand::kStepPart && CZemInfo::ms.state == 1; }))
        << ManagerLog();
    EXPECT_FALSE(std::filesystem::exists(library_records::HandOverPath(kLibraryPartFile)))
        << "the part file is deleted once read";

    // The part follows the cursor: its image starts at the cursor.
    const DPT first = B(100, 60);
    MoveTo(drawing, Pixel(first));
    EXPECT_NEAR(+CWorkList::data.line[kWorkHalfPage].x1, first.x, 2 * u_);
    EXPECT_NEAR(+CWorkList::data.line[kWorkHalfPage].y1, first.y, 2 * u_);

    ASSERT_TRUE(ChooseFromMenu(drawing, Pixel(first), u"Ｘ座標を固定"));
    ASSERT_EQ(LibraryState().aid, 100);
    Click(drawing, Pixel(first));
    ASSERT_EQ(LibraryState().step, CLibraryCommand::kStepAidRef);
    const DPT second = B(180, 120);
    MoveTo(drawing, Pixel(second));
    Click(drawing, Pixel(second));

    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    const std::vector<std::string> added = after.Of("line");
    ASSERT_EQ(added.size(), before.Of("line").size() + 1) << after.Text();
    EXPECT_EQ(+CZemInfo::ms.state, 0) << "placed once";
    struct Probe : CDrawData {
        using CSingleList::GetLine;
    } probe;
    LINE placed{};
    ASSERT_EQ(probe.GetLine(CSingleList::data.pos.count[1] - 1, &placed), 1);
    EXPECT_NEAR(+placed.x1, first.x, 2 * u_) << "the x of the clicked reference";
    EXPECT_NEAR(+placed.y1, second.y, 2 * u_);
    EXPECT_NEAR(+placed.x2 - placed.x1, 10, 1e-6);

    UndoRedoTwice(drawing, 1, before, after);

    // A click after the commit asks the manager for its window again and
    // places nothing.
    SetManagerScript("# nothing more\n");
    Click(drawing, Pixel(B(40, 40)));
    EXPECT_TRUE(objects_e2e::Contents::Now().Matches(after)) << "the part is placed once";
    Esc(drawing);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// The register hands the window's figures over as TEMP\library.zem and
// tells the manager; the manager's "stored" starts the next window.
TEST_F(LibraryCommandEndToEnd, TheRegisterHandsTheWindowOverUntilTheManagerStoresIt) {
    ASSERT_NE(StartWithManager(), nullptr) << ManagerLog();
    StoreLines({{0, 0, 30, 0}, {0, 10, 30, 10}, {200, 200, 230, 200}});
    QWidget* drawing = OpenWritten("register");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(PumpUntilLogged("ack")) << ManagerLog();
    SetManagerScript("on 997 701 6 * send " + Bare("stored.bin", kCmdLibraryRegister, kLibraryModeRegister, 5) + "\n");
    const objects_e2e::Contents before = objects_e2e::Contents::Now();

    Choose(CLibraryCommand::kRegister);
    ASSERT_TRUE(PumpUntilLogged("997 command 701 code 946 kind 5 length 16")) << ManagerLog();
    EXPECT_EQ(ManagerLog().find("request 2"), std::string::npos) << "the register leaves the manager hidden";
    PickRectangle(drawing, Pixel(B(-5, -5)) + QPoint(0, 0), Pixel(DPT{40, 15}));
    ASSERT_TRUE(PumpUntilLogged("997 command 701 code 0 kind 6 length 16")) << ManagerLog();
    EXPECT_NE(ManagerLog().find("request 1 shown 1"), std::string::npos) << "shown before it is told";
    EXPECT_TRUE(std::filesystem::exists(library_records::HandOverPath(kLibraryPartFile)))
        << "the selection, for the manager to read";
    ASSERT_TRUE(PumpUntil([] { return LibraryState().step == CLibraryCommand::kStepStarted; })) << ManagerLog();
    EXPECT_TRUE(objects_e2e::Contents::Now().Matches(before)) << "the drawing keeps its figures";
    Esc(drawing);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// The edit raises the manager; its open button opens the drawing it names.
TEST_F(LibraryCommandEndToEnd, TheEditRaisesTheManagerWhoseOpenButtonOpensADrawing) {
    QWidget* drawing = StartWithManager();
    ASSERT_NE(drawing, nullptr) << ManagerLog();
    StoreLines({{0, 0, 30, 0}});
    const std::string stem = Write("sent.part");  // a dot in the name, cut only at the extension
    DDE_BUF open{};
    const std::string path = stem + ".zem";
    open.length = kDdeHeadSize + static_cast<int32_t>(path.size()) + 1;
    open.command = kCmdLibraryCall;
    open.code = CLibraryCommand::kCodeOpen;
    open.kind = 6;
    std::memcpy(open.payload, path.c_str(), path.size() + 1);
    SetManagerScript("on 997 702 5 40 send " + ManagerReply("open.bin", &open, sizeof open) + "\n");
    const HWND first = LiveWindow();

    Choose(CLibraryCommand::kEdit);
    ASSERT_TRUE(PumpUntilLogged("997 command 702 code 40 kind 5 length 16")) << ManagerLog();
    EXPECT_TRUE(PumpUntilLogged("request 2 shown")) << "kept on top: " << ManagerLog();
    EXPECT_TRUE(PumpUntilLogged("request 3 shown")) << "brought to the front: " << ManagerLog();
    ASSERT_TRUE(PumpUntil([&] { return LiveWindow() != first; })) << ManagerLog();
    EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[0].path), stem) << "opened by its folder and its name";
}

// The menu's register and edit switch the module first and then the
// manager, which comes to the front for the edit.
TEST_F(LibraryCommandEndToEnd, TheMenuSwitchesTheCommandAndTheManager) {
    QWidget* drawing = StartWithManager();
    ASSERT_NE(drawing, nullptr) << ManagerLog();
    Choose(CLibraryCommand::kCall);
    ASSERT_TRUE(PumpUntilLogged("997 command 700 code 947 kind 5 length 16")) << ManagerLog();
    const QPoint at = Pixel(B(60, 60));
    ASSERT_TRUE(ChooseFromMenu(drawing, at, u"登録"));
    EXPECT_EQ(LibraryState().command, CLibraryCommand::kRegister);
    EXPECT_EQ(LibraryState().step, CLibraryCommand::kStepStarted);
    EXPECT_TRUE(PumpUntilLogged("997 command 701 code 946 kind 7 length 16")) << ManagerLog();
    ASSERT_TRUE(ChooseFromMenu(drawing, at, u"編集"));
    EXPECT_EQ(LibraryState().command, CLibraryCommand::kEdit);
    EXPECT_TRUE(PumpUntilLogged("997 command 702 code 40 kind 7 length 16")) << ManagerLog();
    EXPECT_EQ(+CWorkList::data.mode, CLibraryCommand::kCall) << "the dispatcher's mode stays the command started";
    Esc(drawing);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// The manager's cancel ends the call.
TEST_F(LibraryCommandEndToEnd, TheManagersCancelEndsTheCall) {
    QWidget* drawing = StartWithManager();
    ASSERT_NE(drawing, nullptr) << ManagerLog();
    SetManagerScript("on 997 700 5 947 send " + Bare("cancel.bin", kCmdLibraryCall, CLibraryCommand::kCodeCancel, 6) +
                     "\n");
    // The answer may come before the menu's own pumping ends.
    ASSERT_TRUE(Enabled(CLibraryCommand::kCall));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CLibraryCommand::kCall));
    ASSERT_TRUE(PumpUntilLogged("997 command 700 code 947 kind 5 length 16")) << ManagerLog();
    EXPECT_TRUE(PumpUntil([] { return CWorkList::data.mode == 0; })) << ManagerLog();
    EXPECT_TRUE(PumpUntilLogged("997 command 700 code 341 kind 17 length 16")) << "hidden again: " << ManagerLog();
}

TEST_F(LibraryCommandEndToEnd, WithoutTheManagerTheLibraryCommandsStayGreyed) {
    ASSERT_NE(StartDrawing(), nullptr);
    for (int id = CLibraryCommand::kCall; id <= CLibraryCommand::kEdit; ++id) EXPECT_FALSE(Enabled(id)) << id;
}

}  // namespace
