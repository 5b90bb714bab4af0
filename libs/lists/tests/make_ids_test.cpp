// A list's make operation hands the ids it gave back to the caller's record,
// so that a caller (a command, the commit, the undo history) knows the new
// element by them. One row per list whose caller's record carries ids: each
// is made twice from the same record, and after each make the caller's ids
// are those of the element just stored, none 0, and the second differ from
// the first (the list never keeps the ids the caller brings).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IsoLineList/IsoLineList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "listcommon/test_drawing.h"
#include "mtextset/mtextset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using Ids = std::vector<int32_t>;

// Builds a text whose id stays 0. The record starts zeroed and the copy stops one byte short of
// the field, so the text stays terminated even when a longer string is cut.
S_WORD Word(const char* text, double x, double y) {
    S_WORD w{};
    w.c1 = w.c4 = {x, y};
    w.height = w.width = 3;
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

// Writes four elements from `lines` on, each line starting where the one before it ends, so the
// outline closes. The caller must provide the room: the second outline of a pillar goes to `lines
// + 4`.
void Square(LINE* lines, double x1, double y1, double x2, double y2) {
    lines[0] = MakeLine(0, x1, y1, x2, y1);
    lines[1] = MakeLine(0, x2, y1, x2, y2);
    lines[2] = MakeLine(0, x2, y2, x1, y2);
    lines[3] = MakeLine(0, x1, y2, x1, y1);
}

// One list: `make` makes an element from the row's own caller's record;
// `caller` and `stored` read the same ids from that record and from the
// element the list stored last.
struct Row {
    // Shown in failure traces, and also the key by which the second test picks its rows: renaming
    // "grid" or "survey" would leave that test without the elements it reads.
    std::string name;
    std::function<int()> make;
    // Must list the ids in the same order and number as `stored`, because the two vectors are
    // compared whole.
    std::function<Ids()> caller;
    // Looks at slot No - 1, so it has to run after this row's make and before anything else is
    // added to the same list.
    std::function<Ids()> stored;
};

template <typename Record>
std::shared_ptr<Record> Held() {
    // The record is value-initialised, so the rows set just the fields they need. Each lambda
    // captures a copy of the pointer, which keeps the record alive after Rows() has returned and
    // lets make and caller work on the same one.
    return std::make_shared<Record>();
}

// Each call builds new caller's records but stores nothing; elements appear when a row's make
// runs. The vertex, text and pixel arrays are static because the records keep plain pointers to
// them, and the makes run after this function has ended.
std::vector<Row> Rows() {
    std::vector<Row> rows;

    auto grid = Held<STREET>();
    B_STREET& g = grid->param;
    g.mark_radius = 5;
    g.pitch_line_offset = 10;
    g.overall_line_offset = 10;
    g.x_pitch_count = 1;
    g.x_side = 956;
    g.x_pitches[0] = 1000;
    g.y_pitch_count = 1;
    g.y_side = 956;
    g.y_pitches[0] = 800;
    // Samples one id of each figure kind plus the last line's. It indexes with line_count - 1, and
    // the row leaves line_count unset, so the caller's record can be read this way after a make
    // has filled it in, not before.
    const auto gridIds = [](const STREET& s) {
        return Ids{s.points[0].header.id, s.lines[0].header.id, s.lines[s.line_count - 1].header.id,
                   s.circles[0].header.id, s.texts[0].header.id};
    };
    rows.push_back({"grid", [grid] { return CStreetList().MakeStreet(grid.get()); },
                    [grid, gridIds] { return gridIds(*grid); },
                    [gridIds] { return gridIds(CStreetList::data[CStreetList::No - 1]); }});

    // "SRC": both outline sides given; "木造構造材": one side and two diagonals.
    struct PillarLines {
        B_PILLAR param{};
        LINE lines[8]{};
        int given = 0;
    };
    // The number is how many lines the caller's array carries: 8 is two squares of four, 6 is one
    // square and two diagonals. Each pass makes its own record, so the two rows share nothing.
    for (const auto& [material, given] : {std::pair<const char*, int>{"SRC", 8}, {"木造構造材", 6}}) {
        auto p = Held<PillarLines>();
        std::strcpy(p->param.material, material);
        p->param.size_x = p->param.size_y = 10;
        // The square runs from 195 to 205, which agrees with the size of 10 set above. The second
        // one, from 194 to 206, lies 1 outside it on every side.
        Square(p->lines, 195, 195, 205, 205);
        if (given == 8) Square(p->lines + 4, 194, 194, 206, 206);
        if (given == 6) {
            p->lines[4] = MakeLine(0, 195, 195, 205, 205);
            p->lines[5] = MakeLine(0, 205, 195, 195, 205);
        }
        p->given = given;
        rows.push_back({std::string("pillar ") + (given == 8 ? "SRC" : "timber"),
                        [p] { return CPillarList().MakePillar(&p->param, p->lines); },
                        [p] {
                            Ids ids;
                            // The unary plus passes a temporary copy of the id instead of binding
                            // push_back's reference to the field itself, which a packed record
                            // would not allow.
                            for (int k = 0; k < p->given; ++k) ids.push_back(+p->lines[k].header.id);
                            return ids;
                        },
                        [p] {
                            const PILLAR& s = CPillarList::data[CPillarList::No - 1];
                            Ids ids;
                            for (int k = 0; k < 4; ++k) ids.push_back(+s.outline[0].lines[k].header.id);
                            if (p->given == 8)
                                for (int k = 0; k < 4; ++k) ids.push_back(+s.outline[1].lines[k].header.id);
                            if (p->given == 6)
                                for (int k = 8; k < 10; ++k) ids.push_back(+s.lines[k].header.id);
                            return ids;
                        }});
    }

    struct PillarCircles {
        B_PILLAR param{};
        CIRL circles[2]{};
    };
    // Passing circles instead of lines selects the other MakePillar overload. The two circles
    // share a centre and have radii 5 and 6, and each side of the stored outline keeps one of
    // them.
    auto round = Held<PillarCircles>();
    std::strcpy(round->param.material, "SRC");
    round->circles[0] = MakeCircle(0, 300, 300, 5);
    round->circles[1] = MakeCircle(0, 300, 300, 6);
    rows.push_back({"round pillar", [round] { return CPillarList().MakePillar(&round->param, round->circles); },
                    [round] { return Ids{round->circles[0].header.id, round->circles[1].header.id}; },
                    [] {
                        const PILLAR& s = CPillarList::data[CPillarList::No - 1];
                        return Ids{s.outline[0].circle.header.id, s.outline[1].circle.header.id};
                    }});

    static DPT vertices[3] = {{400, 600}, {410, 610}, {420, 600}};
    auto poly = Held<POLY>();
    poly->header.line_kind = 1;
    poly->count = 3;
    poly->points = vertices;
    rows.push_back({"polyline", [poly] { return CPolyList().MakePolyline(poly.get()); },
                    [poly] { return Ids{poly->header.id}; },
                    [] { return Ids{CPolyList::data[CPolyList::No - 1].header.id}; }});

    static char body[] = "two\r\nlines";
    auto mtext = Held<MTEXT>();
    mtext->head.header.layer = 1;
    mtext->head.c1 = {600, 520};
    mtext->head.c3 = {630, 500};
    mtext->head.height = 3;
    // The size counts the terminating zero: 3 + 2 + 5 characters and the terminator make 11 bytes.
    mtext->head.text_bytes = sizeof body;
    mtext->text = body;
    rows.push_back({"multi-line text", [mtext] { return CMtextList().MakeMtext(mtext.get()); },
                    [mtext] { return Ids{mtext->head.header.id}; },
                    [] { return Ids{CMtextList::data[CMtextList::No - 1].head.header.id}; }});

    // A clothoid without a header of its own is stored with the pen's.
    static DPT curve[3] = {{0, 1000}, {20, 1001}, {40, 1004}};
    auto clothoid = Held<CLOSOID>();
    clothoid->head.curve.parameter = 60;
    clothoid->head.curve.length = 40;
    clothoid->head.point_count = 3;
    clothoid->points = curve;
    rows.push_back({"clothoid", [clothoid] { return CClosoidList().MakeClosoid(clothoid.get()); },
                    [clothoid] { return Ids{clothoid->head.header.id}; },
                    [] { return Ids{CClosoidList::data[CClosoidList::No - 1].head.header.id}; }});

    static CONTOUR_VERTEX contourPoints[2] = {{kContourStraight, {0, 700}}, {kContourStraight, {50, 720}}};
    auto contour = Held<CONTOUR>();
    contour->head.header.line_kind = 1;
    std::strcpy(contour->head.name, "10m");
    contour->head.vertex_count = 2;
    contour->vertices = contourPoints;
    rows.push_back({"contour line", [contour] { return CIsoLineList().MakeContour(contour.get()); },
                    [contour] { return Ids{contour->head.header.id}; },
                    [] { return Ids{CIsoLineList::data[CIsoLineList::No - 1].head.header.id}; }});

    // Keeps the survey and the point and figure it refers to in one allocation, so a single shared
    // pointer holds all three alive. The survey points at its neighbours, so a copy of this struct
    // would still refer to the original's members.
    struct Survey {
        PT_SRV point{};
        SRV_FIG figure{};
        SURVEY survey{};
    };
    auto survey = Held<Survey>();
    std::strcpy(survey->point.name, "P1");
    survey->figure.position = {700, 800};
    survey->figure.line_count = 1;
    survey->figure.lines[0] = MakeLine(0, 695, 800, 705, 800);
    survey->survey.head.point_count = 1;
    survey->survey.points = &survey->point;
    survey->survey.figures = &survey->figure;
    // The survey's own id sits directly in its head, not in a figure header. The second id shows
    // that the ids of nested figures come back too, through the caller's figures pointer.
    const auto surveyIds = [](const SURVEY& s) { return Ids{s.head.id, s.figures[0].lines[0].header.id}; };
    rows.push_back({"survey", [survey] { return CSurveyPtList().MakeSurvey(&survey->survey); },
                    [survey, surveyIds] { return surveyIds(survey->survey); },
                    [surveyIds] { return surveyIds(CSurveyPtList::data[CSurveyPtList::No - 1]); }});

    // The label and the balloon rows both point at these two vertices, so changing them alters
    // both elements.
    static DPT leader[2] = {{500, 600}, {510, 610}};
    auto label = Held<LABEL>();
    label->header.line_kind = 1;
    label->leader_count = 2;
    label->leader_points = leader;
    label->text = Word("label", 511, 611);
    rows.push_back({"label", [label] { return CLabelList().MakeLabel(label.get()); },
                    [label] { return Ids{label->header.id, label->text.header.id}; },
                    [] {
                        const LABEL& s = CLabelList::data[CLabelList::No - 1];
                        return Ids{s.header.id, s.text.header.id};
                    }});

    auto balloon = Held<BALLOON>();
    balloon->header.line_kind = 1;
    balloon->leader_count = 2;
    balloon->leader_points = leader;
    balloon->circle = MakeCircle(0, 615, 615, 5);
    balloon->text = Word("1", 614, 614);
    rows.push_back({"balloon", [balloon] { return CBalloonList().MakeBalloon(balloon.get()); },
                    [balloon] { return Ids{balloon->header.id, balloon->circle.header.id, balloon->text.header.id}; },
                    [] {
                        const BALLOON& s = CBalloonList::data[CBalloonList::No - 1];
                        return Ids{s.header.id, s.circle.header.id, s.text.header.id};
                    }});

    static uint8_t pixels[16] = {};
    auto bitmap = Held<BMPDATA>();
    bitmap->corners[1] = {20, 0};
    bitmap->corners[2] = {20, 20};
    bitmap->corners[3] = {0, 20};
    bitmap->file_header.bfType = 0x4D42;
    bitmap->info_header.biSize = 40;
    bitmap->info_header.biWidth = 2;
    bitmap->info_header.biHeight = 2;
    bitmap->info_header.biPlanes = 1;
    bitmap->info_header.biBitCount = 24;
    // At 24 bits a row of two pixels takes 6 bytes, padded to 8; two rows give 16, the size of the
    // pixel array. Width, height, bit depth and array have to change together.
    bitmap->info_header.biSizeImage = 16;
    bitmap->pixels = pixels;
    rows.push_back({"bitmap", [bitmap] { return CBitmapList().MakeBitmap(bitmap.get()); },
                    [bitmap] { return Ids{bitmap->header.id}; },
                    [] { return Ids{CBitmapList::data[CBitmapList::No - 1].header.id}; }});
    return rows;
}

class MakeIdsTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(); }
    // The stores are static and outlive the fixture, so each list that a row fills is emptied
    // here. The second test counts on this: it expects its own elements from slot 0 on. A row for
    // a further list needs its line here as well.
    void TearDown() override {
        CStreetList().FreeMemory();
        CPillarList().FreeMemory();
        CPolyList().FreeMemory();
        CMtextList().FreeMemory();
        CClosoidList().FreeMemory();
        CIsoLineList().FreeMemory();
        CSurveyPtList().FreeMemory();
        CLabelList().FreeMemory();
        CBalloonList().FreeMemory();
        CBitmapList().FreeMemory();
    }
};

TEST_F(MakeIdsTest, EveryMakeWritesTheNewIdsIntoTheCallersRecord) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // A failed make ends the test here, because `stored` would otherwise read slot No - 1 of a
        // list that may be empty.
        ASSERT_EQ(row.make(), 1);
        // Taken as a copy now, since the next make overwrites the ids in the same record.
        const Ids first = row.caller();
        EXPECT_EQ(first, row.stored());
        for (int32_t id : first) EXPECT_NE(id, 0);

        // The record now carries the ids of the first element, so this make shows that ids brought
        // by the caller are replaced.
        ASSERT_EQ(row.make(), 1);
        const Ids second = row.caller();
        EXPECT_EQ(second, row.stored());
        // Ids are compared position by position, and the double bound keeps the loop inside both
        // vectors should their lengths differ.
        for (size_t k = 0; k < first.size() && k < second.size(); ++k) EXPECT_NE(second[k], first[k]) << k;
    }
}

// A stored element handed back to its list is made again as a new element
// with new ids, and keeps its own: two elements never share an id. The
// polyline store is full, so the make moves the record it copies.
TEST_F(MakeIdsTest, AStoredRecordMadeAgainKeepsItsIdsAndTheCopyGetsNewOnes) {
    static DPT vertices[2] = {{0, 0}, {10, 5}};
    POLY poly{};
    poly.count = 2;
    poly.points = vertices;
    for (int k = 0; k < 100; ++k) ASSERT_EQ(CPolyList().MakePolyline(&poly), 1);
    // Held as a number, not as a reference, because the next make may move the array.
    const int32_t kept = CPolyList::data[0].header.id;
    // The argument points into the list's own array. The make has to read the source properly even
    // though growing the array can invalidate that address.
    ASSERT_EQ(CPolyList().MakePolyline(&CPolyList::data[0]), 1);
    ASSERT_EQ(CPolyList::No, 101);
    EXPECT_EQ(int32_t{CPolyList::data[0].header.id}, kept);
    EXPECT_NE(int32_t{CPolyList::data[100].header.id}, kept);
    // Checked before the vertices are read, so that points[1] exists. Its x of 10 comes from the
    // second vertex above and shows that the vertices were copied along with the record.
    ASSERT_EQ(int32_t{CPolyList::data[100].count}, 2);
    EXPECT_EQ(CPolyList::data[100].points[1].x, 10);

    for (const Row& row : Rows()) {
        // The other rows are built but not made. These two lists were empty, so their elements
        // land in slot 0, where the code below looks for them.
        if (row.name != "grid" && row.name != "survey") continue;
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.make(), 1);
    }
    // A copy from before the second make, to compare ids with. Slot 0 must still match it
    // afterwards, while the copy in slot 1 must differ.
    auto grid = std::make_unique<STREET>(CStreetList::data[0]);
    ASSERT_EQ(CStreetList().MakeStreet(&CStreetList::data[0]), 1);
    EXPECT_EQ(int32_t{CStreetList::data[0].lines[0].header.id}, int32_t{grid->lines[0].header.id});
    EXPECT_NE(int32_t{CStreetList::data[1].lines[0].header.id}, int32_t{grid->lines[0].header.id});

    const int32_t survey = CSurveyPtList::data[0].head.id;
    ASSERT_EQ(CSurveyPtList().MakeSurvey(&CSurveyPtList::data[0]), 1);
    EXPECT_EQ(int32_t{CSurveyPtList::data[0].head.id}, survey);
    EXPECT_NE(int32_t{CSurveyPtList::data[1].head.id}, survey);
}

}  // namespace
