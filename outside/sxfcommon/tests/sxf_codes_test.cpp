/*
 * Checks the fixed code lookups, the list of record kinds, the layout and list handling of the
 * record structs, and the numbering kept by SxfCodeTables. Most tests walk a local table of cases,
 * with SCOPED_TRACE naming the failing row. The fixed lookups are tried in both directions, with 0
 * or nullptr as the answer for something unknown. The codes SxfCodeTables gives depend on its mode
 * and on earlier Add calls, so its tests start from new tables and the order of their calls
 * matters.
 */
#include "sxfcommon/sxf_codes.h"

#include "sxfcommon/sxf_structs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using Mode = SxfCodeTables::Mode;

// ---- Fixed codes ----

TEST(SxfFixedCodes, PredefinedColoursByNameAndCode) {
    struct Case {
        const char* name;
        int code;
        int red, green, blue;
    };
    const Case cases[] = {
        {"black", 1, 0, 0, 0},           {"red", 2, 255, 0, 0},
        {"white", 8, 255, 255, 255},     {"deeppink", 9, 192, 0, 128},
        {"brown", 10, 192, 128, 64},     {"orange", 11, 255, 128, 0},
        {"lightgreen", 12, 128, 192, 128}, {"lightblue", 13, 0, 128, 255},
        {"lavender", 14, 128, 64, 255},  {"lightgray", 15, 192, 192, 192},
        {"darkgray", 16, 128, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SxfPredefinedColourCode(c.name), c.code);
        EXPECT_STREQ(SxfPredefinedColourName(c.code), c.name);
        // The table is ordered by code, which starts at 1: brown, code 10, sits at index 9.
        const SxfPredefinedColour& entry = SxfPredefinedColours()[c.code - 1];
        EXPECT_EQ(entry.code, c.code);
        EXPECT_EQ(entry.red, c.red);
        EXPECT_EQ(entry.green, c.green);
        EXPECT_EQ(entry.blue, c.blue);
    }
    // Names are exact: no case folding, no other spelling.
    for (const char* name : {"Red", "grey", "lightgrey", "", " red"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SxfPredefinedColourCode(name), 0);
    }
    EXPECT_EQ(SxfPredefinedColourCode(nullptr), 0);
    EXPECT_EQ(SxfPredefinedColourName(0), nullptr);
    // The pre-defined colours end at 16; 17 is where the user colours begin.
    EXPECT_EQ(SxfPredefinedColourName(17), nullptr);
}

TEST(SxfFixedCodes, PredefinedLineTypesByNameAndCodeWithSegments) {
    // `first` and `last` are the outer pitches of the pattern; together with the segment count
    // they reveal a row that is cut short or shifted.
    struct Case {
        const char* name;
        int code;
        int segments;
        double first, last;
    };
    const Case cases[] = {
        {"continuous", 1, 0, 0, 0},
        {"dashed", 2, 2, 6, 1.5},
        {"dashed spaced", 3, 2, 6, 6},
        {"long dashed dotted", 4, 4, 12, 1.5},
        {"dotted", 7, 2, 0.25, 1.5},
        {"chain", 8, 4, 12, 1.5},
        {"chain double dash", 9, 6, 12, 1.5},
        {"double-dashed dotted", 11, 6, 6, 1.5},
        {"double-dashed triplicate-dotted", 15, 10, 6, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SxfPredefinedFontCode(c.name), c.code);
        EXPECT_STREQ(SxfPredefinedFontName(c.code), c.name);
        const SxfPredefinedFont& font = SxfPredefinedFonts()[c.code - 1];
        EXPECT_EQ(font.segments, c.segments);
        // The continuous line has no segments, so the index segments - 1 would be -1.
        if (c.segments > 0) {
            // Exact comparison works here because 0.25, 1.5, 6 and 12 all have exact binary
            // values.
            EXPECT_EQ(font.pitch[0], c.first);
            EXPECT_EQ(font.pitch[c.segments - 1], c.last);
        }
    }
    // Every code 1-15 names a distinct type that finds its own code again.
    for (int code = 1; code <= kSxfPredefinedFonts; ++code) {
        EXPECT_EQ(SxfPredefinedFontCode(SxfPredefinedFontName(code)), code);
    }
    // Near misses: a hyphen for a space, a doubled space, a capital letter. None may be folded
    // into a known name.
    for (const char* name : {"dashed-dotted", "chain  double dash", "Continuous", "solid"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SxfPredefinedFontCode(name), 0);
    }
    // 16 belongs to neither kind of line type: the pre-defined ones end at 15 and the user ones
    // start at 17.
    EXPECT_EQ(SxfPredefinedFontName(16), nullptr);
}

TEST(SxfFixedCodes, WidthsMatchFixedCodesWithinTolerance) {
    struct Case {
        double width;
        int code;
    };
    // The tolerance lies between two rows: 0.25004 is off by 0.00004 and still matches code 3,
    // while 0.2502 is off by 0.0002 and matches nothing. NaN needs its own row because comparisons
    // with it are false, so a test written as "not too far away" would accept it.
    const Case cases[] = {
        {0.13, 1},     {0.18, 2},      {0.25, 3},   {0.250000, 3}, {0.25004, 3},
        {0.35, 4},     {0.5, 5},       {0.7, 6},    {1.0, 7},      {1.4, 8},
        {2.0, 9},      {0.3, 0},       {0.2502, 0}, {0.0, 0},      {-0.25, 0},
        {3.0, 0},      {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SxfPredefinedWidthCode(c.width), c.code);
    }
    EXPECT_DOUBLE_EQ(SxfPredefinedWidth(3), 0.25);
    EXPECT_DOUBLE_EQ(SxfPredefinedWidth(9), 2.0);
    // 10 is a gap in the numbering: the fixed widths are 1 to 9 and the free ones start at 11. A
    // code without a fixed width gives 0.0.
    EXPECT_EQ(SxfPredefinedWidth(10), 0.0);
    EXPECT_EQ(SxfPredefinedWidth(0), 0.0);
}

// A user line type needs an even count of segments from 2 to 8 and a pitch above zero for each of
// them.
TEST(SxfFixedCodes, UserLineTypeSegmentRule) {
    // Holds eight usable pitches, so the rows that use it can fail on the count alone. In the row
    // with 10 segments the count must be rejected before the pitches are read, or the read would
    // run past the end.
    const double good[8] = {3, 1, 0.5, 1, 3, 1, 0.5, 1};
    const double zeroGap[4] = {3, 0, 1, 1};
    const double negative[2] = {3, -1};
    const double nan[2] = {3, std::nan("")};
    struct Case {
        int segment;
        const double* pitch;
        bool valid;
    };
    const Case cases[] = {
        {2, good, true},     {4, good, true},     {6, good, true},    {8, good, true},
        {0, good, false},    {1, good, false},    {3, good, false},   {10, good, false},
        {-2, good, false},   {4, zeroGap, false}, {2, negative, false}, {2, nan, false},
        {2, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        EXPECT_EQ(SxfUserFontIsValid(c.segment, c.pitch), c.valid);
    }
}

// Markers and arrows are numbered separately, so one code has two meanings: 3 is the marker "dot"
// and the arrow "blanked dot". Markers end at 7 and arrows at 11.
TEST(SxfFixedCodes, MarkerAndArrowNames) {
    struct Case {
        int code;
        const char* marker;  // nullptr past the markers
        const char* arrow;
    };
    const Case cases[] = {
        {1, "asterisk", "blanked arrow"}, {3, "dot", "blanked dot"},
        {4, "plus", "dimension origin"}, {6, "triangle", "filled arrow"},
        {7, "x", "filled dot"},          {8, nullptr, "integral symbol"},
        {9, nullptr, "open arrow"},      {11, nullptr, "unfilled arrow"},
        {0, nullptr, nullptr},           {12, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A null name in the row means the code lies outside that list, and then there is no name
        // to look up in the other direction.
        if (c.marker != nullptr) {
            EXPECT_STREQ(SxfMarkerName(c.code), c.marker);
            EXPECT_EQ(SxfMarkerCode(c.marker), c.code);
        } else {
            EXPECT_EQ(SxfMarkerName(c.code), nullptr);
        }
        if (c.arrow != nullptr) {
            EXPECT_STREQ(SxfArrowName(c.code), c.arrow);
            EXPECT_EQ(SxfArrowCode(c.arrow), c.code);
        } else {
            EXPECT_EQ(SxfArrowName(c.code), nullptr);
        }
    }
    EXPECT_EQ(SxfMarkerCode("cross"), 0);
    EXPECT_EQ(SxfArrowCode("arrow"), 0);
    EXPECT_EQ(SxfArrowCode(nullptr), 0);
}

// Orientation 1 is horizontal and 0 vertical, which swaps the sides: type 1 is 841 by 594 or 594
// by 841. Types outside 0 to 4 have no fixed size and are called "FREE".
TEST(SxfFixedCodes, SheetPapers) {
    struct Case {
        int type, orient;
        bool fixed;
        int x, y;
        const char* paper;
    };
    const Case cases[] = {
        {0, 1, true, 1189, 841, "A0_horizontal"}, {1, 1, true, 841, 594, "A1_horizontal"},
        {1, 0, true, 594, 841, "A1_vertical"},    {3, 1, true, 420, 297, "A3_horizontal"},
        {4, 0, true, 210, 297, "A4_vertical"},    {9, 1, false, 0, 0, "FREE"},
        {5, 1, false, 0, 0, "FREE"},              {-1, 0, false, 0, 0, "FREE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.orient);
        int x = 0, y = 0;
        EXPECT_EQ(SxfSheetSize(c.type, c.orient, &x, &y), c.fixed);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(SxfSheetPaperName(c.type, c.orient), c.paper);
        // -7 is no valid type or orientation. Starting from 0 would hide an output left unwritten
        // for A0 or for a vertical sheet, where 0 is the right answer.
        int type = -7, orient = -7;
        EXPECT_EQ(SxfSheetFromPaperName(c.paper, &type, &orient), c.fixed);
        if (c.fixed) {
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(orient, c.orient);
        }
    }
    // Names that are not found must not be written through the output pointers, which are null
    // here. The second name differs from a known one just in its capital letter.
    EXPECT_FALSE(SxfSheetFromPaperName("A5_horizontal", nullptr, nullptr));
    EXPECT_FALSE(SxfSheetFromPaperName("a1_horizontal", nullptr, nullptr));
}

TEST(SxfFixedCodes, CompositeKindPrefixes) {
    struct Case {
        int kind;
        const char* prefix;
    };
    const Case cases[] = {
        {1, "$$SXF_FM_"}, {2, "$$SXF_FG_"}, {3, "$$SXF_G_"}, {4, "$$SXF_P_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_STREQ(SxfCompositePrefix(c.kind), c.prefix);
        EXPECT_EQ(SxfCompositeKindOfName((std::string(c.prefix) + "部分図-1").c_str()), c.kind);
        // The prefix alone is enough to tell the kind; no name has to follow it.
        EXPECT_EQ(SxfCompositeKindOfName(c.prefix), c.kind);
    }
    EXPECT_EQ(SxfCompositePrefix(0), nullptr);
    EXPECT_EQ(SxfCompositePrefix(5), nullptr);
    // These come close to a prefix without matching one: "$$SXF_F_x" shares its start with kinds 1
    // and 2, and "$$sxf_G_x" differs from kind 3 in case.
    for (const char* name : {"部分図-1", "$$SXF_", "$$SXF_F_x", "$$sxf_G_x", "", "$$SXF_dummy"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SxfCompositeKindOfName(name), 0);
    }
    EXPECT_EQ(SxfCompositeKindOfName(nullptr), 0);
}

TEST(SxfRecordKinds, NamesBothWaysWithArgumentCounts) {
    // `taken` separates kinds that are merely known from those counted as exchanged below. A kind
    // with false is still found by both names and has its argument count.
    struct Case {
        const char* sfc;
        const char* api;
        int arguments;
        int version;
        bool taken;
    };
    const Case cases[] = {
        {"point_marker_feature", "POINT_MARKER", 7, 20, true},
        {"polyline_feature", "POLYLINE", 7, 20, true},
        {"ellipse_arc_feature", "ELLIPSE_ARC", 12, 20, true},
        {"text_string_feature", "TEXT", 13, 20, true},
        {"sfig_locate_feature", "SFIG_LOCATE", 7, 20, true},
        {"drawing_attribute_feature", "ATTRIBUTE", 12, 30, true},
        {"linear_dim_feature", "LINEAR_DIMENSION", 44, 20, true},
        {"angular_dim_feature", "ANGULAR_DIMENSION", 45, 20, true},
        {"radius_dim_feature", "RADIUS_DIMENSION", 25, 20, true},
        {"diameter_dim_feature", "DIAMETER_DIMENSION", 30, 20, true},
        {"label_feature", "LABEL", 21, 20, true},
        {"balloon_feature", "BALLOON", 24, 20, true},
        {"fill_area_style_hatching_feature", "FILL_AREA_STYLE_HATCHING", 0, 20, true},
        {"fill_area_style_tiles_feature", "FILL_AREA_STYLE_TILES", 15, 20, true},
        {"clothoid_feature", "CLOTHOID", 11, 31, false},
        {"curve_dim_feature", "CURVE_DIMENSION", 45, 31, false},
        {"externally_defined_symbol_feature", "EXTERNALLY_DEFINED_SYMBOL", 8, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sfc);
        const SxfRecordKind* bySfc = SxfRecordKindOfSfcName(c.sfc);
        // ASSERT stops the test here, since the lines below dereference the pointer.
        ASSERT_NE(bySfc, nullptr);
        // Compares addresses: both lookups have to return the same entry, not two entries with
        // equal contents.
        EXPECT_EQ(bySfc, SxfFeatureKindOfApiName(c.api));
        EXPECT_EQ(bySfc->cls, SxfRecordClass::kFeature);
        EXPECT_EQ(bySfc->arguments, c.arguments);
        EXPECT_EQ(bySfc->version, c.version);
        EXPECT_EQ(bySfc->taken, c.taken);
    }
    // Every feature the API exchanges has one kind, and names are unique.
    int taken = 0;
    for (const SxfRecordKind& k : kSxfRecordKinds) {
        // The lookup must return this very element. If two kinds shared a name, one of them would
        // get the other's address and fail.
        EXPECT_EQ(SxfRecordKindOfSfcName(k.sfcName), &k) << k.sfcName;
        if (k.cls == SxfRecordClass::kFeature && k.taken) ++taken;
    }
    // Counts kinds that are features and taken, so tables, assemblies and the untaken kinds stay
    // out. Adding a taken feature means changing this number.
    EXPECT_EQ(taken, 21);  // the 19 of the API's list, placements and the attribute

    for (int type = 1; type <= 7; ++type) {
        // Table types run from 1 to 7 without a gap, and the assertion guards the dereference that
        // follows.
        ASSERT_NE(SxfTableKind(type), nullptr);
        EXPECT_EQ(SxfTableKind(type)->type, type);
    }
    EXPECT_STREQ(SxfTableKind(5)->sfcName, "user_defined_font_feature");
    EXPECT_STREQ(SxfAssemblyKind(1)->sfcName, "drawing_sheet_feature");
    EXPECT_STREQ(SxfAssemblyKind(3)->sfcName, "composite_curve_org_feature");
    EXPECT_EQ(SxfAssemblyKind(3)->arguments, 4);
    for (int bad : {0, 8, -1}) EXPECT_EQ(SxfTableKind(bad), nullptr);
    EXPECT_EQ(SxfAssemblyKind(4), nullptr);
    // A table record is no feature of the API, and names are exact.
    EXPECT_EQ(SxfFeatureKindOfApiName(""), nullptr);
    // API names are in capitals and SFC names in lower case. Each lookup gets the other's case
    // here, and the trailing space below shows that nothing is trimmed.
    EXPECT_EQ(SxfFeatureKindOfApiName("line"), nullptr);
    EXPECT_EQ(SxfRecordKindOfSfcName("LINE_FEATURE"), nullptr);
    EXPECT_EQ(SxfRecordKindOfSfcName("line_feature "), nullptr);
    EXPECT_EQ(SxfRecordKindOfSfcName(nullptr), nullptr);
}

// The work files copy these records whole: a field lies where the converter
// reads it, whatever the compiler would pad.
TEST(SxfRecords, WorkFileRecordsLieAtTheirOffsets) {
    Sfigloc_StructDF loc{};
    loc.layer = 7;
    std::strcpy(loc.name, "部分図-1");
    loc.x = 12.5;
    loc.ratio_y = 0.1;
    // 301 bytes is the size without padding: a 4-byte layer, 257 bytes up to offset 261, and 40
    // bytes from there to the end. Aligning `x` to 8 would move it to 264 and make the record
    // longer.
    unsigned char bytes[301];
    static_assert(sizeof loc == sizeof bytes);
    std::memcpy(bytes, &loc, sizeof bytes);
    int32_t layer;
    double x, ratioY;
    std::memcpy(&layer, bytes, 4);
    // Offset 261 is not a multiple of 8, so the value is copied out; reading it through a double
    // pointer would be a misaligned access.
    std::memcpy(&x, bytes + 261, 8);
    std::memcpy(&ratioY, bytes + 293, 8);
    EXPECT_EQ(layer, 7);
    EXPECT_EQ(x, 12.5);
    // The bytes are copied unchanged, so exact equality holds even for 0.1, which has no exact
    // binary value.
    EXPECT_EQ(ratioY, 0.1);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "部分図-1");

    Attribute_StructDF attr{};
    attr.d_year = 2024;
    std::strcpy(attr.c_owner, "発注者");
    unsigned char a[2325];
    std::memcpy(a, &attr, sizeof a);
    int32_t year;
    // 1799 is odd, so the integer is misaligned and has to be copied out as well.
    std::memcpy(&year, a + 1799, 4);
    EXPECT_EQ(year, 2024);
    EXPECT_STREQ(reinterpret_cast<const char*>(a + 2068), "発注者");
}

// The lists are made with new[] and handed to SxfFreeLists, which has to leave null pointers and a
// count of zero. A count left at 3 would send a later loop over the points through a null pointer.
TEST(SxfRecords, FreeListsLeavesNoList) {
    Polyline_StructDF poly{};
    poly.number = 3;
    poly.x = new double[3]{0, 1, 2};
    poly.y = new double[3]{0, 1, 2};
    SxfFreeLists(poly);
    EXPECT_EQ(poly.x, nullptr);
    EXPECT_EQ(poly.y, nullptr);
    EXPECT_EQ(poly.number, 0);
    SxfFreeLists(poly);  // a second free does nothing

    // Other records name their lists and counts differently, so the balloon and the hatching are
    // checked separately; the hatching holds integers instead of coordinates.
    Balloon_StructDF balloon{};
    balloon.vertex_number = 2;
    balloon.vertex_x = new double[2]{0, 1};
    balloon.vertex_y = new double[2]{0, 1};
    SxfFreeLists(balloon);
    EXPECT_EQ(balloon.vertex_x, nullptr);
    EXPECT_EQ(balloon.vertex_number, 0);

    Fill_area_style_hatching_StructDF hatch{};
    hatch.number = 2;
    hatch.in_id = new int32_t[2]{2, 3};
    SxfFreeLists(hatch);
    EXPECT_EQ(hatch.in_id, nullptr);
    EXPECT_EQ(hatch.number, 0);
}

// ---- The entries of a file ----

TEST(SxfCodeTables, ReadingNumbersEveryTableInRecordOrder) {
    // In read mode the code follows the record's position, because other records of the file refer
    // to entries by that number. Merging a repeat would shift the entries after it.
    SxfCodeTables t(Mode::kRead);
    EXPECT_EQ(t.AddLayer("L1", 1).code, 1);
    EXPECT_EQ(t.AddLayer("L2", 0).code, 2);
    // A file may repeat a name; reading keeps its numbering.
    EXPECT_EQ(t.AddLayer("L1", 1).code, 3);
    // Entries are stored in code order, so code 3 is at index 2.
    EXPECT_EQ(t.Layers()[2].name, "L1");
    EXPECT_EQ(t.Layers()[1].lflag, 0);

    // Pre-defined colours keep their fixed code whatever the order. User colours count up from 17,
    // and an equal one gets a new number when reading.
    EXPECT_EQ(t.AddPredefinedColour("red").code, 2);
    EXPECT_EQ(t.AddPredefinedColour("darkgray").code, 16);
    EXPECT_EQ(t.AddUserColour(10, 20, 30).code, 17);
    EXPECT_EQ(t.AddUserColour(10, 20, 30).code, 18);

    const double pitch[4] = {3, 1, 0.5, 1};
    EXPECT_EQ(t.AddPredefinedFont("chain").code, 8);
    EXPECT_EQ(t.AddUserFont("u1", 2, pitch).code, 17);
    // A broken record still takes its number, so the next keeps the file's.
    EXPECT_EQ(t.AddUserFont("broken", 3, pitch).code, 18);
    EXPECT_EQ(t.AddUserFont("u3", 4, pitch).code, 19);
    // Index 2 is code 19, as user line types start at 17. The broken record therefore keeps its
    // place at index 1.
    EXPECT_EQ(t.UserFonts()[2].pitch[3], 1.0);

    // Widths: 0.25 the fixed 3, 0.3 the first other width 11.
    EXPECT_EQ(t.AddWidth(0.3).code, 11);
    EXPECT_EQ(t.AddWidth(0.25).code, 3);
    // 12 follows 11 directly: the 0.25 in between took its fixed code and did not advance the
    // count for free widths.
    EXPECT_EQ(t.AddWidth(0.45).code, 12);
    EXPECT_EQ(t.AddWidth(2.0).code, 9);

    EXPECT_EQ(t.AddTextFont("ＭＳ ゴシック").code, 1);
    EXPECT_EQ(t.AddTextFont("ＭＳ 明朝").code, 2);
    // The broken line type does not count as dropped, since it received a number.
    EXPECT_EQ(t.Dropped(), 0);
}

// In write mode a repeated colour, width or pre-defined line type returns the code it already has,
// and `newRecord` is false. User line types are not merged, even when name and pitches are equal.
TEST(SxfCodeTables, WritingRepeatsAsDecided) {
    SxfCodeTables t(Mode::kWrite);
    struct Step {
        const char* what;
        SxfCodeTables::Entry entry;
        int code;
        bool newRecord;
    };
    const double pitch[2] = {2, 1};
    const double broken[3] = {2, 1, 1};
    // The Add calls run while this table is being built, in row order, since braced initialisers
    // are evaluated left to right. Every expected code depends on the rows above it, and all calls
    // are done before the first check.
    const Step steps[] = {
        {"red", t.AddPredefinedColour("red"), 2, true},
        {"red again", t.AddPredefinedColour("red"), 2, false},
        {"user colour", t.AddUserColour(1, 2, 3), 17, true},
        {"another user colour", t.AddUserColour(3, 2, 1), 18, true},
        {"first user colour again", t.AddUserColour(1, 2, 3), 17, false},
        {"0.3", t.AddWidth(0.3), 11, true},
        {"0.25", t.AddWidth(0.25), 3, true},
        {"0.3 again", t.AddWidth(0.3), 11, false},
        {"0.25 within tolerance", t.AddWidth(0.25000004), 3, false},
        {"0.4", t.AddWidth(0.4), 12, true},
        {"user line type", t.AddUserFont("u1", 2, pitch), 17, true},
        {"same user line type", t.AddUserFont("u1", 2, pitch), 18, true},
        {"broken user line type", t.AddUserFont("u3", 3, broken), 1, true},
        {"second broken one", t.AddUserFont("u4", 0, nullptr), 1, false},
        {"continuous itself", t.AddPredefinedFont("continuous"), 1, false},
        {"dashed", t.AddPredefinedFont("dashed"), 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.entry.code, s.code);
        EXPECT_EQ(s.entry.newRecord, s.newRecord);
    }
    // The broken user line type was declared as the pre-defined continuous.
    EXPECT_EQ(steps[12].entry.recordType, kSxfTablePredefinedFont);
    // The two equal "u1" entries are both stored, while the two broken ones are not stored here.
    EXPECT_EQ(t.UserFonts().size(), 2u);
    // Continuous, declared through the broken line type, and dashed.
    EXPECT_EQ(t.PredefinedFonts().size(), 2u);
    EXPECT_EQ(t.UserColours().size(), 2u);
    // 0.3, 0.25 and 0.4; the repeat and the value within tolerance added nothing.
    EXPECT_EQ(t.Widths().size(), 3u);
    EXPECT_EQ(t.Dropped(), 0);
}

// When writing, a repeated layer name gets a suffix counted up from _2 until the name is free, so
// each call yields a separate layer. The rows build on one another: the fourth asks for "L1_2",
// which the second has already taken, and becomes "L1_2_2".
TEST(SxfCodeTables, RepeatedLayerNamesGetTheirOwnLayers) {
    SxfCodeTables t(Mode::kWrite);
    struct Case {
        std::string name;
        int code;
        std::string stored;
    };
    // 255 bytes plus "_2" would be 257, one over the limit, so the repeat keeps 254 letters before
    // its suffix.
    const std::string longName(255, 'A');
    const std::string kanji = "一般図";  // CP932: 6 bytes
    // 254 bytes of "a", then one two-byte character: 256 bytes in all.
    const std::string wideTail = std::string(254, 'a') + "図";
    const Case cases[] = {
        {"L1", 1, "L1"},
        {"L1", 2, "L1_2"},
        {"L1", 3, "L1_3"},
        {"L1_2", 4, "L1_2_2"},  // taken by the repeat above
        {kanji, 5, kanji},
        {kanji, 6, kanji + "_2"},
        // The suffix still fits in 256 bytes: the base is cut first.
        {longName, 7, longName},
        {longName, 8, std::string(254, 'A') + "_2"},
        // The cut never splits a two-byte character.
        {wideTail, 9, wideTail},
        {wideTail, 10, std::string(254, 'a') + "_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SxfCodeTables::Entry entry = t.AddLayer(c.name, 1);
        EXPECT_EQ(entry.code, c.code);
        EXPECT_TRUE(entry.newRecord);
        // The size equals the code when each call has added one layer, which also makes back() the
        // entry just added.
        ASSERT_EQ(t.Layers().size(), static_cast<size_t>(c.code));
        EXPECT_EQ(t.Layers().back().name, c.stored);
        EXPECT_LE(t.Layers().back().name.size(), 256u);
    }
}

// A refused entry gets code 0 and raises Dropped by one, in both modes. `dropped` keeps the
// expected count alongside and ends at 11.
TEST(SxfCodeTables, EntriesBeyondCapacityOrInvalidGetCodeZero) {
    for (Mode mode : {Mode::kRead, Mode::kWrite}) {
        SCOPED_TRACE(mode == Mode::kRead ? "read" : "write");
        SxfCodeTables t(mode);
        int dropped = 0;
        for (int i = 1; i <= kSxfMaxLayers; ++i) {
            // The names differ, so write mode has no repeat to rename.
            ASSERT_EQ(t.AddLayer("L" + std::to_string(i), 1).code, i);
        }
        EXPECT_EQ(t.AddLayer("L257", 1).code, 0);
        ++dropped;
        for (int i = 0; i < kSxfMaxUserColours; ++i) {
            // The varying red part keeps the colours distinct; write mode would return the old
            // code for a repeat and the table would not fill. The highest value is 239, so
            // clamping does not merge them either.
            ASSERT_EQ(t.AddUserColour(i, 0, 0).code, 17 + i);
        }
        // This colour differs from all those above, so it is refused for lack of room and cannot
        // be found as a repeat.
        EXPECT_EQ(t.AddUserColour(0, 255, 0).code, 0);  // the 241st
        ++dropped;
        const double pitch[2] = {1, 1};
        for (int i = 0; i < kSxfMaxUserFonts; ++i) {
            // The same line type can fill the table in both modes, because user line types are not
            // merged.
            ASSERT_EQ(t.AddUserFont("u", 2, pitch).code, 17 + i);
        }
        EXPECT_EQ(t.AddUserFont("u", 2, pitch).code, 0);  // the 17th
        ++dropped;
        // Sixteen widths in all, the fixed ones counted.
        for (int i = 0; i < kSxfMaxWidths; ++i) {
            // The widths go from 0.26 to 0.41 in steps well above the tolerance, so none is
            // merged. At i = 9 the value is 0.35, which has the fixed code 4, so the codes do not
            // rise evenly and the check asks just for a code other than 0.
            ASSERT_NE(t.AddWidth(0.26 + 0.01 * i).code, 0);
        }
        EXPECT_EQ(t.AddWidth(0.9).code, 0);
        ++dropped;
        for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
            EXPECT_EQ(t.AddWidth(bad).code, 0);
            ++dropped;
        }
        EXPECT_EQ(t.AddPredefinedColour("grey").code, 0);
        ++dropped;
        EXPECT_EQ(t.AddPredefinedFont("solid").code, 0);
        ++dropped;
        for (int i = 1; i <= kSxfMaxTextFonts; ++i) {
            // Text fonts are numbered anew even when the name repeats, in write mode too.
            ASSERT_EQ(t.AddTextFont("f").code, i);
        }
        EXPECT_EQ(t.AddTextFont("f").code, 0);
        ++dropped;
        EXPECT_EQ(t.Dropped(), dropped);
    }
}

TEST(SxfCodeTables, UserColourComponentsAreClamped) {
    SxfCodeTables t(Mode::kRead);
    // Values outside 0 to 255 are moved to the nearer end, so -5 becomes 0 and 300 becomes 255.
    // The colour still takes its normal code.
    EXPECT_EQ(t.AddUserColour(-5, 300, 128).code, 17);
    const SxfCodeTables::UserColour& c = t.UserColours()[0];
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 255);
    EXPECT_EQ(c.blue, 128);
}

// Resolve returns the code itself if the tables hold it and 0 if not, so a reference to something
// undeclared ends as 0.
TEST(SxfCodeTables, ResolveKeepsOnlyDeclaredCodes) {
    SxfCodeTables t(Mode::kRead);
    t.AddLayer("L1", 1);
    t.AddLayer("L2", 1);
    t.AddPredefinedColour("red");
    t.AddUserColour(1, 2, 3);
    t.AddPredefinedFont("dashed");
    const double pitch[2] = {1, 1};
    t.AddUserFont("u", 2, pitch);
    t.AddWidth(0.25);
    t.AddWidth(0.3);
    t.AddTextFont("f");
    struct Case {
        int type;
        int code;
        int resolved;
    };
    // Pre-defined and user colours share one range of codes, so 17 resolves under the pre-defined
    // type as well. 257 is the first number past the layers and, as 17 + 240, past the user
    // colours. Width 10 is the gap between the fixed and the free widths, and types 0 and 8 lie
    // just outside 1 to 7.
    const Case cases[] = {
        {kSxfTableLayer, 0, 0},
        {kSxfTableLayer, 1, 1},
        {kSxfTableLayer, 2, 2},
        {kSxfTableLayer, 3, 0},
        {kSxfTableLayer, 257, 0},
        {kSxfTableLayer, -1, 0},
        {kSxfTablePredefinedColour, 2, 2},
        {kSxfTablePredefinedColour, 1, 0},  // black never declared
        {kSxfTablePredefinedColour, 17, 17},
        {kSxfTableUserColour, 17, 17},
        {kSxfTableUserColour, 18, 0},
        {kSxfTableUserColour, 257, 0},
        {kSxfTablePredefinedFont, 2, 2},
        {kSxfTablePredefinedFont, 1, 0},
        {kSxfTableUserFont, 17, 17},
        {kSxfTableUserFont, 18, 0},
        {kSxfTableWidth, 3, 3},
        {kSxfTableWidth, 11, 11},
        {kSxfTableWidth, 4, 0},
        {kSxfTableWidth, 10, 0},
        {kSxfTableWidth, 12, 0},
        {kSxfTableTextFont, 1, 1},
        {kSxfTableTextFont, 2, 0},
        {0, 1, 0},
        {8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
        EXPECT_EQ(t.Resolve(c.type, c.code), c.resolved);
    }
}

}  // namespace
