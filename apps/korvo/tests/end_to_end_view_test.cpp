// The view of a drawing as the user moves it with the mouse: real Qt events
// on the drawing window of korvo's own main frame, and the window's paint.
// Each case runs in a process of its own.
#include <QWheelEvent>

#include <functional>
#include <vector>

#include "end_to_end_fixture.h"
#include "listcommon/test_drawing.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

// The paper's width on the window: from the first to the last inked pixel
// of the window's middle row (an empty drawing shows only the paper's
// border there).
int PaperWidth(const QImage& painted) {
    const QImage rgb = painted.convertToFormat(QImage::Format_RGB32);
    const int row = rgb.height() / 2;
    const QRgb background = rgb.pixel(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < rgb.width(); ++x) {
        if (rgb.pixel(x, row) == background) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first < 0 ? 0 : last - first;
}

// One notch of the wheel over the middle of the drawing window, `delta`
// positive away from the user, as Qt delivers it.
void Turn(QWidget* widget, int delta) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QTest::mouseMove(widget, at.toPoint());
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The program's rule for the wheel: a notch away from the user reduces the
// drawing by one zoom step, a notch towards the user enlarges it again.
TEST_F(EndToEnd, WheelAwayFromTheUserReducesAndTowardsTheUserEnlarges) {
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    Pump();
    const int fitted = PaperWidth(CQtWindowLayer::WindowPixels(LiveWindow()));
    ASSERT_GT(fitted, 100) << "the paper's border across the window";

    Turn(widget, 120);
    Pump();
    const int away = PaperWidth(CQtWindowLayer::WindowPixels(LiveWindow()));
    EXPECT_LT(away, fitted * 95 / 100) << "a notch away from the user";

    Turn(widget, -120);
    Pump();
    const int back = PaperWidth(CQtWindowLayer::WindowPixels(LiveWindow()));
    EXPECT_GT(back, away * 105 / 100) << "a notch towards the user";
    EXPECT_TRUE(boxes.empty());
}

// Circles and ellipses from a tenth of a millimetre across to a few: at
// every magnification a wheel step reaches, some of them are a pixel or
// less on the window, where a painter may leave them out, and some are
// larger.
void DrawSmallCurves(zemfile_test::DrawingFile& store) {
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    for (int i = 0; i < 40; ++i) {
        const double size = 0.05 + 0.1 * i;
        const double x = -100.0 + 5.0 * i;
        circles.push_back(listcommon::testing::MakeCircle(0, x, 20, size));
        circles.push_back(listcommon::testing::MakeCircle(0, x, 0, size, 0, 3));
        DAEN e{};
        e.header.line_kind = 1;
        e.x = x;
        e.y = -20;
        e.axis_x = 2 * size + 1;
        e.axis_y = 2 * size;
        ellipses.push_back(e);
    }
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    zemfile_test::AppendToStore(kSingleEllipses, ellipses, [&](int32_t n, DAEN* r) { store.SaveEllipse(n, r); },
                                [&] { store.EofEllipse(); });
}

int InkedPixels(const QImage& painted) {
    const QImage rgb = painted.convertToFormat(QImage::Format_RGB32);
    const QRgb background = rgb.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) inked += rgb.pixel(x, y) != background ? 1 : 0;
    }
    return inked;
}

// Whatever step of the view the user takes (the paper fitted, wheel notches
// out and in again, a pan there and back), the window then shows what the
// repaint of the same view (再表示, Ctrl+Home) shows: the step's paint leaves
// out or keeps the figures of a pixel or less exactly as a repaint does.
TEST_F(EndToEnd, AfterEveryZoomAndPanTheWindowShowsWhatARepaintShows) {
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawSmallCurves(store);
    const auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(widget, k); }; };
    const auto wheel = [&](int delta) { return [&, delta] { Turn(widget, delta); }; };
    const struct {
        const char* step;
        std::function<void()> take;
    } steps[] = {
        {"the paper fitted (Home)", key(Qt::Key_Home)},
        {"a notch away from the user", wheel(120)},
        {"a second notch away", wheel(120)},
        {"a notch towards the user", wheel(-120)},
        {"a second notch towards", wheel(-120)},
        {"a third notch towards", wheel(-120)},
        {"a pan to the right", key(Qt::Key_Right)},
        {"a pan back to the left", key(Qt::Key_Left)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.take();
        Pump();
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
        QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
        Pump();
        const QImage repainted = CQtWindowLayer::WindowPixels(LiveWindow());
        ASSERT_EQ(shown.size(), repainted.size());
        EXPECT_GT(InkedPixels(repainted), 150) << "the curves and the paper's border on the window";
        EXPECT_EQ(korvo_testing::DifferingPixels(shown, repainted), 0);
    }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
