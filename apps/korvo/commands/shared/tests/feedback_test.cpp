// A module's feedback set through the module's binding on the recording
// surface: a band and a mark drawn by a move come off the screen by the
// binding's release and cancel, whatever the module does itself; a repaint
// wipes the band and draws the mark again; a band a repaint wiped outside
// the binding is not drawn back when it is taken off; a mark is shown once
// per point and taken off alone.
#include "shared/feedback.h"

#include <gtest/gtest.h>

#include "command_module.h"
#include "platform/raster_surface.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5e41;

CFeedback g_feedback;

// A module that shows a band to the cursor and a mark at its first click,
// and leaves all of it to the set: its release and cancel do nothing.
class ToyModule : public CDrawData {
public:
    static CFeedback& Feedback() { return g_feedback; }
    int Start(int) { return 1; }
    int OnMouse(int message, unsigned, int x, int y) {
        if (message == static_cast<int>(WM_MOUSEMOVE)) {
            Feedback().TakeOff(CFeedback::kBand);
            LINE band{};
            band.header.colour = 0x00ff00;
            band.x1 = 100;
            band.y1 = 100;
            band.x2 = x;
            band.y2 = y;
            Feedback().Line(band);
            CZemInfo::f_dsp.repainted = 0;
        }
        if (message == static_cast<int>(WM_LBUTTONDOWN)) Feedback().Mark(command_shared::ToBase(x, y, 0), 0);
        return 1;
    }
    int Redraw(CDC*) { return 1; }
    int Release() { return 1; }
    int Cancel() { return 1; }
};

class FeedbackTest : public CommandSurfaceTest {
protected:
    FeedbackTest() : CommandSurfaceTest(kWindow, "/home/user/feedback.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        g_feedback = CFeedback{};
        module = BindModule<ToyModule>();
        CZemInfo::f_dsp.repainted = 1;
    }
    void TearDown() override {
        g_feedback = CFeedback{};
        CommandSurfaceTest::TearDown();
    }
    // The window painted afresh: nothing of the feedback is left on it.
    void Paint() {
        surface.Clear();
        CZemInfo::f_dsp.repainted = 1;
    }
    void Repaint() {
        Paint();
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
};

TEST_F(FeedbackTest, TheBindingTakesEverythingOffAfterTheModulesReleaseAndCancel) {
    struct Case {
        const char* what;
        bool cancel;
        bool repaint;  // between the feedback and its end
    };
    const Case cases[] = {
        {"Esc", false, false},
        {"another command", true, false},
        {"Esc after a repaint", false, true},
        {"another command after a repaint and a move", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveClick(200, 150);
        Move(240, 180);
        ASSERT_EQ(surface.XorLeft().size(), 2u) << "the band and the mark";
        if (c.repaint) {
            Repaint();
            ASSERT_EQ(surface.XorLeft().size(), 1u) << "the mark drawn again, the band wiped";
            if (c.cancel) Move(250, 190);
        }
        if (c.cancel) {
            module.cancel();
        } else {
            module.release();
        }
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_TRUE(g_feedback.Empty());
        surface.Clear();
    }
}

TEST_F(FeedbackTest, ABandWipedByAPaintOutsideTheBindingIsNotDrawnBack) {
    Move(240, 180);
    ASSERT_EQ(surface.XorLeft().size(), 1u);
    Paint();
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(surface.Log().empty()) << "nothing drawn on the fresh screen";
}

TEST_F(FeedbackTest, AMarkIsShownOncePerPointAndTakenOffAlone) {
    const DPT a = command_shared::ToBase(200, 150, 0);
    const DPT b = command_shared::ToBase(300, 150, 0);
    EXPECT_TRUE(g_feedback.Mark(a, 0));
    EXPECT_FALSE(g_feedback.Mark(a, 0));
    EXPECT_TRUE(g_feedback.Mark(b, 0));
    ASSERT_EQ(surface.XorLeft().size(), 2u);
    EXPECT_TRUE(g_feedback.TakeMarkOff(a, 0));
    EXPECT_FALSE(g_feedback.TakeMarkOff(a, 0));
    EXPECT_FALSE(g_feedback.HasMark(a, 0));
    EXPECT_TRUE(g_feedback.HasMark(b, 0));
    EXPECT_EQ(surface.XorLeft().size(), 1u);
    // A mark stays through repaints: taking it off after one draws it off.
    Repaint();
    g_feedback.TakeOff();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(FeedbackTest, BoxesAndFiguresComeOffInOneCall) {
    const DPT corners[4] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    g_feedback.Box(corners, 0x0000ff);
    CIRL circle{};
    circle.x = 300;
    circle.y = 200;
    circle.radius = 25;
    g_feedback.Circle(circle);
    g_feedback.Figure([](CDraw& draw) {
        LINE l{};
        l.x1 = 400;
        l.y1 = 10;
        l.x2 = 450;
        l.y2 = 60;
        draw.Line(&l);
    });
    EXPECT_EQ(surface.XorLeft().size(), 6u);
    EXPECT_EQ(g_feedback.Count(CFeedback::kBand), 5);
    g_feedback.TakeOff();
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(g_feedback.Empty());
}

// A band the command has painted over (its change stored on top) is
// forgotten: the end takes off the kept mark and does not invert the band
// back onto what now lies there.
TEST_F(FeedbackTest, AForgottenBandIsNotDrawnAgainAtTheEnd) {
    MoveClick(200, 150);
    Move(240, 180);
    ASSERT_EQ(surface.XorLeft().size(), 2u);
    g_feedback.Forget(CFeedback::kBand);
    EXPECT_EQ(g_feedback.Count(CFeedback::kBand), 0);
    EXPECT_EQ(g_feedback.Count(CFeedback::kKept), 1);
    module.release();
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "the band stays for what was drawn over it";
    EXPECT_TRUE(g_feedback.Empty());
}

// A figure a shared routine drew itself (a drag image swapped from step to
// step) is recorded once under its tag, and taking it off inverts what the
// routine would draw then, where the figure now is.
TEST_F(FeedbackTest, AFigureDrawnByItsRoutineIsRecordedOnceAndComesOffWhereItIsNow) {
    int end = 60;
    const auto image = [&end](CDC* dc) {
        LINE l{};
        l.x1 = 10;
        l.y1 = 10;
        l.x2 = end;
        l.y2 = 40;
        CDraw(dc).Line(&l);
    };
    const auto step = [&] {
        CClientDC dc(command_shared::DrawingWindow());
        dc.SetROP2(R2_NOT);
        if (!command_shared::ScreenFresh()) image(&dc);
        ++end;
        image(&dc);
        return g_feedback.Drawn(image, CFeedback::kBand, 7);
    };
    CZemInfo::f_dsp.repainted = 1;
    EXPECT_TRUE(step());
    EXPECT_FALSE(step()) << "one record for the routine's one image";
    EXPECT_FALSE(step());
    EXPECT_EQ(g_feedback.Count(), 1);
    EXPECT_EQ(surface.XorLeft().size(), 1u);
    g_feedback.TakeOff();
    EXPECT_TRUE(surface.XorLeft().empty());
    // After a repaint wiped it, taking it off draws nothing.
    EXPECT_TRUE(step());
    Repaint();
    g_feedback.TakeOff();
    EXPECT_TRUE(surface.XorLeft().empty());
}

// A band the command paints over itself is forgotten: the set draws
// nothing more for it, and a kept mark stays.
TEST_F(FeedbackTest, AForgottenBandIsNotDrawnAgainWhileAKeptMarkStays) {
    LINE band{};
    band.x1 = 20;
    band.y1 = 20;
    band.x2 = 80;
    band.y2 = 20;
    g_feedback.Line(band);
    ASSERT_TRUE(g_feedback.Mark(command_shared::ToBase(50, 50, 0), 0));
    const size_t drawn = surface.Log().size();
    g_feedback.Forget(CFeedback::kBand);
    EXPECT_EQ(surface.Log().size(), drawn) << "forgetting draws nothing";
    EXPECT_EQ(g_feedback.Count(CFeedback::kBand), 0);
    EXPECT_EQ(g_feedback.Count(CFeedback::kKept), 1);
    g_feedback.TakeOff();
    ASSERT_EQ(surface.XorLeft().size(), 1u) << "only the band is left, as the command's paint would wipe it";
    EXPECT_EQ(surface.XorLeft()[0].points.size(), 2u);
}

// A module that paints a selected line itself, in its colour and not
// inverted, and marks a point on it over that paint.
CFeedback g_over;
COLORREF g_line_colour = RGB(0, 0, 255);
void PaintLine(CDC* dc) {
    LINE l{};
    l.header.colour = static_cast<int32_t>(g_line_colour);
    l.header.line_width = 3;
    l.x1 = 100;
    l.y1 = 150;
    l.x2 = 300;
    l.y2 = 150;
    CDraw(dc).Line(&l);
}
class LineModule : public CDrawData {
public:
    static CFeedback& Feedback() { return g_over; }
    int Redraw(CDC* dc) {
        PaintLine(dc);
        return 1;
    }
    int Release() { return 1; }
};

// A mark over the module's own figure is drawn after the module's repaint
// of the figure, comes off first, and is lifted while the figure is
// painted anew under it: the window never keeps an inverted pixel of it.
TEST_F(FeedbackTest, AMarkOverTheModulesFigureIsDrawnAfterItsRepaintAndLiftedForItsPaint) {
    CRasterSurface raster(400, 300);
    SetWindowSurface(kWindow, &raster);
    const ModuleBinding over = BindModule<LineModule>();
    const auto wipe = [&raster] {
        CDC dc(&raster);
        CBrush white(RGB(255, 255, 255));
        const RECT all{0, 0, 400, 300};
        dc.FillRect(&all, &white);
    };
    const auto painted_alone = [&] {
        CRasterSurface alone(400, 300);
        CDC dc(&alone);
        PaintLine(&dc);
        return alone.Image();
    };
    g_over = CFeedback{};
    g_line_colour = RGB(0, 0, 255);
    {
        CClientDC dc(kWindow);
        PaintLine(&dc);
    }
    ASSERT_TRUE(g_over.Mark(command_shared::ToBase(200, 150, 0), 0, 1, CFeedback::kOverFigure));
    const QImage shown = raster.Image();
    ASSERT_FALSE(shown == painted_alone());
    EXPECT_EQ(g_over.Count(CFeedback::kOverFigure), 1);

    wipe();
    {
        CDC dc(&raster);
        EXPECT_EQ(over.redraw(&dc), 1);
    }
    EXPECT_TRUE(raster.Image() == shown) << "the repaint: the line, then the mark";
    g_line_colour = RGB(0, 128, 0);
    g_over.PaintUnder([] {
        CClientDC dc(kWindow);
        PaintLine(&dc);
    });
    EXPECT_EQ(g_over.Count(CFeedback::kOverFigure), 1);
    over.release();
    EXPECT_TRUE(g_over.Empty());
    EXPECT_TRUE(raster.Image() == painted_alone()) << "the line in its new colour, no pixel of the mark";
    SetWindowSurface(kWindow, &surface);
    g_over = CFeedback{};
}

}  // namespace
