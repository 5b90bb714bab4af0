// The rules every caller relies on, for the element painters, checked pixel
// by pixel on the raster surface: an element drawn twice in R2_NOT leaves
// the screen as it was, an element whose every colour field is BkColor
// erases what it drew, and every removing mark mode takes away what mode 1
// showed.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <vector>

#include "draw/draw.h"
#include "elements_scene.h"
#include "platform/raster_surface.h"

namespace elements_raster_test {

namespace {

using element_scene::Scene;

// The scene's coordinates are laid out for a window of this size; a smaller surface would cut
// parts off and hide their pixels from the counts below.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr COLORREF kInk = RGB(200, 30, 60);
// An odd step, so the blue offsets (n * 23) & 0xFF repeat only after 256 parts. The scene takes 85
// colours, the first with blue 60, 43 and 18, so no two parts share one.
constexpr int kColourStep = 23;

// Walks the size of a, so b must be at least as large. Each comparison adds 0 or 1 to the count.
int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int PixelsNotOf(const CRasterSurface& s, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) n += s.GetPixel(x, y) != colour;
    return n;
}

// Stripes and bands of many colours, so that an inverted pixel never looks
// like its neighbour.
void PaintStripes(CRasterSurface& s) {
    // A state of its own, so the stripes do not depend on the raster operation a test sets on its
    // CDC.
    GdiState copy;
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(10, 120, 200), RGB(250, 200, 0),
                                RGB(0, 0, 0),       RGB(90, 200, 90),  RGB(128, 128, 128)};
    for (int x = 0, i = 0; x < kWidth; x += 5, ++i)
        s.FillRect(RECT{x, 0, x + 5, kHeight}, colours[i % 6], copy);
    // The bands start two colours further on than the stripes. The last one begins at row 119 and
    // runs past the bottom edge at 120.
    for (int y = 0, i = 0; y < kHeight; y += 17, ++i)
        s.FillRect(RECT{0, y, kWidth, y + 3}, colours[(i + 2) % 6], copy);
}

using ScenePaint = std::function<void(CDraw&, Scene&)>;

struct ElementCase {
    const char* name;
    ScenePaint plain;
    std::function<void(CDraw&, Scene&, int)> mark;
    std::function<void(CDraw&, Scene&, int)> selected;
};

// ELEMENT_FORMS(Label, label) gives d.Label, d.MarkLabel and d.SelectedLabel on s.label, so a
// painter without all three names does not compile here.
#define ELEMENT_FORMS(Name, member)                                                   \
    ElementCase {                                                                     \
        #Name, [](CDraw& d, Scene& s) { d.Name(&s.member); },                         \
            [](CDraw& d, Scene& s, int mode) { d.Mark##Name(mode, &s.member); },      \
            [](CDraw& d, Scene& s, int mode) { d.Selected##Name(mode, &s.member); }   \
    }

const ElementCase kElements[] = {
    ELEMENT_FORMS(Label, label),         ELEMENT_FORMS(Balloon, balloon),
    ELEMENT_FORMS(Measure, measure),     ELEMENT_FORMS(Hatching, hatching),
    ELEMENT_FORMS(Contour, contour),     ELEMENT_FORMS(Survey, survey),
    ELEMENT_FORMS(Section, section),     ELEMENT_FORMS(Pframe, frame),
    ELEMENT_FORMS(Rcbone, bar),          ELEMENT_FORMS(Rcbmsr, barDimension),
    ELEMENT_FORMS(Rcbsign, barMark),     ELEMENT_FORMS(Closoid, clothoid),
    ELEMENT_FORMS(Road, road),
};

#undef ELEMENT_FORMS

class ElementRasterTest : public ::testing::Test {
protected:
    // These are static members of CDraw and outlive a test. The background test leaves BkColor at
    // black, which would reach the next test without this reset.
    void SetUp() override {
        CDraw::style = CDrawStyle();
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = 0;
        CDraw::PrtSelected = 0;
    }

    // The CDraw lives for one paint and is gone before the caller reads pixels. The CDC is the
    // caller's, so its raster operation holds from one Run to the next.
    static void Run(CDC& dc, Scene& scene, const ScenePaint& paint) {
        CDraw draw(&dc);
        paint(draw, scene);
    }
};

TEST_F(ElementRasterTest, DrawingTwiceInvertedRestoresEveryPixel) {
    for (const ElementCase& c : kElements) {
        SCOPED_TRACE(c.name);
        Scene scene(kInk, kColourStep);
        CRasterSurface surface(kWidth, kHeight);
        PaintStripes(surface);
        // A deep copy, so the drawing that follows cannot change the snapshot.
        const QImage before = surface.Image().copy();
        CDC dc(&surface);
        // Set after the stripes are down. A pixel touched k times in one drawing is inverted 2k
        // times after two, which restores it even where parts overlap.
        dc.SetROP2(R2_NOT);
        Run(dc, scene, c.plain);
        EXPECT_GT(DifferingPixels(surface.Image(), before), 0) << "nothing was drawn";
        Run(dc, scene, c.plain);
        EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    }
}

// The element's own colours, then a fresh copy with every colour field in
// BkColor, as the lists erase (the road too: each of its parts has its own).
TEST_F(ElementRasterTest, AnElementInTheBackgroundColourErasesItself) {
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        CDraw::BkColor = background;
        for (const ElementCase& c : kElements) {
            SCOPED_TRACE(::testing::Message() << c.name << " on " << std::hex << background);
            Scene drawn(kInk, kColourStep);
            // With the default step of 0 every part takes the background colour, while the
            // geometry is the same as in the drawn scene.
            Scene erased(background);
            CRasterSurface surface(kWidth, kHeight, background);
            CDC dc(&surface);
            Run(dc, drawn, c.plain);
            EXPECT_GT(PixelsNotOf(surface, background), 0) << "nothing was drawn";
            Run(dc, erased, c.plain);
            EXPECT_EQ(PixelsNotOf(surface, background), 0);
        }
    }
}

TEST_F(ElementRasterTest, RemovingAMarkLeavesTheElementAsItWas) {
    struct Removal {
        const char* name;
        bool selection;  // Selected* rather than Mark*
        int mode;
    };
    // Selected* has no row for mode 0, since that mode paints nothing there and could not remove a
    // mark.
    const Removal removals[] = {{"hover mark removed by 2", false, 2},
                                {"hover mark removed by 0", false, 0},
                                {"selection mark removed by 2", true, 2}};
    for (const ElementCase& c : kElements) {
        for (const Removal& r : removals) {
            // R2_COPYPEN removes by repainting the element's own colours over the mark. In R2_NOT
            // colours do not count: the element inverts once, the mark inverts back to the
            // stripes, and the removal inverts a third time, which equals the element alone.
            for (int rop : {R2_COPYPEN, R2_NOT}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", " << r.name
                                                  << (rop == R2_NOT ? ", inverted" : ""));
                Scene scene(kInk, kColourStep);
                CRasterSurface surface(kWidth, kHeight);
                PaintStripes(surface);
                CDC dc(&surface);
                dc.SetROP2(rop);
                const auto& form = r.selection ? c.selected : c.mark;
                Run(dc, scene, c.plain);
                const QImage elementAlone = surface.Image().copy();
                Run(dc, scene, [&](CDraw& d, Scene& s) { form(d, s, 1); });
                // Without this check a mark that painted nothing would pass the comparison after
                // the removal.
                EXPECT_GT(DifferingPixels(surface.Image(), elementAlone), 0) << "no mark shown";
                Run(dc, scene, [&](CDraw& d, Scene& s) { form(d, s, r.mode); });
                EXPECT_EQ(DifferingPixels(surface.Image(), elementAlone), 0);
            }
        }
    }
}

}  // namespace

}  // namespace elements_raster_test
