// The round trips' drawing: one drawing of every kind the SXF writer
// writes, held in vectors of the fixture and put into the live drawing
// (the drawing table, the single-figure store and the element lists) only
// while a converter writes it; and the native file a converter read back,
// opened as the live drawing for the checks.
//
// Paper A3 lying (420 x 297). Groups: 0 "sheet" (its figures go straight
// onto the sheet), 1 "平面図" at 1:2 moved off the centre, 2 "立面図" with
// x and y swapped, 3 "詳細図" of kind 3, turned 30 degrees at 2:1.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "ZemFile/ZemFile.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "hatchset/hatchset.h"
#include "IsoLineList/IsoLineList.h"
#include "labelset/labelset.h"
#include "listcommon/test_drawing.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "singleset/singleset.h"
#include "splineset/splineset.h"
#include "sxf_write_fixture.h"
#include "zeminfo/zeminfo.h"

namespace sxfroundtrip {

using sxfwritetest::Circle;
using sxfwritetest::Hatching;
using sxfwritetest::Header;
using sxfwritetest::Line;
using sxfwritetest::ListAt;

constexpr double kPi = 3.1415926535898;
// Colours hold red in the lowest byte and blue in the third, so kUserColour below is red 0x99,
// green 0x66, blue 0x33.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kUserColour = 0x336699;  // no pre-defined colour: a user colour

// Indices into Drawing::groups. The order of the groups in Drawing's constructor must match them,
// since the figures name their group by these numbers.
constexpr int kSheet = 0;
constexpr int kPlan = 1;
constexpr int kSwapped = 2;
constexpr int kTurned = 3;

// A text of `bytes` bytes: "寸" repeated, an "A" to fill an odd count.
inline std::string LongText(size_t bytes) {
    // The loop counts on "寸" being two bytes, as it is in CP932, and stops when another would pass
    // the limit. 300 bytes give 150 characters and no "A"; 301 give the same 150 and one "A".
    std::string s;
    while (s.size() + 2 <= bytes) s += "寸";
    if (s.size() < bytes) s += "A";
    return s;
}

// The characters of a CP932 text.
inline double Characters(const std::string& text) {
    // Kept as a double because the callers multiply it by a character's width or height.
    double n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A lead byte takes its trail byte with it, so the pair counts once: "注記" is four bytes
        // and gives 2, "A1" is two bytes and also gives 2. The trail byte must be skipped because
        // its value can fall in the lead range too.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ++i;
    }
    return n;
}

// A text `height` high of characters `width` wide: horizontal with its
// lower left corner at (x, y), or vertical with its upper right corner
// there, the column running down.
inline S_WORD Word(int group, int layer, int32_t colour, const std::string& text, double x, double y,
                   double height, double width, uint8_t flags = 0) {
    S_WORD w{};
    w.header.group = static_cast<int16_t>(group);
    w.header.layer = static_cast<int16_t>(layer);
    w.header.colour = colour;
    w.header.flags = flags;
    // The extent of the box comes from characters, not bytes, so a two-byte character is as wide
    // as a letter.
    const double n = Characters(text);
    if ((flags & kTextVertical) != 0) {
        // The corners keep their order around the text as if the box were turned a quarter
        // clockwise, so c1 moves from the upper left to the upper right. "縦書き", 4 high and 4 wide
        // at (-20, 40), runs from c1 (-20, 40) down to c2 (-20, 28), with c3 and c4 at x = -24.
        w.c1 = DPT{x, y};
        w.c2 = DPT{x, y - height * n};
        w.c3 = DPT{x - width, y - height * n};
        w.c4 = DPT{x - width, y};
    } else {
        // "図面名称", 5 wide and 5 high at (-180, 120), has c4 there, c3 at (-160, 120), c2 at (-160,
        // 125) and c1 at (-180, 125).
        w.c4 = DPT{x, y};
        w.c3 = DPT{x + width * n, y};
        w.c2 = DPT{x + width * n, y + height};
        w.c1 = DPT{x, y + height};
    }
    w.height = height;
    w.width = width;
    // The record was zeroed, so the byte kept free at the end terminates the text; a longer text
    // is cut to the field.
    std::memcpy(w.text, text.data(), std::min(text.size(), sizeof w.text - 1));
    return w;
}

inline TEXT MeasureText(int group, int32_t colour, const char* text, double x, double y) {
    TEXT t{};
    t.header.group = static_cast<int16_t>(group);
    t.header.colour = colour;
    t.header.layer = 1;
    // Counts bytes, unlike Word, at 2.5 each: "80" is 5 wide, and from x = 37.5 it is centred on
    // 40, the middle of the linear dimension.
    const double n = static_cast<double>(std::strlen(text));
    t.c4 = DPT{x, y};
    t.c3 = DPT{x + 2.5 * n, y};
    t.c2 = DPT{x + 2.5 * n, y + 2.5};
    t.c1 = DPT{x, y + 2.5};
    t.height = 2.5;
    t.width = 2.5;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// Used for masters, placements and nested placements alike. For a master, `point` is its base
// point; for a placement, it is where that base point goes. `reg` is the master's number, which a
// placement repeats to name its master.
inline OBJ_PARAM Head(const char* name, int32_t reg, int group, double x, double y, double angle = 0,
                      double sx = 1, double sy = 1) {
    OBJ_PARAM h{};
    std::strncpy(h.name, name, sizeof h.name - 1);
    h.reg_no = reg;
    h.group = static_cast<int16_t>(group);
    // Set to -1, which is no table index, so the head picks no layer, line kind, width or colour
    // of its own.
    h.layer = h.line_kind = h.line_width = -1;
    h.colour = -1;
    h.point = DPT{x, y};
    h.angle = angle;
    h.x_scale = sx;
    h.y_scale = sy;
    return h;
}

// The single-figure store opened from outside: its pages are filled here.
class Store : public CSingleList {
public:
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
};

// Owns the arrays that its records point into, so it has to outlive any Live made from it and
// should be used in place: the records of a copy would still point into the original. A count and
// the array it describes are set separately, and nothing here checks that they agree.
struct Drawing {
    // The table's groups and layers.
    struct Group {
        const char* name;
        uint8_t flags;
        double ox, oy, angle, sx, sy;
    };
    std::vector<Group> groups;
    std::vector<std::string> layers;

    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> words;

    // A deque leaves its existing elements where they are when one is added at the end, so
    // pointers handed out by Vertices stay good as more lists follow.
    std::deque<std::vector<DPT>> vertexLists;  // what splines, polylines and leaders point at
    std::vector<SPLN> splines;
    std::vector<POLY> polylines;
    std::vector<LABEL> labels;
    std::vector<BALLOON> balloons;
    std::vector<MEASURE> measures;
    // Also a deque, because Hatch returns a reference into it and further makers are added while
    // earlier references are still in scope.
    std::deque<Hatching> hatchMakers;
    std::vector<HATCH> hatchings;

    // Masters 1 to 3: master 1 holds a line and a circle, master 2 a line,
    // master 3 a circle and a text. One placement of master 1 nests master
    // 2 at level 0 and master 3 at level 1.
    std::deque<std::vector<LINE>> masterLines;
    std::deque<std::vector<CIRL>> masterCircles;
    std::deque<std::vector<S_WORD>> masterWords;
    std::vector<OBJECT> masters;
    // Must keep one entry per link in the same order: Live publishes this array without a count of
    // its own, and Snapshot walks it with the number of links.
    std::vector<OBJECT> expanded;  // one per placement: what CheckGroup looks at
    std::deque<std::vector<OBJ_PARAM>> nestHeads;
    std::deque<std::vector<NEST_LEVEL>> nestLevels;
    std::vector<LINK> links;

    std::vector<CONTOUR_VERTEX> contourVertices;
    std::vector<CONTOUR> contours;

    std::vector<uint8_t> pixels;
    std::vector<BMPDATA> bitmaps;

    // Stores the list for the drawing's lifetime and returns its first point. The caller sets the
    // record's count itself, to the number of points passed.
    DPT* Vertices(std::vector<DPT> v) {
        vertexLists.push_back(std::move(v));
        return vertexLists.back().data();
    }

    Drawing() {
        // The order gives the group numbers kSheet to kTurned. The fields are name, flags, origin
        // x and y, angle, and x and y scale.
        groups = {
            {"sheet", 0x01, 0, 0, 0, 1, 1},
            {"平面図", 0x01, -60, -40, 0, 0.5, 0.5},
            {"立面図", 0x11, 80, 20, 0, 1, 1},
            {"詳細図", 0x21, 100, -80, kPi / 6, 2, 2},
        };
        layers = {"基本", "補助", "文字"};
        Figures();
        Annotations();
        Hatchings();
        Blocks();
        Contour();
        Raster();
    }

    void Figures() {
        // The same record is filled again for the second point, so fields not set anew, such as
        // the size of 2, carry over. The ellipses and polylines below are built in the same way.
        PTDT p{};
        p.header = Header(kSheet, 0, kRed, kPointCircle);
        p.x = -150;
        p.y = 100;
        p.size = 2;
        points.push_back(p);
        p.header = Header(kPlan, 1, kBlue, kPointPlus);
        p.x = 10;
        p.y = 12;
        points.push_back(p);

        lines.push_back(Line(Header(kSheet, 0, kRed, 1, 2), -200, -140, 200, -140));
        // Combines a colour outside the pre-defined ones with line kind 7, the four-segment user
        // kind that Live sets up, so both user tables are needed to write this line.
        lines.push_back(Line(Header(kPlan, 1, kUserColour, 7, 3), 0, 0, 80, 60));
        lines.push_back(Line(Header(kSwapped, 0, kGreen, 1, 1), 5, 5, 25, 45));
        lines.push_back(Line(Header(kTurned, 2, kBlue, 1, 4), -10, 0, 10, 0));

        circles.push_back(Circle(Header(kSheet, 0, kRed, 1, 2), -150, 60, 15));
        // An arc from 45 to 180 degrees; the other circles leave the angles to the helper's
        // defaults. The radius dimension in Annotations measures this one.
        circles.push_back(Circle(Header(kPlan, 1, kBlue, 1, 3), 40, 30, 12, kPi / 4, kPi));
        circles.push_back(Circle(Header(kTurned, 2, kGreen, 1, 2), 0, 0, 5));

        DAEN e{};
        e.header = Header(kSheet, 0, kBlue, 1, 2);
        e.x = -100;
        e.y = 60;
        e.axis_x = 20;
        e.axis_y = 10;
        e.tilt = kPi / 6;
        ellipses.push_back(e);
        // The axes 20 and 10 stay from the first ellipse; this one runs from 0 to 90 degrees and
        // is no longer tilted.
        e.header = Header(kPlan, 1, kRed, 1, 3);
        e.x = 60;
        e.y = -20;
        e.start = 0;
        e.end = kPi / 2;
        e.tilt = 0;
        ellipses.push_back(e);

        words.push_back(Word(kSheet, 2, kRed, "図面名称", -180, 120, 5, 5));
        words.push_back(Word(kPlan, 2, kBlue, "縦書き", -20, 40, 4, 4, kTextVertical));
        // 150 two-byte characters, to take a long text through the conversion.
        words.push_back(Word(kPlan, 2, kGreen, LongText(300), -40, -30, 3, 3));
        words.push_back(Word(kSwapped, 2, kRed, "BOX", 0, -10, 3, 3, kTextFrame | kTextUnderline));

        // The two splines have four points each and differ in type, 1 on the sheet and 0 in the
        // plan, so both types are written.
        SPLN bezier{};
        bezier.header = Header(kSheet, 0, kGreen, 1, 2);
        bezier.type = 1;
        bezier.count = 4;
        bezier.points = Vertices({{-60, 100}, {-40, 120}, {-20, 80}, {0, 100}});
        splines.push_back(bezier);
        SPLN quadratic{};
        quadratic.header = Header(kPlan, 1, kBlue, 1, 3);
        quadratic.type = 0;
        quadratic.count = 4;
        quadratic.points = Vertices({{0, -60}, {20, -40}, {40, -70}, {60, -50}});
        splines.push_back(quadratic);

        POLY poly{};
        poly.header = Header(kSheet, 1, kBlue, 1, 2);
        poly.count = 4;
        poly.points = Vertices({{100, 100}, {140, 100}, {140, 130}, {100, 130}});
        polylines.push_back(poly);
        poly.header = Header(kTurned, 2, kRed, 1, 2);
        // The count has to follow the new list: the record still holds the 4 of the rectangle.
        poly.count = 3;
        poly.points = Vertices({{0, 10}, {10, 20}, {20, 10}});
        polylines.push_back(poly);
    }

    void Annotations() {
        LABEL label{};
        label.header = Header(kSheet, 1, kRed, 1, 2);
        label.leader_count = 3;
        label.leader_points = Vertices({{60, 60}, {80, 80}, {100, 80}});
        // The text starts at (100, 80), the last vertex of the leader.
        label.text = Word(kSheet, 2, kRed, "注記", 100, 80, 3.5, 3.5);
        label.arrow.kind1 = 1;
        label.arrow.size = 2.5;
        label.arrow.scale1 = 1;
        labels.push_back(label);
        label.header = Header(kPlan, 1, kBlue, 1, 3);
        // leader_count stays 3 and the arrow stays as set for the first label, so this list needs
        // three points as well.
        label.leader_points = Vertices({{-50, 50}, {-40, 60}, {-20, 60}});
        label.text = Word(kPlan, 2, kBlue, "仕上げ", -20, 60, 3, 3);
        labels.push_back(label);

        BALLOON balloon{};
        balloon.header = Header(kSheet, 1, kBlue, 1, 2);
        balloon.leader_count = 2;
        balloon.leader_points = Vertices({{150, -60}, {170, -40}});
        // The leader ends at (170, -40), about 7.07 from this centre and so just outside the
        // circle of radius 7. The text is two characters of 4, from x = 171 to 179 and y = -37 to
        // -33, centred in the circle.
        balloon.circle = Circle(Header(kSheet, 1, kBlue, 1, 2), 175, -35, 7);
        balloon.text = Word(kSheet, 2, kBlue, "A1", 171, -37, 4, 4);
        balloon.arrow.kind1 = 1;
        balloon.arrow.size = 2.5;
        balloon.arrow.scale1 = 1;
        balloons.push_back(balloon);

        // The four dimension kinds, all in the plan.
        const H_FIG h = Header(kPlan, 1, kRed, 1, 2);
        // Also the starting point for the other three kinds, which copy it and replace what
        // differs.
        MEASURE linear{};
        linear.kind = 501;
        linear.arrow_kind1 = linear.arrow_kind2 = 1;
        linear.arrow_dir1 = linear.arrow_dir2 = 1;
        linear.show_ext1 = linear.show_ext2 = 1;
        linear.style_flag = 1;
        linear.arrow_size = 2.5;
        linear.gap = 1;
        linear.overshoot = 2;
        linear.text_height = linear.text_width = 2.5;
        linear.def_points[0] = DPT{0, 0};
        linear.def_points[1] = DPT{80, 0};
        linear.def_points[2] = DPT{0, -15};
        linear.def_points[3] = DPT{80, -15};
        linear.def_points[4] = DPT{40, -13};
        linear.line_count = 3;
        linear.lines[0] = Line(h, 0, -15, 80, -15);
        // The extension lines follow from the gap and overshoot: they start 1 below the measured
        // points at y = -1 and end 2 past the dimension line at y = -15, so at y = -17.
        linear.lines[1] = Line(h, 0, -1, 0, -17);
        linear.lines[2] = Line(h, 80, -1, 80, -17);
        linear.text_count = 1;
        linear.texts[0] = MeasureText(kPlan, kRed, "80", 37.5, -14);
        measures.push_back(linear);

        // The copy still holds the linear dimension's third line and its last two definition
        // points; line_count limits the lines in use to two.
        MEASURE angular = linear;
        angular.kind = 505;
        angular.line_count = 2;
        angular.lines[0] = Line(h, 0, 0, 30, 0);
        angular.lines[1] = Line(h, 0, 0, 0, 30);
        angular.circle_count = 1;
        // A quarter circle of radius 25 about the origin. Its ends (25, 0) and (0, 25) and its
        // centre become the first three definition points.
        angular.circles[0] = Circle(h, 0, 0, 25, 0, kPi / 2);
        angular.def_points[0] = DPT{25, 0};
        angular.def_points[1] = DPT{0, 25};
        angular.def_points[2] = DPT{0, 0};
        angular.texts[0] = MeasureText(kPlan, kRed, "90°", 18, 18);
        measures.push_back(angular);

        // Copied from the linear dimension and not the angular one, so circle_count is still 0.
        // The line runs from the centre (40, 30) of the plan's arc of radius 12 at 45 degrees: 12
        // times cos 45° is 8.485281374239, added to both coordinates.
        MEASURE radius = linear;
        radius.kind = 503;
        radius.line_count = 1;
        radius.lines[0] = Line(h, 40, 30, 48.485281374239, 38.485281374239);
        radius.def_points[0] = DPT{40, 30};
        radius.def_points[1] = DPT{48.485281374239, 38.485281374239};
        radius.texts[0] = MeasureText(kPlan, kRed, "R12", 46, 40);
        measures.push_back(radius);

        MEASURE diameter = linear;
        diameter.kind = 506;
        diameter.line_count = 1;
        // 40 long, which is the φ40 of the text.
        diameter.lines[0] = Line(h, -100, 0, -60, 0);
        diameter.def_points[0] = DPT{-100, 0};
        diameter.def_points[1] = DPT{-60, 0};
        diameter.texts[0] = MeasureText(kPlan, kRed, "φ40", -85, 1);
        measures.push_back(diameter);
    }

    // A hatching in the plan over the rectangle (x0, y0)-(x0 + 20, y0 + 10).
    Hatching& Hatch(int32_t kind, double x0, double y0) {
        // The maker is built in place and returned by reference, so that the caller can add
        // pitches and figures to the stored one.
        hatchMakers.emplace_back();
        Hatching& h = hatchMakers.back();
        h.kind = kind;
        h.Rectangle(Header(kPlan, 1, kBlue, 1, 2), x0, y0, x0 + 20, y0 + 10);
        return h;
    }

    void Hatchings() {
        const H_FIG pattern = Header(kPlan, 1, kBlue, 1, 2);
        // Has a single point and no lines, so the array of points in a hatching is covered too.
        Hatching& solid = Hatch(kHatchSolidFill, -120, 60);
        solid.points = {sxfwritetest::Point(pattern, -120, 60)};

        Hatching& single = Hatch(100, -90, 60);
        single.Pitches(2, kPi / 4);
        single.lines = {Line(pattern, -90, 62, -88, 60)};

        Hatching& cross = Hatch(110, -60, 60);
        // A second boundary loop without lines, just a circle of radius 2 in the middle of the
        // rectangle (-60, 60)-(-40, 70).
        cross.Loop({}, {Circle(pattern, -50, 65, 2)});  // a hole
        // Two line sets with spacing 2, at 0 and at 90 degrees.
        cross.Pitches(2, 0, 2, kPi / 2);
        cross.lines = {Line(pattern, -60, 61, -40, 61)};

        Hatching& four = Hatch(271, -120, 80);
        // Two line sets, with spacings 2 and 3 at 0 and 60 degrees. They differ in colour and in
        // the last two values as well, so mixing up the sets would show.
        four.SetCount(2);
        four.Set(0, 2, 0, -120, 80, kRed, 1, 2);
        four.Set(1, 3, static_cast<float>(kPi / 3), -120, 80, kGreen, 2, 3);
        four.lines = {Line(pattern, -120, 81, -100, 81)};

        Hatching& tile7 = Hatch(130, -90, 80);
        // Tiles of 5 mm (200 at scale 1), so that the small frame holds some.
        tile7.TileScales(2.5, 2.5);
        tile7.lines = {Line(pattern, -90, 81, -89, 82)};

        Hatching& tile8 = Hatch(140, -60, 80);
        // The x and y scales differ here, unlike the tile before, so exchanging them would show.
        tile8.TileScales(2.5, 5);
        tile8.lines = {Line(pattern, -60, 81, -59, 82)};

        // A kind without a feature of its own: its figures go out as they stand.
        Hatching& figures = Hatch(150, -30, 80);
        figures.lines = {Line(pattern, -30, 80, -10, 90), Line(pattern, -30, 90, -10, 80)};
        figures.circles = {Circle(pattern, -20, 85, 3)};

        // A line set wider than the width table: written as its figures at
        // the width of code 5.
        Hatching& wide = Hatch(100, 0, 80);
        wide.Pitches(2, 0);
        wide.lines = {Line(Header(kPlan, 1, kGreen, 1, 16), 0, 82, 20, 82)};

        // Taken last, when the makers have their loops, pitches and figures and no further maker
        // is added.
        for (Hatching& h : hatchMakers) hatchings.push_back(h.Record());
    }

    void Blocks() {
        const H_FIG h = Header(0, 1, kRed, 1, 2);
        // The three deques get one entry per master, empty where a master has no such figure, so
        // index m means the same master in each of them.
        masterLines.push_back({Line(h, 100, 100, 110, 100)});
        masterCircles.push_back({Circle(h, 105, 105, 3)});
        masterWords.push_back({});
        masterLines.push_back({Line(h, 0, 0, 0, 8)});
        masterCircles.push_back({});
        masterWords.push_back({});
        masterLines.push_back({});
        masterCircles.push_back({Circle(h, 0, 0, 1.5)});
        masterWords.push_back({Word(0, 2, kRed, "K", 2, 0, 2, 2)});
        // Master 1 is drawn around (100, 100), not the origin, so a placement is right only if the
        // base point is taken off: placed at (20, 20), its line runs from (20, 20) to (30, 20).
        const DPT bases[] = {{100, 100}, {0, 0}, {0, 0}};
        const char* names[] = {"柱", "脚", "金物"};
        for (int m = 0; m < 3; ++m) {
            OBJECT o{};
            // Registration numbers start at 1, so master m + 1 stands at index m.
            o.head = Head(names[m], m + 1, 0, bases[m].x, bases[m].y);
            o.counts.line_count = static_cast<int32_t>(masterLines[m].size());
            o.counts.circle_count = static_cast<int32_t>(masterCircles[m].size());
            o.counts.text_count = static_cast<int32_t>(masterWords[m].size());
            // A list without figures gets a null pointer, because data() of an empty vector need
            // not be null.
            o.lines = masterLines[m].empty() ? nullptr : masterLines[m].data();
            o.circles = masterCircles[m].empty() ? nullptr : masterCircles[m].data();
            o.texts = masterWords[m].empty() ? nullptr : masterWords[m].data();
            masters.push_back(o);
        }
        // Two placements of master 1: in the plan, nesting masters 2 and
        // 3, and in the turned group, at twice the size and a quarter turn.
        LINK nested{};
        nested.head = Head("柱", 1, kPlan, 20, 20);
        // The nested parts join up: master 2's line, 8 long, runs from (25, 20) to (25, 28), and
        // master 3 is placed on its upper end.
        nestHeads.push_back({Head("脚", 2, kPlan, 25, 20)});
        nestHeads.push_back({Head("金物", 3, kPlan, 25, 28)});
        // The levels point at the heads stored just above, so those have to be in the deque first.
        nestLevels.push_back({NEST_LEVEL{1, nestHeads[0].data()}, NEST_LEVEL{1, nestHeads[1].data()}});
        nested.level_count = 2;
        nested.levels = nestLevels.back().data();
        links.push_back(nested);
        LINK plain{};
        // Turned a quarter and doubled, master 1's line of 10 becomes 20 long and runs from (-20,
        // 10) up to (-20, 30) in the group's coordinates.
        plain.head = Head("柱", 1, kTurned, -20, 10, kPi / 2, 2, 2);
        links.push_back(plain);
        for (const LINK& l : links) {
            OBJECT o{};
            // Takes the placement's head, with its group, but the master's first line as drawn,
            // not moved to the placement.
            o.head = l.head;
            o.counts.line_count = 1;
            o.lines = masterLines[0].data();
            expanded.push_back(o);
        }
    }

    void Contour() {
        contourVertices = {{0, {-100, -60}}, {0, {-80, -60}}, {1, {-70, -50}}, {0, {-60, -60}}};
        CONTOUR c{};
        c.head.header = Header(kPlan, 1, kGreen, 1, 2);
        std::strcpy(c.head.name, "等高線");
        c.head.elevation = 12.5;
        c.head.vertex_count = static_cast<int32_t>(contourVertices.size());
        // Pointer and count are taken once the vector is full; adding a vertex later could move
        // the array.
        c.vertices = contourVertices.data();
        contours.push_back(c);
    }

    void Raster() {
        // 3 x 2 pixels of 24 bits, rows of 12 bytes (9 and 3 of padding).
        pixels.assign(24, 0);
        // Writes the nine colour bytes of both rows and leaves the padding at 0. The first row
        // rises from 0 to 160 and the second falls from 250 to 90, so the values fit a byte and
        // swapped rows would show.
        for (int i = 0; i < 9; ++i) {
            pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(20 * i);
            pixels[static_cast<size_t>(12 + i)] = static_cast<uint8_t>(250 - 20 * i);
        }
        BMPDATA b{};
        b.header = Header(kPlan, 0, 0, 1, 0);
        // The corners span 30 by 20, the same 3 to 2 as the pixels.
        b.corners[0] = DPT{-150, -20};
        b.corners[1] = DPT{-120, -20};
        b.corners[2] = DPT{-120, -40};
        b.corners[3] = DPT{-150, -40};
        // The letters "BM" in little-endian order, the mark of a bitmap file.
        b.file_header.bfType = 0x4D42;
        BITMAPINFOHEADER& info = b.info_header;
        info.biSize = sizeof info;
        info.biWidth = 3;
        // A positive height means the rows are stored from the bottom up.
        info.biHeight = 2;
        info.biPlanes = 1;
        info.biBitCount = 24;
        info.biCompression = BI_RGB;
        info.biSizeImage = 24;
        b.pixels = pixels.data();
        bitmaps.push_back(b);
    }
};

// The drawing put into the live drawing for the life of the object: the
// lists point at the drawing's records, the store holds its figures, the
// drawing table its groups and layers. Everything is put back afterwards.
class Live {
public:
    // The list members are bound to the live lists' pointers and counts here and filled by Set in
    // the body. CObjectList::data is saved by hand: it has no count of its own and goes by
    // CObjectList::No, which belongs to the links.
    explicit Live(Drawing& d)
        : hatchings_(CHatchingList::data, CHatchingList::No),
          masters_(CObjectList::master, CObjectList::no_mstr),
          links_(CObjectList::insert, CObjectList::No),
          bitmaps_(CBitmapList::data, CBitmapList::No),
          contours_(CIsoLineList::data, CIsoLineList::No),
          splines_(CSplineList::data, CSplineList::No),
          measures_(CMeasureList::data, CMeasureList::No),
          polylines_(CPolyList::data, CPolyList::No),
          labels_(CLabelList::data, CLabelList::No),
          balloons_(CBalloonList::data, CBalloonList::No),
          objects_(CObjectList::data) {
        // Comes first with the number of groups; the names, scales, layers and paper below are
        // then written over what it sets up.
        listcommon::testing::UsePlainDrawing(static_cast<int>(d.groups.size()));
        _TABLE* t = CZemInfo::_tbl;
        for (size_t g = 0; g < d.groups.size(); ++g) {
            GROUP_REC& r = t->group[g];
            const Drawing::Group& s = d.groups[g];
            std::strncpy(r.name, s.name, sizeof r.name - 1);
            r.flags = s.flags;
            r.origin_x = s.ox;
            r.origin_y = s.oy;
            r.angle = s.angle;
            r.scale_x = s.sx;
            r.scale_y = s.sy;
            // The group scales are held twice, in the table and in these arrays, and the two must
            // agree.
            CZemInfo::xRate[g] = s.sx;
            CZemInfo::yRate[g] = s.sy;
        }
        t->head.layers = static_cast<int16_t>(d.layers.size());
        for (size_t l = 0; l < d.layers.size(); ++l) {
            t->layer[l].state = 1;
            std::strncpy(t->layer[l].name, d.layers[l].c_str(), sizeof t->layer[l].name - 1);
        }
        // User line kinds 1 and 7 of two and four segments, in the slots
        // the program keeps for those counts; the others empty, which the
        // library writes as the continuous line.
        std::memset(t->lkind, 0, sizeof t->lkind);
        std::strcpy(t->lkind[1].name, "破線");
        // The count tells how many pattern entries are used: two here, four for kind 7. The
        // figures and the hatching sets name these slots by number.
        t->lkind[1].count = 2;
        t->lkind[1].pattern[0] = 3;
        t->lkind[1].pattern[1] = 1;
        std::strcpy(t->lkind[7].name, "一点鎖線");
        t->lkind[7].count = 4;
        const double chain[] = {6, 1, 1, 1};
        std::copy(std::begin(chain), std::end(chain), t->lkind[7].pattern);
        const double widths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7};
        for (int i = 0; i < 6; ++i) t->line_width[i] = widths[i];
        std::memset(t->head.drawing.reserved, 0, sizeof t->head.drawing.reserved);
        // Copied without its terminator; the clearing just before supplies the zero after it.
        std::memcpy(t->head.drawing.reserved, "往復図", std::strlen("往復図"));
        std::strcpy(t->head.drawing.paper, "A3");
        t->head.drawing.orientation = kLandscape;
        t->head.drawing.paper_width = 420;
        t->head.drawing.paper_height = 297;

        // The pages are released before the structure holding their pointers is cleared, otherwise
        // they would be lost; then new ones are allocated for this drawing.
        store_.FreeMemory();
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
        ok_ = store_.AllocateMemory("SxfRoundTrip", 100, 100, 100, 100, 100) == 1;
        // Without pages there is nothing to copy into, so the single figures are left out and ok()
        // reports it; the lists below are still set.
        if (ok_) {
            Load(kSinglePoints, CSingleList::data.points, d.points, [this](int32_t n, PTDT* r) { store_.SavePoint(n, r); });
            Load(kSingleLines, CSingleList::data.lines, d.lines, [this](int32_t n, LINE* r) { store_.SaveLine(n, r); });
            Load(kSingleCircles, CSingleList::data.circles, d.circles,
                 [this](int32_t n, CIRL* r) { store_.SaveCircle(n, r); });
            Load(kSingleEllipses, CSingleList::data.ellipses, d.ellipses,
                 [this](int32_t n, DAEN* r) { store_.SaveEllipse(n, r); });
            Load(kSingleTexts, CSingleList::data.words, d.words, [this](int32_t n, S_WORD* r) { store_.SaveWord(n, r); });
        }
        hatchings_.Set(d.hatchings);
        masters_.Set(d.masters);
        links_.Set(d.links);
        // Relies on `expanded` having as many entries as `links`, whose count was set just before.
        CObjectList::data = d.expanded.data();
        bitmaps_.Set(d.bitmaps);
        contours_.Set(d.contours);
        splines_.Set(d.splines);
        measures_.Set(d.measures);
        polylines_.Set(d.polylines);
        labels_.Set(d.labels);
        balloons_.Set(d.balloons);
    }
    // The body runs before the members are destroyed, so the store is emptied while the list
    // members still exist; these go afterwards, in reverse order of declaration.
    ~Live() {
        CObjectList::data = objects_;
        store_.FreeMemory();
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
    }
    // A copy would free the store and put the lists back a second time.
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

    // To be checked before a conversion: when false, the live drawing has no single figures.
    bool ok() const { return ok_; }

private:
    // Copies the records to the front of the page and saves the page at its full size, so the
    // number in use has to be set separately. The records must fit in one page, as the copy does
    // not check.
    template <typename Record, typename Save>
    static void Load(int kind, Record* page, const std::vector<Record>& records, Save save) {
        std::copy(records.begin(), records.end(), page);
        save(kPageRecords, page);
        CSingleList::data.pos.count[kind] = static_cast<int32_t>(records.size());
    }

    Store store_;
    bool ok_ = false;
    ListAt<HATCH, int32_t> hatchings_;
    ListAt<OBJECT, int32_t> masters_;
    ListAt<LINK, int32_t> links_;
    ListAt<BMPDATA, int32_t> bitmaps_;
    ListAt<CONTOUR, int32_t> contours_;
    ListAt<SPLN, int32_t> splines_;
    ListAt<MEASURE, int32_t> measures_;
    ListAt<POLY, int32_t> polylines_;
    ListAt<LABEL, int32_t> labels_;
    ListAt<BALLOON, int32_t> balloons_;
    OBJECT* objects_;
};

// The native file opened as the live drawing, its single figures' first
// pages at hand (the fixture holds fewer than 100 of each kind).
class Reader : public CZemFile {
public:
    using CSingleList::TopSingleList;
};

// The live drawing as bytes, record by record and list by list: every
// record's pointer-free part followed by the arrays it points at. Two
// drawings read alike when their snapshots are equal; the first record
// that differs names where.
struct Snapshot {
    struct Record {
        std::string list;
        int index;
        std::string bytes;
    };
    std::vector<Record> records;

    // With n given as the offset of the first pointer, takes just the part of the record before
    // it.
    template <typename T>
    static std::string Bytes(const T& r, size_t n = sizeof(T)) {
        return std::string(reinterpret_cast<const char*>(&r), n);
    }
    template <typename T>
    static std::string Array(const T* a, int32_t n) {
        return a != nullptr && n > 0 ? std::string(reinterpret_cast<const char*>(a), sizeof(T) * size_t(n)) : "";
    }
    void Add(const std::string& list, int index, std::string bytes) {
        records.push_back(Record{list, index, std::move(bytes)});
    }
    static std::string Object(const OBJECT& o) {
        // Stops before the first array pointer, with the head and counts included. The arrays
        // follow in a fixed order, and splines, polylines and hatchings go one by one because they
        // hold pointers themselves.
        std::string b = Bytes(o, offsetof(OBJECT, points));
        const OBJ_COUNT n = o.counts;
        b += Array(o.points, n.point_count) + Array(o.lines, n.line_count) + Array(o.circles, n.circle_count) +
             Array(o.ellipses, n.ellipse_count) + Array(o.texts, n.text_count);
        for (int32_t k = 0; o.splines != nullptr && k < n.spline_count; ++k)
            b += Bytes(o.splines[k], offsetof(SPLN, points)) + Array(o.splines[k].points, o.splines[k].count);
        for (int32_t k = 0; o.polylines != nullptr && k < n.polyline_count; ++k)
            b += Bytes(o.polylines[k], offsetof(POLY, points)) + Array(o.polylines[k].points, o.polylines[k].count);
        b += Array(o.measures, n.measure_count);
        for (int32_t k = 0; o.hatchings != nullptr && k < n.hatch_count; ++k) b += Hatch(o.hatchings[k]);
        return b;
    }
    static std::string Hatch(const HATCH& h) {
        // The record mixes pointers and values, so it is taken in pieces: up to the boundary
        // pointers, then the 16 bytes from point_count, which are the four 32-bit counts of
        // points, lines, circles and ellipses, then the arrays. A change in HATCH's layout has to
        // be followed here.
        return Bytes(h, offsetof(HATCH, boundary_lines)) + Array(h.boundary_lines, h.boundary_line_count) +
               Array(h.boundary_circles, h.boundary_circle_count) +
               std::string(reinterpret_cast<const char*>(&h) + offsetof(HATCH, point_count), 16) +
               Array(h.points, h.point_count) + Array(h.lines, h.line_count) + Array(h.circles, h.circle_count) +
               Array(h.ellipses, h.ellipse_count);
    }
    template <typename Leader>
    static std::string Leader_(const Leader& l) {
        // For labels and balloons, whose single pointer sits in the middle: the part before it,
        // the points it leads to, then the rest of the record after it with the text and arrow.
        return Bytes(l, offsetof(Leader, leader_points)) + Array(l.leader_points, l.leader_count) +
               std::string(reinterpret_cast<const char*>(&l) + offsetof(Leader, leader_points) + sizeof(DPT*),
                           sizeof(Leader) - offsetof(Leader, leader_points) - sizeof(DPT*));
    }

    // Of the drawing now live.
    static Snapshot Take() {
        Snapshot s;
        // Brings the first pages into the shared CSingleList::data, which outlasts the temporary
        // reader. The counts and figures must be read after it.
        Reader().TopSingleList();
        const POS pos = CSingleList::data.pos;
        for (int32_t i = 0; i < pos.count[kSinglePoints]; ++i) s.Add("points", i, Bytes(CSingleList::data.points[i]));
        for (int32_t i = 0; i < pos.count[kSingleLines]; ++i) s.Add("lines", i, Bytes(CSingleList::data.lines[i]));
        for (int32_t i = 0; i < pos.count[kSingleCircles]; ++i) s.Add("circles", i, Bytes(CSingleList::data.circles[i]));
        for (int32_t i = 0; i < pos.count[kSingleEllipses]; ++i)
            s.Add("ellipses", i, Bytes(CSingleList::data.ellipses[i]));
        for (int32_t i = 0; i < pos.count[kSingleTexts]; ++i) s.Add("texts", i, Bytes(CSingleList::data.words[i]));
        const _TABLE* t = CZemInfo::_tbl;
        s.Add("head", 0, Bytes(t->head));
        for (int g = 0; g < t->head.groups; ++g) s.Add("groups", g, Bytes(t->group[g]));
        for (int l = 0; l < t->head.layers; ++l) s.Add("layers", l, Bytes(t->layer[l]));
        for (int32_t i = 0; i < CSplineList::No; ++i)
            s.Add("splines", i, Bytes(CSplineList::data[i], offsetof(SPLN, points)) +
                                    Array(CSplineList::data[i].points, CSplineList::data[i].count));
        for (int32_t i = 0; i < CPolyList::No; ++i)
            s.Add("polylines", i, Bytes(CPolyList::data[i], offsetof(POLY, points)) +
                                      Array(CPolyList::data[i].points, CPolyList::data[i].count));
        for (int32_t i = 0; i < CLabelList::No; ++i) s.Add("labels", i, Leader_(CLabelList::data[i]));
        for (int32_t i = 0; i < CBalloonList::No; ++i) s.Add("balloons", i, Leader_(CBalloonList::data[i]));
        for (int32_t i = 0; i < CMeasureList::No; ++i) s.Add("measures", i, Bytes(CMeasureList::data[i]));
        for (int32_t i = 0; i < CHatchingList::No; ++i) s.Add("hatchings", i, Hatch(CHatchingList::data[i]));
        for (int32_t i = 0; i < CObjectList::no_mstr; ++i) s.Add("masters", i, Object(CObjectList::master[i]));
        for (int32_t i = 0; i < CObjectList::No; ++i) {
            // Gives a record for the link with the heads of its levels and, if the expanded
            // placements are loaded, a "placed" record right after it. If one drawing has them and
            // the other does not, the record order differs, and FirstDifference reports that.
            const LINK& l = CObjectList::insert[i];
            std::string b = Bytes(l, offsetof(LINK, levels));
            for (int32_t k = 0; l.levels != nullptr && k < l.level_count; ++k)
                b += Array(l.levels[k].heads, l.levels[k].head_count);
            s.Add("links", i, b);
            if (CObjectList::data != nullptr) s.Add("placed", i, Object(CObjectList::data[i]));
        }
        for (int32_t i = 0; i < CBitmapList::No; ++i) {
            const BMPDATA& b = CBitmapList::data[i];
            const BITMAPINFOHEADER info = b.info_header;
            // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives
            // 3, and times 4 that is 12 bytes. The height's absolute value is used below, as it is
            // negative for rows stored from the top.
            const int32_t row = ((info.biWidth * info.biBitCount + 31) / 32) * 4;
            s.Add("bitmaps", i, Bytes(b, offsetof(BMPDATA, palette)) +
                                    Array(b.pixels, row * std::abs(static_cast<int32_t>(info.biHeight))));
        }
        return s;
    }

    // Where two snapshots first differ, or "" when they are equal.
    static std::string FirstDifference(const Snapshot& a, const Snapshot& b) {
        const size_t n = std::min(a.records.size(), b.records.size());
        for (size_t i = 0; i < n; ++i) {
            const Record& x = a.records[i];
            const Record& y = b.records[i];
            if (x.list != y.list || x.index != y.index)
                return "record " + std::to_string(i) + ": " + x.list + " " + std::to_string(x.index) + " against " +
                       y.list + " " + std::to_string(y.index);
            if (x.bytes == y.bytes) continue;
            // Ends at the first differing byte or, when one record is the beginning of the other,
            // at the shorter one's length; the two sizes in the message tell which.
            size_t at = 0;
            while (at < x.bytes.size() && at < y.bytes.size() && x.bytes[at] == y.bytes[at]) ++at;
            return x.list + " " + std::to_string(x.index) + " from byte " + std::to_string(at) + " (of " +
                   std::to_string(x.bytes.size()) + " and " + std::to_string(y.bytes.size()) + ")";
        }
        // Reached when the common part is equal, so one drawing just has more records at the end.
        if (a.records.size() != b.records.size())
            return "records: " + std::to_string(a.records.size()) + " against " + std::to_string(b.records.size());
        return "";
    }
};

}  // namespace sxfroundtrip
