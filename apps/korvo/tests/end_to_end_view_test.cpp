// The view of a drawing as the user moves it with the mouse: real Qt events
// on the drawing window of korvo's own main frame, and the window's paint.
// Each case runs in a process of its own.
#include <QWheelEvent>

#include "end_to_end_fixture.h"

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

}  // namespace
