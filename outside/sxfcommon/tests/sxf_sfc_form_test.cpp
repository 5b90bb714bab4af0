/*
 * Drives the library's SFC form both ways: structs are written to text and compared with literal
 * records, and texts are read back into a Drawing and checked field by field. On the way out
 * WriteSfc hands a FormWriter to a lambda, and Records cuts the finished text into marker and
 * record pairs. On the way in ReadSxfText parses the text to a Document, from which ReadSfcDrawing
 * builds tables, assemblies and loss counts. The shared helpers fix the codes the expected strings
 * are spelled with, so a change to StandardTables, OpenSheet or a block macro reaches many rows at
 * once. Call order matters: codes are declared before the features that use them, an assembly is
 * opened before its members, and the sheet is the last assembly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sxf_record_fixture.h"
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace sxf_sfc_form_test {
namespace {

// ---- Fixture ---------------------------------------------------------------

std::string WriteSfc(const std::function<void(FormWriter&)>& body, WriteCounts* counts = nullptr) {
    // Runs body between Begin and Finish and returns the whole text. The text is complete only
    // after Finish, which closes an assembly still open and puts out the layers. Failures are
    // EXPECTs because gtest's ASSERT macros need a function that returns void.
    std::string text;
    TextSink sink = TextSink::ToString(&text);
    // The writer keeps working on the sink declared above it. Locals are destroyed in reverse
    // order, so the writer goes first and the sink outlives it.
    std::unique_ptr<FormWriter> w = NewSfcFormWriter(&sink);
    SxfHeader header;
    header.fileName = "test.sfc";
    EXPECT_TRUE(w->Begin(header));
    body(*w);
    EXPECT_TRUE(w->Finish());
    // Taken after Finish, so that whatever closing the file counts is included.
    if (counts != nullptr) *counts = w->counts();
    return text;
}

// The codes the rows use: layer 1, red 2, continuous 1, 0.25 mm 3, font 1.
void StandardTables(FormWriter& w) {
    // Each returned code is checked here because the rows carry these numbers as literals; a code
    // that shifted would otherwise show up as many confusing row failures. The layer is declared
    // first, yet its record comes out last.
    auto layer = Zeroed<Layer_StructDF>();
    SetName(layer.name, "L1");
    layer.lflag = 1;
    EXPECT_EQ(w.WriteTable(kSxfTableLayer, &layer), 1);
    // Red is the first colour declared but gets 2: the code of a pre-defined colour follows from
    // its name and not from its place in the file.
    auto colour = Zeroed<Predefined_Colour_StructDF>();
    SetName(colour.name, "red");
    EXPECT_EQ(w.WriteTable(kSxfTablePredefinedColour, &colour), 2);
    auto font = Zeroed<Predefined_Font_StructDF>();
    SetName(font.name, "continuous");
    EXPECT_EQ(w.WriteTable(kSxfTablePredefinedFont, &font), 1);
    // The code follows from the value: 0.25 is 3 though it is the first width here. The reading
    // tests show 0.13 as 1 and 0.5 as 5.
    auto width = Zeroed<Line_Width_StructDF>();
    width.width = 0.25;
    EXPECT_EQ(w.WriteTable(kSxfTableWidth, &width), 3);
    auto textFont = Zeroed<Text_Font_StructDF>();
    SetName(textFont.name, "ＭＳ ゴシック");
    EXPECT_EQ(w.WriteTable(kSxfTableTextFont, &textFont), 1);
}

// Opens the sheet that the following features belong to. Call it after the curves and figures,
// since nothing can be opened once a sheet has been. OpenAssembly answers 0 for a sheet or figure
// and a running number from 1 for a curve; a negative answer is a refusal.
void OpenSheet(FormWriter& w) {
    auto sheet = Zeroed<Sheet_StructDF>();
    SetName(sheet.name, "一般図");
    sheet.type = 3;
    sheet.orient = 1;
    sheet.x = 420;
    sheet.y = 297;
    EXPECT_EQ(w.OpenAssembly(kSxfAssemblySheet, &sheet), 0);
}

// The records of a written file: "name(args)" without the instance number,
// each with the marker that opened it.
struct Written {
    std::string marker;
    // The record as text, from its name to the closing parenthesis.
    std::string record;
};

std::vector<Written> Records(const std::string& text) {
    std::vector<Written> out;
    size_t pos = 0;
    while ((pos = text.find("/*SXF", pos)) != std::string::npos) {
        const size_t lineEnd = text.find("\r\n", pos);
        const std::string marker = text.substr(pos, lineEnd - pos);
        const size_t body = lineEnd + 2;
        const size_t end = text.find("\r\n", body);
        std::string line = text.substr(body, end - body);
        // The first " = " ends the instance number: "#10 = width_feature('0.250000')" gives
        // "width_feature('0.250000')". Later ones, inside a string, do not matter. A line without
        // one is kept whole, so that a malformed record shows in the failure message.
        const size_t eq = line.find(" = ");
        out.push_back({marker, eq == std::string::npos ? line : line.substr(eq + 3)});
        // Searching on from the end of the record line means that the same marker is not found
        // twice.
        pos = end;
    }
    return out;
}

// Cuts each record at its first parenthesis, for tests where only the order of the records counts.
std::vector<std::string> RecordNames(const std::string& text) {
    std::vector<std::string> names;
    for (const Written& r : Records(text)) names.push_back(r.record.substr(0, r.record.find('(')));
    return names;
}

// Reads written text through the same two steps a file takes. A failed read is reported with the
// reader's reason, but the drawing is still returned, so callers ASSERT on sizes before they index
// into it.
Drawing ReadBack(const std::string& text) {
    const Document doc = ReadSxfText(text);
    Drawing drawing;
    std::string reason;
    EXPECT_TRUE(ReadSfcDrawing(doc, &drawing, &reason)) << reason;
    return drawing;
}

// Reading can succeed as a whole while it leaves things out, and only these counters tell. Without
// this check a round trip could lose a record that no later comparison looks at.
void ExpectNoLosses(const DrawingCounts& c) {
    EXPECT_EQ(c.damagedRecords, 0);
    EXPECT_EQ(c.unknownFeatures, 0);
    EXPECT_EQ(c.unsupportedFeatures, 0);
    EXPECT_EQ(c.refusedFeatures, 0);
    EXPECT_EQ(c.droppedEntries, 0);
    EXPECT_EQ(c.cutStrings, 0);
    EXPECT_EQ(c.strayFeatures, 0);
}

// ---- Blocks the dimension rows share -----------------------------------------

Sxf_Projection_Line Projection(double x) {
    // Filled by position: the flag 1, then three points at the same x with y of -10, -8 and 1.
    // PROJ spells the same values in the same order, so change the two together.
    return {1, x, -10.0, x, -8.0, x, 1.0};
}
// ARROW is the text of this block. The last value, 1.0, is a scale and prints as 1.00000000000000,
// while the position before it prints with six decimals.
Sxf_Dim_Arrow DimArrow(double x) { return {6, 1, x, 0.0, 1.0}; }
// TEXTBLOCK is the text of this block. The three zeros that follow the width there are fields left
// as Zeroed made them.
Sxf_Dim_Text DimText() {
    auto t = Zeroed<Sxf_Dim_Text>();
    t.flag = 1;
    t.font = 1;
    SetName(t.str, "100");
    t.text_x = 50;
    t.text_y = 1;
    t.height = 3.5;
    t.width = 9;
    t.b_pnt = 2;
    t.direct = 1;
    return t;
}
// The argument must be a string literal, as the pieces join by literal concatenation. The spaces
// around x are needed: a name directly after a closing quote would be read as a literal suffix and
// the parameter would not be replaced.
#define PROJ(x) "'1','" x "','-10.000000','" x "','-8.000000','" x "','1.000000'"
#define ARROW(x) "'6','1','" x "','0.000000','1.00000000000000'"
// Strings stand between \' marks and numbers between plain quotes, so the source's \\'100\\' is
// \'100\' in the file.
#define TEXTBLOCK                                                                        \
    "'1','1',\\'100\\','50.000000','1.000000','3.500000','9.000000','0.000000',"         \
    "'0.00000000000000','0.00000000000000','2','1'"
// The text of what SetAttr sets: layer, colour, line type, line width.
#define ATTR "'1','2','1','3'"

// Sets the four codes that StandardTables declares. They have to be declared ones, because the
// reader turns an undeclared code into 0 and the round trip would then fail. R must have all four
// members; markers, texts and fills set their own instead.
template <typename R>
void SetAttr(R& r) {
    r.layer = 1;
    r.color = 2;
    r.type = 1;
    r.line_width = 3;
}

// ---- One row per feature: struct -> text -> struct ----------------------------

struct FeatureRow {
    // Shown by SCOPED_TRACE, so that a failure inside the shared loop names its row.
    const char* label;
    // Builds a fresh feature on each call, which keeps the rows independent of one another.
    std::function<Feature()> make;
    const char* expected;  // the record as written
};

const std::vector<FeatureRow>& FeatureRows() {
    // Built on the first call and then kept, so the reference returned stays valid for the whole
    // run.
    static const std::vector<FeatureRow> rows = {
        {"point marker",
         [] {
             // Two number formats meet here. Coordinates have six decimals. Angles and scales have
             // fifteen digits in all, those before the point included: 30 gives 30.0000000000000
             // and 1.5 gives 1.50000000000000.
             auto r = Zeroed<Point_Marker_StructDF>();
             r.layer = 1;
             r.color = 2;
             r.start_x = 10.5;
             r.start_y = -20.25;
             r.marker_code = 3;
             r.rotate_angle = 30;
             r.scale = 1.5;
             return Make(r);
         },
         "point_marker_feature('1','2','10.500000','-20.250000','3','30.0000000000000',"
         "'1.50000000000000')"},
        {"line",
         [] {
             auto r = Zeroed<Line_StructDF>();
             SetAttr(r);
             r.end_x = 100;
             r.end_y = 50;
             return Make(r);
         },
         "line_feature(" ATTR ",'0.000000','0.000000','100.000000','50.000000')"},
        {"polyline",
         [] {
             auto r = Zeroed<Polyline_StructDF>();
             SetAttr(r);
             r.number = 3;
             return Make(r, {0, 10, 20}, {1, 2, 3});
         },
         "polyline_feature(" ATTR ",'3','(0.000000,10.000000,20.000000)','(1.000000,2.000000,"
         "3.000000)')"},
        {"empty polyline",
         [] {
             // Without points the two lists are still written, as '()', so the record keeps its
             // seven arguments.
             auto r = Zeroed<Polyline_StructDF>();
             SetAttr(r);
             return Make(r);
         },
         "polyline_feature(" ATTR ",'0','()','()')"},
        {"circle",
         [] {
             auto r = Zeroed<Circle_StructDF>();
             SetAttr(r);
             r.center_x = 5;
             r.center_y = 6;
             r.radius = 7.25;
             return Make(r);
         },
         "circle_feature(" ATTR ",'5.000000','6.000000','7.250000')"},
        {"arc",
         [] {
             // The direction is an integer and so prints without decimals, between the radius and
             // the two angles.
             auto r = Zeroed<Arc_StructDF>();
             SetAttr(r);
             r.center_x = 250;
             r.center_y = 120;
             r.radius = 3;
             r.direction = 0;
             r.start_angle = 180;
             r.end_angle = 270;
             return Make(r);
         },
         "arc_feature(" ATTR ",'250.000000','120.000000','3.000000','0','180.000000000000',"
         "'270.000000000000')"},
        {"ellipse",
         [] {
             auto r = Zeroed<Ellipse_StructDF>();
             SetAttr(r);
             r.center_x = 1;
             r.center_y = 2;
             r.radius_x = 30;
             r.radius_y = 10;
             r.rotation_angle = 45;
             return Make(r);
         },
         "ellipse_feature(" ATTR ",'1.000000','2.000000','30.000000','10.000000',"
         "'45.0000000000000')"},
        {"elliptic arc",
         [] {
             // Arguments follow the record's order: the direction comes before the rotation angle,
             // and the start and end angles come last. A start angle of 0 still prints its
             // fourteen decimals.
             auto r = Zeroed<Ellipse_Arc_StructDF>();
             SetAttr(r);
             r.center_x = 1;
             r.center_y = 2;
             r.radius_x = 30;
             r.radius_y = 10;
             r.direction = 1;
             r.rotation_angle = 45;
             r.start_angle = 0;
             r.end_angle = 90;
             return Make(r);
         },
         "ellipse_arc_feature(" ATTR ",'1.000000','2.000000','30.000000','10.000000','1',"
         "'45.0000000000000','0.00000000000000','90.0000000000000')"},
        {"text with a 0x5C trail byte",
         [] {
             // In Shift-JIS 表 is the bytes 0x95 0x5C, and 0x5C alone is a backslash. Code that
             // looks at single bytes would take it for the start of a delimiter or double it; the
             // expected text has it unchanged.
             auto r = Zeroed<Text_StructDF>();
             r.layer = 1;
             r.color = 2;
             r.font = 1;
             SetName(r.str, "表示");
             r.text_x = 100;
             r.text_y = 200;
             r.height = 10;
             r.width = 40;
             r.b_pnt = 2;
             r.direct = 1;
             return Make(r);
         },
         "text_string_feature('1','2','1',\\'表示\\','100.000000','200.000000','10.000000',"
         "'40.000000','0.000000','0.00000000000000','0.00000000000000','2','1')"},
        {"text ending in a backslash, doubled before the closing delimiter only",
         [] {
             auto r = Zeroed<Text_StructDF>();
             r.font = 1;
             SetName(r.str, "C:\\a\\");
             return Make(r);
         },
         "text_string_feature('0','0','1',\\'C:\\a\\\\\\','0.000000','0.000000',"
         "'0.000000','0.000000','0.000000','0.00000000000000','0.00000000000000','0','0')"},
        {"spline",
         [] {
             auto r = Zeroed<Spline_StructDF>();
             SetAttr(r);
             r.open_close = 1;
             r.number = 2;
             return Make(r, {0, 1}, {2, 3});
         },
         "spline_feature(" ATTR ",'1','2','(0.000000,1.000000)','(2.000000,3.000000)')"},
        {"placement",
         [] {
             // No figure of this name is written in the row's text, and the read must still report
             // no loss: a placement is kept without its figure being there.
             auto r = Zeroed<Sfigloc_StructDF>();
             r.layer = 1;
             SetName(r.name, "部分図-1");
             r.x = 12.5;
             r.ratio_x = 0.1;
             r.ratio_y = 0.1;
             return Make(r);
         },
         "sfig_locate_feature('1',\\'部分図-1\\','12.500000','0.000000','0.00000000000000',"
         "'0.10000000000000','0.10000000000000')"},
        {"title block",
         [] {
             auto r = Zeroed<Attribute_StructDF>();
             SetName(r.p_name, "P");
             SetName(r.c_name, "C");
             SetName(r.c_type, "T");
             SetName(r.d_title, "表題");
             SetName(r.d_number, "N");
             SetName(r.d_type, "Y");
             SetName(r.d_scale, "1:100");
             r.d_year = 2024;
             r.d_month = 4;
             r.d_day = 1;
             SetName(r.c_contractor, "K");
             SetName(r.c_owner, "O");
             return Make(r);
         },
         "drawing_attribute_feature(\\'P\\',\\'C\\',\\'T\\',\\'表題\\',\\'N\\',\\'Y\\',\\'1:100\\',"
         "'2024','4','1',\\'K\\',\\'O\\')"},
        {"linear dimension",
         [] {
             auto r = Zeroed<LinearDim_StructDF>();
             SetAttr(r);
             r.sun_x2 = 100;
             r.projection[0] = Projection(0);
             r.projection[1] = Projection(100);
             r.arrow[0] = DimArrow(0);
             r.arrow[1] = DimArrow(100);
             r.text = DimText();
             return Make(r);
         },
         "linear_dim_feature(" ATTR ",'0.000000','0.000000','100.000000','0.000000'," PROJ(
             "0.000000") "," PROJ("100.000000") "," ARROW("0.000000") "," ARROW(
             "100.000000") "," TEXTBLOCK ")"},
        {"angular dimension",
         [] {
             // The radius is a length with six decimals, while the two angles after it have
             // fifteen digits. Only the second angle is set, so 0 and 90 also show that the two
             // are not swapped.
             auto r = Zeroed<AngularDim_StructDF>();
             SetAttr(r);
             r.sun_radius = 50;
             r.sun_angle1 = 90;
             r.projection[0] = Projection(0);
             r.projection[1] = Projection(100);
             r.arrow[0] = DimArrow(0);
             r.arrow[1] = DimArrow(100);
             r.text = DimText();
             return Make(r);
         },
         "angular_dim_feature(" ATTR ",'0.000000','0.000000','50.000000','0.00000000000000',"
         "'90.0000000000000'," PROJ("0.000000") "," PROJ("100.000000") "," ARROW(
             "0.000000") "," ARROW("100.000000") "," TEXTBLOCK ")"},
        {"radius dimension",
         [] {
             // One arrow and no projection lines, so arrow is a single block here and not an
             // array.
             auto r = Zeroed<RadiusDim_StructDF>();
             SetAttr(r);
             r.sun_x2 = 10;
             r.arrow = DimArrow(10);
             r.text = DimText();
             return Make(r);
         },
         "radius_dim_feature(" ATTR ",'0.000000','0.000000','10.000000','0.000000'," ARROW(
             "10.000000") "," TEXTBLOCK ")"},
        {"diameter dimension, text flag 0 written in full",
         [] {
             auto r = Zeroed<DiameterDim_StructDF>();
             SetAttr(r);
             r.sun_x2 = 10;
             r.arrow[0] = DimArrow(0);
             r.arrow[1] = DimArrow(10);
             r.text = DimText();
             // With flag 0 the writer still puts out the whole text block, and the reader must
             // bring the string "100" back with it. The shorter form, where the record ends at the
             // 0, is covered by TheFormatsExamplesReadWithTheirCodes.
             r.text.flag = 0;
             return Make(r);
         },
         "diameter_dim_feature(" ATTR ",'0.000000','0.000000','10.000000','0.000000'," ARROW(
             "0.000000") "," ARROW("10.000000") ","
         "'0','1',\\'100\\','50.000000','1.000000','3.500000','9.000000','0.000000',"
         "'0.00000000000000','0.00000000000000','2','1')"},
        {"label",
         [] {
             auto r = Zeroed<Label_StructDF>();
             SetAttr(r);
             r.vertex_number = 2;
             r.arr_code = 9;
             // Chosen because it does not end: 4/15 is 0.2666..., and the expected
             // 0.26666666666666 is cut after fourteen decimals where rounding would end in 7. The
             // value read back must print the same digits again and not lose one more.
             r.arr_r = 4.0 / 15.0;
             r.text = DimText();
             return Make(r, {100, 140}, {50, 80});
         },
         "label_feature(" ATTR ",'2','(100.000000,140.000000)','(50.000000,80.000000)','9',"
         "'0.26666666666666'," TEXTBLOCK ")"},
        {"balloon",
         [] {
             // The vertices come first, then centre and radius, then the arrow code and its scale.
             // The last two stand alone here, without the flag and position of an ARROW block.
             auto r = Zeroed<Balloon_StructDF>();
             SetAttr(r);
             r.vertex_number = 2;
             r.center_x = 15;
             r.center_y = 15;
             r.radius = 5;
             r.arr_code = 6;
             r.arr_r = 1;
             r.text = DimText();
             return Make(r, {0, 10}, {0, 10});
         },
         "balloon_feature(" ATTR ",'2','(0.000000,10.000000)','(0.000000,10.000000)','15.000000',"
         "'15.000000','5.000000','6','1.00000000000000'," TEXTBLOCK ")"},
        {"externally defined hatch without holes",
         [] {
             // A fill without holes has the count 0 and the list '()'.
             auto r = Zeroed<Externally_Defined_Hatch_StructDF>();
             r.layer = 1;
             SetName(r.name, "sxf_hatch_style_1");
             r.out_id = 1;
             return Make(r);
         },
         "externally_defined_hatch_feature('1',\\'sxf_hatch_style_1\\','1','0','()')"},
        {"fill colour with holes",
         [] {
             // Holes are integers, written bare inside one quoted list: '(2,3)'. The point lists
             // of the feature stay empty and leave no trace in the record.
             auto r = Zeroed<Fill_area_style_colour_StructDF>();
             r.layer = 1;
             r.color = 2;
             r.out_id = 1;
             r.number = 2;
             return Make(r, {}, {}, {2, 3});
         },
         "fill_area_style_colour_feature('1','2','1','2','(2,3)')"},
        {"hatching of two line sets",
         [] {
             // Each line set becomes one quoted argument, (colour,type,width,0,0,spacing,angle),
             // so the number of arguments grows with hatch_number: two sets make seven in all. The
             // sets differ only in their angles, 45 and 135, which shows that their order is kept.
             auto r = Zeroed<Fill_area_style_hatching_StructDF>();
             r.layer = 1;
             r.hatch_number = 2;
             for (int i = 0; i < 2; ++i) {
                 r.hatch_color[i] = 2;
                 r.hatch_type[i] = 1;
                 r.hatch_line_width[i] = 3;
                 r.hatch_spacing[i] = 3;
             }
             r.hatch_angle[0] = 45;
             r.hatch_angle[1] = 135;
             r.out_id = 2;
             r.number = 1;
             return Make(r, {}, {}, {3});
         },
         "fill_area_style_hatching_feature('1','2','(2,1,3,0.000000,0.000000,3.000000,"
         "45.0000000000000)','(2,1,3,0.000000,0.000000,3.000000,135.000000000000)','2','1',"
         "'(3)')"},
        {"tiles",
         [] {
             // Each vector length is followed by its own angle: 3 with 0, then 4 with 90. The
             // differing lengths and scales would show a swapped pair.
             auto r = Zeroed<Fill_area_style_tiles_Struct>();
             r.layer = 1;
             SetName(r.name, "sxf_hatch_style_7_symbol");
             r.hatch_color = 2;
             r.hatch_pattern_x = 1;
             r.hatch_pattern_y = 2;
             r.hatch_pattern_vector1 = 3;
             r.hatch_pattern_vector2 = 4;
             r.hatch_pattern_vector2_angle = 90;
             r.hatch_pattern_scale_x = 1;
             r.hatch_pattern_scale_y = 0.5;
             r.out_id = 1;
             return Make(r);
         },
         "fill_area_style_tiles_feature('1',\\'sxf_hatch_style_7_symbol\\','2','1.000000',"
         "'2.000000','3.000000','0.00000000000000','4.000000','90.0000000000000',"
         "'1.00000000000000','0.50000000000000','0.00000000000000','1','0','()')"},
    };
    return rows;
}

// Writes one feature on a sheet with the standard tables and returns its record. It is used both
// for the row's own feature and for the one read back.
std::string RecordOf(const Feature& feature, std::string* marker = nullptr) {
    const std::string text = WriteSfc([&](FormWriter& w) {
        StandardTables(w);
        OpenSheet(w);
        EXPECT_TRUE(w.WriteFeature(feature));
    });
    // Tables first (layers at the end), the feature, the sheet, the layer.
    const std::vector<Written> records = Records(text);
    // Four tables, the feature, the sheet and the layer make seven. With a feature refused there
    // would be six, and the third from the end would be the text font; the check reports that with
    // the text written.
    if (records.size() < 7) {
        ADD_FAILURE() << text;
        return {};
    }
    // The sheet and the one layer follow the feature, so it is third from the end: index 4 of 7.
    // Another layer in StandardTables would shift this.
    const Written& r = records[records.size() - 3];
    if (marker != nullptr) *marker = r.marker;
    return r.record;
}

TEST(SxfSfcForm, EveryFeatureGoesStructToTextToStruct) {
    for (const FeatureRow& row : FeatureRows()) {
        SCOPED_TRACE(row.label);
        const Feature source = row.make();
        std::string marker;
        const std::string record = RecordOf(source, &marker);
        EXPECT_EQ(record, row.expected);
        EXPECT_EQ(marker, source.kind() == FeatureKind::Attribute ? "/*SXF3" : "/*SXF");

        // The argument count is the one the format lists.
        const Document doc = ReadSxfText(WriteSfc([&](FormWriter& w) {
            // Written a second time because RecordOf returns a single record and the parser needs
            // the whole file.
            StandardTables(w);
            OpenSheet(w);
            w.WriteFeature(source);
        }));
        ASSERT_FALSE(doc.features.empty());
        // The format's own table leads from the API name to the record's name in the file and to
        // its number of arguments.
        const SxfRecordKind* kind = SxfFeatureKindOfApiName(ApiName(source.kind()));
        ASSERT_NE(kind, nullptr);
        const Instance* inst = nullptr;
        // The parsed features include the table, sheet and layer records too, so the one wanted is
        // found by name. The pointer goes into doc, which outlives it.
        for (const Instance& i : doc.features) {
            if (i.name() == kind->sfcName) inst = &i;
        }
        ASSERT_NE(inst, nullptr);
        // A kind listed with 0 arguments is not compared. Some records have no fixed number, as
        // with hatching and its one argument for each line set.
        if (kind->arguments != 0) {
            EXPECT_EQ(inst->args().size(), size_t(kind->arguments));
        }

        Drawing drawing;
        std::string reason;
        ASSERT_TRUE(ReadSfcDrawing(doc, &drawing, &reason)) << reason;
        // Without this, a code that was dropped or a string that was cut would appear only as a
        // difference in text further down.
        ExpectNoLosses(drawing.counts);
        ASSERT_EQ(drawing.assemblies.size(), 1u);
        ASSERT_EQ(drawing.assemblies[0].features.size(), 1u);
        const Feature& back = drawing.assemblies[0].features[0];
        EXPECT_EQ(back.kind(), source.kind());
        // Exact comparison of doubles works because the rows' coordinates survive six decimals
        // unchanged. Rows with finer values need another check.
        EXPECT_EQ(back.x, source.x);
        EXPECT_EQ(back.y, source.y);
        EXPECT_EQ(back.holes, source.holes);
        // The record read writes the same text again: every field came back.
        EXPECT_EQ(RecordOf(back), row.expected);
    }
}

// ---- Tables and assemblies ---------------------------------------------------

TEST(SxfSfcForm, TablesAndAssembliesGoStructToTextToStruct) {
    // One file with every table and all three kinds of assembly, compared first as text and then
    // as a Drawing.
    std::string text = WriteSfc([](FormWriter& w) {
        StandardTables(w);
        auto user = Zeroed<Userdefined_Colour_StructDF>();
        user.red = 10;
        user.green = 20;
        user.blue = 30;
        // The first user colour gets 17 although only one pre-defined colour is declared. The
        // first user font below also gets 17, so the two tables count apart.
        EXPECT_EQ(w.WriteTable(kSxfTableUserColour, &user), 17);
        auto font = Zeroed<Userdefined_Font_StructDF>();
        SetName(font.name, "u1");
        font.segment = 2;
        font.pitch[0] = 1;
        font.pitch[1] = 0.5;
        EXPECT_EQ(w.WriteTable(kSxfTableUserFont, &font), 17);

        auto curve = Zeroed<Ccurve_Org_StructDF>();
        // The curve carries the colour, type and width for its members. That is why the polyline
        // below loses the codes SetAttr gives it and is written with '0','0','0','0'.
        curve.color = 17;
        curve.type = 1;
        curve.line_width = 3;
        curve.flag = 1;
        EXPECT_EQ(w.OpenAssembly(kSxfAssemblyCurve, &curve), 1);
        auto poly = Zeroed<Polyline_StructDF>();
        SetAttr(poly);  // members are written without codes
        // The record's number is left at 0, yet '2' is expected in the file: the count written is
        // the length of the lists.
        EXPECT_TRUE(w.WriteFeature(Make(poly, {0, 1}, {0, 0})));
        auto figure = Zeroed<Sfigorg_StructDF>();
        SetName(figure.name, "部分図-1");
        figure.flag = 1;
        EXPECT_EQ(w.OpenAssembly(kSxfAssemblyFigure, &figure), 0);
        OpenSheet(w);
    });
    const std::vector<Written> r = Records(text);
    const std::vector<std::string> expected = {
        "pre_defined_colour_feature(\\'red\\')",
        "pre_defined_font_feature(\\'continuous\\')",
        "width_feature('0.250000')",
        "text_font_feature(\\'ＭＳ ゴシック\\')",
        "user_defined_colour_feature('10','20','30')",
        "user_defined_font_feature(\\'u1\\','2','(1.000000,0.500000)')",
        "polyline_feature('0','0','0','0','2','(0.000000,1.000000)','(0.000000,0.000000)')",
        "composite_curve_org_feature('17','1','3','1')",
        "sfig_org_feature(\\'部分図-1\\','1')",
        "drawing_sheet_feature(\\'一般図\\','3','1','420','297')",
        "layer_feature(\\'L1\\','1')",
    };
    // Stops here on a difference, since the loop would index past the end of the shorter vector.
    ASSERT_EQ(r.size(), expected.size()) << text;
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].record, expected[i]) << i;
    // Numbered from #10 in steps of 10.
    EXPECT_NE(text.find("#10 = pre_defined_colour_feature"), std::string::npos);
    // Eleven records in steps of 10 end at #110. That is the layer, although it was the first
    // entry declared.
    EXPECT_NE(text.find("#110 = layer_feature"), std::string::npos);

    const Drawing d = ReadBack(text);
    ExpectNoLosses(d.counts);
    ASSERT_EQ(d.tables[kSxfTableLayer].size(), 1u);
    // The bare indexes are table numbers: 1 layers, 3 user colours, 5 user fonts, 6 widths, 7 text
    // fonts. std::get throws if the entry holds another struct, so a record filed in the wrong
    // table fails here.
    EXPECT_STREQ(std::get<Layer_StructDF>(d.tables[1][0].record).name, "L1");
    EXPECT_EQ(d.tables[kSxfTablePredefinedColour][0].code, 2);
    EXPECT_EQ(d.tables[kSxfTableUserColour][0].code, 17);
    const auto& user = std::get<Userdefined_Colour_StructDF>(d.tables[3][0].record);
    EXPECT_EQ(user.red, 10);
    EXPECT_EQ(user.green, 20);
    EXPECT_EQ(user.blue, 30);
    const auto& font = std::get<Userdefined_Font_StructDF>(d.tables[5][0].record);
    EXPECT_EQ(font.segment, 2);
    EXPECT_EQ(font.pitch[1], 0.5);
    EXPECT_EQ(std::get<Line_Width_StructDF>(d.tables[6][0].record).width, 0.25);
    EXPECT_EQ(d.tables[kSxfTableWidth][0].code, 3);
    EXPECT_STREQ(std::get<Text_Font_StructDF>(d.tables[7][0].record).name, "ＭＳ ゴシック");

    // Assemblies come in the order their closing records have in the file: curve, figure, sheet.
    ASSERT_EQ(d.assemblies.size(), 3u);
    const Assembly& curve = d.assemblies[0];
    EXPECT_EQ(curve.type, kSxfAssemblyCurve);
    EXPECT_EQ(curve.curveId, 1);
    const Ccurve_Org_StructDF c = curve.curve;
    EXPECT_EQ(c.color, 17);
    EXPECT_EQ(c.line_width, 3);
    EXPECT_EQ(c.flag, 1);
    ASSERT_EQ(curve.features.size(), 1u);
    EXPECT_EQ(curve.features[0].x, (std::vector<double>{0, 1}));
    EXPECT_EQ(d.assemblies[1].type, kSxfAssemblyFigure);
    EXPECT_STREQ(d.assemblies[1].figure.name, "部分図-1");
    // EXPECT_EQ takes its arguments by reference; the copy gives it an aligned int32_t whatever
    // the packing of the struct.
    const int32_t kind = d.assemblies[1].figure.flag;
    EXPECT_EQ(kind, 1);
    // An assembly with no members is kept and not dropped.
    EXPECT_TRUE(d.assemblies[1].features.empty());
    const Sheet_StructDF& sheet = d.assemblies[2].sheet;
    EXPECT_STREQ(sheet.name, "一般図");
    EXPECT_EQ(sheet.type, 3);
    EXPECT_EQ(sheet.orient, 1);
    EXPECT_EQ(sheet.x, 420);
    EXPECT_EQ(sheet.y, 297);
}

TEST(SxfSfcForm, AnA0ToA4SheetGivenWithoutItsSizeIsWrittenWithIt) {
    struct Case {
        // What the program passes: type 3 is A3, and 9 is the free size. Orientation 1 puts the
        // longer side in x, so A3 is 420 by 297; orientation 0 puts the shorter one there, so A1
        // is 594 by 841. In the row {4, 0, 297, 0} one missing side is enough for both to be
        // replaced: the 297 given as x becomes 210.
        int type, orient, x, y;
        const char* written;
    };
    const Case cases[] = {
        {3, 1, 0, 0, "'3','1','420','297'"},
        // Portrait: y before x.
        {1, 0, 0, 0, "'1','0','594','841'"},
        {4, 0, 297, 0, "'4','0','210','297'"},
        // A size the program gives stands, and a free size has none but its own.
        {1, 0, 594, 841, "'1','0','594','841'"},
        {9, 1, 100, 50, "'9','1','100','50'"},
        {9, 1, 0, 0, "'9','1','0','0'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string text = WriteSfc([&](FormWriter& w) {
            auto sheet = Zeroed<Sheet_StructDF>();
            SetName(sheet.name, "s");
            sheet.type = c.type;
            sheet.orient = c.orient;
            sheet.x = c.x;
            sheet.y = c.y;
            EXPECT_EQ(w.OpenAssembly(kSxfAssemblySheet, &sheet), 0);
        });
        const std::vector<Written> r = Records(text);
        // With no table declared the sheet is the only record: the writer adds no tables of its
        // own here.
        ASSERT_EQ(r.size(), 1u) << text;
        EXPECT_EQ(r[0].record, std::string("drawing_sheet_feature(\\'s\\',") + c.written + ")");
    }
}

TEST(SxfSfcForm, LayersAreNumberedInOrderThoughDeclaredLast) {
    const std::string text = WriteSfc([](FormWriter& w) {
        auto layer = Zeroed<Layer_StructDF>();
        // The repeated "A" is a layer of its own with the code 3, written as A_2, so that names
        // stay distinct in the file. Repeated colours and widths, by contrast, share one code.
        const char* names[] = {"A", "B", "A"};
        for (int i = 0; i < 3; ++i) {
            SetName(layer.name, names[i]);
            // Any flag but 0 is a shown layer, written as 1.
            layer.lflag = i == 1 ? 0 : i == 2 ? 2 : 1;
            // Codes are given out at the call, though the records wait until the end, so features
            // can use them at once.
            EXPECT_EQ(w.WriteTable(kSxfTableLayer, &layer), i + 1);
        }
        // Repeats of a colour and width reuse the first code, no second record.
        auto colour = Zeroed<Predefined_Colour_StructDF>();
        SetName(colour.name, "red");
        EXPECT_EQ(w.WriteTable(kSxfTablePredefinedColour, &colour), 2);
        EXPECT_EQ(w.WriteTable(kSxfTablePredefinedColour, &colour), 2);
        auto width = Zeroed<Line_Width_StructDF>();
        // 0.3 gets 11, above the codes of the other widths used in these tests, and the second
        // call finds it again by its value.
        width.width = 0.3;
        EXPECT_EQ(w.WriteTable(kSxfTableWidth, &width), 11);
        EXPECT_EQ(w.WriteTable(kSxfTableWidth, &width), 11);
        // A broken user line type goes out as continuous.
        auto font = Zeroed<Userdefined_Font_StructDF>();
        SetName(font.name, "broken");
        font.segment = 3;
        font.pitch[0] = font.pitch[1] = font.pitch[2] = 1;
        // The code 1 belongs to continuous, which was not declared before. Its record therefore
        // has to appear in the file, or the returned code would point at nothing on reading.
        EXPECT_EQ(w.WriteTable(kSxfTableUserFont, &font), 1);
        // A pre-defined colour that is none is dropped.
        SetName(colour.name, "purple");
        // 0 means that the entry was dropped and counted, and a feature can still carry that code.
        // A table number outside 1 to 7 is a wrong call instead and gives a negative result.
        EXPECT_EQ(w.WriteTable(kSxfTablePredefinedColour, &colour), 0);
        EXPECT_EQ(w.counts().droppedEntries, 1);
        EXPECT_LT(w.WriteTable(0, &colour), 0);
        EXPECT_LT(w.WriteTable(8, &colour), 0);

        OpenSheet(w);
        auto line = Zeroed<Line_StructDF>();
        // Layer 3 has no record yet when the line is written. Reading must still resolve it,
        // although the layers come after the line and the sheet.
        line.layer = 3;
        line.color = 2;
        line.line_width = 11;
        EXPECT_TRUE(w.WriteFeature(Make(line)));
    });
    // The colour and the width each appear once in spite of two calls, and the dropped "purple"
    // leaves no record.
    const std::vector<std::string> names = RecordNames(text);
    const std::vector<std::string> expected = {
        "pre_defined_colour_feature", "width_feature", "pre_defined_font_feature",
        "line_feature",               "drawing_sheet_feature", "layer_feature",
        "layer_feature",              "layer_feature"};
    EXPECT_EQ(names, expected);
    EXPECT_NE(text.find("layer_feature(\\'A_2\\','1')"), std::string::npos);
    EXPECT_NE(text.find("pre_defined_font_feature(\\'continuous\\')"), std::string::npos);

    const Drawing d = ReadBack(text);
    ASSERT_EQ(d.tables[kSxfTableLayer].size(), 3u);
    EXPECT_STREQ(std::get<Layer_StructDF>(d.tables[1][1].record).name, "B");
    EXPECT_EQ(std::get<Layer_StructDF>(d.tables[1][1].record).lflag, 0);
    EXPECT_EQ(d.tables[1][2].code, 3);
    EXPECT_STREQ(std::get<Layer_StructDF>(d.tables[1][2].record).name, "A_2");
    const auto& line = RecordAs<Line_StructDF>(d.assemblies[0].features[0].record);
    EXPECT_EQ(line.layer, 3);
    EXPECT_EQ(line.color, 2);
    EXPECT_EQ(line.type, 0);  // never declared
    EXPECT_EQ(line.line_width, 11);
}


TEST(SxfSfcForm, AssembliesCloseAfterTheirMembersAndTheSheetLast) {
    WriteCounts counts;
    const std::string text = WriteSfc(
        [](FormWriter& w) {
            StandardTables(w);
            auto curve = Zeroed<Ccurve_Org_StructDF>();
            auto arc = Zeroed<Arc_StructDF>();
            arc.radius = 1;
            // Opening a curve closes the one before it, which is why the expected names alternate
            // between arc and curve. The flags run 1, 0, 1, so that neighbours differ when they
            // are read back.
            for (int id = 1; id <= 3; ++id) {
                curve.flag = id % 2;
                EXPECT_EQ(w.OpenAssembly(kSxfAssemblyCurve, &curve), id);
                EXPECT_TRUE(w.WriteFeature(Make(arc)));
            }
            // A circle is no member of a composite curve.
            auto circle = Zeroed<Circle_StructDF>();
            // Refused, but the curve stays intact: it is read back with its arc alone. The same
            // circle is accepted in the figure and on the sheet.
            EXPECT_FALSE(w.WriteFeature(Make(circle)));
            auto figure = Zeroed<Sfigorg_StructDF>();
            SetName(figure.name, "F");
            figure.flag = 3;
            EXPECT_EQ(w.OpenAssembly(kSxfAssemblyFigure, &figure), 0);
            EXPECT_TRUE(w.WriteFeature(Make(circle)));
            OpenSheet(w);
            EXPECT_TRUE(w.WriteFeature(Make(circle)));
            // Nothing opens after the sheet: its members would be no one's.
            EXPECT_LT(w.OpenAssembly(kSxfAssemblyFigure, &figure), 0);
            // The refused opening has left nothing open, so this circle does not fall back into
            // the sheet; it is counted as stray.
            EXPECT_FALSE(w.WriteFeature(Make(circle)));
            EXPECT_LT(w.OpenAssembly(9, &figure), 0);
        },
        &counts);
    // The three are the circle in the curve, the figure after the sheet and the assembly type 9.
    // The circle after the refused figure is counted apart, as stray.
    EXPECT_EQ(counts.refusedRecords, 3);
    EXPECT_EQ(counts.strayFeatures, 1);
    const std::vector<std::string> expected = {
        "pre_defined_colour_feature",  "pre_defined_font_feature",    "width_feature",
        "text_font_feature",           "arc_feature",                 "composite_curve_org_feature",
        "arc_feature",                 "composite_curve_org_feature", "arc_feature",
        "composite_curve_org_feature", "circle_feature",              "sfig_org_feature",
        "circle_feature",              "drawing_sheet_feature",       "layer_feature"};
    EXPECT_EQ(RecordNames(text), expected);

    const Drawing d = ReadBack(text);
    ASSERT_EQ(d.assemblies.size(), 5u);
    // Curves are numbered by position on reading, since the record holds no number; this has to
    // agree with the numbers OpenAssembly returned.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.assemblies[i].type, kSxfAssemblyCurve);
        EXPECT_EQ(d.assemblies[i].curveId, i + 1);
        const int32_t flag = d.assemblies[i].curve.flag;
        EXPECT_EQ(flag, (i + 1) % 2);
        EXPECT_EQ(d.assemblies[i].features.size(), 1u);
    }
    EXPECT_EQ(d.assemblies[3].type, kSxfAssemblyFigure);
    EXPECT_EQ(d.assemblies[4].type, kSxfAssemblySheet);
    EXPECT_EQ(d.assemblies[4].features.size(), 1u);

    // A figure left open is closed at the end, before the layers.
    const std::string open = WriteSfc([](FormWriter& w) {
        // Also shows that a table entry can be declared while an assembly is open, and that the
        // layer still comes after the closing record.
        auto figure = Zeroed<Sfigorg_StructDF>();
        EXPECT_EQ(w.OpenAssembly(kSxfAssemblyFigure, &figure), 0);
        auto layer = Zeroed<Layer_StructDF>();
        EXPECT_EQ(w.WriteTable(kSxfTableLayer, &layer), 1);
    });
    EXPECT_EQ(RecordNames(open), (std::vector<std::string>{"sfig_org_feature", "layer_feature"}));
}

// ---- Reading files of other writers ------------------------------------------

const char kHeader[] =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n"
    "        '2;1');\r\nFILE_NAME('x.sfc','2024-4-1T9:5:0',('\\X2\\4F5C8005\\X0\\'),(''),"
    "'OTHER_LIB$$3.1','OTHER CAD','');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
    "ENDSEC;\r\nDATA;\r\n";
// Starts with a line break, so it can follow the header or a record directly.
const char kTrailer[] = "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";

// Puts a record between its markers, each on a line of its own. The close does not follow from the
// open, so a caller who changes one passes both.
std::string Rec(const std::string& body, const char* open = "/*SXF",
                const char* close = "SXF*/") {
    return std::string("\r\n") + open + "\r\n" + body + "\r\n" + close + "\r\n";
}

// Makes n shown layers, L1 to Ln, with instance numbers from #1001, clear of the small ones the
// tests use. The tests put them after the sheet, as the writer does, so that codes are used before
// their layers are read.
std::string Layers(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        out += Rec("#" + std::to_string(1000 + i) + " = layer_feature(\\'L" + std::to_string(i) +
                   "\\','1')");
    }
    return out;
}

// For texts put together by hand, damaged ones included: bad records are counted, and the read as
// a whole must still succeed.
Drawing ReadText(const std::string& text) {
    const Document doc = ReadSxfText(text);
    Drawing d;
    std::string reason;
    EXPECT_TRUE(ReadSfcDrawing(doc, &d, &reason)) << reason;
    return d;
}

TEST(SxfSfcRead, TheFormatsExamplesReadWithTheirCodes) {
    // Features use layers up to 9, so nine are declared below; with fewer the layer codes would be
    // read as 0.
    const std::string text =
        kHeader + Rec("#10 = pre_defined_colour_feature(\\'red\\')") +
        Rec("#20 = pre_defined_colour_feature(\\'white\\')") +
        Rec("#30 = pre_defined_font_feature(\\'continuous\\')") +
        Rec("#40 = width_feature('0.130000')") + Rec("#50 = width_feature('0.500000')") +
        Rec("#55 = width_feature('0.250000')") +
        Rec("#60 = text_font_feature(\\'font\\')") +
        Rec("#130 = arc_feature('6','2','1','3','250.000000','120.000000','3.000000','0',"
            "'180.000000000000','270.000000000000')") +
        // Any marker around any feature; a record wrapped inside a string.
        Rec("#140 = text_string_feature('9','8','1',\\'表\r\n示\\','100.000000','200.000000',\r\n"
            "'10.000000','40.000000','0.000000','0.00000000000000','0.00000000000000','2','1')",
            "/*SXF3.1", "SXF3.1*/") +
        Rec("#150 = label_feature('9','8','1','1','2','(100.000000,140.000000)','(50.000000,"
            "80.000000)','9','0.26666666666666','1','1',\\'D13\\','142.000000','82.000000',"
            "'5.000000','15.000000','0.000000','0.00000000000000','0.00000000000000','1','1')") +
        Rec("#160 = fill_area_style_hatching_feature('6','2','(2,1,5,0.000000,0.000000,3.000000,"
            "45.0000000000000)','(2,1,5,0.000000,0.000000,3.000000,135.000000000000)','2','1',"
            "'(3)')") +
        Rec("#170 = sfig_locate_feature('0',\\'部分図-1\\','0.000000','0.000000',"
            "'0.00000000000000','0.10000000000000','0.10000000000000')") +
        // Short text blocks: nothing after a flag of 0.
        Rec("#180 = radius_dim_feature('1','2','1','3','0.000000','0.000000','10.000000',"
            "'0.000000','6','1','10.000000','0.000000','1.00000000000000','0')") +
        Rec("#190 = label_feature('1','2','1','3','2','(0.000000,1.000000)','(0.000000,1.000000)',"
            "'9','1.00000000000000','0')") +
        // Colour 5 was never declared.
        Rec("#200 = circle_feature('1','5','1','3','0.000000','0.000000','1.000000')") +
        Rec("#210 = drawing_sheet_feature(\\'一般図\\','3','1','420','297')") + Layers(9) +
        kTrailer;
    const Drawing d = ReadText(text);
    ExpectNoLosses(d.counts);
    EXPECT_EQ(d.author, "作者");
    EXPECT_EQ(d.fileVersion, "3.1");
    EXPECT_EQ(d.originatingSystem, "OTHER CAD");
    ASSERT_EQ(d.tables[kSxfTableLayer].size(), 9u);
    // The entries keep the order of the file while their codes follow from the values: 0.13, 0.5
    // and 0.25 give 1, 5 and 3.
    EXPECT_EQ(d.tables[kSxfTableWidth][0].code, 1);
    EXPECT_EQ(d.tables[kSxfTableWidth][1].code, 5);
    EXPECT_EQ(d.tables[kSxfTableWidth][2].code, 3);
    EXPECT_EQ(d.tables[kSxfTablePredefinedColour][1].code, 8);
    ASSERT_EQ(d.assemblies.size(), 1u);
    const std::vector<Feature>& f = d.assemblies[0].features;
    // Records #130 to #200, in order; the sheet that closes them is the assembly and not a member.
    ASSERT_EQ(f.size(), 8u);

    const auto& arc = RecordAs<Arc_StructDF>(f[0].record);
    EXPECT_EQ(arc.layer, 6);
    EXPECT_EQ(arc.line_width, 3);
    EXPECT_EQ(arc.radius, 3.0);
    EXPECT_EQ(arc.start_angle, 180.0);
    EXPECT_EQ(arc.end_angle, 270.0);

    // The record has a line break between the two characters. It belongs to the wrapping and not
    // to the text, so the string is read without it.
    const auto& t = RecordAs<Text_StructDF>(f[1].record);
    EXPECT_STREQ(t.str, "表示");  // 表 ends in 0x5C, no escape
    EXPECT_EQ(t.layer, 9);
    EXPECT_EQ(t.color, 8);
    EXPECT_EQ(t.font, 1);
    EXPECT_EQ(t.width, 40.0);
    EXPECT_EQ(t.b_pnt, 2);
    EXPECT_EQ(t.direct, 1);

    const auto& label = RecordAs<Label_StructDF>(f[2].record);
    EXPECT_EQ(label.vertex_number, 2);
    EXPECT_EQ(f[2].x, (std::vector<double>{100, 140}));
    EXPECT_EQ(f[2].y, (std::vector<double>{50, 80}));
    EXPECT_EQ(label.line_width, 1);
    EXPECT_EQ(label.arr_code, 9);
    EXPECT_DOUBLE_EQ(label.arr_r, 0.26666666666666);
    EXPECT_STREQ(label.text.str, "D13");
    EXPECT_EQ(label.text.height, 5.0);

    const auto& h = RecordAs<Fill_area_style_hatching_StructDF>(f[3].record);
    EXPECT_EQ(h.hatch_number, 2);
    EXPECT_EQ(h.hatch_line_width[0], 5);
    EXPECT_EQ(h.hatch_spacing[1], 3.0);
    EXPECT_EQ(h.hatch_angle[0], 45.0);
    EXPECT_EQ(h.hatch_angle[1], 135.0);
    EXPECT_EQ(h.out_id, 2);
    EXPECT_EQ(f[3].holes, (std::vector<int32_t>{3}));

    // Its layer is 0 in the file, which is accepted as it stands and counts as no loss.
    const Sfigloc_StructDF place = RecordAs<Sfigloc_StructDF>(f[4].record);
    const double ratio = place.ratio_x;
    const int32_t layer = place.layer;
    EXPECT_EQ(ratio, 0.1);
    EXPECT_EQ(layer, 0);
    EXPECT_STREQ(place.name, "部分図-1");

    // The record ends at the text flag 0. The fields of the block that are not there have to be
    // zero and the string empty.
    const auto& radius = RecordAs<RadiusDim_StructDF>(f[5].record);
    EXPECT_EQ(radius.arrow.x, 10.0);
    EXPECT_EQ(radius.text.flag, 0);
    EXPECT_EQ(radius.text.font, 0);
    EXPECT_STREQ(radius.text.str, "");
    EXPECT_EQ(RecordAs<Label_StructDF>(f[6].record).text.flag, 0);

    // The undeclared 5 becomes 0 without the feature being refused, and ExpectNoLosses above shows
    // that it is not counted either.
    EXPECT_EQ(RecordAs<Circle_StructDF>(f[7].record).color, 0);
}

TEST(SxfSfcRead, DamagedRecordsAreSkippedCountedOrRefused) {
    // A single argument with 70 nested parentheses, deeper than the parser accepts. Such a record
    // has to end as damaged instead of driving the parser ever deeper.
    std::string deep = "'";
    for (int i = 0; i < 70; ++i) deep += "(";
    deep += "0";
    for (int i = 0; i < 70; ++i) deep += ")";
    deep += "'";
    // 300 bytes against a limit of 256, so the text is cut while its feature is kept.
    const std::string longText(300, 'a');
    const std::string text =
        kHeader + Rec("#10 = width_feature('abc')") +  // an entry that cannot be read
        Rec("#20 line_feature('0','0','0','0','0.000000','0.000000','1.000000','1.000000')") +
        Rec("#30 = polyline_feature('0','0','0','0','1'," + deep + ",'(0.000000)')") +
        Rec("#40 = mystery_feature('1')") +
        Rec("#50 = clothoid_feature('0','0','0','0','0.000000','0.000000','1.000000','0',"
            "'0.00000000000000','0.000000','1.000000')") +
        Rec("#60 = curve_dim_feature('0')") + Rec("#70 = externally_defined_symbol_feature('0')") +
        Rec("#80 = text_string_feature('0','0','0',\\'never closed,'0.000000')") +
        Rec("#90 = polyline_feature('0','0','0','0','999999999','(0.000000,1.000000)',"
            "'(0.000000,1.000000)')") +
        Rec("#100 = polyline_feature('0','0','0','0','-1','()','()')") +
        Rec("#110 = line_feature('0','0','0','0','nan','0.000000','1.000000','1.000000')") +
        Rec("#120 = line_feature('0','0','0','0','0.000000','0.000000','1.000000')") +
        Rec("#130 = line_feature('0','0','0','0','0.000000','0.000000','1.000000','1.000000',"
            "'1')") +
        Rec("#140 = line_feature('99999999999','0','0','0','0.000000','0.000000','1.000000',"
            "'1.000000')") +
        Rec("#150 = fill_area_style_hatching_feature('0','5','1','0','()')") +
        Rec("#160 = radius_dim_feature('1','2','1','3','0.000000','0.000000','10.000000',"
            "'0.000000','6','1','10.000000','0.000000','1.00000000000000','1')") +
        // Values past a count are left; a text over 256 bytes is cut.
        Rec("#170 = polyline_feature('0','0','0','0','1','(5.000000,6.000000)','(7.000000,"
            "8.000000)')") +
        Rec("#180 = text_string_feature('0','0','0',\\'" + longText +
            "\\','0.000000','0.000000','1.000000','1.000000','0.000000','0.00000000000000',"
            "'0.00000000000000','1','1')") +
        Rec("#190 = drawing_sheet_feature(\\'s\\','9','1','100','100')") +
        Rec("#200 = line_feature('0','0','0','0','0.000000','0.000000','1.000000','1.000000')") +
        "\r\n/*SXF\r\n#210 = line_feature('0','0',";
    const Drawing d = ReadText(text);
    EXPECT_EQ(d.counts.damagedRecords, 4);  // no "=", too deep, unterminated, cut off
    EXPECT_EQ(d.counts.unknownFeatures, 1);
    EXPECT_EQ(d.counts.unsupportedFeatures, 3);
    // These are #90 to #160: a count far beyond the values given, a negative count, nan, one
    // argument too few, one too many, a layer that does not fit 32 bits, five hatch sets announced
    // with none given, and a text flag of 1 with no text after it.
    EXPECT_EQ(d.counts.refusedFeatures, 8);
    EXPECT_EQ(d.counts.droppedEntries, 1);
    EXPECT_EQ(d.counts.cutStrings, 1);
    // The line #200 comes after the sheet, and no closing record follows to take it.
    EXPECT_EQ(d.counts.strayFeatures, 1);
    ASSERT_EQ(d.assemblies.size(), 1u);
    const std::vector<Feature>& f = d.assemblies[0].features;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(RecordAs<Polyline_StructDF>(f[0].record).number, 1);
    // The count of 1 decides, so from (5,6) and (7,8) only the first values remain.
    EXPECT_EQ(f[0].x, std::vector<double>{5});
    EXPECT_EQ(f[0].y, std::vector<double>{7});
    EXPECT_EQ(std::strlen(RecordAs<Text_StructDF>(f[1].record).str), kSxfMaxStringBytes);
    EXPECT_TRUE(d.tables[kSxfTableWidth].empty());
}

TEST(SxfSfcRead, CodesBeyondTheTablesCapacitiesBecomeZero) {
    // The two lines sit on both sides of the limit of 256 layers. 257 is a valid number, so the
    // feature stays and its code becomes 0; a number that does not fit 32 bits gets the feature
    // refused instead.
    std::string text = kHeader;
    text += Rec("#10 = line_feature('257','0','0','0','0.000000','0.000000','1.000000',"
                "'1.000000')");
    text += Rec("#20 = line_feature('256','0','0','0','0.000000','0.000000','1.000000',"
                "'1.000000')");
    text += Rec("#30 = drawing_sheet_feature(\\'s\\','9','1','100','100')");
    // One layer more than the table holds: the last is dropped and counted, and the 256 before it
    // stay.
    text += Layers(257) + kTrailer;
    const Drawing d = ReadText(text);
    EXPECT_EQ(d.tables[kSxfTableLayer].size(), 256u);
    EXPECT_EQ(d.counts.droppedEntries, 1);
    ASSERT_EQ(d.assemblies.size(), 1u);
    EXPECT_EQ(RecordAs<Line_StructDF>(d.assemblies[0].features[0].record).layer, 0);
    EXPECT_EQ(RecordAs<Line_StructDF>(d.assemblies[0].features[1].record).layer, 256);

    // A closing record that cannot be read takes its members with it; a
    // refused curve keeps its number.
    const std::string line =
        "line_feature('0','0','0','0','0.000000','0.000000','1.000000','1.000000')";
    const std::string arc =
        "arc_feature('0','0','0','0','0.000000','0.000000','1.000000','0','0.00000000000000',"
        "'90.0000000000000')";
    const Drawing lost = ReadText(
        kHeader + Rec("#10 = " + arc) + Rec("#20 = composite_curve_org_feature('0','0','0')") +
        Rec("#30 = " + arc) + Rec("#40 = composite_curve_org_feature('0','0','0','1')") +
        Rec("#50 = " + line) + Rec("#60 = " + line) +
        Rec("#70 = drawing_sheet_feature(\\'s\\','x','1','100','100')") + kTrailer);
    // The first curve has three arguments where the second has four, and the sheet has x for its
    // type. Their members are the strays: one arc and two lines.
    EXPECT_EQ(lost.counts.refusedFeatures, 2);
    EXPECT_EQ(lost.counts.strayFeatures, 3);
    ASSERT_EQ(lost.assemblies.size(), 1u);
    // The refused curve still uses up number 1, so the numbers of the curves after it do not
    // shift.
    EXPECT_EQ(lost.assemblies[0].curveId, 2);

    // A file of no feature records is none of this form.
    Drawing none;
    std::string reason;
    // With no records at all the result is false and a reason, not an empty drawing. One header
    // array has to become a std::string first, as two char arrays cannot be added.
    EXPECT_FALSE(ReadSfcDrawing(ReadSxfText(std::string(kHeader) + kTrailer), &none, &reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace sxf_sfc_form_test
}  // namespace sxfcommon
