// Recentring the drawing: every figure and element moves by the one shift
// that brings the centre of the drawing's extent to the origin.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace viewset_test {
namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using zemfile_test::AppendToStore;

// The store's protected records by index.
class StoreView : public CDisplayList {
public:
    // The qualified name reaches the store's own GetLine, so that the test reads store records by
    // zero-based index and not the converted lines of the display list. A read that worked returns
    // 1.
    int StoreLine(int32_t i, LINE* out) { return CSingleList::GetLine(i, out); }
};

class RecentreTest : public ViewTest {
protected:
    // The shift that centres the drawing as it is now.
    static DPT ShiftNow() {
        DPT lo{}, hi{};
        CZemFile().GetOutsideRect(&lo, &hi);
        // The shift is the negated midpoint: an extent from (0, 0) to (254, 10) gives (-127, -5).
        // Tests must take it before AjustCenter, because afterwards the midpoint is near the
        // origin and the result near zero.
        return DPT{0.0 - (lo.x + hi.x) / 2.0, 0.0 - (lo.y + hi.y) / 2.0};
    }
    static void ExpectMoved(const DPT& after, const DPT& before, const DPT& d) {
        EXPECT_NEAR(after.x, before.x + d.x, 1e-9);
        EXPECT_NEAR(after.y, before.y + d.y, 1e-9);
    }
};

// The query's return value matters as well as the two corners: 0 means the list gave no extent,
// and the corners are then not compared.
struct Extent {
    const char* list;
    std::function<int(DPT*, DPT*)> of;
};

// A list's extent query, open to the test.
template <typename List>
struct Opened : List {
    using List::GetOutsideRect;
};

// Each call makes a new list object, so the query sees the drawing only through the static data of
// the list class. Opened is needed because the test calls GetOutsideRect from outside the class.
template <typename List>
Extent Of(const char* list) {
    return {list, [](DPT* a, DPT* b) { return Opened<List>().GetOutsideRect(a, b); }};
}

TEST_F(RecentreTest, EveryListMovesByTheShiftThatCentresTheDrawing) {
    // The figures must exist before the first extents are read, since every later check compares
    // against those readings.
    BuildEveryKind();
    const std::vector<Extent> extents = {
        {"store", [&](DPT* a, DPT* b) { return file.StoreExtent(a, b); }},
        Of<CStreetList>("grids"),
        Of<CObjectList>("blocks"),
        Of<CHatchingList>("hatchings"),
        Of<CWallList>("walls"),
        Of<CPillarList>("pillars"),
        Of<CArcObjList>("fittings"),
        Of<COpenwallList>("openings"),
        Of<CSteelList>("steel"),
        Of<CSignList>("signs"),
        Of<CMeasureList>("dimensions"),
        Of<CMtextList>("multi-line texts"),
        Of<CStairList>("stairs"),
        Of<CKutaiList>("bodies"),
        Of<CBitmapList>("bitmaps"),
        Of<CSplineList>("splines"),
        Of<CPolyList>("polylines"),
        Of<CLabelList>("labels"),
        Of<CBalloonList>("balloons"),
        Of<CIsoLineList>("contours"),
        Of<CSurveyPtList>("surveys"),
        Of<CCrossList>("cross-sections"),
        Of<CSheetFrameList>("paper frame"),
        Of<CRebarList>("bars"),
        Of<CRebarDimList>("bar dimensions"),
        Of<CRebarMarkList>("bar marks"),
        Of<CClosoidList>("clothoids"),
        Of<CRouteList>("roads"),
    };
    std::vector<DPT> lows(extents.size()), highs(extents.size());
    std::vector<int> found(extents.size());
    // The return codes are kept beside the corners, so that a list which gains or loses its extent
    // through the move fails even before its coordinates are compared.
    for (size_t i = 0; i < extents.size(); ++i) found[i] = extents[i].of(&lows[i], &highs[i]);
    const DPT d = ShiftNow();
    // With a shift near zero a list left behind would pass every comparison below, so the test
    // insists on a large one.
    ASSERT_GT(std::hypot(d.x, d.y), 100.0);
    // Copies, not references: AjustCenter works on these same arrays, and a reference would show
    // the value after the move on both sides of the comparison.
    const LINE masterLine = CObjectList::master[0].lines[0];
    const DPT placed = CObjectList::insert[1].head.point;
    std::vector<int32_t> ids;
    StoreView store;
    for (int32_t i = 0; i < zemfile_test::kSingleLinesBuilt; ++i) {
        LINE l{};
        ASSERT_EQ(store.StoreLine(i, &l), 1);
        ids.push_back(l.header.id);
    }

    ASSERT_EQ(view.AjustCenter(), 1);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    for (size_t i = 0; i < extents.size(); ++i) {
        SCOPED_TRACE(extents[i].list);
        DPT lo{}, hi{};
        // The same code as before the move is required first; an ASSERT here ends the test rather
        // than comparing corners that were never filled.
        ASSERT_EQ(extents[i].of(&lo, &hi), found[i]);
        if (found[i] == 0) continue;  // a list without an extent of its own
        ExpectMoved(lo, lows[i], d);
        ExpectMoved(hi, highs[i], d);
    }
    // Ids, counts and order stay; masters keep their own coordinates.
    for (int32_t i = 0; i < zemfile_test::kSingleLinesBuilt; ++i) {
        LINE l{};
        ASSERT_EQ(store.StoreLine(i, &l), 1);
        // The unary plus makes a temporary of the field. The records are packed, and the gtest
        // macros take their arguments by reference, which cannot bind to a packed member.
        EXPECT_EQ(+l.header.id, ids[static_cast<size_t>(i)]);
        EXPECT_NEAR(+l.x1, i + d.x, 1e-9);
    }
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], zemfile_test::kSingleLinesBuilt);
    EXPECT_EQ(std::memcmp(&CObjectList::master[0].lines[0], &masterLine, sizeof masterLine), 0);
    ExpectMoved(CObjectList::insert[1].head.point, placed, d);

    // The display list is rebuilt and the view window asked to repaint.
    const std::vector<WindowRequest> requests = WindowRequests();
    // One repaint for the whole operation, however many lists were moved.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, WindowRequest::Kind::kInvalidate);
    EXPECT_EQ(requests[0].window, kViewWindow);
    EXPECT_EQ(requests[0].rect.right, 800);
    EXPECT_EQ(requests[0].flag, TRUE);

    // Centred now: a second run hardly moves anything.
    const DPT again = ShiftNow();
    EXPECT_NEAR(again.x, 0.0, 1e-6);
    EXPECT_NEAR(again.y, 0.0, 1e-6);
}

TEST_F(RecentreTest, TheStorePagesEachKindBackInPlace) {
    // The counts lie around the store's window of 100 records: empty, a single record, exactly one
    // window, one record over, two full windows, and two and a half.
    for (int32_t count : {0, 1, 100, 101, 200, 250}) {
        SCOPED_TRACE(count);
        std::vector<LINE> lines;
        for (int32_t i = 0; i < count; ++i) {
            LINE l = MakeLine(0, i, 0, i + 5, 10);
            // An id that differs from the index shows a record that came back under another
            // position or in another page.
            l.header.id = 1000 + i;
            lines.push_back(l);
        }
        // The count checked after the move is that of this round alone, not a running sum, so each
        // round must replace the lines of the round before.
        AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                      [&] { file.EofLine(); });
        // A second kind is stored beside the lines, and with a count of 0 it is the only figure
        // that gives the drawing an extent.
        const std::vector<CIRL> circles = {MakeCircle(0, 0, 0, 1)};
        AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { file.SaveCircle(n, r); },
                      [&] { file.EofCircle(); });
        const DPT d = ShiftNow();
        ASSERT_EQ(view.AjustCenter(), 1);
        EXPECT_EQ(CSingleList::PagingFailed(), 0);
        ASSERT_EQ(CSingleList::data.pos.count[kSingleLines], count);
        StoreView store;
        for (int32_t i = 0; i < count; ++i) {
            LINE l{};
            ASSERT_EQ(store.StoreLine(i, &l), 1);
            EXPECT_EQ(+l.header.id, 1000 + i);
            // One coordinate from each end of the line is checked, so a move that reached only the
            // first point would fail.
            EXPECT_NEAR(+l.x1, i + d.x, 1e-9);
            EXPECT_NEAR(+l.y2, 10 + d.y, 1e-9);
        }
    }
}

TEST_F(RecentreTest, AStoreThatCannotPageSaysSoAndMovesNoRecordTwice) {
    std::vector<LINE> lines;
    for (int32_t i = 0; i < 250; ++i) lines.push_back(MakeLine(0, i, 0, i + 5, 10));
    AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                  [&] { file.EofLine(); });
    // Taken while paging still works, because 250 lines do not fit the window and the extent needs
    // them all.
    const DPT d = ShiftNow();
    // A plain file where the TEMP folder was: no spill file opens.
    std::string temp;
    ASSERT_TRUE(HomePath("TEMP", &temp));
    // The folder is renamed, not deleted, so that whatever was spilled into it is there again when
    // the records are read back.
    ASSERT_EQ(std::rename(temp.c_str(), (temp + ".away").c_str()), 0);
    { CFile blocker(temp.c_str(), CFile::modeCreate | CFile::modeWrite); }
    // The call still returns 1; the failure shows only in PagingFailed. Both checks are EXPECT,
    // since a failing ASSERT would leave the test with TEMP still replaced by a plain file.
    EXPECT_EQ(view.AjustCenter(), 1);
    EXPECT_EQ(CSingleList::PagingFailed(), 1);
    // The plain file has to go first, as the folder cannot take its name back while the file holds
    // it.
    std::remove(temp.c_str());
    ASSERT_EQ(std::rename((temp + ".away").c_str(), temp.c_str()), 0);

    CSingleList::ClearPagingFailed();
    ASSERT_EQ(CSingleList::data.pos.count[kSingleLines], 250);
    StoreView store;
    for (int32_t i = 0; i < 250; ++i) {
        LINE l{};
        ASSERT_EQ(store.StoreLine(i, &l), 1);
        const double x = l.x1;
        EXPECT_TRUE(std::fabs(x - i) < 1e-9 || std::fabs(x - (i + d.x)) < 1e-9) << i << ": " << x;
    }
}

TEST_F(RecentreTest, SurveyPointsMoveInTheirOwnUnitWithTheirFigures) {
    auto survey = [](uint8_t options, DPT point, double figureX) {
        PT_SRV p{};
        std::strcpy(p.name, "P");
        p.position = point;
        p.anchor = point;
        SRV_FIG f{};
        f.position = {figureX, 0};
        f.line_count = 1;
        f.lines[0] = MakeLine(0, figureX - 5, 0, figureX + 5, 0);
        SURVEY s{};
        s.head.options = options;
        s.head.point_count = 1;
        // The point and figure are locals of the lambda, while the checks read them after it has
        // returned, so the list has to keep copies of its own.
        s.points = &p;
        s.figures = &f;
        // A failed ASSERT leaves only the lambda, which must return nothing for the macro to
        // compile; the test itself would go on.
        ASSERT_EQ(CSurveyPtList().MakeSurvey(&s), 1);
    };
    // In both surveys the point and its figure lie at the same place: 0.4 in metres is 400 in
    // drawing units. Only the unit of the point entries differs.
    survey(0x00, DPT{0.4, 0.0}, 400);     // entries in metres
    survey(0x10, DPT{1000, 0.0}, 1000);  // entries in drawing units
    const DPT d = ShiftNow();
    ASSERT_NE(d.x, 0.0);
    ASSERT_EQ(view.AjustCenter(), 1);

    const SURVEY& metres = CSurveyPtList::data[0];
    // The shift is in drawing units and is divided by 1000 for a point held in metres. A shift of
    // -700 takes 0.4 to -0.3, which still matches its figure at -300. The tolerance is scaled by
    // the same factor.
    EXPECT_NEAR(+metres.points[0].position.x, 0.4 + d.x / 1000, 1e-12);
    EXPECT_NEAR(+metres.points[0].anchor.y, d.y / 1000, 1e-12);
    EXPECT_NEAR(+metres.figures[0].position.x, 400 + d.x, 1e-9);
    EXPECT_NEAR(+metres.figures[0].lines[0].x1, 395 + d.x, 1e-9);
    const SURVEY& units = CSurveyPtList::data[1];
    EXPECT_NEAR(+units.points[0].position.x, 1000 + d.x, 1e-9);
    EXPECT_NEAR(+units.figures[0].lines[0].x2, 1005 + d.x, 1e-9);
}

TEST_F(RecentreTest, FramesFollowTheirLayoutAndUnusedBlocksStay) {
    BuildEveryKind();
    // A wall made from an arc frame, a circular pillar, and a cross-section
    // with a block in use and one not in use.
    WALL& wall = CWallList::data[0];
    wall.circle_count = 1;
    wall.circles[0] = MakeCircle(0, 5, 300, 3);
    for (GUIDE_SIDE& side : wall.frame) {
        // The side held another layout until now, so its old bytes are wiped before the arc parts
        // are filled in.
        std::memset(&side, 0, sizeof side);
        side.arc.faces[0] = MakeCircle(0, 5, 290, 9);
        side.arc.faces[1] = MakeCircle(0, 5, 290, 11);
        side.arc.caps[0] = MakeLine(0, 0, 0, 1, 1);
        side.arc.caps[1] = MakeLine(0, 2, 2, 3, 3);
    }
    PILLAR& pillar = CPillarList::data[0];
    pillar.circle_count = 1;
    for (PILLAR_SIDE& half : pillar.outline) {
        std::memset(&half, 0, sizeof half);
        half.circle = MakeCircle(0, 200, 200, 5);
    }
    // The blocks will point straight at these stack arrays, which lets the checks at the end read
    // the moved lines without going through the list.
    LINE used[1] = {MakeLine(0, 10, 900, 20, 900)};
    LINE unused[1] = {MakeLine(0, 30, 900, 40, 900)};
    SECTION& section = CCrossList::data[0];
    section.blocks[0] = PROFILE_BLOCK{1, "used", 1, 0, used, nullptr};
    section.blocks[1] = PROFILE_BLOCK{0, "unused", 1, 0, unused, nullptr};
    // The list owns the arrays of its blocks: these go back before it is emptied.
    struct Unhook {
        SECTION& s;
        // Declared after the arrays, the guard is destroyed before them, and it also runs when an
        // ASSERT returns early. Without it the list would later free stack memory.
        ~Unhook() { std::memset(s.blocks, 0, 2 * sizeof s.blocks[0]); }
    } unhook{section};
    const GUIDE_SIDE sideBefore = wall.frame[1];
    const DPT d = ShiftNow();
    ASSERT_EQ(view.AjustCenter(), 1);

    const ARC_SIDE& side = wall.frame[1].arc;
    EXPECT_NEAR(+side.faces[1].x, 5 + d.x, 1e-9);
    // A tolerance of 0: a move must leave the radius exactly as it was.
    EXPECT_NEAR(+side.faces[1].radius, 11, 0);
    EXPECT_NEAR(+side.caps[1].y2, 3 + d.y, 1e-9);
    // The arc layout covers only the front of a GUIDE_SIDE. The bytes behind it must stay as they
    // were, which fails if the side is moved as though it held the other layout.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&wall.frame[1]) + sizeof(ARC_SIDE),
                          reinterpret_cast<const uint8_t*>(&sideBefore) + sizeof(ARC_SIDE),
                          sizeof(GUIDE_SIDE) - sizeof(ARC_SIDE)),
              0);
    // The second half is checked, so that moving only the first one does not pass.
    EXPECT_NEAR(+pillar.outline[1].circle.y, 200 + d.y, 1e-9);
    EXPECT_NEAR(+used[0].x1, 10 + d.x, 1e-9);
    // Compared exactly, since a block not in use must not be touched at all.
    EXPECT_EQ(+unused[0].x1, 30);
}

TEST_F(RecentreTest, AnEmptyDrawingStaysAndIsRepainted) {
    ASSERT_EQ(view.AjustCenter(), 1);
    for (int k = 0; k < kSingleKinds; ++k) EXPECT_EQ(CSingleList::data.pos.count[k], 0);
    // With no figure to move, the window is still asked to repaint once.
    EXPECT_EQ(WindowRequests().size(), 1u);
}

}  // namespace
}  // namespace viewset_test
