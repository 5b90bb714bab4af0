// The converters of simple entities: small entities written by hand and the
// records expected from them.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_read_entities.h"

namespace dxfport {
namespace dxf_read_entities_test {
namespace {

// Rounded to 13 decimals, about 7e-15 above the true value, well inside the 1e-12 allowed where
// angles are compared with it.
constexpr double kPi = 3.1415926535898;
constexpr double kEps = 1e-9;

// One entity in its section: `lines` are its name and its pairs.
struct Fixture {
    // The entity's offsets and its name refer to this text, so the two must be replaced together;
    // changing `text` alone would leave them pointing at the wrong place.
    std::string text;
    dxflines::Entity entity;
};

// Builds "0", the name and the pairs, then a closing ENDSEC, so that the entity is followed by
// another code 0 as in a real section. `lines` must hold at least the name.
Fixture Make(const std::vector<std::string>& lines, const char* eol = "\n") {
    Fixture f;
    f.text = std::string("0") + eol;
    for (const std::string& l : lines) f.text += l + eol;
    f.entity.begin = 0;
    // First character after the name's line. For "LINE" with "\n" that is 1 + 2 + 4 = 7, and with
    // "\r\n" it is 1 + 4 + 4 = 9.
    f.entity.body = 1 + std::strlen(eol) * 2 + lines[0].size();
    // Taken before ENDSEC is appended, so the entity ends exactly where the next code 0 starts.
    f.entity.end = f.text.size();
    f.text += std::string("0") + eol + "ENDSEC" + eol;
    // The view is made after the last append, since appending may move the string's buffer and
    // leave an earlier view dangling.
    f.entity.name = std::string_view(f.text).substr(1 + std::strlen(eol), lines[0].size());
    return f;
}

// Layers give their name's length as layer number and a colour of their
// own; line types are 2 when dashed; colours are ten times their number,
// and by layer 0xABCD.
class FakeAttributes : public DxfEntityAttributes {
public:
    // Every template field has a value of its own, so a test can tell what came from the layer:
    // "WALLS" gives layer 5, group 1, colour 0x111111, kind 1 and width 3.
    H_FIG LayerTemplate(std::string_view layer) const override {
        H_FIG h;
        // Clears the fields not set below, among them the id, which the line test expects to stay
        // 0.
        std::memset(&h, 0, sizeof h);
        h.group = 1;
        h.layer = static_cast<int16_t>(layer.size());
        h.colour = 0x111111;
        h.line_kind = 1;
        h.line_width = 3;
        return h;
    }
    uint8_t LineKind(std::string_view lineType, std::string_view) const override {
        return lineType == "DASHED" ? 2 : 1;
    }
    // The layer's name length is added for colour 256 so that a test sees which layer was asked:
    // "ABC" gives 0xABCD + 3, while number 3 gives 30 for any layer.
    int32_t Colour(int number, std::string_view layer) const override {
        return number == 256 ? 0xABCD + static_cast<int32_t>(layer.size()) : number * 10;
    }
};

DxfReadContext Context(double xcen = 0, double ycen = 0) {
    // Static because the context holds only its address and is returned by value; a local object
    // would be gone before the reader used it.
    static const FakeAttributes attributes;
    DxfReadContext c;
    c.xcen = xcen;
    c.ycen = ycen;
    c.attributes = &attributes;
    return c;
}

TEST(DxfReadLine, PointsLengthAndSlope) {
    struct Row {
        double x1, y1, x2, y2, xcen, ycen, length, angle;
    };
    // The angle is the arctangent of dy / dx, so (10, 0) to (0, 10) gives 10 / -10 = -1 and -45
    // degrees, not the heading of 135. Vertical lines have no such quotient and do keep their
    // direction: downwards is -90 degrees, upwards +90.
    const Row rows[] = {
        {0, 0, 10, 10, 5, 5, 14.142135623730951, 0.78539816339744828},
        {3, 9, 3, 1, 0, 0, 8, -1.5707963267949},
        {3, 1, 3, 9, 0, 0, 8, 1.5707963267949},
        // Slope, not heading: right to left keeps the angle of left to right.
        {10, 0, 0, 10, 0, 0, 14.142135623730951, -0.78539816339744828},
        {10, 10, 0, 0, 0, 0, 14.142135623730951, 0.78539816339744828},
        {8, 5, 0, 5, 0, 0, 8, 0},
        // Coordinates of civil drawings keep their digits.
        {12345678.123, 0, 12345679.123, 0, 12345678, 0, 1, 0},
    };
    for (const Row& r : rows) {
        // std::to_string writes six decimals, which is enough for these inputs and matches the
        // 1e-6 allowed for coordinates below.
        Fixture f = Make({"LINE", "10", std::to_string(r.x1), "20", std::to_string(r.y1),
                          "30", "0", "11", std::to_string(r.x2), "21", std::to_string(r.y2)});
        LINE line;
        ASSERT_TRUE(ReadDxfLine(f.text, f.entity, Context(r.xcen, r.ycen), &line)) << r.x1;
        const double x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
        const double length = line.length, angle = line.angle;
        // The centre is subtracted from both end points, so length and angle do not depend on it.
        // In the last row 12345678.123 becomes 0.123, which would be lost if the value passed
        // through single precision.
        EXPECT_NEAR(x1, r.x1 - r.xcen, 1e-6);
        EXPECT_NEAR(y1, r.y1 - r.ycen, 1e-6);
        EXPECT_NEAR(x2, r.x2 - r.xcen, 1e-6);
        EXPECT_NEAR(y2, r.y2 - r.ycen, 1e-6);
        EXPECT_NEAR(length, r.length, 1e-6);
        EXPECT_NEAR(angle, r.angle, kEps) << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    }
}

TEST(DxfReadLine, HeaderCodesTakeEffectInTheOrderMet) {
    struct Row {
        std::vector<std::string> lines;
        int16_t group, layer;
        int32_t colour;
        uint8_t kind, width;
    };
    // Without code 8 the header stays zero apart from what other codes set. Code 8 copies the
    // whole template, so only codes after it survive: "WALLS", 62, 6 ends with colour 30 and kind
    // 2 but keeps the template's width 3, whereas 62 and 6 placed before "AB" are both lost.
    const Row rows[] = {
        {{"LINE"}, 0, 0, 0, 0, 0},
        {{"LINE", "62", "3"}, 0, 0, 30, 0, 0},
        {{"LINE", "8", "WALLS"}, 1, 5, 0x111111, 1, 3},
        {{"LINE", "8", "WALLS", "62", "3", "6", "DASHED"}, 1, 5, 30, 2, 3},
        // The layer's template replaces a colour met before it.
        {{"LINE", "62", "3", "6", "DASHED", "8", "AB"}, 1, 2, 0x111111, 1, 3},
        {{"LINE", "8", "AB", "62", "256"}, 1, 2, 0xABCD + 2, 1, 3},
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines = r.lines;
        // The coordinates follow the header codes, so each row becomes a complete line from (0, 0)
        // to (1, 0) and can fail only through its header.
        for (const char* s : {"10", "0", "20", "0", "11", "1", "21", "0"}) lines.push_back(s);
        Fixture f = Make(lines);
        LINE line;
        ASSERT_TRUE(ReadDxfLine(f.text, f.entity, Context(), &line));
        const H_FIG h = line.header;
        const int id = h.id, group = h.group, layer = h.layer, colour = h.colour;
        const int kind = h.line_kind, width = h.line_width;
        EXPECT_EQ(id, 0);
        EXPECT_EQ(group, r.group);
        EXPECT_EQ(layer, r.layer);
        EXPECT_EQ(colour, r.colour);
        EXPECT_EQ(kind, r.kind);
        EXPECT_EQ(width, r.width);
    }
}

TEST(DxfReadCircle, ArcAndCircleAngles) {
    Fixture arc = Make({"ARC", "8", "0", "10", "10", "20", "20", "40", "5", "50", "90", "51", "180"});
    CIRL c;
    ASSERT_TRUE(ReadDxfArc(arc.text, arc.entity, Context(1, 2), &c));
    // The centre moves from (10, 20) to (9, 18), the radius stays as it is, and the angles turn
    // from degrees into radians.
    double x = c.x, y = c.y, r = c.radius, s = c.start, e = c.end;
    EXPECT_DOUBLE_EQ(x, 9);
    EXPECT_DOUBLE_EQ(y, 18);
    EXPECT_DOUBLE_EQ(r, 5);
    EXPECT_NEAR(s, 1.5707963267949, 1e-13);
    EXPECT_NEAR(e, 3.1415926535898, 1e-13);

    // A circle's 50 and 51 are no part of it.
    Fixture circle = Make({"CIRCLE", "10", "1", "20", "2", "40", "3", "50", "45", "51", "90"});
    // The record still holds the arc's values, so the reader has to write start and end itself;
    // leaving them alone would keep the arc's 90 and 180 degrees.
    ASSERT_TRUE(ReadDxfCircle(circle.text, circle.entity, Context(), &c));
    x = c.x, y = c.y, r = c.radius, s = c.start, e = c.end;
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_DOUBLE_EQ(r, 3);
    EXPECT_EQ(s, 0);
    // Compared exactly, so a full turn has to be this very value, twice 3.1415926535898, and not a
    // more precise 2 pi.
    EXPECT_EQ(e, 6.2831853071796);
}

TEST(DxfReadEntities, UntrustedNumbersAndSizelessFiguresAreRefused) {
    // Each row is spoilt in one place. A missing radius counts like a zero one, 1e400 and 1e999
    // are beyond the range of double, and justification 1.5 or colour "x" is not a whole number.
    // One bad value drops the entire entity rather than falling back to a default.
    const std::vector<std::vector<std::string>> rows = {
        {"CIRCLE", "10", "1", "20", "2", "40", "0"},
        {"CIRCLE", "10", "1", "20", "2"},
        {"CIRCLE", "10", "1", "20", "2", "40", "-3"},
        {"CIRCLE", "10", "1", "20", "2", "40", "nan"},
        {"ARC", "10", "1e400", "20", "2", "40", "1"},
        {"ARC", "10", "1", "20", "2", "40", "1", "50", "inf"},
        {"LINE", "10", "abc", "20", "0", "11", "1", "21", "1"},
        {"LINE", "10", "0", "20", "0", "11", "1", "21", "1", "62", "x"},
        {"ELLIPSE", "10", "0", "20", "0", "11", "3", "21", "0", "40", "nan"},
        {"TEXT", "10", "0", "20", "0", "40", "nan", "1", "A"},
        {"TEXT", "10", "0", "20", "0", "40", "1", "72", "1.5", "1", "A"},
        {"MTEXT", "10", "0", "20", "0", "40", "1", "41", "1e999", "1", "A"},
        // A code without its value ends the entity's pairs on a fault.
        {"LINE", "10", "0", "20", "0", "11", "1", "21"},
    };
    for (const auto& lines : rows) {
        // Read through the common entry, where a refused entity gives the same kNone as a name it
        // does not handle.
        Fixture f = Make(lines);
        DxfSimpleFigure figure;
        EXPECT_EQ(ReadDxfSimpleEntity(f.text, f.entity, Context(), &figure), DxfSimpleKind::kNone)
            << f.text;
    }
}

TEST(DxfReadEllipse, AxisParallelOnlyAndSized) {
    struct Row {
        const char *mx, *my, *ratio;
        bool made;
        double axisX, axisY;
    };
    // The record holds full axis lengths while code 11/21 gives half the major axis: (0, 4) with
    // ratio 0.5 makes 8 along y and 8 * 0.5 = 4 along x. The sign of the half axis does not
    // matter, and a zero axis or zero ratio leaves no figure.
    const Row rows[] = {
        {"0", "4", "0.5", true, 4, 8},
        {"0", "-4", "0.5", true, 4, 8},
        {"3", "0", "0.5", true, 6, 3},
        {"-3", "0", "1", true, 6, 6},
        {"3", "4", "0.5", false, 0, 0},  // tilted
        {"0", "0", "0.5", false, 0, 0},
        {"3", "0", "0", false, 0, 0},
    };
    for (const Row& r : rows) {
        Fixture f = Make({"ELLIPSE", "8", "L", "10", "10", "20", "20", "11", r.mx, "21", r.my,
                          "40", r.ratio, "41", "0.5", "42", "2.5"});
        DAEN d;
        ASSERT_EQ(ReadDxfEllipse(f.text, f.entity, Context(4, 5), &d), r.made) << r.mx << r.my;
        // Nothing is expected of the record when the ellipse is refused, so its fields are not
        // looked at.
        if (!r.made) continue;
        const double x = d.x, y = d.y, s = d.start, e = d.end, ax = d.axis_x, ay = d.axis_y,
                     t = d.tilt;
        const int16_t layer = d.header.layer;
        // The centre (10, 20) less (4, 5). The start and end below come through as written, with
        // no conversion from degrees as an ARC's angles have.
        EXPECT_EQ(x, 6);
        EXPECT_EQ(y, 15);
        EXPECT_EQ(s, 0.5);
        EXPECT_EQ(e, 2.5);
        EXPECT_EQ(ax, r.axisX);
        EXPECT_EQ(ay, r.axisY);
        EXPECT_EQ(t, 0);
        EXPECT_EQ(layer, 1);
    }
}

void ExpectCorner(DPT got, double x, double y, const std::string& what) {
    const double gx = got.x, gy = got.y;
    EXPECT_NEAR(gx, x, 1e-9) << what;
    EXPECT_NEAR(gy, y, 1e-9) << what;
}

// A horizontal box of length `l` and height `h` from its first corner.
void ExpectBox(const S_WORD& w, double x, double y, double l, double h, const std::string& what) {
    // With y pointing up, c1 is the top left corner and the numbering runs clockwise, so `y` is
    // the upper edge of the box and not its base line.
    ExpectCorner(w.c1, x, y, what + " c1");
    ExpectCorner(w.c2, x + l, y, what + " c2");
    ExpectCorner(w.c3, x + l, y - h, what + " c3");
    ExpectCorner(w.c4, x, y - h, what + " c4");
}

// Both points are given in every case, (10, 20) as code 10/20 and (30, 40) as code 11/21, so the
// position found tells which of them the reader used. `j` is the horizontal and `v` the vertical
// justification.
Fixture TextEntity(int j, int v, const char* style = "STANDARD", const char* rotation = "0",
                   const char* factor = "1") {
    return Make({"TEXT", "8", "0", "10", "10", "20", "20", "30", "0", "40", "2", "41", factor,
                 "1", "AB", "50", rotation, "7", style, "72", std::to_string(j), "11", "30",
                 "21", "40", "73", std::to_string(v)});
}

TEST(DxfReadText, HorizontalJustifications) {
    // Height 2, "AB" four wide; p10 (10, 20), p11 (30, 40). Aligned, middle
    // and fit ignore the vertical justification.
    struct Row {
        int j, v;
        double x, y;
    };
    // x is the left edge: centred text starts at 30 - 4 / 2 = 28 and right-justified text at 30 -
    // 4 = 26. y is the top edge: v 0 puts the base on the point (40 + 2), v 1 adds a fifth of the
    // height (42.4), v 2 centres (41) and v 3 hangs the text from the point (40). Left texts use
    // p10 even when v is not 0, as do aligned and fit ones.
    const Row rows[] = {
        {0, 0, 10, 22}, {0, 1, 10, 22.4}, {0, 2, 10, 21}, {0, 3, 10, 20},
        {1, 0, 28, 42}, {1, 1, 28, 42.4}, {1, 2, 28, 41}, {1, 3, 28, 40},
        {2, 0, 26, 42}, {2, 1, 26, 42.4}, {2, 2, 26, 41}, {2, 3, 26, 40},
        {3, 0, 10, 22}, {3, 1, 10, 22}, {3, 2, 10, 22}, {3, 3, 10, 22},
        {4, 0, 28, 41}, {4, 1, 28, 41}, {4, 2, 28, 41}, {4, 3, 28, 41},
        {5, 0, 10, 22}, {5, 1, 10, 22}, {5, 2, 10, 22}, {5, 3, 10, 22},
        // Justifications DXF does not know read as the default.
        {9, 0, 10, 22}, {0, 7, 10, 22},
    };
    for (const Row& r : rows) {
        Fixture f = TextEntity(r.j, r.v);
        S_WORD w;
        const std::string what = "j " + std::to_string(r.j) + " v " + std::to_string(r.v);
        ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w)) << what;
        ExpectBox(w, r.x, r.y, 4, 2, what);
        const double height = w.height, width = w.width, angle = w.angle;
        // Width is that of one character cell and not of the text: the box is 4 long for two
        // characters.
        EXPECT_EQ(height, 2);
        EXPECT_EQ(width, 2);
        EXPECT_NEAR(angle, 0, 1e-12);
        EXPECT_EQ(w.header.flags, 0);
        EXPECT_STREQ(w.text, "AB");
    }
}

TEST(DxfReadText, CentreRotationAndWidthFactor) {
    S_WORD w;
    Fixture f = TextEntity(0, 0);
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(5, 5), &w));
    // The left edge is 10 - 5 = 5 and the top edge 20 + 2 - 5 = 17.
    ExpectBox(w, 5, 17, 4, 2, "centred");

    // Left texts turn about p10, others about p11.
    f = TextEntity(0, 0, "STANDARD", "90");
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    // Unturned, c1 is (10, 22), which is (0, 2) from p10; a quarter turn makes that (-2, 0), hence
    // (8, 20). c4 lies on p10 itself and stays where it is.
    ExpectCorner(w.c1, 8, 20, "left c1");
    ExpectCorner(w.c2, 8, 24, "left c2");
    ExpectCorner(w.c4, 10, 20, "left c4");
    double angle = w.angle;
    EXPECT_NEAR(angle, kPi / 2, 1e-12);

    f = TextEntity(1, 3, "STANDARD", "90");
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    // Unturned, c1 is (28, 40), which is (-2, 0) from p11; turned it is (0, -2), hence (30, 38).
    // Turning about p10 would throw the box far from this place.
    ExpectCorner(w.c1, 30, 38, "centre c1");
    ExpectCorner(w.c2, 30, 42, "centre c2");

    f = TextEntity(0, 3, "STANDARD", "0", "1.5");
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    const double width = w.width;
    // The factor stretches only the width: 2 * 1.5 = 3 for each cell and 6 for the box, with the
    // height still 2.
    EXPECT_EQ(width, 3);
    ExpectBox(w, 10, 20, 6, 2, "factor");
}

TEST(DxfReadText, TategakiIsVertical) {
    // Width 3 (factor 1.5), "AB" 2 cells of height 2: a box 3 wide, 4 tall.
    struct Row {
        int j;
        double x4, y4;
    };
    // The point is the top left corner of the box. Centred text lies around p11 in both
    // directions: 30 - 3 / 2 = 28.5 and 40 + 4 / 2 = 42. Right-justified text ends at p11: 30 - 3
    // = 27 and 40 + 4 = 44. Middle is centred in x but hangs from the point at 40, and the other
    // rows hang from p10.
    const Row rows[] = {{0, 10, 20}, {1, 28.5, 42}, {2, 27, 44}, {3, 10, 20}, {4, 28.5, 40}, {5, 10, 20}};
    for (const Row& r : rows) {
        Fixture f = TextEntity(r.j, 2, "TATEGAKI", "0", "1.5");
        S_WORD w;
        const std::string what = "j " + std::to_string(r.j);
        ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w)) << what;
        EXPECT_EQ(w.header.flags, kTextVertical) << what;
        // The corners are numbered differently from a horizontal box: c4 is the top left and c1
        // the top right, so c1 to c2 still runs along the text, here downwards. The angle stays 0,
        // and the flag alone marks the text as vertical.
        ExpectCorner(w.c4, r.x4, r.y4, what + " c4");
        ExpectCorner(w.c3, r.x4, r.y4 - 4, what + " c3");
        ExpectCorner(w.c1, r.x4 + 3, r.y4, what + " c1");
        ExpectCorner(w.c2, r.x4 + 3, r.y4 - 4, what + " c2");
        const double angle = w.angle;
        EXPECT_NEAR(angle, 0, 1e-12) << what;
    }
    // The style name is matched exactly.
    Fixture f = TextEntity(0, 0, "tategaki");
    S_WORD w;
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    EXPECT_EQ(w.header.flags, 0);
}

TEST(DxfReadText, ControlCodes) {
    struct Row {
        const char *in, *out;
    };
    // Scanning goes left to right and does not return to what it produced: in "%%%c" the three
    // signs become one "%" and the "c" stays a letter. Codes work in either case, while an unknown
    // one such as "%%u", or a "%%" at the very end, is kept as it stands.
    const Row rows[] = {
        {"%%c50", "φ50"},        {"%%c10%%d", "φ10゜"}, {"%%p0.5", "±0.5"},
        {"100%%%", "100%"},      {"%%%c", "%c"},        {"%%u", "%%u"},
        {"50%", "50%"},          {"%%", "%%"},          {"%%C%%D%%P", "φ゜±"},
    };
    for (const Row& r : rows) {
        // Tried directly and again through a TEXT entity, which shows that the reader applies the
        // replacement to what it stores.
        EXPECT_EQ(DxfReplaceControlCodes(r.in), r.out) << r.in;
        Fixture f = Make({"TEXT", "10", "0", "20", "0", "40", "1", "1", r.in});
        S_WORD w;
        ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
        EXPECT_STREQ(w.text, r.out);
    }
}

TEST(DxfReadText, TextIsCutOnWholeCharactersAndTakesItsColour) {
    S_WORD w;
    const std::string ascii(500, 'A');
    // The second code 1 must not replace the first, or the length found would be 6. The entity
    // also has neither a point nor a height, and is still accepted.
    Fixture f = Make({"TEXT", "62", "3", "1", ascii, "1", "second"});
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    EXPECT_EQ(std::strlen(w.text), 400u);
    int32_t colour = w.header.colour;
    EXPECT_EQ(colour, 30);

    // A double-byte character across the limit is left out whole.
    f = Make({"TEXT", "8", "ABC", "1", std::string(399, 'A') + "あ"});
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, Context(), &w));
    // 399 bytes and a two-byte character would need 401, one more than fits; half a character
    // would spoil the end of the text.
    EXPECT_EQ(std::strlen(w.text), 399u);
    // Without code 62 the text takes its layer's colour, and the layer.
    colour = w.header.colour;
    // "ABC" has three letters. The colour is the one asked for by layer and not the template's
    // 0x111111 that a line takes, and the group stays 0 where the template has 1.
    EXPECT_EQ(colour, 0xABCD + 3);
    const int layer = w.header.layer, group = w.header.group;
    EXPECT_EQ(layer, 3);
    EXPECT_EQ(group, 0);
}

TEST(DxfReadText, DecodesThroughTheFilesEncoding) {
    const dxflines::TextDecoder utf8("AC1032", "");
    DxfReadContext context = Context();
    // The context keeps only the address, so the decoder has to live until the text is read.
    context.decoder = &utf8;
    Fixture f = Make({"TEXT", "40", "1", "1", "\xE5\xB9\x85%%c"});  // "幅" in UTF-8
    S_WORD w;
    ASSERT_TRUE(ReadDxfText(f.text, f.entity, context, &w));
    // The control code is replaced in decoded text, so both steps must work together for this
    // result.
    EXPECT_STREQ(w.text, "幅φ");
}

// An MTEXT of one line, as its one text.
bool OneMText(const Fixture& f, const DxfReadContext& context, S_WORD* w) {
    // Returns false when the entity is refused. More than one line is reported as a failure, but
    // the first is still handed over.
    std::vector<S_WORD> lines;
    if (!ReadDxfMText(f.text, f.entity, context, &lines)) return false;
    EXPECT_EQ(lines.size(), 1u);
    *w = lines.at(0);
    return true;
}

TEST(DxfReadMText, Attachments) {
    // Height 2, reference width 12, "Plan" four characters three wide.
    struct Row {
        int a;
        double x, y;
    };
    // Attachments run in rows of three: the column shifts x by 0, 12 / 2 or 12 (10, 4, -2), the
    // row shifts the top edge by 0, 2 / 2 or 2 (20, 21, 22). An attachment of 0 is taken as 1, the
    // top left.
    const Row rows[] = {{1, 10, 20}, {2, 4, 20},  {3, -2, 20}, {4, 10, 21}, {5, 4, 21},
                        {6, -2, 21}, {7, 10, 22}, {8, 4, 22},  {9, -2, 22}, {0, 10, 20}};
    for (const Row& r : rows) {
        Fixture f = Make({"MTEXT", "8", "0", "10", "10", "20", "20", "40", "2", "41", "12", "71",
                          std::to_string(r.a), "72", "5", "1", "Plan"});
        S_WORD w;
        const std::string what = "a " + std::to_string(r.a);
        ASSERT_TRUE(OneMText(f, Context(), &w)) << what;
        ExpectBox(w, r.x, r.y, 12, 2, what);
        const double height = w.height, width = w.width, angle = w.angle;
        EXPECT_EQ(height, 2);
        // The reference width is shared out among the characters: 12 / 4 = 3.
        EXPECT_EQ(width, 3);
        EXPECT_EQ(angle, 0);
        EXPECT_STREQ(w.text, "Plan");
        EXPECT_EQ(w.header.flags, 0);
    }
}

TEST(DxfReadMText, FormatGroupWidthAndDirection) {
    S_WORD w;
    // The leading format group goes; so does any text up to a ";".
    Fixture f = Make({"MTEXT", "10", "0", "20", "0", "40", "2", "41", "8", "3", "ignored",
                      "1", "\\fArial;Plan"});
    ASSERT_TRUE(OneMText(f, Context(), &w));
    // The text of code 3 does not appear in the result; only code 1 contributes.
    EXPECT_STREQ(w.text, "Plan");
    f = Make({"MTEXT", "40", "2", "1", "a;b;c"});
    ASSERT_TRUE(OneMText(f, Context(), &w));
    // Only the text up to the first ";" is dropped, so the second one stays part of the content.
    EXPECT_STREQ(w.text, "b;c");

    // Without a reference width the text sets it; the centre moves it.
    f = Make({"MTEXT", "10", "5", "20", "5", "40", "2", "1", "AB"});
    ASSERT_TRUE(OneMText(f, Context(5, 5), &w));
    // Characters are then as wide as they are high, 2 * 2 = 4 for "AB", and the insertion point
    // (5, 5) falls on the centre and becomes (0, 0).
    ExpectBox(w, 0, 0, 4, 2, "no width");
    double width = w.width;
    EXPECT_EQ(width, 2);

    // The direction turns the box about the insertion point, whatever its length.
    f = Make({"MTEXT", "10", "10", "20", "20", "40", "2", "41", "12", "11", "0", "21", "2",
              "1", "Plan"});
    ASSERT_TRUE(OneMText(f, Context(), &w));
    ExpectCorner(w.c1, 10, 20, "turned c1");
    // The box is 12 long and points straight up, so c2 lies at 20 + 12 = 32; the vector's length
    // of 2 plays no part.
    ExpectCorner(w.c2, 10, 32, "turned c2");
    double angle = w.angle;
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    f = Make({"MTEXT", "10", "0", "20", "0", "40", "2", "41", "12", "11", "1", "21", "-1",
              "1", "Plan"});
    ASSERT_TRUE(OneMText(f, Context(), &w));
    angle = w.angle;
    EXPECT_NEAR(angle, -kPi / 4, 1e-12);

    // An MTEXT without characters is dropped.
    for (const char* empty : {"", "\\fArial;"}) {
        // The first value is empty from the start, the second only once its format group has been
        // removed.
        f = Make({"MTEXT", "40", "2", "41", "12", "1", empty});
        EXPECT_FALSE(OneMText(f, Context(), &w)) << empty;
    }
    f = Make({"MTEXT", "40", "2"});
    EXPECT_FALSE(OneMText(f, Context(), &w));
}

TEST(DxfReadMText, ParagraphBreaksStartLinesAndOtherFormatCodesGo) {
    struct Row {
        const char* value;
        std::vector<std::string> lines;
    };
    // Switches such as \L stand alone, while codes with a value run up to their ";". The stacked
    // fraction \S1^2; becomes 1/2, which after the leading 1 reads "11/2". In the last row the
    // first backslash is the second byte of a character, so the break starts at the next one and
    // leaves an empty line after it.
    const Row rows[] = {
        {"Plan\\Pfirst floor", {"Plan", "first floor"}},
        {"a\\P\\Pb", {"a", "", "b"}},
        {"{\\H2.5x;\\C1;red} \\Lunder\\l \\Oover\\o \\Kstruck\\k", {"red under over struck"}},
        {"1\\S1^2; in\\~x", {"11/2 in x"}},
        {"\\\\ \\{ \\} \\Q15;\\W0.8;\\T1.1;\\A1;\\pxqc;\\Farial|b1;end", {"\\ { } end"}},
        {"col\\Nnext", {"col", "next"}},
        {"not a code: \\j", {"not a code: \\j"}},
        // The second byte of a double-byte character is never a code.
        {"\x95\\\\P", {"\x95\\", ""}},
    };
    // Whole lists are compared, so an empty line between two breaks has to be kept and not merged
    // away.
    for (const Row& r : rows) EXPECT_EQ(DxfMTextLines(r.value), r.lines) << r.value;
}

TEST(DxfReadMText, EachLineIsATextBelowThePreviousOne) {
    // Height 3, no reference width: the characters are as wide as high; the
    // lines 5 apart; the bottom attachment lifts the block by its height.
    for (const int attachment : {1, 7}) {
        Fixture f = Make({"MTEXT", "10", "10", "20", "20", "40", "3", "71", std::to_string(attachment), "1",
                          "\\fArial;Top\\PLower line"});
        std::vector<S_WORD> lines;
        ASSERT_TRUE(ReadDxfMText(f.text, f.entity, Context(), &lines));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_STREQ(lines[0].text, "Top");
        EXPECT_STREQ(lines[1].text, "Lower line");
        // The block is one line step and one text height tall, 5 + 3 = 8. Lifted by that, the
        // second line has its top at 15 + 8 = 23 and its base at 23 - 3 = 20, exactly on the
        // insertion point.
        const double lift = attachment == 7 ? 3 + 5 : 0;
        const std::string what = "attachment " + std::to_string(attachment);
        ExpectBox(lines[0], 10, 20 + lift, 9, 3, what);
        ExpectBox(lines[1], 10, 15 + lift, 30, 3, what);
        const double width = lines[1].width;
        EXPECT_EQ(width, 3);
    }
    // A reference width fits the widest line.
    Fixture f = Make({"MTEXT", "40", "2", "41", "20", "1", "ab\\Pabcd"});
    std::vector<S_WORD> lines;
    ASSERT_TRUE(ReadDxfMText(f.text, f.entity, Context(), &lines));
    ASSERT_EQ(lines.size(), 2u);
    const double narrow = lines[0].width, wide = lines[1].width;
    // 20 / 4 = 5 comes from the longer line and holds for both; "ab" fitted by itself would be 10
    // wide.
    EXPECT_EQ(narrow, 5);
    EXPECT_EQ(wide, 5);
}

TEST(DxfReadEntities, KindsByName) {
    struct Row {
        std::vector<std::string> lines;
        DxfSimpleKind kind;
    };
    // Names match in either case. A consumed entity yields no figure yet differs from kNone, and
    // its values are not judged: SOLID with "nan" is still consumed. MTEXT has a kind of its own
    // because it may give several texts.
    const Row rows[] = {
        {{"LINE", "10", "0", "20", "0", "11", "1", "21", "0"}, DxfSimpleKind::kLine},
        {{"line", "10", "0", "20", "0", "11", "1", "21", "0"}, DxfSimpleKind::kLine},
        {{"ARC", "40", "1", "50", "0", "51", "90"}, DxfSimpleKind::kCircle},
        {{"CIRCLE", "40", "1"}, DxfSimpleKind::kCircle},
        {{"ELLIPSE", "11", "1", "21", "0", "40", "0.5"}, DxfSimpleKind::kEllipse},
        {{"TEXT", "40", "1", "1", "A"}, DxfSimpleKind::kText},
        {{"MTEXT", "40", "1", "1", "A"}, DxfSimpleKind::kTexts},
        {{"TRACE", "10", "0", "20", "0"}, DxfSimpleKind::kConsumed},
        {{"SOLID", "10", "nan"}, DxfSimpleKind::kConsumed},
        {{"POINT", "10", "0", "20", "0"}, DxfSimpleKind::kNone},
        {{"SPLINE"}, DxfSimpleKind::kNone},
    };
    for (const Row& r : rows) {
        for (const char* eol : {"\n", "\r\n"}) {
            Fixture f = Make(r.lines, eol);
            DxfSimpleFigure figure;
            EXPECT_EQ(ReadDxfSimpleEntity(f.text, f.entity, Context(), &figure), r.kind)
                << r.lines[0];
            // The figure's own kind has to agree with the return value, also when nothing was
            // read.
            EXPECT_EQ(figure.kind, r.kind);
        }
    }
    // A radius read with "\r\n" ends is the number, not its line end.
    Fixture f = Make({"CIRCLE", "40", "2.5"}, "\r\n");
    DxfSimpleFigure figure;
    ASSERT_EQ(ReadDxfSimpleEntity(f.text, f.entity, Context(), &figure), DxfSimpleKind::kCircle);
    const double r = figure.circle.radius;
    EXPECT_EQ(r, 2.5);
}

}  // namespace
}  // namespace dxf_read_entities_test
}  // namespace dxfport
