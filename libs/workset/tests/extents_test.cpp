// The extent and centre of either block: every kind of single figure, arcs
// whose sweep passes an extreme at any angle, pages beyond the first; the
// box started at the first figure's own point, figures beyond 2^32 left
// out.
#include "commit_fixture.h"

namespace {

// Compares the box and centre measured for blocks 1 and 2 with values worked out from geometry. A
// case lists records by kind; Hold clears the buffer, writes them into block 1 and a shifted copy
// into block 2, and the rectangle and centre calls then read that buffer. A box starts from the
// first figure's own point, which for a circle or an ellipse is its centre, so many cases put a
// point in front to fix where the box starts. Angles are stored in radians.
constexpr double kDeg = M_PI / 180;
const double kSin10 = 10 * std::sin(10 * kDeg), kCos10 = 10 * std::cos(10 * kDeg);
// The angles of an elliptic arc are measured at the centre and are not the ellipse's parameter:
// with half axes 10 and 5, x at 45 degrees is cos 45 / hypot(cos 45 / 10, sin 45 / 5) = 10 / sqrt
// 5, about 4.47, where the parameter would give 7.07.
const double kR45 = 10 / std::sqrt(5.0);  // the 20 by 10 ellipse at 45 degrees
// Its x at 80 degrees from the centre.
const double kX80 = std::cos(80 * kDeg) / std::hypot(std::cos(80 * kDeg) / 10, std::sin(80 * kDeg) / 5);

// Figures of the five kinds, block 1's; block 2 holds them moved.
struct Figures {
    // Cases fill these by position, so the order has to stay that of the kinds 0 to 4 which Hold
    // passes on; an empty pair of braces skips a kind.
    std::vector<PTDT> points{};
    std::vector<LINE> lines{};
    std::vector<CIRL> circles{};
    std::vector<DAEN> ellipses{};
    std::vector<S_WORD> texts{};
};

// The two shifts differ in size and sign, so a box read from the wrong block, or with x and y
// swapped, misses the expected values.
constexpr double kDx = 100, kDy = -50;
constexpr double kBound = 4294967296.0;  // 2^32

// The overloads take the record by value and shift positions only; radii, axes, angles and tilt
// stay, so the box moves without changing size.
PTDT Moved(PTDT p, double dx, double dy) { p.x += dx, p.y += dy; return p; }
LINE Moved(LINE l, double dx, double dy) { l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy; return l; }
CIRL Moved(CIRL c, double dx, double dy) { c.x += dx, c.y += dy; return c; }
DAEN Moved(DAEN d, double dx, double dy) { d.x += dx, d.y += dy; return d; }
S_WORD Moved(S_WORD t, double dx, double dy) {
    for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) *c = DPT{c->x + dx, c->y + dy};
    return t;
}

DAEN Tilted(DAEN d, double tilt) {
    d.tilt = tilt;
    return d;
}

class ExtentsTest : public CommitFixture {
protected:
    // The raw bytes of a record go into block 1 and those of its shifted copy into block 2 at the
    // same index. R has to be trivially copyable for this.
    template <typename R>
    void Both(int kind, const std::vector<R>& records, double dx, double dy) {
        std::vector<std::vector<char>> one, two;
        for (const R& r : records) {
            const R m = Moved(r, dx, dy);
            one.emplace_back(reinterpret_cast<const char*>(&r), reinterpret_cast<const char*>(&r) + sizeof r);
            two.emplace_back(reinterpret_cast<const char*>(&m), reinterpret_cast<const char*>(&m) + sizeof m);
        }
        FillBuffer(kind, one, two);
    }
    // Block 2 holds the figures moved by (dx, dy).
    void Hold(const Figures& f, double dx = kDx, double dy = kDy) {
        commit.ClearBuffer();
        Both(0, f.points, dx, dy);
        Both(1, f.lines, dx, dy);
        Both(2, f.circles, dx, dy);
        Both(3, f.ellipses, dx, dy);
        Both(4, f.texts, dx, dy);
    }
};

void ExpectBox(const DPT& lo, const DPT& hi, DPT want_lo, DPT want_hi) {
    // Near 5e9 neighbouring doubles lie about 9.5e-7 apart, so there 1e-6 allows a difference of a
    // single step.
    EXPECT_NEAR(lo.x, want_lo.x, 1e-6);
    EXPECT_NEAR(lo.y, want_lo.y, 1e-6);
    EXPECT_NEAR(hi.x, want_hi.x, 1e-6);
    EXPECT_NEAR(hi.y, want_hi.y, 1e-6);
}

TEST_F(ExtentsTest, BoxAndCentreOfEachBlock) {
    std::vector<PTDT> many;
    // x rises with the index, so the right edge 229 comes from the last point alone; a last page
    // left unread would show.
    for (int i = 0; i < 230; ++i) many.push_back(Pt(0, i, i % 7));
    const DAEN tilted = [] {
        DAEN d = El(0, 0, 0, 20, 10);
        d.tilt = M_PI / 2;
        return d;
    }();
    // An arc reaches the full radius along an axis only if its sweep crosses that axis: from 350
    // to 10 degrees it passes 0, so x goes to 10 while y stays within 10 sin 10, about 1.74.
    // Angles beyond a full turn count by their place on the circle, 370 to 460 as 10 to 100.
    struct Case {
        const char* what;
        // Ends that nearly meet make a whole figure, and the limit differs by kind: a circle
        // closes at 0.0005 degree but not at 0.002, while an ellipse still closes at 0.0005
        // radian, about 0.029 degree.
        Figures figures;
        // For a tilted ellipse the half width is sqrt((a cos t)^2 + (b sin t)^2): with 10, 5 and
        // 30 degrees that is sqrt(75 + 6.25), about 9.01, and the half height is sqrt(25 + 18.75),
        // about 6.61.
        DPT lo, hi;  // of block 1; block 2's lie moved by (kDx, kDy)
    } cases[] = {
        {"one point", {{Pt(0, 3, 4)}}, {3, 4}, {3, 4}},
        {"230 points over three pages", {many}, {0, 0}, {229, 6}},
        {"a line", {{}, {Ln(0, 5, -2, -3, 8)}}, {-3, -2}, {5, 8}},
        {"a quarter arc", {{}, {}, {Ci(0, 0, 0, 10, 0, M_PI / 2)}}, {0, 0}, {10, 10}},
        {"after a point at the centre, an arc over 0 from 350 to 10 degrees",
         {{Pt(0, 0, 0)}, {}, {Ci(0, 0, 0, 10, 350 * kDeg, 10 * kDeg)}}, {0, -kSin10}, {10, kSin10}},
        {"after a point at the centre, an arc from 80 to 100 degrees",
         {{Pt(0, 0, 0)}, {}, {Ci(0, 0, 0, 10, 80 * kDeg, 100 * kDeg)}}, {-10 * std::cos(80 * kDeg), 0},
         {10 * std::cos(80 * kDeg), 10}},
        {"an arc from 30 to 60 degrees alone takes its centre in",
         {{}, {}, {Ci(0, 0, 0, 10, 30 * kDeg, 60 * kDeg)}}, {0, 0}, {10 * std::cos(30 * kDeg), 10 * std::cos(30 * kDeg)}},
        {"after a point at (5, 5), the arc from 30 to 60 degrees",
         {{Pt(0, 5, 5)}, {}, {Ci(0, 0, 0, 10, 30 * kDeg, 60 * kDeg)}}, {5, 5},
         {10 * std::cos(30 * kDeg), 10 * std::cos(30 * kDeg)}},
        {"a whole circle at (10, 20) stored from 0 to 2 pi", {{}, {}, {Ci(0, 10, 20, 5, 0, 2 * M_PI)}}, {5, 15}, {15, 25}},
        {"ends 0.0005 degree apart make a whole circle",
         {{}, {}, {Ci(0, 0, 0, 10, 1, 1 + 0.0005 * kDeg)}}, {-10, -10}, {10, 10}},
        {"ends 0.002 degree apart make a short arc",
         {{}, {}, {Ci(0, 0, 0, 10, 1, 1 + 0.002 * kDeg)}}, {0, 0}, {10 * std::cos(1.0), 10 * std::sin(1 + 0.002 * kDeg)}},
        {"after a point at the centre, a whole circle stored from 1 to 1 radian",
         {{Pt(0, 0, 0)}, {}, {Ci(0, 0, 0, 10, 1, 1)}}, {-10, -10}, {10, 10}},
        {"an arc from 170 round through 360 to 10 degrees",
         {{}, {}, {Ci(0, 0, 0, 10, 170 * kDeg, 10 * kDeg)}}, {-10, -10}, {10, kSin10}},
        {"a whole circle stored from 45 to 405 degrees",
         {{}, {}, {Ci(0, 0, 0, 10, 45 * kDeg, 405 * kDeg)}}, {-10, -10}, {10, 10}},
        {"an arc from -100 to -80 degrees passes the lowest point",
         {{}, {}, {Ci(0, 0, 0, 10, -100 * kDeg, -80 * kDeg)}}, {-10 * std::cos(80 * kDeg), -10},
         {10 * std::cos(80 * kDeg), 0}},
        {"an arc stored from 370 to 460 degrees", {{}, {}, {Ci(0, 0, 0, 10, 370 * kDeg, 460 * kDeg)}},
         {-10 * std::sin(10 * kDeg), 0}, {kCos10, 10}},
        {"a whole ellipse", {{}, {}, {}, {El(0, 10, 20, 20, 10)}}, {0, 15}, {20, 25}},
        {"an elliptic arc from 90 round through 360 to 45 degrees",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, 90 * kDeg, 45 * kDeg)}}, {-10, -5}, {10, 5}},
        {"an elliptic arc from -45 to 45 degrees alone takes its centre in",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, -45 * kDeg, 45 * kDeg)}}, {0, -kR45}, {10, kR45}},
        {"after a point at (8, 0), the elliptic arc from -45 to 45 degrees",
         {{Pt(0, 8, 0)}, {}, {}, {El(0, 0, 0, 20, 10, -45 * kDeg, 45 * kDeg)}}, {kR45, -kR45}, {10, kR45}},
        {"an elliptic arc from 45 to 135 degrees", {{}, {}, {}, {El(0, 0, 0, 20, 10, 45 * kDeg, 135 * kDeg)}},
         {-kR45, 0}, {kR45, 5}},
        {"a quarter elliptic arc", {{}, {}, {}, {El(0, 0, 0, 20, 10, 0, M_PI / 2)}}, {0, 0}, {10, 5}},
        {"a whole ellipse stored from 0 to 2 pi", {{}, {}, {}, {El(0, 10, 20, 20, 10, 0, 2 * M_PI)}}, {0, 15}, {20, 25}},
        {"after a point at the centre, ends 0.0005 radian apart make a whole ellipse",
         {{Pt(0, 0, 0)}, {}, {}, {El(0, 0, 0, 20, 10, 1, 1.0005)}}, {-10, -5}, {10, 5}},
        {"an elliptic arc from -100 to -80 degrees passes the lowest point",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, -100 * kDeg, -80 * kDeg)}}, {-kX80, -5}, {kX80, 0}},
        {"an ellipse stored from 45 to 405 degrees",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, 45 * kDeg, 405 * kDeg)}}, {-10, -5}, {10, 5}},
        {"an ellipse tilted by 90 degrees", {{}, {}, {}, {tilted}}, {-5, -10}, {5, 10}},
        {"an ellipse turned half a turn", {{}, {}, {}, {Tilted(El(0, 0, 0, 20, 10), M_PI)}}, {-10, -5}, {10, 5}},
        // Its true extremes, which chords along the curve fall short of.
        {"an ellipse tilted by 30 degrees", {{}, {}, {}, {Tilted(El(0, 0, 0, 20, 10), 30 * kDeg)}},
         {-std::sqrt(81.25), -std::sqrt(43.75)}, {std::sqrt(81.25), std::sqrt(43.75)}},
        {"a text", {{}, {}, {}, {}, {Tx(0, 0, 0, 10, 3)}}, {0, 0}, {10, 3}},
        {"a point and a circle", {{Pt(0, 30, 0)}, {}, {Ci(0, 0, 0, 10)}}, {-10, -10}, {30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.figures);
        DPT lo, hi, centre;
        ASSERT_EQ(commit.GetOutsideRect1(&lo, &hi), 1);
        ExpectBox(lo, hi, c.lo, c.hi);
        ASSERT_EQ(commit.GetCenter1(&centre), 1);
        // The centre is the middle of the box, not the mean of the figures: a point at (30, 0)
        // beside a circle of radius 10 at the origin gives (10, 0).
        EXPECT_NEAR(centre.x, (c.lo.x + c.hi.x) / 2, 1e-6);
        EXPECT_NEAR(centre.y, (c.lo.y + c.hi.y) / 2, 1e-6);

        ASSERT_EQ(commit.GetOutsideRect2(&lo, &hi), 1);
        ExpectBox(lo, hi, {c.lo.x + kDx, c.lo.y + kDy}, {c.hi.x + kDx, c.hi.y + kDy});
        ASSERT_EQ(commit.GetCenter2(&centre), 1);
        EXPECT_NEAR(centre.x, (c.lo.x + c.hi.x) / 2 + kDx, 1e-6);
        EXPECT_NEAR(centre.y, (c.lo.y + c.hi.y) / 2 + kDy, 1e-6);
    }
}

// Figures with a coordinate beyond 2^32 add nothing, yet the first figure
// of the block starts the box wherever it lies; block 2, holding the same,
// measures the same.
TEST_F(ExtentsTest, FarFiguresAndTheFirstFiguresPoint) {
    const double far = 5e9, nan = std::nan("");
    S_WORD turned = Tx(0, 0, 0, 10, 3);  // turned by 45 degrees about its first corner
    {
        const double c = std::cos(45 * kDeg), s = std::sin(45 * kDeg);
        const DPT o = turned.c1;
        // The turn is about (0, 3): the corner 3 below it lands at (2.12, 0.88), the one 10 to its
        // right at (7.07, 10.07), and the opposite one reaches x = 13 * sqrt(1/2), about 9.19.
        for (DPT* p : {&turned.c1, &turned.c2, &turned.c3, &turned.c4}) {
            const double x = p->x - o.x, y = p->y - o.y;
            *p = DPT{o.x + x * c - y * s, o.y + x * s + y * c};
        }
    }
    S_WORD far_text = Tx(0, 0, 0, 10, 3);
    // One coordinate beyond the bound leaves the whole text out, though its first corner (0, 3)
    // still starts the box when the text comes first.
    far_text.c3.x = far;
    S_WORD bound_text = Tx(0, 0, 0, 10, 3);
    bound_text.c2 = DPT{kBound, 3};
    bound_text.c4 = DPT{0, -kBound};
    // Put first, it starts the box at (0, 0), so a figure that is left out shows as a box that has
    // not grown.
    const PTDT origin = Pt(0, 0, 0);
    struct Case {
        const char* what;
        // A circle is judged by its rim as well as its centre: centred 6 inside the bound with
        // radius 10, it reaches 4 past and adds nothing. A first point at (5e9, 1) does start the
        // box, and (2, 3) then widens it to (2, 1) and (5e9, 3).
        Figures figures;
        DPT lo, hi;
    } cases[] = {
        {"a first point beyond the bound seeds the box only", {{Pt(0, far, 1), Pt(0, 2, 3)}}, {2, 1}, {far, 3}},
        {"a point on the bound is taken", {{Pt(0, kBound, -kBound)}}, {kBound, -kBound}, {kBound, -kBound}},
        {"a line with one end beyond", {{origin}, {Ln(0, 1, 1, 2, far)}}, {0, 0}, {0, 0}},
        {"a circle whose samples lie beyond", {{origin}, {}, {Ci(0, kBound - 6, 0, 10)}}, {0, 0}, {0, 0}},
        {"a circle of radius 2^32", {{origin}, {}, {Ci(0, 0, 0, kBound)}}, {0, 0}, {0, 0}},
        {"a circle of radius 0 seeds the box with its centre", {{}, {}, {Ci(0, 50, 60, 0), Ci(0, 0, 0, 1)}}, {-1, -1},
         {50, 60}},
        {"an ellipse with no first axis seeds the box with its centre",
         {{}, {}, {}, {El(0, 50, 60, 0, 2), El(0, 0, 0, 2, 2)}}, {-1, -1}, {50, 60}},
        {"ellipses with axes of 0, below 0, not a number or 2^32, and one lying beyond",
         {{origin}, {}, {}, {El(0, 1, 1, 0, 2), El(0, 1, 1, 2, -1), El(0, 1, 1, nan, 2), El(0, 1, 1, 2, kBound),
                             El(0, far, 0, 20, 10)}},
         {0, 0}, {0, 0}},
        {"a text with a corner beyond", {{origin}, {}, {}, {}, {far_text}}, {0, 0}, {0, 0}},
        {"a text with corners on the bound", {{}, {}, {}, {}, {bound_text}}, {0, -kBound}, {kBound, 3}},
        {"a first text beyond seeds the box with its first corner",
         {{}, {}, {}, {}, {far_text, Tx(0, 20, 20, 2, 1)}}, {0, 3}, {22, 21}},
        {"a turned text gives the box of its turned corners", {{}, {}, {}, {}, {turned}},
         {0, 3 - 3 * M_SQRT1_2}, {13 * M_SQRT1_2, 3 + 10 * M_SQRT1_2}},
        // A figure that is not a number starts nothing: the box would be
        // lost for every later figure.
        {"a first point that is not a number", {{Pt(0, nan, 1), Pt(0, 2, 3), Pt(0, 4, 5)}}, {2, 3}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No shift here: moving by kDx and kDy would push figures laid on the bound past it, and
        // block 2 would no longer measure the same.
        Hold(c.figures, 0, 0);
        for (int block : {1, 2}) {
            DPT lo, hi;
            ASSERT_EQ(block == 1 ? commit.GetOutsideRect1(&lo, &hi) : commit.GetOutsideRect2(&lo, &hi), 1);
            ExpectBox(lo, hi, c.lo, c.hi);
        }
    }
}

TEST_F(ExtentsTest, EmptyBufferAndElementsOfBlockTwo) {
    commit.ClearBuffer();
    // The -1 values show that a call answering 0 leaves its outputs untouched.
    DPT lo{-1, -1}, hi{-1, -1}, centre{-1, -1};
    EXPECT_EQ(commit.GetOutsideRect2(&lo, &hi), 0);
    EXPECT_EQ(commit.GetCenter1(&centre), 0);
    EXPECT_EQ(commit.GetCenter2(&centre), 0);
    EXPECT_EQ(lo.x, -1);
    EXPECT_EQ(hi.y, -1);
    EXPECT_EQ(centre.x, -1);

    // A multi-line text in each block, block 2's elsewhere: each block
    // measures its own.
    OBJ_NO sizes{};
    sizes.no[kObjMtext] = 1;
    ASSERT_EQ(commit.AllocateObjMemory(&sizes), 1);
    for (int block : {1, 2}) {
        void* records = block == 1 ? CWorkList::obj.blk1[kObjMtext] : CWorkList::obj.blk2[kObjMtext];
        MTEXT& text = static_cast<MTEXT*>(records)[0];
        const S_WORD box = Tx(0, block == 1 ? -5 : 40, 2, 12, 7);
        // Relies on the head of a multi-line text having the layout of the start of an S_WORD,
        // corners included. The byte count is then set to 0 because no text is attached.
        std::memcpy(&text.head, &box, sizeof(MTEXT_HEAD));
        text.head.text_bytes = 0;
    }
    // One count serves both blocks. With elements alone the box is theirs exactly, x from -5 to 7
    // in block 1 and from 40 to 52 in block 2, with no origin taken in.
    CWorkList::obj.num[kObjMtext] = 1;
    ASSERT_EQ(commit.GetOutsideRect1(&lo, &hi), 1);
    ExpectBox(lo, hi, {-5, 2}, {7, 9});
    ASSERT_EQ(commit.GetOutsideRect2(&lo, &hi), 1);
    ExpectBox(lo, hi, {40, 2}, {52, 9});
    ASSERT_EQ(commit.GetCenter2(&centre), 1);
    EXPECT_DOUBLE_EQ(centre.x, 46);
    EXPECT_DOUBLE_EQ(centre.y, 5.5);

    // Beside single figures an element only widens their box, and no bound
    // holds its coordinates back.
    Hold(Figures{{Pt(0, 1, 1)}});
    ASSERT_EQ(commit.AllocateObjMemory(&sizes), 1);
    // A single text at 5e9 would be left out, but this element's right edge 5e9 + 12 is taken; the
    // point (1, 1) stays the lower left corner.
    MTEXT& far = static_cast<MTEXT*>(CWorkList::obj.blk1[kObjMtext])[0];
    const S_WORD box = Tx(0, 5e9, 2, 12, 7);
    std::memcpy(&far.head, &box, sizeof(MTEXT_HEAD));
    far.head.text_bytes = 0;
    CWorkList::obj.num[kObjMtext] = 1;
    ASSERT_EQ(commit.GetOutsideRect1(&lo, &hi), 1);
    ExpectBox(lo, hi, {1, 1}, {5e9 + 12, 9});
}

}  // namespace
