// One element of every kind, in window pixels on a 160 x 120 window, with
// the arrays they hold. Each part takes the next colour of a small series
// that starts at the ink colour, so that a test can see which part took
// which colour; with a step of 0 every part is in the ink colour.
#pragma once

#include <cstring>

#include "draw/draw.h"

namespace element_scene {

// Fields not named here stay zero. The colour is cast because the header keeps it as a signed
// 32-bit number; an RGB value uses only the low 24 bits, so it survives the cast unchanged.
inline H_FIG Header(COLORREF colour, uint8_t kind = 0, uint8_t width = 0) {
    H_FIG h{};
    h.colour = static_cast<int32_t>(colour);
    h.line_kind = kind;
    h.line_width = width;
    return h;
}

// Starts from a zeroed record, so two segments made from equal arguments have equal fields
// throughout.
inline LINE Segment(double x1, double y1, double x2, double y2, H_FIG h) {
    LINE l{};
    l.header = h;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// The scene writes a whole circle as start and end both 0, as for the ring round an arrow tip;
// other values give a part of the circle.
inline CIRL Arc(double x, double y, double r, double start, double end, H_FIG h) {
    CIRL c{};
    c.header = h;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

// What the dot looks like comes from the header's kind, such as kPointDot or kPointCross; size is
// the only measure given here.
inline PTDT Dot(double x, double y, double size, H_FIG h) {
    PTDT p{};
    p.header = h;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

// Corners run from top left through top right and bottom right to bottom left, with y growing down
// the window. Callers rely on c1 being the top left corner.
inline void Box(DPT& c1, DPT& c2, DPT& c3, DPT& c4, double left, double top, double right,
                double bottom) {
    c1 = {left, top};
    c2 = {right, top};
    c3 = {right, bottom};
    c4 = {left, bottom};
}

inline S_WORD Word(const char* text, double left, double top, double right, double bottom,
                   COLORREF colour, uint8_t flags = 0) {
    S_WORD w{};
    w.header.colour = static_cast<int32_t>(colour);
    w.header.flags = flags;
    Box(w.c1, w.c2, w.c3, w.c4, left, top, right, bottom);
    // Height and width both come from the box's height, because width is not the width of the box:
    // "AB" in a box 38 wide and 14 high gets 14 for both.
    w.height = bottom - top;
    w.width = bottom - top;
    w.spacing = 1;
    // The record is zeroed and the copy stops one byte short of the array, so the last byte stays
    // 0 and a text that is too long is cut but still terminated.
    std::strncpy(w.text, text, sizeof(w.text) - 1);
    return w;
}

// The same layout as Word for the text items that dimensions, bar marks and road stations hold.
// Painters of single figures take an S_WORD, so tests convert these with WordOf.
inline TEXT Item(const char* text, double left, double top, double right, double bottom,
                 COLORREF colour) {
    TEXT t{};
    t.header.colour = static_cast<int32_t>(colour);
    Box(t.c1, t.c2, t.c3, t.c4, left, top, right, bottom);
    t.height = bottom - top;
    t.width = bottom - top;
    t.spacing = 1;
    std::strncpy(t.text, text, sizeof(t.text) - 1);
    return t;
}

// The text figure a text item begins.
inline S_WORD WordOf(const TEXT& t) {
    S_WORD w{};
    w.header = t.header;
    w.c1 = t.c1;
    w.c2 = t.c2;
    w.c3 = t.c3;
    w.c4 = t.c4;
    w.height = t.height;
    w.width = t.width;
    w.spacing = t.spacing;
    w.angle = t.angle;
    w.slant = t.slant;
    // Copies the whole array with its terminator, which needs the text of S_WORD to be at least as
    // large as that of TEXT.
    std::memcpy(w.text, t.text, sizeof(t.text));
    return w;
}

// Owns the arrays its elements point into, so a Scene must outlive any painting of them. The
// members are public and not const so that tests can damage counts and pointers before they paint.
struct Scene {
    // The order of these calls decides which part takes which colour, since they all draw from one
    // counter. Adding a part in the middle shifts the colours of everything built after it.
    explicit Scene(COLORREF ink, int step = 0) : ink_(ink), step_(step) {
        BuildLabel();
        BuildBalloon();
        BuildMeasure();
        BuildHatching();
        BuildContour();
        BuildSurvey();
        BuildSection();
        BuildFrame();
        BuildBar();
        BuildBarDimension();
        BuildBarMark();
        BuildClothoid();
        BuildRoad();
    }
    // A copy would keep pointers into the arrays of the first scene. Deleting the copy constructor
    // also keeps the compiler from supplying a move, which would have the same fault.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The next colour of the series.
    COLORREF Next() {
        // XOR changes only the blue byte. With ink RGB(200, 30, 60) and a step of 9 the second
        // colour has blue 60 ^ 9 = 53; the mask keeps the offset within one byte however high the
        // count goes.
        const COLORREF c = ink_ ^ static_cast<COLORREF>(RGB(0, 0, (count_ * step_) & 0xFF));
        ++count_;
        return c;
    }

    LABEL label{};
    // The first point is the arrow's tip, and the second gives the arrow its direction.
    DPT labelLeader[3] = {{20, 100}, {60, 70}, {90, 70}};

    BALLOON balloon{};
    DPT balloonLeader[2] = {{15, 20}, {96, 36}};

    MEASURE measure{};

    HATCH hatching{};
    // This array and the hatch arrays below have no initial values; BuildHatching fills every slot
    // before the constructor returns.
    LINE boundary[4];
    PTDT hatchPoints[1];
    LINE hatchLines[3];
    CIRL hatchCircles[1];
    DAEN hatchEllipses[1];

    CONTOUR contour{};
    CONTOUR_VERTEX vertices[8] = {};

    SURVEY survey{};
    // The survey has one count, head.point_count, for both this array and the figures, so the two
    // must keep the same length.
    PT_SRV surveyPoints[2] = {};
    SRV_FIG surveyFigures[2] = {};

    SECTION section{};
    LINE sectionLines[2];
    S_WORD sectionTexts[1];
    LINE tableLines[1];
    S_WORD tableTexts[1];
    // One line for each of the two blocks, held as rows so that every block can be given a pointer
    // to its own row.
    LINE blockLines[2][1];
    S_WORD blockTexts[2][1];

    PAPER_FRAME frame{};

    RCBONE bar{};
    LINE barFrameLines[4];
    CIRL barFrameCircles[1];
    RCB_ITEM barItems[2] = {};

    RCBMSR barDimension{};
    RCBSIGN barMark{};

    CLOSOID clothoid{};
    DPT clothoidPoints[12];

    ROAD road{};
    DPT roadVertices[3] = {{10, 100}, {60, 90}, {100, 60}};
    POLY roadPolylines[1];
    CIRL roadArcs[1];
    ROAD_STATION stations[3] = {};

private:
    // The leader takes the first colour of the series, which is the ink itself, then the text,
    // then the arrow's four figures.
    void BuildLabel() {
        label.header = Header(Next(), 4, 2);
        label.leader_count = 3;
        label.leader_points = labelLeader;
        label.text = Word("AB", 92, 62, 130, 76, Next());
        BuildArrow(label.arrow, labelLeader[0], labelLeader[1]);
    }

    // A dot at the tip, two wings and a small circle round the tip.
    void BuildArrow(ARROW& arrow, DPT tip, DPT towards) {
        // The wings are a fifth of the first leader segment turned 45 degrees to either side. For
        // the label, (20, 100) towards (60, 70) gives dx = 8 and dy = -6, so the wings end at (22,
        // 86) and (34, 102).
        const double dx = (towards.x - tip.x) / 5.0;
        const double dy = (towards.y - tip.y) / 5.0;
        arrow.kind1 = 3;
        arrow.point_count = 1;
        arrow.points[0] = Dot(tip.x, tip.y, 5, Header(Next(), kPointDot));
        arrow.line_count = 2;
        arrow.lines[0] = Segment(tip.x, tip.y, tip.x + dx + dy, tip.y + dy - dx, Header(Next()));
        arrow.lines[1] = Segment(tip.x, tip.y, tip.x + dx - dy, tip.y + dy + dx, Header(Next()));
        arrow.circle_count = 1;
        arrow.circles[0] = Arc(tip.x, tip.y, 4, 0, 0, Header(Next()));
    }

    void BuildBalloon() {
        balloon.header = Header(Next(), 1, 1);
        balloon.leader_count = 2;
        balloon.leader_points = balloonLeader;
        // The leader ends at (96, 36), about 14.6 from this centre and so just inside the radius
        // of 15. The text box is centred on the same point.
        balloon.circle = Arc(110, 40, 15, 0, 0, Header(Next(), 0, 3));
        balloon.text = Word("12", 102, 34, 118, 46, Next());
        BuildArrow(balloon.arrow, balloonLeader[0], balloonLeader[1]);
    }

    void BuildMeasure() {
        // The figures sit in fixed slots inside the record, and the counts say how many are
        // filled. The slots beyond them stay zero, which the tests with damaged counts depend on.
        measure.point_count = 2;
        measure.points[0] = Dot(20, 80, 5, Header(Next(), kPointDot));
        measure.points[1] = Dot(140, 80, 5, Header(Next(), kPointCircle));
        measure.line_count = 3;
        measure.lines[0] = Segment(20, 60, 140, 60, Header(Next(), 0, 1));
        measure.lines[1] = Segment(20, 85, 20, 55, Header(Next(), 4));
        measure.lines[2] = Segment(140, 85, 140, 55, Header(Next(), 4));
        measure.circle_count = 1;
        measure.circles[0] = Arc(80, 60, 30, 0.5, 2.5, Header(Next(), 1, 2));
        measure.text_count = 1;
        measure.texts[0] = Item("1500", 60, 40, 100, 55, Next());
    }

    void BuildHatching() {
        hatching.head.pattern = 3;
        // The boundary is not painted, but it has colours of its own, so a painter that drew it
        // would show up as extra primitives.
        boundary[0] = Segment(10, 10, 150, 10, Header(Next()));
        boundary[1] = Segment(150, 10, 150, 110, Header(Next()));
        boundary[2] = Segment(150, 110, 10, 110, Header(Next()));
        boundary[3] = Segment(10, 110, 10, 10, Header(Next()));
        hatching.boundary_line_count = 4;
        hatching.boundary_lines = boundary;
        hatchPoints[0] = Dot(30, 30, 8, Header(Next(), kPointCross, 2));
        for (int k = 0; k < 3; ++k)
            hatchLines[k] = Segment(20 + 30 * k, 100, 60 + 30 * k, 20, Header(Next(), 7, 3));
        hatchCircles[0] = Arc(120, 80, 15, 0, 0, Header(Next(), 0, 2));
        hatchEllipses[0] = DAEN{Header(Next(), 4, 1), 80, 60, 0.2, 4.0, 60, 30, 0.4};
        hatching.point_count = 1;
        hatching.points = hatchPoints;
        hatching.line_count = 3;
        hatching.lines = hatchLines;
        hatching.circle_count = 1;
        hatching.circles = hatchCircles;
        hatching.ellipse_count = 1;
        hatching.ellipses = hatchEllipses;
    }

    // Straight, an arc through three vertices, a straight piece, a spline
    // piece, then straight to the end.
    void BuildContour() {
        // The whole contour has one header, so all its pieces share a colour and a pen.
        contour.head.header = Header(Next(), 4, 2);
        const DPT at[8] = {{10, 100}, {30, 90}, {60, 60}, {90, 90}, {110, 80},
                           {130, 30}, {150, 50}, {150, 110}};
        // A curved kind is set on the middle vertex of a piece, and its neighbours are the ends.
        // Vertices 1, 2 and 3 make an arc, here half a circle of radius 30 round (60, 90);
        // vertices 4, 5 and 6 make the spline.
        const uint8_t kinds[8] = {0, 0, kContourArcMiddle, 0, 0, kContourSplineMiddle, 0, 0};
        for (int i = 0; i < 8; ++i) vertices[i] = CONTOUR_VERTEX{kinds[i], at[i]};
        contour.head.vertex_count = 8;
        contour.vertices = vertices;
    }

    void BuildSurvey() {
        survey.head.point_count = 2;
        survey.points = surveyPoints;
        survey.figures = surveyFigures;
        for (int k = 0; k < 2; ++k) {
            SRV_FIG& f = surveyFigures[k];
            // The two figures are alike apart from colour and stand 70 pixels apart, at x = 40 and
            // x = 110.
            const double x = 40 + 70 * k;
            f.position = {x, 60};
            f.point_count = 1;
            f.points[0] = Dot(x, 60, 6, Header(Next(), kPointPlus));
            f.line_count = 2;
            f.lines[0] = Segment(x - 10, 60, x + 10, 60, Header(Next()));
            f.lines[1] = Segment(x, 50, x, 70, Header(Next(), 1));
            f.circle_count = 1;
            f.circles[0] = Arc(x, 60, 8, 0, 0, Header(Next()));
            f.text_count = 1;
            f.texts[0] = Word("P", x + 5, 40, x + 15, 50, Next());
        }
    }

    void BuildSection() {
        sectionLines[0] = Segment(10, 100, 150, 100, Header(Next(), 0, 2));
        sectionLines[1] = Segment(10, 100, 80, 40, Header(Next()));
        sectionTexts[0] = Word("CL", 70, 20, 90, 32, Next());
        tableLines[0] = Segment(10, 110, 150, 110, Header(Next(), 4));
        tableTexts[0] = Word("DL", 10, 104, 30, 114, Next());
        for (int b = 0; b < 2; ++b) {
            blockLines[b][0] = Segment(80, 40, 150, 60 + 20 * b, Header(Next(), 7));
            blockTexts[b][0] = Word("H", 120, 40 + 20 * b, 130, 50 + 20 * b, Next());
            // Both blocks get lines, texts and counts, so the used flag is the only thing that can
            // keep the second from being painted. It still takes its two colours from the series.
            section.blocks[b].used = b == 0 ? 1 : 0;  // the second is not in use
            section.blocks[b].line_count = 1;
            section.blocks[b].text_count = 1;
            section.blocks[b].lines = blockLines[b];
            section.blocks[b].texts = blockTexts[b];
        }
        section.line_count = 2;
        section.lines = sectionLines;
        section.text_count = 1;
        section.texts = sectionTexts;
        section.table_line_count = 1;
        section.table_lines = tableLines;
        section.table_text_count = 1;
        section.table_texts = tableTexts;
    }

    void BuildFrame() {
        frame.line_count = 4;
        frame.lines[0] = Segment(5, 5, 155, 5, Header(Next(), 0, 4));
        frame.lines[1] = Segment(155, 5, 155, 115, Header(Next(), 0, 4));
        frame.lines[2] = Segment(155, 115, 5, 115, Header(Next(), 0, 4));
        frame.lines[3] = Segment(5, 115, 5, 5, Header(Next(), 0, 4));
        frame.text_count = 1;
        // The one text of the scene outside ASCII, so this element also takes multi-byte
        // characters through the text painter.
        frame.texts[0] = Word("図面", 100, 95, 150, 110, Next());
    }

    void BuildBar() {
        // With this value the painter shows the frame; a test sets 0x01 to hide it, so the two
        // differ in the bit 0x10.
        bar.head.show = 0x11;
        barFrameLines[0] = Segment(10, 10, 150, 10, Header(Next(), 1));
        barFrameLines[1] = Segment(150, 10, 150, 110, Header(Next(), 1));
        barFrameLines[2] = Segment(150, 110, 10, 110, Header(Next(), 1));
        barFrameLines[3] = Segment(10, 110, 10, 10, Header(Next(), 1));
        barFrameCircles[0] = Arc(80, 60, 20, 1.0, 2.0, Header(Next()));
        bar.line_count = 4;
        bar.lines = barFrameLines;
        bar.circle_count = 1;
        bar.circles = barFrameCircles;
        for (int k = 0; k < 2; ++k) {
            RCB_ITEM& item = barItems[k];
            const double y = 40 + 40 * k;
            item.point_count = 1;
            item.points[0] = Dot(30, y, 6, Header(Next(), kPointDot));
            item.line_count = 2;
            item.lines[0] = Segment(30, y, 130, y, Header(Next(), 0, 5));
            item.lines[1] = Segment(130, y, 130, y - 15, Header(Next(), 0, 5));
            item.circle_count = 1;
            item.circles[0] = Arc(30, y - 8, 8, 3.0, 4.7, Header(Next(), 0, 5));
            // Equal to figures already in the item, so a painter that also drew the hooks would
            // add primitives to the log and fail the comparison.
            item.start.line = item.lines[0];  // hook copies, never drawn again
            item.start.circle = item.circles[0];
        }
        bar.item_count = 2;
        bar.items = barItems;
    }

    void BuildBarDimension() {
        barDimension.point_count = 2;
        barDimension.points[0] = Dot(20, 70, 5, Header(Next(), kPointDot));
        barDimension.points[1] = Dot(140, 70, 5, Header(Next(), kPointDot));
        barDimension.line_count = 2;
        barDimension.lines[0] = Segment(20, 70, 140, 70, Header(Next()));
        barDimension.lines[1] = Segment(20, 80, 20, 60, Header(Next()));
        barDimension.circle_count = 1;
        barDimension.circles[0] = Arc(140, 70, 6, 0, 0, Header(Next()));
        barDimension.text_count = 1;
        barDimension.texts[0] = Item("@200", 60, 50, 100, 65, Next());
    }

    void BuildBarMark() {
        barMark.line_count = 2;
        barMark.lines[0] = Segment(20, 90, 70, 40, Header(Next()));
        barMark.lines[1] = Segment(70, 40, 140, 40, Header(Next(), 0, 3));
        barMark.circle_count = 1;
        barMark.circles[0] = Arc(20, 90, 10, 0, 0, Header(Next()));
        barMark.text_count = 1;
        barMark.texts[0] = Item("D13", 80, 22, 120, 36, Next());
    }

    void BuildClothoid() {
        clothoid.head.header = Header(Next(), 10, 2);
        for (int k = 0; k < 12; ++k) {
            // Runs from 0 to 1 inclusive, since k ends at 11. The samples go from (10, 110) to
            // (140, 20) on a cubic that starts level and steepens.
            const double s = k / 11.0;
            clothoidPoints[k] = {10 + 130 * s, 110 - 90 * s * s * s};
        }
        clothoid.head.point_count = 12;
        clothoid.points = clothoidPoints;
    }

    void BuildRoad() {
        road.head.header = Header(Next(), 0, 2);
        // The head's header is the one the station ticks are painted with; the centre line's
        // polyline and arc have headers of their own.
        roadPolylines[0] = POLY{Header(Next(), 0, 3), 3, roadVertices};
        roadArcs[0] = Arc(100, 100, 40, 0.0, 1.57, Header(Next(), 0, 3));
        road.polyline_count = 1;
        road.polylines = roadPolylines;
        road.arc_count = 1;
        road.arcs = roadArcs;
        for (int k = 0; k < 3; ++k) {
            ROAD_STATION& s = stations[k];
            // Stations stand at x = 20, 55 and 90, each with a tick 12 pixels long centred on y =
            // 98 and a label box above it.
            const double x = 20 + 35 * k;
            s.point = {x, 98};
            s.tick_start = {x, 92};
            s.tick_end = {x, 104};
            s.label = Item(k == 0 ? "0" : (k == 1 ? "20" : "40"), x - 6, 78, x + 6, 88, Next());
        }
        road.head.station_count = 3;
        road.stations = stations;
    }

    COLORREF ink_;
    int step_;
    int count_ = 0;
};

}  // namespace element_scene
