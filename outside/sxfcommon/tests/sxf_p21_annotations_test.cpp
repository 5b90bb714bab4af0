// The P21 templates of the dimensions, leaders, hatches and title block:
// each record written as P21 through the form writer, read back through the
// tokenizer and the form reader, and compared with the record as the SFC
// form writes it, field by field in the SFC record's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "sxf_record_fixture.h"
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace sxf_p21_annotations_test {
namespace {

// ---- Fixture ---------------------------------------------------------------

// Layers 1 and 2; red 2, blue 4, a user colour 17; continuous 1, dashed 2;
// widths 0.25 (3) and 0.5 (5); fonts 1 and 2.
void Tables(FormWriter& w) {
    // Layer codes follow the order of writing, so the names' places in this list matter: SetAttr
    // puts its records on layer 2, the second name. The Japanese name also takes the layer table
    // through the string encoding of each form.
    for (const char* name : {"L1", "寸法"}) {
        auto layer = Zeroed<Layer_StructDF>();
        SetName(layer.name, name);
        layer.lflag = 1;
        w.WriteTable(kSxfTableLayer, &layer);
    }
    // A predefined colour gets its code from its name and not from its place: blue is written
    // second, yet the records below call it 4.
    for (const char* name : {"red", "blue"}) {
        auto colour = Zeroed<Predefined_Colour_StructDF>();
        SetName(colour.name, name);
        w.WriteTable(kSxfTablePredefinedColour, &colour);
    }
    Userdefined_Colour_StructDF user{10, 20, 30};
    // User colours are numbered apart from the predefined ones, and the first is 17. The colour
    // fill and the odd line sets of Hatching name that code, so a change of it here would leave
    // them without a colour.
    EXPECT_EQ(w.WriteTable(kSxfTableUserColour, &user), 17);
    for (const char* name : {"continuous", "dashed"}) {
        auto font = Zeroed<Predefined_Font_StructDF>();
        SetName(font.name, name);
        w.WriteTable(kSxfTablePredefinedFont, &font);
    }
    // The code of a width comes from its value: 0.25 is 3 and 0.5 is 5, the two codes that SetAttr
    // and Hatching use.
    for (double width : {0.25, 0.5}) {
        Line_Width_StructDF lw{width};
        w.WriteTable(kSxfTableWidth, &lw);
    }
    for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
        auto font = Zeroed<Text_Font_StructDF>();
        SetName(font.name, name);
        w.WriteTable(kSxfTableTextFont, &font);
    }
}

// Three square composite curves, ids 1-3, the third with a hidden boundary.
void Curves(FormWriter& w) {
    // The ids 1 to 3 are what out_id and the holes of the fills and hatches below refer to. The
    // squares have sides 10, 20 and 30 and share the corner at the origin, so the smaller ones lie
    // within the larger.
    for (int i = 0; i < 3; ++i) {
        Ccurve_Org_StructDF curve{2, 1, 3, i == 2 ? 0 : 1};
        EXPECT_EQ(w.OpenAssembly(kSxfAssemblyCurve, &curve), i + 1);
        auto r = Zeroed<Polyline_StructDF>();
        const double s = 10.0 * (i + 1);
        Feature side;
        r.number = 5;
        // The assignment copies the record, so number has to be set before it. It counts five
        // points because the square is closed by repeating its first corner.
        side.record = r;
        side.x = {0, s, s, 0, 0};
        side.y = {0, 0, s, s, 0};
        EXPECT_TRUE(w.WriteFeature(side));
    }
}

// Called after Curves: a feature goes to the assembly opened last, so from here on the features
// land on the sheet and no longer in the third curve.
void OpenSheet(FormWriter& w) {
    auto sheet = Zeroed<Sheet_StructDF>();
    SetName(sheet.name, "一般図");
    sheet.type = 3;
    sheet.orient = 1;
    sheet.x = 420;
    sheet.y = 297;
    w.OpenAssembly(kSxfAssemblySheet, &sheet);
}

// Writes a whole drawing with the fixed tables, the three curves and one sheet that holds the
// given features. The factory decides the form, and comparing it with NewP21FormWriter sets the
// matching form in the header. A null writer is reported and gives empty text, so the caller's own
// checks fail instead of crashing here.
std::string Write(std::unique_ptr<FormWriter> (*make)(TextSink*),
                  const std::vector<Feature>& features, WriteCounts* counts = nullptr) {
    std::string text;
    TextSink sink = TextSink::ToString(&text);
    std::unique_ptr<FormWriter> w = make(&sink);
    if (w == nullptr) {
        ADD_FAILURE() << "no form writer";
        return text;
    }
    SxfHeader header;
    header.form = make == &NewP21FormWriter ? SxfForm::kP21 : SxfForm::kSfc;
    header.fileName = "test";
    EXPECT_TRUE(w->Begin(header));
    Tables(*w);
    Curves(*w);
    OpenSheet(*w);
    // The result of each write is not checked here, because some tests pass features that must be
    // refused. Those tests look at refusedRecords, which is copied out after Finish.
    for (const Feature& f : features) w->WriteFeature(f);
    EXPECT_TRUE(w->Finish());
    if (counts != nullptr) *counts = w->counts();
    return text;
}

// The read as a whole has to succeed even for damaged text: a broken feature is to be counted in
// the drawing and must not fail the file.
Drawing ReadP21(const std::string& text) {
    Drawing drawing;
    std::string reason;
    EXPECT_TRUE(ReadP21Drawing(ReadSxfText(text), &drawing, &reason)) << reason;
    return drawing;
}

// Gives a reference into the drawing, so the drawing must outlive its use. The static empty list
// lets the function return a valid reference after it has reported a missing sheet.
const std::vector<Feature>& SheetFeatures(const Drawing& drawing) {
    static const std::vector<Feature> none;
    for (const Assembly& a : drawing.assemblies) {
        if (a.type == kSxfAssemblySheet) return a.features;
    }
    ADD_FAILURE() << "no sheet";
    return none;
}

// The SFC record of a feature, as the SFC form writes it: every field of
// the record in its text, lengths with 6 decimals and angles with 15 digits.
std::string SfcRecordOf(const Feature& feature) {
    // The feature is written in a full SFC drawing and its record cut out by name. The first
    // record of that name is taken, so this fits only kinds that the fixture does not write
    // itself: for a polyline it would find the side of the first curve.
    const std::string text = Write(&NewSfcFormWriter, {feature});
    const SxfRecordKind* kind = SxfFeatureKindOfApiName(ApiName(feature.kind()));
    if (kind == nullptr) return {};
    const std::string name = std::string(" = ") + kind->sfcName + "(";
    const size_t at = text.find(name);
    if (at == std::string::npos) return {};
    // Skips the three characters of " = ", so the result starts at the record's name and leaves
    // out what stands before it. It ends before the line break.
    const size_t start = at + 3;
    return text.substr(start, text.find("\r\n", start) - start);
}

// Two SFC records alike: the same text around their numbers, and numbers
// equal within 1e-9 of their size. P21 carries angles in radians with 15
// digits, so an angle comes back within some 1e-13 degrees, not always to
// the 15th digit of its SFC form; lengths come back exactly.
void ExpectSameRecord(const std::string& got, const std::string& want) {
    // Digits inside names and texts count as numbers too: 'R10' becomes 'R#' with the value 10.
    // Both sides are split alike, so such digits are still compared, only as values.
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    const auto split = [](const std::string& text, std::vector<double>* values) {
        std::string skeleton;
        size_t last = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it) {
            skeleton += text.substr(last, static_cast<size_t>(it->position()) - last) + "#";
            values->push_back(std::stod(it->str()));
            last = static_cast<size_t>(it->position() + it->length());
        }
        return skeleton + text.substr(last);
    };
    std::vector<double> a, b;
    // Kind, strings and punctuation must agree exactly before numbers are compared. The count is
    // checked as well, since a '#' that belongs to the text looks like the mark of a number in the
    // skeleton, and the loop indexes both lists.
    ASSERT_EQ(split(got, &a), split(want, &b)) << got << "\n" << want;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The bound is absolute for values below 1 and grows with the size above it: a value of
        // 297 may differ by 2.97e-7.
        EXPECT_NEAR(a[i], b[i], 1e-9 * std::max(1.0, std::fabs(b[i])))
            << "number " << i << " of\n" << got << "\n" << want;
    }
}

// ---- Records ---------------------------------------------------------------

template <typename R>
void SetAttr(R& r, int layer = 2) {
    // The codes refer to entries of Tables: colour 4 is blue, line type 2 is dashed and width 5 is
    // 0.5. They differ from the values that Zeroed leaves, so an attribute lost on the way shows.
    r.layer = layer;
    r.color = 4;
    r.type = 2;
    r.line_width = 5;
}

Sxf_Projection_Line Projection(int flag, double x) {
    // Three points on one vertical line at x, at the heights -10, -8 and 1.5. The heights differ,
    // so points read back in another order do not compare equal.
    return {flag, x, -10.0, x, -8.0, x, 1.5};
}

// A code2 of 0 stands for an arrow that is not drawn; 1 and 2 are the two ways it can point.
Sxf_Dim_Arrow Arrow(int code1, int code2, double x) { return {code1, code2, x, 0.25, 1.5}; }

// The default string holds a comma, which both forms must keep as part of the text and not take
// for the end of an argument. The numbers differ from field to field, so that two exchanged fields
// are noticed.
Sxf_Dim_Text Text(int flag, const char* str = "1,234", int b_pnt = 2, double angle = 0) {
    auto t = Zeroed<Sxf_Dim_Text>();
    t.flag = flag;
    t.font = 2;
    SetName(t.str, str);
    t.text_x = 50.125;
    t.text_y = 1.5;
    t.height = 3.5;
    t.width = 17.5;
    t.spc = 0.5;
    t.angle = angle;
    t.slant = 15;
    t.b_pnt = b_pnt;
    t.direct = 1;
    return t;
}

// The defaults draw both extension lines and both arrows. The arrows carry different symbol codes,
// 6 and 9, so one dimension brings two terminator symbols into the file, which the test of the
// reserved names relies on.
Feature Linear(Sxf_Dim_Text text, int flag1 = 1, int flag2 = 1, int code2a = 2, int code2b = 1) {
    auto r = Zeroed<LinearDim_StructDF>();
    SetAttr(r);
    r.sun_x1 = 0.5;
    r.sun_y1 = -2.25;
    r.sun_x2 = 100.75;
    r.sun_y2 = -2.25;
    r.projection[0] = Projection(flag1, 0.5);
    r.projection[1] = Projection(flag2, 100.75);
    r.arrow[0] = Arrow(6, code2a, 0.5);
    r.arrow[1] = Arrow(9, code2b, 100.75);
    r.text = text;
    return Make(r);
}

// Builds the given number of line sets, with neighbours that differ in each value but the start's
// y. Set 0 has colour 2, type 1, width 3 and angle 30; set 1 has colour 17, type 2, width 5 and
// angle 75. Sets that are lost, doubled or put in another order therefore show up in the
// comparison.
Feature Hatching(int sets, std::vector<int32_t> holes) {
    auto r = Zeroed<Fill_area_style_hatching_StructDF>();
    r.layer = 1;
    r.hatch_number = sets;
    for (int i = 0; i < sets; ++i) {
        r.hatch_color[i] = i % 2 == 0 ? 2 : 17;
        r.hatch_type[i] = 1 + i % 2;
        r.hatch_line_width[i] = i % 2 == 0 ? 3 : 5;
        r.hatch_start_x[i] = 377.498972 + i;
        r.hatch_start_y[i] = -453.858788;
        r.hatch_spacing[i] = 3.0 + i;
        r.hatch_angle[i] = 45.0 * i + 30.0;
    }
    r.out_id = 1;
    // The count in the record has to match the list, and it is taken before the list is moved away
    // in the next line.
    r.number = static_cast<int32_t>(holes.size());
    return Make(r, {}, {}, std::move(holes));
}

struct Row {
    const char* label;
    std::function<Feature()> make;
};

// The table is built once and its order is fixed. One test takes the label of a feature by its
// index, and another finds the title block by its label, so a renamed label has to be changed
// there too.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"linear dimension, all drawn, inward and outward arrows",
         [] { return Linear(Text(1, "寸法表示")); }},
        {"linear dimension, text flag 0, one extension line and one arrow not drawn",
         [] { return Linear(Text(0, ""), 0, 1, 0, 2); }},
        {"angular dimension",
         [] {
             // The values fit together: the arc runs from 30 to 120 degrees, the text says 90° and
             // stands at 75, halfway. The second extension line has flag 0, so a drawn and an
             // undrawn one occur in the same record.
             auto r = Zeroed<AngularDim_StructDF>();
             SetAttr(r, 1);
             r.sun_x = 10.5;
             r.sun_y = 20.25;
             r.sun_radius = 50;
             r.sun_angle0 = 30;
             r.sun_angle1 = 120;
             r.projection[0] = Projection(1, 1);
             r.projection[1] = Projection(0, 2);
             r.arrow[0] = Arrow(1, 2, 5);
             r.arrow[1] = Arrow(11, 1, 6);
             r.text = Text(1, "90°", 5, 75);
             return Make(r);
         }},
        {"radius dimension",
         [] {
             // The end point lies at 10 times the cosine and sine of 45 degrees, given to six
             // decimals because the forms write lengths with no more.
             auto r = Zeroed<RadiusDim_StructDF>();
             SetAttr(r);
             r.sun_x1 = 0;
             r.sun_y1 = 0;
             r.sun_x2 = 7.071068;
             r.sun_y2 = 7.071068;
             r.arrow = Arrow(6, 2, 7.071068);
             r.text = Text(1, "R10", 8, 45);
             return Make(r);
         }},
        {"diameter dimension",
         [] {
             // Both arrows use the same symbol and differ only in the way they point, so the two
             // ends can be told apart by code2 as well as by their place.
             auto r = Zeroed<DiameterDim_StructDF>();
             SetAttr(r);
             r.sun_x1 = -10;
             r.sun_y1 = 0;
             r.sun_x2 = 10;
             r.sun_y2 = 0;
             r.arrow[0] = Arrow(6, 1, -10);
             r.arrow[1] = Arrow(6, 2, 10);
             r.text = Text(1, "φ20", 1);
             return Make(r);
         }},
        {"label",
         [] {
             // 4/15 has no finite decimal form, so the files carry it rounded. Comparing SFC texts
             // within a tolerance allows for that, where a comparison of the doubles might not.
             auto r = Zeroed<Label_StructDF>();
             SetAttr(r);
             r.vertex_number = 3;
             r.arr_code = 9;
             r.arr_r = 4.0 / 15.0;
             r.text = Text(1, "D13", 1, 30);
             return Make(r, {100, 140, 160}, {50, 80, 80});
         }},
        {"label of one vertex, no arrow",
         [] {
             // The arrow code and size stay at the zeros of Zeroed. A single vertex makes no line
             // segment, so this is the smallest leader a label can have.
             auto r = Zeroed<Label_StructDF>();
             SetAttr(r);
             r.vertex_number = 1;
             r.text = Text(1, "x", 9);
             return Make(r, {-5.5}, {7.25});
         }},
        {"balloon",
         [] {
             auto r = Zeroed<Balloon_StructDF>();
             SetAttr(r);
             r.vertex_number = 2;
             r.center_x = 15;
             r.center_y = 25.5;
             r.radius = 5;
             r.arr_code = 7;
             r.arr_r = 0.5;
             r.text = Text(1, "Ａ", 5);
             return Make(r, {0, 10}, {0, 20.5});
         }},
        {"externally defined hatch without holes",
         [] {
             auto r = Zeroed<Externally_Defined_Hatch_StructDF>();
             r.layer = 1;
             SetName(r.name, "sxf_hatch_style_1");
             r.out_id = 3;
             return Make(r);
         }},
        {"colour fill with two holes",
         [] {
             // The outer boundary is the square of side 30, which is the curve with the hidden
             // boundary, and the holes are the squares of side 10 and 20.
             auto r = Zeroed<Fill_area_style_colour_StructDF>();
             r.layer = 2;
             r.color = 17;
             r.out_id = 3;
             r.number = 2;
             return Make(r, {}, {}, {1, 2});
         }},
        {"hatching of one line set", [] { return Hatching(1, {}); }},
        {"hatching of four line sets and a hole", [] { return Hatching(4, {2}); }},
        {"tiles",
         [] {
             // The pairs of vectors, angles and scales hold different values, so a reader that
             // exchanges the first and second of a pair is caught.
             auto r = Zeroed<Fill_area_style_tiles_Struct>();
             r.layer = 1;
             SetName(r.name, "sxf_hatch_style_7_symbol");
             r.hatch_color = 2;
             r.hatch_pattern_x = 1.5;
             r.hatch_pattern_y = -2;
             r.hatch_pattern_vector1 = 3;
             r.hatch_pattern_vector1_angle = 0;
             r.hatch_pattern_vector2 = 4.25;
             r.hatch_pattern_vector2_angle = 270;
             r.hatch_pattern_scale_x = 1;
             r.hatch_pattern_scale_y = 0.5;
             r.hatch_pattern_angle = 30;
             r.out_id = 2;
             r.number = 1;
             return Make(r, {}, {}, {1});
         }},
        {"title block",
         [] {
             auto r = Zeroed<Attribute_StructDF>();
             SetName(r.p_name, "国道改良事業");
             // The apostrophe is the string delimiter of Part 21 and has to be doubled in the file
             // and made single again on reading.
             SetName(r.c_name, "第1工区'橋梁");
             SetName(r.c_type, "設計");
             SetName(r.d_title, "一般図");
             SetName(r.d_number, "No.12");
             SetName(r.d_type, "平面図");
             SetName(r.d_scale, "1:100");
             r.d_year = 2024;
             r.d_month = 4;
             r.d_day = 1;
             // In code page 932 the second byte of 表 is 0x5C, the backslash that opens a Part 21
             // escape. Code that looks at single bytes would split the character there.
             SetName(r.c_contractor, "表示建設");
             SetName(r.c_owner, "国土交通省");
             return Make(r);
         }},
    };
    return rows;
}

// Each row is written alone, so a count that is not zero or a second feature in the sheet belongs
// to that row.
TEST(SxfP21Annotations, EveryKindGoesStructToP21ToStruct) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.label);
        const Feature source = row.make();
        WriteCounts written;
        const std::string text = Write(&NewP21FormWriter, {source}, &written);
        EXPECT_EQ(written.refusedRecords, 0);
        const Drawing drawing = ReadP21(text);
        EXPECT_EQ(drawing.counts.refusedFeatures, 0);
        EXPECT_EQ(drawing.counts.unknownFeatures, 0);
        const std::vector<Feature>& back = SheetFeatures(drawing);
        ASSERT_EQ(back.size(), 1u) << text;
        EXPECT_EQ(back[0].kind(), source.kind());
        // Points and holes are compared exactly, which works because the coordinates in the rows
        // have so few decimals that their text gives back the same double.
        EXPECT_EQ(back[0].x, source.x);
        EXPECT_EQ(back[0].y, source.y);
        EXPECT_EQ(back[0].holes, source.holes);
        const std::string expected = SfcRecordOf(source);
        // SfcRecordOf gives an empty string when it finds no record, and two empty strings would
        // pass as equal.
        ASSERT_FALSE(expected.empty());
        ExpectSameRecord(SfcRecordOf(back[0]), expected);
    }
}

// The same features through both forms read back alike.
TEST(SxfP21Annotations, BothFormsReadBackToTheSameRecords) {
    // Here the rows share one sheet, so the table may hold only one title block: the reader
    // refuses a second one.
    std::vector<Feature> all;
    for (const Row& row : Rows()) all.push_back(row.make());
    // The drawing from ReadP21 is a temporary that ends with this statement, so its list is
    // copied. The list from the SFC drawing can stay a reference, as sfc lives on.
    const std::vector<Feature> p21 = SheetFeatures(ReadP21(Write(&NewP21FormWriter, all)));
    Drawing sfc;
    std::string reason;
    ASSERT_TRUE(ReadSfcDrawing(ReadSxfText(Write(&NewSfcFormWriter, all)), &sfc, &reason));
    const std::vector<Feature>& fromSfc = SheetFeatures(sfc);
    ASSERT_EQ(p21.size(), fromSfc.size());
    for (size_t i = 0; i < p21.size(); ++i) {
        SCOPED_TRACE(Rows()[i].label);
        ExpectSameRecord(SfcRecordOf(p21[i]), SfcRecordOf(fromSfc[i]));
    }
}

TEST(SxfP21Annotations, TemplatesCarryTheirReservedNames) {
    // The text flag is 0, yet the 'dimension value' item is still expected: a text that is not
    // shown is written all the same. Both extension lines and both arrows are drawn, which is why
    // the names ending in _1 and _2 can all be found.
    const std::string text = Write(&NewP21FormWriter, {Linear(Text(0))});
    for (const char* piece :
         {"DIMENSION_CALLOUT_RELATIONSHIP('primary',' ',", "LINEAR_DIMENSION()",
          "STRUCTURED_DIMENSION_CALLOUT()", "DIMENSION_CURVE()",
          "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)", "DIMENSION_CURVE_TERMINATOR(.TARGET.)",
          "REPRESENTATION_ITEM('$$SXF_arw_1')", "REPRESENTATION_ITEM('$$SXF_arw_2')",
          "PRE_DEFINED_TERMINATOR_SYMBOL('filled arrow')",
          "PRE_DEFINED_TERMINATOR_SYMBOL('open arrow')", "REPRESENTATION_ITEM('$$SXF_prj_1')",
          "REPRESENTATION_ITEM('$$SXF_prj_2')", "PROJECTION_CURVE()",
          "REPRESENTATION_ITEM('dimension value')", "INVISIBILITY(("}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

// ---- Damaged input ---------------------------------------------------------

// The text with the first reference of the first match of `pattern` (whose
// group 1 is that reference's number) replaced by `to`.
std::string Replace(const std::string& text, const std::string& pattern, const std::string& to) {
    // Only the digits of group 1 are exchanged and the rest stays byte for byte, so one reference
    // changes and no instance is renumbered. A pattern without a match is reported, since the
    // caller would otherwise test undamaged text.
    std::smatch m;
    const std::regex re(pattern);
    if (!std::regex_search(text, m, re)) {
        ADD_FAILURE() << "no " << pattern;
        return text;
    }
    return text.substr(0, static_cast<size_t>(m.position(1))) + to +
           text.substr(static_cast<size_t>(m.position(1) + m.length(1)));
}

TEST(SxfP21Annotations, ABrokenReferenceRefusesOnlyItsFeature) {
    struct Case {
        const char* label;
        const char* pattern;  // group 1: the reference to break
        const char* to;
    };
    // The patterns follow the order in which the writer puts the parts of an instance, and [^;]*
    // keeps a match within one instance. The number 99999990 is far above those of such a short
    // file and names nothing.
    const Case cases[] = {
        {"callout part missing", R"(DRAUGHTING_CALLOUT\(\(#\d+,#(\d+))", "99999990"},
        {"dimension curve's geometry missing", R"(DIMENSION_CURVE\(\)[^;]*STYLED_ITEM\(\(#\d+\),#(\d+))",
         "99999990"},
        {"arrow symbol missing", R"(STYLED_ITEM\(\(#\d+\),#(\d+)\) TERMINATOR_SYMBOL)",
         "99999990"},
    };
    // The first match lies in the dimension written first, so this one, written after it, has to
    // come back whole.
    const Feature second = Linear(Text(1, "2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text =
            Replace(Write(&NewP21FormWriter, {Linear(Text(1, "1")), second}), c.pattern, c.to);
        const Drawing drawing = ReadP21(text);
        EXPECT_EQ(drawing.counts.refusedFeatures, 1);
        const std::vector<Feature>& back = SheetFeatures(drawing);
        ASSERT_EQ(back.size(), 1u);
        ExpectSameRecord(SfcRecordOf(back[0]), SfcRecordOf(second));
    }
}

TEST(SxfP21Annotations, ADimensionCurveThatNamesItsOwnCalloutIsRefused) {
    // The curve's styled item names the callout, which names the curve: no
    // walk of the reader goes round, and the callout is no geometry.
    std::string text = Write(&NewP21FormWriter, {Linear(Text(1))});
    std::smatch m;
    // Takes the number of the callout's own instance, the one that the curve is made to point at.
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(#(\d+)=\(DIMENSION_CURVE_DIRECTED)")));
    // The match holds iterators into text, so its number is copied out before the assignment
    // replaces the string. It cannot be used after this line.
    text = Replace(text, R"(DIMENSION_CURVE\(\)[^;]*STYLED_ITEM\(\(#\d+\),#(\d+))", m[1].str());
    const Drawing drawing = ReadP21(text);
    EXPECT_EQ(drawing.counts.refusedFeatures, 1);
    EXPECT_TRUE(SheetFeatures(drawing).empty());
}

TEST(SxfP21Annotations, AHatchOverACurveNotWrittenIsRefused) {
    auto r = Zeroed<Fill_area_style_colour_StructDF>();
    r.layer = 1;
    r.color = 2;
    r.out_id = 1;
    r.number = 1;
    // The fixture writes the curves 1 to 3, so 4 is the first id above the range and 0 the first
    // below it.
    for (const std::vector<int32_t>& holes : {std::vector<int32_t>{4}, std::vector<int32_t>{0}}) {
        WriteCounts counts;
        const std::string text = Write(&NewP21FormWriter, {Make(r, {}, {}, holes)}, &counts);
        EXPECT_EQ(counts.refusedRecords, 1);
        // A refused hatch leaves nothing behind: the outer boundary is valid here, yet no fill
        // area may reach the file.
        EXPECT_EQ(text.find("ANNOTATION_FILL_AREA"), std::string::npos);
    }
    // Read: a fill area over an instance that is no composite curve, and a
    // hatching of five line sets.
    const std::string hatching = Write(&NewP21FormWriter, {Hatching(4, {})});
    std::smatch set;
    ASSERT_TRUE(std::regex_search(hatching, set, std::regex(R"(FILL_AREA_STYLE\(' ',\((#\d+))")));
    // The first text points a fill area at #10, the length unit. The second lists a line-set
    // reference twice, which turns four sets into five. Here group 1 takes in the '#', so the
    // replacement has to carry it too.
    const std::string damaged[] = {
        Replace(Write(&NewP21FormWriter, {Make(r, {}, {}, {2})}),
                R"(ANNOTATION_FILL_AREA\(' ',\(#(\d+))", "10"),
        Replace(hatching, R"(FILL_AREA_STYLE\(' ',\((#\d+))", set[1].str() + "," + set[1].str()),
    };
    for (const std::string& text : damaged) {
        const Drawing drawing = ReadP21(text);
        EXPECT_EQ(drawing.counts.refusedFeatures, 1);
        EXPECT_TRUE(SheetFeatures(drawing).empty());
    }
}

TEST(SxfP21Annotations, OnlyTheFirstContractIsTheTitleBlock) {
    Feature title;
    for (const Row& row : Rows()) {
        if (std::string(row.label) == "title block") title = row.make();
    }
    // The second title block is written like the first, and it is the reader that keeps the first
    // and refuses the other.
    const Drawing drawing = ReadP21(Write(&NewP21FormWriter, {title, title}));
    EXPECT_EQ(drawing.counts.refusedFeatures, 1);
    const std::vector<Feature>& back = SheetFeatures(drawing);
    ASSERT_EQ(back.size(), 1u);
    ExpectSameRecord(SfcRecordOf(back[0]), SfcRecordOf(title));
}

}  // namespace
}  // namespace sxf_p21_annotations_test
}  // namespace sxfcommon
