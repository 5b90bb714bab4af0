// The extent and centre of either block: every kind of single figure, arcs
// whose sweep passes an extreme at any angle, pages beyond the first.
#include "commit_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180;
const double kSin10 = 10 * std::sin(10 * kDeg), kCos10 = 10 * std::cos(10 * kDeg);
const double kR45 = 10 / std::sqrt(5.0);  // the 20 by 10 ellipse at 45 degrees

// Figures of the five kinds, block 1's; block 2 holds them moved.
struct Figures {
    std::vector<PTDT> points{};
    std::vector<LINE> lines{};
    std::vector<CIRL> circles{};
    std::vector<DAEN> ellipses{};
    std::vector<S_WORD> texts{};
};

constexpr double kDx = 100, kDy = -50;

PTDT Moved(PTDT p) { p.x += kDx, p.y += kDy; return p; }
LINE Moved(LINE l) { l.x1 += kDx, l.y1 += kDy, l.x2 += kDx, l.y2 += kDy; return l; }
CIRL Moved(CIRL c) { c.x += kDx, c.y += kDy; return c; }
DAEN Moved(DAEN d) { d.x += kDx, d.y += kDy; return d; }
S_WORD Moved(S_WORD t) {
    for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) *c = DPT{c->x + kDx, c->y + kDy};
    return t;
}

class ExtentsTest : public CommitFixture {
protected:
    template <typename R>
    void Both(int kind, const std::vector<R>& records) {
        std::vector<std::vector<char>> one, two;
        for (const R& r : records) {
            const R m = Moved(r);
            one.emplace_back(reinterpret_cast<const char*>(&r), reinterpret_cast<const char*>(&r) + sizeof r);
            two.emplace_back(reinterpret_cast<const char*>(&m), reinterpret_cast<const char*>(&m) + sizeof m);
        }
        FillBuffer(kind, one, two);
    }
    void Hold(const Figures& f) {
        commit.ClearBuffer();
        Both(0, f.points);
        Both(1, f.lines);
        Both(2, f.circles);
        Both(3, f.ellipses);
        Both(4, f.texts);
    }
};

void ExpectBox(const DPT& lo, const DPT& hi, DPT want_lo, DPT want_hi) {
    EXPECT_NEAR(lo.x, want_lo.x, 1e-6);
    EXPECT_NEAR(lo.y, want_lo.y, 1e-6);
    EXPECT_NEAR(hi.x, want_hi.x, 1e-6);
    EXPECT_NEAR(hi.y, want_hi.y, 1e-6);
}

TEST_F(ExtentsTest, BoxAndCentreOfEachBlock) {
    std::vector<PTDT> many;
    for (int i = 0; i < 230; ++i) many.push_back(Pt(0, i, i % 7));
    const DAEN tilted = [] {
        DAEN d = El(0, 0, 0, 20, 10);
        d.tilt = M_PI / 2;
        return d;
    }();
    struct Case {
        const char* what;
        Figures figures;
        DPT lo, hi;  // of block 1; block 2's lie moved by (kDx, kDy)
    } cases[] = {
        {"one point", {{Pt(0, 3, 4)}}, {3, 4}, {3, 4}},
        {"230 points over three pages", {many}, {0, 0}, {229, 6}},
        {"a line", {{}, {Ln(0, 5, -2, -3, 8)}}, {-3, -2}, {5, 8}},
        {"a quarter arc", {{}, {}, {Ci(0, 0, 0, 10, 0, M_PI / 2)}}, {0, 0}, {10, 10}},
        {"an arc over 0 from 350 to 10 degrees", {{}, {}, {Ci(0, 0, 0, 10, 350 * kDeg, 10 * kDeg)}},
         {kCos10, -kSin10}, {10, kSin10}},
        {"an arc from 170 round through 360 to 10 degrees",
         {{}, {}, {Ci(0, 0, 0, 10, 170 * kDeg, 10 * kDeg)}}, {-10, -10}, {10, kSin10}},
        {"a whole circle stored from 45 to 405 degrees",
         {{}, {}, {Ci(0, 0, 0, 10, 45 * kDeg, 405 * kDeg)}}, {-10, -10}, {10, 10}},
        {"an arc from -100 to -80 degrees passes the lowest point",
         {{}, {}, {Ci(0, 0, 0, 10, -100 * kDeg, -80 * kDeg)}}, {-10 * std::cos(80 * kDeg), -10},
         {10 * std::cos(80 * kDeg), -10 * std::sin(80 * kDeg)}},
        {"an arc stored from 370 to 460 degrees", {{}, {}, {Ci(0, 0, 0, 10, 370 * kDeg, 460 * kDeg)}},
         {-10 * std::sin(10 * kDeg), kSin10}, {kCos10, 10}},
        {"a whole ellipse", {{}, {}, {}, {El(0, 10, 20, 20, 10)}}, {0, 15}, {20, 25}},
        {"an elliptic arc from 90 round through 360 to 45 degrees",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, 90 * kDeg, 45 * kDeg)}}, {-10, -5}, {10, 5}},
        {"an elliptic arc from -45 to 45 degrees", {{}, {}, {}, {El(0, 0, 0, 20, 10, -45 * kDeg, 45 * kDeg)}},
         {kR45, -kR45}, {10, kR45}},
        {"an ellipse stored from 45 to 405 degrees",
         {{}, {}, {}, {El(0, 0, 0, 20, 10, 45 * kDeg, 405 * kDeg)}}, {-10, -5}, {10, 5}},
        {"an ellipse tilted by 90 degrees", {{}, {}, {}, {tilted}}, {-5, -10}, {5, 10}},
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
        EXPECT_NEAR(centre.x, (c.lo.x + c.hi.x) / 2, 1e-6);
        EXPECT_NEAR(centre.y, (c.lo.y + c.hi.y) / 2, 1e-6);

        ASSERT_EQ(commit.GetOutsideRect2(&lo, &hi), 1);
        ExpectBox(lo, hi, {c.lo.x + kDx, c.lo.y + kDy}, {c.hi.x + kDx, c.hi.y + kDy});
        ASSERT_EQ(commit.GetCenter2(&centre), 1);
        EXPECT_NEAR(centre.x, (c.lo.x + c.hi.x) / 2 + kDx, 1e-6);
        EXPECT_NEAR(centre.y, (c.lo.y + c.hi.y) / 2 + kDy, 1e-6);
    }
}

TEST_F(ExtentsTest, EmptyBufferAndElementsOfBlockTwo) {
    commit.ClearBuffer();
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
        std::memcpy(&text.head, &box, sizeof(MTEXT_HEAD));
        text.head.text_bytes = 0;
    }
    CWorkList::obj.num[kObjMtext] = 1;
    ASSERT_EQ(commit.GetOutsideRect1(&lo, &hi), 1);
    ExpectBox(lo, hi, {-5, 2}, {7, 9});
    ASSERT_EQ(commit.GetOutsideRect2(&lo, &hi), 1);
    ExpectBox(lo, hi, {40, 2}, {52, 9});
    ASSERT_EQ(commit.GetCenter2(&centre), 1);
    EXPECT_DOUBLE_EQ(centre.x, 46);
    EXPECT_DOUBLE_EQ(centre.y, 5.5);
}

}  // namespace
