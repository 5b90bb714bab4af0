// One composite object of every kind the buffer paints, in base coordinates
// of a plain drawing (group 0 at rate 1, paper 420 x 297), each in a colour
// of its own kind, put into both blocks of the work buffer's composite
// objects for the span of a case.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "drawdata_access.h"
#include "drawset/drawdata.h"
#include "listcommon/test_drawing.h"
#include "platform/dc.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "zeminfo/zeminfo.h"

namespace composite_scene {

// The kind number is the index into the scene's tables and into the buffer's num, blk1 and blk2,
// so this one bound serves them all.
constexpr int kKinds = kObjKinds;

// The colour of every figure of a kind's object.
inline COLORREF KindColour(int kind) {
    // Each channel moves by a fixed step per kind, so two kinds never share a colour while the
    // values fit a byte: kind 0 gives (20, 90, 200), kind 10 gives (90, 120, 150). Red is the
    // first to run out, at kind 33 with 251. The cases find a kind in a paint log by this colour
    // alone, so it must also differ from the background, the accent and the single test colour.
    return RGB(20 + 7 * kind, 90 + 3 * kind, 200 - 5 * kind);
}

// Fields not named here stay zero, the layer among them; a case that needs a negative layer sets
// it on the finished record. For points the second argument carries the mark's shape, as Dot does
// with kPointCross.
inline H_FIG Header(COLORREF colour, uint8_t kind = 0) {
    H_FIG h{};
    h.colour = static_cast<int32_t>(colour);
    h.line_kind = kind;
    return h;
}

// Length and angle are stored beside the end points and are not worked out again, so a case that
// moves an end point has to renew both. From (0, 130) to (0, 115) the length is 15 and the angle
// -pi/2.
inline LINE Seg(double x1, double y1, double x2, double y2, COLORREF c) {
    LINE l{};
    l.header = Header(c);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

// Angles are in radians. Callers that want a whole circle leave both at 0; arcs pass a real range,
// such as -M_PI / 2 to 0 for the road's quarter arc.
inline CIRL Ring(double x, double y, double r, COLORREF c, double start = 0, double end = 0) {
    CIRL circle{};
    circle.header = Header(c);
    circle.x = x;
    circle.y = y;
    circle.radius = r;
    circle.start = start;
    circle.end = end;
    return circle;
}

// The size is that of the mark. The corners of the filled hatching pass 0, since they describe an
// outline, and arrow tips pass 2.
inline PTDT Dot(double x, double y, COLORREF c, double size = 4) {
    PTDT p{};
    p.header = Header(c, kPointCross);
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

inline DAEN Oval(double x, double y, COLORREF c) {
    DAEN e{};
    e.header = Header(c);
    e.x = x;
    e.y = y;
    e.axis_x = 12;
    e.axis_y = 6;
    return e;
}

// A text box from (x, y) up, w wide and h high, the base line at the top
// as the conversions and the painter read it.
template <typename Text>
Text TextAt(const char* s, double x, double y, double w, double h, COLORREF c) {
    // The corners run clockwise from the top left. "G1" at (-160, 110), 16 wide and 8 high, gets
    // c1 (-160, 118), c2 (-144, 118), c3 (-144, 110) and c4 (-160, 110).
    Text t{};
    t.header.colour = static_cast<int32_t>(c);
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    // The width is per byte of the string: 16 over the two bytes of "G1" gives 8. The string must
    // not be empty, or this divides by zero.
    t.width = w / static_cast<double>(std::strlen(s));
    // Copying at most one byte less than the array leaves the last byte at the zero set by the
    // initialiser, so a long string is cut but still terminated. The member must be an array, as
    // sizeof would measure a pointer otherwise.
    std::strncpy(t.text, s, sizeof t.text - 1);
    return t;
}

// Four lines round the rectangle x1..x2, y1..y2.
inline void Rectangle(LINE out[4], double x1, double y1, double x2, double y2, COLORREF c) {
    // Each line starts where the one before ended and the last returns to the start, giving a
    // closed outline. The parameter is really a pointer, so the caller must supply room for four
    // lines; either y may be the larger, and most callers pass the top first.
    out[0] = Seg(x1, y1, x2, y1, c);
    out[1] = Seg(x2, y1, x2, y2, c);
    out[2] = Seg(x2, y2, x1, y2, c);
    out[3] = Seg(x1, y2, x1, y1, c);
}

// The two strokes open towards positive x whatever way the leader runs: a tip at (-60, 60) gets
// ends at (-56, 62) and (-56, 58). Both counts must match the slots filled here.
inline ARROW Arrow(DPT tip, COLORREF c) {
    ARROW a{};
    a.tip1 = tip;
    a.line_count = 2;
    a.lines[0] = Seg(tip.x, tip.y, tip.x + 4, tip.y + 2, c);
    a.lines[1] = Seg(tip.x, tip.y, tip.x + 4, tip.y - 2, c);
    a.point_count = 1;
    a.points[0] = Dot(tip.x, tip.y, c, 2);
    return a;
}

// Every paintable kind, each object in its kind's colour, held here; both
// blocks point at the same records (painting only reads them).
class Scene {
public:
    // Member initialisers run before this body, so the point arrays with values are ready when
    // Build links them. Arrays declared without braces get their contents from Build, which has to
    // fill each element that a count covers.
    Scene() { Build(); }
    // The tables and the records inside hold addresses of this object's own members. A copy would
    // still point into its source and dangle once that is gone; deleting the copy also keeps the
    // compiler from supplying a move.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Record arrays by kind; null for block insertions.
    void* records[kKinds] = {};
    // Number of consecutive records behind the pointer of the same index, which is not the number
    // of figures inside a record. The hatchings have 2, the other kinds present have 1.
    int32_t counts[kKinds] = {};

    // Storage.
    std::unique_ptr<STREET> grid = std::make_unique<STREET>();
    WALL wall{};
    PILLAR pillar{};
    ARCOBJ fitting{};
    OPEN opening{};
    STEEL steel{};
    SIGN sign{};
    HATCH hatchings[2]{};
    PTDT fillPoints[4];
    LINE fillBoundary[4];
    PTDT patternPoints[1];
    LINE patternLines[2];
    OBJECT block{};
    PTDT blockPoint[1];
    LINE blockLine[1];
    CIRL blockCircle[1];
    DAEN blockEllipse[1];
    S_WORD blockText[1];
    SPLN blockSpline[1]{};
    DPT blockSplinePoints[3] = {{60, -60}, {70, -50}, {80, -60}};
    POLY blockPoly[1]{};
    DPT blockPolyPoints[2] = {{60, -70}, {80, -70}};
    LABEL blockLabel[1]{};
    DPT blockLabelLeader[2] = {{90, -60}, {100, -50}};
    BALLOON blockBalloon[1]{};
    DPT blockBalloonLeader[2] = {{90, -80}, {100, -70}};
    MEASURE blockMeasure[1]{};
    HATCH blockHatch[1]{};
    LINE blockHatchLines[1];
    MEASURE measure{};
    MTEXT mtext{};
    // Two lines of text parted by CR LF: six bytes and the terminator, seven of the eight. The
    // record's text_bytes counts the six, so a change of the text must change that number too.
    char mtextBuffer[8] = "AB\r\nCD";
    STAIR stair{};
    LINE stairLines[2];
    KUTAI body{};
    BMPDATA bitmap{};
    // Rows of an uncompressed bitmap are padded to a multiple of four bytes: two pixels of three
    // bytes make 6, padded to 8, and two rows make 16.
    uint8_t pixels[16];
    SPLN spline{};
    DPT splinePoints[4] = {{-150, 60}, {-140, 80}, {-120, 80}, {-110, 60}};
    POLY poly{};
    DPT polyPoints[3] = {{-100, 60}, {-90, 80}, {-80, 60}};
    LABEL label{};
    DPT labelLeader[3] = {{-60, 60}, {-50, 75}, {-40, 75}};
    BALLOON balloon{};
    DPT balloonLeader[2] = {{-20, 60}, {-10, 75}};
    CONTOUR contour{};
    CONTOUR_VERTEX contourVertices[3];
    SURVEY survey{};
    PT_SRV surveyPoints[1]{};
    SRV_FIG surveyFigures[1]{};
    SECTION section{};
    // The first index is the part of the section: 0 the main array, 1 the table, 2 and 3 the two
    // data columns. The texts below are split the same way.
    LINE sectionLines[4][1];
    S_WORD sectionTexts[4][1];
    std::unique_ptr<PAPER_FRAME> frame = std::make_unique<PAPER_FRAME>();
    RCBONE bar{};
    LINE barFrame[1];
    RCB_ITEM barItems[1]{};
    RCBMSR barDimension{};
    RCBSIGN barMark{};
    CLOSOID clothoid{};
    DPT clothoidPoints[3] = {{-150, -120}, {-140, -118}, {-130, -112}};
    ROAD road{};
    ROAD_STATION stations[1]{};
    POLY roadPolys[1]{};
    DPT roadPolyPoints[2] = {{-100, -120}, {-60, -120}};
    CIRL roadArcs[1];

private:
    void Build();
    void Put(int kind, void* r, int32_t n = 1) {
        // The record's type is lost here, so the pointer must be of the type the painter expects
        // for that kind, and n must not exceed the records behind it. The storage stays with the
        // scene; a second call for a kind replaces the first.
        records[kind] = r;
        counts[kind] = n;
    }
};

// Each block fills one kind's storage, sets the inner counts to the slots it filled, and enters
// the record with Put. A kind that is never entered keeps a null pointer and a zero count, which
// is how block insertions stay out. The figures are spread over the sheet so that kinds can be
// told apart in the drag image.
inline void Scene::Build() {
    // Grid, top left.
    {
        const COLORREF c = KindColour(kObjStreet);
        std::memset(grid.get(), 0, sizeof(STREET));
        grid->point_count = 1;
        grid->points[0] = Dot(-180, 120, c);
        grid->line_count = 1;
        grid->lines[0] = Seg(-190, 130, -150, 130, c);
        grid->circle_count = 1;
        grid->circles[0] = Ring(-170, 110, 6, c);
        grid->text_count = 1;
        grid->texts[0] = TextAt<TEXT>("G1", -160, 110, 16, 8, c);
        Put(kObjStreet, grid.get());
    }
    // Walls, pillars and openings: two generated lines and a straight guide
    // frame of two rectangles.
    {
        const COLORREF c = KindColour(kObjWall);
        // Block 1 paints these two lines, block 2 the eight of the frames below, and the cases
        // check both numbers. circle_count stays 0; at -1 no guide frame is shown.
        wall.line_count = 2;
        wall.lines[0] = Seg(-140, 130, -100, 130, c);
        wall.lines[1] = Seg(-140, 124, -100, 124, c);
        Rectangle(wall.frame[0].straight.lines, -140, 130, -100, 124, c);
        // The second rectangle lies one unit outside the first on all sides, so the two frames do
        // not cover each other when drawn under R2_NOT.
        Rectangle(wall.frame[1].straight.lines, -141, 131, -99, 123, c);
        Put(kObjWall, &wall);
    }
    {
        const COLORREF c = KindColour(kObjPillar);
        pillar.line_count = 4;
        Rectangle(pillar.lines, -90, 130, -80, 120, c);
        // The slots hold straight sides while circle_count is 0. The round pillar case writes
        // ARC_SIDE bytes over these same slots and sets the count to 1, so contents and count have
        // to change together.
        Rectangle(pillar.outline[0].lines, -90, 130, -80, 120, c);
        Rectangle(pillar.outline[1].lines, -91, 131, -79, 119, c);
        Put(kObjPillar, &pillar);
    }
    {
        const COLORREF c = KindColour(kObjArcObj);
        fitting.counts.line_count = 2;
        fitting.lines[0] = Seg(-70, 130, -50, 130, c);
        // A case puts this second line on layer -1 and expects exactly one primitive left in the
        // background colour, so the fitting needs it besides the first line.
        fitting.lines[1] = Seg(-70, 120, -50, 120, c);
        fitting.counts.circle_count = 1;
        fitting.circles[0] = Ring(-60, 125, 4, c);
        Put(kObjArcObj, &fitting);
    }
    {
        const COLORREF c = KindColour(kObjOpen);
        opening.line_count = 1;
        opening.lines[0] = Seg(-40, 130, -20, 130, c);
        Rectangle(opening.frame[0].straight.lines, -40, 130, -20, 124, c);
        Rectangle(opening.frame[1].straight.lines, -41, 131, -19, 123, c);
        Put(kObjOpen, &opening);
    }
    {
        const COLORREF c = KindColour(kObjSteel);
        steel.counts.line_count = 2;
        steel.lines[0] = Seg(-10, 130, 10, 130, c);
        steel.lines[1] = Seg(0, 130, 0, 115, c);
        Put(kObjSteel, &steel);
    }
    {
        const COLORREF c = KindColour(kObjSign);
        sign.counts.line_count = 1;
        sign.lines[0] = Seg(20, 130, 40, 115, c);
        sign.counts.circle_count = 1;
        sign.circles[0] = Ring(30, 122, 5, c);
        sign.counts.text_count = 1;
        sign.texts[0] = TextAt<TEXT>("S", 42, 115, 8, 8, c);
        Put(kObjSign, &sign);
    }
    // Hatchings: a filled one, then a pattern.
    {
        const COLORREF c = KindColour(kObjHatch);
        HATCH& filled = hatchings[0];
        filled.head.pattern = kHatchSolidFill;
        // The first point's colour is the one the fill shows; a case changes it alone and looks
        // for the polygon's new fill. The boundary lines run round the same four corners.
        fillPoints[0] = Dot(60, 130, c, 0);
        fillPoints[1] = Dot(80, 130, c, 0);
        fillPoints[2] = Dot(80, 115, c, 0);
        fillPoints[3] = Dot(60, 115, c, 0);
        Rectangle(fillBoundary, 60, 130, 80, 115, c);
        filled.point_count = 4;
        // The hatching only points at arrays the scene owns, so a change to fillPoints after
        // construction reaches the painter without another call to Build.
        filled.points = fillPoints;
        filled.boundary_line_count = 4;
        filled.boundary_lines = fillBoundary;
        HATCH& pattern = hatchings[1];
        pattern.head.pattern = 1;
        patternPoints[0] = Dot(95, 120, c);
        patternLines[0] = Seg(90, 130, 110, 115, c);
        patternLines[1] = Seg(90, 115, 110, 130, c);
        pattern.point_count = 1;
        pattern.points = patternPoints;
        pattern.line_count = 2;
        pattern.lines = patternLines;
        Put(kObjHatch, hatchings, 2);
    }
    // A placed block with one figure of every kind it holds.
    {
        const COLORREF c = KindColour(kObjObject);
        blockPoint[0] = Dot(40, -60, c);
        blockLine[0] = Seg(40, -70, 55, -50, c);
        blockCircle[0] = Ring(45, -80, 5, c);
        blockEllipse[0] = Oval(45, -95, c);
        blockText[0] = TextAt<S_WORD>("BK", 20, -100, 14, 7, c);
        blockSpline[0].header = Header(c);
        blockSpline[0].count = 3;
        blockSpline[0].points = blockSplinePoints;
        blockPoly[0].header = Header(c);
        blockPoly[0].count = 2;
        blockPoly[0].points = blockPolyPoints;
        blockLabel[0].header = Header(c);
        blockLabel[0].leader_count = 2;
        blockLabel[0].leader_points = blockLabelLeader;
        // The text box starts at the leader's last point, (100, -50), and the arrow sits on its
        // first, so the label's parts join up.
        blockLabel[0].text = TextAt<S_WORD>("L", 100, -50, 6, 6, c);
        blockLabel[0].arrow = Arrow(blockLabelLeader[0], c);
        blockBalloon[0].header = Header(c);
        blockBalloon[0].leader_count = 2;
        blockBalloon[0].leader_points = blockBalloonLeader;
        blockBalloon[0].circle = Ring(104, -66, 5, c);
        // The box spans 101 to 107 and -69 to -63, which centres it on the circle's centre (104,
        // -66).
        blockBalloon[0].text = TextAt<S_WORD>("B", 101, -69, 6, 6, c);
        blockBalloon[0].arrow = Arrow(blockBalloonLeader[0], c);
        blockMeasure[0].line_count = 1;
        blockMeasure[0].lines[0] = Seg(20, -110, 60, -110, c);
        blockMeasure[0].text_count = 1;
        blockMeasure[0].texts[0] = TextAt<TEXT>("40", 35, -108, 10, 5, c);
        blockHatchLines[0] = Seg(65, -100, 80, -90, c);
        blockHatch[0].head.pattern = 1;
        blockHatch[0].line_count = 1;
        blockHatch[0].lines = blockHatchLines;
        // One for each of the eleven arrays linked below. A figure sort added to the block needs
        // its count and its pointer, and if it holds a text, the frame count expected of block 2
        // changes as well: now four texts, 16 lines.
        block.counts = OBJ_COUNT{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        block.points = blockPoint;
        block.lines = blockLine;
        block.circles = blockCircle;
        block.ellipses = blockEllipse;
        block.texts = blockText;
        block.splines = blockSpline;
        block.polylines = blockPoly;
        block.labels = blockLabel;
        block.balloons = blockBalloon;
        block.measures = blockMeasure;
        block.hatchings = blockHatch;
        Put(kObjObject, &block);
    }
    {
        const COLORREF c = KindColour(kObjMeasure);
        measure.point_count = 1;
        measure.points[0] = Dot(130, 130, c);
        measure.line_count = 2;
        measure.lines[0] = Seg(120, 125, 170, 125, c);
        measure.lines[1] = Seg(120, 120, 120, 130, c);
        measure.text_count = 1;
        measure.texts[0] = TextAt<TEXT>("50", 140, 127, 10, 5, c);
        Put(kObjMeasure, &measure);
    }
    {
        const COLORREF c = KindColour(kObjMtext);
        mtext.head.header.colour = static_cast<int32_t>(c);
        // Same corner order as TextAt, clockwise from the top left. The drag image of this text is
        // just the four sides of this box.
        mtext.head.c1 = DPT{120, 110};
        mtext.head.c2 = DPT{140, 110};
        mtext.head.c3 = DPT{140, 90};
        mtext.head.c4 = DPT{120, 90};
        mtext.head.height = 6;
        mtext.head.width = 6;
        mtext.head.text_bytes = 6;
        mtext.text = mtextBuffer;
        Put(kObjMtext, &mtext);
    }
    {
        const COLORREF c = KindColour(kObjStair);
        stairLines[0] = Seg(150, 110, 190, 110, c);
        stairLines[1] = Seg(150, 100, 190, 100, c);
        stair.line_count = 2;
        stair.lines = stairLines;
        Put(kObjStair, &stair);
    }
    {
        const COLORREF c = KindColour(kObjKutai);
        body.line_count = 2;
        body.lines[0] = Seg(150, 90, 190, 90, c);
        body.lines[1] = Seg(190, 90, 190, 70, c);
        Put(kObjKutai, &body);
    }
    // A 2 x 2 image of 24 bits.
    {
        const COLORREF c = KindColour(kObjBitmap);
        bitmap.header = Header(c);
        // Clockwise from the top left, a square of 20 units. Its outline accounts for the four
        // primitives that stay in the background colour when one colour is asked for.
        bitmap.corners[0] = {-190, 40};
        bitmap.corners[1] = {-170, 40};
        bitmap.corners[2] = {-170, 20};
        bitmap.corners[3] = {-190, 20};
        bitmap.info_header.biSize = 40;
        bitmap.info_header.biWidth = 2;
        bitmap.info_header.biHeight = 2;
        bitmap.info_header.biPlanes = 1;
        bitmap.info_header.biBitCount = 24;
        // The cast keeps the low byte, so values wrap: i = 7 gives 280, stored as 24. No pixel
        // comes out pure white or pure black, so the image shows on either background the erasing
        // case uses.
        for (int i = 0; i < 16; ++i) pixels[i] = static_cast<uint8_t>(40 * i);
        bitmap.pixels = pixels;
        Put(kObjBitmap, &bitmap);
    }
    {
        const COLORREF c = KindColour(kObjSpline);
        spline.header = Header(c);
        spline.count = 4;
        spline.points = splinePoints;
        Put(kObjSpline, &spline);
    }
    {
        const COLORREF c = KindColour(kObjPoly);
        poly.header = Header(c);
        poly.count = 3;
        poly.points = polyPoints;
        Put(kObjPoly, &poly);
    }
    {
        const COLORREF c = KindColour(kObjLabel);
        label.header = Header(c);
        label.leader_count = 3;
        label.leader_points = labelLeader;
        label.text = TextAt<S_WORD>("LB", -40, 75, 12, 6, c);
        label.arrow = Arrow(labelLeader[0], c);
        Put(kObjLabel, &label);
    }
    {
        const COLORREF c = KindColour(kObjBalloon);
        balloon.header = Header(c);
        balloon.leader_count = 2;
        balloon.leader_points = balloonLeader;
        balloon.circle = Ring(-4, 79, 6, c);
        balloon.text = TextAt<S_WORD>("1", -6, 76, 4, 6, c);
        balloon.arrow = Arrow(balloonLeader[0], c);
        Put(kObjBalloon, &balloon);
    }
    {
        const COLORREF c = KindColour(kObjContour);
        contour.head.header = Header(c);
        contourVertices[0] = CONTOUR_VERTEX{kContourStraight, {20, 60}};
        contourVertices[1] = CONTOUR_VERTEX{kContourStraight, {40, 80}};
        contourVertices[2] = CONTOUR_VERTEX{kContourStraight, {60, 60}};
        contour.head.vertex_count = 3;
        contour.vertices = contourVertices;
        Put(kObjContour, &contour);
    }
    {
        const COLORREF c = KindColour(kObjSurvey);
        survey.head.options = 0x10;  // positions in drawing units
        // This single count goes with both arrays, so a further survey point needs an entry in
        // surveyPoints and one in surveyFigures.
        survey.head.point_count = 1;
        surveyPoints[0].position = {80, 70};
        surveyPoints[0].anchor = {82, 72};
        SRV_FIG& f = surveyFigures[0];
        f.position = {80, 70};
        f.point_count = 1;
        f.points[0] = Dot(80, 70, c);
        f.line_count = 1;
        f.lines[0] = Seg(75, 65, 85, 75, c);
        // The survey painter writes this text in the drag image too, which is why the cases on
        // outlines and on the golden image set the survey's number to 0.
        f.text_count = 1;
        f.texts[0] = TextAt<S_WORD>("P1", 86, 70, 10, 5, c);
        survey.points = surveyPoints;
        survey.figures = surveyFigures;
        Put(kObjSurvey, &survey);
    }
    // A section: its main and table arrays, a data column in use and one
    // not in use.
    {
        const COLORREF c = KindColour(kObjSection);
        // One height per part, in the order of the first array index, keeps the parts' lines from
        // falling on each other.
        const double y[4] = {60, 50, 40, 30};
        for (int k = 0; k < 4; ++k) {
            sectionLines[k][0] = Seg(110, y[k], 140, y[k], c);
            sectionTexts[k][0] = TextAt<S_WORD>("X", 145, y[k], 5, 5, c);
        }
        section.line_count = section.text_count = 1;
        section.lines = sectionLines[0];
        section.texts = sectionTexts[0];
        section.table_line_count = section.table_text_count = 1;
        section.table_lines = sectionLines[1];
        section.table_texts = sectionTexts[1];
        for (int b = 0; b < 2; ++b) {
            PROFILE_BLOCK& column = section.blocks[b];
            // Both columns are filled but just the first is in use. Painting skips the second
            // until a case sets used to 1, while the drag image shows both: four lines and four
            // text frames of four lines, 20 primitives.
            column.used = b == 0 ? 1 : 0;
            column.line_count = column.text_count = 1;
            column.lines = sectionLines[2 + b];
            column.texts = sectionTexts[2 + b];
        }
        Put(kObjSection, &section);
    }
    {
        const COLORREF c = KindColour(kObjFrame);
        std::memset(frame.get(), 0, sizeof(PAPER_FRAME));
        frame->line_count = 2;
        frame->lines[0] = Seg(160, 60, 200, 60, c);
        frame->lines[1] = Seg(200, 60, 200, 30, c);
        frame->text_count = 1;
        frame->texts[0] = TextAt<S_WORD>("TTL", 165, 40, 15, 6, c);
        Put(kObjFrame, frame.get());
    }
    {
        const COLORREF c = KindColour(kObjRebar);
        bar.head.show = 0x11;  // the frame shown with the bars
        // This line belongs to the bar's own frame, not to an item. It is painted but not dragged,
        // so with item_count at 0 the drag image is empty.
        barFrame[0] = Seg(-150, 0, -110, 0, c);
        bar.line_count = 1;
        bar.lines = barFrame;
        RCB_ITEM& item = barItems[0];
        item.point_count = 1;
        item.points[0] = Dot(-130, -5, c);
        item.line_count = 1;
        item.lines[0] = Seg(-150, -10, -110, -10, c);
        bar.item_count = 1;
        bar.items = barItems;
        Put(kObjRebar, &bar);
    }
    {
        const COLORREF c = KindColour(kObjRebarDim);
        barDimension.point_count = 1;
        barDimension.points[0] = Dot(-90, 0, c);
        barDimension.line_count = 1;
        barDimension.lines[0] = Seg(-100, -5, -60, -5, c);
        barDimension.text_count = 1;
        barDimension.texts[0] = TextAt<TEXT>("D13", -90, -3, 15, 5, c);
        Put(kObjRebarDim, &barDimension);
    }
    {
        const COLORREF c = KindColour(kObjRebarMark);
        barMark.line_count = 1;
        barMark.lines[0] = Seg(-50, 0, -20, -15, c);
        barMark.circle_count = 1;
        barMark.circles[0] = Ring(-15, -18, 5, c);
        barMark.text_count = 1;
        barMark.texts[0] = TextAt<TEXT>("A", -18, -21, 5, 5, c);
        Put(kObjRebarMark, &barMark);
    }
    {
        const COLORREF c = KindColour(kObjClosoid);
        clothoid.head.header = Header(c);
        clothoid.head.point_count = 3;
        clothoid.points = clothoidPoints;
        Put(kObjClosoid, &clothoid);
    }
    // A road: its centre line (a polyline and an arc, each with its own
    // header) and one station.
    {
        const COLORREF c = KindColour(kObjRoad);
        road.head.header = Header(c);
        // The drag image takes its figures from the stations alone: one tick and four lines of
        // label frame, 5 primitives, and none when this count is 0.
        road.head.station_count = 1;
        stations[0].point = {-80, -120};
        // The point lies on the centre line's polyline and the tick reaches 5 units to each side
        // of it, from y -115 to -125.
        stations[0].tick_start = {-80, -115};
        stations[0].tick_end = {-80, -125};
        stations[0].label = TextAt<TEXT>("No1", -78, -114, 12, 5, c);
        road.stations = stations;
        // The centre line's parts are painted in the colour of their own headers, so setting the
        // road's header would not be enough to find them by the kind's colour.
        roadPolys[0].header = Header(c);
        roadPolys[0].count = 2;
        roadPolys[0].points = roadPolyPoints;
        road.polyline_count = 1;
        road.polylines = roadPolys;
        // A quarter of a circle about (-50, -110) with radius 10, from (-50, -120) to (-40, -110).
        roadArcs[0] = Ring(-50, -110, 10, c, -M_PI / 2, 0);
        road.arc_count = 1;
        road.arcs = roadArcs;
        Put(kObjRoad, &road);
    }
}

// A plain drawing and the buffer's composite objects set by the case, both
// given back afterwards.
class CompositeTest : public ::testing::Test {
protected:
    // The cases make their surfaces with this size and SetUp gives the same size to the view
    // window; the two have to agree for the figures to land on the surface.
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 300;

    void SetUp() override {
        // The copy must be taken before the clearing on the next line, or TearDown would bring
        // back an empty buffer.
        saved_ = CWorkList::obj;
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        listcommon::testing::UsePlainDrawing(1);
        CZemInfo::WndRect = RECT{0, 0, kWidth, kHeight};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        // Cases compare logged colours with these two globals and some change them, so each case
        // starts from the same pair.
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = RGB(0, 0, 0);
        CDraw::PrtSelected = 0;
    }
    void TearDown() override {
        // Use leaves the buffer pointing into this fixture's scene. Restoring it here, before the
        // fixture is destroyed, keeps those pointers from outliving the records. The colours
        // return to fixed white and black rather than to saved values.
        CWorkList::obj = saved_;
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = RGB(0, 0, 0);
    }

    // The scene's objects of `kind` in both blocks (every kind for -1).
    void Use(int kind = -1) {
        // All kinds are written on each call, so calls replace one another and also undo entries a
        // case set by hand. The buffer gets the records' addresses but a copy of the counts: a
        // later change to a record shows in the next painting, a change to scene.counts needs
        // another call. A kind the scene lacks, asked for by number, gives 0 and null.
        for (int k = 0; k < kKinds; ++k) {
            const bool on = kind == -1 ? scene.records[k] != nullptr : k == kind;
            CWorkList::obj.num[k] = on ? scene.counts[k] : 0;
            CWorkList::obj.blk1[k] = on ? scene.records[k] : nullptr;
            CWorkList::obj.blk2[k] = on ? scene.records[k] : nullptr;
        }
    }

    // Cases alter these records freely, since the framework builds a new fixture for each test.
    Scene scene;
    // The cast gives the null a type, so that the constructor taking a window is chosen. Most
    // cases hand the painter a device context of their own instead of relying on a window.
    CDrawData painter{static_cast<CWnd*>(nullptr)};

private:
    OBJ_LST saved_{};
};

// The kinds of the scene, in the order the painters take them.
inline std::vector<int> PaintedKinds() {
    // The order matters: one case compares this list with the order in which the colours first
    // appear in the log. Other cases go through it and expect each kind to draw something, so a
    // kind listed here needs a record entered by Build, at the place where the painters take it.
    return {kObjStreet, kObjWall,    kObjPillar,  kObjArcObj,  kObjOpen,     kObjSteel,   kObjSign,
            kObjHatch,  kObjObject,  kObjMeasure, kObjMtext,   kObjStair,    kObjKutai,   kObjBitmap,
            kObjSpline, kObjPoly,    kObjLabel,   kObjBalloon, kObjContour,  kObjSurvey,  kObjSection,
            kObjFrame,  kObjRebar,   kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
}

}  // namespace composite_scene
