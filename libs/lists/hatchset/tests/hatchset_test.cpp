// The hatching store: appends and their ids, deletes with the erase on
// screen, the edits of single pattern figures, and the rectangle, group and
// extent questions.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "hatch_fixture.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

using hatchtest::Hatching;
using hatchtest::HatchingProbe;
using hatchtest::MakeCircle;
using hatchtest::MakeEllipse;
using hatchtest::MakeLine;
using hatchtest::MakePoint;
using hatchtest::SmallHatching;

// The counts of a packed record, by value.
int32_t CountPoints(const HATCH& h) { return h.point_count; }
// Plain functions rather than field accesses, so that the table of the remove test can hold them
// as pointers.
int32_t CountLines(const HATCH& h) { return h.line_count; }
int32_t CountCircles(const HATCH& h) { return h.circle_count; }
int32_t CountEllipses(const HATCH& h) { return h.ellipse_count; }

// Frees the six arrays of a record the list has let go of. Calling it for a record still stored
// would free the arrays a second time when the list releases them.
void ReleaseArrays(const HATCH& h) {
    delete[] h.boundary_lines;
    delete[] h.boundary_circles;
    delete[] h.points;
    delete[] h.lines;
    delete[] h.circles;
    delete[] h.ellipses;
}

constexpr double kPi = 3.1415926535898;

class HatchingListTest : public ::testing::Test {
protected:
    // The records live in static members, so what an earlier test stored would still be there. The
    // list is emptied before a test as well as after it.
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override {
        // The surface is a member of the fixture and dies with it, so the window must be unbound
        // first.
        StopRecording();
        list.FreeMemory();
    }

    // Takes the hatching by value: the ids that MakeHatching writes into the given figures land in
    // this copy, and a test can append the same Hatching again. The tick count is fixed for the
    // call, which makes the ids predictable. A failed ASSERT leaves this helper but not the
    // calling test.
    void Append(Hatching h, DWORD ticks = 1000) {
        ScopedTickCount clock(ticks);
        HATCH record = h.Record();
        ASSERT_EQ(list.MakeHatching(&record), 1);
    }

    // Binds a recording surface to the drawing window.
    CRecordingSurface& Record() {
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        return surface;
    }
    void StopRecording() { listcommon::testing::BindDrawingWindow(kWindow, nullptr); }

    // Refers to the slot itself, without a range check. After a delete the same reference may show
    // another hatching, and growth of the array can leave it dangling.
    static const HATCH& At(long i) { return CHatchingList::data[i]; }

    static constexpr HWND kWindow = 5117;
    CRecordingSurface surface{800, 600};
    HatchingProbe list;
};

// ---------------------------------------------------------------- appends

TEST_F(HatchingListTest, AppendNumbersEachPatternKindFromTheTickCount) {
    Hatching h = SmallHatching();
    h.points.push_back(MakePoint(0, 6, 6));
    h.lines.push_back(MakeLine(0, 1, 1, 2, 2));
    h.lines.push_back(MakeLine(0, 1, 2, 2, 3));
    HATCH record = h.Record();
    {
        ScopedTickCount clock(5000);
        ASSERT_EQ(list.MakeHatching(&record), 1);
    }
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& stored = At(0);
    // The new ids are written into the caller's figures as well as into the stored copies, so both
    // records must pass the same checks.
    for (const HATCH* r : {static_cast<const HATCH*>(&record), &stored}) {
        SCOPED_TRACE(r == &record ? "the caller's figures" : "the stored figures");
        // The unary plus makes a temporary copy of the field. EXPECT_EQ takes its arguments by
        // reference, and a reference must not be bound to a field of a packed record.
        EXPECT_EQ(+r->points[0].header.id, 5000);
        EXPECT_EQ(+r->points[1].header.id, 5001);
        // Numbering starts again at 5000 for each kind, so a point and a line may share an id. An
        // id identifies a figure only together with its kind.
        EXPECT_EQ(+r->lines[0].header.id, 5000);
        EXPECT_EQ(+r->lines[2].header.id, 5002);
        EXPECT_EQ(+r->circles[0].header.id, 5000);
        EXPECT_EQ(+r->ellipses[0].header.id, 5000);
        EXPECT_EQ(+r->points[1].header.flag, CHatchingList::kKindCode);
        EXPECT_EQ(+r->lines[2].header.flag, CHatchingList::kKindCode);
        EXPECT_EQ(+r->circles[0].header.flag, CHatchingList::kKindCode);
        EXPECT_EQ(+r->ellipses[0].header.flag, CHatchingList::kKindCode);
        EXPECT_EQ(+r->boundary_lines[0].header.id, 77) << "the boundary keeps the caller's headers";
        EXPECT_EQ(+r->boundary_lines[0].header.flag, 0);
    }
    EXPECT_NE(+stored.lines, +record.lines) << "the list holds its own copies";
    EXPECT_EQ(+stored.head.option, 7);
    EXPECT_STREQ(stored.head.text, "ANSI31");
    EXPECT_EQ(+stored.loops.loop_count, 1);
    EXPECT_EQ(+stored.boundary_lines[2].x1, 10);
}

TEST_F(HatchingListTest, IdsAddTheFirstPatternLineAndCircleOfEveryStoredHatching) {
    Hatching seeded = SmallHatching(10.4, 20.3);   // line: cutup(30.7) = 31
    seeded.circles = {MakeCircle(0, 1.5, 1, 2)};  // circle: cutup(2.5) = 3
    Hatching pointsOnly = SmallHatching();
    pointsOnly.lines.clear();
    pointsOnly.circles.clear();

    Append(seeded, 1000);
    Append(pointsOnly, 2000);
    // 2000 + 31 for the first line + 3 for the first circle. The seed comes from the hatchings
    // stored before the append, which is why the first one started at its bare tick count.
    EXPECT_EQ(+At(1).points[0].header.id, 2034);
    Append(pointsOnly, 3000);
    EXPECT_EQ(+At(2).points[0].header.id, 3034) << "hatchings without pattern lines or circles add nothing";

    // The last of the three hatchings moves into slot 0, so the next append lands in slot 2 again.
    // With the seeded hatching gone its 34 must leave the sum.
    ASSERT_EQ(list.Delete(0), 1);
    Append(pointsOnly, 4000);
    EXPECT_EQ(+At(2).points[0].header.id, 4000) << "a deleted hatching no longer adds its seed";

    // Other code may empty the list by setting No to 0; the arrays of the
    // records it drops are then its own to release.
    Append(seeded, 5000);
    // Copies the records, array pointers included, before No is reset, because the next append
    // writes over slot 0.
    const std::vector<HATCH> dropped(CHatchingList::data, CHatchingList::data + CHatchingList::No);
    CHatchingList::No = 0;
    Append(pointsOnly, 6000);
    // The dropped records still include a seeded hatching. An id of 6034 would mean that its seed
    // had survived the reset of No.
    EXPECT_EQ(+At(0).points[0].header.id, 6000);
    // Here the test owns these arrays, since the list does not free what lies beyond No. Freeing
    // them in both places would be a double delete.
    for (const HATCH& h : dropped) ReleaseArrays(h);
}

TEST_F(HatchingListTest, EditsOfTheSeedFiguresMoveLaterIds) {
    Append(SmallHatching(10.4, 20.3), 1000);  // 31 + cutup(4 + 6) = 41
    LINE moved = MakeLine(0, 1, 1, 5, 5);
    // Moving the first line to (1, 1) changes its part from 31 to cutup(1 + 1) = 2, while the
    // circle keeps its 10. The next append at 2000 therefore starts at 2012.
    ASSERT_EQ(list.Modify(0, At(0).lines[0].header.id, &moved), 1);  // 2 + 10
    Hatching later = SmallHatching();
    later.lines.clear();
    later.circles.clear();
    Append(later, 2000);
    EXPECT_EQ(+At(1).points[0].header.id, 2012);
}

TEST_F(HatchingListTest, UnsoundHatchingsAreRefused) {
    struct Case {
        const char* name;
        void (*spoil)(HATCH*);
    } const cases[] = {
        {"a negative point count", [](HATCH* h) { h->point_count = -1; }},
        {"a negative boundary count", [](HATCH* h) { h->boundary_circle_count = -3; }},
        {"lines counted without an array", [](HATCH* h) { h->lines = nullptr; }},
        {"ellipses counted without an array", [](HATCH* h) { h->ellipses = nullptr; }},
    };
    // One sound hatching is stored first, so that No staying at 1 shows a refusal that neither
    // adds nor loses a record.
    Append(SmallHatching());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hatching h = SmallHatching();
        HATCH record = h.Record();
        // The record is spoiled after it is built, so the vectors in h stay sound and can be
        // checked below for ids written too early.
        c.spoil(&record);
        EXPECT_EQ(list.MakeHatching(&record), 0);
        EXPECT_EQ(CHatchingList::No, 1);
        // The checks have to come before the numbering, or a refused hatching would already have
        // changed the caller's figures.
        EXPECT_EQ(+h.points[0].header.id, 0) << "the caller's figures are not numbered";
    }
    EXPECT_EQ(list.MakeHatching(nullptr), 0);
}

TEST_F(HatchingListTest, GrowthKeepsEveryHatchingWithItsOwnArrays) {
    std::vector<const LINE*> arrays;
    for (int k = 0; k < 250; ++k) {
        // The index serves as the x of the first pattern line, which marks the hatching so that it
        // can be recognised after the array has grown.
        Append(SmallHatching(k, 0), 1000 + k);
        arrays.push_back(+At(k).lines);
    }
    ASSERT_EQ(CHatchingList::No, 250);
    for (int k = 0; k < 250; ++k) {
        // Comparing addresses shows that growth hands over the pointers. A deep copy would give
        // equal figures at other addresses.
        EXPECT_EQ(+At(k).lines, arrays[static_cast<size_t>(k)]) << "arrays move with their records, uncopied";
        EXPECT_EQ(+At(k).lines[0].x1, k);
    }
}

// ---------------------------------------------------------------- delete

TEST_F(HatchingListTest, DeleteMovesTheLastHatchingIntoTheFreedSlot) {
    struct Case {
        const char* name;
        int count;
        long index;
        int answer;
        int left;
        // Tells which hatching ended up in slot 0, as hatching k has its first line at x = k.
        // Deleting index 0 of three leaves 2 there, because the last one fills the gap.
        double firstLineX;  // of slot 0 afterwards
    } const cases[] = {
        {"the only one", 1, 0, 1, 0, 0},      {"the last of three", 3, 2, 1, 2, 0},
        {"the first of three", 3, 0, 1, 2, 2}, {"index No", 3, 3, 0, 3, 0},
        {"index -1", 3, -1, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty list, so the indexes and counts in the table hold
        // whatever the case before left behind.
        list.FreeMemory();
        for (int k = 0; k < c.count; ++k) Append(SmallHatching(k, 0));
        EXPECT_EQ(list.Delete(c.index), c.answer);
        ASSERT_EQ(CHatchingList::No, c.left);
        if (c.left == 0) {
            EXPECT_EQ(CHatchingList::data, nullptr) << "deleting the only hatching releases the array";
        } else {
            EXPECT_EQ(+At(0).lines[0].x1, c.firstLineX);
        }
    }
}

TEST_F(HatchingListTest, DeleteErasesThePatternFiguresOnlyInTheBackgroundColour) {
    Append(SmallHatching());
    // What the pattern figures alone draw.
    std::vector<CRecordingSurface::Primitive> pattern;
    {
        // Draws the four pattern figures by the same conversion and drawing classes to learn how
        // many primitives they make. The erase must then produce the same number, which leaves no
        // room for boundary lines.
        CRecordingSurface& s = Record();
        CZemInfo zem;
        CClientDC dc(kWindow);
        // CDraw works through a pointer to the device context, so dc is declared first and
        // outlives it.
        CDraw draw(&dc);
        PTDT p;
        LINE l;
        CIRL c;
        DAEN e;
        zem.BasToDspPoint(&At(0).points[0], &p);
        zem.BasToDspLine(&At(0).lines[0], &l);
        zem.BasToDspCircle(&At(0).circles[0], &c);
        zem.BasToDspEllipse(&At(0).ellipses[0], &e);
        draw.Point(&p);
        draw.Line(&l);
        draw.Circle(&c);
        draw.Ellipse(&e);
        pattern = s.Log();
        // The log is copied into pattern before it is cleared, and the clearing lets the checks
        // below see just what Delete draws.
        s.Clear();
    }
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(surface.Log().size(), pattern.size()) << "the boundary is not erased";
    for (const auto& drawn : surface.Log()) EXPECT_EQ(+drawn.colour, CDraw::BkColor);
}

TEST_F(HatchingListTest, DeletingASolidFillErasesOnePolygonThroughItsPoints) {
    Hatching solid = SmallHatching();
    solid.head.pattern = kHatchSolidFill;
    // The hatching keeps its pattern line, circle and ellipse beside these four corners, so a
    // single logged primitive proves that they were passed over.
    solid.points = {MakePoint(0, 1, 1), MakePoint(0, 9, 1), MakePoint(0, 9, 9), MakePoint(0, 1, 9)};
    Append(solid);
    Record();
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(surface.Log().size(), 1u) << "pattern lines, circles and ellipses are not drawn";
    const auto& polygon = surface.Log()[0];
    EXPECT_EQ(polygon.kind, CRecordingSurface::Kind::Polygon);
    EXPECT_EQ(+polygon.points.size(), 4u);
    EXPECT_EQ(+polygon.fill, CDraw::BkColor);
}

// ---------------------------------------------------------------- remove

TEST_F(HatchingListTest, RemoveFindsThePatternFigureByItsGeometry) {
    // Each case looks for a figure by geometry, so the ids and groups given do not matter. A point
    // 0.05 away still matches and one 0.1 away does not, and a line matches with its ends swapped.
    struct Case {
        const char* name;
        int (*remove)(HatchingProbe&, int);
        int answer;
        int32_t (*count)(const HATCH&);
        int32_t left;
    } const cases[] = {
        {"a point 0.05 away", [](HatchingProbe& l, int i) { PTDT p = MakePoint(0, 5.05, 5); return l.Remove(i, &p); },
         1, CountPoints, 1},
        {"a point 0.1 away", [](HatchingProbe& l, int i) { PTDT p = MakePoint(0, 5.1, 5); return l.Remove(i, &p); },
         0, CountPoints, 2},
        {"a line end to end", [](HatchingProbe& l, int i) { LINE p = MakeLine(3, 8, 8, 2, 3); return l.Remove(i, &p); },
         1, CountLines, 1},
        {"another line", [](HatchingProbe& l, int i) { LINE p = MakeLine(0, 8, 8, 2, 4); return l.Remove(i, &p); },
         0, CountLines, 2},
        {"the circle", [](HatchingProbe& l, int i) { CIRL p = MakeCircle(0, 4, 6, 1); return l.Remove(i, &p); },
         1, CountCircles, 1},
        {"the ellipse", [](HatchingProbe& l, int i) { DAEN p = MakeEllipse(0, 6, 4, 2, 1); return l.Remove(i, &p); },
         1, CountEllipses, 1},
        {"a boundary line", [](HatchingProbe& l, int i) { LINE p = MakeLine(0, 0, 0, 10, 0); return l.Remove(i, &p); },
         0, CountLines, 2},
        {"an index out of range",
         [](HatchingProbe& l, int) { PTDT p = MakePoint(0, 5, 5); return l.Remove(1, &p); }, 0,
         CountPoints, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        Hatching h = SmallHatching();
        // A second figure of each kind makes the counts telling: one left means that exactly one
        // was removed, two that nothing was.
        h.points.push_back(MakePoint(0, 7, 7));
        h.lines.push_back(MakeLine(0, 1, 1, 1, 9));
        h.circles.push_back(MakeCircle(0, 3, 3, 0.5));
        h.ellipses.push_back(MakeEllipse(0, 2, 2, 1, 0.5));
        Append(h);
        EXPECT_EQ(c.remove(list, 0), c.answer);
        EXPECT_EQ(c.count(At(0)), c.left);
    }
    // The removed figure's slot takes the kind's last figure.
    list.FreeMemory();
    Hatching h = SmallHatching();
    h.points.push_back(MakePoint(0, 7, 7));
    Append(h);
    PTDT p = MakePoint(0, 5, 5);
    ASSERT_EQ(list.Remove(0, &p), 1);
    // The point at (7, 7) has moved from slot 1 into slot 0, so positions of figures within a
    // hatching do not survive a removal.
    EXPECT_EQ(+At(0).points[0].x, 7);
}

TEST_F(HatchingListTest, RemoveErasesTheFigureInTheBackgroundColour) {
    Append(SmallHatching());
    Record();
    LINE missing = MakeLine(0, 50, 50, 60, 60);
    EXPECT_EQ(list.Remove(0, &missing), 0);
    // The search has to succeed before anything is drawn. A miss leaves the screen alone.
    EXPECT_TRUE(surface.Log().empty());
    DAEN ellipse = MakeEllipse(0, 6, 4, 2, 1);
    ASSERT_EQ(list.Remove(0, &ellipse), 1);
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& drawn : surface.Log()) EXPECT_EQ(+drawn.colour, CDraw::BkColor);
}

// ---------------------------------------------------------------- modify

TEST_F(HatchingListTest, ModifyChangesOnlyTheGeometry) {
    Append(SmallHatching());
    const HATCH& h = At(0);
    const int id = h.lines[0].header.id;
    // The group, id, colour and layer given here all differ from the stored ones, so copying the
    // whole figure instead of its coordinates would show in the checks below.
    LINE given = MakeLine(2, 20, 30, 40, 50);
    given.header.id = 999;
    given.header.colour = 0x0000FF;
    given.header.layer = 9;
    ASSERT_EQ(list.Modify(0, id, &given), 1);
    EXPECT_EQ(+h.lines[0].x1, 20);
    EXPECT_EQ(+h.lines[0].y2, 50);
    EXPECT_EQ(+h.lines[0].header.id, id);
    EXPECT_EQ(+h.lines[0].header.flag, CHatchingList::kKindCode);
    EXPECT_EQ(+h.lines[0].header.colour, 0);
    EXPECT_EQ(+h.lines[0].header.layer, 0);
    EXPECT_EQ(+h.lines[0].header.group, 0);

    DAEN ellipse = MakeEllipse(3, 1, 2, 3, 4);
    // In a list that was empty before, the first line and the first ellipse both have id 1000. The
    // type of the pointer passed selects the kind that is searched.
    ASSERT_EQ(list.Modify(0, h.ellipses[0].header.id, &ellipse), 1);
    EXPECT_EQ(+h.ellipses[0].axis_y, 4);
    EXPECT_EQ(+h.ellipses[0].header.group, 0);

    PTDT point = MakePoint(0, 1, 1);
    // An answer of 1 says that the index was valid, not that a figure was changed. A caller who
    // needs to know must look for the id itself.
    EXPECT_EQ(list.Modify(0, id + 100, &point), 1) << "no figure with the id: nothing changes";
    EXPECT_EQ(+h.points[0].x, 5);
    EXPECT_EQ(list.Modify(1, id, &point), 0);
}

// The figure with the id is removed, its slot takes the kind's last figure, and the new ones are
// appended. With five lines, 5 - 1 + 3 = 7 remain, and a count of 0 is a plain removal that leaves
// 4.
TEST_F(HatchingListTest, ModifyWithACountReplacesOneFigureBySeveral) {
    struct Case {
        const char* name;
        int n;
        int answer;
        int32_t left;
    } const cases[] = {
        {"three new lines", 3, 1, 7},
        {"none", 0, 1, 4},
        {"a negative count", -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        Hatching h = SmallHatching();
        h.lines.clear();
        for (int k = 0; k < 5; ++k) h.lines.push_back(MakeLine(0, k, 0, k, 10));
        Append(h);
        std::vector<LINE> given;
        for (int k = 0; k < 3; ++k) {
            given.push_back(MakeLine(1, 100 + k, 0, 100 + k, 10));
            given.back().header.id = 500 + k;
        }
        // The second of five lines is replaced, not the last, so that the move of the last line
        // into the freed slot can be seen.
        const int id = At(0).lines[1].header.id;
        EXPECT_EQ(list.Modify(0, id, given.data(), c.n), c.answer);
        const HATCH& stored = At(0);
        ASSERT_EQ(+stored.line_count, c.left);
        // After a refused count the list is unchanged, so the checks on moved and new lines do not
        // apply.
        if (c.answer == 0) continue;
        EXPECT_EQ(+stored.lines[1].x1, 4) << "the former last line takes the slot";
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(+stored.lines[4 + k].x1, 100 + k);
            // Unlike an append to the list, this form does not number the figures. The caller must
            // supply ids that fit.
            EXPECT_EQ(+stored.lines[4 + k].header.id, 500 + k) << "new figures keep the headers given";
        }
    }
    // With a count of 0 a null array is accepted, and an id that no circle has still gives 1. Only
    // the index decides here, as the out-of-range call below shows.
    EXPECT_EQ(list.Modify(0, 12345, static_cast<const CIRL*>(nullptr), 0), 1);
    CIRL circle = MakeCircle(0, 1, 1, 1);
    EXPECT_EQ(list.Modify(3, 0, &circle, 1), 0);
}

// ---------------------------------------------------------------- questions

TEST_F(HatchingListTest, GroupAndLayerComeFromTheFirstPatternFigure) {
    // The flags say which kinds stay in the hatching, and group is the one expected from the first
    // kind left. The answer -999 stands for a hatching without pattern figures as well as for a
    // bad index, so it cannot tell the two apart.
    struct Case {
        const char* name;
        bool points, lines, circles, ellipses;
        int group;
    } const cases[] = {
        {"points first", true, true, true, true, 1},
        {"without points, the first line", false, true, true, true, 2},
        {"only ellipses", false, false, false, true, 3},
        {"no pattern figure", false, false, false, false, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        Hatching h = SmallHatching(2, 3, 0);
        // The headers are set before any kind is cleared, since indexing an emptied vector would
        // be undefined.
        h.points[0].header.group = 1;
        h.lines[0].header.group = 2;
        h.lines[0].header.layer = 12;
        h.ellipses[0].header.group = 3;
        if (!c.points) h.points.clear();
        if (!c.lines) h.lines.clear();
        if (!c.circles) h.circles.clear();
        if (!c.ellipses) h.ellipses.clear();
        Append(h);
        EXPECT_EQ(list.GetGroup(0), c.group);
    }
    EXPECT_EQ(list.GetGroup(1), -999);
    EXPECT_EQ(list.GetLayer(-1), -999);
    list.FreeMemory();
    Hatching h = SmallHatching();
    h.points.clear();
    h.lines[0].header.layer = 12;
    Append(h);
    EXPECT_EQ(list.GetLayer(0), 12);
}

// The point lies at (5, 5). A rectangle that starts 0.0005 beside it still hits and one 0.002 away
// does not, so the margin lies between the two. The corners may come in either order.
TEST_F(HatchingListTest, RectangleTestLooksAtThePatternOnly) {
    Append(SmallHatching());
    struct Case {
        const char* name;
        DPT c1, c2;
        int expected;
    } const cases[] = {
        {"the point 0.0005 outside", {5.0005, 4.9}, {5.2, 5}, 1},
        {"corners in any order", {5.2, 5}, {5.0005, 4.9}, 1},
        {"the point 0.002 outside", {5.002, 4.9}, {5.2, 5}, 0},
        {"the ellipse's right end", {6.99, 3.9}, {8.5, 4.1}, 1},
        {"the circle's top", {3.9, 6.9}, {4.1, 7.5}, 1},
        {"only the boundary", {-1, -1}, {0.5, 0.5}, 0},
        {"nothing", {20, 20}, {30, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsRectData(0, &c.c1, &c.c2), c.expected);
    }
    // This rectangle would take in the pattern of hatching 0, so the 0 comes from the index alone.
    const DPT a{0, 0};
    const DPT b{10, 10};
    EXPECT_EQ(list.IsRectData(1, &a, &b), 0);
}

// An arc's box is made from its end points and the extreme points it passes. From 45 to 135
// degrees on the unit circle the ends give x = -0.707 and 0.707 and y = 0.707, and the crossing at
// 90 degrees gives the top y = 1.
TEST_F(HatchingListTest, ExtentsMeasureTheBoundaryOnly) {
    struct Case {
        const char* name;
        CIRL arc;
        DPT lo, hi;
    } const cases[] = {
        {"a full circle", MakeCircle(0, 5, 6, 2), {3, 4}, {7, 8}},
        {"a quarter arc", MakeCircle(0, 5, 6, 2, 0, kPi / 2), {5, 6}, {7, 8}},
        {"an arc over the top", MakeCircle(0, 0, 0, 1, kPi / 4, 3 * kPi / 4), {-std::sqrt(0.5), std::sqrt(0.5)},
         {std::sqrt(0.5), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hatching h = SmallHatching();
        h.boundaryLines.clear();
        h.boundaryCircles = {c.arc};
        // This pattern line would stretch the box to -100..100 if it were counted.
        h.lines = {MakeLine(0, -100, -100, 100, 100)};
        HATCH record = h.Record();
        // The corners go in as zeros, yet the full circle must give a lower corner of (3, 4). What
        // the caller passes is replaced, not joined to the box.
        DPT lo{};
        DPT hi{};
        ASSERT_EQ(list.GetOutsideRect(&record, &lo, &hi), 1);
        EXPECT_NEAR(+lo.x, +c.lo.x, 1e-9);
        EXPECT_NEAR(+lo.y, +c.lo.y, 1e-9);
        EXPECT_NEAR(+hi.x, +c.hi.x, 1e-9);
        EXPECT_NEAR(+hi.y, +c.hi.y, 1e-9);
    }
    // A hatching without boundary leaves the corners as passed.
    Hatching bare = SmallHatching();
    bare.boundaryLines.clear();
    HATCH record = bare.Record();
    DPT lo{-7, -7};
    DPT hi{-7, -7};
    // The answer is 1 although nothing was measured, so a caller must set the corners beforehand
    // or check for a boundary to know whether they hold an extent.
    EXPECT_EQ(list.GetOutsideRect(&record, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, -7);
    EXPECT_EQ(+hi.y, -7);
}

TEST_F(HatchingListTest, ListExtentsJoinEveryBoundary) {
    DPT lo{-7, -7};
    DPT hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0) << "an empty list";
    EXPECT_EQ(+lo.x, -7);
    // The suffix keeps the call on the index form: a plain 0 is also a null pointer constant and
    // could match the form that takes a record.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    Hatching far = SmallHatching();
    far.boundaryLines = {MakeLine(0, 20, 30, 25, 40)};
    Hatching bare = SmallHatching();
    bare.boundaryLines.clear();
    // The hatching without boundary comes first and lo still holds -7, so the join must start from
    // the first boundary found. Otherwise -7 would end up in the result.
    Append(bare);
    Append(SmallHatching());
    Append(far);
    // The square from (0, 0) to (10, 10) and the line from (20, 30) to (25, 40) join to (0, 0) and
    // (25, 40).
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.x, 25);
    EXPECT_EQ(+hi.y, 40);
    ASSERT_EQ(list.GetOutsideRect(2L, &lo, &hi), 1);
    // The indexed form measures hatching 2 by itself, so the lower corner moves from the list's 0
    // to 20.
    EXPECT_EQ(+lo.x, 20);
    EXPECT_EQ(+hi.y, 40);
}

}  // namespace
