// A drawing of every kind the file holds, built in memory: single figures
// of the five kinds (enough lines to spill past the store's window) and one
// or two records of every element list, with figures of their own.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZemFile/ZemFile.h"
#include "listcommon/section_files.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "singleset/append_pages.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace zemfile_test {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// The store's protected appends, for building the drawing.
class DrawingFile : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
    int StoreExtent(DPT* lo, DPT* hi) { return CSingleList::GetOutsideRect(lo, hi); }
};

// Store windows of 100 records: 250 lines spill.
constexpr int32_t kWindow = 100;
constexpr int32_t kSingleLinesBuilt = 250;

inline S_WORD Word(const char* text, double x, double y) {
    S_WORD w{};
    w.header.group = 0;
    w.header.layer = 1;
    w.c1 = {x, y + 3};
    w.c2 = {x + 3.0 * static_cast<double>(std::strlen(text)), y + 3};
    w.c3 = {w.c2.x, y};
    w.c4 = {x, y};
    w.height = 3;
    w.width = 3;
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

inline TEXT Item(const char* text, double x, double y) {
    const S_WORD w = Word(text, x, y);
    TEXT t{};
    std::memcpy(&t, &w, offsetof(TEXT, text));
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// Appends `records` to an empty kind of the store by the append protocol.
template <typename Record, typename Save, typename Eof>
void AppendToStore(int kind, const std::vector<Record>& records, Save save, Eof eof) {
    AppendKindByPages(kind, records, save, eof);
}

inline void BuildSingleFigures(DrawingFile& file) {
    std::vector<PTDT> points(3);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].header.line_kind = 1;
        points[i].x = 5.0 * i;
        points[i].y = -7;
        points[i].size = 1;
    }
    std::vector<LINE> lines;
    for (int i = 0; i < kSingleLinesBuilt; ++i) lines.push_back(MakeLine(0, i, 0, i + 5, 10));
    std::vector<CIRL> circles = {MakeCircle(0, 20, 20, 5), MakeCircle(0, -30, 40, 2, 0, 1.5)};
    std::vector<DAEN> ellipses(1);
    ellipses[0].header.line_kind = 1;
    ellipses[0].x = 60;
    ellipses[0].y = 60;
    ellipses[0].axis_x = 10;
    ellipses[0].axis_y = 4;
    std::vector<S_WORD> words = {Word("ABC", 0, 100), Word("single", 50, 100)};
    AppendKindByPages(kSinglePoints, points, [&](int32_t n, PTDT* r) { file.SavePoint(n, r); },
                      [&] { file.EofPoint(); });
    AppendKindByPages(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); }, [&] { file.EofLine(); });
    AppendKindByPages(kSingleCircles, circles, [&](int32_t n, CIRL* r) { file.SaveCircle(n, r); },
                      [&] { file.EofCircle(); });
    AppendKindByPages(kSingleEllipses, ellipses, [&](int32_t n, DAEN* r) { file.SaveEllipse(n, r); },
                      [&] { file.EofEllipse(); });
    AppendKindByPages(kSingleTexts, words, [&](int32_t n, S_WORD* r) { file.SaveWord(n, r); },
                      [&] { file.EofWord(); });
}

inline void Rectangle(LINE* out, double x0, double y0, double x1, double y1) {
    out[0] = MakeLine(0, x0, y0, x1, y0);
    out[1] = MakeLine(0, x1, y0, x1, y1);
    out[2] = MakeLine(0, x1, y1, x0, y1);
    out[3] = MakeLine(0, x0, y1, x0, y0);
}

inline FRAME1 StraightFrame(double x, double y) {
    FRAME1 f{};
    Rectangle(f.sides[0].lines, x, y - 1, x + 10, y + 1);
    Rectangle(f.sides[1].lines, x - 0.5, y - 1.5, x + 10.5, y + 1.5);
    return f;
}

// The structural lists: grids, pillars, walls, openings, steel, stairs and
// bodies.
inline void BuildStructural() {
    auto grid = std::make_unique<B_STREET>();
    grid->mark_radius = 5;
    grid->pitch_line_offset = 10;
    grid->overall_line_offset = 10;
    grid->x_pitch_count = 1;
    grid->x_side = 956;
    grid->x_pitches[0] = 1000;
    grid->y_pitch_count = 1;
    grid->y_side = 956;
    grid->y_pitches[0] = 800;
    const DPT origin{-500, -400};
    ASSERT_EQ(CStreetList().MakeStreet(&origin, grid.get()), 1);

    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    pillar.position = {200, 200};
    pillar.size_x = pillar.size_y = 10;
    LINE pillarLines[8];
    Rectangle(pillarLines, 195, 195, 205, 205);
    Rectangle(pillarLines + 4, 194, 194, 206, 206);
    ASSERT_EQ(CPillarList().MakePillar(&pillar, pillarLines), 1);

    B_WALL wall{};
    std::strcpy(wall.kind, "SRC");
    wall.layer = 3;
    wall.start = {0, 300};
    wall.end = {10, 300};
    wall.thickness = 2;
    wall.offset = 1;
    FRAME1 wallFrame = StraightFrame(0, 300);
    for (int k = 0; k < 2; ++k) ASSERT_EQ(CWallList().MakeWall(&wall, &wallFrame), 1);

    B_OPEN opening{};
    std::strcpy(opening.text, "window");
    opening.sill = 1;
    opening.base_point = 956;
    opening.width = 5;
    FRAME1 openingFrame = StraightFrame(2, 300);
    ASSERT_EQ(COpenwallList().MakeOpenwall(&opening, &openingFrame), 1);

    B_STEEL steel{};
    std::strcpy(steel.text, "pipe");
    steel.kind = 2;
    steel.position = {300, 300};
    LINE steelLines[12] = {};
    CIRL steelCircles[8] = {MakeCircle(0, 300, 300, 8), MakeCircle(0, 300, 300, 7)};
    ASSERT_EQ(CSteelList().MakePillar(&steel, steelLines, steelCircles), 1);

    LINE stairLines[2] = {MakeLine(0, 400, 0, 420, 0), MakeLine(0, 400, 5, 420, 5)};
    STAIR stair{};
    std::strcpy(stair.head.kind, "straight");
    stair.line_count = 2;
    stair.lines = stairLines;
    ASSERT_EQ(CStairList().MakeStair(&stair), 1);

    LINE outline[4];
    Rectangle(outline, 500, 0, 520, 20);
    auto body = std::make_unique<KUTAI>();
    std::strcpy(body->head.kind, "slab");
    body->frames[0] = {4, 0, outline, nullptr};
    body->line_count = 4;
    std::copy(outline, outline + 4, body->lines);
    ASSERT_EQ(CKutaiList().MakeKutai(body.get()), 1);
}

// Architectural objects, signs, hatchings, blocks.
inline void BuildArchitectural() {
    B_ARCOBJ fitting{};
    std::strcpy(fitting.text, "door");
    fitting.base_point = 956;
    LINE fittingLines[2] = {MakeLine(0, 0, 500, 10, 500), MakeLine(0, 10, 500, 10, 510)};
    CIRL fittingCircles[1] = {MakeCircle(0, 0, 500, 10, 0, 1.5707963)};
    ASSERT_EQ(CArcObjList().MakeArcObject(&fitting, 2, fittingLines, 1, fittingCircles), 1);

    B_SIGN sign{};
    sign.type = 1;
    std::strcpy(sign.texts[0], "N");
    LINE signLines[2] = {MakeLine(0, 100, 500, 110, 500), MakeLine(0, 110, 500, 110, 510)};
    CIRL signCircles[1] = {MakeCircle(0, 105, 505, 3)};
    TEXT signTexts[1] = {Item("N", 104, 504)};
    ASSERT_EQ(CSignList().MakeArcSign(&sign, 2, signLines, 1, signCircles, 1, signTexts), 1);

    LINE boundary[4];
    Rectangle(boundary, 200, 500, 220, 520);
    LINE pattern[2] = {MakeLine(0, 200, 505, 220, 505), MakeLine(0, 200, 515, 220, 515)};
    HATCH hatch{};
    hatch.head.pattern = 1;
    hatch.head.option = 1;
    hatch.loops.loop_count = 1;
    hatch.boundary_line_count = 4;
    hatch.boundary_lines = boundary;
    hatch.line_count = 2;
    hatch.lines = pattern;
    ASSERT_EQ(CHatchingList().MakeHatching(&hatch), 1);

    // A block made where it stands (its base point), and placed once more.
    LINE blockLines[2] = {MakeLine(0, 300, 500, 310, 500), MakeLine(0, 310, 500, 310, 510)};
    CIRL blockCircles[1] = {MakeCircle(0, 305, 505, 2)};
    S_WORD blockWords[1] = {Word("blk", 300, 512)};
    OBJECT master{};
    std::strcpy(master.head.name, "B1");
    master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
    master.head.colour = -1;
    master.head.point = {300, 500};
    master.head.x_scale = master.head.y_scale = 1;
    master.counts.line_count = 2;
    master.counts.circle_count = 1;
    master.counts.text_count = 1;
    master.lines = blockLines;
    master.circles = blockCircles;
    master.texts = blockWords;
    LINK link{};
    link.head = master.head;
    ASSERT_EQ(CObjectList().MakeObject(&link, &master), 1);
    link.head.point = {350, 500};
    ASSERT_EQ(CObjectList().AddObject(&link), 1);
}

// Multi-line texts, dimensions, bitmaps, splines, polylines, labels,
// balloons and contour lines.
inline void BuildAnnotation() {
    char body[] = "two\r\nlines";
    MTEXT mtext{};
    mtext.head.header.layer = 1;
    mtext.head.c1 = {600, 520};
    mtext.head.c2 = {630, 520};
    mtext.head.c3 = {630, 500};
    mtext.head.c4 = {600, 500};
    mtext.head.height = 3;
    mtext.head.width = 3;
    mtext.head.text_bytes = sizeof body;
    mtext.text = body;
    ASSERT_EQ(CMtextList().MakeMtext(&mtext), 1);

    auto measure = std::make_unique<MEASURE>();
    measure->kind = 501;
    measure->def_points[0] = {0, 600};
    measure->def_points[1] = {100, 600};
    measure->line_count = 1;
    measure->lines[0] = MakeLine(0, 0, 610, 100, 610);
    measure->text_count = 1;
    measure->texts[0] = Item("100", 45, 612);
    ASSERT_EQ(CMeasureList().MakeMeasure(measure.get()), 1);

    std::vector<uint8_t> pixels(16, 0x7F);
    BMPDATA bitmap{};
    bitmap.corners[0] = {200, 620};
    bitmap.corners[1] = {220, 620};
    bitmap.corners[2] = {220, 600};
    bitmap.corners[3] = {200, 600};
    bitmap.file_header.bfType = 0x4D42;
    bitmap.file_header.bfOffBits = 54;
    bitmap.file_header.bfSize = 54 + 16;
    bitmap.info_header.biSize = 40;
    bitmap.info_header.biWidth = 2;
    bitmap.info_header.biHeight = 2;
    bitmap.info_header.biPlanes = 1;
    bitmap.info_header.biBitCount = 24;
    bitmap.info_header.biSizeImage = 16;
    bitmap.pixels = pixels.data();
    ASSERT_EQ(CBitmapList().MakeBitmap(&bitmap), 1);

    DPT controls[3] = {{300, 600}, {310, 620}, {320, 600}};
    SPLN spline{};
    spline.header.line_kind = 1;
    spline.count = 3;
    spline.points = controls;
    ASSERT_EQ(CSplineList().MakeSpline(&spline), 1);

    DPT vertices[3] = {{400, 600}, {410, 610}, {420, 600}};
    POLY poly{};
    poly.header.line_kind = 1;
    poly.count = 3;
    poly.points = vertices;
    ASSERT_EQ(CPolyList().MakePolyline(&poly), 1);

    DPT leader[2] = {{500, 600}, {510, 610}};
    auto label = std::make_unique<LABEL>();
    label->header.line_kind = 1;
    label->leader_count = 2;
    label->leader_points = leader;
    label->text = Word("label", 511, 611);
    ASSERT_EQ(CLabelList().MakeLabel(label.get()), 1);

    DPT balloonLeader[2] = {{600, 600}, {610, 610}};
    auto balloon = std::make_unique<BALLOON>();
    balloon->header.line_kind = 1;
    balloon->leader_count = 2;
    balloon->leader_points = balloonLeader;
    balloon->circle = MakeCircle(0, 615, 615, 5);
    balloon->text = Word("1", 614, 614);
    ASSERT_EQ(CBalloonList().MakeBalloon(balloon.get()), 1);

    CONTOUR_VERTEX contourPoints[3] = {{kContourStraight, {0, 700}},
                                       {kContourStraight, {50, 720}},
                                       {kContourStraight, {100, 700}}};
    CONTOUR contour{};
    contour.head.header.line_kind = 1;
    std::strcpy(contour.head.name, "10m");
    contour.head.elevation = 10;
    contour.head.vertex_count = 3;
    contour.vertices = contourPoints;
    ASSERT_EQ(CIsoLineList().MakeContour(&contour), 1);
}

// Survey points, cross-sections, the paper frame, bars, bar dimensions,
// bar marks, clothoids and roads.
inline void BuildCivil() {
    PT_SRV surveyPoint{};
    std::strcpy(surveyPoint.name, "P1");
    surveyPoint.style = 1;
    surveyPoint.position = {0.7, 0.8};
    surveyPoint.anchor = {0.7, 0.81};
    auto surveyFigure = std::make_unique<SRV_FIG>();
    surveyFigure->position = {700, 800};
    surveyFigure->line_count = 1;
    surveyFigure->lines[0] = MakeLine(0, 695, 800, 705, 800);
    SURVEY survey{};
    survey.head.symbol_size = 1;
    survey.head.point_count = 1;
    survey.points = &surveyPoint;
    survey.figures = surveyFigure.get();
    ASSERT_EQ(CSurveyPtList().MakeSurvey(&survey), 1);

    LINE crossLines[2] = {MakeLine(0, 0, 900, 100, 900), MakeLine(0, 50, 900, 50, 950)};
    S_WORD crossTexts[1] = {Word("No.1", 40, 955)};
    auto cross = std::make_unique<SECTION>();
    cross->line_count = 2;
    cross->lines = crossLines;
    cross->text_count = 1;
    cross->texts = crossTexts;
    ASSERT_EQ(CCrossList().MakeSection(cross.get()), 1);

    auto frame = std::make_unique<PAPER_FRAME>();
    frame->paper_width = 420;
    frame->paper_height = 297;
    std::strcpy(frame->paper_name, "A3");
    frame->line_count = 1;
    frame->lines[0] = MakeLine(0, -200, -140, 200, -140);
    frame->text_count = 1;
    frame->texts[0] = Word("title", -190, -135);
    ASSERT_EQ(CSheetFrameList().MakePframe(frame.get()), 1);

    LINE barFrame[1] = {MakeLine(0, 800, 0, 900, 0)};
    auto item = std::make_unique<RCB_ITEM>();
    item->line_count = 1;
    item->lines[0] = MakeLine(0, 800, 5, 900, 5);
    RCBONE bar{};
    bar.head.show = 0x10;
    bar.head.pitch = 100;
    bar.head.size = 13;
    bar.line_count = 1;
    bar.lines = barFrame;
    bar.item_count = 1;
    bar.items = item.get();
    ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);

    auto barDimension = std::make_unique<RCBMSR>();
    barDimension->base1 = {800, 20};
    barDimension->base2 = {900, 20};
    barDimension->line_count = 1;
    barDimension->lines[0] = MakeLine(0, 800, 25, 900, 25);
    barDimension->text_count = 1;
    barDimension->texts[0] = Item("@100", 840, 27);
    ASSERT_EQ(CRebarDimList().MakeRcbmsr(barDimension.get()), 1);

    auto barMark = std::make_unique<RCBSIGN>();
    std::strcpy(barMark->name, "D13");
    barMark->line_count = 1;
    barMark->lines[0] = MakeLine(0, 800, 40, 820, 60);
    barMark->text_count = 1;
    barMark->texts[0] = Item("D13", 821, 61);
    ASSERT_EQ(CRebarMarkList().MakeRcbsign(barMark.get()), 1);

    DPT curve[3] = {{0, 1000}, {20, 1001}, {40, 1004}};
    CLOSOID clothoid{};
    clothoid.head.header.line_kind = 1;
    clothoid.head.header.colour = 0x00FF00;
    clothoid.head.curve.parameter = 60;
    clothoid.head.curve.length = 40;
    clothoid.head.curve.radius = 90;
    clothoid.head.curve.accuracy = 50;
    clothoid.head.reference = {0, 1000};
    clothoid.head.point_count = 3;
    clothoid.points = curve;
    ASSERT_EQ(CClosoidList().MakeClosoid(&clothoid), 1);

    DPT centre[2] = {{0, 1100}, {200, 1100}};
    POLY centreLine{};
    centreLine.header.line_kind = 1;
    centreLine.count = 2;
    centreLine.points = centre;
    ROAD_STATION station{};
    station.point = {0, 1100};
    station.tick_start = {0, 1095};
    station.tick_end = {0, 1105};
    station.label = Item("No.0", 1, 1106);
    ROAD road{};
    road.head.header.line_kind = 1;
    road.head.pitch = 20;
    road.head.start = {0, 1100};
    road.head.end = {200, 1100};
    road.head.station_count = 1;
    road.stations = &station;
    road.centre_length = 200;
    road.polyline_count = 1;
    road.polylines = &centreLine;
    ASSERT_EQ(CRouteList().MakeRoad(&road), 1);
}

// Every list, emptied; the store of the drawing file on a small section.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        SetOneLayer();
        SetFonts({"ＭＳ ゴシック", "ＭＳ 明朝", "Arial"});
        CZemInfo::b_mode.backup = 0;
        WriteLayerSets();
        file.FreeMemory();
        const std::string name = "ZemFileTest." + std::to_string(++sections_);
        ASSERT_EQ(file.AllocateMemory(name.c_str(), kWindow, kWindow, kWindow, kWindow, kWindow), 1);
        std::memcpy(version_, CZemInfo::version, sizeof version_);
        ClearUiRecord();
    }
    void TearDown() override {
        file.FreeMemory();
        std::memcpy(CZemInfo::version, version_, sizeof version_);
    }

    // One editable layer, as a read gives a table without any, so that a
    // case's drawing holds no layers an earlier case left.
    static void SetOneLayer() {
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = 1;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::memset(&CZemInfo::_tbl->layer[0], 0, sizeof(LAYER_REC));
        CZemInfo::_tbl->layer[0].state = 1;
    }

    static void SetFonts(const std::vector<std::string>& names) {
        CZemInfo zem;
        CZemInfo::_tbl->head.fonts = static_cast<int16_t>(names.size());
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        for (size_t i = 0; i < names.size(); ++i) {
            FONT_REC& font = CZemInfo::_tbl->font[i];
            std::memset(&font, 0, sizeof font);
            std::strncpy(font.name, names[i].c_str(), sizeof font.name - 1);
        }
    }

    // An empty TEMP\LAY_PAGE.DAT, which the writers of 3.53 to 5.0 take in.
    static void WriteLayerSets() {
        LAYSET_HEAD none{};
        CFile out(LayerSetPath().c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(&none, sizeof none);
    }
    static std::string LayerSetPath() {
        std::string path;
        EXPECT_TRUE(HomePath(kLayerSetFile, &path));
        return path;
    }

    static std::string PathOf(const std::string& name) {
        return listcommon::testing::TestFolder("zemfile") + "/" + name;
    }

    void BuildEveryKind() {
        BuildSingleFigures(file);
        BuildStructural();
        BuildArchitectural();
        BuildAnnotation();
        BuildCivil();
        ASSERT_EQ(CSingleList::PagingFailed(), 0);
    }

    // Single figures appended to their empty kind of the store.
    void AddPoints(const std::vector<PTDT>& points) {
        AppendKindByPages(kSinglePoints, points, [&](int32_t n, PTDT* r) { file.SavePoint(n, r); },
                          [&] { file.EofPoint(); });
    }
    void AddLines(const std::vector<LINE>& lines) {
        AppendKindByPages(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                          [&] { file.EofLine(); });
    }
    void AddCircles(const std::vector<CIRL>& circles) {
        AppendKindByPages(kSingleCircles, circles, [&](int32_t n, CIRL* r) { file.SaveCircle(n, r); },
                          [&] { file.EofCircle(); });
    }
    void AddEllipses(const std::vector<DAEN>& ellipses) {
        AppendKindByPages(kSingleEllipses, ellipses, [&](int32_t n, DAEN* r) { file.SaveEllipse(n, r); },
                          [&] { file.EofEllipse(); });
    }
    void AddWords(const std::vector<S_WORD>& words) {
        AppendKindByPages(kSingleTexts, words, [&](int32_t n, S_WORD* r) { file.SaveWord(n, r); },
                          [&] { file.EofWord(); });
    }

    const char* SavedVersion() const { return version_; }

    DrawingFile file;

private:
    char version_[sizeof CZemInfo::version];
    static inline int sections_ = 0;
};

using sectionfiles::FileBytes;
using sectionfiles::PutFileBytes;

}  // namespace zemfile_test
