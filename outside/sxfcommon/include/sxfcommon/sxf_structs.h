// The records the SXF common library hands across its API: one per table
// type (1-7), one per assembly type (1 sheet, 2 composite figure,
// 3 composite curve) and one per feature name that `SXFread_next_feature`
// returns or `SXFwrite_next_feature` takes.
//
// - Codes (layer, colour, line type, width, font) are the table codes of
//   sxf_codes.h; 0 means none.
// - Lengths and coordinates are millimetres, angles degrees (the P21 form
//   converts its radians at the border), all as doubles.
// - Names and texts are zero-ended CP932 bytes in 257 bytes: a string of a
//   file holds at most 256 bytes.
// - A list of a feature (vertices, hole curve ids) is a count and a pointer
//   to that many values. The library allocates the lists of the records it
//   hands out with new[] and frees them in `SXFdelete_feature`; a record the
//   program writes keeps its own lists.
// - The converter files four records whole in its work files, so those are
//   packed to the sizes it copies and checked here: the placement (301), the
//   composite figure (261), the composite curve (16) and the attribute
//   (2,325). The others are plain structs.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of a name or text with its terminator.
constexpr int kSxfStringBytes = 257;
// The longest string a record or a file holds, in CP932 bytes.
constexpr size_t kSxfMaxStringBytes = kSxfStringBytes - 1;

// Pitches of a user-defined line type: at most 8 (dash, gap, ...).
constexpr int kSxfMaxPitches = 8;

// Line sets of a hatching: 1 to 4.
constexpr int kSxfMaxHatchSets = 4;

// ---- Tables (types 1-7) ----

// Type 1: `layer_feature`.
struct Layer_StructDF {
    char name[kSxfStringBytes];
    int32_t lflag;  // 1 shown, 0 hidden
};

// Type 2: `pre_defined_colour_feature`; the name fixes the code.
struct Predefined_Colour_StructDF {
    char name[kSxfStringBytes];
};

// Type 3: `user_defined_colour_feature`, components 0-255.
struct Userdefined_Colour_StructDF {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Type 4: `pre_defined_font_feature`; "font" is a line type here.
struct Predefined_Font_StructDF {
    char name[kSxfStringBytes];
};

// Type 5: `user_defined_font_feature`: `segment` pitches, dash and gap in
// turn.
struct Userdefined_Font_StructDF {
    char name[kSxfStringBytes];
    int32_t segment;
    double pitch[kSxfMaxPitches];
};

// Type 6: `width_feature`, in millimetres.
struct Line_Width_StructDF {
    double width;
};

// Type 7: `text_font_feature`.
struct Text_Font_StructDF {
    char name[kSxfStringBytes];
};

// ---- Assemblies (types 1-3) ----

// Type 1: `drawing_sheet_feature`. x and y are the paper's size in mm as
// the file holds them (y before x for a portrait sheet).
struct Sheet_StructDF {
    char name[kSxfStringBytes];
    int32_t type;    // 0-4 A0-A4, 9 free size
    int32_t orient;  // 1 landscape, 0 portrait
    int32_t x;
    int32_t y;
};

#pragma pack(push, 1)

// Type 2: `sfig_org_feature`.
struct Sfigorg_StructDF {
    char name[kSxfStringBytes];
    int32_t flag;  // kind 1-4: partial drawing, surveyed partial, group, part
};

// Type 3: `composite_curve_org_feature`; the curve's members carry 0 codes.
struct Ccurve_Org_StructDF {
    int32_t color;
    int32_t type;
    int32_t line_width;
    int32_t flag;  // 1 boundary shown, 0 hidden
};

// "SFIG_LOCATE": `sfig_locate_feature`, a composite figure placed by name.
struct Sfigloc_StructDF {
    int32_t layer;
    char name[kSxfStringBytes];
    double x;
    double y;
    double angle;
    double ratio_x;
    double ratio_y;
};

// "ATTRIBUTE": `drawing_attribute_feature`, the title block.
struct Attribute_StructDF {
    char p_name[kSxfStringBytes];    // project
    char c_name[kSxfStringBytes];    // contract
    char c_type[kSxfStringBytes];    // contract type
    char d_title[kSxfStringBytes];   // drawing title
    char d_number[kSxfStringBytes];  // drawing number
    char d_type[kSxfStringBytes];    // drawing type
    char d_scale[kSxfStringBytes];   // drawing scale
    int32_t d_year;
    int32_t d_month;
    int32_t d_day;
    char c_contractor[kSxfStringBytes];
    char c_owner[kSxfStringBytes];
};

#pragma pack(pop)

static_assert(sizeof(Sfigorg_StructDF) == 261);
static_assert(offsetof(Sfigorg_StructDF, flag) == 257);
static_assert(sizeof(Ccurve_Org_StructDF) == 16);
static_assert(sizeof(Sfigloc_StructDF) == 301);
static_assert(offsetof(Sfigloc_StructDF, name) == 4);
static_assert(offsetof(Sfigloc_StructDF, x) == 261);
static_assert(offsetof(Sfigloc_StructDF, y) == 269);
static_assert(offsetof(Sfigloc_StructDF, angle) == 277);
static_assert(offsetof(Sfigloc_StructDF, ratio_x) == 285);
static_assert(offsetof(Sfigloc_StructDF, ratio_y) == 293);
static_assert(sizeof(Attribute_StructDF) == 2325);
static_assert(offsetof(Attribute_StructDF, d_scale) == 1542);
static_assert(offsetof(Attribute_StructDF, d_year) == 1799);
static_assert(offsetof(Attribute_StructDF, d_month) == 1803);
static_assert(offsetof(Attribute_StructDF, d_day) == 1807);
static_assert(offsetof(Attribute_StructDF, c_contractor) == 1811);
static_assert(offsetof(Attribute_StructDF, c_owner) == 2068);

// ---- Geometry ----

// "POINT_MARKER": marker codes 1-7 (asterisk ... x).
struct Point_Marker_StructDF {
    int32_t layer;
    int32_t color;
    double start_x;
    double start_y;
    int32_t marker_code;
    double rotate_angle;
    double scale;
};

// "LINE".
struct Line_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double start_x;
    double start_y;
    double end_x;
    double end_y;
};

// "POLYLINE": `number` vertices in x[] and y[].
struct Polyline_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    int32_t number;
    double* x;
    double* y;
};

// "CIRCLE".
struct Circle_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double center_x;
    double center_y;
    double radius;
};

// "ARC": direction 0 counter-clockwise, 1 clockwise.
struct Arc_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double center_x;
    double center_y;
    double radius;
    int32_t direction;
    double start_angle;
    double end_angle;
};

// "ELLIPSE".
struct Ellipse_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double center_x;
    double center_y;
    double radius_x;
    double radius_y;
    double rotation_angle;
};

// "ELLIPSE_ARC": direction as the arc's.
struct Ellipse_Arc_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double center_x;
    double center_y;
    double radius_x;
    double radius_y;
    int32_t direction;
    double rotation_angle;
    double start_angle;
    double end_angle;
};

// "SPLINE": open_close 1 open, 0 closed; `number` points in x[] and y[].
struct Spline_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    int32_t open_close;
    int32_t number;
    double* x;
    double* y;
};

// ---- Text ----

// "TEXT": the anchor (text_x, text_y) is the point b_pnt (1-9, bottom-left
// to top-right, row by row) of the text's box; height and width are the
// whole box's, spc the spacing between characters.
struct Text_StructDF {
    int32_t layer;
    int32_t color;
    int32_t font;
    char str[kSxfStringBytes];
    double text_x;
    double text_y;
    double height;
    double width;
    double spc;
    double angle;
    double slant;
    int32_t b_pnt;
    int32_t direct;  // 1 horizontal, 2 vertical
};

// ---- Blocks shared by dimensions and leaders ----

// An extension line: base point (x0, y0), then start and end.
struct Sxf_Projection_Line {
    int32_t flag;  // 1 drawn, 0 not drawn
    double x0;
    double y0;
    double x1;
    double y1;
    double x2;
    double y2;
};

// An arrow of a dimension.
struct Sxf_Dim_Arrow {
    int32_t code1;  // arrow symbol 1-11
    int32_t code2;  // 0 none, 1 outward, 2 inward
    double x;
    double y;
    double r;       // arrow scale
};

// The text block of a dimension, label or balloon: the fields of
// `Text_StructDF` from its font on, after a flag.
struct Sxf_Dim_Text {
    int32_t flag;  // 1 text present, 0 none
    int32_t font;
    char str[kSxfStringBytes];
    double text_x;
    double text_y;
    double height;
    double width;
    double spc;
    double angle;
    double slant;
    int32_t b_pnt;
    int32_t direct;
};

// ---- Dimensions ----

// "LINEAR_DIMENSION".
struct LinearDim_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double sun_x1;
    double sun_y1;
    double sun_x2;
    double sun_y2;
    Sxf_Projection_Line projection[2];
    Sxf_Dim_Arrow arrow[2];
    Sxf_Dim_Text text;
};

// "ANGULAR_DIMENSION": the dimension arc about (sun_x, sun_y).
struct AngularDim_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double sun_x;
    double sun_y;
    double sun_radius;
    double sun_angle0;
    double sun_angle1;
    Sxf_Projection_Line projection[2];
    Sxf_Dim_Arrow arrow[2];
    Sxf_Dim_Text text;
};

// "RADIUS_DIMENSION".
struct RadiusDim_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double sun_x1;
    double sun_y1;
    double sun_x2;
    double sun_y2;
    Sxf_Dim_Arrow arrow;
    Sxf_Dim_Text text;
};

// "DIAMETER_DIMENSION".
struct DiameterDim_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    double sun_x1;
    double sun_y1;
    double sun_x2;
    double sun_y2;
    Sxf_Dim_Arrow arrow[2];
    Sxf_Dim_Text text;
};

// ---- Leaders ----

// "LABEL": the leader's `vertex_number` vertices in x[] and y[], its arrow
// at the first.
struct Label_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    int32_t vertex_number;
    double* vertex_x;
    double* vertex_y;
    int32_t arr_code;
    double arr_r;
    Sxf_Dim_Text text;
};

// "BALLOON": a label ending in a circle.
struct Balloon_StructDF {
    int32_t layer;
    int32_t color;
    int32_t type;
    int32_t line_width;
    int32_t vertex_number;
    double* vertex_x;
    double* vertex_y;
    double center_x;
    double center_y;
    double radius;
    int32_t arr_code;
    double arr_r;
    Sxf_Dim_Text text;
};

// ---- Hatches ----
//
// A hatch names composite curves by their ids (1, 2, ... in file order):
// out_id the outer boundary, `number` holes in in_id[].

// "EXTERNALLY_DEFINED_HATCH".
struct Externally_Defined_Hatch_StructDF {
    int32_t layer;
    char name[kSxfStringBytes];
    int32_t out_id;
    int32_t number;
    int32_t* in_id;
};

// "FILL_AREA_STYLE_COLOUR".
struct Fill_area_style_colour_StructDF {
    int32_t layer;
    int32_t color;
    int32_t out_id;
    int32_t number;
    int32_t* in_id;
};

// "FILL_AREA_STYLE_HATCHING": hatch_number line sets (1-4), set i in
// element i of each array.
struct Fill_area_style_hatching_StructDF {
    int32_t layer;
    int32_t hatch_number;
    int32_t hatch_color[kSxfMaxHatchSets];
    int32_t hatch_type[kSxfMaxHatchSets];
    int32_t hatch_line_width[kSxfMaxHatchSets];
    double hatch_start_x[kSxfMaxHatchSets];
    double hatch_start_y[kSxfMaxHatchSets];
    double hatch_spacing[kSxfMaxHatchSets];
    double hatch_angle[kSxfMaxHatchSets];
    int32_t out_id;
    int32_t number;
    int32_t* in_id;
};

// "FILL_AREA_STYLE_TILES".
struct Fill_area_style_tiles_Struct {
    int32_t layer;
    char name[kSxfStringBytes];
    int32_t hatch_color;
    double hatch_pattern_x;
    double hatch_pattern_y;
    double hatch_pattern_vector1;
    double hatch_pattern_vector1_angle;
    double hatch_pattern_vector2;
    double hatch_pattern_vector2_angle;
    double hatch_pattern_scale_x;
    double hatch_pattern_scale_y;
    double hatch_pattern_angle;
    int32_t out_id;
    int32_t number;
    int32_t* in_id;
};

// ---- Lists ----
//
// Free the lists of a record and leave it with none: what `SXFdelete_feature`
// does to the records the library handed out.

inline void SxfFreeLists(Polyline_StructDF& r) {
    delete[] r.x;
    delete[] r.y;
    r.x = r.y = nullptr;
    r.number = 0;
}

inline void SxfFreeLists(Spline_StructDF& r) {
    delete[] r.x;
    delete[] r.y;
    r.x = r.y = nullptr;
    r.number = 0;
}

inline void SxfFreeLists(Label_StructDF& r) {
    delete[] r.vertex_x;
    delete[] r.vertex_y;
    r.vertex_x = r.vertex_y = nullptr;
    r.vertex_number = 0;
}

inline void SxfFreeLists(Balloon_StructDF& r) {
    delete[] r.vertex_x;
    delete[] r.vertex_y;
    r.vertex_x = r.vertex_y = nullptr;
    r.vertex_number = 0;
}

template <typename Hatch>
inline void SxfFreeHoleList(Hatch& r) {
    delete[] r.in_id;
    r.in_id = nullptr;
    r.number = 0;
}

inline void SxfFreeLists(Externally_Defined_Hatch_StructDF& r) { SxfFreeHoleList(r); }
inline void SxfFreeLists(Fill_area_style_colour_StructDF& r) { SxfFreeHoleList(r); }
inline void SxfFreeLists(Fill_area_style_hatching_StructDF& r) { SxfFreeHoleList(r); }
inline void SxfFreeLists(Fill_area_style_tiles_Struct& r) { SxfFreeHoleList(r); }

// ---- Record names ----

enum class SxfRecordClass { kTable, kAssembly, kFeature };

// One SFC record kind: its record name, its argument count (0 when it
// varies: a hatching has 5 + its line sets), the SXF version that brought
// it (20, 30, 31), and for a feature the name the API exchanges it by.
// `taken` is false for the features the library reads only to skip and
// count.
struct SxfRecordKind {
    SxfRecordClass cls;
    int type;  // table or assembly type; 0 for a feature
    const char* sfcName;
    const char* apiName;
    int arguments;
    int version;
    bool taken;
};

inline constexpr SxfRecordKind kSxfRecordKinds[] = {
    {SxfRecordClass::kTable, 1, "layer_feature", "", 2, 20, true},
    {SxfRecordClass::kTable, 2, "pre_defined_colour_feature", "", 1, 20, true},
    {SxfRecordClass::kTable, 3, "user_defined_colour_feature", "", 3, 20, true},
    {SxfRecordClass::kTable, 4, "pre_defined_font_feature", "", 1, 20, true},
    {SxfRecordClass::kTable, 5, "user_defined_font_feature", "", 3, 20, true},
    {SxfRecordClass::kTable, 6, "width_feature", "", 1, 20, true},
    {SxfRecordClass::kTable, 7, "text_font_feature", "", 1, 20, true},
    {SxfRecordClass::kAssembly, 1, "drawing_sheet_feature", "", 5, 20, true},
    {SxfRecordClass::kAssembly, 2, "sfig_org_feature", "", 2, 20, true},
    {SxfRecordClass::kAssembly, 3, "composite_curve_org_feature", "", 4, 20, true},
    {SxfRecordClass::kFeature, 0, "point_marker_feature", "POINT_MARKER", 7, 20, true},
    {SxfRecordClass::kFeature, 0, "line_feature", "LINE", 8, 20, true},
    {SxfRecordClass::kFeature, 0, "polyline_feature", "POLYLINE", 7, 20, true},
    {SxfRecordClass::kFeature, 0, "circle_feature", "CIRCLE", 7, 20, true},
    {SxfRecordClass::kFeature, 0, "arc_feature", "ARC", 10, 20, true},
    {SxfRecordClass::kFeature, 0, "ellipse_feature", "ELLIPSE", 9, 20, true},
    {SxfRecordClass::kFeature, 0, "ellipse_arc_feature", "ELLIPSE_ARC", 12, 20, true},
    {SxfRecordClass::kFeature, 0, "spline_feature", "SPLINE", 8, 20, true},
    {SxfRecordClass::kFeature, 0, "clothoid_feature", "CLOTHOID", 11, 31, false},
    {SxfRecordClass::kFeature, 0, "text_string_feature", "TEXT", 13, 20, true},
    {SxfRecordClass::kFeature, 0, "sfig_locate_feature", "SFIG_LOCATE", 7, 20, true},
    {SxfRecordClass::kFeature, 0, "externally_defined_symbol_feature",
     "EXTERNALLY_DEFINED_SYMBOL", 8, 20, false},
    {SxfRecordClass::kFeature, 0, "drawing_attribute_feature", "ATTRIBUTE", 12, 30, true},
    {SxfRecordClass::kFeature, 0, "linear_dim_feature", "LINEAR_DIMENSION", 44, 20, true},
    {SxfRecordClass::kFeature, 0, "angular_dim_feature", "ANGULAR_DIMENSION", 45, 20, true},
    {SxfRecordClass::kFeature, 0, "curve_dim_feature", "CURVE_DIMENSION", 45, 31, false},
    {SxfRecordClass::kFeature, 0, "radius_dim_feature", "RADIUS_DIMENSION", 25, 20, true},
    {SxfRecordClass::kFeature, 0, "diameter_dim_feature", "DIAMETER_DIMENSION", 30, 20, true},
    {SxfRecordClass::kFeature, 0, "label_feature", "LABEL", 21, 20, true},
    {SxfRecordClass::kFeature, 0, "balloon_feature", "BALLOON", 24, 20, true},
    {SxfRecordClass::kFeature, 0, "externally_defined_hatch_feature",
     "EXTERNALLY_DEFINED_HATCH", 5, 20, true},
    {SxfRecordClass::kFeature, 0, "fill_area_style_colour_feature", "FILL_AREA_STYLE_COLOUR", 5,
     20, true},
    {SxfRecordClass::kFeature, 0, "fill_area_style_hatching_feature",
     "FILL_AREA_STYLE_HATCHING", 0, 20, true},
    {SxfRecordClass::kFeature, 0, "fill_area_style_tiles_feature", "FILL_AREA_STYLE_TILES", 15,
     20, true},
};

// The kind of an SFC record name or of an API feature name; nullptr when
// the name is none of them. Names are exact.
const SxfRecordKind* SxfRecordKindOfSfcName(const char* sfcName);
const SxfRecordKind* SxfFeatureKindOfApiName(const char* apiName);
// The record of a table or assembly type; nullptr for any other.
const SxfRecordKind* SxfTableKind(int type);
const SxfRecordKind* SxfAssemblyKind(int type);
