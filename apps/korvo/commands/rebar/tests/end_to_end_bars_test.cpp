// Bars through the whole program: korvo's own main frame with the bar
// commands installed as the program installs them, 1029 and 1030 chosen
// from the menu bar, dialog 362 or 358 filled in and decided, the frame's
// lines and the bar's points clicked with real Qt mouse events on the
// drawing window, "実行" chosen from the right-button menu; Ctrl+Z takes
// the bars back and the saved drawing keeps them. The changes of a stored
// bar are watched on the window's pixels: what the preview shows, and after
// a commit, an undo or a change given up, the window against a fresh paint.
// Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <QApplication>
#include <QMenu>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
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
#include "golden_image.h"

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

// A stored bar as bytes: its head, frame and items, for comparing a bar
// given back with the one that left.
std::string BarBytes(const RCBONE& r) {
    std::string b(reinterpret_cast<const char*>(&r.head), sizeof r.head);
    if (r.lines != nullptr) b.append(reinterpret_cast<const char*>(r.lines), sizeof(LINE) * r.line_count);
    if (r.circles != nullptr) b.append(reinterpret_cast<const char*>(r.circles), sizeof(CIRL) * r.circle_count);
    if (r.items != nullptr) b.append(reinterpret_cast<const char*>(r.items), sizeof(RCB_ITEM) * r.item_count);
    return b;
}
// Every stored bar in list order.
std::vector<std::string> StoredBars() {
    std::vector<std::string> out;
    for (int i = 0; i < CRebarList::No; ++i) out.push_back(BarBytes(CRebarList::data[i]));
    return out;
}
// Every stored bar in list order as its items' hooks and figures, without
// the ids, which a bar laid again by a redo takes anew.
std::vector<std::string> BarShapes() {
    std::vector<std::string> out;
    for (int i = 0; i < CRebarList::No; ++i) {
        const RCBONE& r = CRebarList::data[i];
        std::string b;
        char text[96];
        for (int k = 0; k < r.item_count; ++k) {
            const RCB_ITEM& item = r.items[k];
            std::snprintf(text, sizeof text, "[hooks %d %d]", item.start.shape, item.end.shape);
            b += text;
            for (int l = 0; l < item.line_count && l < kBarItemFigures; ++l) {
                const LINE& f = item.lines[l];
                std::snprintf(text, sizeof text, " (%.6g %.6g %.6g %.6g)", f.x1, f.y1, f.x2, f.y2);
                b += text;
            }
            for (int c = 0; c < item.circle_count && c < kBarItemFigures; ++c) {
                std::snprintf(text, sizeof text, " o(%.6g %.6g %.6g)", item.circles[c].x, item.circles[c].y,
                              item.circles[c].radius);
                b += text;
            }
        }
        out.push_back(b);
    }
    return out;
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
        ASSERT_NO_FATAL_FAILURE(PickEndsForAcuteHook(drawing, x, y));
        Click(drawing, x, y + 40);
        ASSERT_EQ(CRebarCommand::State().step, kParameters) << "the changed bar stored";
    }
    // The same up to the new hook shown toward (x, y + 30), not yet stored.
    void PickEndsForAcuteHook(QWidget* drawing, int x, int y) {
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
    }
    static QImage WindowNow() { return CQtWindowLayer::WindowPixels(LiveWindow()); }
    // Whether the window shows anything of a figure about window place p
    // (one pixel either way) where `empty`, the new drawing's window,
    // showed nothing.
    static bool ShowsAt(const QImage& now, const QImage& empty, POINT p) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (now.pixel(p.x + dx, p.y + dy) != empty.pixel(p.x + dx, p.y + dy)) return true;
            }
        }
        return false;
    }
    // The window against a fresh paint of the drawing.
    static int DifferingFromFreshPaint() {
        const QImage shown = WindowNow();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return korvo_testing::DifferingPixels(shown, WindowNow());
    }
    static void Redo(QWidget* drawing) {
        drawing->setFocus();
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
    }
    // After the redos that end the history: `both` bars, once each, two
    // steps to take back, none to make again, and the window as a fresh
    // paint shows it; then Esc ends the command's step.
    static void ExpectBothBarsRedoneThenEsc(QWidget* drawing, const std::vector<std::string>& both) {
        EXPECT_EQ(BarShapes(), both) << "both bars, once each";
        EXPECT_EQ(CUndoStack::UndoSteps(), 2);
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
        EXPECT_EQ(DifferingFromFreshPaint(), 0);
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    // 1034 on the bar under window place (x, y), dialog 358 given a
    // right-angle start hook of L 40 window pixels and no pitch, the hook
    // then turned toward (x, y + 40).
    void ChangeToHookedBar(QWidget* drawing, int x, int y) {
        Choose(CRebarCommand::kChange);
        Click(drawing, x, y);
        CPlanBarDlg& dlg = CPlanBarDlg::Instance();
        ASSERT_TRUE(dlg.IsWindowVisible()) << "the dialog of a bar by points";
        Type(dlg, CPlanBarDlg::kPitch, "0");
        ASSERT_NO_FATAL_FAILURE(dialog_input::ChooseByKeys(dlg, CPlanBarDlg::kStartKind, 1));  // 直角フック
        Type(dlg, CPlanBarDlg::kStartR + 1, std::to_string(Across(40)).c_str());
        ASSERT_TRUE(PressDialogButton(dlg, IDOK));
        Pump();
        ASSERT_EQ(CRebarCommand::State().step, kDragCopies) << "the hook's side awaited";
        QTest::mouseMove(drawing, QPoint(x, y + 40));
        Pump();
    }
    CMainFrame* frame_ = nullptr;
    // The base length of `pixels` window pixels across.
    static double Across(int pixels) { return std::fabs(ToBase(pixels, 0).x - ToBase(0, 0).x); }
    // One bar by points without hooks along window y (200 unless told)
    // from x1 to x2, the command ended.
    void LayBarByPoints(QWidget* drawing, int x1, int x2, int y = 200) {
        const int before = CRebarList::No;
        Choose(CRebarCommand::kByPoints);
        Type(CPlanBarDlg::Instance(), CPlanBarDlg::kPitch, "0");
        ASSERT_TRUE(PressDialogButton(CPlanBarDlg::Instance(), IDOK));
        Pump();
        Click(drawing, x1, y);
        Click(drawing, x2, y);
        ASSERT_EQ(CRebarList::No, before + 1);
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

// The bar being changed leaves the screen while its new hook is turned, so
// the preview drawn over its place shows the whole bar; given up by Esc,
// the right button or another command, it comes back as it was, in its
// place in the list and without an undo step; the commit is one step.
TEST_F(BarsEndToEnd, ABarChangedWithAHookShowsWhileItsSideIsChosenAndComesBackWhenGivenUp) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    const QImage empty = WindowNow();
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 200));
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 300));
    const std::vector<std::string> bars = StoredBars();
    const QImage laid = WindowNow();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(steps, 2);
    struct Way {
        const char* name;
        std::function<void(QWidget*)> give_up;
    };
    const Way ways[] = {
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"the right button", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(300, 240)); }},
        {"another command", [this](QWidget* w) {
             Choose(CRebarCommand::kByPoints);
             QTest::keyClick(w, Qt::Key_Escape);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
        const QImage preview = WindowNow();
        for (int x : {200, 300, 400}) {
            EXPECT_TRUE(ShowsAt(preview, empty, POINT{x, 200})) << "the straight part at window x " << x;
        }
        way.give_up(drawing);
        Pump();
        EXPECT_EQ(StoredBars(), bars) << "both bars as they were, in their order";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
        EXPECT_EQ(korvo_testing::DifferingPixels(WindowNow(), laid), 0);
        EXPECT_EQ(DifferingFromFreshPaint(), 0);
    }

    ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
    Click(drawing, 300, 240);
    ASSERT_EQ(CRebarList::No, 2);
    EXPECT_EQ(BarBytes(CRebarList::data[1]), bars[1]) << "the other bar untouched, in its place";
    EXPECT_EQ(+CRebarList::data[0].items[0].start.shape, 1) << "the changed bar in the first's place";
    EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 2) << "the bar and its hook's tail";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one step";
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
    for (int round = 0; round < 2; ++round) {
        Undo(drawing);
        ASSERT_EQ(CRebarList::No, 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(+CRebarList::data[i].items[0].start.shape, 0) << round << " " << i;
        EXPECT_EQ(DifferingFromFreshPaint(), 0);
        Redo(drawing);
        ASSERT_EQ(CRebarList::No, 2);
        int hooked = 0;
        for (int i = 0; i < 2; ++i) hooked += CRebarList::data[i].items[0].start.shape == 1 ? 1 : 0;
        EXPECT_EQ(hooked, 1) << round;
        EXPECT_EQ(DifferingFromFreshPaint(), 0);
    }
    EXPECT_EQ(beeps, 0);
}

// An undo while the preview of an attribute or a hook change shows (the
// bar out of the drawing) gives the change up and takes back the step
// before it: the bar is back as it was and the bar laid after it is gone.
// The redo list then holds that bar alone: a redo brings it back once, and
// never takes the changed bar away or brings a stale copy of it back.
TEST_F(BarsEndToEnd, AnUndoDuringAChangesPreviewGivesItUpAndTakesBackTheStepBefore) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 200));
    const std::vector<std::string> first = StoredBars();
    const QImage one_bar = WindowNow();
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 300));
    const std::vector<std::string> both = BarShapes();
    struct Way {
        const char* name;
        std::function<void()> preview;
        std::function<void()> undo;
    };
    const std::function<void()> attribute = [&] { ChangeToHookedBar(drawing, 300, 200); };
    const std::function<void()> hook = [&] { PickEndsForAcuteHook(drawing, 150, 200); };
    const std::function<void()> keys = [&] { Undo(drawing); };
    const std::function<void()> menu = [&] { Choose(326); };  // 元に戻す
    const Way ways[] = {
        {"1034, Ctrl+Z", attribute, keys},
        {"1034, the menu", attribute, menu},
        {"1035, Ctrl+Z", hook, keys},
        {"1035, the menu", hook, menu},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(way.preview());
        ASSERT_EQ(CRebarList::No, 1) << "the bar out while its change shows";
        way.undo();
        EXPECT_EQ(CRebarCommand::State().step, kParameters) << "the change given up";
        EXPECT_TRUE(StoredBars() == first) << "the first bar as it was, the second one's laying taken back: "
                                           << ::testing::PrintToString(BarShapes());
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), 1);
        EXPECT_EQ(korvo_testing::DifferingPixels(WindowNow(), one_bar), 0) << "no preview left";
        EXPECT_EQ(DifferingFromFreshPaint(), 0);
        Redo(drawing);
        ExpectBothBarsRedoneThenEsc(drawing, both);
    }
    EXPECT_EQ(beeps, 0);
}

// A step undone stays to be redone while the preview of an attribute or a
// hook change shows and after it is given up, however it is given up: the
// change's preview holds its step open without dropping the redo list. An
// undo that gives it up takes back one step more, a redo makes the step
// again. A change carried out is one step and ends the redo list.
TEST_F(BarsEndToEnd, AChangesPreviewGivenUpKeepsTheStepsToRedo) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 200));
    // By shape: a bar an undo and a redo lay again takes new ids.
    const std::vector<std::string> first = BarShapes();
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 300));
    const std::vector<std::string> both = BarShapes();
    const std::function<void()> attribute = [&] { ChangeToHookedBar(drawing, 300, 200); };
    const std::function<void()> hook = [&] { PickEndsForAcuteHook(drawing, 150, 200); };
    struct Way {
        const char* name;
        std::function<void()> give_up;
        int undo_steps;  // after the give-up: 0 when it took back the first bar's step too
        int redo_steps;
    };
    const Way ways[] = {
        {"Esc", [&] { QTest::keyClick(drawing, Qt::Key_Escape); }, 1, 1},
        {"the right button",
         [&] { QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 240)); }, 1, 1},
        {"another command",
         [&] {
             Choose(CRebarCommand::kByPoints);
             QTest::keyClick(drawing, Qt::Key_Escape);
         },
         1, 1},
        {"the auto-save",
         [&] {
             // The tick writes a drawing whose count of records moved since
             // the last tick; with both bars out of the lists the count is
             // the new drawing's.
             LiveFrame()->SetLastSeenTotal(-1);
             SaveAndReadBack(frame_);
         },
         1, 1},
        {"Ctrl+Z", [&] { Undo(drawing); }, 0, 2},
        {"Ctrl+A", [&] { Redo(drawing); }, 2, 0},
    };
    for (const auto& preview : {std::make_pair("1034", attribute), std::make_pair("1035", hook)}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(preview.first) + ", " + way.name);
            Undo(drawing);
            ASSERT_EQ(CUndoStack::RedoSteps(), 1);
            ASSERT_NO_FATAL_FAILURE(preview.second());
            ASSERT_EQ(CRebarList::No, 0) << "the bar out while its change shows";
            way.give_up();
            Pump();
            EXPECT_EQ(CRebarCommand::State().step, kParameters) << "the change given up";
            EXPECT_EQ(CUndoStack::UndoSteps(), way.undo_steps);
            EXPECT_EQ(CUndoStack::RedoSteps(), way.redo_steps);
            if (way.undo_steps == 1) {
                EXPECT_EQ(BarShapes(), first) << "the first bar as it was";
            }
            for (int k = 0; k < way.redo_steps; ++k) Redo(drawing);
            ExpectBothBarsRedoneThenEsc(drawing, both);
        }
    }
    EXPECT_EQ(beeps, 0);

    // Carried out after an undo: one step, and nothing left to redo.
    Undo(drawing);
    ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
    Click(drawing, 300, 240);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].start.shape, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    Redo(drawing);
    EXPECT_EQ(beeps, 1) << "nothing to make again";
    ASSERT_EQ(CRebarList::No, 1);
    Undo(drawing);
    EXPECT_EQ(BarShapes(), first) << "the change taken back";
    Redo(drawing);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].start.shape, 1) << "and made again";
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
}

// The drawing saved while a change's preview shows (here by the auto-save's
// timer) is saved with the bar: the change is given up first.
TEST_F(BarsEndToEnd, ADrawingSavedDuringAChangesPreviewKeepsTheBar) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 200));
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 300));
    const std::vector<std::string> both = BarShapes();
    ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
    ASSERT_EQ(CRebarList::No, 1) << "the bar out while its change shows";
    const std::string saved = SaveAndReadBack(frame_);
    Pump();
    EXPECT_EQ(CRebarCommand::State().step, kParameters) << "the change given up";
    EXPECT_EQ(BarShapes(), both);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
    CRebarList().FreeMemory();
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(BarShapes(), both) << "both bars in the file";
    EXPECT_EQ(beeps, 0);
}

// The drawing written by 上書き保存 or by the close of its window while a
// change's preview shows: the change is given up first, so the file holds
// the bar as it was, and nothing of the preview stays in the lists once
// the window is gone.
TEST_F(BarsEndToEnd, ASaveOrACloseDuringAChangesPreviewWritesTheBarAsItWas) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 200));
    // A file of the drawing's own, opened again, for the save to write over.
    const std::string path = Write("bars") + ".zem";
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    answer = IDYES;
    ASSERT_EQ(CMainFrame::OpenFile(path.c_str()), 1);
    Pump();
    drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450, 300));
    const std::vector<std::string> two = BarShapes();

    ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
    ASSERT_EQ(CRebarList::No, 1) << "the bar out while its change shows";
    Choose(356);  // 上書き保存
    EXPECT_EQ(CRebarCommand::State().step, kParameters) << "the change given up";
    EXPECT_EQ(BarShapes(), two);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
    const std::string saved = FileBytesOf(path);

    // The close with a change's preview showing again, its question
    // answered Yes: the file stays as the save wrote it.
    ASSERT_NO_FATAL_FAILURE(ChangeToHookedBar(drawing, 300, 200));
    ASSERT_EQ(CRebarList::No, 1);
    boxes.clear();
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{CChildFrame::kClosePrompt});
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(CRebarList::No, 0) << "the bar of the preview not given back after its drawing left";
    EXPECT_EQ(FileBytesOf(path), saved);

    ASSERT_EQ(store.ReadFile(path.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(BarShapes(), two) << "the bar as it was and the bar laid after the open, in the file";
    EXPECT_EQ(beeps, 0);
}

// A hook change at one end of a bar hooked at both: while the new hook
// turns, the bar's straight part and its other hook stay on the screen, as
// the commit keeps them; given up, the bar is back as it was.
TEST_F(BarsEndToEnd, AHookChangeShowsTheBarsOtherHookWhileTheNewOneTurns) {
    QWidget* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    const QImage empty = WindowNow();
    ASSERT_NO_FATAL_FAILURE(LayBarByPoints(drawing, 150, 450));
    ASSERT_NO_FATAL_FAILURE(AcuteHookAt(drawing, 450, 200));
    const RCB_ITEM hooked = CRebarList::data[0].items[0];
    ASSERT_EQ(+hooked.line_count, 2);
    const LINE tail = hooked.end.line;
    const POINT other = Shown(DPT{(tail.x1 + tail.x2) / 2, (tail.y1 + tail.y2) / 2});
    const std::vector<std::string> bars = StoredBars();
    const QImage before = WindowNow();
    const int steps = CUndoStack::UndoSteps();

    ASSERT_NO_FATAL_FAILURE(PickEndsForAcuteHook(drawing, 150, 200));
    QImage preview = WindowNow();
    EXPECT_TRUE(ShowsAt(preview, empty, other)) << "the end's hook";
    EXPECT_TRUE(ShowsAt(preview, empty, POINT{300, 200})) << "the straight part";
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(StoredBars(), bars);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(korvo_testing::DifferingPixels(WindowNow(), before), 0);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);

    ASSERT_NO_FATAL_FAILURE(PickEndsForAcuteHook(drawing, 150, 200));
    preview = WindowNow();
    EXPECT_TRUE(ShowsAt(preview, empty, other)) << "the end's hook, again";
    Click(drawing, 150, 240);
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM both = CRebarList::data[0].items[0];
    EXPECT_EQ(+both.line_count, 3) << "the bar and both tails";
    EXPECT_EQ(+both.end.line.x1, +tail.x1) << "the end's hook kept";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
    Undo(drawing);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 2) << "the end's hook alone";
    EXPECT_EQ(+CRebarList::data[0].items[0].start.shape, 0);
    EXPECT_EQ(DifferingFromFreshPaint(), 0);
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
