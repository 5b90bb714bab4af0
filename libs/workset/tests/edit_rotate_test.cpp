// Turning a block about a centre: the elements' positions and the angles
// they carry, the single figures with their angles made anew.
#include <cmath>

#include "drawing_fixture.h"
#include "edit_fixture.h"
#include "geomkit/geometry.h"

namespace {

using edit_test::Laid;

constexpr double kAngle = 0.7;
constexpr double kHalfPi = 1.5707963267949;
const DPT kCentre{10.0, 20.0};

// The angles of a case's record that follow a turn: its own, and those of
// the figures of its frame sides.
std::vector<int> Angles(const edit_test::Case& c) {
    std::vector<int> out;
    auto side = [&](int at, bool arc, bool pillar) {
        if (!arc) {
            for (int i = 0; i < 4; ++i) out.push_back(at + 63 * i + 55);
        } else if (pillar) {
            out.insert(out.end(), {at + 39, at + 47});
        } else {
            out.insert(out.end(), {at + 39, at + 47, at + 94, at + 102, at + 165, at + 228});
        }
    };
    const bool arc = c.name.find("curved") != std::string::npos || c.name.find("round") != std::string::npos;
    switch (c.kind) {
        case kObjStreet:
            out.push_back(static_cast<int>(offsetof(STREET, param) + offsetof(B_STREET, angle)));
            break;
        case kObjWall:
            side(129, arc, false);
            side(381, arc, false);
            break;
        case kObjOpen:
            side(69, arc, false);
            side(321, arc, false);
            break;
        case kObjPillar:
            side(120, arc, true);
            side(372, arc, true);
            out.push_back(72);
            break;
        case kObjSteel:
            out.push_back(153);
            break;
        case kObjSign:
            out.push_back(504);
            break;
        case kObjObject:
            out.push_back(90);
            break;
        case kObjMtext:
            out.push_back(104);
            break;
        default:
            break;
    }
    return out;
}

class EditRotateTest : public WorkFixture {
protected:
    int Rotate(int block, double angle) {
        DPT centre = kCentre;
        return block == 1 ? work.RotateList1(&centre, angle) : work.RotateList2(&centre, angle);
    }
    // One record of a single-figure kind in both blocks.
    void Put(int kind, const void* one, const void* two) {
        std::memcpy(Entry(kind, 0), one, kWorkRecordSize[kind]);
        std::memcpy(Entry(kind, 100), two, kWorkRecordSize[kind]);
        ASSERT_EQ(work.SaveOf(kind), 0);
        CWorkList::data.pos.count[kind] = 1;
        ASSERT_EQ(work.EofOf(kind), 0);
    }
    template <typename R>
    R Get(int kind, int block) {
        std::vector<std::vector<char>> got[2];
        EXPECT_TRUE(ReadAll(kind, &got[0], &got[1]));
        R r{};
        std::memcpy(&r, got[block - 1].at(0).data(), sizeof r);
        return r;
    }
};

// Every element kind whose figures the buffer turns itself (the kinds
// handed whole to their services aside): its positions turned, the
// bitmaps' corners and a bar's own lines and circles too.
TEST_F(EditRotateTest, ElementPositionsTurnAboutTheCentre) {
    const std::vector<int> whole = {kObjSpline, kObjPoly,  kObjLabel,    kObjBalloon,   kObjContour, kObjSurvey,
                                    kObjSection, kObjFrame, kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
    for (const edit_test::Case& c : edit_test::Cases()) {
        if (std::find(whole.begin(), whole.end(), c.kind) != whole.end()) continue;
        for (int block = 1; block <= 2; ++block) {
            Laid laid(work, c, block);
            ASSERT_EQ(Rotate(block, kAngle), 1);
            laid.ExpectNear([](DPT p, double) { return PtRotate(kAngle, &kCentre, &p); }, 1e-9, Angles(c));
        }
    }
}

// The kinds their own services turn whole, and the surveys: every position
// the move carries turned like the rest, a survey point's name anchor with
// it, and survey points held in metres turned as the millimetres they
// stand for.
TEST_F(EditRotateTest, WholeRecordKindsTurnEveryPosition) {
    const std::vector<int> whole = {kObjSpline, kObjPoly,  kObjLabel,    kObjBalloon,   kObjContour, kObjSurvey,
                                    kObjSection, kObjFrame, kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
    const auto turn = [](DPT p, double f) {
        const DPT mm{p.x / f, p.y / f};
        const DPT t = PtRotate(kAngle, &kCentre, &mm);
        return DPT{t.x * f, t.y * f};
    };
    for (const edit_test::Case& c : edit_test::Cases()) {
        if (std::find(whole.begin(), whole.end(), c.kind) == whole.end()) continue;
        std::vector<int> free;
        if (c.kind == kObjLabel) free.push_back(static_cast<int>(offsetof(LABEL, text)) + 104);
        if (c.kind == kObjBalloon) free.push_back(static_cast<int>(offsetof(BALLOON, text)) + 104);
        if (c.kind == kObjClosoid) free.push_back(63);
        for (int block = 1; block <= 2; ++block) {
            Laid laid(work, c, block);
            ASSERT_EQ(Rotate(block, kAngle), 1);
            laid.ExpectNear(turn, 1e-9, free);
        }
    }
}

// The angles an element keeps for its figures follow the turn, so that a
// grid, pillar, steel or sign regenerated later lands on its figures.
TEST_F(EditRotateTest, ElementAnglesFollowTheTurn) {
    const struct {
        const char* name;
        int kind;
        size_t angle;
    } cases[] = {
        {"grid", kObjStreet, offsetof(STREET, param) + offsetof(B_STREET, angle)},
        {"pillar", kObjPillar, offsetof(PILLAR, param) + offsetof(B_PILLAR, angle)},
        {"steel", kObjSteel, offsetof(STEEL, param) + offsetof(B_STEEL, angle)},
        {"sign", kObjSign, offsetof(SIGN, param) + offsetof(B_SIGN, angle)},
        {"placed block", kObjObject, offsetof(OBJECT, head) + offsetof(OBJ_PARAM, angle)},
        {"multi-line text", kObjMtext, offsetof(MTEXT, head) + offsetof(MTEXT_HEAD, angle)},
        {"clothoid", kObjClosoid, 63},
    };
    for (const auto& c : cases) {
        const edit_test::Case bare{c.name, c.kind, {}, {}, {}, {}, {}};
        Laid laid(work, bare, 2);
        const double before = 0.25;
        std::memcpy(laid.Record(2) + c.angle, &before, sizeof before);
        ASSERT_EQ(Rotate(2, kAngle), 1);
        double after;
        std::memcpy(&after, laid.Record(2) + c.angle, sizeof after);
        EXPECT_DOUBLE_EQ(after, before + kAngle) << c.name;
        std::memset(laid.Record(2) + c.angle, 0, sizeof after);
    }
}

// The single figures of block 2 by hand: block 1 stays as it was.
TEST_F(EditRotateTest, SingleFiguresTurnWithTheirAngles) {
    const double a = kHalfPi;
    const PTDT point = Point(0, 10.0, 25.0);  // 5 above the centre
    LINE line = Line(0, 10.0, 20.0, 13.0, 20.0);
    CIRL arc = Circle(0, 12.0, 20.0, 2.0);
    arc.start = 0.0;
    arc.end = kHalfPi;
    DAEN ellipse{};
    ellipse.x = 11.0;
    ellipse.y = 20.0;
    ellipse.tilt = 0.5;
    S_WORD text{};
    text.c1 = DPT{10.0, 20.0};
    text.c2 = DPT{14.0, 20.0};
    text.c3 = DPT{14.0, 22.0};
    text.c4 = DPT{10.0, 22.0};
    text.angle = 0.1;
    Put(0, &point, &point);
    Put(1, &line, &line);
    Put(2, &arc, &arc);
    Put(3, &ellipse, &ellipse);
    Put(4, &text, &text);

    ASSERT_EQ(Rotate(2, a), 1);
    const PTDT p = Get<PTDT>(0, 2);
    EXPECT_NEAR(+p.x, 5.0, 1e-9);
    EXPECT_NEAR(+p.y, 20.0, 1e-9);
    const LINE l = Get<LINE>(1, 2);
    EXPECT_NEAR(+l.x2, 10.0, 1e-9);
    EXPECT_NEAR(+l.y2, 23.0, 1e-9);
    EXPECT_NEAR(std::fabs(l.angle), kHalfPi, 1e-9);  // nearly vertical: the arctangent's edge
    EXPECT_EQ(+l.length, +line.length);
    const CIRL c = Get<CIRL>(2, 2);
    EXPECT_NEAR(+c.x, 10.0, 1e-9);
    EXPECT_NEAR(+c.y, 22.0, 1e-9);
    EXPECT_NEAR(+c.start, kHalfPi, 1e-9);
    EXPECT_NEAR(std::fabs(c.end), 3.1415926535898, 1e-9);
    EXPECT_EQ(+c.radius, 2.0);
    const DAEN e = Get<DAEN>(3, 2);
    EXPECT_NEAR(+e.y, 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(+e.tilt, 0.5 + a);
    const S_WORD t = Get<S_WORD>(4, 2);
    EXPECT_NEAR(+t.c3.x, 8.0, 1e-9);
    EXPECT_NEAR(+t.c3.y, 24.0, 1e-9);
    EXPECT_DOUBLE_EQ(+t.angle, 0.1 + a);
    const LINE kept = Get<LINE>(1, 1);
    EXPECT_EQ(std::memcmp(&kept, &line, sizeof line), 0);
}

// A turn whose cosine is exactly 1 moves no point, but the single figures'
// angles are still made anew: a line standing exactly upright gets the
// quarter turn, an arc stored from 3/2 pi to 2 pi comes out about -pi/2 to 0.
TEST_F(EditRotateTest, NullTurnStillRecomputesSingleAngles) {
    LINE upright = Line(0, 1.0, 0.0, 1.0, 5.0);
    upright.angle = 0.3;
    CIRL arc = Circle(0, 3.0, 4.0, 1.0);
    arc.start = 4.7123889803847;
    arc.end = 6.2831853071796;
    Put(1, &upright, &upright);
    Put(2, &arc, &arc);
    ASSERT_EQ(Rotate(2, 0.0), 1);
    const LINE l = Get<LINE>(1, 2);
    EXPECT_EQ(+l.angle, 1.5707963267949);
    EXPECT_EQ(+l.x1, 1.0);
    const CIRL c = Get<CIRL>(2, 2);
    EXPECT_NEAR(+c.start, -kHalfPi, 1e-9);
    EXPECT_NEAR(+c.end, 0.0, 1e-9);
    EXPECT_EQ(+c.x, 3.0);
}

TEST_F(EditRotateTest, NullCentreIsRefused) {
    EXPECT_EQ(work.RotateList2(nullptr, 1.0), 0);
}

}  // namespace
