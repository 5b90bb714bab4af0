// The figures each element kind gives back when released, compared with
// hand-written expectations in the order the release puts them into the
// drawing.
#include "objects/element_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "balloonset/balloonset.h"
#include "gridset/gridset.h"
#include "mtextset/mtextset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace element_figures_test {

namespace {

using element_figures::Append;
using element_figures::AppendListed;
using element_figures::CatchTest;
using element_figures::CountOf;
using element_figures::ElementKind;
using element_figures::Figures;
using element_figures::Release;
using element_figures::ReleaseRow;
using element_figures::RowOf;
using element_figures::kElementKinds;
using element_figures::kRectangleOrder;
using element_figures::kTouchedOrder;

// Records come zeroed, as the lists make them; the big ones live on the heap.
template <typename T>
std::unique_ptr<T> Zeroed() {
    auto r = std::make_unique<T>();
    // Clears the record byte by byte, so a count or pointer that a test leaves alone is zero or
    // null and adds no figures. This suits plain records only, since it overwrites the whole
    // object.
    std::memset(static_cast<void*>(r.get()), 0, sizeof(T));
    return r;
}

// Group, layer, line kind and width are the same non-zero values for each header made here, so the
// colour is what tells two headers apart. Describe prints that colour, which lets an expected
// string name the exact figure a released one came from.
H_FIG Hdr(int32_t colour) {
    H_FIG h;
    std::memset(&h, 0, sizeof(h));
    h.group = 1;
    h.layer = 2;
    h.colour = colour;
    h.line_kind = 3;
    h.line_width = 4;
    return h;
}

PTDT Pt(int32_t colour, double x, double y) {
    PTDT p;
    std::memset(&p, 0, sizeof(p));
    p.header = Hdr(colour);
    p.x = x;
    p.y = y;
    return p;
}

LINE Ln(int32_t colour, double x1, double y1, double x2, double y2) {
    LINE l;
    std::memset(&l, 0, sizeof(l));
    l.header = Hdr(colour);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    // Both values are fixed and not worked out from the end points. They mark a line copied from a
    // record: Describe adds "z" where both are 0, so a copied line and one built from vertices
    // never read the same.
    l.length = 9;  // element lines keep their own length and direction
    l.angle = 0.5;
    return l;
}

CIRL Ci(int32_t colour, double x, double y, double r) {
    CIRL c;
    std::memset(&c, 0, sizeof(c));
    c.header = Hdr(colour);
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

DAEN El(int32_t colour, double x, double y) {
    DAEN e;
    std::memset(&e, 0, sizeof(e));
    e.header = Hdr(colour);
    e.x = x;
    e.y = y;
    // The axes are not printed by Describe; in the expected strings an ellipse is known by its
    // colour and centre.
    e.axis_x = 2;
    e.axis_y = 1;
    return e;
}

S_WORD Wd(int32_t colour, const char* text) {
    S_WORD w;
    std::memset(&w, 0, sizeof(w));
    // The rest of the header stays zero, unlike the headers from Hdr. A text too long for the
    // field is cut by snprintf and still ends in a zero.
    w.header.colour = colour;
    std::snprintf(w.text, sizeof(w.text), "%s", text);
    return w;
}

// The shorter text record held by grids, signs, dimensions, bar marks and road stations. Released,
// it comes back as an S_WORD, so the expected strings show it as W just like a text made by Wd.
TEXT It(int32_t colour, const char* text) {
    TEXT t;
    std::memset(&t, 0, sizeof(t));
    t.header.colour = colour;
    t.height = 3;
    std::snprintf(t.text, sizeof(t.text), "%s", text);
    return t;
}

std::string Num(double v) {
    char b[32];
    // Anything within 1e-9 of zero prints as "0", which removes rounding dust in a computed arc
    // centre as well as a "-0". %g keeps six significant digits and drops trailing zeros, so 0.5
    // gives "0.5" and 420 gives "420".
    std::snprintf(b, sizeof(b), "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return b;
}

// One short word per figure, run by run: the colour stands for the header
// it came with, the coordinates for where it is.
std::string Describe(const Figures& f) {
    // The runs are printed points, lines, circles, ellipses, texts, each in its stored order. A
    // point of colour 1 and a line built from vertices with colour 2 read "P1(0,0) L2(0,0-1,0)z".
    // The order between runs cannot be checked this way, since Figures holds each run apart.
    std::string s;
    auto add = [&s](const std::string& w) { s += (s.empty() ? "" : " ") + w; };
    for (const PTDT& p : f.points) add("P" + std::to_string(p.header.colour) + "(" + Num(p.x) + "," + Num(p.y) + ")");
    for (const LINE& l : f.lines) {
        std::string w = "L" + std::to_string(l.header.colour) + "(" + Num(l.x1) + "," + Num(l.y1) + "-" +
                        Num(l.x2) + "," + Num(l.y2) + ")";
        if (l.length == 0 && l.angle == 0) w += "z";  // made by the release: no length, no direction
        add(w);
    }
    for (const CIRL& c : f.circles)
        add("C" + std::to_string(c.header.colour) + "(" + Num(c.x) + "," + Num(c.y) + " r" + Num(c.radius) + ")");
    for (const DAEN& e : f.ellipses) add("D" + std::to_string(e.header.colour) + "(" + Num(e.x) + "," + Num(e.y) + ")");
    for (const S_WORD& w : f.texts) add("W" + std::to_string(w.header.colour) + ":" + w.text);
    return s;
}

struct Case {
    const char* name;
    // Builds the record and takes it apart when called. A record made inside the call is gone
    // before Describe runs, so the figures it returns must be copies.
    std::function<Figures()> release;
    const char* figures;
};

Figures Of(const std::function<void(Figures*)>& fill) {
    // Append adds to what is already there, so each case starts from an empty Figures.
    Figures f;
    fill(&f);
    return f;
}

std::unique_ptr<LABEL> MakeLabel(DPT* leader, int32_t n) {
    auto label = Zeroed<LABEL>();
    label->header = Hdr(40);
    label->leader_count = n;
    // Borrowed, not copied: the caller's array must outlive the label. Its `n` points give n - 1
    // leader lines in the label's own colour 40; colours 42 to 45 belong to the arrowhead and 41
    // to the text.
    label->leader_points = leader;
    label->text = Wd(41, "label");
    label->arrow.point_count = 1;
    label->arrow.points[0] = Pt(42, 0, 0);
    label->arrow.line_count = 2;
    label->arrow.lines[0] = Ln(43, 0, 0, 1, 1);
    label->arrow.lines[1] = Ln(44, 0, 0, 1, -1);
    label->arrow.circle_count = 1;
    label->arrow.circles[0] = Ci(45, 0, 0, 0.5);
    return label;
}

std::unique_ptr<BALLOON> MakeBalloon(DPT* leader, int32_t n) {
    auto balloon = Zeroed<BALLOON>();
    balloon->header = Hdr(50);
    balloon->leader_count = n;
    balloon->leader_points = leader;
    // The balloon's own circle (colour 51, radius 2) and the arrowhead's (colour 54, radius 0.5)
    // differ, because their order is what separates the two ways of release. The arrowhead has no
    // lines here, so the lines that come back are the leader's.
    balloon->circle = Ci(51, 9, 9, 2);
    balloon->text = Wd(52, "b");
    balloon->arrow.point_count = 1;
    balloon->arrow.points[0] = Pt(53, 0, 0);
    balloon->arrow.circle_count = 1;
    balloon->arrow.circles[0] = Ci(54, 0, 0, 0.5);
    return balloon;
}

TEST(ElementFiguresTest, EachKindGivesItsFiguresRunByRunInOrder) {
    // The records built in the cases point into these arrays, so they are declared here, where
    // they outlive the calls. The polylines and the clothoid take as many leading entries of
    // `vertices` as their count says.
    DPT leader[3] = {{0, 0}, {5, 5}, {9, 5}};
    DPT vertices[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}};
    LINE stair_lines[2] = {Ln(20, 0, 0, 1, 0), Ln(21, 0, 1, 1, 1)};
    CIRL stair_circles[1] = {Ci(22, 5, 5, 1)};
    PTDT hatch_points[1] = {Pt(30, 1, 1)};
    LINE hatch_lines[2] = {Ln(31, 0, 0, 2, 2), Ln(32, 0, 2, 2, 0)};
    CIRL hatch_circles[1] = {Ci(33, 1, 1, 0.5)};
    DAEN hatch_ellipses[1] = {El(34, 1, 1)};
    LINE boundary_lines[1] = {Ln(35, 0, 0, 9, 9)};
    CIRL boundary_circles[1] = {Ci(36, 0, 0, 9)};

    const Case cases[] = {
        {"wall: lines, then circles",
         [] {
             auto w = Zeroed<WALL>();
             w->line_count = 2;
             w->lines[0] = Ln(1, 0, 0, 10, 0);
             w->lines[1] = Ln(2, 0, 1, 10, 1);
             w->circle_count = 1;
             w->circles[0] = Ci(3, 5, 5, 2);
             return Of([&](Figures* f) { Append(*w, f); });
         },
         "L1(0,0-10,0) L2(0,1-10,1) C3(5,5 r2)"},
        {"pillar: its centre mark stays behind",
         [] {
             auto p = Zeroed<PILLAR>();
             // The mark is switched on and given colour 9, so a release that took it would show P9
             // in the result.
             p->point_flag = 1;
             p->point = Pt(9, 5, 5);
             p->line_count = 1;
             p->lines[0] = Ln(1, 0, 0, 10, 0);
             p->circle_count = 1;
             p->circles[0] = Ci(2, 5, 5, 5);
             return Of([&](Figures* f) { Append(*p, f); });
         },
         "L1(0,0-10,0) C2(5,5 r5)"},
        {"opening",
         [] {
             auto o = Zeroed<OPEN>();
             o->line_count = 1;
             o->lines[0] = Ln(1, 0, 0, 1, 0);
             return Of([&](Figures* f) { Append(*o, f); });
         },
         "L1(0,0-1,0)"},
        {"steel member",
         [] {
             auto s = Zeroed<STEEL>();
             s->counts.line_count = 1;
             s->lines[0] = Ln(1, 0, 0, 1, 0);
             s->counts.circle_count = 1;
             s->circles[0] = Ci(2, 0, 0, 1);
             return Of([&](Figures* f) { Append(*s, f); });
         },
         "L1(0,0-1,0) C2(0,0 r1)"},
        {"architectural object",
         [] {
             auto a = Zeroed<ARCOBJ>();
             a->counts.line_count = 2;
             a->lines[0] = Ln(1, 0, 0, 1, 0);
             a->lines[1] = Ln(2, 1, 0, 1, 1);
             a->counts.circle_count = 1;
             a->circles[0] = Ci(3, 0, 0, 1);
             return Of([&](Figures* f) { Append(*a, f); });
         },
         "L1(0,0-1,0) L2(1,0-1,1) C3(0,0 r1)"},
        {"grid: points, lines, circles and its text items",
         [] {
             auto g = Zeroed<STREET>();
             g->point_count = 1;
             g->points[0] = Pt(1, 0, 0);
             g->line_count = 1;
             g->lines[0] = Ln(2, 0, 0, 0, 100);
             g->circle_count = 1;
             g->circles[0] = Ci(3, 0, 110, 5);
             g->text_count = 3;
             // The three items must keep their slot order in the text run: X1, Y1, 3000.
             g->texts[0] = It(4, "X1");
             g->texts[1] = It(5, "Y1");
             g->texts[2] = It(6, "3000");
             return Of([&](Figures* f) { Append(*g, f); });
         },
         "P1(0,0) L2(0,0-0,100) C3(0,110 r5) W4:X1 W5:Y1 W6:3000"},
        {"sign",
         [] {
             auto s = Zeroed<SIGN>();
             s->counts = {1, 1, 1};
             s->lines[0] = Ln(1, 0, 0, 1, 0);
             s->circles[0] = Ci(2, 0, 0, 1);
             s->texts[0] = It(3, "N");
             return Of([&](Figures* f) { Append(*s, f); });
         },
         "L1(0,0-1,0) C2(0,0 r1) W3:N"},
        {"hatching: only its pattern, never its boundary",
         [&] {
             auto h = Zeroed<HATCH>();
             // The boundary is filled with colours 35 and 36, so any of it that leaked into the
             // release would appear as L35 or C36.
             h->boundary_line_count = 1;
             h->boundary_lines = boundary_lines;
             h->boundary_circle_count = 1;
             h->boundary_circles = boundary_circles;
             h->point_count = 1;
             h->points = hatch_points;
             h->line_count = 2;
             h->lines = hatch_lines;
             h->circle_count = 1;
             h->circles = hatch_circles;
             h->ellipse_count = 1;
             h->ellipses = hatch_ellipses;
             return Of([&](Figures* f) { Append(*h, f); });
         },
         "P30(1,1) L31(0,0-2,2) L32(0,2-2,0) C33(1,1 r0.5) D34(1,1)"},
        {"hatching whose pattern is empty",
         [&] {
             auto h = Zeroed<HATCH>();
             // A boundary with no pattern inside must give no figures at all.
             h->boundary_line_count = 1;
             h->boundary_lines = boundary_lines;
             return Of([&](Figures* f) { Append(*h, f); });
         },
         ""},
        {"stair",
         [&] {
             auto s = Zeroed<STAIR>();
             s->line_count = 2;
             s->lines = stair_lines;
             s->circle_count = 1;
             s->circles = stair_circles;
             return Of([&](Figures* f) { Append(*s, f); });
         },
         "L20(0,0-1,0) L21(0,1-1,1) C22(5,5 r1)"},
        {"body: its drawn figures, not its two outlines",
         [&] {
             auto b = Zeroed<KUTAI>();
             // The outline borrows the stair's figures; taken by mistake, they would show as L20,
             // L21 and C22 next to the body's own L1 and C2.
             b->frames[0] = {2, 1, stair_lines, stair_circles};
             b->line_count = 1;
             b->lines[0] = Ln(1, 0, 0, 3, 0);
             b->circle_count = 1;
             b->circles[0] = Ci(2, 0, 0, 3);
             return Of([&](Figures* f) { Append(*b, f); });
         },
         "L1(0,0-3,0) C2(0,0 r3)"},
        {"dimension",
         [] {
             auto m = Zeroed<MEASURE>();
             m->point_count = 2;
             m->points[0] = Pt(1, 0, 0);
             m->points[1] = Pt(2, 10, 0);
             m->line_count = 1;
             m->lines[0] = Ln(3, 0, 5, 10, 5);
             m->circle_count = 1;
             m->circles[0] = Ci(4, 0, 5, 0.2);
             m->text_count = 1;
             m->texts[0] = It(5, "10");
             return Of([&](Figures* f) { Append(*m, f); });
         },
         "P1(0,0) P2(10,0) L3(0,5-10,5) C4(0,5 r0.2) W5:10"},
        {"polyline of five vertices: four lines with its header",
         [&] {
             // Lines join neighbours only: five vertices give four lines, and none runs from the
             // last vertex back to the first.
             POLY p{Hdr(7), 5, vertices};
             return Of([&](Figures* f) { Append(p, f); });
         },
         "L7(0,0-1,0)z L7(1,0-1,1)z L7(1,1-0,1)z L7(0,1-0,2)z"},
        {"polyline of two vertices: one line",
         [&] {
             POLY p{Hdr(7), 2, vertices};
             return Of([&](Figures* f) { Append(p, f); });
         },
         "L7(0,0-1,0)z"},
        {"polyline of one vertex: none",
         [&] {
             // One vertex has no neighbour to join, so the result is empty.
             POLY p{Hdr(7), 1, vertices};
             return Of([&](Figures* f) { Append(p, f); });
         },
         ""},
        {"polyline whose vertices are missing: none",
         [] {
             // A count of 3 with a null array must give nothing, so the pointer matters as much as
             // the count.
             POLY p{Hdr(7), 3, nullptr};
             return Of([&](Figures* f) { Append(p, f); });
         },
         ""},
        {"label: leader, arrowhead, text",
         [&] {
             // Three leader points give two lines, placed ahead of the arrowhead's 43 and 44. The
             // "z" is on the leader lines alone, because the arrowhead's are copied.
             auto l = MakeLabel(leader, 3);
             return Of([&](Figures* f) { Append(*l, f); });
         },
         "P42(0,0) L40(0,0-5,5)z L40(5,5-9,5)z L43(0,0-1,1) L44(0,0-1,-1) C45(0,0 r0.5) W41:label"},
        {"balloon, touched: its own circle before the arrowhead's",
         [&] {
             // Two leader points give a single line. This case and the next release the same
             // balloon, and the expected strings differ only in the circle run: C51 C54 here, C54
             // C51 there.
             auto b = MakeBalloon(leader, 2);
             return Of([&](Figures* f) { Append(*b, Release::kTouched, f); });
         },
         "P53(0,0) L50(0,0-5,5)z C51(9,9 r2) C54(0,0 r0.5) W52:b"},
        {"balloon, by rectangle: its own circle after the arrowhead's",
         [&] {
             auto b = MakeBalloon(leader, 2);
             return Of([&](Figures* f) { Append(*b, Release::kRectangle, f); });
         },
         "P53(0,0) L50(0,0-5,5)z C54(0,0 r0.5) C51(9,9 r2) W52:b"},
        {"paper frame",
         [] {
             auto p = Zeroed<PAPER_FRAME>();
             p->line_count = 1;
             p->lines[0] = Ln(1, 0, 0, 420, 0);
             p->text_count = 1;
             p->texts[0] = Wd(2, "title");
             return Of([&](Figures* f) { Append(*p, f); });
         },
         "L1(0,0-420,0) W2:title"},
        {"bar dimension: no line when it holds none",
         [] {
             auto d = Zeroed<RCBMSR>();
             d->point_count = 1;
             d->points[0] = Pt(1, 0, 0);
             d->circle_count = 1;
             d->circles[0] = Ci(2, 0, 0, 1);
             d->text_count = 1;
             d->texts[0] = It(3, "@200");
             return Of([&](Figures* f) { Append(*d, f); });
         },
         "P1(0,0) C2(0,0 r1) W3:@200"},
        {"bar mark",
         [] {
             auto m = Zeroed<RCBSIGN>();
             m->line_count = 1;
             m->lines[0] = Ln(1, 0, 0, 1, 0);
             m->circle_count = 1;
             m->circles[0] = Ci(2, 0, 0, 1);
             m->text_count = 2;
             m->texts[0] = It(3, "D13");
             m->texts[1] = It(4, "@200");
             return Of([&](Figures* f) { Append(*m, f); });
         },
         "L1(0,0-1,0) C2(0,0 r1) W3:D13 W4:@200"},
        {"clothoid: its sampled points as lines with its header",
         [&] {
             auto c = Zeroed<CLOSOID>();
             c->head.header = Hdr(8);
             // Three sampled points give two lines, which carry the header from the clothoid's
             // head and, being built from points, no length or direction.
             c->head.point_count = 3;
             c->points = vertices;
             return Of([&](Figures* f) { Append(*c, f); });
         },
         "L8(0,0-1,0)z L8(1,0-1,1)z"},
    };
    // All cases fail on this one line, so the name in the message tells which one it was; EXPECT
    // lets the remaining cases run.
    for (const Case& c : cases) EXPECT_EQ(Describe(c.release()), c.figures) << c.name;
}

TEST(ElementFiguresTest, ReleasedLinesCarryTheWholeHeaderOfTheirElement) {
    DPT vertices[3] = {{0, 0}, {3, 4}, {6, 0}};
    POLY p{Hdr(0x00123456), 3, vertices};
    // Hdr leaves both fields at zero. With these values a release that copied only colour, layer
    // and line style would fail the byte comparison below.
    p.header.id = 77;
    p.header.flag = 15;
    Figures f;
    Append(p, &f);
    // Three vertices must give two lines. Asserted first, because over an empty result the loop
    // would check nothing and pass.
    ASSERT_EQ(f.lines.size(), 2u);
    for (const LINE& l : f.lines) {
        EXPECT_EQ(std::memcmp(&l.header, &p.header, sizeof(H_FIG)), 0);
        const double length = l.length, angle = l.angle;  // packed: copied before comparing
        EXPECT_EQ(length, 0.0);
        EXPECT_EQ(angle, 0.0);
    }
}

TEST(ElementFiguresTest, TextItemsBecomeWholeTextsZeroAfterTheItem) {
    auto g = Zeroed<STREET>();
    g->text_count = 3;
    for (int i = 0; i < 3; ++i) {
        g->texts[i] = It(i, "X");
        // "X" and its closing zero fill bytes 0 and 1, so the filler starts at byte 2 and runs to
        // the end of the field. A copy that stopped at the zero would lose it and fail below.
        std::memset(g->texts[i].text + 2, 0x7f, kTextItemBytes - 2);  // bytes after the zero are carried
    }
    Figures f;
    Append(*g, &f);
    ASSERT_EQ(f.texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The released text is checked as raw bytes in two parts: the first sizeof(TEXT) bytes
        // must equal the item exactly, and the rest, up to sizeof(S_WORD), must be zero. The inner
        // check is an ASSERT, so one wrong tail ends the test instead of reporting each byte.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&f.texts[i]);
        EXPECT_EQ(std::memcmp(bytes, &g->texts[i], sizeof(TEXT)), 0) << i;
        for (size_t b = sizeof(TEXT); b < sizeof(S_WORD); ++b) ASSERT_EQ(bytes[b], 0) << i << " byte " << b;
    }
}

TEST(ElementFiguresTest, DamagedCountsNeverReadPastTheSlots) {
    auto w = Zeroed<WALL>();
    // A count above the slots is cut to their number, and a negative one counts as none. The wall
    // therefore gives kElementFigures lines and no circles, although its count says 100000.
    w->line_count = 100000;
    w->circle_count = -3;
    auto m = Zeroed<MEASURE>();
    m->line_count = 255;
    Figures f;
    Append(*w, &f);
    Append(*m, &f);
    // Both records were appended to the same Figures, so the line run holds the wall's slots plus
    // the dimension's.
    EXPECT_EQ(f.lines.size(), static_cast<size_t>(kElementFigures + kMeasureLines));
    EXPECT_TRUE(f.circles.empty());
}

// Kind 0 is a plain vertex and kind 1 the middle point of an arc. Kind 2 is a spline mark: the
// piece that ends at it gives nothing, while the next piece is an ordinary line.
CONTOUR_VERTEX V(uint8_t kind, double x, double y) {
    CONTOUR_VERTEX v;
    v.kind = kind;
    v.point = {x, y};
    return v;
}

TEST(ElementFiguresTest, ContourWalkGivesLinesAndThreePointArcs) {
    // The points lie on the unit circle where an arc is meant, so an arc
    // shows as C9(0,0 r1).
    struct ContourCase {
        const char* name;
        std::vector<CONTOUR_VERTEX> vertices;
        const char* figures;
    };
    // A middle vertex uses up the pieces on both sides of it. The kinds 0 1 0 0 have three pieces:
    // two go to the arc through vertices 0, 1 and 2, and the last stays a line. That line is
    // printed first because Describe puts lines ahead of circles. In "-1,0--1,-5" the first of the
    // two dashes is the separator and the second a minus sign.
    const ContourCase cases[] = {
        {"0 1 0: the arc alone", {V(0, 1, 0), V(1, 0, 1), V(0, -1, 0)}, "C9(0,0 r1)"},
        {"0 1 0 0: the arc, then the line from vertex 2 to 3",
         {V(0, 1, 0), V(1, 0, 1), V(0, -1, 0), V(0, -1, -5)},
         "L9(-1,0--1,-5)z C9(0,0 r1)"},
        {"0 0 1 0: the line from vertex 0 to 1, then the arc through 1, 2 and 3",
         {V(0, 5, 0), V(0, 1, 0), V(1, 0, 1), V(0, -1, 0)},
         "L9(5,0-1,0)z C9(0,0 r1)"},
        {"straight only", {V(0, 0, 0), V(0, 1, 0), V(0, 2, 0)}, "L9(0,0-1,0)z L9(1,0-2,0)z"},
        {"an arc middle on the last vertex keeps the line to it",
         {V(0, 0, 0), V(0, 1, 0), V(1, 2, 0)},
         "L9(0,0-1,0)z L9(1,0-2,0)z"},
        {"a spline mark gives nothing for its piece", {V(0, 0, 0), V(2, 1, 0), V(0, 2, 0)}, "L9(1,0-2,0)z"},
        {"an arc through three points on a line stays two lines",
         {V(0, 0, 0), V(1, 1, 0), V(0, 2, 0)},
         "L9(0,0-1,0)z L9(1,0-2,0)z"},
        {"a single vertex gives nothing", {V(0, 0, 0)}, ""},
    };
    for (const ContourCase& c : cases) {
        auto contour = Zeroed<CONTOUR>();
        contour->head.header = Hdr(9);
        // The contour points into this copy, which has to live until Append has read it; the case
        // itself stays untouched.
        std::vector<CONTOUR_VERTEX> vertices = c.vertices;
        contour->head.vertex_count = static_cast<int32_t>(vertices.size());
        contour->vertices = vertices.data();
        Figures f;
        Append(*contour, &f);
        EXPECT_EQ(Describe(f), c.figures) << c.name;
        // Describe shows just the colour of the header, so the arc's header is compared byte by
        // byte as well.
        for (const CIRL& arc : f.circles) {
            EXPECT_EQ(std::memcmp(&arc.header, &contour->head.header, sizeof(H_FIG)), 0) << c.name;
        }
    }
}

TEST(ElementFiguresTest, ContourArcRunsFromTheFirstToTheThirdPoint) {
    // The points lie on the unit circle at angles 0, pi/2 and pi. Run counter-clockwise from the
    // first to the third, the arc starts at 0 and ends at pi in radians. Describe does not print
    // these angles, so they need a test of their own.
    CONTOUR_VERTEX v[3] = {V(0, 1, 0), V(1, 0, 1), V(0, -1, 0)};
    auto contour = Zeroed<CONTOUR>();
    contour->head.header = Hdr(9);
    contour->head.vertex_count = 3;
    contour->vertices = v;
    Figures f;
    Append(*contour, &f);
    // Must stop the test on failure, since circles[0] is read next.
    ASSERT_EQ(f.circles.size(), 1u);
    EXPECT_NEAR(f.circles[0].start, 0.0, 1e-9);
    EXPECT_NEAR(f.circles[0].end, M_PI, 1e-9);
}

TEST(ElementFiguresTest, SurveyAndBarItemsGiveTheirFiguresItemAfterItemPerRun) {
    auto figures = std::make_unique<SRV_FIG[]>(2);
    // Clears both array elements whole, so the counts and slots the loop leaves alone stay zero.
    std::memset(static_cast<void*>(figures.get()), 0, 2 * sizeof(SRV_FIG));
    for (int i = 0; i < 2; ++i) {
        figures[i].point_count = 1;
        figures[i].points[0] = Pt(10 + i, i, 0);
        figures[i].line_count = 1;
        figures[i].lines[0] = Ln(20 + i, i, 0, i, 1);
        figures[i].circle_count = 1;
        figures[i].circles[0] = Ci(30 + i, i, 0, 1);
        figures[i].text_count = 1;
        figures[i].texts[0] = Wd(40 + i, i == 0 ? "BM1" : "BM2");
    }
    auto survey = Zeroed<SURVEY>();
    // Counts the entries of `figures`: two here, each with a point, a line, a circle and a text of
    // its own.
    survey->head.point_count = 2;
    survey->figures = figures.get();
    Figures s;
    Append(*survey, &s);
    // Within a run the items follow each other, so P10 P11 come before L20 L21. A release that
    // finished item 0 first would still fill the separate runs in this order.
    EXPECT_EQ(Describe(s), "P10(0,0) P11(1,0) L20(0,0-0,1) L21(1,0-1,1) C30(0,0 r1) C31(1,0 r1) W40:BM1 W41:BM2");

    auto items = std::make_unique<RCB_ITEM[]>(2);
    std::memset(static_cast<void*>(items.get()), 0, 2 * sizeof(RCB_ITEM));
    for (int i = 0; i < 2; ++i) {
        items[i].point_count = 1;
        items[i].points[0] = Pt(10 + i, i, 0);
        items[i].line_count = 1;
        items[i].lines[0] = Ln(20 + i, i, 0, i, 1);
        items[i].circle_count = 1;
        items[i].circles[0] = Ci(30 + i, i, 0, 1);
    }
    // Colour 99 appears nowhere else in the test, so L99 in the result would show that the bar's
    // frame was released.
    LINE frame[1] = {Ln(99, 0, 0, 9, 9)};
    auto bar = Zeroed<RCBONE>();
    bar->line_count = 1;  // the bar's own frame stays behind
    bar->lines = frame;
    bar->item_count = 2;
    bar->items = items.get();
    Figures b;
    Append(*bar, &b);
    EXPECT_EQ(Describe(b), "P10(0,0) P11(1,0) L20(0,0-0,1) L21(1,0-1,1) C30(0,0 r1) C31(1,0 r1)");
}

TEST(ElementFiguresTest, CrossSectionSkipsSubBlocksNotInUse) {
    LINE lines[4] = {Ln(1, 0, 0, 1, 0), Ln(2, 0, 1, 1, 1), Ln(3, 0, 2, 1, 2), Ln(4, 0, 3, 1, 3)};
    S_WORD texts[4] = {Wd(5, "a"), Wd(6, "b"), Wd(7, "c"), Wd(8, "d")};
    auto s = Zeroed<SECTION>();
    // Lines and texts each come in three stages: the section's own, the table's, then those of the
    // blocks in use. That gives L1 L2 L4 and W5 W6 W8.
    s->line_count = 1;
    s->lines = &lines[0];
    s->text_count = 1;
    s->texts = &texts[0];
    s->table_line_count = 1;
    s->table_lines = &lines[1];
    s->table_text_count = 1;
    s->table_texts = &texts[1];
    // The first field marks use. Block 0 has counts and arrays filled in but a mark of 0, so L3
    // and W7 must be missing. Block 3 has a mark of 1 and gives L4 and W8, which shows that the
    // walk carries on past unused blocks instead of ending at the first.
    s->blocks[0] = {0, {}, 1, 1, &lines[2], &texts[2]};  // not in use
    s->blocks[3] = {1, {}, 1, 1, &lines[3], &texts[3]};
    Figures f;
    Append(*s, &f);
    EXPECT_EQ(Describe(f), "L1(0,0-1,0) L2(0,1-1,1) L4(0,3-1,3) W5:a W6:b W8:d");
}

TEST(ElementFiguresTest, RoadGivesEachTickThenEachLabel) {
    ROAD_STATION stations[2];
    std::memset(stations, 0, sizeof(stations));
    for (int i = 0; i < 2; ++i) {
        stations[i].point = {10.0 * i, 0};
        // A tick becomes a line from start to end with the road's own header: station 1 gives
        // (10,-1) to (10,1) in colour 6. The label keeps the colour of its item, 20 or 21.
        stations[i].tick_start = {10.0 * i, -1};
        stations[i].tick_end = {10.0 * i, 1};
        stations[i].label = It(20 + i, i == 0 ? "No.0" : "No.1");
    }
    POLY centre{Hdr(1), 0, nullptr};
    auto road = Zeroed<ROAD>();
    road->head.header = Hdr(6);
    road->head.station_count = 2;
    road->stations = stations;
    road->polyline_count = 1;  // the centre line stays behind
    road->polylines = &centre;
    Figures f;
    Append(*road, &f);
    EXPECT_EQ(Describe(f), "L6(0,-1-0,1)z L6(10,-1-10,1)z W20:No.0 W21:No.1");
}

TEST(ElementFiguresTest, SplineComesBackAsItsSampledChainWithItsHeader) {
    DPT control[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    SPLN spline;
    std::memset(&spline, 0, sizeof(spline));
    spline.header = Hdr(12);
    spline.type = 1;
    spline.count = 4;
    spline.points = control;
    CZemInfo zem;
    Figures f;
    ASSERT_TRUE(Append(zem, spline, &f));
    // The number of samples is not fixed by the test. It asks for two lines or more, a chain that
    // starts at the first control point (0,0) and ends at the last (10,0), and each line beginning
    // where the one before it ended.
    ASSERT_GE(f.lines.size(), 2u);
    EXPECT_NEAR(f.lines.front().x1, 0.0, 1e-12);
    EXPECT_NEAR(f.lines.front().y1, 0.0, 1e-12);
    EXPECT_NEAR(f.lines.back().x2, 10.0, 1e-9);
    EXPECT_NEAR(f.lines.back().y2, 0.0, 1e-9);
    for (size_t i = 0; i < f.lines.size(); ++i) {
        EXPECT_EQ(std::memcmp(&f.lines[i].header, &spline.header, sizeof(H_FIG)), 0) << i;
        if (i > 0) {
            EXPECT_NEAR(f.lines[i].x1, f.lines[i - 1].x2, 1e-12) << i;
            EXPECT_NEAR(f.lines[i].y1, f.lines[i - 1].y2, 1e-12) << i;
        }
    }
    spline.type = 7;  // no such spline
    // A fresh Figures, because `f` still holds the first chain and could not show that the refused
    // spline added nothing.
    Figures none;
    EXPECT_FALSE(Append(zem, spline, &none));
    EXPECT_TRUE(none.lines.empty());
}

TEST(ElementFiguresTest, MultiLineTextGivesOneTextPerLine) {
    char body[] = "AB\r\nCD\r\nEF";
    MTEXT text;
    std::memset(&text, 0, sizeof(text));
    text.head.header.colour = 3;
    text.head.c1 = {0, 30};
    text.head.c4 = {0, 0};
    text.head.height = 10;
    text.head.width = 5;
    // Leaves out the closing zero: three pairs of letters and two CR LF breaks make 10 bytes. The
    // breaks themselves must not turn up in the texts.
    text.head.text_bytes = static_cast<int32_t>(sizeof(body) - 1);
    text.text = body;
    CMtextList list;
    Figures f;
    Append(list, text, &f);
    EXPECT_EQ(Describe(f), "W3:AB W3:CD W3:EF");
}

TEST(ElementFiguresTest, BlockGivesItsOwnFiguresThenThoseOfItsElementsKindByKind) {
    // Colours tell where a figure came from: 1 to 5 are the block's own, 6 the polyline, the 40s
    // the label, the 50s the balloon, the 60s the dimension and the 70s the hatching. Only the
    // boundary line, 74, must not come back.
    PTDT points[1] = {Pt(1, 0, 0)};
    LINE lines[1] = {Ln(2, 0, 0, 1, 0)};
    CIRL circles[1] = {Ci(3, 0, 0, 1)};
    DAEN ellipses[1] = {El(4, 0, 0)};
    S_WORD texts[1] = {Wd(5, "own")};
    DPT poly_vertices[2] = {{0, 0}, {0, 7}};
    POLY polylines[1] = {{Hdr(6), 2, poly_vertices}};
    DPT leader[2] = {{0, 0}, {5, 5}};
    auto label = MakeLabel(leader, 2);
    auto balloon = MakeBalloon(leader, 2);
    auto measure = Zeroed<MEASURE>();
    measure->point_count = 1;
    measure->points[0] = Pt(60, 1, 1);
    measure->line_count = 1;
    measure->lines[0] = Ln(61, 1, 1, 2, 1);
    measure->circle_count = 1;
    measure->circles[0] = Ci(62, 1, 1, 0.1);
    measure->text_count = 1;
    measure->texts[0] = It(63, "1");
    PTDT hatch_points[1] = {Pt(70, 3, 3)};
    LINE hatch_lines[1] = {Ln(71, 3, 3, 4, 4)};
    CIRL hatch_circles[1] = {Ci(72, 3, 3, 0.3)};
    DAEN hatch_ellipses[1] = {El(73, 3, 3)};
    LINE boundary[1] = {Ln(74, 0, 0, 9, 9)};
    auto hatch = Zeroed<HATCH>();
    hatch->boundary_line_count = 1;
    hatch->boundary_lines = boundary;
    hatch->point_count = 1;
    hatch->points = hatch_points;
    hatch->line_count = 1;
    hatch->lines = hatch_lines;
    hatch->circle_count = 1;
    hatch->circles = hatch_circles;
    hatch->ellipse_count = 1;
    hatch->ellipses = hatch_ellipses;

    auto block = Zeroed<OBJECT>();
    // The block's splines pointer stays null here; splines have a test of their own further down.
    block->counts = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    block->points = points;
    block->lines = lines;
    block->circles = circles;
    block->ellipses = ellipses;
    block->texts = texts;
    block->polylines = polylines;
    block->labels = label.get();
    block->balloons = balloon.get();
    block->measures = measure.get();
    block->hatchings = hatch.get();

    // Each run holds the block's own figure first, then those of the polyline, label, balloon,
    // dimension and hatching, as far as each has any. The polyline has no points, so the point run
    // goes from 1 straight to 42.
    const char* points_run = "P1(0,0) P42(0,0) P53(0,0) P60(1,1) P70(3,3)";
    const char* lines_run = "L2(0,0-1,0) L6(0,0-0,7)z L40(0,0-5,5)z L43(0,0-1,1) L44(0,0-1,-1) L50(0,0-5,5)z "
                            "L61(1,1-2,1) L71(3,3-4,4)";
    // Ellipses and texts are the same in both releases, as are points and lines, so these strings
    // are shared and just the circles are spelled out for each.
    const char* rest = "D4(0,0) D73(3,3) W5:own W41:label W52:b W63:1";
    CZemInfo zem;
    Figures touched;
    ASSERT_TRUE(Append(zem, *block, Release::kTouched, &touched));
    EXPECT_EQ(Describe(touched), std::string(points_run) + " " + lines_run +
                                     " C3(0,0 r1) C45(0,0 r0.5) C51(9,9 r2) C54(0,0 r0.5) C62(1,1 r0.1) "
                                     "C72(3,3 r0.3) " + rest);
    Figures caught;
    // The way of release must reach the balloon inside the block: C54 now comes before C51, and
    // nothing else moves.
    ASSERT_TRUE(Append(zem, *block, Release::kRectangle, &caught));
    EXPECT_EQ(Describe(caught), std::string(points_run) + " " + lines_run +
                                    " C3(0,0 r1) C45(0,0 r0.5) C54(0,0 r0.5) C51(9,9 r2) C62(1,1 r0.1) "
                                    "C72(3,3 r0.3) " + rest);
}

TEST(ElementFiguresTest, BlockSplinesComeBetweenItsLinesAndItsPolylines) {
    LINE lines[1] = {Ln(2, 0, 0, 1, 0)};
    DPT control[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    SPLN splines[2];
    std::memset(splines, 0, sizeof(splines));
    splines[0].header = Hdr(12);
    splines[0].type = 1;
    splines[0].count = 4;
    splines[0].points = control;
    // Shares the control points with the first spline and differs in the type alone, so the type
    // is what makes it fail.
    splines[1] = splines[0];
    splines[1].type = 9;  // cannot be sampled: gives nothing, the rest still comes back
    DPT poly_vertices[2] = {{0, 0}, {0, 7}};
    POLY polylines[1] = {{Hdr(6), 2, poly_vertices}};
    auto block = Zeroed<OBJECT>();
    block->counts.line_count = 1;
    block->lines = lines;
    block->counts.spline_count = 2;
    block->splines = splines;
    block->counts.polyline_count = 1;
    block->polylines = polylines;
    CZemInfo zem;
    Figures f;
    // False reports that one spline gave nothing, yet the other figures have been appended. A
    // caller must not take false to mean that `f` is empty.
    EXPECT_FALSE(Append(zem, *block, Release::kTouched, &f));
    // The number of lines sampled from a spline is not fixed, so repeats are folded: headers 2 12
    // 12 12 6 become 2 12 6, which shows the order without depending on the count.
    std::vector<int32_t> colours;  // the lines' headers, runs of equal ones taken once
    for (const LINE& l : f.lines) {
        const int32_t colour = l.header.colour;
        if (colours.empty() || colours.back() != colour) colours.push_back(colour);
    }
    EXPECT_EQ(colours, (std::vector<int32_t>{2, 12, 6}));
    // The block's line and the polyline's make two, so more than three means that the good spline
    // gave at least two lines.
    EXPECT_GT(f.lines.size(), 3u);
}

TEST(ElementFiguresTest, ReleaseTableNamesEveryKindOnceWithItsSlot) {
    struct Row {
        ElementKind kind;
        WorkObjKind slot;
    };
    // By the touched order; the rectangle order moves dimensions and
    // multi-line texts ahead of stairs and bodies.
    const Row expected[kElementKinds] = {
        {ElementKind::kGrid, kObjStreet},      {ElementKind::kWall, kObjWall},
        {ElementKind::kPillar, kObjPillar},    {ElementKind::kOpening, kObjOpen},
        {ElementKind::kSteel, kObjSteel},      {ElementKind::kArcObj, kObjArcObj},
        {ElementKind::kSign, kObjSign},        {ElementKind::kHatching, kObjHatch},
        {ElementKind::kBlock, kObjObject},     {ElementKind::kStair, kObjStair},
        {ElementKind::kBody, kObjKutai},       {ElementKind::kDimension, kObjMeasure},
        {ElementKind::kMultiText, kObjMtext},  {ElementKind::kSpline, kObjSpline},
        {ElementKind::kPolyline, kObjPoly},    {ElementKind::kLabel, kObjLabel},
        {ElementKind::kBalloon, kObjBalloon},  {ElementKind::kContour, kObjContour},
        {ElementKind::kSurvey, kObjSurvey},    {ElementKind::kSection, kObjSection},
        {ElementKind::kPaperFrame, kObjFrame}, {ElementKind::kRebar, kObjRebar},
        {ElementKind::kRebarDim, kObjRebarDim}, {ElementKind::kRebarMark, kObjRebarMark},
        {ElementKind::kClothoid, kObjClosoid}, {ElementKind::kRoad, kObjRoad},
    };
    // A set drops repeats, so its size equals kElementKinds only if no two kinds share a slot.
    std::set<int> slots;
    for (int i = 0; i < kElementKinds; ++i) {
        EXPECT_EQ(kTouchedOrder[i].kind, expected[i].kind) << i;
        EXPECT_EQ(kTouchedOrder[i].slot, expected[i].slot) << i;
        // Rows 0 to 12, grid to multi-line text, are tested figure by figure; from row 13, the
        // spline, each record is tested whole.
        EXPECT_EQ(kTouchedOrder[i].test, i < 13 ? CatchTest::kFigureByFigure : CatchTest::kWhole) << i;
        slots.insert(kTouchedOrder[i].slot);
    }
    EXPECT_EQ(slots.size(), static_cast<size_t>(kElementKinds));
    EXPECT_EQ(slots.count(kObjBitmap), 0u);  // images are never released
    EXPECT_EQ(slots.count(kObjLink), 0u);    // it rides with the block

    // Positions in the touched order, listed as the rectangle order takes them. Entries 9 to 12
    // read 11, 12, 9, 10: dimension, multi-line text, stair, body. The rest stand where they were.
    const int rectangle[kElementKinds] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 9, 10,
                                          13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < kElementKinds; ++i) {
        const ReleaseRow& row = kRectangleOrder[i];
        // The cast relies on the enum values running in the touched order, so that value 11, for
        // one, is the dimension.
        EXPECT_EQ(static_cast<int>(row.kind), rectangle[i]) << i;
        EXPECT_EQ(row.slot, expected[rectangle[i]].slot) << i;
        // Compares addresses, not contents: RowOf must return the entry of kTouchedOrder itself,
        // even for a kind reached through the rectangle order.
        EXPECT_EQ(&RowOf(row.kind), &kTouchedOrder[rectangle[i]]) << i;
    }
}

// A list's store set for one test and given back afterwards.
template <typename List>
struct ListStore {
    // The list's pointer and count are static, so they are saved when this object is made and put
    // back by the destructor. That also happens when a failed ASSERT leaves the test early;
    // otherwise later tests would find the list pointing at records already freed.
    decltype(List::data) data = List::data;
    int32_t count = List::No;
    ~ListStore() {
        List::data = data;
        List::No = count;
    }
};

TEST(ElementFiguresTest, ListedElementsAreFoundByKindAndIndex) {
    ListStore<CWallList> walls_saved;
    ListStore<CBalloonList> balloons_saved;
    auto walls = std::make_unique<WALL[]>(2);
    std::memset(static_cast<void*>(walls.get()), 0, 2 * sizeof(WALL));
    for (int i = 0; i < 2; ++i) {
        walls[i].line_count = 1;
        // Wall i lies at y = i and has colour 1 + i, so index 1 must read "L2(0,1-10,1)" and a
        // mix-up of the two shows at once.
        walls[i].lines[0] = Ln(1 + i, 0, i, 10, i);
    }
    CWallList::data = walls.get();
    CWallList::No = 2;
    DPT leader[2] = {{0, 0}, {5, 5}};
    auto balloon = MakeBalloon(leader, 2);
    CBalloonList::data = balloon.get();
    CBalloonList::No = 1;
    CZemInfo zem;

    struct Row {
        const char* name;
        ElementKind kind;
        long index;
        Release release;
        bool found;
        const char* figures;
    };
    // Two walls make 0 and 1 the valid indices: 2, equal to the count, and -1 are both refused and
    // must add no figures. The balloon rows check that the way of release is passed on, by the
    // order of its two circles.
    const Row rows[] = {
        {"the second wall", ElementKind::kWall, 1, Release::kTouched, true, "L2(0,1-10,1)"},
        {"the first wall", ElementKind::kWall, 0, Release::kRectangle, true, "L1(0,0-10,0)"},
        {"past the last wall", ElementKind::kWall, 2, Release::kTouched, false, ""},
        {"before the first wall", ElementKind::kWall, -1, Release::kTouched, false, ""},
        {"a balloon caught by a rectangle", ElementKind::kBalloon, 0, Release::kRectangle, true,
         "P53(0,0) L50(0,0-5,5)z C54(0,0 r0.5) C51(9,9 r2) W52:b"},
        {"a balloon touched", ElementKind::kBalloon, 0, Release::kTouched, true,
         "P53(0,0) L50(0,0-5,5)z C51(9,9 r2) C54(0,0 r0.5) W52:b"},
    };
    for (const Row& r : rows) {
        Figures f;
        EXPECT_EQ(AppendListed(zem, r.kind, r.index, r.release, &f), r.found) << r.name;
        EXPECT_EQ(Describe(f), r.figures) << r.name;
    }
    EXPECT_EQ(CountOf(ElementKind::kWall), 2);
    EXPECT_EQ(CountOf(ElementKind::kBalloon), 1);
}

TEST(ElementFiguresTest, ListCountsNeverReachPastTheStore) {
    ListStore<CWallList> walls_saved;
    // Only the grid count is changed, so it is saved by hand instead of with a ListStore. The
    // checks below are all EXPECT, which do not end the test on failure, so the last line still
    // puts it back.
    const int32_t grids = CStreetList::No;
    CWallList::data = nullptr;
    CWallList::No = 3;  // a count without records
    CStreetList::No = kStreetCapacity + 4;
    CZemInfo zem;
    Figures f;
    // With no store the count is 0 even though the list says 3, and so index 0 is refused too.
    EXPECT_EQ(CountOf(ElementKind::kWall), 0);
    EXPECT_FALSE(AppendListed(zem, ElementKind::kWall, 0, Release::kTouched, &f));
    // A count 4 above the capacity is cut to the capacity. The last valid index is then
    // kStreetCapacity - 1, and kStreetCapacity itself is refused although the raw count would
    // allow it.
    EXPECT_EQ(CountOf(ElementKind::kGrid), kStreetCapacity);
    EXPECT_FALSE(AppendListed(zem, ElementKind::kGrid, kStreetCapacity, Release::kTouched, &f));
    EXPECT_TRUE(f.lines.empty());
    CStreetList::No = grids;
}

}  // namespace

}  // namespace element_figures_test
