// The line by coordinates, the points and the regular polygons through the
// whole program: korvo's own main frame as its start makes it, with the
// commands installed as the program installs them, driven through the menu
// bar, the dialogs' Qt widgets and real Qt mouse and key events; the
// drawing saved, opened again and compared. Each case runs in a process of
// its own.
#include "end_to_end_fixture.h"

#include <QComboBox>

#include <cmath>
#include <vector>

#include "korvo_resources.h"
#include "polyset/polyset.h"
#include "shape/coord_line_command_register.h"
#include "shape/point_command_register.h"
#include "shape/regular_polygon_command_register.h"
#include "shared/command_shared.h"
#include "shared/tests/dialog_input.h"
#include "UndoStack/UndoStack.h"

namespace {

using dialog_input::Press;
using dialog_input::Type;

class SmallFiguresEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallCoordLineCommand();
            InstallPointCommand();
            InstallRegularPolygonCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }
    // The program with a new drawing, command `id` chosen in the menu bar:
    // the drawing window's widget.
    QWidget* StartAndChoose(int id) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
        EXPECT_TRUE(IsCommandEnabled(frame_, id)) << id;
        if (!ChooseMenuBarItem(*frame_, id)) return nullptr;
        Pump();
        return drawing;
    }
    static void ClickAt(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // Saved by the auto-save tick; the file's path.
    std::string Save() {
        CZemInfo::b_mode.auto_save = 1;
        frame_->OnTimer(0);
        const std::string saved = LivePath() + ".zem";
        EXPECT_TRUE(FileExists(saved.c_str()));
        return saved;
    }
    template <typename R>
    static std::vector<R> Stored(int kind) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
            using CSingleList::GetPoint;
        } probe;
        std::vector<R> out(static_cast<size_t>(CSingleList::data.pos.count[kind]));
        for (size_t i = 0; i < out.size(); ++i) {
            if constexpr (std::is_same_v<R, LINE>) probe.GetLine(static_cast<int32_t>(i), &out[i]);
            if constexpr (std::is_same_v<R, PTDT>) probe.GetPoint(static_cast<int32_t>(i), &out[i]);
        }
        return out;
    }

    CMainFrame* frame_ = nullptr;
};

// 106: a line typed and executed, then a chain by "連続"; Esc ends the
// command, one undo takes the whole run and a redo brings it back; the
// saved drawing opens again with the same lines.
TEST_F(SmallFiguresEndToEnd, LinesByTypedCoordinatesAreOneUndoStepAndReopenUnchanged) {
    QWidget* drawing = StartAndChoose(106);
    ASSERT_NE(drawing, nullptr);
    CCoordLineDlg& dialog = CCoordLineDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible());
    const int steps = CUndoStack::UndoSteps();
    Type(dialog, CCoordLineDlg::kStartX, "10");
    Type(dialog, CCoordLineDlg::kStartY, "20");
    Type(dialog, CCoordLineDlg::kEndX, "60");
    Type(dialog, CCoordLineDlg::kEndY, "20");
    Press(dialog, 902);
    ASSERT_EQ(LiveLines(), 1);
    Press(dialog, CCoordLineDlg::kContinue);
    Type(dialog, CCoordLineDlg::kEndX, "60");
    Type(dialog, CCoordLineDlg::kEndY, "70");
    Press(dialog, CCoordLineDlg::kContinue);
    ASSERT_EQ(LiveLines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const std::vector<LINE> drawn = Stored<LINE>(1);
    EXPECT_EQ(double{drawn[2].x1}, double{drawn[1].x2});
    EXPECT_EQ(double{drawn[2].y1}, double{drawn[1].y2});
    EXPECT_NEAR(drawn[2].y2, 70, 1e-9);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dialog.IsWindowVisible());

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 0);
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(LiveLines(), 3);

    const std::string saved = Save();
    ASSERT_EQ(LinesIn(saved), 3);
    const std::vector<LINE> reopened = Stored<LINE>(1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(reopened[i].x1, drawn[i].x1, 1e-9) << i;
        EXPECT_NEAR(reopened[i].y2, drawn[i].y2, 1e-9) << i;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

// 107: the size typed, a shape chosen and "決定" pressed, then two clicks
// place two points, each its own undo step; the saved drawing opens again
// with the same points.
TEST_F(SmallFiguresEndToEnd, PointsPlacedByClicksAreUndoneOneByOneAndReopenUnchanged) {
    QWidget* drawing = StartAndChoose(107);
    ASSERT_NE(drawing, nullptr);
    CPointDlg& dialog = CPointDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible());
    Type(dialog, CPointDlg::kSize, "3");
    QWidget* list = CQtWindowLayer::Widget(*dialog.GetDlgItem(CPointDlg::kShape));
    auto* shapes = qobject_cast<QComboBox*>(list);
    if (shapes == nullptr) shapes = list->findChild<QComboBox*>();
    ASSERT_NE(shapes, nullptr);
    // The list's keys: from "dot" two down to "square".
    shapes->setFocus();
    QTest::keyClick(shapes, Qt::Key_Down);
    QTest::keyClick(shapes, Qt::Key_Down);
    Pump();
    ASSERT_EQ(shapes->currentIndex(), 4);
    Press(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    const int steps = CUndoStack::UndoSteps();
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, QPoint(150, 120));
    Pump();
    EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), before) << "the symbol follows the mouse";
    ClickAt(drawing, QPoint(150, 120));
    ClickAt(drawing, QPoint(260, 180));
    ASSERT_EQ(+CSingleList::data.pos.count[0], 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);
    const std::vector<PTDT> drawn = Stored<PTDT>(0);
    for (const PTDT& p : drawn) {
        EXPECT_EQ(+p.header.line_kind, 5);
        EXPECT_GT(double{p.size}, 0);
    }
    const DPT first = command_shared::ToWindow(DPT{drawn[0].x, drawn[0].y}, drawn[0].header.group);
    EXPECT_NEAR(first.x, 150, 1);
    EXPECT_NEAR(first.y, 120, 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(+CSingleList::data.pos.count[0], 1);
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(+CSingleList::data.pos.count[0], 2);

    const std::string saved = Save();
    ASSERT_EQ(LinesIn(saved), 0);
    const std::vector<PTDT> reopened = Stored<PTDT>(0);
    ASSERT_EQ(reopened.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(reopened[i].x, drawn[i].x, 1e-9) << i;
        EXPECT_NEAR(reopened[i].y, drawn[i].y, 1e-9) << i;
        EXPECT_EQ(double{reopened[i].size}, double{drawn[i].size}) << i;
        EXPECT_EQ(+reopened[i].header.line_kind, 5) << i;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

// 136: five sides typed with the letter n, the centre clicked, the band
// followed and a point of the circle clicked; the pentagon is one closed
// polyline, one undo step, and the saved drawing opens again with it.
TEST_F(SmallFiguresEndToEnd, APentagonByCentreAndPointIsOneUndoStepAndReopensUnchanged) {
    QWidget* drawing = StartAndChoose(136);
    ASSERT_NE(drawing, nullptr);
    CRegularPolygonDlg& dialog = CRegularPolygonDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible());
    Type(dialog, CRegularPolygonDlg::kValue, "5n");
    Pump();
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 5);
    const int polylines = CPolyList::No;
    const int steps = CUndoStack::UndoSteps();
    ClickAt(drawing, QPoint(250, 180));
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, QPoint(250, 120));
    Pump();
    EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), before) << "the band follows the mouse";
    ClickAt(drawing, QPoint(310, 180));
    ASSERT_EQ(CPolyList::No, polylines + 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const POLY drawn = CPolyList::data[CPolyList::No - 1];
    ASSERT_EQ(+drawn.count, 6);
    std::vector<DPT> vertices(drawn.points, drawn.points + 6);
    EXPECT_EQ(double{vertices[5].x}, double{vertices[0].x});

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(CPolyList::No, polylines);
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CPolyList::No, polylines + 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    const std::string saved = Save();
    ASSERT_EQ(LinesIn(saved), 0);
    ASSERT_EQ(CPolyList::No, 1);
    const POLY reopened = CPolyList::data[0];
    ASSERT_EQ(+reopened.count, 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(reopened.points[k].x, vertices[static_cast<size_t>(k)].x, 1e-9) << k;
        EXPECT_NEAR(reopened.points[k].y, vertices[static_cast<size_t>(k)].y, 1e-9) << k;
    }
    // The test's own reading of the file; the program's lists are gone.
    CPolyList().FreeMemory();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
