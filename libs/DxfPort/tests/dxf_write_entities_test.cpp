// The DXF text of single figures, byte for byte: one row per figure kind
// and per way a group places its figures, the circle/arc threshold, texts
// of both directions, and the figures that must write nothing.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_write_entities.h"
#include "dxf_write_fixture.h"

namespace dxfport {
namespace dxf_write_entities_test {
namespace {

// The records hold their angles in radians while the expected DXF text has degrees, so the rows
// below build angles from this constant.
constexpr double kPi = 3.14159265358979323846;

using dxftest::Table;
using dxftest::Head;
using dxftest::Lines;
using dxftest::MakeCircle;
using dxftest::MakeLine;
using dxftest::MakePoint;
using dxftest::Sink;

// A text whose stored corners follow from its first corner, height,
// width, character count and angle (the fourth corner a height below the
// first, or for vertical writing a width to its left).
S_WORD MakeText(int16_t group, int16_t layer, uint8_t flags, DPT c1, double h, double w,
                double angle, const char* text) {
    // Starting from a zeroed record matters twice: fields not set here have a known value, and the
    // text stays terminated after the bounded copy at the end.
    S_WORD s{};
    s.header.flags = flags;
    s.header.group = group;
    s.header.layer = layer;
    s.header.colour = 0xFF0000;
    // The count is in bytes, so a two-byte character counts as two cells in the length of the
    // text.
    const double n = static_cast<double>(std::strlen(text));
    const DPT origin = c1;
    DPT c2, c3, c4;
    if (flags & kTextVertical) {
        // With the first corner at (10, 20), height 5, width 4 and two bytes, the corners are (10,
        // 10), (6, 10) and (6, 20). The last of these is the point a vertical text is expected to
        // be written at.
        c2 = DPT{origin.x, origin.y - n * h};
        c3 = DPT{c2.x - w, c2.y};
        c4 = DPT{c3.x, origin.y};
    } else {
        // With "AB" at (0, 10), height 5 and width 4, the corners are (8, 10), (8, 5) and (0, 5).
        // The fourth is the lower left one, where a horizontal text is written.
        c2 = DPT{origin.x + n * w, origin.y};
        c3 = DPT{c2.x, c2.y - h};
        c4 = DPT{origin.x, c3.y};
    }
    // Turns a point counterclockwise about the first corner. The corners are laid out unturned
    // first, so this one step serves both directions of writing.
    auto turn = [&](DPT p) {
        const double c = std::cos(angle), si = std::sin(angle);
        return DPT{origin.x + (p.x - origin.x) * c - (p.y - origin.y) * si,
                   origin.y + (p.x - origin.x) * si + (p.y - origin.y) * c};
    };
    s.c1 = origin;
    s.c2 = turn(c2);
    s.c3 = turn(c3);
    s.c4 = turn(c4);
    s.height = h;
    s.width = w;
    s.angle = angle;
    // The copy stops one byte short of the field, and the zeroed record supplies the final zero. A
    // test that wants an unterminated text has to fill the field itself.
    std::strncpy(s.text, text, sizeof s.text - 1);
    return s;
}

// A row is one conversion and all that it must leave behind. The result and the skip count are
// separate because an ellipse gives 0 without being counted as skipped, while a line with a NaN
// gives 0 and is counted.
struct Row {
    const char* name;
    // Builds its record inside the call, so the pointer handed to the converter is valid for as
    // long as it is used.
    std::function<int(DxfEntityOut&)> write;
    int result;
    int skipped;
    std::string bytes;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rows lean on the fixture's table: group 0 leaves figures in place, 1 scales x by 2 and y by
// 3, 2 moves, halves and turns, 3 exchanges the axes, and 4 has scale 0. Layer 1 is named WALL,
// and the other layers used here are written by number or as 0.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    rows.push_back({"line of group 0 on an unnamed layer",
                    [](DxfEntityOut& d) {
                        // Colours keep red in the low byte, so 0x0000FF is red and gives number 1.
                        // A layer without a name is written as its number, here 3.
                        const LINE l = MakeLine(Head(0, 3, 0x0000FF, 0), 0, 0, 100, 50);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    1, 0,
                    Lines({" 0", "LINE", " 8", "3", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "0.000000", " 20", "0.000000", " 11", "100.000000", " 21",
                           "50.000000"})});
    rows.push_back({"line of kind 5 on a named layer",
                    [](DxfEntityOut& d) {
                        const LINE l = MakeLine(Head(0, 1, 0x00FF00, 5), -1.5, 2, 3, 4.25);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    1, 0,
                    Lines({" 0", "LINE", " 8", "WALL", " 6", "HIDDEN", " 62", "3", " 10",
                           "-1.500000", " 20", "2.000000", " 11", "3.000000", " 21",
                           "4.250000"})});
    rows.push_back({"line of a group at twice the x scale and three times the y scale",
                    [](DxfEntityOut& d) {
                        // The scales apply to the axes separately: (1, 1) becomes (2, 3) and (10,
                        // 20) becomes (20, 60).
                        const LINE l = MakeLine(Head(1, 0), 1, 1, 10, 20);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    1, 0,
                    Lines({" 0", "LINE", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "2.000000", " 20", "3.000000", " 11", "20.000000", " 21",
                           "60.000000"})});
    rows.push_back({"line of an exchanged group",
                    [](DxfEntityOut& d) {
                        // An exchanged group swaps the coordinates of each end, so (1, 2) to (3,
                        // 4) is written as (2, 1) to (4, 3).
                        const LINE l = MakeLine(Head(3, 0), 1, 2, 3, 4);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    1, 0,
                    Lines({" 0", "LINE", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "2.000000", " 20", "1.000000", " 11", "4.000000", " 21",
                           "3.000000"})});
    rows.push_back({"line of a group and a layer the table has no record of",
                    [](DxfEntityOut& d) {
                        // Neither number has a record, so the line keeps its own coordinates and
                        // goes to layer 0; it is written and not refused.
                        const LINE l = MakeLine(Head(7, 99), 1, 2, 3, 4);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    1, 0,
                    Lines({" 0", "LINE", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "1.000000", " 20", "2.000000", " 11", "3.000000", " 21",
                           "4.000000"})});
    rows.push_back({"point, whatever its shape, is a circle of half its size",
                    [](DxfEntityOut& d) {
                        // The size 2.5 is a diameter, so the radius is 1.25. A point's radius
                        // carries seven decimals, unlike the six of the other numbers, and the
                        // comparison is by the byte.
                        const PTDT p = MakePoint(Head(0, 0, 0xFFFFFF, kPointSquare), 5, 6, 2.5);
                        return Ptdt_ZemdtToDxfdt(d, &p);
                    },
                    1, 0,
                    Lines({" 0", "CIRCLE", " 8", "0", " 6", "CONTINUOUS", " 62", "7", " 10",
                           "5.000000", " 20", "6.000000", " 40", "1.2500000"})});
    // (1, 2) + (200, 100), halved, then turned a quarter: (-51, 100.5).
    rows.push_back({"point of a group placed by origin, scale and angle",
                    [](DxfEntityOut& d) {
                        // The radius follows the group too: size 4 is halved by the scale to 2 and
                        // then halved again to a radius of 1.
                        const PTDT p = MakePoint(Head(2, 2, 0x800000), 1, 2, 4);
                        return Ptdt_ZemdtToDxfdt(d, &p);
                    },
                    1, 0,
                    Lines({" 0", "CIRCLE", " 8", "2", " 6", "CONTINUOUS", " 62", "184", " 10",
                           "-51.000000", " 20", "100.500000", " 40", "1.0000000"})});
    rows.push_back({"whole circle",
                    [](DxfEntityOut& d) {
                        // A full turn brings the end back onto the start, so the distance between
                        // the ends is practically 0 and the figure is written as a circle without
                        // angles.
                        const CIRL c = MakeCircle(Head(0, 0, 0x800080, 8), 10, 20, 5, 0, 2 * kPi);
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    1, 0,
                    Lines({" 0", "CIRCLE", " 8", "0", " 6", "DASHDOT", " 62", "195", " 10",
                           "10.000000", " 20", "20.000000", " 40", "5.000000"})});
    rows.push_back({"arc angles in degrees, not normalised",
                    [](DxfEntityOut& d) {
                        // The start lies above the end, and both are written as they are, 270 and
                        // 90. An arc runs counterclockwise in DXF, so the pair still describes the
                        // half turn through 0 degrees.
                        const CIRL c = MakeCircle(Head(0, 0, 0x0080FF, 13), 10, 20, 5,
                                                  3 * kPi / 2, kPi / 2);
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    1, 0,
                    Lines({" 0", "ARC", " 8", "0", " 6", "PHANTOM", " 62", "42", " 10",
                           "10.000000", " 20", "20.000000", " 40", "5.000000", " 50",
                           "270.000000", " 51", "90.000000"})});
    // Chord 2 sin(θ/2) of the unit circle just under and just over 0.001.
    rows.push_back({"arc whose ends lie 0.00099 apart is a circle",
                    [](DxfEntityOut& d) {
                        // The chord is 2 × 0.000495 = 0.00099, just inside the limit, so a sliver
                        // of an arc comes out as a whole circle.
                        const CIRL c = MakeCircle(Head(0, 0), 0, 0, 1, 0, 2 * std::asin(0.000495));
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    1, 0,
                    Lines({" 0", "CIRCLE", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "0.000000", " 20", "0.000000", " 40", "1.000000"})});
    rows.push_back({"arc whose ends lie 0.00101 apart is an arc",
                    [](DxfEntityOut& d) {
                        // The chord of 0.00101 is just outside the limit. The angle is also about
                        // 0.00101 radians, which gives the 0.057869 degrees expected below.
                        const CIRL c = MakeCircle(Head(0, 0), 0, 0, 1, 0, 2 * std::asin(0.000505));
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    1, 0,
                    Lines({" 0", "ARC", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "0.000000", " 20", "0.000000", " 40", "1.000000", " 50",
                           "0.000000", " 51", "0.057869"})});
    rows.push_back({"circle of an exchanged group",
                    [](DxfEntityOut& d) {
                        // Equal start and end angles count as a closed circle as well. The centre
                        // is exchanged to (2, 1), while the radius stays 3.
                        const CIRL c = MakeCircle(Head(3, 0), 1, 2, 3, 0, 0);
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    1, 0,
                    Lines({" 0", "CIRCLE", " 8", "0", " 6", "CONTINUOUS", " 62", "1", " 10",
                           "2.000000", " 20", "1.000000", " 40", "3.000000"})});
    rows.push_back({"ellipse writes nothing",
                    [](DxfEntityOut& d) {
                        // The axes are valid on purpose, so the empty output is owed to the kind
                        // of figure and not to a bad value. That is why the skip count stays 0.
                        DAEN e{};
                        e.axis_x = 4;
                        e.axis_y = 2;
                        return Daen_ZemdtToDxfdt(d, &e);
                    },
                    0, 0, ""});
    rows.push_back({"horizontal text",
                    [](DxfEntityOut& d) {
                        // Group 41 is the width divided by the height, 4 / 5 = 0.8. The insertion
                        // point is the fourth corner (0, 5), not the first.
                        const S_WORD s = MakeText(0, 1, 0, DPT{0, 10}, 5, 4, 0, "AB");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "WALL", " 62", "5", " 10", "0.000000", " 20",
                           "5.000000", " 40", "5.000000", " 1", "AB", " 50", "0.000000", " 7",
                           "bigfont", " 41", "0.800000"})});
    rows.push_back({"vertical text",
                    [](DxfEntityOut& d) {
                        // The two bytes of the text must come out unchanged. The vertical flag
                        // changes the style name as well as the insertion point, which here is (6,
                        // 20).
                        const S_WORD s = MakeText(0, 0, kTextVertical, DPT{10, 20}, 5, 4, 0,
                                                  "\x8f\x63");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "6.000000", " 20",
                           "20.000000", " 40", "5.000000", " 1", "\x8f\x63", " 50", "0.000000",
                           " 7", "TATEGAKI", " 41", "0.800000"})});
    rows.push_back({"text of a group at twice the x scale and three times the y scale",
                    [](DxfEntityOut& d) {
                        // The fourth corner (1, -3) goes to (2, -9). Height 5 takes the y scale
                        // and becomes 15, width 4 takes the x scale and becomes 8, and so group 41
                        // is 8 / 15 = 0.533333.
                        const S_WORD s = MakeText(1, 0, 0, DPT{1, 2}, 5, 4, 0, "A");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "2.000000", " 20",
                           "-9.000000", " 40", "15.000000", " 1", "A", " 50", "0.000000", " 7",
                           "bigfont", " 41", "0.533333"})});
    // Fourth corner (0, 5) + (200, 100), halved, turned a quarter left.
    rows.push_back({"text of a group placed by origin, scale and angle",
                    [](DxfEntityOut& d) {
                        // In numbers, (200, 105) halves to (100, 52.5), and a quarter turn to the
                        // left gives (-52.5, 100). Both sizes are halved, so their ratio stays at
                        // 0.8, and the group's 90 degrees are added to the text's 0.
                        const S_WORD s = MakeText(2, 0, 0, DPT{0, 10}, 5, 4, 0, "AB");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "-52.500000", " 20",
                           "100.000000", " 40", "2.500000", " 1", "AB", " 50", "90.000000",
                           " 7", "bigfont", " 41", "0.800000"})});
    // Stored first corner (10, 0) becomes (0, 10); the fourth corner is
    // rebuilt a height below it and turned 30 degrees about it.
    rows.push_back({"horizontal text of an exchanged group is rebuilt from its first corner",
                    [](DxfEntityOut& d) {
                        // The rebuilt corner lies 5 below (0, 10). Turned by 30 degrees that
                        // offset becomes (2.5, -4.330127), which gives the point (2.5, 5.669873).
                        S_WORD s = MakeText(3, 0, 0, DPT{10, 0}, 5, 4, kPi / 6, "AB");
                        s.c4 = DPT{99, 99};  // not read: the corners are rebuilt
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "2.500000", " 20",
                           "5.669873", " 40", "5.000000", " 1", "AB", " 50", "30.000000",
                           " 7", "bigfont", " 41", "0.800000"})});
    // Vertical: the fourth corner lies a width left of the first and is
    // the pivot, so it stays at (-4, 10).
    rows.push_back({"vertical text of an exchanged group is rebuilt from its first corner",
                    [](DxfEntityOut& d) {
                        S_WORD s = MakeText(3, 0, kTextVertical, DPT{10, 0}, 5, 4, kPi / 6,
                                            "AB");
                        // As in the row before, this corner is far from the right place, so any
                        // use of it would show in the output.
                        s.c4 = DPT{99, 99};
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "-4.000000", " 20",
                           "10.000000", " 40", "5.000000", " 1", "AB", " 50", "30.000000",
                           " 7", "TATEGAKI", " 41", "0.800000"})});
    rows.push_back({"control bytes of a text are written as spaces",
                    [](DxfEntityOut& d) {
                        // Each of the control bytes becomes one space, so the text keeps its seven
                        // bytes. A line break let through would end the value early and throw the
                        // following pairs of code and value out of step.
                        const S_WORD s = MakeText(0, 0, 0, DPT{0, 5}, 5, 5, 0, "A\r\nB\tC\x7f");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "0.000000", " 20",
                           "0.000000", " 40", "5.000000", " 1", "A  B C ", " 50", "0.000000",
                           " 7", "bigfont", " 41", "1.000000"})});
    rows.push_back({"text filling its whole field without a zero byte",
                    [](DxfEntityOut& d) {
                        S_WORD s = MakeText(0, 0, 0, DPT{0, 5}, 5, 5, 0, "");
                        // Fills the whole field, the last byte included, so the converter has to
                        // stop at the field's size. A plain string read would run on into whatever
                        // follows.
                        std::memset(s.text, 'x', sizeof s.text);
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    1, 0,
                    Lines({" 0", "TEXT", " 8", "0", " 62", "5", " 10", "0.000000", " 20",
                           "0.000000", " 40", "5.000000", " 1", std::string(400, 'x').c_str(),
                           " 50", "0.000000", " 7", "bigfont", " 41", "1.000000"})});
    // Figures with a value that is no finite number write nothing.
    rows.push_back({"line with a NaN end",
                    [](DxfEntityOut& d) {
                        // One bad coordinate is enough to drop the whole line. The skip count
                        // rises by one and no partial entity is left in the output.
                        const LINE l = MakeLine(Head(0, 0), kNaN, 0, 1, 1);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    0, 1, ""});
    rows.push_back({"line of a group of scale 0",
                    [](DxfEntityOut& d) {
                        // The line's own values are finite here; it is the group that keeps it
                        // from being written.
                        const LINE l = MakeLine(Head(4, 0), 1, 2, 3, 4);
                        return Line_ZemdtToDxfdt(d, &l);
                    },
                    0, 1, ""});
    rows.push_back({"point of infinite size",
                    [](DxfEntityOut& d) {
                        // The centre is finite, so the size, which becomes the radius, has to be
                        // checked in its own right.
                        const PTDT p =
                            MakePoint(Head(0, 0), 0, 0, std::numeric_limits<double>::infinity());
                        return Ptdt_ZemdtToDxfdt(d, &p);
                    },
                    0, 1, ""});
    rows.push_back({"arc with a NaN angle",
                    [](DxfEntityOut& d) {
                        // Centre and radius are good, so this row shows that the angles are
                        // checked too and that the arc is not written as a circle instead.
                        const CIRL c = MakeCircle(Head(0, 0), 0, 0, 1, 0, kNaN);
                        return Cirl_ZemdtToDxfdt(d, &c);
                    },
                    0, 1, ""});
    rows.push_back({"text of height 0",
                    [](DxfEntityOut& d) {
                        // The width factor would be 5 / 0 here, so a text without height cannot be
                        // given a valid group 41.
                        const S_WORD s = MakeText(0, 0, 0, DPT{0, 0}, 0, 5, 0, "A");
                        return Word_ZemdtToDxfdt(d, &s);
                    },
                    0, 1, ""});
    return rows;
}

TEST(DxfWriteEntitiesTest, EachFigureKindWritesItsEntity) {
    const Table table;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Each row gets a new sink and a new output state, so the bytes and the skip count belong
        // to that row alone. The table is only read and can be shared.
        Sink sink;
        DxfEntityOut dxf{sink.out, table.tbl, table.names};
        EXPECT_EQ(row.write(dxf), row.result);
        EXPECT_EQ(dxf.skipped, row.skipped);
        EXPECT_EQ(sink.All(), row.bytes);
        EXPECT_TRUE(sink.out.ok());
    }
}

// The converters work out new positions, and these must not end up in the caller's record. Groups
// 2 and 3 are used because both move the figure, and group 3 also rebuilds the corners of a text.
TEST(DxfWriteEntitiesTest, ConvertersLeaveTheRecordAsItWas) {
    const Table table;
    Sink sink;
    DxfEntityOut dxf{sink.out, table.tbl, table.names};
    const LINE line = MakeLine(Head(2, 0), 1, 2, 3, 4);
    LINE copy = line;
    Line_ZemdtToDxfdt(dxf, &copy);
    EXPECT_EQ(std::memcmp(&copy, &line, sizeof line), 0);
    S_WORD text = MakeText(3, 0, kTextVertical, DPT{1, 2}, 5, 4, 0.5, "AB");
    // The text is passed directly, so the untouched copy has to be taken before the call.
    const S_WORD before = text;
    Word_ZemdtToDxfdt(dxf, &text);
    EXPECT_EQ(std::memcmp(&text, &before, sizeof text), 0);
}

TEST(DxfWriteEntitiesTest, SplineIsTwentyOneLinesFromItsFirstSample) {
    const Table table;
    Sink sink;
    DxfEntityOut dxf{sink.out, table.tbl, table.names};
    // The fourth point lies far away. It must not draw the curve towards it, as the output is
    // expected to end between the second and third points.
    std::vector<DPT> points = {{0, 0}, {10, 10}, {20, 0}, {99, 99}};
    SPLN spline{};
    spline.header = Head(0, 1, 0xFF, 2);
    spline.count = static_cast<int32_t>(points.size());
    spline.points = points.data();
    ASSERT_EQ(Spln_ZemdtToDxfdt(dxf, &spline), 1);
    const std::string all = sink.All();
    size_t lines = 0;
    // Counts entities by their type line. The search moves on by one byte after a match, which
    // cannot find the same entity twice.
    for (size_t at = all.find("LINE\r\n"); at != std::string::npos; at = all.find("LINE\r\n", at + 1))
        ++lines;
    // Samples from t = 0 to t = 1 in twenty steps are 21 points, and the first of them also gives
    // a line, from the point to itself.
    EXPECT_EQ(lines, 21u);
    // t = 0 is the midpoint of P0 and P1, a line of zero length.
    const std::string first =
        Lines({" 0", "LINE", " 8", "WALL", " 6", "DOT", " 62", "1", " 10", "5.000000", " 20",
               "5.000000", " 11", "5.000000", " 21", "5.000000"});
    EXPECT_EQ(all.substr(0, first.size()), first);
    // The last sample lies at t just above 1: the midpoint of P1 and P2.
    const std::string lastEnd = Lines({" 11", "15.000000", " 21", "5.000000"});
    // Checked before the subtraction below, because a shorter output would make the unsigned
    // difference wrap to a huge offset.
    ASSERT_GE(all.size(), lastEnd.size());
    EXPECT_EQ(all.substr(all.size() - lastEnd.size()), lastEnd);

    Sink none;
    DxfEntityOut empty{none.out, table.tbl, table.names};
    // Two points are too few for a curve. The array still holds four, so it is the count and not
    // the memory that decides. The answer is 0 and nothing is written.
    spline.count = 2;
    EXPECT_EQ(Spln_ZemdtToDxfdt(empty, &spline), 0);
    EXPECT_EQ(none.All(), "");
}

TEST(DxfWriteEntitiesTest, LineKindsAndColoursByTable) {
    // `result` tells whether the kind was known, and `bit` is the flag by which the TABLES section
    // later learns which line types are used.
    struct KindRow {
        int kind;
        const char* name;
        int result;
        uint32_t bit;
    };
    // The rows stand at the edges of the ranges: 1 to 3 is DOT, 4 to 6 HIDDEN, 7 to 9 DASHDOT, 10
    // to 12 DIVIDE and 13 to 15 PHANTOM. From 16 on the kind is unknown: CONTINUOUS is still
    // written, so the pair stays complete, but the result is 0.
    const KindRow kinds[] = {
        {0, "CONTINUOUS", 1, kDxfContinuous}, {1, "DOT", 1, kDxfDot},
        {3, "DOT", 1, kDxfDot},               {4, "HIDDEN", 1, kDxfHidden},
        {6, "HIDDEN", 1, kDxfHidden},         {7, "DASHDOT", 1, kDxfDashDot},
        {9, "DASHDOT", 1, kDxfDashDot},       {10, "DIVIDE", 1, kDxfDivide},
        {12, "DIVIDE", 1, kDxfDivide},        {13, "PHANTOM", 1, kDxfPhantom},
        {15, "PHANTOM", 1, kDxfPhantom},      {16, "CONTINUOUS", 0, kDxfContinuous},
        {255, "CONTINUOUS", 0, kDxfContinuous},
    };
    for (const KindRow& row : kinds) {
        SCOPED_TRACE(row.kind);
        Sink sink;
        EXPECT_EQ(SetLkind(sink.out, static_cast<uint8_t>(row.kind)), row.result);
        // Only the value line is expected; the group code in front of it is the caller's to write.
        EXPECT_EQ(sink.All(), std::string(row.name) + "\r\n");
        EXPECT_EQ(DxfLineTypeOf(static_cast<uint8_t>(row.kind)), row.bit);
    }

    // Packs a colour with red in the low byte: (255, 128, 0) becomes 0x0080FF, the form in which
    // the records hold it.
    auto rgb = [](long r, long g, long b) { return r | (g << 8) | (b << 16); };
    struct ColourRow {
        long colour;
        const char* number;
    };
    // Only exact matches get a number of their own. Blue 128 gives 184, while 127 falls back to 7,
    // as do (1, 2, 3) and -1.
    const ColourRow colours[] = {
        {rgb(255, 0, 0), "1"},     {rgb(255, 255, 0), "2"},   {rgb(0, 255, 0), "3"},
        {rgb(0, 255, 255), "4"},   {rgb(0, 0, 255), "5"},     {rgb(255, 0, 255), "6"},
        {rgb(255, 255, 255), "7"}, {rgb(0, 0, 0), "7"},       {rgb(0, 0, 128), "184"},
        {rgb(128, 0, 128), "195"}, {rgb(255, 128, 0), "42"},  {rgb(128, 0, 0), "244"},
        {rgb(1, 2, 3), "7"},       {rgb(0, 0, 127), "7"},     {-1, "7"},
    };
    for (const ColourRow& row : colours) {
        SCOPED_TRACE(row.colour);
        Sink sink;
        // The result is 1 for the fallback too, unlike an unknown line kind, so a caller cannot
        // tell from it whether the colour was matched.
        EXPECT_EQ(SetColor(sink.out, row.colour), 1);
        EXPECT_EQ(sink.All(), std::string(row.number) + "\r\n");
    }
}

// Many entities through a small buffer: no piece is larger than the
// buffer, each entity stays in one piece, and the bytes are those of one
// large buffer.
TEST(DxfWriteEntitiesTest, EntitiesGoInPiecesOfTheBuffer) {
    const Table table;
    // A line entity here takes about 110 bytes, so three fit into 400 and a fourth does not. Fifty
    // lines thus fill the buffer many times over.
    Sink small(400);
    Sink large;
    DxfEntityOut a{small.out, table.tbl, table.names};
    DxfEntityOut b{large.out, table.tbl, table.names};
    for (int i = 0; i < 50; ++i) {
        // The coordinates change with i, so a line that is lost, doubled or out of order makes the
        // two outputs differ.
        const LINE l = MakeLine(Head(0, 1), i, i, i + 1e6, i * 2.0);
        Line_ZemdtToDxfdt(a, &l);
        Line_ZemdtToDxfdt(b, &l);
    }
    EXPECT_EQ(small.All(), large.All());
    EXPECT_GT(small.pieces.size(), 1u);
    for (const std::string& p : small.pieces) {
        EXPECT_LE(p.size(), 400u);
        // rfind with position 0 tests the prefix only. A piece that begins with the start of an
        // entity shows that the entity before it was not split.
        EXPECT_EQ(p.rfind(" 0\r\nLINE\r\n", 0), 0u);
    }
}


// A whole file of one figure of every kind written, after the HEADER and
// TABLES the drawing's table gives, as a peer reads it: ezdxf's audit
// finds no error, every written entity is there, and a line of a scaled
// group lies where the row above says.
TEST(DxfWriteEntitiesTest, PeerReaderAuditsTheEntitiesClean) {
    // Without the reader the test is skipped and not failed. GTEST_SKIP leaves the function, so
    // nothing below runs and no files are made.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    Table table;
    std::strncpy(table.tbl.head.drawing.paper, "A3", sizeof table.tbl.head.drawing.paper);
    table.tbl.head.drawing.orientation = kLandscape;
    std::string file;
    // The output works in this memory and hands full pieces to the callback, so the buffer and
    // `file` must both outlive `out`.
    std::vector<char> buffer(kDxfPieceBytes);
    CDxfOut out(buffer.data(), buffer.size(), [&file](const char* d, size_t n) {
        file.append(d, n);
        return true;
    });
    DxfEntityOut dxf{out, table.tbl, table.names};

    // The groups differ so that the reader sees scaled, turned and exchanged figures as well as
    // plain ones.
    const LINE line = MakeLine(Head(1, 1, 0xFF, 5), 1, 1, 10, 20);
    const PTDT point = MakePoint(Head(2, 2), 1, 2, 4);
    const CIRL circle = MakeCircle(Head(0, 0, 0x800080, 8), 10, 20, 5, 0, 2 * kPi);
    const CIRL arc = MakeCircle(Head(3, 3, 0x0080FF, 13), 10, 20, 5, 3 * kPi / 2, kPi / 2);
    // The text ends in a line break, which must be replaced on writing; otherwise the reader would
    // lose step with the pairs after it.
    const S_WORD text = MakeText(0, 1, 0, DPT{0, 10}, 5, 4, kPi / 6, "\x93\xfa\x96\x7b A\r\n");
    const S_WORD vertical = MakeText(3, 0, kTextVertical, DPT{10, 0}, 5, 4, 0, "\x8f\x63");
    std::vector<DPT> points = {{0, 0}, {10, 10}, {20, 0}};
    SPLN spline{};
    spline.header = Head(0, 0, 0xFF, 2);
    spline.count = 3;
    spline.points = points.data();
    // Collects the line types of the line, the circle, the arc and the spline, in that order.
    // TABLES is written before the entities and has to declare them, so a figure added with a new
    // kind needs its kind added here.
    uint32_t used = 0;
    for (uint8_t kind : {5, 8, 13, 2}) used |= DxfLineTypeOf(kind);

    ASSERT_EQ(DxfWriteHeader(out, table.tbl), 1);
    ASSERT_EQ(DxfWriteTables(out, used, table.names), 1);
    out.Group(" 0", "SECTION");
    out.Group(" 2", "ENTITIES");
    // The line goes first because the script reports the first LINE it meets, and the spline adds
    // LINE entities of its own.
    Line_ZemdtToDxfdt(dxf, &line);
    Ptdt_ZemdtToDxfdt(dxf, &point);
    Cirl_ZemdtToDxfdt(dxf, &circle);
    Cirl_ZemdtToDxfdt(dxf, &arc);
    Word_ZemdtToDxfdt(dxf, &text);
    Word_ZemdtToDxfdt(dxf, &vertical);
    Spln_ZemdtToDxfdt(dxf, &spline);
    out.Group(" 0", "ENDSEC");
    out.Group(" 0", "EOF");
    // The last piece is still in the buffer until this call, so the file would be cut short if it
    // were saved before.
    ASSERT_TRUE(out.Flush());

    // The process number keeps test runs at the same time from overwriting each other's files.
    const std::string base = testing::TempDir() + "dxf_write_entities_" + std::to_string(getpid());
    const std::string script = base + ".py", path = base + ".dxf", report = base + ".txt";
    {
        // The block closes both files before the reader starts: the drawing's stream ends with its
        // statement and the script's stream with the block. Text left in a stream buffer would be
        // missing from the files.
        std::ofstream(path, std::ios::binary) << file;
        std::ofstream py(script, std::ios::binary);
        py << "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "auditor = doc.audit()\n"
              "msp = doc.modelspace()\n"
              "kinds = {}\n"
              "for e in msp: kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1\n"
              "first = msp.query('LINE')[0]\n"
              "with open(sys.argv[2], 'w') as f:\n"
              "    f.write('errors %d\\n' % len(auditor.errors))\n"
              "    for k in sorted(kinds): f.write('%s %d\\n' % (k, kinds[k]))\n"
              "    f.write('line %s %.3f %.3f %.3f %.3f\\n' % (first.dxf.linetype,\n"
              "        first.dxf.start.x, first.dxf.start.y, first.dxf.end.x, first.dxf.end.y))\n";
    }
    const int rc = std::system(("/usr/bin/python3 " + script + " " + path + " " + report).c_str());
    // The report is read whole before the files are removed. If the script fails there may be no
    // report, and the string is then empty.
    std::ifstream in(report);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(script.c_str());
    std::remove(path.c_str());
    std::remove(report.c_str());
    // Checked only after the files are gone, since a fatal assertion returns at once and would
    // leave them behind.
    ASSERT_EQ(rc, 0);
    // The two circles are the whole circle and the point. The 22 lines are the single line and the
    // 21 of the spline. The last row is the line of the scaled group, from (1, 1) and (10, 20) to
    // (2, 3) and (20, 60).
    EXPECT_EQ(got,
              "errors 0\n"
              "ARC 1\n"
              "CIRCLE 2\n"
              "LINE 22\n"
              "TEXT 2\n"
              "line HIDDEN 2.000 3.000 20.000 60.000\n");
}

}  // namespace
}  // namespace dxf_write_entities_test
}  // namespace dxfport
