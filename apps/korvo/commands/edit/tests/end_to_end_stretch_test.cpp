// The stretch command through the whole program: korvo's own main frame as
// its start makes it, with the stretch command installed as the program
// installs it, driven through the menu bar and real Qt mouse and key
// events on a drawing opened from its file; the result saved with Ctrl+S,
// the window closed and the file opened again. Each case runs in a process
// of its own.
#include "end_to_end_fixture.h"

#include <cmath>

#include "edit/stretch_command_register.h"
#include "measureset/measureset.h"
#include "stretch_scene.h"

namespace {

class StretchEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallStretchCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        CMeasureList().FreeMemory();
        EndToEnd::TearDown();
    }

    // The window pixel of a base point of group 0 in the live view.
    static QPoint At(const DPT& base) {
        PTDT from{};
        from.x = base.x;
        from.y = base.y;
        PTDT to = from;
        CZemInfo().BasToDspPoint(&from, &to);
        return QPoint(static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.y)));
    }
    // The base point of group 0 under a window pixel.
    static DPT Base(const QPoint& p) {
        PTDT from{};
        from.x = p.x();
        from.y = p.y();
        PTDT to = from;
        CZemInfo().DspToBasPoint(&from, &to);
        return DPT{to.x, to.y};
    }
    static LINE StoredLine(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        LINE l{};
        EXPECT_EQ(probe.GetLine(i, &l), 1);
        return l;
    }
    static bool Near(const DPT& a, double x, double y) { return std::fabs(a.x - x) < 1e-6 && std::fabs(a.y - y) < 1e-6; }

    // A line along the x axis meeting a vertical one at (100, 0), and a
    // dimension of the first line, written and opened from their file: its
    // path without the extension.
    std::string OpenTwoLinesAndADimension() {
        std::vector<LINE> lines = {stretch_scene::Segment(0, 0, 100, 0), stretch_scene::Segment(100, 0, 100, 50)};
        lines[0].header.id = 501;
        lines[1].header.id = 502;
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        MEASURE dimension = stretch_scene::Dimension(0, 100, 0);
        EXPECT_EQ(CMeasureList().MakeMeasure(&dimension), 1);
        const std::string stem = Write("frame");
        EXPECT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
        Pump();
        EXPECT_EQ(LivePath(), stem);
        EXPECT_EQ(LiveLines(), 2);
        EXPECT_EQ(CMeasureList::No, 1);
        // The user's snap setting: end points.
        CZemInfo::b_snap.end = 1;
        return stem;
    }
    // 209 from the menu bar, a window over the meeting ends and the base
    // point on them, then the pointer at `place`.
    static void StretchTowards(CMainFrame* frame, QWidget* widget, const QPoint& place) {
        ASSERT_TRUE(IsCommandEnabled(frame, CStretchCommand::kCommand));
        ASSERT_TRUE(ChooseMenuBarItem(*frame, CStretchCommand::kCommand));
        Pump();
        const QPoint end = At(DPT{100, 0});
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, end + QPoint(-20, -20));
        Pump();
        QTest::mouseMove(widget, end + QPoint(20, 20));
        Pump();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, end + QPoint(20, 20));
        Pump();
        ASSERT_EQ(CStretchCommand::Step(), CStretchCommand::kStepBase) << "the window took the ends";
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, end);
        Pump();
        ASSERT_EQ(CStretchCommand::Step(), CStretchCommand::kStepPlace) << "the base point snapped to the ends";
        QTest::mouseMove(widget, place - QPoint(10, 10));
        Pump();
        QTest::mouseMove(widget, place);
        Pump();
    }
};

// 209 over the meeting ends of two lines and a dimension's measured point:
// the two ends and the point follow the displacement, the far ends stay,
// the dimension is re-formed to the new length; the drawing saved and
// opened again holds the stretched lines and dimension.
TEST_F(StretchEndToEnd, AWindowOverLineEndsAndADimensionsPointStretchesThemAndTheFileKeepsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const std::string stem = OpenTwoLinesAndADimension();
    ASSERT_FALSE(HasFailure());
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);

    const QPoint end = At(DPT{100, 0});
    const QPoint place = end + QPoint(40, -25);
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    StretchTowards(frame, widget, place);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(LiveLines(), 2) << "nothing changes before the placing click";
    // The preview on the window: the first line from its fixed end to the
    // pointer.
    const QImage preview = CQtWindowLayer::WindowPixels(LiveWindow());
    const QPoint fixed = At(DPT{0, 0});
    int alongThePreview = 0;
    for (int step = 10; step < 90; ++step) {
        const QPoint p = fixed + (place - fixed) * step / 100;
        bool changed = false;
        for (int dy = -1; dy <= 1; ++dy) changed = changed || preview.pixel(p.x(), p.y() + dy) != before.pixel(p.x(), p.y() + dy);
        alongThePreview += changed ? 1 : 0;
    }
    EXPECT_GE(alongThePreview, 75);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, place);
    Pump();
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);

    // The displacement is the placing pixel's base point less the end's.
    const DPT moved = Base(place);
    ASSERT_EQ(LiveLines(), 2);
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        int along = 0, upright = 0;
        for (int32_t i = 0; i < LiveLines(); ++i) {
            const LINE l = StoredLine(i);
            if (Near(DPT{l.x1, l.y1}, 0, 0) && Near(DPT{l.x2, l.y2}, moved.x, moved.y)) {
                ++along;
                EXPECT_NEAR(l.length, std::hypot(moved.x, moved.y), 1e-6);
            }
            if (Near(DPT{l.x1, l.y1}, moved.x, moved.y) && Near(DPT{l.x2, l.y2}, 100, 50)) ++upright;
        }
        EXPECT_EQ(along, 1);
        EXPECT_EQ(upright, 1);
        ASSERT_EQ(CMeasureList::No, 1);
        const MEASURE& m = CMeasureList::data[0];
        EXPECT_TRUE(Near(m.def_points[0], 0, 0));
        EXPECT_TRUE(Near(m.def_points[1], moved.x, moved.y));
        // A horizontal dimension: its line stays 10 above the higher point
        // and runs to the moved point's x.
        EXPECT_NEAR(m.lines[0].x2, moved.x, 1e-6);
        EXPECT_NEAR(m.lines[0].y1, m.lines[0].y2, 1e-9);
    };
    check("stretched");

    // Saved over its file, closed without saving again (what the window
    // shows after opening comes from the file Ctrl+S wrote), and opened.
    QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
    Pump();
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{CChildFrame::kClosePrompt});
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    ASSERT_EQ(LivePath(), stem);
    check("opened again");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(beeps, 0);
}

// Esc while the window's marks, the base point and the preview are on the
// drawing window: the command ends, the drawing is as it was and nothing
// of the command stays on the window.
TEST_F(StretchEndToEnd, EscDuringThePreviewLeavesTheWindowAsBefore) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    OpenTwoLinesAndADimension();
    ASSERT_FALSE(HasFailure());
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    const QImage untouched = CQtWindowLayer::WindowPixels(LiveWindow());

    StretchTowards(frame, widget, At(DPT{100, 0}) + QPoint(40, -25));
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(korvo_testing::DifferingPixels(CQtWindowLayer::WindowPixels(LiveWindow()), untouched), 0)
        << "the marks and the preview are on the window";
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
    EXPECT_EQ(LiveLines(), 2);
    EXPECT_TRUE(Near(DPT{StoredLine(0).x2, StoredLine(0).y2}, 100, 0));
    EXPECT_EQ(korvo_testing::DifferingPixels(CQtWindowLayer::WindowPixels(LiveWindow()), untouched), 0);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
