// The slopes, the clothoid and the road marks through the whole program:
// korvo's main frame with the three modules installed as the program
// installs them, each command chosen in the menu bar, its dialog filled
// and decided with the mouse and keys, its steps clicked on the drawing
// window; the results saved, closed and opened again, and undone.
#include <QAbstractButton>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "RouteList/RouteList.h"
#include "UndoStack/UndoStack.h"
#include "civil/clothoid_command_register.h"
#include "civil/road_mark_command_register.h"
#include "civil/slope_command_register.h"
#include "civil/tests/civil_dialog_steps.h"
#include "civil/tests/civil_end_to_end.h"
#include "clothoidset/clothoidset.h"
#include "platform/controls.h"
#include "platform/qt_window_layer.h"
#include "real_screen_end.h"
#include "shared/command_shared.h"
#include "shared/tests/dialog_input.h"

namespace slope_road_e2e {

constexpr double kPi = 3.14159265358979323846;
constexpr double kM = 1000;  // millimetres, the drawing's unit, in a metre

class SlopeRoadEndToEnd : public CivilEndToEnd {
protected:
    void SetUp() override {
        CivilEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallSlopeCommand();
            InstallClothoidCommand();
            InstallRoadScaleCommand();
        };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        for (CModuleDialog* d :
             {static_cast<CModuleDialog*>(&CSlopeDlg::Instance()), static_cast<CModuleDialog*>(&CSlopeTextDlg::Instance()),
              static_cast<CModuleDialog*>(&CClothoidDlg::Instance()),
              static_cast<CModuleDialog*>(&CRoadScaleDlg::Instance())}) {
            if (d->Made()) d->DestroyWindow();
        }
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        CRouteList().FreeMemory();
        CClosoidList().FreeMemory();
        CivilEndToEnd::TearDown();
    }
    static QPoint Pixel(const DPT& base) {
        const DPT w = command_shared::ToWindow(base, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at + QPoint(1, 0));
        Pump();
        QTest::mouseMove(drawing, at);
        Pump();
    }
    static void Click(QWidget* drawing, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, button, Qt::NoModifier, at);
        Pump();
    }
    static void Press(CDialog& d, int id) {
        civil_dialog_steps::ClickButton(d, id);
        Pump();
    }
    // Saved under `name`, closed and opened again.
    void SaveCloseOpen(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(folder + name));
    }

    // On a drawing at 1:1000, a line from (-100, 0) to (-50, 0) and the arc
    // on from there to (-30, 20), in metres; a clothoid of dialog 442's
    // first values (R 50 m, A 80 m: 128 m long) placed at the arc's end by
    // the user, then 1050 along the three every 10 m. The centre line's
    // length in millimetres into *length.
    void PlaceClothoidAndRoad(double* length) {
        frame_ = StartWithNewDrawing();
        ASSERT_NE(frame_, nullptr);
        CZemInfo::_tbl->group[0].scale_x = CZemInfo::_tbl->group[0].scale_y = 0.001;
        CZemInfo::b_snap = B_SNAP{};
        CZemInfo::b_snap.end = 1;
        LINE line{};
        line.header.colour = 0x0000ff;
        line.header.line_kind = 1;
        line.x1 = -100 * kM, line.y1 = 0, line.x2 = -50 * kM, line.y2 = 0;
        line.length = 50 * kM;
        zemfile_test::AppendToStore(kSingleLines, std::vector<LINE>{line},
                                    [&](int32_t k, LINE* rec) { store.SaveLine(k, rec); }, [&] { store.EofLine(); });
        CIRL arc{};
        arc.header = line.header;
        arc.x = -50 * kM, arc.y = 20 * kM, arc.radius = 20 * kM, arc.start = -kPi / 2, arc.end = 0;
        zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{arc},
                                    [&](int32_t k, CIRL* rec) { store.SaveCircle(k, rec); }, [&] { store.EofCircle(); });
        // Opened from its file, so that the view takes the group's scale.
        const std::string written = Write("metres") + ".zem";
        ASSERT_NO_FATAL_FAILURE(CloseDrawing());
        DropFiles(frame_, {written});
        ASSERT_TRUE(PumpUntil([] { return CZemInfo::b_mdi.count == 1; }));
        Pump();
        CZemInfo::b_snap = B_SNAP{};
        CZemInfo::b_snap.end = 1;

        QWidget* drawing = Choose(CClothoidCommand::kCommand);
        ASSERT_NE(drawing, nullptr);
        ASSERT_TRUE(CClothoidDlg::Instance().IsWindowVisible());
        Press(CClothoidDlg::Instance(), CModuleDialog::kDecide);
        ASSERT_EQ(CClothoidCommand::Step(), CClothoidCommand::kStepBase);
        EXPECT_DOUBLE_EQ(+CClothoidCommand::Record().head.curve.length, 128);
        Click(drawing, Pixel(DPT{-30 * kM, 20 * kM}));
        Click(drawing, Pixel(DPT{-30 * kM, 80 * kM}));
        ASSERT_EQ(CClothoidCommand::Step(), CClothoidCommand::kStepSide);
        // Turning away from the arc, to the right of the way up.
        Click(drawing, Pixel(DPT{20 * kM, 80 * kM}));
        ASSERT_EQ(CClosoidList::No, 1);
        const CLOSOID& k = CClosoidList::data[0];
        EXPECT_NEAR(k.points[0].x, -30 * kM, 1e-6);
        EXPECT_NEAR(k.points[0].y, 20 * kM, 1e-6);
        EXPECT_GT(k.points[k.head.point_count - 1].x, -30 * kM);
        double clothoid = 0;
        for (int i = 1; i < k.head.point_count; ++i) {
            clothoid += std::hypot(k.points[i].x - k.points[i - 1].x, k.points[i].y - k.points[i - 1].y);
        }
        // The curve is as long as its L in metres says, less what its chords cut.
        EXPECT_NEAR(clothoid, 128 * kM, 0.01 * kM);
        EXPECT_LT(clothoid, 128 * kM);

        ASSERT_NE(Choose(CRoadScaleCommand::kCommand), nullptr);
        CRoadScaleDlg& marks = CRoadScaleDlg::Instance();
        ASSERT_TRUE(marks.IsWindowVisible());
        dialog_input::Type(marks, CRoadScaleDlg::kPitch, "10");
        Press(marks, CModuleDialog::kDecide);
        ASSERT_EQ(CRoadScaleCommand::Step(), CRoadScaleCommand::kStepStart);
        Click(drawing, Pixel(DPT{-100 * kM, 0}));
        ASSERT_EQ(CRoadScaleCommand::Step(), CRoadScaleCommand::kStepChain);
        Click(drawing, Pixel(DPT{-75 * kM, 0}));
        Click(drawing, Pixel(DPT{(-50 + 20 * std::cos(-kPi / 4)) * kM, (20 + 20 * std::sin(-kPi / 4)) * kM}));
        Click(drawing, Pixel(k.points[20]));
        ASSERT_EQ(CRoadScaleCommand::LastPiece(), CRoadScaleCommand::kRun);
        Click(drawing, Pixel(DPT{100 * kM, -100 * kM}), Qt::RightButton);
        ASSERT_EQ(CRouteList::No, 1);
        *length = (50 + 10 * kPi) * kM + clothoid;
        EXPECT_NEAR(CRouteList::data[0].centre_length, *length, 1e-6);
        // A tick every 10 m: 20 along the 209 m, the last at 200 m.
        const ROAD& road = CRouteList::data[0];
        ASSERT_EQ(+road.head.station_count, 20);
        EXPECT_STREQ(road.stations[0].label.text, "10");
        EXPECT_STREQ(road.stations[19].label.text, "200");
        // The marks and the band are off the screen: no pixel is left
        // inverted from what a paint of the window afresh shows.
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        const QImage fresh = CQtWindowLayer::WindowPixels(LiveWindow());
        ASSERT_EQ(shown.size(), fresh.size());
        std::string inverted;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const unsigned was = shown.pixel(x, y) & 0xffffffu, is = fresh.pixel(x, y) & 0xffffffu;
                if (was != (~is & 0xffffffu)) continue;
                char at[64];
                std::snprintf(at, sizeof at, " (%d, %d) %06x for %06x", x, y, was, is);
                if (inverted.size() < 400) inverted += at;
            }
        }
        EXPECT_EQ(inverted, "");
    }
};

// Rows (2, 1.5, 1) and (3, 0.5, 0) typed into dialog 437 make three lines
// placed at a click; 1020 then writes "1:1.5" along the first of them.
TEST_F(SlopeRoadEndToEnd, ASlopeIsPlacedAndItsGradientWrittenSavedAndUndone) {
    QWidget* drawing = Choose(CSlopeCommand::kSlope);
    ASSERT_NE(drawing, nullptr);
    CSlopeDlg& rows = CSlopeDlg::Instance();
    ASSERT_TRUE(rows.IsWindowVisible());
    for (const auto& r : {std::vector<const char*>{"2", "1.5", "1"}, std::vector<const char*>{"3", "0.5", "0"}}) {
        dialog_input::Type(rows, CSlopeDlg::kHeight, r[0]);
        dialog_input::Type(rows, CSlopeDlg::kGradient, r[1]);
        dialog_input::Type(rows, CSlopeDlg::kBerm, r[2]);
        Press(rows, CSlopeDlg::kInsert);
    }
    ASSERT_EQ(rows.List()->GetItemCount(), 2);
    Press(rows, CModuleDialog::kDecide);
    ASSERT_EQ(CSlopeCommand::Step(), CSlopeCommand::kStepPlace);
    const int before = LiveLines();
    const QPoint at = Pixel(DPT{-60, -40});
    Click(drawing, at);
    ASSERT_EQ(CSlopeCommand::Step(), CSlopeCommand::kStepTurn);
    Click(drawing, at + QPoint(40, -20));
    ASSERT_EQ(LiveLines(), before + 3);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    const DPT r = CSlopeCommand::Reference();
    std::vector<LINE> lines = LiveLineRecords();
    const LINE first = lines[static_cast<size_t>(before)];
    EXPECT_NEAR(first.x2 - first.x1, 3000, 1e-6);
    EXPECT_NEAR(first.y2 - first.y1, 2000, 1e-6);
    EXPECT_NEAR(first.x1, r.x, 1e-6);

    // The gradient of the first line, with one decimal.
    ASSERT_NE(Choose(CSlopeCommand::kSlopeValue), nullptr);
    CSlopeTextDlg& text = CSlopeTextDlg::Instance();
    ASSERT_TRUE(text.IsWindowVisible());
    dialog_input::Type(text, CSlopeTextDlg::kDecimals, "1");
    Press(text, CModuleDialog::kDecide);
    ASSERT_EQ(CSlopeCommand::Step(), CSlopeCommand::kStepPickLine);
    const QPoint on_line = Pixel(DPT{r.x + 30, r.y + 20});
    Click(drawing, on_line);
    ASSERT_EQ(CSlopeCommand::Step(), CSlopeCommand::kStepPlaceText);
    Click(drawing, on_line + QPoint(-20, -20));
    ASSERT_EQ(CSingleList::data.pos.count[kSingleTexts], 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    // Undone, the text goes, then the slope's three lines at once.
    Undo(drawing);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 0);
    Undo(drawing);
    EXPECT_EQ(LiveLines(), before);
    Redo(drawing);
    Redo(drawing);
    EXPECT_EQ(LiveLines(), before + 3);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 1);

    SaveCloseOpen("slope");
    EXPECT_EQ(LiveLines(), before + 3);
    ASSERT_EQ(CSingleList::data.pos.count[kSingleTexts], 1);
    struct Probe : CDrawData {
        using CSingleList::GetWord;
    } probe;
    S_WORD w{};
    ASSERT_EQ(probe.GetWord(0, &w), 1);
    EXPECT_STREQ(w.text, "1:1.5");
}

// A clothoid of the dialog's R 50 m and A 80 m (L 128 m) placed at the end
// of an arc that follows a line; 1050 marks the three every 10 m; saved,
// reopened, and the road undone and redone.
TEST_F(SlopeRoadEndToEnd, AClothoidIsPlacedAndARoadMarkedAlongALineAnArcAndIt) {
    double length = 0;
    ASSERT_NO_FATAL_FAILURE(PlaceClothoidAndRoad(&length));
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    for (int round = 0; round < 2; ++round) {
        Undo(drawing);
        EXPECT_EQ(CRouteList::No, 0) << round;
        EXPECT_EQ(CClosoidList::No, 1) << round;
        Redo(drawing);
        EXPECT_EQ(CRouteList::No, 1) << round;
    }

    SaveCloseOpen("road");
    ASSERT_EQ(CClosoidList::No, 1);
    ASSERT_EQ(CRouteList::No, 1);
    EXPECT_NEAR(CRouteList::data[0].centre_length, length, 1e-6);
    EXPECT_EQ(+CRouteList::data[0].head.station_count, 20);
    EXPECT_NEAR(CClosoidList::data[0].head.curve.length, 128, 1e-9);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/road_marks.png"));
}

// The road drawing opened by the real program on a virtual X server shows
// as its offscreen golden.
TEST_F(SlopeRoadEndToEnd, TheRoadShowsOnARealScreenAsItsGolden) {
    double length = 0;
    ASSERT_NO_FATAL_FAILURE(PlaceClothoidAndRoad(&length));
    const std::string stem = HomeDir() + "road_screen";
    ASSERT_NO_FATAL_FAILURE(SaveAs(stem));
    const std::string saved = stem + ".zem";
    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame_, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, saved,
        KORVO_COMMAND_GOLDEN_DIR "/road_marks.png", HomeDir());
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace slope_road_e2e
