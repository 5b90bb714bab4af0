/*
 * Writes drawings through the P21 form writer into a string, reads them back and compares the
 * result with what went in. Most tests hand WriteP21 a body of calls, which it runs between Begin
 * and Finish; the body writes the tables first, then opens an assembly and writes its features,
 * because the features refer to table codes. ExpectSame compares two features by flattening them
 * through the SFC argument lists. The tests of damaged input build their text by hand and check
 * which features survive and which counter takes the rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../src/sxf_sfc_fields.h"
#include "sxf_record_fixture.h"
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace {

// ---- Fixture ---------------------------------------------------------------

using Body = std::function<void(FormWriter&)>;

// Runs the same body against either form, which lets one test compare the P21 and the SFC reading
// of one drawing. The counts are copied only after Finish.
std::string WriteForm(bool p21, const Body& body, WriteCounts* counts = nullptr) {
    std::string text;
    // The writer keeps the address of the sink, so the sink is declared first and is destroyed
    // after it.
    TextSink sink = TextSink::ToString(&text);
    std::unique_ptr<FormWriter> w = p21 ? NewP21FormWriter(&sink) : NewSfcFormWriter(&sink);
    SxfHeader header;
    header.fileName = p21 ? "test.p21" : "test.sfc";
    EXPECT_TRUE(w->Begin(header));
    body(*w);
    EXPECT_TRUE(w->Finish());
    if (counts != nullptr) *counts = w->counts();
    return text;
}

std::string WriteP21(const Body& body, WriteCounts* counts = nullptr) {
    return WriteForm(true, body, counts);
}

// The tests of damaged text use this too: damage to single instances must not fail the read as a
// whole.
Drawing ReadP21(const std::string& text) {
    Drawing d;
    std::string reason;
    EXPECT_TRUE(ReadP21Drawing(ReadSxfText(text), &d, &reason)) << reason;
    return d;
}

// Codes: layer 1, red 2, continuous 1, 0.25 mm 3, text font 1.
void StandardTables(FormWriter& w) {
    // The records of this file name these entries by bare numbers: a record that begins {1, 2, 1,
    // 3 has layer 1, red, continuous and 0.25 mm. The checks on the codes pin that, so a shifted
    // code is reported here as well as in the comparisons that follow from it.
    auto layer = Zeroed<Layer_StructDF>();
    SetName(layer.name, "L1");
    layer.lflag = 1;
    EXPECT_EQ(w.WriteTable(kSxfTableLayer, &layer), 1);
    auto colour = Zeroed<Predefined_Colour_StructDF>();
    SetName(colour.name, "red");
    EXPECT_EQ(w.WriteTable(kSxfTablePredefinedColour, &colour), 2);
    auto font = Zeroed<Predefined_Font_StructDF>();
    SetName(font.name, "continuous");
    EXPECT_EQ(w.WriteTable(kSxfTablePredefinedFont, &font), 1);
    auto width = Zeroed<Line_Width_StructDF>();
    width.width = 0.25;
    EXPECT_EQ(w.WriteTable(kSxfTableWidth, &width), 3);
    auto textFont = Zeroed<Text_Font_StructDF>();
    SetName(textFont.name, "ＭＳ ゴシック");
    EXPECT_EQ(w.WriteTable(kSxfTableTextFont, &textFont), 1);
}

void OpenSheet(FormWriter& w, const char* name = "一般図", int type = 3, int orient = 1,
               int x = 420, int y = 297) {
    auto sheet = Zeroed<Sheet_StructDF>();
    SetName(sheet.name, name);
    sheet.type = type;
    sheet.orient = orient;
    sheet.x = x;
    sheet.y = y;
    // Sheets and figures have no id of their own and report 0; only composite curves are numbered.
    EXPECT_EQ(w.OpenAssembly(kSxfAssemblySheet, &sheet), 0);
}

void OpenFigure(FormWriter& w, const char* name, int kind) {
    auto figure = Zeroed<Sfigorg_StructDF>();
    SetName(figure.name, name);
    figure.flag = kind;
    EXPECT_EQ(w.OpenAssembly(kSxfAssemblyFigure, &figure), 0);
}

// Returns the id of the curve, counted from 1 in the order of opening. The callers check it,
// because fills and hatches name curves by this number.
int OpenCurve(FormWriter& w, int colour, int type, int width, int flag) {
    auto curve = Zeroed<Ccurve_Org_StructDF>();
    curve.color = colour;
    curve.type = type;
    curve.line_width = width;
    curve.flag = flag;
    return w.OpenAssembly(kSxfAssemblyCurve, &curve);
}

// The pointer leads into the drawing, so the drawing must be kept in a variable while it is used.
// Null means that no sheet was read, and the callers that look into the sheet assert on that
// first.
const Assembly* SheetOf(const Drawing& d) {
    for (const Assembly& a : d.assemblies) {
        if (a.type == kSxfAssemblySheet) return &a;
    }
    return nullptr;
}

// ---- Features as flat value lists, through the SFC argument lists ---------

struct Flat {
    // Codes, counts and lengths share one list, since a double holds a 32-bit integer exactly. The
    // order is that of the calls, so the place of a value identifies its field.
    std::vector<double> numbers;
    std::vector<std::string> strings;
};

// Stands in for an SFC reader or writer: sfc::Fields calls these methods in the argument order of
// a record, and they collect the values. The comparison therefore follows the field lists of the
// SFC form, and a field added there is compared here without further work.
struct FlatIO {
    Flat* f;
    void Int(int32_t& v) { f->numbers.push_back(v); }
    void Code(int32_t& v, int) { Int(v); }
    void Len(double& v) { f->numbers.push_back(v); }
    void Ang(double& v) { Len(v); }
    // The length is bounded by the size of the field, so a string that fills it without a
    // terminator is not read past its end.
    void Str(char* s) { f->strings.emplace_back(s, strnlen(s, kSxfStringBytes)); }
    // The count goes in before the coordinates, so a record whose number disagrees with the other
    // one differs even where the points are the same.
    void Points(int32_t& n, std::vector<double>& x, std::vector<double>& y) {
        Int(n);
        f->numbers.insert(f->numbers.end(), x.begin(), x.end());
        f->numbers.insert(f->numbers.end(), y.begin(), y.end());
    }
    void Holes(int32_t& n, std::vector<int32_t>& ids) {
        Int(n);
        f->numbers.insert(f->numbers.end(), ids.begin(), ids.end());
    }
    void Pitches(int32_t& segment, double* pitch) {
        // Bounded by the segment count and by the size of the array, so a record with too large a
        // count does not lead outside it.
        for (int i = 0; i < segment && i < kSxfMaxPitches; ++i) Len(pitch[i]);
    }
    void LineSet(Fill_area_style_hatching_StructDF& r, int i) {
        Int(r.hatch_color[i]);
        Int(r.hatch_type[i]);
        Int(r.hatch_line_width[i]);
        Len(r.hatch_start_x[i]);
        Len(r.hatch_start_y[i]);
        Len(r.hatch_spacing[i]);
        Ang(r.hatch_angle[i]);
    }
    bool ShortText() const { return false; }
    void Fail() {}
};

// The feature is taken by value because the field lists hand out references that are not const.
// They also need the feature itself, which holds the points and holes outside the record.
Flat Flatten(Feature f) {
    Flat flat;
    FlatIO io{&flat};
    VisitRecord([&](auto& r) { sfc::Fields(io, r, f); }, f.record);
    return flat;
}

void ExpectSame(const Feature& want, const Feature& got, const std::string& what) {
    // Lists of different kinds have different fields, so nothing after this check would make
    // sense. The assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ(static_cast<int>(want.kind()), static_cast<int>(got.kind())) << what;
    const Flat a = Flatten(want), b = Flatten(got);
    EXPECT_EQ(a.strings, b.strings) << what;
    ASSERT_EQ(a.numbers.size(), b.numbers.size()) << what;
    for (size_t i = 0; i < a.numbers.size(); ++i) {
        // The bound is absolute. Angles pass through radians or a direction, and text anchors are
        // shifted and shifted back, so the last digits may differ.
        EXPECT_NEAR(a.numbers[i], b.numbers[i], 1e-6) << what << ", value " << i;
    }
}

Text_StructDF TextAt(const char* str, double x, double y, double angle, int b_pnt, int direct) {
    auto t = Zeroed<Text_StructDF>();
    t.layer = 1;
    t.color = 2;
    t.font = 1;
    SetName(t.str, str);
    t.text_x = x;
    t.text_y = y;
    // The tests of the anchors rely on this height: their shifts of 5, -5 and -10 are halves and
    // the whole of it.
    t.height = 10;
    t.width = 40;
    t.spc = 1.5;
    t.angle = angle;
    t.slant = 15;
    t.b_pnt = b_pnt;
    t.direct = direct;
    return t;
}

// The feature kinds the form itself writes, each with the template it must
// show in the file.
struct TemplateRow {
    const char* name;
    Feature feature;
    std::vector<const char*> shows;
};

// The rows use only the codes of StandardTables. They are written one to a file in the round trip,
// and together into a figure and a sheet where both forms are compared.
std::vector<TemplateRow> TemplateRows() {
    std::vector<TemplateRow> rows;
    rows.push_back({"point marker", Make(Point_Marker_StructDF{1, 2, 10.5, 20.25, 1, 30.0, 2.5}),
                    {"PRE_DEFINED_POINT_MARKER_SYMBOL('asterisk')", "SYMBOL_TARGET(' ',#",
                     "ANNOTATION_SYMBOL_OCCURRENCE()"}});
    // The direction is the end minus the start, (100,50), and is not normalised; the vector has
    // length 1. The curve is trimmed at the two points themselves, so the ends do not depend on
    // that length.
    rows.push_back({"line", Make(Line_StructDF{1, 2, 1, 3, 0, 0, 100, 50}),
                    {"DIRECTION(' ',(100.000000,50.000000))", ",1.000000);",
                     ",.T.,.CARTESIAN.);", "ANNOTATION_CURVE_OCCURRENCE()"}});
    // The point pointers in the record stay null, since the feature holds the coordinates in its
    // own lists. The count in the record has to be their length, here 3.
    rows.push_back({"polyline",
                    Make(Polyline_StructDF{1, 2, 1, 3, 3, nullptr, nullptr}, {0, 10, 10.125},
                         {0, 0, -7.5}),
                    {"POLYLINE(' ',(#"}});
    rows.push_back({"circle", Make(Circle_StructDF{1, 2, 1, 3, 5, 6, 7.25}),
                    {"CIRCLE(' ',#", ",$);"}});
    // The record holds degrees and the file radians: 180 becomes 3.14159 and 270 becomes 4.71239.
    // A direction of 0 runs counter-clockwise and is written as .T., and 1 runs clockwise and is
    // written as .F., as the next row shows.
    rows.push_back({"arc counter-clockwise",
                    Make(Arc_StructDF{1, 2, 1, 3, 250, 120, 3, 0, 180, 270}),
                    {"(PARAMETER_VALUE(3.1415926535897931)),(PARAMETER_VALUE(4.7123889803846897)),.T.,"
                     ".PARAMETER.)"}});
    rows.push_back({"arc clockwise", Make(Arc_StructDF{1, 2, 1, 3, 250, 120, 3, 1, 270, 90}),
                    {",.F.,.PARAMETER.)"}});
    // The rotation of 30 degrees is written as a direction, (cos 30, sin 30), which is
    // (0.866025,0.5).
    rows.push_back({"ellipse", Make(Ellipse_StructDF{1, 2, 1, 3, 1, 2, 30, 10, 30}),
                    {"ELLIPSE(' ',#", "DIRECTION(' ',(0.866025403784439,0.5))"}});
    rows.push_back({"elliptic arc clockwise",
                    Make(Ellipse_Arc_StructDF{1, 2, 1, 3, 1, 2, 30, 10, 1, 330, 10, 200}),
                    {"ELLIPSE(' ',#", ",.F.,.PARAMETER.)"}});
    // Anchor 2 is the baseline centre. The name of the literal carries the anchor and its
    // alignment argument carries the column; the tests of the anchors below show why both are
    // needed.
    rows.push_back({"text", Make(TextAt("ABC", 100, 200, 0, 2, 1)),
                    {"TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','ABC',#",
                     "'baseline centre',.RIGHT.,#", "PLANAR_EXTENT(' ',40.000000,10.000000)",
                     "BOX_HEIGHT(10.000000),BOX_WIDTH(8.000000)",
                     "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(1.500000))"}});
    // Vertical text runs down the page; its anchor shifts as horizontal text's.
    rows.push_back({"vertical text", Make(TextAt("ABC", 100, 200, 90, 7, 2)),
                    {"'$$SXF_topline left','ABC',#", ",.DOWN.,#"}});
    // The fifth value is 1 for an open spline and 0 for a closed one. The file states it the other
    // way round, in the flag for a closed curve: .F. here and .T. in the next row.
    rows.push_back({"open spline",
                    Make(Spline_StructDF{1, 2, 1, 3, 1, 4, nullptr, nullptr}, {0, 10, 20, 30},
                         {0, 10, 0, -5}),
                    {"BEZIER_CURVE(' ',3,(", ".UNSPECIFIED.,.F.,.F.)"}});
    rows.push_back({"closed spline",
                    Make(Spline_StructDF{1, 2, 1, 3, 0, 3, nullptr, nullptr}, {0, 10, 5},
                         {0, 0, 8}),
                    {".UNSPECIFIED.,.T.,.F.)"}});
    return rows;
}

TEST(SxfP21Form, EachFeatureKindGoesThroughItsTemplateAndBack) {
    for (const TemplateRow& row : TemplateRows()) {
        WriteCounts counts;
        const std::string text = WriteP21(
            [&](FormWriter& w) {
                StandardTables(w);
                OpenSheet(w);
                EXPECT_TRUE(w.WriteFeature(row.feature)) << row.name;
            },
            &counts);
        EXPECT_EQ(counts.refusedRecords, 0) << row.name;
        for (const char* snippet : row.shows) {
            EXPECT_NE(text.find(snippet), std::string::npos) << row.name << ": " << snippet;
        }
        const Drawing d = ReadP21(text);
        const Assembly* sheet = SheetOf(d);
        ASSERT_NE(sheet, nullptr) << row.name;
        // An assertion, because the next line takes the first feature; the list would be empty if
        // the reader had refused it.
        ASSERT_EQ(sheet->features.size(), 1u) << row.name;
        ExpectSame(row.feature, sheet->features[0], row.name);
        // The reader counts what it cannot take and goes on, so a template it does not know would
        // show here and not as a failed read.
        EXPECT_EQ(d.counts.unknownFeatures + d.counts.refusedFeatures, 0) << row.name;
    }
}

// Four points make three cubic segments with shared ends, hence 3 * 3 + 1 = 10 control points. The
// spline's own points stand at 0, 3, 6 and 9, and the reader can find them there again. The
// control points between them are not checked.
TEST(SxfP21Form, TheSplineIsACubicBezierThroughItsPointsAtEveryThirdControlPoint) {
    const Feature open = Make(Spline_StructDF{1, 2, 1, 3, 1, 4, nullptr, nullptr},
                              {0, 10, 20, 30}, {0, 10, 0, -5});
    const std::string text = WriteP21([&](FormWriter& w) {
        StandardTables(w);
        OpenSheet(w);
        w.WriteFeature(open);
    });
    const Document doc = ReadSxfText(text);
    const Instance* bezier = nullptr;
    for (const Instance& i : doc.instances) {
        if (i.name() == "BEZIER_CURVE") bezier = &i;
    }
    ASSERT_NE(bezier, nullptr);
    const sxfcommon::ArgList points = bezier->args()[2].items;
    ASSERT_EQ(points.size(), 10u);  // 3 segments
    for (size_t k = 0; k < 4; ++k) {
        // The list holds references, so each number is looked up among the instances. The
        // coordinates are the second argument of the point, after its name.
        const Instance* p = doc.Find(points[3 * k].integer);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->args()[1].items[0].real, open.x[k], 1e-9);
        EXPECT_NEAR(p->args()[1].items[1].real, open.y[k], 1e-9);
    }
}

// ---- Text anchors ------------------------------------------------------------

TEST(SxfP21Form, TextAnchorsShiftToTheBaselineAndBackForEveryAnchorAndAngle) {
    const char* const rows[3] = {"baseline", "middleline", "topline"};
    const char* const columns[3] = {"left", "centre", "right"};
    // A shift for each row of anchors: the file places the text at its baseline, so the point
    // moves along the text's up direction by an amount that depends on the row.
    const double shifts[3] = {5.0, -5.0, -10.0};  // h = 10: +h/2, -h/2, -h along up
    // At 0 degrees a shift changes only y. The second angle makes it change x as well, so a shift
    // that ignores the rotation fails.
    for (double angle : {0.0, 30.0}) {
        for (int b = 1; b <= 9; ++b) {
            const std::string what = "b_pnt " + std::to_string(b) + " at " +
                                     std::to_string(angle) + " degrees";
            const Feature text = Make(TextAt("T", 100, 200, angle, b, 1));
            const std::string p21 = WriteP21([&](FormWriter& w) {
                StandardTables(w);
                OpenSheet(w);
                w.WriteFeature(text);
            });
            const Document doc = ReadSxfText(p21);
            const Instance* literal = nullptr;
            for (const Instance& i : doc.instances) {
                if (i.name() == "TEXT_LITERAL_WITH_EXTENT") literal = &i;
            }
            ASSERT_NE(literal, nullptr) << what;
            // The anchors 1 to 9 run along the columns first: 6 gives row 1 and column 2, which is
            // "middleline right".
            const int row = (b - 1) / 3, column = (b - 1) % 3;
            EXPECT_EQ(literal->args()[0].text,
                      std::string("$$SXF_") + rows[row] + " " + columns[column])
                << what;
            // The alignment says baseline whatever the row was. Only the name of the literal still
            // tells the row, and the reader needs it to undo the shift.
            EXPECT_EQ(literal->args()[3].text, std::string("baseline ") + columns[column]) << what;
            // The literal names a placement and the placement names its point, so two lookups lead
            // to the coordinates.
            const Instance* placement = doc.Find(literal->args()[2].integer);
            ASSERT_NE(placement, nullptr);
            const Instance* point = doc.Find(placement->args()[1].integer);
            ASSERT_NE(point, nullptr);
            const double a = angle * 3.14159265358979323846 / 180;
            // The up direction of text at angle a is (-sin a, cos a). For a top anchor at 30
            // degrees the shift of -10 gives x = 100 + 5 = 105 and y = 200 - 8.66 = 191.34.
            EXPECT_NEAR(point->args()[1].items[0].real, 100 - std::sin(a) * shifts[row], 1e-6)
                << what;
            EXPECT_NEAR(point->args()[1].items[1].real, 200 + std::cos(a) * shifts[row], 1e-6)
                << what;

            const Drawing d = ReadP21(p21);
            ASSERT_NE(SheetOf(d), nullptr);
            ASSERT_EQ(SheetOf(d)->features.size(), 1u);
            // The record must come back with its anchor at (100,200), so the reader has to take
            // out exactly the shift that the writer put in.
            ExpectSame(text, SheetOf(d)->features[0], what);
        }
    }
}

TEST(SxfP21Form, TextAnchorsLandWhereTheFormatsExamplesPutThem) {
    struct Row {
        int b_pnt;
        double angle, x, y;
    } rows[] = {{2, 0, 100, 205}, {5, 0, 100, 195}, {8, 0, 100, 190}, {7, 90, 110, 200}};
    // The last row is a top anchor on text turned by 90 degrees. Up then points to the left, so
    // the shift of -10 moves the point to the right, from 100 to 110, and leaves y at 200. The
    // others move only y, by 5, -5 and -10.
    for (const Row& r : rows) {
        const std::string p21 = WriteP21([&](FormWriter& w) {
            StandardTables(w);
            OpenSheet(w);
            w.WriteFeature(Make(TextAt("T", 100, 200, r.angle, r.b_pnt, 1)));
        });
        char point[64];
        std::snprintf(point, sizeof point, "CARTESIAN_POINT(' ',(%.6f,%.6f))", r.x, r.y);
        EXPECT_NE(p21.find(point), std::string::npos) << "b_pnt " << r.b_pnt << ": " << point;
    }
}

// ---- Composite figures and placements ---------------------------------------

TEST(SxfP21Form, CompositeFiguresCarryTheirKindAsANamePrefix) {
    // The index is the figure kind. Kinds start at 1, so the first entry is unused.
    const char* const prefixes[5] = {nullptr, "$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"};
    for (int kind = 1; kind <= 4; ++kind) {
        auto place = Zeroed<Sfigloc_StructDF>();
        SetName(place.name, "part-1");
        // Layer 0 means that the placement is on no layer. The file puts it on a reserved dummy
        // layer instead, and the reader must turn that back into 0 without adding the layer to the
        // table.
        place.layer = 0;
        place.x = 10;
        place.y = 20;
        place.angle = 45;
        // The two scales differ, so an exchange of x and y would be noticed.
        place.ratio_x = 0.1;
        place.ratio_y = 0.25;
        auto onLayer = place;
        onLayer.layer = 1;
        const Feature placed = Make(place), placedOnLayer = Make(onLayer);
        const std::string text = WriteP21([&](FormWriter& w) {
            StandardTables(w);
            // The figure comes before the sheet because a placement refers to it by name, and one
            // that names an unwritten figure is refused.
            OpenFigure(w, "part-1", kind);
            w.WriteFeature(Make(Line_StructDF{1, 2, 1, 3, 0, 0, 1, 1}));
            OpenSheet(w);
            EXPECT_TRUE(w.WriteFeature(placed));
            EXPECT_TRUE(w.WriteFeature(placedOnLayer));
        });
        const std::string name = std::string("'") + prefixes[kind] + "part-1'";
        EXPECT_NE(text.find("DRAUGHTING_SUBFIGURE_REPRESENTATION(" + name), std::string::npos)
            << kind;
        EXPECT_NE(text.find("REPRESENTATION_ITEM(" + name + ")"), std::string::npos) << kind;
        EXPECT_NE(text.find("'$$SXF_dummy_layer_for_subfigure'"), std::string::npos);
        EXPECT_NE(text.find("NULL_STYLE(.NULL.)"), std::string::npos);

        const Drawing d = ReadP21(text);
        ASSERT_EQ(d.assemblies.size(), 2u);
        EXPECT_EQ(d.assemblies[0].type, kSxfAssemblyFigure);
        // The reader takes the prefix off the name and turns it into the kind, so the name comes
        // back as it was given.
        EXPECT_EQ(static_cast<int>(d.assemblies[0].figure.flag), kind);
        EXPECT_STREQ(d.assemblies[0].figure.name, "part-1");
        ASSERT_EQ(d.assemblies[0].features.size(), 1u);
        ASSERT_EQ(d.assemblies[1].features.size(), 2u);
        ExpectSame(placed, d.assemblies[1].features[0], "placement of layer 0");
        ExpectSame(placedOnLayer, d.assemblies[1].features[1], "placement on a layer");
        // The placements' layer is no layer of the table.
        ASSERT_EQ(d.tables[kSxfTableLayer].size(), 1u);
    }
}

TEST(SxfP21Form, ALongFigureNameIsCutWithItsPrefixAlikeInTheFigureAndItsPlacement) {
    // The name has the full length allowed, so the prefix of eight characters in front of it
    // leaves no room for its last eight. Figure and placement must be cut alike, or the placement
    // would name a figure that does not exist.
    const std::string name(kSxfMaxStringBytes, 'n');
    auto place = Zeroed<Sfigloc_StructDF>();
    SetName(place.name, name.c_str());
    place.ratio_x = place.ratio_y = 1;
    WriteCounts counts;
    const std::string text = WriteP21(
        [&](FormWriter& w) {
            StandardTables(w);
            OpenFigure(w, name.c_str(), 4);
            OpenSheet(w);
            EXPECT_TRUE(w.WriteFeature(Make(place)));
        },
        &counts);
    // The shortened name is used by the figure and by its placement, but it is counted once.
    EXPECT_EQ(counts.cutStrings, 1);
    const Drawing d = ReadP21(text);
    ASSERT_EQ(d.assemblies.size(), 2u);
    const std::string cut(kSxfMaxStringBytes - std::strlen("$$SXF_P_"), 'n');
    EXPECT_EQ(std::string(d.assemblies[0].figure.name), cut);
    ASSERT_EQ(d.assemblies[1].features.size(), 1u);
    EXPECT_EQ(std::string(RecordAs<Sfigloc_StructDF>(d.assemblies[1].features[0].record).name), cut);
}

TEST(SxfP21Form, APlacementOfAFigureNeverWrittenIsRefused) {
    auto place = Zeroed<Sfigloc_StructDF>();
    SetName(place.name, "missing");
    place.ratio_x = place.ratio_y = 1;
    WriteCounts counts;
    const std::string text = WriteP21(
        [&](FormWriter& w) {
            StandardTables(w);
            OpenSheet(w);
            // The writer refuses the feature and goes on. Finish must still succeed, which
            // WriteForm checks, and no part of the placement may stand in the file.
            EXPECT_FALSE(w.WriteFeature(Make(place)));
        },
        &counts);
    EXPECT_EQ(counts.refusedRecords, 1);
    EXPECT_EQ(text.find("ANNOTATION_SUBFIGURE_OCCURRENCE"), std::string::npos);
}

// ---- Japanese text ----------------------------------------------------------

TEST(SxfP21Form, JapaneseTextTravelsAsX2EscapesAndComesBackAsCp932) {
    auto layer = Zeroed<Layer_StructDF>();
    SetName(layer.name, "基礎");
    layer.lflag = 1;
    const Feature text = Make(TextAt("表示", 100, 200, 0, 2, 1));
    // The tables are written in another order than in StandardTables, but the text's codes hold:
    // the font is still 1 and red still 2, as codes are counted for each table alone.
    const std::string p21 = WriteP21([&](FormWriter& w) {
        EXPECT_EQ(w.WriteTable(kSxfTableLayer, &layer), 1);
        auto font = Zeroed<Text_Font_StructDF>();
        SetName(font.name, "ＭＳ ゴシック");
        w.WriteTable(kSxfTableTextFont, &font);
        auto red = Zeroed<Predefined_Colour_StructDF>();
        SetName(red.name, "red");
        w.WriteTable(kSxfTablePredefinedColour, &red);
        OpenSheet(w, "一般図");
        w.WriteFeature(text);
    });
    for (const char* c : {"'\\X2\\8868793A\\X0\\'", "'\\X2\\57FA790E\\X0\\'",
                          "'JAPANESE','\\X2\\4E00822C56F3\\X0\\')"}) {
        EXPECT_NE(p21.find(c), std::string::npos) << c;
    }
    // The loop variable is unsigned because char may be signed: a byte above 0x7F would then be
    // negative and pass the test.
    for (unsigned char ch : p21) EXPECT_LT(ch, 0x80);

    const Drawing d = ReadP21(p21);
    ASSERT_EQ(d.tables[kSxfTableLayer].size(), 1u);
    EXPECT_STREQ(std::get<Layer_StructDF>(d.tables[kSxfTableLayer][0].record).name, "基礎");
    ASSERT_EQ(d.tables[kSxfTableTextFont].size(), 1u);
    EXPECT_STREQ(std::get<Text_Font_StructDF>(d.tables[kSxfTableTextFont][0].record).name,
                 "ＭＳ ゴシック");
    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->sheet.name, "一般図");
    ASSERT_EQ(sheet->features.size(), 1u);
    ExpectSame(text, sheet->features[0], "text");
}

// ---- Tables, layers and composite curves ------------------------------------

TEST(SxfP21Form, TablesLayersAndHiddenOnesComeBackWithTheirCodes) {
    WriteCounts counts;
    const std::string text = WriteP21(
        [&](FormWriter& w) {
            const struct {
                const char* name;
                int lflag;
            } layers[] = {{"L1", 1}, {"L2", 0}, {"L3", 1}};
            for (const auto& l : layers) {
                auto r = Zeroed<Layer_StructDF>();
                SetName(r.name, l.name);
                r.lflag = l.lflag;
                w.WriteTable(kSxfTableLayer, &r);
            }
            for (const char* name : {"red", "deeppink"}) {
                // The two colours are written in different ways: red is a predefined colour of the
                // standard, while deeppink is written as its RGB values under a reserved name, by
                // which the reader knows it as code 9 again.
                auto r = Zeroed<Predefined_Colour_StructDF>();
                SetName(r.name, name);
                w.WriteTable(kSxfTablePredefinedColour, &r);
            }
            Userdefined_Colour_StructDF user{10, 20, 30};
            EXPECT_EQ(w.WriteTable(kSxfTableUserColour, &user), 17);
            auto chain = Zeroed<Predefined_Font_StructDF>();
            SetName(chain.name, "chain");
            // The code belongs to the name, so chain gets 8 although it is the first line type
            // written. User line types start at 17, as user colours do.
            EXPECT_EQ(w.WriteTable(kSxfTablePredefinedFont, &chain), 8);
            auto own = Zeroed<Userdefined_Font_StructDF>();
            SetName(own.name, "u1");
            // The pitches go into the file in pairs: the four make the patterns (3,1) and (0.5,1).
            own.segment = 4;
            own.pitch[0] = 3;
            own.pitch[1] = 1;
            own.pitch[2] = 0.5;
            own.pitch[3] = 1;
            EXPECT_EQ(w.WriteTable(kSxfTableUserFont, &own), 17);
            // 0.25 has its fixed code 3, while 0.3 is given 11. The curve and a line below use 11,
            // so the read has to give the same number again.
            for (double width : {0.25, 0.3}) {
                Line_Width_StructDF r{width};
                w.WriteTable(kSxfTableWidth, &r);
            }
            auto font = Zeroed<Text_Font_StructDF>();
            SetName(font.name, "mincho");
            w.WriteTable(kSxfTableTextFont, &font);

            // The curve uses the named RGB colour, the user line type and the width 11 at once, so
            // each has to be found again from a style. Flag 0 hides it.
            EXPECT_EQ(OpenCurve(w, 9, 17, 11, 0), 1);
            // The members carry no attributes of their own: the curve holds them, and the members
            // are expected back with zeros.
            w.WriteFeature(Make(Polyline_StructDF{0, 0, 0, 0, 2, nullptr, nullptr}, {0, 10},
                                {0, 0}));
            w.WriteFeature(Make(Arc_StructDF{0, 0, 0, 0, 10, 5, 5, 0, 270, 90}));
            EXPECT_EQ(OpenCurve(w, 17, 8, 3, 1), 2);
            w.WriteFeature(Make(Ellipse_Arc_StructDF{0, 0, 0, 0, 0, 0, 4, 2, 0, 0, 0, 180}));
            OpenSheet(w);
            // The end x of each line, 1 to 4, tells the four apart. They cover a shown layer, a
            // hidden one, a layer whose lines use the user colour, and no layer.
            w.WriteFeature(Make(Line_StructDF{1, 2, 8, 3, 0, 0, 1, 0}));
            w.WriteFeature(Make(Line_StructDF{2, 9, 17, 11, 0, 0, 2, 0}));
            w.WriteFeature(Make(Line_StructDF{3, 17, 8, 3, 0, 0, 3, 0}));
            w.WriteFeature(Make(Line_StructDF{0, 2, 8, 3, 0, 0, 4, 0}));
        },
        &counts);
    EXPECT_EQ(counts.refusedRecords, 0);
    for (const char* c :
         {"DRAUGHTING_PRE_DEFINED_COLOUR('red')", "COLOUR_RGB('$$SXF_deeppink',0.75294117647058,0.",
          "COLOUR_RGB('',0.03921568627450,", "DRAUGHTING_PRE_DEFINED_CURVE_FONT('chain')",
          "CURVE_STYLE_FONT('u1',(#", "CURVE_STYLE_FONT_PATTERN(3.000000,1.000000)",
          "CURVE_STYLE_FONT_PATTERN(0.500000,1.000000)",
          "LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.300000),#10)",
          "EXTERNAL_SOURCE(IDENTIFIER('scadec'))", "EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('mincho'),#",
          "PRESENTATION_LAYER_ASSIGNMENT('L2',' ',(#", "PRESENTATION_LAYER_USAGE(#",
          "INVISIBILITY((#", "COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#",
          "FILE_DESCRIPTION(('SCADEC level2 AP202_mode')"}) {
        EXPECT_NE(text.find(c), std::string::npos) << c;
    }
    // An instance of several parts is written with each part on its own line, and the expected
    // text includes those line breaks.
    EXPECT_NE(text.find("#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);"),
              std::string::npos);

    const Drawing d = ReadP21(text);
    const auto& layers = d.tables[kSxfTableLayer];
    ASSERT_EQ(layers.size(), 3u);
    const int lflags[3] = {1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[i].code, i + 1);
        EXPECT_EQ(std::get<Layer_StructDF>(layers[i].record).lflag, lflags[i]) << i;
    }
    ASSERT_EQ(d.tables[kSxfTablePredefinedColour].size(), 2u);
    EXPECT_EQ(d.tables[kSxfTablePredefinedColour][1].code, 9);
    EXPECT_STREQ(
        std::get<Predefined_Colour_StructDF>(d.tables[kSxfTablePredefinedColour][1].record).name,
        "deeppink");
    ASSERT_EQ(d.tables[kSxfTableUserColour].size(), 1u);
    const auto user = std::get<Userdefined_Colour_StructDF>(d.tables[kSxfTableUserColour][0].record);
    EXPECT_EQ(d.tables[kSxfTableUserColour][0].code, 17);
    // The file holds 10/255 cut to 14 decimals, 0.03921568627450. Times 255 that is just below 10,
    // so the reader has to round to the nearest integer; cutting the fraction off would give 9.
    EXPECT_EQ(user.red, 10);
    EXPECT_EQ(user.green, 20);
    EXPECT_EQ(user.blue, 30);
    ASSERT_EQ(d.tables[kSxfTableUserFont].size(), 1u);
    const auto own = std::get<Userdefined_Font_StructDF>(d.tables[kSxfTableUserFont][0].record);
    EXPECT_EQ(d.tables[kSxfTableUserFont][0].code, 17);
    EXPECT_EQ(own.segment, 4);
    EXPECT_DOUBLE_EQ(own.pitch[2], 0.5);
    ASSERT_EQ(d.tables[kSxfTableWidth].size(), 2u);
    EXPECT_EQ(d.tables[kSxfTableWidth][0].code, 3);
    EXPECT_EQ(d.tables[kSxfTableWidth][1].code, 11);
    ASSERT_EQ(d.tables[kSxfTableTextFont].size(), 1u);

    ASSERT_EQ(d.assemblies.size(), 3u);
    const Assembly& hidden = d.assemblies[0];
    EXPECT_EQ(hidden.type, kSxfAssemblyCurve);
    // Curves are numbered in the order of the file, so the reader's ids agree with those that
    // OpenCurve returned.
    EXPECT_EQ(hidden.curveId, 1);
    EXPECT_EQ(static_cast<int>(hidden.curve.color), 9);
    EXPECT_EQ(static_cast<int>(hidden.curve.type), 17);
    EXPECT_EQ(static_cast<int>(hidden.curve.line_width), 11);
    EXPECT_EQ(static_cast<int>(hidden.curve.flag), 0);
    ASSERT_EQ(hidden.features.size(), 2u);
    ExpectSame(Make(Arc_StructDF{0, 0, 0, 0, 10, 5, 5, 0, 270, 90}), hidden.features[1], "member");
    const Assembly& shown = d.assemblies[1];
    EXPECT_EQ(shown.curveId, 2);
    EXPECT_EQ(static_cast<int>(shown.curve.flag), 1);
    EXPECT_EQ(static_cast<int>(shown.curve.color), 17);
    ASSERT_EQ(shown.features.size(), 1u);

    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->features.size(), 4u);
    // The hidden layer keeps its features: they come back with its code 2, and only the layer
    // record tells that it is not shown.
    ExpectSame(Make(Line_StructDF{2, 9, 17, 11, 0, 0, 2, 0}), sheet->features[1], "hidden layer");
    ExpectSame(Make(Line_StructDF{0, 2, 8, 3, 0, 0, 4, 0}), sheet->features[3], "no layer");
}

TEST(SxfP21Form, TheSheetKeepsItsPaperSizeAndNameAndABlankTitleReadsAsNoName) {
    // The name of the paper carries size and orientation for a standard sheet. 'FREE' carries
    // neither, so the orientation 1 of the last row has to come back by another way. The
    // dimensions are written as whole numbers with a point, such as 841.
    struct Row {
        const char* name;
        int type, orient, x, y;
        const char* paper;
        const char* box;
    } rows[] = {
        {"一般図", 1, 1, 841, 594, "'A1_horizontal'", "PLANAR_BOX(' ',841.,594.,#"},
        {"plan", 1, 0, 594, 841, "'A1_vertical'", "PLANAR_BOX(' ',594.,841.,#"},
        {"", 9, 1, 1000, 300, "'FREE'", "PLANAR_BOX(' ',1000.,300.,#"},
    };
    for (const Row& r : rows) {
        const std::string text = WriteP21([&](FormWriter& w) {
            StandardTables(w);
            OpenSheet(w, r.name, r.type, r.orient, r.x, r.y);
        });
        EXPECT_NE(text.find(std::string("DRAWING_SHEET_REVISION(") + r.paper), std::string::npos)
            << r.paper;
        EXPECT_NE(text.find(r.box), std::string::npos) << r.box;
        const Drawing d = ReadP21(text);
        const Assembly* sheet = SheetOf(d);
        ASSERT_NE(sheet, nullptr);
        EXPECT_STREQ(sheet->sheet.name, r.name);
        EXPECT_EQ(sheet->sheet.type, r.type);
        EXPECT_EQ(sheet->sheet.orient, r.orient);
        EXPECT_EQ(sheet->sheet.x, r.x);
        EXPECT_EQ(sheet->sheet.y, r.y);
    }
}

// ---- Both forms ---------------------------------------------------------------

TEST(SxfP21Form, ADrawingReadsBackFromP21AsFromSfc) {
    const Body body = [](FormWriter& w) {
        StandardTables(w);
        auto hidden = Zeroed<Layer_StructDF>();
        SetName(hidden.name, "隠し");
        hidden.lflag = 0;
        w.WriteTable(kSxfTableLayer, &hidden);
        OpenCurve(w, 2, 1, 3, 0);
        // The polyline ends at (10,10), where the spline begins, and the spline ends at the
        // polyline's start, so the two members close the curve.
        w.WriteFeature(Make(Polyline_StructDF{0, 0, 0, 0, 3, nullptr, nullptr}, {0, 10, 10},
                            {0, 0, 10}));
        w.WriteFeature(Make(Spline_StructDF{0, 0, 0, 0, 1, 3, nullptr, nullptr}, {10, 5, 0},
                            {10, 12, 0}));
        OpenFigure(w, "部分図-1", 2);
        // The rows go into the figure here and into the sheet below, so each kind is read from
        // both sorts of assembly.
        for (const TemplateRow& row : TemplateRows()) w.WriteFeature(row.feature);
        OpenSheet(w);
        for (const TemplateRow& row : TemplateRows()) w.WriteFeature(row.feature);
        auto place = Zeroed<Sfigloc_StructDF>();
        SetName(place.name, "部分図-1");
        place.x = 5;
        // Plain numbers are compared, so the angle must come back as 300 from both forms and not
        // as its equal, -60. The text at 330 degrees below tests the same for text.
        place.angle = 300;
        place.ratio_x = place.ratio_y = 0.1;
        w.WriteFeature(Make(place));
        w.WriteFeature(Make(TextAt("縦書き", 3, 4, 330, 9, 2)));
    };
    Drawing sfc;
    std::string reason;
    ASSERT_TRUE(ReadSfcDrawing(ReadSxfText(WriteForm(false, body)), &sfc, &reason)) << reason;
    const Drawing p21 = ReadP21(WriteP21(body));

    // The table types index the array of tables directly. Equal codes matter as much as equal
    // counts, because the features compared below refer to them.
    for (int type = 1; type <= 7; ++type) {
        ASSERT_EQ(sfc.tables[type].size(), p21.tables[type].size()) << type;
        for (size_t i = 0; i < sfc.tables[type].size(); ++i) {
            EXPECT_EQ(sfc.tables[type][i].code, p21.tables[type][i].code) << type;
        }
    }
    ASSERT_EQ(sfc.assemblies.size(), p21.assemblies.size());
    for (size_t a = 0; a < sfc.assemblies.size(); ++a) {
        const Assembly& s = sfc.assemblies[a];
        const Assembly& p = p21.assemblies[a];
        EXPECT_EQ(s.type, p.type);
        EXPECT_EQ(s.curveId, p.curveId);
        // The whole record is compared, with the bytes after the end of a name. Both readers
        // therefore have to clear a record before they fill it, the ones that an assembly does not
        // use included.
        EXPECT_EQ(std::memcmp(&s.curve, &p.curve, sizeof s.curve), 0) << a;
        EXPECT_EQ(std::memcmp(&s.figure, &p.figure, sizeof s.figure), 0) << a;
        EXPECT_EQ(std::memcmp(&s.sheet, &p.sheet, sizeof s.sheet), 0) << a;
        ASSERT_EQ(s.features.size(), p.features.size()) << a;
        for (size_t f = 0; f < s.features.size(); ++f) {
            ExpectSame(s.features[f], p.features[f],
                       "assembly " + std::to_string(a) + " feature " + std::to_string(f));
        }
    }
}

// ---- Writing strictly -------------------------------------------------------

TEST(SxfP21Form, ANumberThatIsNotFiniteRefusesItsFeatureAndNeverReachesTheFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    WriteCounts counts;
    const std::string text = WriteP21(
        [&](FormWriter& w) {
            StandardTables(w);
            OpenSheet(w);
            // Both refusals are tested between good records: the line written after them must
            // still be taken, and it is the one feature that the read finds.
            EXPECT_FALSE(w.WriteFeature(Make(Line_StructDF{1, 2, 1, 3, 0, nan, 1, 1})));
            EXPECT_FALSE(w.WriteFeature(Make(Circle_StructDF{1, 2, 1, 3, 0, 0, INFINITY})));
            EXPECT_TRUE(w.WriteFeature(Make(Line_StructDF{1, 2, 1, 3, 0, 0, 1, 1})));
        },
        &counts);
    EXPECT_EQ(counts.refusedRecords, 2);
    // These are the texts that printf gives for such numbers. Part 21 has no form for them, so one
    // in the file would make its instance unreadable.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    const Drawing d = ReadP21(text);
    ASSERT_NE(SheetOf(d), nullptr);
    EXPECT_EQ(SheetOf(d)->features.size(), 1u);
}

TEST(SxfP21Form, ASinkThatFailsMidwayFailsTheFinish) {
    // The callback returns false once 2,000 bytes have gone through, and that is how a sink
    // reports a failure, as a full disk would.
    size_t written = 0;
    TextSink sink([&](std::string_view bytes) {
        written += bytes.size();
        return written < 2000;
    });
    std::unique_ptr<FormWriter> w = NewP21FormWriter(&sink);
    SxfHeader header;
    header.fileName = "full.p21";
    // The results before Finish are not checked: what matters is that a failure at some point in
    // between is remembered until the end.
    w->Begin(header);
    StandardTables(*w);
    OpenSheet(*w);
    // The lines are there to pass the 2,000 bytes. The factor 1.0 makes the value a double, since
    // an int variable in a braced list would be a narrowing conversion and would not compile.
    for (int i = 0; i < 50; ++i) w->WriteFeature(Make(Line_StructDF{1, 2, 1, 3, 0, 0, 1.0 * i, 1}));
    EXPECT_FALSE(w->Finish());
    EXPECT_FALSE(w->ok());
}

// ---- Damaged input ------------------------------------------------------------

const char kDamagedHead[] =
    "ISO-10303-21;\r\nHEADER;\r\n"
    "FILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
    "FILE_NAME('d.p21','2024-4-1T9:5:0',('me'),(''),'X$$3.0','Y','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
    "#10=(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.));\r\n"
    "#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\n"
    "#30=CURVE_STYLE(' ',$,$,#20);\r\n"
    "#40=PRESENTATION_STYLE_ASSIGNMENT((#30));\r\n";

// Makes a curve occurrence with the style #40 of the head above, which leads to the colour red and
// leaves line type and width unset. Features read from it therefore have colour 2 and zeros for
// the others.
std::string Occurrence(int id, int geometry) {
    return "#" + std::to_string(id) +
           "=(ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() "
           "DRAUGHTING_ANNOTATION_OCCURRENCE() GEOMETRIC_REPRESENTATION_ITEM() "
           "REPRESENTATION_ITEM(' ') STYLED_ITEM((#40),#" +
           std::to_string(geometry) + "));\r\n";
}

TEST(SxfP21Form, DamagedInstancesAreSkippedOrRefusedAndCountedWhileTheRestIsRead) {
    std::string text = kDamagedHead;
    // A sound line.
    text += "#100=CARTESIAN_POINT(' ',(0.,0.));\r\n#110=CARTESIAN_POINT(' ',(10.,0.));\r\n"
            "#120=DIRECTION(' ',(10.,0.));\r\n#130=VECTOR(' ',#120,1.);\r\n"
            "#140=LINE(' ',#100,#130);\r\n"
            "#150=TRIMMED_CURVE(' ',#140,(#100),(#110),.T.,.CARTESIAN.);\r\n";
    // This occurrence is the only one that must survive, which shows that the damage after it does
    // not spread.
    text += Occurrence(160, 150);
    // A circle whose placement is missing.
    text += "#200=CIRCLE(' ',#9999,5.);\r\n" + Occurrence(210, 200);
    // A circle whose placement refers to itself.
    text += "#300=AXIS2_PLACEMENT_2D(' ',#300,$);\r\n#310=CIRCLE(' ',#300,5.);\r\n" +
            Occurrence(320, 310);
    // A radius that is no number.
    text += "#400=CARTESIAN_POINT(' ',(0.,0.));\r\n#410=AXIS2_PLACEMENT_2D(' ',#400,$);\r\n"
            "#420=CIRCLE(' ',#410,1.E999);\r\n" + Occurrence(430, 420);
    // An entity outside the templates, and an instance without "=".
    text += "#500=SOMETHING_ELSE(1,2);\r\n#510 SOMETHING;\r\n";
    // A composite curve that holds itself.
    text += "#600=COMPOSITE_CURVE(' ',(#610),.T.);\r\n"
            "#610=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#600);\r\n";
    // The sheet lists the sound line, the three broken circles, the unknown entity and #8888,
    // which does not exist. The curve #600 and the damaged #510 stand in no list: curves are read
    // as assemblies of their own, and #510 is counted as a damaged record.
    text += "#700=DRAWING_SHEET_REVISION('A3_horizontal',(#160,#210,#320,#430,#500,#8888),#0,'01');"
            "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";

    const Drawing d = ReadP21(text);
    EXPECT_EQ(d.author, "me");
    // The version is the part after the '$$' in 'X$$3.0'.
    EXPECT_EQ(d.fileVersion, "3.0");
    EXPECT_EQ(d.counts.damagedRecords, 1);
    EXPECT_EQ(d.counts.unknownFeatures, 1);
    // Missing placement, cycle, bad radius, the missing item, the curve in itself.
    EXPECT_EQ(d.counts.refusedFeatures, 5);
    ASSERT_EQ(d.assemblies.size(), 2u);
    EXPECT_EQ(d.assemblies[0].type, kSxfAssemblyCurve);
    // The curve that holds itself is still an assembly with an id, only without its member, so the
    // numbers of curves after it would not shift.
    EXPECT_EQ(d.assemblies[0].curveId, 1);
    EXPECT_TRUE(d.assemblies[0].features.empty());
    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->features.size(), 1u);
    // The layer is 0 because no layer lists the line, and the zeros for type and width come from
    // the '$' arguments of the curve style.
    ExpectSame(Make(Line_StructDF{0, 2, 0, 0, 0, 0, 10, 0}), sheet->features[0], "sound line");
    EXPECT_EQ(sheet->sheet.type, 3);
    EXPECT_STREQ(sheet->sheet.name, "");
}

TEST(SxfP21Form, OneLongPolylineNamedByEveryOccurrenceIsTakenOnlyWithinThePointsTheFileHolds) {
    // 1,000 points in one polyline, named by 200 occurrences: 200,000
    // points from a file of some 1,200 instances.
    const int points = 1000, occurrences = 200;
    // The points have the ids 1000 to 1999 and the occurrences 100000 to 101990 in steps of 10, so
    // they do not meet the fixed ids of the head, the polyline or the sheet.
    std::string text = kDamagedHead, list = "(";
    for (int i = 0; i < points; ++i) {
        text += "#" + std::to_string(1000 + i) + "=CARTESIAN_POINT(' ',(" + std::to_string(i) +
                ".,0.));\r\n";
        list += (i ? ",#" : "#") + std::to_string(1000 + i);
    }
    text += "#900=POLYLINE(' '," + list + "));\r\n";
    // The first occurrence is listed twice: the items are a set.
    std::string items = "(#100000";
    for (int k = 0; k < occurrences; ++k) {
        text += Occurrence(100000 + 10 * k, 900);
        items += ",#" + std::to_string(100000 + 10 * k);
    }
    text += "#700=DRAWING_SHEET_REVISION('A3_horizontal'," + items + "),#0,'01');"
            "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";

    const Drawing d = ReadP21(text);
    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    // A few times the points the file holds are taken, the rest refused.
    ASSERT_GE(sheet->features.size(), 1u);
    // Each copy has 1,000 points, so at most 5,000 of the possible 200,000 are taken. Without such
    // a limit a short file could make the reader use far more memory than its own size suggests.
    EXPECT_LE(sheet->features.size(), 5u);
    EXPECT_EQ(sheet->features[0].x.size(), static_cast<size_t>(points));
    // The list has 201 entries, but the sum must be 200: the entry that stands twice is neither
    // taken nor refused a second time.
    EXPECT_EQ(static_cast<int>(sheet->features.size()) + d.counts.refusedFeatures, occurrences);
}

TEST(SxfP21Form, ForwardReferencesAndSharedInstancesAreReadAndAClothoidIsCountedUnsupported) {
    // The sheet stands first and names items written after it; two
    // occurrences share one line and one style, which come last.
    std::string text = kDamagedHead;
    // The reader cannot resolve a reference as it meets it: #200 to #220 come later in the text,
    // and what they name comes later still.
    text += "#50=DRAWING_SHEET_REVISION('A4_vertical',(#200,#210,#220),#60,'01');\r\n";
    text += Occurrence(200, 150) + Occurrence(210, 150) + Occurrence(220, 300);
    text += "#300=CLOTHOID(' ',#410,2.,5.);\r\n";
    text += "#100=CARTESIAN_POINT(' ',(1.,2.));\r\n#110=CARTESIAN_POINT(' ',(3.,4.));\r\n"
            "#120=DIRECTION(' ',(2.,2.));\r\n#130=VECTOR(' ',#120,1.);\r\n"
            "#140=LINE(' ',#100,#130);\r\n"
            "#150=TRIMMED_CURVE(' ',#140,(#100),(#110),.T.,.CARTESIAN.);\r\n"
            "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    const Drawing d = ReadP21(text);
    // The clothoid counts as unsupported although its placement #410 does not exist, so the kind
    // of curve is decided before its references are followed.
    EXPECT_EQ(d.counts.unsupportedFeatures, 1);
    EXPECT_EQ(d.counts.refusedFeatures + d.counts.unknownFeatures, 0);
    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    // The sheet's third argument names nothing, so there is no box to take the size from. Type,
    // orientation and the size of 210 by 297 follow from 'A4_vertical'.
    EXPECT_EQ(sheet->sheet.type, 4);
    EXPECT_EQ(sheet->sheet.orient, 0);
    EXPECT_EQ(sheet->sheet.x, 210);
    EXPECT_EQ(sheet->sheet.y, 297);
    ASSERT_EQ(sheet->features.size(), 2u);
    for (const Feature& f : sheet->features) {
        ExpectSame(Make(Line_StructDF{0, 2, 0, 0, 1, 2, 3, 4}), f, "shared line");
    }
}

TEST(SxfP21Form, AnItemInTwoListsIsReadInEachOnceAListInListOrderAndKeepsItsFirstLayer) {
    // Writes the six instances of one trimmed line, with the ids from id to id + 5. The last is
    // the curve that an occurrence names, hence 105 for the line at 100. The direction (1,1) fits
    // both lines used here, which rise by as much as they run.
    const auto line = [](int id, int x1, int y1, int x2, int y2) {
        const auto n = [](int v) { return std::to_string(v); };
        return "#" + n(id) + "=CARTESIAN_POINT(' ',(" + n(x1) + ".," + n(y1) + ".));\r\n#" +
               n(id + 1) + "=CARTESIAN_POINT(' ',(" + n(x2) + ".," + n(y2) + ".));\r\n#" +
               n(id + 2) + "=DIRECTION(' ',(1.,1.));\r\n#" + n(id + 3) + "=VECTOR(' ',#" +
               n(id + 2) + ",1.);\r\n#" + n(id + 4) + "=LINE(' ',#" + n(id) + ",#" + n(id + 3) +
               ");\r\n#" + n(id + 5) + "=TRIMMED_CURVE(' ',#" + n(id + 4) + ",(#" + n(id) +
               "),(#" + n(id + 1) + "),.T.,.CARTESIAN.);\r\n";
    };
    std::string text = kDamagedHead;
    text += line(100, 1, 2, 3, 4) + Occurrence(200, 105);
    text += line(300, 5, 6, 7, 8) + Occurrence(400, 305);
    // #200 stands in two layers: the first keeps it.
    text += "#500=PRESENTATION_LAYER_ASSIGNMENT('L1',' ',(#200));\r\n"
            "#510=PRESENTATION_LAYER_ASSIGNMENT('L2',' ',(#400,#200));\r\n";
    // Both lists name both items, one of them twice.
    text += "#600=DRAUGHTING_SUBFIGURE_REPRESENTATION('part',(#400,#200,#400),#0);\r\n"
            "#700=DRAWING_SHEET_REVISION('A3_horizontal',(#200,#400,#200),#0,'01');\r\n"
            "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

    const Drawing d = ReadP21(text);
    EXPECT_EQ(d.counts.refusedFeatures + d.counts.unknownFeatures, 0);
    // The layer is 1 because L1 lists #200 before L2 does. The other line stands only in L2 and
    // has layer 2.
    const Feature first = Make(Line_StructDF{1, 2, 0, 0, 1, 2, 3, 4});
    const Feature second = Make(Line_StructDF{2, 2, 0, 0, 5, 6, 7, 8});
    ASSERT_EQ(d.assemblies.size(), 2u);
    ASSERT_EQ(d.assemblies[0].type, kSxfAssemblyFigure);
    // Three entries give two features, as #400 is listed twice. The order is that of the list, so
    // the line with the higher id comes first here and second in the sheet.
    ASSERT_EQ(d.assemblies[0].features.size(), 2u);
    ExpectSame(second, d.assemblies[0].features[0], "figure, first item");
    ExpectSame(first, d.assemblies[0].features[1], "figure, second item");
    const Assembly* sheet = SheetOf(d);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->features.size(), 2u);
    ExpectSame(first, sheet->features[0], "sheet, first item");
    ExpectSame(second, sheet->features[1], "sheet, second item");
}

TEST(SxfP21Form, AFileWithoutInstancesIsRefusedWithItsReason) {
    Drawing d;
    std::string reason;
    EXPECT_FALSE(ReadP21Drawing(
        ReadSxfText("ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"),
        &d, &reason));
    // Only that a reason is given is tested, so its wording can change freely.
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace sxfcommon
