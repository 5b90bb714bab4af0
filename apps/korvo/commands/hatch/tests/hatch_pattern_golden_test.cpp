// A few hatch patterns as the drawing shows them: each generated over its
// boundary, converted to the window as a hatching is and painted whole by
// the element painter's hatching form, with its boundary drawn under it,
// then compared pixel for pixel with its golden image in tests/golden
// (the folder's README says how to make them anew). A change in what the
// generators make or where they clip shows here as a changed picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "drawing_fixture.h"
#include "framelines/framelines.h"
#include "golden_image.h"
#include "hatch/hatch_earth_stone.h"
#include "hatch/hatch_generators.h"
#include "hatch_frame_fixture.h"
#include "platform/raster_surface.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace hatch_test;
using hatch::Figures;
using hatch::Outcome;

constexpr double kDeg = hatch::kPi / 180;
// Base (-5, 105)-(105, -5) fills the image at two pixels a unit, whole
// units on whole pixels: window = (2x + 10, 210 - 2y).
constexpr int kSide = 220;
constexpr double kRate = 2;
constexpr MV_DSP kScroll{200, -61.5};
constexpr int kBoundaryGroup = 0;

// Edge A, edge B and the two end connectors, closed as a strip's loop.
void StripFrame(const LINE& a, const LINE& b) {
    SetLoops({{a, b, Side(a.x1, a.y1, b.x1, b.y1), Side(a.x2, a.y2, b.x2, b.y2)}}, {});
}

// The pen of the hatchings: a thin solid blue on the pen's group, so that
// the boundary's black stays told apart from the pattern.
H_FIG HatchPen() {
    H_FIG h = Pen();
    h.colour = 0xC00000;
    h.line_kind = 0;
    h.line_width = 0;
    return h;
}

hatch::PatternParams Params(const std::function<void(hatch::PatternParams&)>& set) {
    hatch::PatternParams p;
    set(p);
    return p;
}

struct GoldenCase {
    const char* golden;  // file name in tests/golden
    int kind;
    std::function<void()> frame;
    hatch::PatternParams p;  // the line and strip kinds; the earth marks take a cell of 5
};

const GoldenCase kCases[] = {
    {"hatch_cross.png", 110, SquareWithHoles,
     Params([](hatch::PatternParams& p) { p.len3 = 5, p.len4 = 8, p.angle1 = 30 * kDeg, p.angle2 = 120 * kDeg; })},
    {"hatch_staggered_bricks.png", 170, SquareWithHoles,
     Params([](hatch::PatternParams& p) { p.len1 = 20, p.len2 = 10, p.len3 = 2, p.len4 = 2; })},
    {"hatch_circles.png", 200, SquareWithHoles, Params([](hatch::PatternParams& p) { p.len1 = 3, p.len3 = 2, p.len4 = 2; })},
    {"hatch_points.png", 210, SquareWithHoles,
     Params([](hatch::PatternParams& p) { p.len1 = 1.5, p.len3 = 5, p.len4 = 5, p.style = 4; })},
    {"hatch_zigzag.png", 270, [] { StripFrame(Side(0, 40, 100, 40), Side(0, 60, 100, 60)); },
     Params([](hatch::PatternParams& p) { p.count = 6; })},
    {"hatch_crosses.png", 279, SquareWithHoles, {}},
    {"hatch_tees.png", 286, SquareWithHoles, {}},
};

class HatchPatternGolden : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        saved_move_ = CZemInfo::Move;
        CZemInfo::Move = kScroll;
        for (const int g : {kBoundaryGroup, static_cast<int>(HatchPen().group)}) {
            CZemInfo::xRate[g] = CZemInfo::yRate[g] = kRate;
        }
    }
    void TearDown() override {
        for (int g = 0; g < kGroups; ++g) CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
        CZemInfo::Move = saved_move_;
        ResetFrame();
        DrawingFixture::TearDown();
    }

    static Figures Generate(const GoldenCase& c) {
        CFrameLine frame;
        c.frame();
        EXPECT_EQ(frame.GetFrameExtent(), 1);
        Figures f;
        if (c.kind >= hatch::kFirstEarthStoneKind) {
            hatch::EarthStoneParams p;
            p.cell = 5;
            p.scale_mean = 1;
            EXPECT_EQ(hatch::GenerateEarthStone(c.kind, frame, p, HatchPen(), &f), Outcome::kMade);
        } else {
            hatch::FourLineParams four{};
            EXPECT_EQ(hatch::Generate(c.kind, frame, c.p, HatchPen(), &four, &f), Outcome::kMade);
        }
        return f;
    }

    // The boundary of the frame and the hatching over it, on white.
    QImage Paint(int kind, Figures& f) {
        std::vector<LINE> boundary(CFrameLine::b_line, CFrameLine::b_line + CFrameLine::Pt.lines);
        std::vector<CIRL> holes(CFrameLine::b_cirl, CFrameLine::b_cirl + CFrameLine::Pt.circles);
        HATCH base{};
        base.head.pattern = kind;
        base.loops = CFrameLine::p_frm;
        base.boundary_line_count = static_cast<int32_t>(boundary.size());
        base.boundary_circle_count = static_cast<int32_t>(holes.size());
        base.boundary_lines = boundary.data();
        base.boundary_circles = holes.data();
        base.point_count = static_cast<int32_t>(f.points.size());
        base.line_count = static_cast<int32_t>(f.lines.size());
        base.circle_count = static_cast<int32_t>(f.circles.size());
        base.ellipse_count = static_cast<int32_t>(f.ellipses.size());
        base.points = f.points.data();
        base.lines = f.lines.data();
        base.circles = f.circles.data();
        base.ellipses = f.ellipses.data();

        std::vector<LINE> boundary_shown(boundary.size());
        std::vector<CIRL> holes_shown(holes.size());
        std::vector<PTDT> points(f.points.size());
        std::vector<LINE> lines(f.lines.size());
        std::vector<CIRL> circles(f.circles.size());
        std::vector<DAEN> ellipses(f.ellipses.size());
        HATCH shown{};
        shown.boundary_lines = boundary_shown.data();
        shown.boundary_circles = holes_shown.data();
        shown.points = points.data();
        shown.lines = lines.data();
        shown.circles = circles.data();
        shown.ellipses = ellipses.data();
        EXPECT_EQ(zem.BasToDspHatching(&base, &shown), 1);

        CRasterSurface surface(kSide, kSide);
        CDC dc(&surface);
        {
            CDraw draw(&dc);
            for (const LINE& l : boundary_shown) draw.Line(&l);
            for (const CIRL& c : holes_shown) draw.Circle(&c);
            draw.Hatching(&shown);
        }
        return surface.Image();
    }

    MV_DSP saved_move_{};
};

TEST_F(HatchPatternGolden, PatternsMatchTheirGoldenImages) {
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(c.golden);
        Figures f = Generate(c);
        ASSERT_FALSE(f.empty());
        EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Paint(c.kind, f),
                                                      QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/") + c.golden));
    }
}

}  // namespace
