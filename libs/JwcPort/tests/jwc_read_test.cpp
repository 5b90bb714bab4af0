// Reading JWC drawings and JWK symbols into native drawing files, figure
// by figure, and refusing damaged files.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "JwcPort/JwcPort.h"
#include "ZemFile/ZemFile.h"
#include "jwc_fixture.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/defaults.h"

namespace jwc_test {
namespace {

// JWC units of A1 paper at unit width 518, in millimetres.
constexpr double kA1 = 841.0 / 518.0;

std::string Target(const std::string& name) { return PathOf(name + ".zem"); }

// A drawing with one figure of every kind, at 1:1 in layer group 0.
JwcFile EveryKind() {
    // The expected values in the tests follow from these numbers. At 841 / 518 mm a unit, 518
    // units become 841 mm.
    JwcFile f;
    f.lines = {Line(0, 0, 518, 0, /*kind*/ 3, /*colour*/ 5, /*layer*/ 7)};
    // The same arc three ways: plain, tilted but round, and tilted with flatness 5000. The first
    // two must arrive as circles, the third as an ellipse.
    f.circles = {Circle(518, 518, 518, 12.5, 90), Circle(0, 0, 518, 12.5, 90, 30),
                 Circle(0, 0, 518, 12.5, 90, 30, 5000, 3)};
    // The sizes of text kind 2, in tenths of a millimetre: 5 mm high, 4 mm wide, 1 mm apart.
    f.heights[2] = 50;
    f.widths[2] = 40;
    f.spacings[2] = 10;
    // About 18.48 units, which make 30 mm. The value is rounded to float, hence the wider
    // tolerance of 1e-5 wherever a text length is checked.
    const float j = static_cast<float>(30 / kA1);
    f.words = {Word(0, 0, j, 0, 2), Word(0, 0, 0, j, 2), Word(0, 0, 0, -j, 2, true)};
    f.strings = {"ABC", "ABC", "ABC"};
    f.points = {Point(518, -518, 3, 3)};
    f.layerNames = {"base", "", "8bytesXY"};
    return f;
}

// Follows every record of `EveryKind` into the native file. `ReadFile` returns 1 on success; the
// ASSERTs on the sizes must come before the indexing, which would otherwise run past an empty
// vector.
TEST(JwcRead, EveryFigureKindArrivesAsItsNativeFigure) {
    TestPort port;
    const std::string target = Target("every");
    ASSERT_EQ(port.ReadFile(EveryKind().Save("every.jwc").c_str(), target.c_str()), 1);
    const Native n = Native::Of(target);

    EXPECT_STREQ(n.tag, kTag50);
    // The unary plus hands the macro a temporary value instead of the record's member: small
    // integer types print as numbers, and no reference is bound to a field inside the record.
    EXPECT_EQ(+n.head.groups, 16);
    // Sixteen layers in each of the 16 groups, so index 255 below is the last layer of the last
    // group.
    EXPECT_EQ(+n.head.layers, 256);
    EXPECT_EQ(+n.head.pens, 0);
    EXPECT_STREQ(n.head.drawing.paper, "A1");
    EXPECT_EQ(+n.head.drawing.paper_width, 841);
    EXPECT_EQ(+n.head.drawing.paper_height, 594);
    EXPECT_EQ(+n.head.drawing.maximised, 1);
    EXPECT_STREQ(n.layers[0].name, "base");
    EXPECT_EQ(std::string(n.layers[2].name), "8bytesXY");  // a full slot without its zero
    EXPECT_EQ(+n.layers[255].state, 1);
    ASSERT_EQ(n.pages.size(), 1u);
    EXPECT_EQ(+n.pages[0].state[17], 1);
    EXPECT_EQ(n.tail, 400u);
    EXPECT_TRUE(n.tailZero);
    // Agrees with the single ellipse found in the file below.
    EXPECT_EQ(port.no_daen, 1);

    ASSERT_EQ(n.lines.size(), 1u);
    const LINE& l = n.lines[0];
    EXPECT_NEAR(l.x2, 841, 1e-9);
    EXPECT_NEAR(l.length, 841, 1e-9);
    EXPECT_EQ(+l.header.layer, 7);
    EXPECT_EQ(+l.header.colour, 0xFF00FF);
    // Line kinds and colours are translated, not copied: kind 3 becomes 4 and colour 5 becomes
    // 0xFF00FF.
    EXPECT_EQ(+l.header.line_kind, 4);
    EXPECT_EQ(+l.header.group, 0);

    // Whole degrees; the tilt of a circle turns its arc.
    ASSERT_EQ(n.circles.size(), 2u);
    EXPECT_NEAR(n.circles[0].x, 841, 1e-9);
    EXPECT_NEAR(n.circles[0].radius, 841, 1e-9);
    // The source says 12.5 degrees; the half degree is dropped, not rounded up.
    EXPECT_NEAR(n.circles[0].start, 12 * kDeg, 1e-12);
    EXPECT_NEAR(n.circles[0].end, 90 * kDeg, 1e-12);
    // The native circle gets no tilt of its own here, so the 30 degrees are added to both ends: 12
    // + 30 = 42 and 90 + 30 = 120.
    EXPECT_NEAR(n.circles[1].start, 42 * kDeg, 1e-12);
    EXPECT_NEAR(n.circles[1].end, 120 * kDeg, 1e-12);
    EXPECT_EQ(+n.circles[0].header.colour, 0xFFFF00);
    ASSERT_EQ(n.ellipses.size(), 1u);
    const DAEN& e = n.ellipses[0];
    // An ellipse keeps its tilt in a field of its own, so start and end stay at 12 and 90. Adding
    // the tilt to them as for a circle would turn the arc twice.
    EXPECT_NEAR(e.tilt, 30 * kDeg, 1e-12);
    EXPECT_NEAR(e.start, 12 * kDeg, 1e-12);
    EXPECT_NEAR(e.end, 90 * kDeg, 1e-12);
    // The radius of 518 units is found in `axis_y` as 841 mm; flatness 5000 makes `axis_x` twice
    // as long, 1682 mm.
    EXPECT_NEAR(e.axis_x, 2 * 841, 1e-9);
    EXPECT_NEAR(e.axis_y, 841, 1e-9);
    EXPECT_EQ(+e.header.line_kind, 4);

    ASSERT_EQ(n.points.size(), 1u);
    EXPECT_NEAR(n.points[0].x, 841, 1e-9);
    EXPECT_NEAR(n.points[0].y, -841, 1e-9);
    EXPECT_EQ(+n.points[0].header.line_kind, 3);
    EXPECT_EQ(+n.points[0].header.colour, 0x00FF00);
    EXPECT_EQ(+n.points[0].header.layer, 3);

    ASSERT_EQ(n.words.size(), 3u);
    // Horizontal: 30 mm long, three characters 1 mm apart, 5 mm high.
    const S_WORD& h = n.words[0];
    EXPECT_STREQ(h.text, "ABC");
    EXPECT_EQ(+h.header.flags, 0);
    EXPECT_NEAR(h.height, 5, 1e-9);
    EXPECT_NEAR(h.spacing, 1, 1e-9);
    // The characters are fitted to the base line: 30 mm less two gaps of 1 mm leave 28 mm for
    // three characters. The 4 mm from the size table is not used for the width here.
    EXPECT_NEAR(h.width, 28.0 / 3, 1e-5);
    // The corners run round the box: c1 at the start of the top edge, c2 at its end, c3 below c2
    // at the end of the base line, c4 at its start.
    EXPECT_NEAR(h.c1.y, 5, 1e-9);
    EXPECT_NEAR(h.c2.x, 30, 1e-5);
    EXPECT_NEAR(h.c3.x, 30, 1e-5);
    EXPECT_NEAR(h.c4.x, 0, 1e-9);
    EXPECT_NEAR(h.angle, 0, 1e-12);
    // Turned a quarter: its top lies to the left of the base line.
    const S_WORD& t = n.words[1];
    // The box of the first text turned by 90 degrees: its corner (0, 5) goes to (-5, 0) and (30,
    // 5) to (-5, 30).
    EXPECT_NEAR(t.c1.x, -5, 1e-9);
    EXPECT_NEAR(t.c2.y, 30, 1e-5);
    EXPECT_NEAR(t.angle, kPi / 2, 1e-9);
    // Vertical, written downwards: the column stands to the right of the
    // base line, upright.
    const S_WORD& v = n.words[2];
    EXPECT_EQ(+v.header.flags, kTextVertical);
    // Width and height change roles: the width is now the 4 mm of the table, and the height is
    // fitted to the base line, (30 - 2) / 3.
    EXPECT_NEAR(v.width, 4, 1e-9);
    EXPECT_NEAR(v.height, 28.0 / 3, 1e-5);
    // c1 to c2 now runs down the right side of the column, from x = 4 at the top to y = -30, and
    // c3 is back on the base line. The angle stays 0 although the base line points down.
    EXPECT_NEAR(v.c1.x, 4, 1e-9);
    EXPECT_NEAR(v.c2.x, 4, 1e-9);
    EXPECT_NEAR(v.c2.y, -30, 1e-5);
    EXPECT_NEAR(v.c3.x, 0, 1e-9);
    EXPECT_NEAR(v.angle, 0, 1e-9);
}

// The converted drawing opens as any native drawing does.
TEST(JwcRead, ConvertedDrawingOpensThroughTheContainer) {
    TestPort port;
    const std::string target = Target("opens");
    ASSERT_EQ(port.ReadFile(EveryKind().Save("opens.jwc").c_str(), target.c_str()), 1);
    CZemFile file;
    // The process id keeps two test runs at the same time from using the same name.
    ASSERT_EQ(file.AllocateMemory(("JwcOpen" + std::to_string(getpid())).c_str(), 100, 100, 100, 100, 100), 1);
    CZemInfo zem;
    // EXPECT, not ASSERT: a failed read must still get to `FreeMemory` below.
    EXPECT_EQ(file.ReadFile(target.c_str(), CZemInfo::_tbl), 1);
    // The container leaves its counts in static data, not in `file`. They must match the one line,
    // one ellipse and three texts of `EveryKind`.
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], 1);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleEllipses], 1);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 3);
    file.FreeMemory();
}

// The paper code gives the paper width W, the unit width U, and the
// scale of layer group 0 S: a unit is W / U x S millimetres.
TEST(JwcRead, PaperCodeUnitWidthAndScaleSizeTheUnit) {
    struct Case {
        const char* name;
        std::string counts;
        double scale;
        double millimetres;  // of 518 units
    };
    // `head` holds fields 1 to 11 and `tail` fields 13 to 30, so each case puts the paper code
    // between them and the unit width behind.
    const std::string tail = ",2,1,0,0,1,1,2018,0,1,2,3,4,5,6,1,1,0,0,";
    const std::string head = "1,0,0,0,0,10,2,1,1,100,4,";
    // Code 4 stands for 297 mm; code 7 names no paper and is itself taken as the width, 7 mm. Unit
    // width 678 gives 841 x 518 / 678, about 642.5 mm, while 600 is treated like 518. In the last
    // case field 11 is "3", which gives 420 mm.
    const Case cases[] = {
        {"A4", head + "4" + tail + "518,0", 1, 297},
        {"code 7", head + "7" + tail + "518,0", 1, 7},
        {"unit 678", head + "1" + tail + "678,0", 1, 841.0 * 518 / 678},
        {"other unit", head + "1" + tail + "600,0", 1, 841},
        {"scale 1:100", head + "1" + tail + "518,0", 100, 84100},
        // A space before field 12 shifts the numbering: field 11 is taken.
        {"space", "1,0,0,0,0,10,2,1,1,100 2,3" + tail + "518,0", 1, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwcFile f;
        // The text replaces the generated one, so its first field has to say 1 to match the single
        // line added below.
        f.counts = c.counts;
        f.scales[0] = c.scale;
        f.lines = {Line(0, 0, 518, 0)};
        TestPort port;
        const std::string target = Target("unit");
        ASSERT_EQ(port.ReadFile(f.Save("unit.jwc").c_str(), target.c_str()), 1);
        const Native n = Native::Of(target);
        ASSERT_EQ(n.lines.size(), 1u);
        EXPECT_NEAR(n.lines[0].x2, c.millimetres, 1e-6);
        // The native group stores the reciprocal: 1:100 arrives as 0.01.
        EXPECT_NEAR(n.groups[0].scale_x, 1 / c.scale, 1e-12);
    }
}

TEST(JwcRead, IdentificationChoosesTheScaleForm) {
    JwcFile shorts;
    shorts.ident = "JW_CAD(C)DATA.......A...M...............";  // capitals are accepted
    shorts.floatScales = false;
    shorts.scales[0] = 50;
    shorts.scales[3] = 200;
    shorts.lines = {Line(0, 0, 518, 0)};
    TestPort port;
    const std::string target = Target("shorts");
    // The ending is in capitals too, and is accepted.
    ASSERT_EQ(port.ReadFile(shorts.Save("shorts.JWC").c_str(), target.c_str()), 1);
    const Native n = Native::Of(target);
    ASSERT_EQ(n.lines.size(), 1u);
    EXPECT_NEAR(n.lines[0].x2, 841 * 50, 1e-6);
    // Group 3 as well as group 0: its value comes out right only if the scales are read in steps
    // of two bytes.
    EXPECT_NEAR(n.groups[3].scale_y, 1.0 / 200, 1e-15);
}

// With no characters there is nothing to fit to the base line, and a division by their number must
// not happen. The sizes come from the table of kind 1 instead: 20 gives 2 mm and 30 gives 3 mm,
// whatever the length of 100 units.
TEST(JwcRead, TextsWithoutStringsOrCharactersKeepTheirKindsSizes) {
    JwcFile f;
    f.heights[1] = 30;
    f.widths[1] = 20;
    f.words = {Word(0, 0, 100, 0, 1), Word(0, 0, 100, 0, 1)};
    f.strings = {""};  // the second text has no string at all
    TestPort port;
    const std::string target = Target("nochars");
    ASSERT_EQ(port.ReadFile(f.Save("nochars.jwc").c_str(), target.c_str()), 1);
    const Native n = Native::Of(target);
    ASSERT_EQ(n.words.size(), 2u);
    for (const S_WORD& w : n.words) {
        EXPECT_STREQ(w.text, "");
        EXPECT_NEAR(w.width, 2, 1e-9);
        EXPECT_NEAR(w.height, 3, 1e-9);
    }
}

TEST(JwcRead, LongStringsAreCutOnACharacterBoundary) {
    JwcFile f;
    f.words = {Word(0, 0, 100, 0, 0)};
    // The single byte in front puts each two-byte character at an odd offset. After 199 of them
    // 399 bytes are used and the next would end at 401, so a cut at 400 bytes would split it. The
    // whole text has 501.
    std::string text = "a";
    for (int i = 0; i < 250; ++i) text += "\x82\xa0";
    f.strings = {text};
    TestPort port;
    const std::string target = Target("long");
    ASSERT_EQ(port.ReadFile(f.Save("long.jwc").c_str(), target.c_str()), 1);
    const Native n = Native::Of(target);
    ASSERT_EQ(n.words.size(), 1u);
    EXPECT_EQ(std::strlen(n.words[0].text), 399u);  // "a" and 199 whole characters
}

// DATA\init_param.dat gives the fonts and attribute areas; one whose
// counts do not fit the converter's table is not taken.
TEST(JwcRead, DefaultsComeFromInitParamWhenItFits) {
    std::string path;
    ASSERT_TRUE(HomePath(kInitParamFile, &path));
    // The file is saved before the converter is created, here and in the second half, so that it
    // is there whenever the converter looks for it.
    std::vector<uint8_t> defaults = DefaultInitParam();
    SaveBytes(path, defaults);
    const size_t fonts = DefaultFonts().size();
    {
        TestPort port;
        const std::string target = Target("defaults");
        ASSERT_EQ(port.ReadFile(EveryKind().Save("defaults.jwc").c_str(), target.c_str()), 1);
        const Native n = Native::Of(target);
        EXPECT_EQ(static_cast<size_t>(n.head.fonts), fonts);
        ASSERT_FALSE(n.fonts.empty());
        EXPECT_STREQ(n.fonts[0].name, DefaultFonts()[0].name);
        // Only the tables come from the defaults; the paper is still that of the drawing.
        EXPECT_STREQ(n.head.drawing.paper, "A1");
        EXPECT_EQ(n.lines.size(), 1u);
    }
    const int16_t tooMany = CJwcPort::kTableCapacity + 1;
    // The file begins with a TABLE_HEAD, so the field's offset in the struct is its offset in the
    // bytes. It is patched with `memcpy` because a byte buffer need not be aligned for the type.
    std::memcpy(defaults.data() + offsetof(TABLE_HEAD, fonts), &tooMany, sizeof tooMany);
    SaveBytes(path, defaults);
    {
        TestPort port;
        const std::string target = Target("toomany");
        ASSERT_EQ(port.ReadFile(EveryKind().Save("toomany.jwc").c_str(), target.c_str()), 1);
        // A file that does not fit is passed over without failing the conversion: the drawing is
        // written with no fonts.
        EXPECT_EQ(+Native::Of(target).head.fonts, 0);
    }
    // Left in place, the file would give its defaults to every later test that uses the same home
    // folder.
    DeleteFile(path.c_str());
}

// ---------------------------------------------------------------- symbols

TEST(JwkRead, SymbolsAreCentredOnTheirExtentUnscaled) {
    // The centre is the middle of the box round all figures together, and coordinates are only
    // moved by it: the 841 / 518 of a drawing does not apply.
    struct Case {
        const char* name;
        JwkFile symbol;
        DPT centre;  // subtracted from every point
    };
    JwkFile line;
    line.lines = {Line(10, 20, 30, 60, 3)};
    // Every second 22-byte line record lies off a float boundary.
    JwkFile twoLines;
    twoLines.lines = {Line(10, 20, 30, 60, 3), Line(-10, 0, 50, 80, 3)};
    JwkFile threeLines;
    threeLines.lines = {Line(0, 0, 4, 0, 3), Line(4, 0, 4, 6, 3), Line(4, 6, 0, 0, 3)};
    threeLines.points = {Point(1, 1)};
    threeLines.circles = {Circle(2, 3, 1, 0, 0)};
    JwkFile points;
    // The third point widens the box downwards: y runs from 1 to 10, so the middle is 5.5, while x
    // from -4 to 6 gives 1.
    points.points = {Point(-4, 2), Point(6, 10), Point(1, 1)};
    JwkFile arc;  // from 350 to 10 degrees: through 0, reaching cx + r
    arc.circles = {Circle(100, 100, 10, 350, 10)};
    // The box of the arc holds the arc alone, not its centre: x runs from 100 + 10 cos 10°, about
    // 109.85, to 110, with the middle near 109.92. Comparing only the two end points would miss
    // the 110, since 0 degrees lies between them.
    const Case cases[] = {
        {"one line", line, {20, 40}},
        {"two lines", twoLines, {20, 40}},
        {"three lines, a point and a circle", threeLines, {2, 3}},
        {"points", points, {1, 5.5}},
        {"arc through 0", arc, {100 + (10 * std::cos(10 * kDeg) + 10) / 2, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPort port;
        const std::string target = Target("symbol");
        ASSERT_EQ(port.ReadFile(c.symbol.Save("symbol.JWK").c_str(), target.c_str()), 1);
        const Native n = Native::Of(target);
        // A symbol has no words, so the native file must have none either.
        EXPECT_EQ(+n.counts[4], 0);
        EXPECT_EQ(n.tail, 400u);
        ASSERT_EQ(n.lines.size(), c.symbol.lines.size());
        ASSERT_EQ(n.points.size(), c.symbol.points.size());
        ASSERT_EQ(n.circles.size(), c.symbol.circles.size());
        for (size_t i = 0; i < n.lines.size(); ++i) {
            const JW_LINE& from = c.symbol.lines[i];
            // The tolerance allows for the source coordinates being floats.
            EXPECT_NEAR(n.lines[i].x1, from.x1 - c.centre.x, 1e-4);
            EXPECT_NEAR(n.lines[i].y1, from.y1 - c.centre.y, 1e-4);
            EXPECT_NEAR(n.lines[i].x2, from.x2 - c.centre.x, 1e-4);
            EXPECT_NEAR(n.lines[i].y2, from.y2 - c.centre.y, 1e-4);
            EXPECT_EQ(+n.lines[i].header.line_kind, 4);
        }
        for (size_t i = 0; i < n.points.size(); ++i) {
            EXPECT_NEAR(n.points[i].x, c.symbol.points[i].x - c.centre.x, 1e-4);
            EXPECT_NEAR(n.points[i].y, c.symbol.points[i].y - c.centre.y, 1e-4);
            EXPECT_NEAR(n.points[i].size, 1, 1e-12);
        }
        for (size_t i = 0; i < n.circles.size(); ++i) {
            EXPECT_NEAR(n.circles[i].x, c.symbol.circles[i].x - c.centre.x, 1e-4);
            EXPECT_NEAR(n.circles[i].y, c.symbol.circles[i].y - c.centre.y, 1e-4);
            EXPECT_NEAR(n.circles[i].radius, c.symbol.circles[i].radius, 1e-6);
        }
    }
}

// ---------------------------------------------------------------- refusals

TEST(JwcRead, SourcesThatAreNotThereOrNotJwcAreRefused) {
    TestPort port;
    const std::string target = Target("none");
    EXPECT_EQ(port.ReadFile(PathOf("missing.jwc").c_str(), target.c_str()), 0);
    EXPECT_EQ(port.LastReadError(), CJwcPort::kReadNoSource);
    // The content is a good drawing; the ending alone has it refused, with the same reason as a
    // missing file.
    EXPECT_EQ(port.ReadFile(EveryKind().Save("drawing.dxf").c_str(), target.c_str()), 0);
    EXPECT_EQ(port.LastReadError(), CJwcPort::kReadNoSource);
    JwkFile symbol;
    // The ending chooses the reader, and the identification must then agree with it. A symbol
    // named .jwc is refused, and so is a drawing named .jwk.
    EXPECT_EQ(port.ReadFile(symbol.Save("symbol.jwc").c_str(), target.c_str()), 0);
    EXPECT_EQ(port.LastReadError(), CJwcPort::kReadNotJwc);
    EXPECT_EQ(port.ReadFile(EveryKind().Save("drawing.jwk").c_str(), target.c_str()), 0);
    EXPECT_EQ(port.LastReadError(), CJwcPort::kReadNotJwc);
    EXPECT_FALSE(FileExists(target.c_str()));
}

// Damaged drawings: refused with the reason, and the target as it was.
TEST(JwcRead, DamagedDrawingsAreRefusedAndTheTargetKept) {
    const std::string tail = ",2,1,0,0,1,1,2018,0,1,2,3,4,5,6,1,1,0,0,518,0";
    // Fields 5 to the end, with paper code 1 in field 12. A case puts its four counts in front, so
    // nothing but the counts is wrong.
    const std::string fields = ",0,10,2,1,1,100,4,1" + tail;
    struct Case {
        const char* name;
        CJwcPort::ReadError error;
        std::function<void(JwcFile*)> damage;
        size_t cut;  // bytes taken off the end
    };
    // Each reason belongs to a stage: the first four fields to the counts, the paper code and
    // scales to the header, the figures to the records. "1,1,1,1,0" has its four counts and fails
    // only for the missing field 12. Code -3 would be taken as a width, which cannot be negative.
    // The scale of group 9 is checked although no figure lies in that group.
    const Case cases[] = {
        {"cut in the header", CJwcPort::kReadBadCounts, nullptr, 0},
        {"cut in the records", CJwcPort::kReadBadCounts, nullptr, kTrailerBytes + 20},
        {"counts beyond the file", CJwcPort::kReadBadCounts,
         [&](JwcFile* f) { f->counts = "1,1,1,100000000" + fields; }, 0},
        {"negative count", CJwcPort::kReadBadCounts, [&](JwcFile* f) { f->counts = "1,-1,1,1" + fields; }, 0},
        {"three counts", CJwcPort::kReadBadCounts, [](JwcFile* f) { f->counts = "1,1,1"; }, 0},
        {"no paper code", CJwcPort::kReadBadHeader, [](JwcFile* f) { f->counts = "1,1,1,1,0"; }, 0},
        {"paper without width", CJwcPort::kReadBadHeader, [](JwcFile* f) { f->paperCode = -3; }, 0},
        {"scale 0", CJwcPort::kReadBadHeader, [](JwcFile* f) { f->scales[0] = 0; }, 0},
        {"scale of group 9 not a number", CJwcPort::kReadBadHeader, [](JwcFile* f) { f->scales[9] = std::nan(""); }, 0},
        {"text kind 11", CJwcPort::kReadBadRecord, [](JwcFile* f) { f->words[0].kind = 11; }, 0},
        {"line end not finite", CJwcPort::kReadBadRecord, [](JwcFile* f) { f->lines[0].y2 = INFINITY; }, 0},
        {"negative flatness", CJwcPort::kReadBadRecord, [](JwcFile* f) { f->circles[0].flatness = -5; }, 0},
    };
    const std::string target = Target("kept");
    const std::vector<uint8_t> kept = {'k', 'e', 'p', 't'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwcFile f;
        // One record of each kind, sound in itself, so a refusal comes from the damage of the case
        // and nothing else.
        f.lines = {Line(0, 0, 10, 0)};
        f.circles = {Circle(0, 0, 5, 0, 0)};
        f.words = {Word(0, 0, 10, 0, 1)};
        f.strings = {"x"};
        f.points = {Point(1, 1)};
        // Changes the description before `Bytes()` lays it out; a cut is made on the finished
        // bytes afterwards.
        if (c.damage) c.damage(&f);
        std::vector<uint8_t> bytes = f.Bytes();
        // A case with neither damage nor cut is the first one, and keeps 1000 bytes: the four
        // blocks of 200 and the 200 bytes behind them.
        bytes.resize(c.damage || c.cut ? bytes.size() - c.cut : 1000);
        const std::string source = PathOf("damaged.jwc");
        SaveBytes(source, bytes);
        // The target exists beforehand with known content, so opening it for writing before the
        // source has been checked would show up as a change.
        SaveBytes(target, kept);
        TestPort port;
        EXPECT_EQ(port.ReadFile(source.c_str(), target.c_str()), 0);
        EXPECT_EQ(port.LastReadError(), c.error);
        EXPECT_EQ(LoadBytes(target), kept);
    }
}

TEST(JwkRead, DamagedSymbolsAreRefused) {
    // `keep` wins when it is not 0; otherwise `cut` applies, and with both 0 the file stays whole
    // and only its counts are wrong. The kept lengths are 200, 201, 399 and 400 bytes, on and
    // beside the ends of the two blocks.
    const struct {
        const char* name;
        std::string counts;
        size_t cut;   // bytes taken off the end
        size_t keep;  // else the bytes kept from the start
    } cases[] = {
        {"two counts", "1,1", 0, 0},
        {"negative", "1,-2,0,", 0, 0},
        {"beyond the file", "1,0,900,", 0, 0},
        {"cut before the layer names", "1,0,0,", kTrailerBytes + 1, 0},
        {"identification only", "1,0,0,", 0, kBlockBytes},
        {"count block begun", "1,0,0,", 0, kBlockBytes + 1},
        {"count block one byte short", "1,0,0,", 0, 2 * kBlockBytes - 1},
        {"count block without records", "1,0,0,", 0, 2 * kBlockBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JwkFile symbol;
        symbol.counts = c.counts;
        symbol.lines = {Line(0, 0, 1, 1)};
        std::vector<uint8_t> bytes = symbol.Bytes();
        bytes.resize(c.keep ? c.keep : bytes.size() - c.cut);
        const std::string source = PathOf("damaged.jwk");
        SaveBytes(source, bytes);
        TestPort port;
        const std::string target = Target("nosymbol");
        EXPECT_EQ(port.ReadFile(source.c_str(), target.c_str()), 0);
        // Even a file that ends right after its identification is refused for its counts: it has
        // been recognised as a symbol by then.
        EXPECT_EQ(port.LastReadError(), CJwcPort::kReadBadCounts);
        EXPECT_FALSE(FileExists(target.c_str()));
    }
}

// The target is written whole or not at all: no folder, no file.
TEST(JwcRead, TargetThatCannotBeWrittenFails) {
    // The source is good, so the refusal can come only from the target, whose folder does not
    // exist.
    TestPort port;
    EXPECT_EQ(port.ReadFile(EveryKind().Save("ok.jwc").c_str(), PathOf("no/such/folder/x.zem").c_str()), 0);
    EXPECT_EQ(port.LastReadError(), CJwcPort::kReadTargetFailed);
}

}  // namespace
}  // namespace jwc_test
