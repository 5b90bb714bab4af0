// Bars through the whole program: korvo's own main frame with the bar
// commands installed as the program installs them, 1029 and 1030 chosen
// from the menu bar, dialog 362 or 358 filled in and decided, the frame's
// lines and the bar's points clicked with real Qt mouse events on the
// drawing window, "実行" chosen from the right-button menu; Ctrl+Z takes
// the bars back and the saved drawing keeps them. Each case runs in a
// process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <QApplication>
#include <QMenu>

#include <vector>

#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "platform/controls.h"
#include "rebar/assembly_bar_command_register.h"
#include "rebar/assembly_bar_dlg.h"
#include "rebar/bar_joint_dlg.h"
#include "rebar/hook_shape_dlg.h"
#include "rebar/plan_bar_dlg.h"
#include "rebar/rebar_command_register.h"
#include "rebar/rebar_dim_command_register.h"
#include "rebar/rebar_dim_dlg.h"
#include "rebar/rebar_mark_command_register.h"
#include "rebar/rebar_mark_dlg.h"
#include "rebar/section_bar_dlg.h"
#include "shared/command_shared.h"
#include "shared/tests/dialog_input.h"

namespace end_to_end_bars_test {
namespace {

// The action of the open popup menu with `text`.
QAction* PopupAction(const QString& text) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return nullptr;
    for (QAction* a : popup->actions()) {
        if (a->text().startsWith(text)) return a;
    }
    return nullptr;
}

class BarsEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);  // the bar dialogs' templates
        CKorvoApp::StartHooks().command_modules = [] {
            InstallRebarCommand();
            InstallAssemblyBarCommand();
            InstallRebarDimCommand();
            InstallRebarMarkCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        // What the drawing read back holds.
        CRebarList().FreeMemory();
        CRebarDimList().FreeMemory();
        CRebarMarkList().FreeMemory();
        WindowLinesEndToEnd::TearDown();
    }
    // A new drawing in korvo's frame: its window; frame_ the main frame.
    QWidget* NewDrawing() {
        frame_ = StartWithNewDrawing();
        return frame_ != nullptr ? CQtWindowLayer::Widget(LiveWindow()) : nullptr;
    }
    // Command `id` chosen in the menu bar.
    void Choose(int id) {
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
    }
    // Ctrl+Z pressed `times` on the drawing window.
    static void Undo(QWidget* drawing, int times = 1) {
        drawing->setFocus();
        for (int k = 0; k < times; ++k) QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
    }
    // The window place of base point p.
    static POINT Shown(const DPT& p) {
        const DPT w = command_shared::ToWindow(p, 0);
        return POINT{static_cast<LONG>(std::lround(w.x)), static_cast<LONG>(std::lround(w.y))};
    }
    // 1035 with an acute hook of L 40 and R 5 window pixels on the ends
    // in the range about window place (x, y), turned to the side of (x, y + 40).
    void AcuteHookAt(QWidget* drawing, int x, int y) {
        Choose(CRebarCommand::kHookChange);
        CHookShapeDlg& dlg = CHookShapeDlg::Instance();
        ASSERT_TRUE(dlg.IsWindowVisible());
        ASSERT_NO_FATAL_FAILURE(dialog_input::ChooseByKeys(dlg, CHookShapeDlg::kKind, 3));  // 鋭角フック
        Type(dlg, CHookShapeDlg::kR, std::to_string(Across(5)).c_str());
        Type(dlg, CHookShapeDlg::kR + 1, std::to_string(Across(40)).c_str());
        ASSERT_TRUE(PressDialogButton(dlg, IDOK));
        Pump();
        ASSERT_EQ(CRebarCommand::State().step, kFirstPick);
        Click(drawing, x - 10, y - 10);
        QTest::mouseMove(drawing, QPoint(x + 10, y + 10));
        Pump();
        Click(drawing, x + 10, y + 10);
        ASSERT_EQ(CRebarCommand::State().step, kPlace) << "an end in the range";
        QTest::mouseMove(drawing, QPoint(x, y + 30));
        Pump();
        Click(drawing, x, y + 40);
        ASSERT_EQ(CRebarCommand::State().step, kParameters) << "the changed bar stored";
    }
    CMainFrame* frame_ = nullptr;
    // The base length of `pixels` window pixels across.
    static double Across(int pixels) { return std::fabs(ToBase(pixels, 0).x - ToBase(0, 0).x); }
    // One bar by points without hooks along window y 200 from x1 to x2,
    // the command ended.
    void LayBarByPoints(QWidget* drawing, int x1, int x2) {
        Choose(CRebarCommand::kByPoints);
        Type(CPlanBarDlg::Instance(), CPlanBarDlg::kPitch, "0");
        ASSERT_TRUE(PressDialogButton(CPlanBarDlg::Instance(), IDOK));
        Pump();
        Click(drawing, x1, 200);
        Click(drawing, x2, 200);
        ASSERT_EQ(CRebarList::No, 1);
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    // "実行" chosen from the right button's menu opened at (x, y).
    static void Execute(QWidget* drawing, int x, int y) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
        Pump();
        QAction* execute = PopupAction(QString::fromUtf16(u"実行"));
        ASSERT_NE(execute, nullptr);
        execute->trigger();
        QApplication::activePopupWidget()->hide();
        Pump();
    }
};

TEST_F(BarsEndToEnd, BarsInAFramePickedByItsLines) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    DrawLines({{100, 100, 500, 100}, {500, 100, 500, 300}, {500, 300, 100, 300}, {100, 300, 100, 100}});
    ASSERT_TRUE(IsCommandEnabled(frame_, CRebarCommand::kInFrame));
    Choose(CRebarCommand::kInFrame);
    CBulkPlanBarDlg& dlg = CBulkPlanBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    // One direction at 0 degrees: the mesh switched off.
    if (dlg.IsDlgButtonChecked(CBulkPlanBarDlg::kMesh) == BST_CHECKED) {
        ASSERT_TRUE(PressDialogButton(dlg, CBulkPlanBarDlg::kMesh));
    }
    Type(dlg, CBulkPlanBarDlg::kAngle, "0");
    // A pitch of 60 window pixels in the drawing's units: no bar on the
    // frame's bottom edge.
    const double pitch = ToBase(100, 160).y - ToBase(100, 100).y;
    Type(dlg, CBulkPlanBarDlg::kPitch, std::to_string(std::fabs(pitch)).c_str());
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    ASSERT_EQ(CRebarCommand::State().step, kFirstPick);
    EXPECT_EQ(beeps, 0) << "the dialog";
    for (POINT p : {POINT{300, 100}, POINT{500, 200}, POINT{300, 300}, POINT{100, 200}}) {
        Click(drawing, p.x, p.y);
        // While the loop is open the guide says how it closes.
        EXPECT_EQ(frame_->StatusBar().GetPaneText(0), std::string("左クリックで枠指定を行って下さい。") + CFrameLine::kCloseHint);
    }
    EXPECT_EQ(CFrameLine::p_frm.loop_count, 0);
    Click(drawing, 300, 100);
    ASSERT_EQ(CFrameLine::p_frm.loop_count, 1) << "the four lines close a loop with the first picked again";
    EXPECT_EQ(frame_->StatusBar().GetPaneText(0),
              "左クリックで枠指定を行って下さい。  枠の選択が終了したら右ボタンメニューで「実行」を選んでください。");
    EXPECT_EQ(beeps, 1) << "the notice of the closed loop, nothing else";
    ASSERT_NO_FATAL_FAILURE(Execute(drawing, 300, 200));
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(beeps, 1) << "the layout refuses nothing";
    const RCBONE& bar = CRebarList::data[0];
    ASSERT_EQ(bar.item_count, 3) << "at 60, 120 and 180 below the top";
    for (int i = 0; i < 3; ++i) {
        const LINE l = bar.items[i].lines[0];
        EXPECT_NEAR(+l.y1, ToBase(100, 160 + 60 * i).y, 1e-3) << i;
        EXPECT_NEAR(std::fabs(l.x2 - l.x1), std::fabs(ToBase(500, 0).x - ToBase(100, 0).x), 1e-6) << i;
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Undo(drawing);
    EXPECT_EQ(CRebarList::No, 0);
}

TEST_F(BarsEndToEnd, ABarByPointsIsSavedWithTheDrawing) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CRebarCommand::kByPoints);
    CPlanBarDlg& dlg = CPlanBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CPlanBarDlg::kPitch, "0");
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    Click(drawing, 150, 150);
    Click(drawing, 450, 150);
    ASSERT_EQ(CRebarList::No, 1);
    const LINE laid = CRebarList::data[0].items[0].lines[0];
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::string saved = SaveAndReadBack(frame_);
    CRebarList().FreeMemory();
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    ASSERT_EQ(CRebarList::No, 1);
    const LINE back = CRebarList::data[0].items[0].lines[0];
    EXPECT_NEAR(+back.x1, +laid.x1, 1e-9);
    EXPECT_NEAR(+back.x2, +laid.x2, 1e-9);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, SlantedAssemblyBarsAreLaidAsAThreeByTwoGrid) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CAssemblyBarCommand::kId);
    CAssemblyBarDlg& dlg = CAssemblyBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    // The spin's down arrow twice: the third shape, the slanted bar.
    for (int k = 0; k < 2; ++k) {
        ControlInput arrow;
        arrow.kind = ControlInput::Kind::kArrow;
        arrow.index = -1;
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(CAssemblyBarDlg::kSpin)->GetSafeHwnd(), arrow));
    }
    ASSERT_TRUE(PressDialogButton(dlg, CAssemblyBarDlg::kCopy));
    // Pitches of 100 window pixels both ways.
    const std::string pitch = std::to_string(Across(100));
    Type(dlg, CAssemblyBarDlg::kPitchX, pitch.c_str());
    Type(dlg, CAssemblyBarDlg::kPitchY, pitch.c_str());
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    Click(drawing, 200, 150);
    // Two pitches and a half across, one and a half down: three columns, two rows.
    QTest::mouseMove(drawing, QPoint(400, 250));
    Pump();
    Click(drawing, 450, 300);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(CRebarList::data[0].item_count, 6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Undo(drawing);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, APitchThatCannotBeLaidIsRefusedAndNothingIsStored) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    DrawLines({{100, 100, 500, 100}, {500, 100, 500, 400}, {500, 400, 100, 400}, {100, 400, 100, 100}});
    {
        SCOPED_TRACE("the joint dialog's pitch of 0");
        Choose(CRebarCommand::kJoint);
        CBarJointDlg& joints = CBarJointDlg::Instance();
        ASSERT_TRUE(joints.IsWindowVisible());
        if (joints.IsDlgButtonChecked(CBarJointDlg::kSeries) != BST_CHECKED) {
            ASSERT_TRUE(PressDialogButton(joints, CBarJointDlg::kSeries));
        }
        Type(joints, CBarJointDlg::kPitch, "0");
        const int before = beeps;
        ASSERT_TRUE(PressDialogButton(joints, IDOK));
        Pump();
        EXPECT_EQ(beeps, before + 1);
        EXPECT_TRUE(joints.IsWindowVisible()) << "the dialog stays as typed";
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    {
        SCOPED_TRACE("a frame layout of more than 10,000 bars");
        Choose(CRebarCommand::kInFrame);
        CBulkPlanBarDlg& dlg = CBulkPlanBarDlg::Instance();
        if (dlg.IsDlgButtonChecked(CBulkPlanBarDlg::kMesh) == BST_CHECKED) {
            ASSERT_TRUE(PressDialogButton(dlg, CBulkPlanBarDlg::kMesh));
        }
        Type(dlg, CBulkPlanBarDlg::kAngle, "0");
        // A thirty-thousandth of the frame's height: 30,000 bars.
        Type(dlg, CBulkPlanBarDlg::kPitch, std::to_string(Across(300) / 30000).c_str());
        ASSERT_TRUE(PressDialogButton(dlg, IDOK));
        Pump();
        for (POINT p : {POINT{300, 100}, POINT{500, 250}, POINT{300, 400}, POINT{100, 250}, POINT{300, 100}}) {
            Click(drawing, p.x, p.y);
        }
        ASSERT_EQ(CFrameLine::p_frm.loop_count, 1);
        const int before = beeps;
        ASSERT_NO_FATAL_FAILURE(Execute(drawing, 300, 250));
        EXPECT_EQ(beeps, before + 1) << "the notice";
    }
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

TEST_F(BarsEndToEnd, ABarDimensionOfTenAt200IsPlacedAndUndone) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CRebarDimCommand::kId);
    CRebarDimDlg& dlg = CRebarDimDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CRebarDimDlg::kCount, "10");
    Type(dlg, CRebarDimDlg::kPitch, "200");
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    Pump();
    // Two base points, the dimension line above them, the text's place.
    for (POINT p : {POINT{100, 200}, POINT{300, 200}, POINT{200, 160}, POINT{200, 150}}) Click(drawing, p.x, p.y);
    ASSERT_EQ(CRebarDimList::No, 1);
    const RCBMSR& dim = CRebarDimList::data[0];
    EXPECT_EQ(std::string(dim.texts[0].text), std::string("10×200(=2000)"));
    EXPECT_EQ(+dim.bar_count, 10);
    EXPECT_GT(+dim.lines[0].y1, ToBase(0, 200).y) << "the dimension line above its base points";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Undo(drawing);
    EXPECT_EQ(CRebarDimList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, SectionBarsAreLaidAlongALineAtTheirPitch) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CRebarCommand::kSectionLine);
    CSectionBarDlg& dlg = CSectionBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    // A pitch of 50 window pixels, bars of 10.
    Type(dlg, CSectionBarDlg::kPitch, std::to_string(Across(50)).c_str());
    Type(dlg, CSectionBarDlg::kSize, std::to_string(Across(10)).c_str());
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    // From (100, 150) to (310, 150), then a click on the line: the row centred on it.
    for (POINT p : {POINT{100, 150}, POINT{310, 150}, POINT{200, 150}}) Click(drawing, p.x, p.y);
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& bars = CRebarList::data[0];
    ASSERT_EQ(bars.item_count, 5) << "210 pixels at 50: five";
    EXPECT_EQ(+bars.items[0].point_count, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Undo(drawing);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, LapJointsRunAlongABarOneUndoStepAJoint) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 650));
    // Lap joints in a series at 100 window pixels.
    Choose(CRebarCommand::kJoint);
    CBarJointDlg& joints = CBarJointDlg::Instance();
    ASSERT_TRUE(joints.IsWindowVisible());
    if (joints.IsDlgButtonChecked(CBarJointDlg::kSeries) != BST_CHECKED) {
        ASSERT_TRUE(PressDialogButton(joints, CBarJointDlg::kSeries));
    }
    Type(joints, CBarJointDlg::kPitch, std::to_string(Across(100)).c_str());
    ASSERT_TRUE(PressDialogButton(joints, IDOK));
    Pump();
    Click(drawing, 300, 200);  // the bar line
    Click(drawing, 300, 180);  // the first joint, on the cursor's side
    ASSERT_EQ(CRebarList::No, 2);
    // 260 pixels on: two more joints at the pitch.
    QTest::mouseMove(drawing, QPoint(500, 180));
    Pump();
    Click(drawing, 560, 180);
    ASSERT_EQ(CRebarList::No, 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 4) << "the bar, then one step a joint";
    Undo(drawing);
    EXPECT_EQ(CRebarList::No, 3) << "the series' last joint goes first";
    Undo(drawing, 2);
    EXPECT_EQ(CRebarList::No, 1) << "the bar stays";
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, AStretchMovesTheBarsEndAndUndoBringsItBack) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450));
    const LINE laid = CRebarList::data[0].items[0].lines[0];
    Choose(CRebarCommand::kStretch);
    Click(drawing, 300, 200);  // the bar line
    Click(drawing, 450, 200);  // its end
    QTest::mouseMove(drawing, QPoint(520, 220));
    Pump();
    Click(drawing, 550, 230);  // the end's new foot on the bar's line
    ASSERT_EQ(CRebarList::No, 1);
    const LINE stretched = CRebarList::data[0].items[0].lines[0];
    EXPECT_NEAR(+stretched.x1, +laid.x1, 1e-9) << "the start stays";
    EXPECT_NEAR(+stretched.x2, ToBase(550, 0).x, 1e-6);
    EXPECT_NEAR(+stretched.y2, +laid.y2, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    Undo(drawing);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_NEAR(+CRebarList::data[0].items[0].lines[0].x2, +laid.x2, 1e-9);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, AcuteHooksOnBothEndsFollowAStretchAndUndoRestoresBoth) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450));
    const LINE laid = CRebarList::data[0].items[0].lines[0];
    ASSERT_NO_FATAL_FAILURE(AcuteHookAt(drawing, 450, 200));
    ASSERT_NO_FATAL_FAILURE(AcuteHookAt(drawing, 150, 200));
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM hooked = CRebarList::data[0].items[0];
    EXPECT_EQ(+hooked.start.shape, 3);
    EXPECT_EQ(+hooked.end.shape, 3);
    ASSERT_EQ(+hooked.line_count, 3) << "the bar and a tail at each end";
    // Each tail turned to the clicked side, below the bar (base y falls).
    EXPECT_LT(std::min(+hooked.end.line.y1, +hooked.end.line.y2), +laid.y2);
    EXPECT_LT(std::min(+hooked.start.line.y1, +hooked.start.line.y2), +laid.y1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);

    // The bar line ends where its hooks bend away from it; its end stretched
    // to window x 550: the end's hook moves with it.
    const POINT end = Shown(DPT{hooked.lines[0].x2, hooked.lines[0].y2});
    Choose(CRebarCommand::kStretch);
    Click(drawing, 300, 200);  // the bar line
    Click(drawing, end.x, end.y);
    QTest::mouseMove(drawing, QPoint(520, 220));
    Pump();
    Click(drawing, 550, 230);
    ASSERT_EQ(CRebarList::No, 1);
    ASSERT_EQ(CUndoStack::UndoSteps(), 4);
    const RCB_ITEM stretched = CRebarList::data[0].items[0];
    const double moved = ToBase(550, 0).x - hooked.lines[0].x2;
    EXPECT_NEAR(+stretched.lines[0].x2, ToBase(550, 0).x, 1e-6);
    EXPECT_NEAR(+stretched.end.line.x1, hooked.end.line.x1 + moved, 1e-6) << "the end's hook follows";
    EXPECT_NEAR(+stretched.end.line.x2, hooked.end.line.x2 + moved, 1e-6);
    EXPECT_NEAR(+stretched.start.line.x1, +hooked.start.line.x1, 1e-9) << "the start's hook stays";
    EXPECT_EQ(+stretched.end.shape, 3);
    EXPECT_EQ(+stretched.line_count, 3);

    Undo(drawing);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_NEAR(+CRebarList::data[0].items[0].lines[0].x2, +hooked.lines[0].x2, 1e-9);
    EXPECT_NEAR(+CRebarList::data[0].items[0].end.line.x1, +hooked.end.line.x1, 1e-9);
    Undo(drawing, 2);
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM bare = CRebarList::data[0].items[0];
    EXPECT_EQ(+bare.start.shape, 0);
    EXPECT_EQ(+bare.end.shape, 0);
    EXPECT_EQ(+bare.line_count, 1) << "both hooks gone";
    EXPECT_NEAR(+bare.lines[0].x1, +laid.x1, 1e-9) << "the bar as laid";
    EXPECT_NEAR(+bare.lines[0].x2, +laid.x2, 1e-9);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, APartDeleteTakesAHooksTailAndUndoBringsItBack) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450));
    ASSERT_NO_FATAL_FAILURE(AcuteHookAt(drawing, 450, 200));
    const RCB_ITEM hooked = CRebarList::data[0].items[0];
    ASSERT_EQ(+hooked.line_count, 2);
    Choose(CRebarCommand::kPartDelete);
    const POINT tail = Shown(DPT{(hooked.end.line.x1 + hooked.end.line.x2) / 2, (hooked.end.line.y1 + hooked.end.line.y2) / 2});
    Click(drawing, tail.x, tail.y);
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM cut = CRebarList::data[0].items[0];
    ASSERT_EQ(+cut.line_count, 1) << "the tail taken out";
    EXPECT_NEAR(+cut.lines[0].x1, +hooked.lines[0].x1, 1e-9) << "the bar line kept";
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    Undo(drawing);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 2);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, SectionBarsAreLaidAlongAnArcAtTheirPitch) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    // A circle of the drawing about window (300, 300), 200 pixels across
    // its radius.
    CIRL c{};
    const DPT centre = ToBase(300, 300);
    c.header.id = 800;
    c.header.line_kind = 1;
    c.x = centre.x, c.y = centre.y;
    c.radius = Across(200);
    c.end = 2 * 3.14159265358979323846;
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{c},
                                [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    CDrawData().GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    Choose(CRebarCommand::kSectionArc);
    CSectionBarDlg& dlg = CSectionBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CSectionBarDlg::kPitch, std::to_string(Across(100)).c_str());
    Type(dlg, CSectionBarDlg::kSize, std::to_string(Across(10)).c_str());
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    Click(drawing, 500, 300);  // the circle
    ASSERT_EQ(CRebarCommand::State().step, kSecondPick);
    Click(drawing, 500, 300);  // the row's start, at angle 0
    ASSERT_EQ(CRebarCommand::State().step, kDragCopies);
    // A quarter turn counter-clockwise: 314 pixels along the arc at 100.
    QTest::mouseMove(drawing, QPoint(440, 160));
    Pump();
    Click(drawing, 300, 100);
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& bars = CRebarList::data[0];
    ASSERT_EQ(bars.item_count, 4);
    for (int i = 0; i < 4; ++i) {
        const PTDT p = bars.items[i].points[0];
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), c.radius, 1e-6) << i;
        EXPECT_NEAR(std::atan2(p.y - centre.y, p.x - centre.x), 0.5 * i, 0.01) << i;
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Undo(drawing);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BarsEndToEnd, ABarMarkWithSymbolDiameterSpacingAndTicks) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CRebarMarkCommand::kId);
    CRebarMarkDlg& dlg = CRebarMarkDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CRebarMarkDlg::kSymbol, "S2");
    ASSERT_NO_FATAL_FAILURE(dialog_input::ChooseByKeys(dlg, CRebarMarkDlg::kDiameter, 1));  // D13
    if (dlg.IsDlgButtonChecked(CRebarMarkDlg::kAbbreviated) != BST_CHECKED) {
        ASSERT_TRUE(PressDialogButton(dlg, CRebarMarkDlg::kAbbreviated));
    }
    Type(dlg, CRebarMarkDlg::kSpacing, "@200");
    Type(dlg, CRebarMarkDlg::kCount, "6");
    ASSERT_TRUE(PressDialogButton(dlg, CRebarMarkCommand::kApply));
    Pump();
    ASSERT_EQ(CRebarMarkCommand::Step(), kMarkBase);
    Click(drawing, 200, 400);  // the base point
    Click(drawing, 200, 250);  // up
    QTest::mouseMove(drawing, QPoint(350, 250));
    Pump();
    Click(drawing, 350, 250);  // then right
    // The right button ends the leader where the next segment's band shows.
    QTest::mouseMove(drawing, QPoint(360, 240));
    Pump();
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(360, 240));
    Pump();
    ASSERT_EQ(CRebarMarkCommand::Step(), kMarkLabel);
    QTest::mouseMove(drawing, QPoint(330, 240));
    Pump();
    Click(drawing, 330, 240);
    ASSERT_EQ(CRebarMarkCommand::Step(), kMarkTicks);
    // Two ticks on the upright segment, then the end circle of the
    // abbreviated display, which commits.
    for (int y : {370, 340, 300}) Click(drawing, 200, y);
    ASSERT_EQ(CRebarMarkList::No, 1);
    const RCBSIGN& m = CRebarMarkList::data[0];
    EXPECT_EQ(std::string(m.texts[0].text), "S2");
    EXPECT_EQ(std::string(m.texts[1].text), " 6-D13");
    EXPECT_EQ(std::string(m.texts[2].text), " @200");
    EXPECT_EQ(+m.text_count, 3);
    EXPECT_EQ(+m.line_count, 4) << "two leader segments and two ticks";
    EXPECT_EQ(+m.circle_count, 2) << "the symbol's circle and the end circle";
    EXPECT_NEAR(+m.circles[1].x, ToBase(200, 0).x, 1e-6) << "on the upright segment";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkParameters);
    Undo(drawing);
    EXPECT_EQ(CRebarMarkList::No, 0);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
}  // namespace end_to_end_bars_test
