// The mirror command's geometry: points mirrored about an axis against
// hand-computed values, block 2 of the work buffer rebuilt as the mirror
// image of block 1 for every figure and element kind, and a buffer holding
// every kind mirrored twice, which gives back the start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composite_scene.h"
#include "geomkit/geometry.h"
#include "listcommon/test_drawing.h"
#include "drawing/mirror_command.h"
#include "platform/home.h"
#include "workset/element_walk.h"
#include "zeminfo/zeminfo.h"

namespace {

// Drives CMirrorCommand's geometry without a window: single points first, then whole work buffers.
// Buffer tests write block 1 through Fill or Put, run MirrorBuffer(axis point, axis angle), and
// read block 2 back through BlockTwo or the records they lent. All of this goes through the static
// CWorkList::data and CWorkList::obj, so one run's contents stay until they are cleared, and a
// test must clear both before it fills them again. The last test copies block 2 over block 1 and
// mirrors again, so that errors in any one kind show up as a difference from the untouched start.
constexpr double kHalfPi = 1.5707963267949;
constexpr double kPi = 2 * kHalfPi;
// Wide enough for the rounding of the pi constants above, which carry 13 decimals and are off by
// less than 1e-14, but far tighter than the differences between competing rules that the cases
// tell apart.
constexpr double kEps = 1e-9;

// The buffer's protected parts the tests use.
class Probe : public CMirrorCommand {
public:
    // The null window is enough because the tests call only geometry and buffer methods; nothing
    // here draws.
    Probe() : CMirrorCommand(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::ClearBuffer;
    using CWorkList::Copy2blkTo1blk;
    using CWorkList::CopyObjRecord;

    // The numbers 0 to 4 stand for points, lines, circles, ellipses and texts in Save, Eof, Top
    // and Next alike, and they also index data.pos.count and data.pos.page. The order must stay
    // equal to KindOf and PageOf. The default branch takes 4 and anything else, so a wrong number
    // ends up at the texts.
    int Save(int k) {
        switch (k) {
            case 0: return SavePoint();
            case 1: return SaveLine();
            case 2: return SaveCircle();
            case 3: return SaveEllipse();
            default: return SaveWord();
        }
    }
    int Eof(int k) {
        switch (k) {
            case 0: return EofPoint();
            case 1: return EofLine();
            case 2: return EofCircle();
            case 3: return EofEllipse();
            default: return EofWord();
        }
    }
    int Top(int k) {
        switch (k) {
            case 0: return TopPoint();
            case 1: return TopLine();
            case 2: return TopCircle();
            case 3: return TopEllipse();
            default: return TopWord();
        }
    }
    // Pages on to the following records of the kind. BlockTwo uses the return value as the slot
    // index to read next, so it has to be passed through unchanged.
    int Next(int k) {
        switch (k) {
            case 0: return NextPoint();
            case 1: return NextLine();
            case 2: return NextCircle();
            case 3: return NextEllipse();
            default: return NextWord();
        }
    }
};

// Declared without a body on purpose of the specialisations below: a record type that has none
// fails to build instead of being filed under a wrong kind.
template <typename R>
int KindOf();
template <>
int KindOf<PTDT>() { return 0; }
template <>
int KindOf<LINE>() { return 1; }
template <>
int KindOf<CIRL>() { return 2; }
template <>
int KindOf<DAEN>() { return 3; }
template <>
int KindOf<S_WORD>() { return 4; }

// Start of the page in memory for the record type. Slots 0 to kWorkHalfPage - 1 hold block 1 and
// the next kWorkHalfPage slots block 2, so the partner of page[i] is page[i + kWorkHalfPage].
template <typename R>
R* PageOf() {
    void* pages[kWorkKinds] = {CWorkList::data.ptdt, CWorkList::data.line, CWorkList::data.cirl,
                               CWorkList::data.daen, CWorkList::data.word};
    // The cast from void* is unchecked; it is right only while the order of the array above agrees
    // with KindOf.
    return static_cast<R*>(pages[KindOf<R>()]);
}

void ExpectPoint(const DPT& got, double x, double y, double tolerance = kEps) {
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
}
// Exactly, or up to rounding.
void ExpectPoint(const DPT& got, const DPT& want, bool exact) {
    if (!exact) return ExpectPoint(got, want.x, want.y);
    // The unary plus makes a temporary of the value. The gtest macros take their arguments by
    // const reference, and this keeps them from binding to the record's field itself, which a
    // packed field would not permit.
    EXPECT_EQ(+got.x, +want.x);
    EXPECT_EQ(+got.y, +want.y);
}

// An angle compared on the circle.
void ExpectAngle(double got, double want, double tolerance = kEps) {
    // std::remainder brings the difference into -pi to pi, so whole turns drop out: a result of
    // 3pi/2 against a wanted -pi/2 differs by 2pi and counts as 0.
    EXPECT_NEAR(std::remainder(got - want, 2 * kPi), 0.0, tolerance) << got << " against " << want;
}

LINE Segment(double x1, double y1, double x2, double y2) { return composite_scene::Seg(x1, y1, x2, y2, 0); }
CIRL Arc(double x, double y, double r, double start, double end) {
    return composite_scene::Ring(x, y, r, 0, start, end);
}
DAEN Ellipse(double x, double y, double axisX, double axisY, double tilt, double start, double end) {
    DAEN e{};
    e.x = x;
    e.y = y;
    e.axis_x = axisX;
    e.axis_y = axisY;
    e.tilt = tilt;
    e.start = start;
    e.end = end;
    return e;
}

// A text box from its lower left corner, reading along `angle`.
template <typename T>
T Text(double x, double y, double w, double h, double angle = 0.0) {
    T t{};
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    t.c4 = DPT{x, y};
    t.c3 = DPT{x + w * c, y + w * s};
    t.c2 = DPT{t.c3.x - h * s, t.c3.y + h * c};
    t.c1 = DPT{x - h * s, y + h * c};
    t.height = h;
    t.width = w;
    t.angle = angle;
    return t;
}

// ---- Points ----

struct PointCase {
    const char* name;
    DPT axis;
    double angle;
    DPT p;
    DPT want;
    // True asks for bit-equal coordinates. Rows about horizontal and vertical axes set it; rows
    // that need a sine or cosine of a slanted angle allow kEps.
    bool exact;
};

TEST(MirrorPointTest, HandComputedImages) {
    // The exact rows rule out a plain sine and cosine formula. At kPi, sin(2 * kPi) is about
    // 1.4e-14 and not 0, so (3,8) about y = 5 would miss x = 3 by some 4e-14. The row y = 2x + 1
    // by hand: (3,2) lies (3,1) from (0,1), its foot on the axis is (1,2), and the image is
    // (-1,4).
    const PointCase cases[] = {
        {"horizontal axis y = 5 at 0", {0, 5}, 0.0, {3, 8}, {3, 2}, true},
        {"horizontal axis y = 5 at pi", {-4, 5}, kPi, {3, 8}, {3, 2}, true},
        {"vertical axis x = 2 at pi/2", {2, 0}, kHalfPi, {5, 1}, {-1, 1}, true},
        {"vertical axis x = 2 at -pi/2", {2, 7}, -kHalfPi, {5, 1}, {-1, 1}, true},
        {"origin at pi/4", {0, 0}, kPi / 4, {1, 0}, {0, 1}, false},
        {"y = 2x + 1", {0, 1}, std::atan(2.0), {3, 2}, {-1, 4}, false},
        {"a point on the axis", {1, 2}, 0.7, {1 + 3 * std::cos(0.7), 2 + 3 * std::sin(0.7)},
         {1 + 3 * std::cos(0.7), 2 + 3 * std::sin(0.7)}, false},
        {"the axis point itself", {-3, 4}, 1.1, {-3, 4}, {-3, 4}, false},
    };
    Probe m;
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        DPT axis = c.axis;
        DPT p = c.p;
        const DPT got = m.MirrorPoint(&axis, c.angle, &p);
        ExpectPoint(got, c.want, c.exact);
        // Twice gives back the start: exactly about horizontal and
        // vertical axes.
        DPT once = got;
        const DPT back = m.MirrorPoint(&axis, c.angle, &once);
        ExpectPoint(back, c.p, c.exact);
        // The arguments are only read.
        EXPECT_EQ(+p.x, +c.p.x);
        EXPECT_EQ(+axis.y, +c.axis.y);
    }
}

TEST(MirrorPointTest, AboutALineThroughItsFirstPoint) {
    struct Case {
        const char* name;
        LINE axis;
        DPT p;
        DPT want;
        bool exact;
    };
    // The axis direction runs from the line's first point to its second, and reversing it must not
    // change the image: the leftward line gives the same (3,2) as the rightward one. Equal x or
    // equal y must again come out exact.
    const Case cases[] = {
        {"diagonal", Segment(1, 1, 4, 4), {3, 1}, {1, 3}, false},
        {"points of equal y", Segment(0, 5, 7, 5), {3, 8}, {3, 2}, true},
        {"points of equal y, leftwards", Segment(7, 5, 0, 5), {3, 8}, {3, 2}, true},
        {"points of equal x, downwards", Segment(2, 0, 2, -3), {5, 1}, {-1, 1}, true},
        {"steep", Segment(0, 1, 1, 3), {3, 2}, {-1, 4}, false},
    };
    Probe m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LINE axis = c.axis;
        DPT p = c.p;
        const DPT got = m.MirrorPointAboutLine(&axis, &p);
        ExpectPoint(got, c.want, c.exact);
    }
}

// ---- The work buffer ----

class MirrorBufferTest : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body but still run TearDown, so TearDown
    // has to cope with a buffer that was only partly set up.
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        // HomeDir() has to end with a separator, because the folder name is appended to it
        // directly.
        std::filesystem::create_directories(HomeDir() + "TEMP");
        // The counter gives every set-up in this process a section name of its own, so a test
        // never asks for the name an earlier one used.
        const std::string name = "WorkList.mirror." + std::to_string(++sections_);
        ASSERT_EQ(work.AllocateMemory(name.c_str(), 400, 400, 400, 400, 400), 1);
        work.ClearBuffer();
    }
    void TearDown() override {
        // The element records belong to the cases.
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        work.FreeMemory();
    }

public:
    // Block 1 of a kind as given, block-2 ids 500000 + j and rubbish.
    template <typename R>
    void Fill(const std::vector<R>& one) {
        const int k = KindOf<R>();
        R* page = PageOf<R>();
        int i = 0;
        for (size_t j = 0; j < one.size(); ++j) {
            // Tested before a record is stored, not after. When the records end exactly at a full
            // half page, the loop stops with i == kWorkHalfPage and the save after the loop writes
            // that page, without starting an empty one.
            if (i == kWorkHalfPage) {
                ASSERT_EQ(work.Save(k), 0);
                CWorkList::data.pos.count[k] += kWorkHalfPage;
                CWorkList::data.pos.page[k] += 1;
                i = 0;
            }
            page[i] = one[j];
            // The rubbish makes any block-2 field that MirrorBuffer forgets to write show up in
            // the checks. The id is set after it because block 2 has to keep its own ids, and
            // 500000 + j cannot be mistaken for a block-1 id.
            std::memset(&page[i + kWorkHalfPage], 0x77, sizeof(R));
            page[i + kWorkHalfPage].header.id = 500000 + static_cast<int32_t>(j);
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ(work.Save(k), 0);
            CWorkList::data.pos.count[k] += i;
        }
        ASSERT_NE(work.Eof(k), CWorkList::kPagingFailed);
    }
    // Block 2 of a kind, from the start.
    template <typename R>
    std::vector<R> BlockTwo() {
        const int k = KindOf<R>();
        std::vector<R> out;
        const long n = CWorkList::data.pos.count[k];
        // Leaves before Top is called, so an empty kind gives an empty vector without expecting
        // Top to find a first page.
        if (n == 0) return out;
        EXPECT_EQ(work.Top(k), 1);
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == kWorkHalfPage) i = work.Next(k);
            out.push_back(PageOf<R>()[i + kWorkHalfPage]);
            ++i;
        }
        return out;
    }
    // One record of `kind` in each block, owned by the case.
    template <typename R>
    void Put(int kind, R& one, R& two) {
        CWorkList::obj.num[kind] = 1;
        CWorkList::obj.blk1[kind] = &one;
        CWorkList::obj.blk2[kind] = &two;
    }

protected:
    // Protected, so the case lambdas, which are no members of the fixture, cannot reach it; that
    // is why they are handed the Probe as a second argument.
    Probe work;

private:
    static inline int sections_ = 0;
};

// The edge cases first, then a row for every figure and element kind: the
// buffer set up, mirrored, and block 2 checked.
struct BufferCase {
    const char* name;
    // Runs set-up, mirroring and checks in one call. An ASSERT that fails inside ends this case
    // only, and the loop over the cases goes on.
    std::function<void(MirrorBufferTest&, Probe&)> run;
};

// The mirror of a point, for the checks.
DPT M(Probe& m, DPT axis, double angle, DPT p) { return m.MirrorPoint(&axis, angle, &p); }

// A horizontal text mirrored about a vertical axis, and its corners.
template <typename T>
void ExpectReadableAboutY(const T& before, const T& after) {
    EXPECT_NEAR(after.angle, 0.0, kEps);
    ExpectPoint(after.c4, -before.c3.x, before.c3.y);  // starts at the mirror of its former lower right
    ExpectPoint(after.c3, -before.c4.x, before.c4.y);
    ExpectPoint(after.c1, -before.c2.x, before.c2.y);
    EXPECT_LT(+after.c4.x, +after.c3.x);  // reads left to right
}

std::vector<BufferCase> BufferCases() {
    return {
        {"a quarter arc about the y axis",
         [](MirrorBufferTest& t, Probe& m) {
             // The arc rule: an angle a becomes 2 * axis angle - a, and start and end change
             // places so that the arc still runs the same way round. With the axis at pi/2, 0 to
             // pi/2 turns into pi - pi/2 = pi/2 up to pi - 0 = pi.
             t.Fill(std::vector<CIRL>{Arc(0, 0, 2, 0, kHalfPi)});
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             const CIRL got = t.BlockTwo<CIRL>().at(0);
             ExpectAngle(got.start, kHalfPi);
             ExpectAngle(got.end, kPi);
             EXPECT_EQ(+got.radius, 2.0);
         }},
        {"a horizontal text about a vertical axis",
         [](MirrorBufferTest& t, Probe& m) {
             const S_WORD text = Text<S_WORD>(3, 1, 8, 2);
             t.Fill(std::vector<S_WORD>{text});
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             ExpectReadableAboutY(text, t.BlockTwo<S_WORD>().at(0));
         }},
        {"a vertical line and a line sloping down to the right",
         [](MirrorBufferTest& t, Probe& m) {
             // The vertical line has no slope to take an arctangent of, so its angle must be the
             // constant itself, compared exactly. The second line ends at (4,-2) after the
             // mirroring, hence atan(-0.5).
             t.Fill(std::vector<LINE>{Segment(1, 0, 1, 5), Segment(0, 0, 4, 2)});
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             const std::vector<LINE> got = t.BlockTwo<LINE>();
             EXPECT_EQ(+got[0].angle, 1.5707963267949);
             EXPECT_NEAR(got[1].angle, std::atan(-0.5), kEps);
             EXPECT_EQ(+got[1].y2, -2.0);
         }},
        {"a block insertion at 30 degrees about the x axis",
         [](MirrorBufferTest& t, Probe& m) {
             OBJ_PARAM nested[2]{};
             OBJ_PARAM nestedTwo[2]{};
             // The head and the nested entries write the mirroring in two ways. The head goes to 2
             // * 0 - 30 = -30 degrees with its y scale reversed; a nested entry goes to 180 - 30 =
             // 150 degrees with its x scale reversed. Half a turn reverses both scales, so the two
             // forms describe the same kind of image, but the stored numbers differ and are
             // checked as such.
             nested[0].angle = 30 * kPi / 180;
             nested[0].x_scale = 2;
             nested[0].point = DPT{1, 1};
             NEST_LEVEL level{1, nested};
             // Starts with a head count of 0 and its own array: the mirroring has to bring the
             // count over from block 1 and still write the entries into nestedTwo.
             NEST_LEVEL levelTwo{0, nestedTwo};
             LINK one{};
             one.level_count = 1;
             one.levels = &level;
             one.head.angle = 30 * kPi / 180;
             one.head.x_scale = 1;
             one.head.y_scale = 3;
             one.head.point = DPT{4, 6};
             LINK two{};
             two.levels = &levelTwo;
             t.Put(kObjLink, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             EXPECT_NEAR(two.head.angle, -30 * kPi / 180, kEps);
             EXPECT_EQ(+two.head.y_scale, -3.0);
             EXPECT_EQ(+two.head.x_scale, 1.0);
             ExpectPoint(two.head.point, 4, -6);
             ASSERT_EQ(+levelTwo.head_count, 1);
             EXPECT_NEAR(nestedTwo[0].angle, 150 * kPi / 180, kEps);
             EXPECT_EQ(+nestedTwo[0].x_scale, -2.0);
             ExpectPoint(nestedTwo[0].point, 1, -1);
             EXPECT_EQ(+one.head.angle, 30 * kPi / 180);  // block 1 stays
         }},
        {"an empty buffer leaves block 2 untouched",
         [](MirrorBufferTest& t, Probe& m) {
             STEEL one{};
             STEEL two{};
             std::memset(&two, 0x5a, sizeof two);
             t.Put(kObjSteel, one, two);
             // Has to follow Put, which sets the count to 1. The records stay attached, so a
             // MirrorBuffer that went by the pointers instead of the count would overwrite the
             // 0x5a bytes.
             CWorkList::obj.num[kObjSteel] = 0;
             const std::vector<char> before(reinterpret_cast<char*>(&two), reinterpret_cast<char*>(&two) + sizeof two);
             DPT axis{1, 2};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.3), 1);
             EXPECT_EQ(std::memcmp(before.data(), &two, sizeof two), 0);
             EXPECT_TRUE(t.BlockTwo<PTDT>().empty());
         }},
        // ---- Every figure kind ----
        {"points keep their ids across a page",
         [](MirrorBufferTest& t, Probe& m) {
             // Shows which header fields are taken over: line_kind comes from block 1 while the id
             // stays block 2's own. About y = 4 a y of 10 becomes 2 * 4 - 10 = -2, with no
             // rounding allowed.
             std::vector<PTDT> points(130);
             for (size_t j = 0; j < points.size(); ++j) {
                 points[j].header.id = static_cast<int32_t>(j);
                 points[j].header.line_kind = 3;
                 points[j].x = static_cast<double>(j);
                 points[j].y = 10;
             }
             t.Fill(points);
             DPT axis{0, 4};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             const std::vector<PTDT> got = t.BlockTwo<PTDT>();
             ASSERT_EQ(got.size(), points.size());
             for (size_t j = 0; j < got.size(); ++j) {
                 EXPECT_EQ(+got[j].header.id, 500000 + static_cast<int32_t>(j));
                 EXPECT_EQ(+got[j].header.line_kind, 3);
                 EXPECT_EQ(+got[j].x, static_cast<double>(j));
                 EXPECT_EQ(+got[j].y, -2.0);
             }
         }},
        {"an elliptic arc about a diagonal",
         [](MirrorBufferTest& t, Probe& m) {
             // An ellipse's start and end count from its own tilted axis, unlike a circle's. The
             // tilt takes the axis angle, 2 * pi/4 - 0.1 = pi/2 - 0.1, and the ends are just
             // negated and exchanged: 0.2 to 1.3 becomes -1.3 to -0.2.
             DAEN e = Ellipse(3, 1, 8, 4, 0.1, 0.2, 1.3);
             t.Fill(std::vector<DAEN>{e});
             DPT axis{0, 0};
             const double theta = kPi / 4;
             ASSERT_EQ(m.MirrorBuffer(&axis, theta), 1);
             const DAEN got = t.BlockTwo<DAEN>().at(0);
             EXPECT_NEAR(got.tilt, kHalfPi - 0.1, kEps);
             EXPECT_EQ(+got.start, -1.3);
             EXPECT_EQ(+got.end, -0.2);
             EXPECT_EQ(+got.axis_x, 8.0);
             ExpectPoint(DPT{got.x, got.y}, 1, 3);
             // Its ends are the mirrored ends, exchanged.
             DPT s;
             DPT end;
             DPT s2;
             DPT e2;
             GetEllipseSpt(&e, &s);
             GetEllipseEpt(&e, &end);
             GetEllipseSpt(&got, &s2);
             GetEllipseEpt(&got, &e2);
             const DPT ms = M(m, axis, theta, s);
             const DPT me = M(m, axis, theta, end);
             ExpectPoint(s2, me.x, me.y);
             ExpectPoint(e2, ms.x, ms.y);
         }},
        {"an upright vertical text about the x axis stays upright",
         [](MirrorBufferTest& t, Probe& m) {
             // Written downwards from c1: c4 upper left, c1 upper right.
             S_WORD text = Text<S_WORD>(3, 1, 8, 2, -kHalfPi);
             text.header.flags = kTextVertical;
             // For vertical text the angle is the direction from c3 to c2, here along +x, so it is
             // 0 although the box was built at -pi/2.
             text.angle = 0.0;
             t.Fill(std::vector<S_WORD>{text});
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             const S_WORD got = t.BlockTwo<S_WORD>().at(0);
             EXPECT_NEAR(got.angle, 0.0, kEps);
             ExpectPoint(got.c4, 3, 7);
             ExpectPoint(got.c1, 5, 7);
             EXPECT_GT(+got.c1.y, +got.c2.y);  // still read downwards
         }},
        // ---- Every element kind ----
        {"grid: its angle mirrored, its marks by the arc rule, its texts readable",
         [](MirrorBufferTest& t, Probe& m) {
             auto one = std::make_unique<STREET>();
             auto two = std::make_unique<STREET>();
             std::memset(one.get(), 0, sizeof(STREET));
             std::memset(two.get(), 0, sizeof(STREET));
             one->param.origin = DPT{5, 5};
             // Becomes 2 * pi/2 - 0.25 = pi - 0.25. The angle is taken as it stands, without being
             // derived again from any line.
             one->param.angle = 0.25;
             one->circle_count = 1;
             one->circles[0] = Arc(2, 0, 1, 0, kHalfPi);
             one->text_count = 1;
             one->texts[0] = Text<TEXT>(3, 1, 8, 2);
             t.Put(kObjStreet, *one, *two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             ExpectPoint(two->param.origin, -5, 5);
             EXPECT_NEAR(two->param.angle, kPi - 0.25, kEps);
             ExpectPoint(DPT{two->circles[0].x, two->circles[0].y}, -2, 0);
             ExpectAngle(two->circles[0].start, kHalfPi);
             ExpectAngle(two->circles[0].end, kPi);
             ExpectReadableAboutY(one->texts[0], two->texts[0]);
         }},
        {"round pillar: the centres of its sides and angle 0",
         [](MirrorBufferTest& t, Probe& m) {
             PILLAR one{};
             PILLAR two{};
             one.param.position = DPT{4, 4};
             one.param.angle = 0.6;
             one.circle_count = 1;
             for (PILLAR_SIDE& side : one.outline) {
                 // The faces and the entry in circles follow different rules: for the faces only
                 // the centre moves and 0.5 stays 0.5, while circles[0] is a real arc and goes
                 // from 0..pi/2 to -pi/2..0. This case sets circle_count to 1; the rectangular one
                 // below leaves it 0.
                 side.round.faces[0] = Arc(4, 4, 1, 0.5, 1.0);
                 side.round.faces[1] = Arc(4, 4, 2, 0.5, 1.0);
             }
             one.circles[0] = Arc(4, 4, 1, 0, kHalfPi);
             t.Put(kObjPillar, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             ExpectPoint(two.param.position, 4, -4);
             EXPECT_EQ(+two.param.angle, 0.0);
             for (const PILLAR_SIDE& side : two.outline) {
                 for (const CIRL& c : side.round.faces) {
                     ExpectPoint(DPT{c.x, c.y}, 4, -4);
                     EXPECT_EQ(+c.start, 0.5);  // marks keep their angles
                 }
             }
             ExpectAngle(two.circles[0].start, -kHalfPi);
             ExpectAngle(two.circles[0].end, 0.0);
         }},
        {"rectangular pillar: the angle of its first side line",
         [](MirrorBufferTest& t, Probe& m) {
             PILLAR one{};
             PILLAR two{};
             // The three candidates for the new angle are kept apart on purpose: negating 0.3
             // gives -0.3, the first side's line gives atan2(-1, 2) = -0.464, and the second
             // side's gives atan2(-1, 3) = -0.322. Only the last may come out.
             one.param.angle = 0.3;
             one.outline[0].lines[0] = Segment(0, 0, 2, 1);
             one.outline[1].lines[0] = Segment(0, 0, 3, 1);
             t.Put(kObjPillar, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             EXPECT_NEAR(two.param.angle, std::atan2(-1.0, 3.0), kEps);  // the second side's
             EXPECT_EQ(+two.outline[0].lines[0].y2, -1.0);
         }},
        {"steel and clothoid: their angles mirrored",
         [](MirrorBufferTest& t, Probe& m) {
             STEEL one{};
             STEEL two{};
             // About the line y = 1 the position (1,2) goes to (1,0) and the clothoid's point
             // (2,3) to (2,-1); with the axis at angle 0 both angles simply change sign.
             one.param.position = DPT{1, 2};
             one.param.angle = 0.4;
             t.Put(kObjSteel, one, two);
             DPT points[2] = {{1, 1}, {2, 3}};
             DPT pointsTwo[2] = {};
             CLOSOID c1{};
             CLOSOID c2{};
             c1.head.reference = DPT{1, 1};
             c1.head.direction = 0.2;
             c1.head.point_count = 2;
             c1.points = points;
             c2.points = pointsTwo;
             t.Put(kObjClosoid, c1, c2);
             DPT axis{0, 1};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             ExpectPoint(two.param.position, 1, 0);
             EXPECT_NEAR(two.param.angle, -0.4, kEps);
             EXPECT_NEAR(c2.head.direction, -0.2, kEps);
             ExpectPoint(pointsTwo[1], 2, -1);
         }},
        {"sign: the angle of its first mirrored line",
         [](MirrorBufferTest& t, Probe& m) {
             SIGN one{};
             SIGN two{};
             one.counts.line_count = 1;
             // Mirrored, the line runs from (0,0) to (-1,1), so its direction is atan2(1, -1) =
             // 3pi/4. The order of its end points counts: taken the other way round, the angle
             // would be half a turn off.
             one.lines[0] = Segment(0, 0, 1, 1);
             one.param.angle = kPi / 4;
             t.Put(kObjSign, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             EXPECT_NEAR(two.param.angle, 3 * kPi / 4, kEps);
         }},
        {"hatching: its boundary ellipse",
         [](MirrorBufferTest& t, Probe& m) {
             // A full turn follows the same rule as an arc: 0 to 2pi becomes -2pi to 0 and is not
             // brought back to 0 to 2pi.
             DAEN e = Ellipse(2, 0, 0, 0, 0.5, 0, 2 * kPi);
             DAEN eTwo{};
             HATCH one{};
             HATCH two{};
             one.ellipse_count = 1;
             one.ellipses = &e;
             two.ellipses = &eTwo;
             t.Put(kObjHatch, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             EXPECT_EQ(+eTwo.x, -2.0);
             EXPECT_NEAR(eTwo.tilt, kPi - 0.5, kEps);
             EXPECT_EQ(+eTwo.start, -2 * kPi);
             EXPECT_EQ(+eTwo.end, 0.0);
             // The rest of the record comes from block 1, but its array pointer must not: with
             // block 1's pointer, writing the image would overwrite the original.
             EXPECT_EQ(+two.ellipses, +&eTwo);  // block 2 keeps its own array
         }},
        {"placed block: head, texts readable, label arrow circles by their centres",
         [](MirrorBufferTest& t, Probe& m) {
             S_WORD text = Text<S_WORD>(3, 1, 8, 2);
             S_WORD textTwo{};
             DPT leader[2] = {{1, 1}, {5, 1}};
             DPT leaderTwo[2] = {};
             LABEL label{};
             label.leader_count = 2;
             label.leader_points = leader;
             label.text = Text<S_WORD>(5, 1, 4, 1);
             label.arrow.circle_count = 1;
             // The arrow's circle moves by its centre and keeps its start of 0.1, where the arc
             // rule would have given pi - 0.2.
             label.arrow.circles[0] = Arc(1, 1, 0.5, 0.1, 0.2);
             LABEL labelTwo{};
             labelTwo.leader_points = leaderTwo;
             OBJECT one{};
             OBJECT two{};
             one.head.point = DPT{2, 2};
             one.head.angle = 0.5;
             one.head.x_scale = 1;
             one.head.y_scale = 1;
             one.counts.text_count = 1;
             one.texts = &text;
             one.counts.label_count = 1;
             one.labels = &label;
             two.texts = &textTwo;
             two.labels = &labelTwo;
             t.Put(kObjObject, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             ExpectPoint(two.head.point, -2, 2);
             EXPECT_NEAR(two.head.angle, kPi - 0.5, kEps);
             EXPECT_EQ(+two.head.y_scale, -1.0);
             EXPECT_EQ(+two.head.x_scale, 1.0);
             ExpectReadableAboutY(text, textTwo);
             ExpectPoint(leaderTwo[1], -5, 1);
             ExpectReadableAboutY(label.text, labelTwo.text);
             ExpectPoint(DPT{labelTwo.arrow.circles[0].x, labelTwo.arrow.circles[0].y}, -1, 1);
             EXPECT_EQ(+labelTwo.arrow.circles[0].start, 0.1);
         }},
        {"multi-line text: readable, its buffer copied",
         [](MirrorBufferTest& t, Probe& m) {
             char buffer[6] = "AB\r\n";
             char bufferTwo[6] = {};
             const S_WORD box = Text<S_WORD>(3, 1, 8, 2);
             MTEXT one{};
             one.head.c1 = box.c1;
             one.head.c2 = box.c2;
             one.head.c3 = box.c3;
             one.head.c4 = box.c4;
             // Counts the terminator: four characters and the closing zero make 5, so the copied
             // text is a complete string.
             one.head.text_bytes = 5;
             one.text = buffer;
             MTEXT two{};
             two.text = bufferTwo;
             t.Put(kObjMtext, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             EXPECT_NEAR(two.head.angle, 0.0, kEps);
             ExpectPoint(two.head.c4, -box.c3.x, box.c3.y);
             EXPECT_STREQ(bufferTwo, "AB\r\n");
         }},
        {"survey point: entries in metres, item texts mirrored in place",
         [](MirrorBufferTest& t, Probe& m) {
             PT_SRV points[1]{};
             PT_SRV pointsTwo[1]{};
             // The entry is stored in metres while the axis is in millimetres, so it has to be
             // converted before and after: 3 mm about x = 2 mm is 1 mm, stored as 0.001. The
             // figures of the same record are in millimetres already, and their circle goes from x
             // = 1 to x = 3.
             points[0].position = DPT{0.003, 0.004};  // metres
             points[0].anchor = DPT{0.001, 0.0};
             SRV_FIG figures[1]{};
             SRV_FIG figuresTwo[1]{};
             figures[0].text_count = 1;
             figures[0].texts[0] = Text<S_WORD>(3, 1, 8, 2);
             figures[0].circle_count = 1;
             figures[0].circles[0] = Arc(1, 0, 1, 0.2, 0.4);
             SURVEY one{};
             SURVEY two{};
             one.head.point_count = 1;
             one.head.options = 0;  // metres
             one.points = points;
             one.figures = figures;
             two.points = pointsTwo;
             two.figures = figuresTwo;
             t.Put(kObjSurvey, one, two);
             DPT axis{2, 0};  // x = 2 mm
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             ExpectPoint(pointsTwo[0].position, 0.001, 0.004);
             ExpectPoint(pointsTwo[0].anchor, 0.003, 0.0);
             const S_WORD& text = figuresTwo[0].texts[0];
             // The rule for readable text would put c4 at the mirror of c3, (-7,1), instead.
             ExpectPoint(text.c4, 1, 1);  // in place: c4 stays the mirror of c4
             EXPECT_EQ(+text.angle, 0.0);
             ExpectPoint(DPT{figuresTwo[0].circles[0].x, figuresTwo[0].circles[0].y}, 3, 0);
             EXPECT_EQ(+figuresTwo[0].circles[0].start, 0.2);
         }},
        {"bar: circles by their centres, angles kept",
         [](MirrorBufferTest& t, Probe& m) {
             CIRL circles[1] = {Arc(3, 3, 1, 0.3, 0.6)};
             CIRL circlesTwo[1]{};
             RCBONE one{};
             RCBONE two{};
             one.circle_count = 1;
             one.circles = circles;
             two.circles = circlesTwo;
             t.Put(kObjRebar, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, 0.0), 1);
             ExpectPoint(DPT{circlesTwo[0].x, circlesTwo[0].y}, 3, -3);
             EXPECT_EQ(+circlesTwo[0].start, 0.3);
             EXPECT_EQ(+circlesTwo[0].end, 0.6);
         }},
        {"road: station labels in place, arcs by the arc rule",
         [](MirrorBufferTest& t, Probe& m) {
             ROAD_STATION stations[1]{};
             ROAD_STATION stationsTwo[1]{};
             stations[0].point = DPT{1, 1};
             // Handled like a survey item's text, not like a free text: c4 goes to (-3,1), the
             // mirror of c4 itself, where the readable rule would give (-11,1).
             stations[0].label = Text<TEXT>(3, 1, 8, 2);
             CIRL arcs[1] = {Arc(0, 2, 1, 0, kHalfPi)};
             CIRL arcsTwo[1]{};
             ROAD one{};
             ROAD two{};
             one.head.station_count = 1;
             one.head.start = DPT{0, 0};
             one.head.end = DPT{4, 0};
             one.stations = stations;
             one.arc_count = 1;
             one.arcs = arcs;
             two.stations = stationsTwo;
             two.arcs = arcsTwo;
             t.Put(kObjRoad, one, two);
             DPT axis{0, 0};
             ASSERT_EQ(m.MirrorBuffer(&axis, kHalfPi), 1);
             ExpectPoint(two.head.end, -4, 0);
             ExpectPoint(stationsTwo[0].label.c4, -3, 1);
             EXPECT_EQ(+stationsTwo[0].label.angle, 0.0);
             ExpectAngle(arcsTwo[0].start, kHalfPi);
             ExpectAngle(arcsTwo[0].end, kPi);
         }},
    };
}

TEST_F(MirrorBufferTest, EveryKindAndTheEdgeCases) {
    for (const BufferCase& c : BufferCases()) {
        SCOPED_TRACE(c.name);
        // Both resets are needed between cases. Fill adds to the counts already there, and the
        // record table still points to locals of the case that just ended.
        work.ClearBuffer();
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        c.run(*this, work);
    }
}

// ---- Twice gives back the start ----

// Every number a record's figures and positions hold, and the angles and
// scales its head carries, in walk order.
struct Numbers {
    std::vector<double> values;

    void Add(std::initializer_list<double> v) { values.insert(values.end(), v); }
    void operator()(DPT& p) { Add({p.x, p.y}); }
    void operator()(PTDT& r) { Add({r.x, r.y}); }
    // A line's direction field is an orientation: a nearly vertical line
    // may come back at -pi/2 for pi/2.
    void operator()(LINE& r) { Add({r.x1, r.y1, r.x2, r.y2, std::cos(2 * r.angle), std::sin(2 * r.angle)}); }
    void operator()(CIRL& r) { Add({r.x, r.y, r.radius, std::cos(r.start), std::sin(r.start), std::cos(r.end), std::sin(r.end)}); }
    // Unlike a circle's, these angles go in as they are: negating the ends twice restores them
    // exactly, so an ellipse that comes back a turn off counts as an error.
    void operator()(DAEN& r) { Add({r.x, r.y, r.axis_x, r.axis_y, r.start, r.end, r.tilt}); }
    template <typename T>
    void Text(T& r) {
        Add({r.c1.x, r.c1.y, r.c2.x, r.c2.y, r.c3.x, r.c3.y, r.c4.x, r.c4.y, r.angle});
    }
    void operator()(S_WORD& r) { Text(r); }
    void operator()(TEXT& r) { Text(r); }
    void operator()(MTEXT& r) { Text(r.head); }
    void Survey(DPT& p, double) { (*this)(p); }
    void Head(OBJ_PARAM& h) { Add({h.point.x, h.point.y, h.angle, h.x_scale, h.y_scale}); }

    static Numbers Of(int kind, char* record) {
        Numbers n;
        workset_edit::Positions(kind, record, 1, n);
        // Adds the head values by kind after the walk. An insertion contributes its own head and
        // then every head of every nested level.
        switch (kind) {
            case kObjStreet: n.Add({reinterpret_cast<STREET*>(record)->param.angle}); break;
            case kObjPillar: n.Add({reinterpret_cast<PILLAR*>(record)->param.angle}); break;
            case kObjSteel: n.Add({reinterpret_cast<STEEL*>(record)->param.angle}); break;
            case kObjSign: n.Add({reinterpret_cast<SIGN*>(record)->param.angle}); break;
            case kObjObject: n.Head(reinterpret_cast<OBJECT*>(record)->head); break;
            case kObjClosoid: n.Add({reinterpret_cast<CLOSOID*>(record)->head.direction}); break;
            case kObjLink: {
                LINK& l = *reinterpret_cast<LINK*>(record);
                n.Head(l.head);
                for (int32_t i = 0; i < l.level_count; ++i)
                    for (int32_t j = 0; j < l.levels[i].head_count; ++j) n.Head(l.levels[i].heads[j]);
                break;
            }
            default: break;
        }
        return n;
    }
};

// A scene of every element kind, with an insertion of two nested levels.
struct Buffer {
    composite_scene::Scene scene;
    OBJ_PARAM heads[2][2]{};
    NEST_LEVEL levels[2]{};
    LINK link{};

    // With `laid` false only the insertion stays empty, its level pointers set so that a mirroring
    // can write into it; the scene is built either way. The object points into itself through
    // levels and link.levels, so it must be built in place and not copied.
    explicit Buffer(bool laid) {
        for (int i = 0; i < 2; ++i) levels[i] = NEST_LEVEL{laid ? 2 : 0, heads[i]};
        link.levels = levels;
        if (!laid) return;
        link.level_count = 2;
        link.head.point = DPT{30, 40};
        link.head.angle = 0.5;
        link.head.x_scale = 1;
        link.head.y_scale = 2;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) heads[i][j] = OBJ_PARAM{{}, 0, 0, 0, 0, 0, 0, 0, 0, {i * 3.0, j * 5.0}, 0.1 * (i + j), 1.5, 1};
        // The derived angles as the drawing keeps them.
        SIGN& s = scene.sign;
        // MirrorBuffer takes these two angles anew from the mirrored lines. A start angle that did
        // not match its line would never come back, and the comparison would fail although the
        // geometry is right.
        if (s.counts.line_count > 0) s.param.angle = std::atan2(s.lines[0].y2 - s.lines[0].y1, s.lines[0].x2 - s.lines[0].x1);
        PILLAR& p = scene.pillar;
        p.param.angle = std::atan2(p.outline[1].lines[0].y2 - p.outline[1].lines[0].y1,
                                   p.outline[1].lines[0].x2 - p.outline[1].lines[0].x1);
    }
    // May be null for a kind the scene does not hold, so callers test the result before reading
    // it.
    void* Record(int kind) { return kind == kObjLink ? &link : scene.records[kind]; }
};

TEST_F(MirrorBufferTest, MirroringEveryKindTwiceGivesBackTheStart) {
    // Single figures of every kind, lines past a page; their stored angles
    // as the drawing keeps them.
    std::vector<PTDT> points(3);
    std::vector<LINE> lines;
    for (int j = 0; j < 120; ++j) {
        LINE l = Segment(j, 1, j + 3, 2 + j % 5);
        // The difference in x is -3 for every line of this loop, so the quotient is always
        // defined; the vertical line is added separately with its constant angle.
        l.angle = std::atan((l.y1 - l.y2) / (l.x1 - l.x2));
        lines.push_back(l);
    }
    lines.push_back(Segment(4, 0, 4, 9));
    lines.back().angle = kHalfPi;
    std::vector<CIRL> circles = {Arc(1, 2, 3, 0.25, 2.5), Arc(-4, 1, 2, -3.0, -0.5)};
    const DAEN ellipse = Ellipse(5, 0, 6, 2, 0.3, -0.4, 2.0);
    std::vector<S_WORD> texts = {Text<S_WORD>(3, 1, 8, 2, 0.6), Text<S_WORD>(-3, 2, 5, 1, 2.9)};
    texts[1].header.flags = kTextVertical;
    // From c3 to c2, as vertical text keeps it. A box built at 2.9 has this side at 2.9 + pi/2,
    // which atan2 returns as about -1.81.
    texts[1].angle = std::atan2(texts[1].c2.y - texts[1].c3.y, texts[1].c2.x - texts[1].c3.x);
    for (size_t j = 0; j < points.size(); ++j) {
        points[j].x = 2.0 * j;
        points[j].y = -1.0 * j;
    }

    struct Axis {
        const char* name;
        DPT at;
        double angle;
    };
    for (const Axis& axis : {Axis{"general", {5, -2}, 0.3}, Axis{"horizontal", {0, 7}, 0.0},
                             Axis{"vertical", {-3, 0}, kHalfPi}, Axis{"steep", {1, 1}, 2.2}}) {
        SCOPED_TRACE(axis.name);
        work.ClearBuffer();
        Fill(points);
        Fill(lines);
        Fill(circles);
        Fill(std::vector<DAEN>{ellipse});
        Fill(texts);
        // The three have separate roles: `start` is never mirrored and serves as the reference,
        // `one` is lent as block 1 and `two` as block 2.
        Buffer start(true);
        Buffer one(true);
        Buffer two(false);
        for (int k = 0; k < kObjKinds; ++k) {
            CWorkList::obj.num[k] = k == kObjLink ? 1 : start.scene.counts[k];
            CWorkList::obj.blk1[k] = one.Record(k);
            CWorkList::obj.blk2[k] = two.Record(k);
        }

        DPT at = axis.at;
        ASSERT_EQ(work.MirrorBuffer(&at, axis.angle), 1);
        // Every kind was rebuilt (bitmaps and paper frames never are).
        for (int k = 0; k < kObjKinds; ++k) {
            // Without this check a MirrorBuffer that did nothing would pass the test, since both
            // scenes are built alike and `two` would equal `start` at the end as well.
            if (start.Record(k) == nullptr || k == kObjBitmap || k == kObjFrame) continue;
            EXPECT_NE(Numbers::Of(k, static_cast<char*>(two.Record(k))).values,
                      Numbers::Of(k, static_cast<char*>(start.Record(k))).values)
                << "kind " << k;
        }
        ASSERT_EQ(work.Copy2blkTo1blk(), 1);
        // The insertion is carried over by a call of its own. If block 1 still held the original
        // one, the second pass would produce the first image again and not the start.
        Probe::CopyObjRecord(kObjLink, &two.link, &one.link);
        ASSERT_EQ(work.MirrorBuffer(&at, axis.angle), 1);

        // The tolerance grows with the size of the wanted value: around 0 it is 1e-9, for a
        // coordinate of 120 about 1.2e-7.
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b)); };
        std::vector<PTDT> p2 = BlockTwo<PTDT>();
        ASSERT_EQ(p2.size(), points.size());
        for (size_t j = 0; j < p2.size(); ++j) EXPECT_TRUE(near(p2[j].x, points[j].x) && near(p2[j].y, points[j].y));
        // Takes both vectors by value because the overloads of Numbers need records they may bind
        // to as non-const. A size mismatch leaves only this lambda, before anything is indexed.
        auto same = [&](auto got, auto want, const char* what) {
            ASSERT_EQ(got.size(), want.size()) << what;
            for (size_t j = 0; j < got.size(); ++j) {
                const Numbers a = [&] { Numbers n; n(got[j]); return n; }();
                const Numbers b = [&] { Numbers n; n(want[j]); return n; }();
                for (size_t v = 0; v < a.values.size(); ++v)
                    EXPECT_TRUE(near(a.values[v], b.values[v])) << what << " " << j << " value " << v << ": "
                                                                << a.values[v] << " against " << b.values[v];
            }
        };
        same(BlockTwo<LINE>(), lines, "line");
        same(BlockTwo<CIRL>(), circles, "circle");
        same(BlockTwo<DAEN>(), std::vector<DAEN>{ellipse}, "ellipse");
        same(BlockTwo<S_WORD>(), texts, "text");

        // Bitmaps and paper frames are not skipped here: the mirroring leaves their block-2
        // records alone, so they must still equal the start.
        for (int k = 0; k < kObjKinds; ++k) {
            if (start.Record(k) == nullptr) continue;
            const Numbers want = Numbers::Of(k, static_cast<char*>(start.Record(k)));
            const Numbers got = Numbers::Of(k, static_cast<char*>(two.Record(k)));
            ASSERT_EQ(got.values.size(), want.values.size()) << "kind " << k;
            for (size_t v = 0; v < want.values.size(); ++v)
                EXPECT_TRUE(near(got.values[v], want.values[v]))
                    << "kind " << k << " value " << v << ": " << got.values[v] << " against " << want.values[v];
        }
        // The table points into the three buffers of this round, which end with it.
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
    }
}

}  // namespace
