// Section bars along a circle the user has drawn, through the whole program:
// korvo's main frame with every family's modules installed as the program
// installs them, the circle drawn with 中心指定円, then 配筋図 断面 円弧指定
// chosen from the menu bar, its dialog filled in and decided, the circle,
// the row's start and its end clicked with real Qt mouse events; after each
// step the window against a fresh paint of the drawing, the row undone and
// redone, saved, the drawing closed and opened again. Each case runs in a
// process of its own.
#include "window_lines_whole_program.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "command_modules.h"
#include "platform/sjis.h"
#include "rebar/rebar_command.h"
#include "rebar/section_bar_dlg.h"
#include "shared/command_shared.h"

namespace {

constexpr int kCentreCircle = 109;  // 中心指定円

class SectionArcEndToEnd : public WindowLinesWholeProgram {
protected:
    void FreeLists() override {
        CRebarList().FreeMemory();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
    }
    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        w->setFocus();
        QTest::keyClick(w, key, mods);
        Pump();
    }
    static void Move(QWidget* w, int x, int y) {
        QTest::mouseMove(w, QPoint(x, y));
        Pump();
    }
    static QImage WindowNow() { return CQtWindowLayer::WindowPixels(LiveWindow()); }
    // The window against a fresh paint of the drawing: the pixels that
    // differ.
    static int DifferingFromFreshPaint() {
        const QImage shown = WindowNow();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return korvo_testing::DifferingPixels(shown, WindowNow());
    }
    // The base length of `pixels` window pixels across.
    static double Across(int pixels) { return std::fabs(ToBase(pixels, 0).x - ToBase(0, 0).x); }
    static std::vector<PTDT> RowPoints() {
        std::vector<PTDT> out;
        if (CRebarList::No < 1) return out;
        const RCBONE& r = CRebarList::data[0];
        for (int i = 0; i < r.item_count; ++i) out.push_back(r.items[i].points[0]);
        return out;
    }
    CMainFrame* frame_ = nullptr;
};

// A circle of 120 pixels' radius about window (300, 250), drawn by its
// centre and a point on it; section bars of 10 pixels at a pitch of 40
// along its upper right quarter, counter-clockwise from angle 0.
TEST_F(SectionArcEndToEnd, SectionBarsAlongADrawnCircleAreUndoneRedoneSavedAndOpenedAgain) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    // The snaps of a new home stay on: the guide names and marks the point
    // a click on the circle takes.

    Choose(kCentreCircle);
    Click(drawing, 300, 250);
    Move(drawing, 380, 250);
    Click(drawing, 420, 250);
    Key(drawing, Qt::Key_Escape);
    ASSERT_EQ(CSingleList::data.pos.count[kSingleCircles], 1) << "the circle drawn";
    const int steps = CUndoStack::UndoSteps();

    Choose(CRebarCommand::kSectionArc);
    CSectionBarDlg& dlg = CSectionBarDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CSectionBarDlg::kPitch, std::to_string(Across(40)).c_str());
    Type(dlg, CSectionBarDlg::kSize, std::to_string(Across(10)).c_str());
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    Pump();
    ASSERT_EQ(CRebarCommand::State().step, kFirstPick);

    Move(drawing, 410, 250);
    Click(drawing, 420, 250);  // the circle
    ASSERT_EQ(CRebarCommand::State().step, kSecondPick);
    Move(drawing, 430, 250);
    Click(drawing, 420, 250);  // the row's start, at angle 0
    ASSERT_EQ(CRebarCommand::State().step, kDragCopies);
    Move(drawing, 400, 180);
    Move(drawing, 330, 135);
    {
        // The preview: a circle of 5 pixels' radius about each bar, whole.
        const QImage preview = WindowNow();
        const QImage fresh = [] {
            InvalidateRect(LiveWindow(), nullptr, TRUE);
            Pump();
            return WindowNow();
        }();
        int shown = 0;
        for (int dy = -7; dy <= 7; ++dy) {
            for (int dx = -7; dx <= 7; ++dx) {
                if (preview.pixel(420 + dx, 250 + dy) != fresh.pixel(420 + dx, 250 + dy)) ++shown;
            }
        }
        EXPECT_GE(shown, 20) << "the first bar's preview circle, not a few dots of it";
        Move(drawing, 331, 134);
        Move(drawing, 330, 130);
    }
    Click(drawing, 300, 130);  // a quarter turn on, on the circle
    ASSERT_EQ(CRebarList::No, 1);
    const std::vector<PTDT> laid = RowPoints();
    ASSERT_EQ(laid.size(), 5u) << "188 pixels along the arc at 40";
    const DPT centre = ToBase(300, 250);
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_NEAR(std::hypot(laid[i].x - centre.x, laid[i].y - centre.y), Across(120), Across(1)) << i;
        EXPECT_NEAR(+laid[i].size, Across(10), 1e-6) << i;
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(DifferingFromFreshPaint(), 0) << "after the commit";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Key(drawing, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(CRebarList::No, 0);
        EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1) << "the circle stays";
        EXPECT_EQ(DifferingFromFreshPaint(), 0) << "after the undo";
        Key(drawing, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_EQ(RowPoints().size(), laid.size());
        EXPECT_EQ(DifferingFromFreshPaint(), 0) << "after the redo";
    }
    Key(drawing, Qt::Key_Escape);

    // Saved, then given a name the file dialog takes by keys.
    std::string written;
    ASSERT_TRUE(SjisToUtf8(SaveAndReadBack(frame_), &written));
    const std::string saved = HomeDir() + "section_arc.zem";
    std::error_code failed;
    std::filesystem::copy_file(written, saved, std::filesystem::copy_options::overwrite_existing, failed);
    ASSERT_FALSE(failed) << failed.message() << " " << written;
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(CRebarList::No, 0);
    ASSERT_TRUE(OpenByDialog(frame_, saved));
    ASSERT_EQ(CRebarList::No, 1);
    const std::vector<PTDT> back = RowPoints();
    ASSERT_EQ(back.size(), laid.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(+back[i].x, +laid[i].x) << i;
        EXPECT_EQ(+back[i].y, +laid[i].y) << i;
        EXPECT_EQ(+back[i].size, +laid[i].size) << i;
    }
    EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
