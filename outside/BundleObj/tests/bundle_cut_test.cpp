// Cutting arcs by angle, the 100-figure limit of a record, and packing the
// walls round a new wall, opening or fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "listcommon/figures.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/dc.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace bundle_cut_test {

namespace {

LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// A straight frame from x0 to x1 along y = 0, 10 thick; side 1 as side 0.
FRAME1 Straight(double x0, double x1) {
    FRAME1 f{};
    for (int s = 0; s < 2; ++s) {
        f.sides[s].lines[0] = Seg(x0, -5, x1, -5);
        f.sides[s].lines[1] = Seg(x0, 5, x1, 5);
        f.sides[s].lines[2] = Seg(x0, -5, x0, 5);
        f.sides[s].lines[3] = Seg(x1, -5, x1, 5);
    }
    return f;
}

// A ring sector about the origin, radii 95 and 105, from angle a0 to a1.
FRAME2 Ring(double a0, double a1) {
    FRAME2 f{};
    for (int s = 0; s < 2; ++s) {
        f.sides[s].faces[0].radius = 95;
        f.sides[s].faces[1].radius = 105;
        for (CIRL& c : f.sides[s].faces) c.start = a0, c.end = a1;
        f.sides[s].caps[0] = Seg(95 * std::cos(a0), 95 * std::sin(a0), 105 * std::cos(a0), 105 * std::sin(a0));
        f.sides[s].caps[1] = Seg(95 * std::cos(a1), 95 * std::sin(a1), 105 * std::cos(a1), 105 * std::sin(a1));
    }
    return f;
}

CIRL Arc(double r, double a0, double a1) {
    CIRL c{};
    c.radius = r, c.start = a0, c.end = a1;
    return c;
}

const CBundleObject::Outline kBoxAt0{{90, -10}, {110, -10}, {110, 10}, {90, 10}};   // about angle 0 of r 100
const CBundleObject::Outline kBoxAt90{{-10, 90}, {10, 90}, {10, 110}, {-10, 110}};  // about angle pi/2
const double kAsin01 = std::asin(0.1);  // where r 100 leaves a box 10 either side of an axis

TEST(BundleArcCut, PiecesByAngle) {
    struct Case {
        const char* what;
        CIRL arc;
        std::vector<CBundleObject::Outline> cutters;
        std::vector<std::pair<double, double>> pieces;
    } cases[] = {
        {"apart", Arc(100, 0.5, 1.0), {kBoxAt0}, {{0.5, 1.0}}},
        {"through the middle", Arc(100, -M_PI / 2 + 2 * M_PI, M_PI / 2), {kBoxAt0},
         {{1.5 * M_PI, 2 * M_PI - kAsin01}, {kAsin01, M_PI / 2}}},
        {"at the start", Arc(100, 0, M_PI / 2), {kBoxAt0}, {{kAsin01, M_PI / 2}}},
        {"at both ends", Arc(100, 0, M_PI / 2), {kBoxAt0, kBoxAt90}, {{kAsin01, M_PI / 2 - kAsin01}}},
        {"wholly inside", Arc(100, -0.05, 0.05), {kBoxAt0}, {}},
        {"a whole circle keeps one piece across its start", Arc(100, 0, 2 * M_PI), {kBoxAt90},
         {{M_PI / 2 + kAsin01, M_PI / 2 - kAsin01}}},
        {"a whole circle cut at its start", Arc(100, 0, 2 * M_PI), {kBoxAt0}, {{kAsin01, 2 * M_PI - kAsin01}}},
        {"the box's corner only grazes a larger radius", Arc(150, 0, M_PI / 2), {kBoxAt0, kBoxAt90}, {{0, M_PI / 2}}},
        // The finish side of an arc wall without finishes is all zeros.
        {"an arc without radius stays whole", Arc(0, 0, 0), {kBoxAt0}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        const auto got = CBundleObject::CutOut(c.arc, c.cutters);
        ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].first, c.pieces[k].first, 1e-9) << c.what << " piece " << k;
            EXPECT_NEAR(got[k].second, c.pieces[k].second, 1e-9) << c.what << " piece " << k;
        }
    }
}

class BundleCut : public ::testing::Test {
protected:
    void TearDown() override {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
        CPillarList().FreeMemory();
        CKutaiList().FreeMemory();
    }
    static long AddWall(FRAME1 f) {
        B_WALL param{};
        EXPECT_EQ(CWallList().MakeWall(&param, &f), 1);
        return CWallList::No - 1;
    }
    static long AddWall(FRAME2 f) {
        B_WALL param{};
        EXPECT_EQ(CWallList().MakeWall(&param, &f), 1);
        return CWallList::No - 1;
    }
    static void AddOpening(FRAME1 f) {
        B_OPEN open{};
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &f), 1);
    }
    static void AddOpening(FRAME2 f) {
        B_OPEN open{};
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &f), 1);
    }
    static void AddFitting(double x0, double y0, double x1, double y1) {
        B_ARCOBJ p{};
        p.corners[0] = DPT{x0, y0}, p.corners[1] = DPT{x1, y0}, p.corners[2] = DPT{x1, y1}, p.corners[3] = DPT{x0, y1};
        LINE l = Seg(x0, y0, x1, y1);
        ASSERT_EQ(CArcObjList().MakeArcObject(&p, 1, &l, 0, nullptr), 1);
    }
    static void AddPillar(double x0, double y0, double x1, double y1) {
        B_PILLAR pillar{};
        std::strcpy(pillar.material, "SRC");
        LINE square[8] = {Seg(x0, y0, x1, y0), Seg(x1, y0, x1, y1), Seg(x1, y1, x0, y1), Seg(x0, y1, x0, y0)};
        for (int k = 0; k < 4; ++k) square[4 + k] = square[k];  // outline and finish alike
        ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    }
    // A body whose outlines and own lines are the one rectangle.
    static void AddBody(double x0, double y0, double x1, double y1) {
        LINE square[4] = {Seg(x0, y0, x1, y0), Seg(x1, y0, x1, y1), Seg(x1, y1, x0, y1), Seg(x0, y1, x0, y0)};
        KUTAI body{};
        body.frames[0] = FRM_KTI{4, 0, square, nullptr};
        body.frames[1] = body.frames[0];
        body.line_count = 4;
        for (int k = 0; k < 4; ++k) body.lines[k] = square[k];
        ASSERT_EQ(CKutaiList().MakeKutai(&body), 1);
    }
    static double BodyLength(long k) {
        double sum = 0;
        const KUTAI& body = CKutaiList::data[k];
        for (int i = 0; i < body.line_count; ++i) {
            const LINE l = body.lines[i];
            sum += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        }
        return sum;
    }
    // Counts copied out of the packed record for the checks.
    static int Lines(long w) { return CWallList::data[w].line_count; }
    static int Arcs(long w) { return CWallList::data[w].circle_count; }
    // The summed length of wall w's lines along the x axis: its four faces.
    static double FaceLength(long w) {
        double sum = 0;
        const WALL& wall = CWallList::data[w];
        for (int i = 0; i < wall.line_count; ++i) {
            const LINE l = wall.lines[i];
            if (std::fabs(l.y1 - l.y2) < 1e-9) sum += std::fabs(l.x2 - l.x1);
        }
        return sum;
    }
    // The summed angle of wall w's face arcs.
    static double ArcSweep(long w) {
        double sum = 0;
        const WALL& wall = CWallList::data[w];
        for (int i = 0; i < wall.circle_count; ++i) {
            const CIRL c = wall.circles[i];
            double span = c.end - c.start;
            if (span <= 1e-9) span += 2 * M_PI;
            sum += span;
        }
        return sum;
    }
};

// 15 openings split each of the four faces into 16 pieces and close the
// wall with two jambs each (its two sides lie on one another): 64, 30 and
// the 4 caps make 98. One more would need 104 slots, so the faces stay
// whole and the call says so, where the cut used to stop part way.
TEST_F(BundleCut, AWallThatWouldNeedMoreThan100LinesStaysUncut) {
    for (const int openings : {15, 16}) {
        SCOPED_TRACE(openings);
        const long w = AddWall(Straight(0, 1000));
        ASSERT_EQ(Lines(w), 8);
        for (int k = 0; k < openings; ++k) AddOpening(Straight(20 + 40 * k, 30 + 40 * k));
        const int fits = openings == 15;
        EXPECT_EQ(CBundleObject().RenewWall(w), fits);
        EXPECT_EQ(Lines(w), fits ? 98 : 8);
        EXPECT_NEAR(FaceLength(w), fits ? 4 * (1000 - 10 * openings) : 4000, 1e-6);
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
    }
}

TEST_F(BundleCut, AnArcWallThatWouldNeedMoreThan100ArcsStaysUncut) {
    // Four face arcs over a half turn; each opening takes 0.02 rad of them.
    for (const int openings : {24, 25}) {
        SCOPED_TRACE(openings);
        const long w = AddWall(Ring(0, M_PI));
        ASSERT_EQ(Arcs(w), 4);
        for (int k = 0; k < openings; ++k) AddOpening(Ring(0.1 + 0.1 * k, 0.12 + 0.1 * k));
        const int fits = openings == 24;
        EXPECT_EQ(CBundleObject().RenewWall(w), fits);
        EXPECT_EQ(Arcs(w), fits ? 100 : 4);
        EXPECT_NEAR(ArcSweep(w), fits ? 4 * (M_PI - 0.02 * openings) : 4 * M_PI, 1e-6);
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
    }
}

TEST_F(BundleCut, AnArcOpeningShowsInBothFacesOfItsArcWallAndClosesWhenItGoes) {
    const long w = AddWall(Ring(0, M_PI / 2));
    AddOpening(Ring(M_PI / 6, M_PI / 3));
    CBundleObject b;
    EXPECT_EQ(b.PackByOpenwall(0), 1);
    const WALL& wall = CWallList::data[w];
    ASSERT_EQ(Arcs(w), 8);  // both faces of both sides, in two
    for (const double r : {95.0, 105.0}) {
        std::vector<std::pair<double, double>> spans;
        for (int i = 0; i < wall.circle_count; ++i) {
            const CIRL c = wall.circles[i];
            const double start = c.start, end = c.end;
            if (std::fabs(c.radius - r) < 1e-9) spans.emplace_back(start, end);
        }
        std::sort(spans.begin(), spans.end());
        ASSERT_EQ(spans.size(), 4u) << r;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(spans[k].first, k < 2 ? 0 : M_PI / 3, 1e-9) << r;
            EXPECT_NEAR(spans[k].second, k < 2 ? M_PI / 6 : M_PI / 2, 1e-9) << r;
        }
    }
    // The caps lie outside the opening; its two ends close the wall
    // radially, once for the two sides lying on one another.
    ASSERT_EQ(Lines(w), 6);
    for (int k = 0; k < 2; ++k) {
        const LINE jamb = wall.lines[4 + k];
        const double angle = k == 0 ? M_PI / 6 : M_PI / 3;
        for (const DPT end : {DPT{jamb.x1, jamb.y1}, DPT{jamb.x2, jamb.y2}})
            EXPECT_NEAR(std::atan2(end.y, end.x), angle, 1e-9) << k;
        EXPECT_NEAR(double{jamb.length}, 10, 1e-9) << k;
    }
    COpenwallList().Delete(0);
    EXPECT_EQ(b.RenewWall(w), 1);
    EXPECT_EQ(Arcs(w), 4);
    EXPECT_NEAR(ArcSweep(w), 4 * M_PI / 2, 1e-9);
}

// Wall A runs from 0 to 100, wall B from 200 to 300; B holds a stale cut
// (its opening deleted, B not renewed), so a renewal of B shows as B whole.
TEST_F(BundleCut, PackingRenewsOnlyTheWallsRoundTheElement) {
    enum Kind { kOpening, kFitting };
    struct Case {
        const char* what;
        Kind kind;
        double x0, x1;   // along the walls
        double y0, y1;   // a fitting's depth
        double a_faces;  // wall A's face length after the pack
        bool b_renewed;
    } cases[] = {
        {"opening inside A", kOpening, 40, 60, 0, 0, 400 - 4 * 20, false},
        {"opening over A's end", kOpening, 90, 110, 0, 0, 400 - 4 * 10, false},
        {"opening spanning both walls", kOpening, 90, 210, 0, 0, 400 - 4 * 10, true},
        {"opening between the walls", kOpening, 140, 160, 0, 0, 400, false},
        {"fitting inside A", kFitting, 40, 60, -5, 5, 400 - 4 * 20, false},
        {"fitting centred on A's face", kFitting, 40, 60, 0, 10, 400 - 2 * 20, false},
        {"fitting centred outside A cuts nothing", kFitting, 95, 125, -5, 5, 400, false},
        {"fitting centred in B, over its end", kFitting, 195, 225, -5, 5, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long a = AddWall(Straight(0, 100));
        const long b = AddWall(Straight(200, 300));
        AddOpening(Straight(240, 260));
        CBundleObject bundle;
        ASSERT_EQ(bundle.RenewWall(b), 1);
        COpenwallList().Delete(0);
        ASSERT_NEAR(FaceLength(b), 400 - 4 * 20, 1e-6);

        if (c.kind == kOpening) {
            AddOpening(Straight(c.x0, c.x1));
            EXPECT_EQ(bundle.PackByOpenwall(0), 1);
        } else {
            AddFitting(c.x0, c.y0, c.x1, c.y1);
            EXPECT_EQ(bundle.PackByArcobj(0), 1);
        }
        EXPECT_NEAR(FaceLength(a), c.a_faces, 1e-6);
        const double b_whole = c.x1 > 200 ? 400 - 4 * (c.x1 - 200) : 400;
        EXPECT_NEAR(FaceLength(b), c.b_renewed ? b_whole : 400 - 4 * 20, 1e-6);
        // What a pack left is what a later renewal of A makes.
        EXPECT_EQ(bundle.RenewWall(a), 1);
        EXPECT_NEAR(FaceLength(a), c.a_faces, 1e-6);
        EXPECT_EQ(static_cast<int>(CWallList::No), 2);  // no record added or taken away
        TearDown();
    }
}

// A door frame shallower than its wall still opens the wall from face to
// face, finishes included; a wall beside it that only the stretched outline
// would reach is left whole.
TEST_F(BundleCut, AFittingOpensTheWallHoldingItAcrossItsWholeDepth) {
    FRAME1 f{};
    f.sides[0].lines[0] = Seg(0, -75, 400, -75);
    f.sides[0].lines[1] = Seg(0, 75, 400, 75);
    f.sides[0].lines[2] = Seg(0, -75, 0, 75);
    f.sides[0].lines[3] = Seg(400, -75, 400, 75);
    f.sides[1].lines[0] = Seg(0, -95, 400, -95);
    f.sides[1].lines[1] = Seg(0, 95, 400, 95);
    f.sides[1].lines[2] = Seg(0, -95, 0, 95);
    f.sides[1].lines[3] = Seg(400, -95, 400, 95);
    B_WALL param{};
    param.thickness = 150;
    param.finish1 = 20;
    param.finish2 = 20;
    ASSERT_EQ(CWallList().MakeWall(&param, &f), 1);
    // A parallel wall 100 beyond the first one's face, under the stretch.
    const long beside = AddWall([] {
        FRAME1 g{};
        for (int side = 0; side < 2; ++side) {
            g.sides[side].lines[0] = Seg(0, 180, 400, 180);
            g.sides[side].lines[1] = Seg(0, 190, 400, 190);
            g.sides[side].lines[2] = Seg(0, 180, 0, 190);
            g.sides[side].lines[3] = Seg(400, 180, 400, 190);
        }
        return g;
    }());
    // The door's frame: 100 deep, 200 to 260 along the wall.
    B_ARCOBJ door{};
    door.corners[0] = DPT{200, 50}, door.corners[1] = DPT{260, 50};
    door.corners[2] = DPT{260, -50}, door.corners[3] = DPT{200, -50};
    LINE l = Seg(200, 50, 260, -50);
    ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, &l, 0, nullptr), 1);
    CBundleObject bundle;
    EXPECT_EQ(bundle.PackByArcobj(0), 1);
    EXPECT_NEAR(FaceLength(0), 4 * 400 - 4 * 60, 1e-6) << "all four faces opened";
    EXPECT_EQ(bundle.RenewWall(beside), 1);
    EXPECT_NEAR(FaceLength(beside), 4 * 400, 1e-6);
}

// As above: wall B (200 to 300) holds a stale cut of 20 until renewed.
TEST_F(BundleCut, APillarRenewsTheWallsItsOutlineCrosses) {
    struct Case {
        const char* what;
        double x0, x1;
        double a_faces, b_faces;
    } cases[] = {
        {"inside A", 10, 20, 400 - 4 * 10, 400 - 4 * 20},
        {"over B's end", 295, 305, 400, 400 - 4 * 5},
        {"touching A's end from outside", 100, 110, 400, 400 - 4 * 20},
        {"between the walls", 150, 160, 400, 400 - 4 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long a = AddWall(Straight(0, 100));
        const long b = AddWall(Straight(200, 300));
        AddOpening(Straight(240, 260));
        CBundleObject bundle;
        ASSERT_EQ(bundle.RenewWall(b), 1);
        COpenwallList().Delete(0);
        AddPillar(c.x0, -5, c.x1, 5);
        EXPECT_EQ(bundle.PackByPillar(0), 1);
        EXPECT_NEAR(FaceLength(a), c.a_faces, 1e-6);
        EXPECT_NEAR(FaceLength(b), c.b_faces, 1e-6);
        TearDown();
    }
    EXPECT_EQ(CBundleObject().PackByPillar(0), 0);
}

// The body (230..270 by -20..20) crosses wall B; a pillar (265..275 by
// -25..25) stands over the body's right side and in B.
TEST_F(BundleCut, ABodyRenewsTheWallsAndBodiesItCrosses) {
    const long b = AddWall(Straight(200, 300));
    AddBody(230, -20, 270, 20);
    AddPillar(265, -25, 275, 25);
    CBundleObject bundle;
    EXPECT_EQ(bundle.PackByKutai(0), 1);
    EXPECT_NEAR(FaceLength(b), 400 - 4 * 10, 1e-6);
    EXPECT_NEAR(BodyLength(0), 40 + 35 + 35, 1e-6);  // the right side gone, top and bottom shortened
    EXPECT_EQ(bundle.PackByKutai(1), 0);
}

TEST(BundleFrames, PointsInADiscAndInABodyOutline) {
    CBundleObject b;
    CIRL disc{};
    disc.x = 10, disc.radius = 5;
    LINE square[4] = {Seg(0, 0, 10, 0), Seg(10, 0, 10, 10), Seg(10, 10, 0, 10), Seg(0, 10, 0, 0)};
    const FRM_KTI outline{4, 0, square, nullptr};
    const FRM_KTI empty{0, 0, nullptr, nullptr};
    struct Case {
        DPT p;
        int in_disc, in_outline;
    } cases[] = {
        {{10, 5}, 1, 1},  // on the rim and on the outline's edge
        {{15, 0}, 1, 0},   {{15.1, 0}, 0, 0}, {{5, 5}, 0, 1}, {{10, 4.9}, 1, 1}, {{-0.1, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.PtInsideFrame(&c.p, &disc), c.in_disc) << c.p.x << "," << c.p.y;
        EXPECT_EQ(b.PtInsideFrame(&c.p, &outline), c.in_outline) << c.p.x << "," << c.p.y;
        EXPECT_EQ(b.PtInsideFrame(&c.p, &empty), 0);
    }
}

TEST_F(BundleCut, PackingAWallCutsWhatAlreadyStandsInItAndBadIndexesAreRefused) {
    AddOpening(Straight(40, 60));
    const long w = AddWall(Straight(0, 100));
    CBundleObject b;
    EXPECT_EQ(b.PackByWall(w), 1);
    EXPECT_NEAR(FaceLength(w), 400 - 4 * 20, 1e-6);
    EXPECT_EQ(b.PackByWall(w + 1), 0);
    EXPECT_EQ(b.PackByOpenwall(1), 0);
    EXPECT_EQ(b.PackByOpenwall(-1), 0);
    EXPECT_EQ(b.PackByArcobj(0), 0);
}

// The drawing window on a recording surface: a drawing of one group at
// scale 1, the background white and the accent colour grey.
class BundleDrawing : public BundleCut {
protected:
    static constexpr HWND kWindow = 5150;
    static constexpr COLORREF kWhite = 0xFFFFFF, kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00;
    void SetUp() override {
        CZemInfo zem;
        CZemInfo::_tbl->head.groups = 1;
        ASSERT_EQ(zem.AllocLocalMemory1(), 1);
        GROUP_REC& group = CZemInfo::_tbl->group[0];
        std::memset(&group, 0, sizeof group);
        group.flags = 0x01;
        group.scale_x = 1, group.scale_y = 1;
        CZemInfo::xRate[0] = 1, CZemInfo::yRate[0] = 1;
        CZemInfo::_tbl->head.drawing.paper_width = 420;
        CZemInfo::_tbl->head.drawing.paper_height = 297;
        background_ = CDraw::BkColor, accent_ = CDraw::AgColor;
        CDraw::BkColor = kWhite, CDraw::AgColor = kGrey;
        SetWindowSurface(kWindow, &surface_);
        CZemInfo::_tbl->head.drawing.window = kWindow;
    }
    void TearDown() override {
        CZemInfo::_tbl->head.drawing.window = 0;
        SetWindowSurface(kWindow, nullptr);
        CDraw::BkColor = background_, CDraw::AgColor = accent_;
        BundleCut::TearDown();
    }
    static FRAME1 Coloured(FRAME1 f, COLORREF c) {
        for (STRAIGHT_SIDE& side : f.sides)
            for (LINE& l : side.lines) l.header.colour = static_cast<int32_t>(c);
        return f;
    }
    // The colours of the lines drawn, in order.
    std::vector<COLORREF> Drawn() const {
        std::vector<COLORREF> out;
        for (const auto& p : surface_.Log())
            if (p.kind == CRecordingSurface::Kind::Polyline) out.push_back(p.colour);
        return out;
    }
    CRecordingSurface surface_{800, 600};
    COLORREF background_ = 0, accent_ = 0;
};

// Wall A (red, or white like the background) takes an opening; wall B
// (green) lies apart. A's eight old lines go in the background colour, then
// its fourteen new ones (the faces in two, the caps, two jambs) come in
// their colour, white ones in the accent; B is neither erased nor drawn.
TEST_F(BundleDrawing, APackErasesTheWallsItChangesAndDrawsThemAgain) {
    for (const COLORREF colour : {kRed, kWhite}) {
        SCOPED_TRACE(colour);
        AddWall(Coloured(Straight(0, 100), colour));
        AddWall(Coloured(Straight(200, 300), kGreen));
        AddOpening(Straight(40, 60));
        surface_.Clear();
        EXPECT_EQ(CBundleObject().PackByOpenwall(0), 1);
        std::vector<COLORREF> expected(8, kWhite);
        expected.resize(8 + 14, colour == kWhite ? kGrey : colour);
        EXPECT_EQ(Drawn(), expected);
        BundleCut::TearDown();
    }
}

// A wall whose figures cannot reach the window is cut by its opening all
// the same, but neither erased nor drawn; one past the window's edge by
// less than the widest pen reaches still is. The window's edges are found
// in base numbers from its corners.
TEST_F(BundleDrawing, AWallThatCannotReachTheWindowIsRenewedUnseen) {
    CZemInfo zem;
    const auto base = [&](double x, double y) {
        PTDT shown{}, at{};
        shown.x = x, shown.y = y;
        EXPECT_EQ(zem.DspToBasPoint(&shown, &at), 1);
        return DPT{at.x, at.y};
    };
    const DPT a = base(0, 0), b = base(800, 600);
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y), middle = (a.y + b.y) / 2;
    ASSERT_NEAR(right - left, 800, 1e-6) << "one pixel a millimetre";
    const double reach = listcommon::kPenReach;
    const struct {
        const char* what;
        double x, y;  // the wall's start
        bool seen;
    } cases[] = {
        {"in the window", left + 300, middle, true},
        {"past the right edge within a pen's reach", right + reach - 10, middle, true},
        {"past it by more", right + reach + 10, middle, false},
        {"before the left edge within a pen's reach", left - 100 - reach + 10, middle, true},
        {"far before it", left - 5000, middle, false},
        {"above the window", left + 300, top + reach + 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = [&](FRAME1 f) {
            for (STRAIGHT_SIDE& side : f.sides)
                for (LINE& l : side.lines) l.x1 += c.x, l.x2 += c.x, l.y1 += c.y, l.y2 += c.y;
            return f;
        };
        const long w = AddWall(Coloured(at(Straight(0, 100)), kRed));
        AddOpening(at(Straight(40, 60)));
        surface_.Clear();
        EXPECT_EQ(CBundleObject().PackByOpenwall(0), 1);
        EXPECT_NEAR(FaceLength(w), 400 - 4 * 20, 1e-6);
        if (c.seen) {
            std::vector<COLORREF> expected(8, kWhite);
            expected.resize(8 + 14, kRed);
            EXPECT_EQ(Drawn(), expected);
        } else {
            EXPECT_TRUE(surface_.Log().empty());
        }
        BundleCut::TearDown();
    }
}

TEST_F(BundleDrawing, AFittingInNoWallDrawsNothing) {
    AddWall(Coloured(Straight(0, 100), kRed));
    AddFitting(95, -5, 125, 5);
    surface_.Clear();
    EXPECT_EQ(CBundleObject().PackByArcobj(0), 1);
    EXPECT_TRUE(surface_.Log().empty());
}

}  // namespace

}  // namespace bundle_cut_test
