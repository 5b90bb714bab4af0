// What the P21 form's writer and reader share with the files that write and
// read the annotations (dimensions, labels, balloons, the four hatches and
// the title block): the state of one file being written or read, and the
// helpers that put out and take back the small instance groups every
// template is made of.
//
// Writing: the form writer (sxf_p21_write.cpp) owns a P21WriteContext for
// the whole file. Tables fill the code maps as they are emitted; an open
// assembly points `items` at its item list. For an annotation kind the form
// writer calls WriteP21Annotation, which writes its instances through
// `out`, adds its occurrence with AddItem (the item list of the open
// assembly and the layer's list) and answers false for a feature it refuses
// (the form writer counts it).
//
// Reading: ReadP21Drawing (sxf_p21_read.cpp) first reads the tables, the
// layers, the INVISIBILITY list and the composite curves into a
// P21ReadContext, then walks the item lists of the figures and the sheet.
// An item it does not recognise itself goes to ReadP21Annotation; so does
// every instance named kP21TitleBlockAnchor, whose feature goes to the end
// of the sheet's features (the title block stands in no item list).
//
// Conventions both sides keep:
// - Lengths are written with 6 decimals (P21Args::Length), angles, ratios
//   and scales with 15 digits (P21Args::Angle); P21 angles are radians while
//   the records hold degrees: the helpers take and give degrees.
// - A code no table entry holds is written "$" where an instance is asked
//   for, and "$" reads back as code 0.
// - LENGTH_MEASURE_WITH_UNIT, COLOUR_RGB, DRAUGHTING_PRE_DEFINED_COLOUR,
//   DRAUGHTING_PRE_DEFINED_CURVE_FONT, CURVE_STYLE_FONT and
//   EXTERNALLY_DEFINED_TEXT_FONT instances are the tables, numbered in
//   instance order: annotations refer to them and never write them.
// - COMPOSITE_CURVE instances are the composite curves (assembly 3), 1, 2, ...
//   in instance order; a hatch's ANNOTATION_FILL_AREA refers to them.
// - Every reference is followed through Resolve with the depth of the walk,
//   so that a missing instance or a cycle refuses the feature, never loops.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sxfcommon/sxf_forms.h"
#include "sxfcommon/sxf_model.h"
#include "sxfcommon/sxf_structs.h"
#include "sxfcommon/sxf_text_out.h"
#include "sxfcommon/sxf_tokens.h"

namespace sxfcommon {

// The partial entity a reader takes the title block from.
inline constexpr char kP21TitleBlockAnchor[] = "CONTRACT";

// The layer the placements of layer 0 go into; read back as layer 0 and
// reported as no layer of the table.
inline constexpr char kP21DummyLayerName[] = "$$SXF_dummy_layer_for_subfigure";

// The fields of a text as P21 carries them: a Text_StructDF, or a
// dimension's, label's or balloon's Sxf_Dim_Text with the feature's colour.
// Angles in degrees, as in the records.
struct P21TextFields {
    int font = 0;    // text font code
    int colour = 0;  // colour code
    std::string str; // CP932
    double x = 0, y = 0;  // the SFC anchor point (before the shift)
    double height = 0, width = 0, spc = 0;
    double angle = 0, slant = 0;
    int b_pnt = 1;   // 1-9
    int direct = 1;  // 1 horizontal, 2 vertical
};

P21TextFields TextFieldsOf(const Text_StructDF& text);
P21TextFields TextFieldsOf(const Sxf_Dim_Text& text, int colour);
// Fills every field of `out` but its flag.
void TextFieldsTo(const P21TextFields& fields, Sxf_Dim_Text* out);
void TextFieldsTo(const P21TextFields& fields, Text_StructDF* out);

// An angle in degrees that the P21 form gave as a direction or in radians,
// rounded to the 15 significant digits the SFC form carries it with: the
// same drawing then reads alike from both forms, not a few units of the
// last place apart.
double SfcDegrees(double degrees);
// Adds the P21 real of an angle given in degrees to `a`: its radians,
// taken from the degrees as the SFC form has them, with the 17 significant
// digits that carry those degrees back whole ("3.1415926535897931").
// Fifteen would lose up to a few units of the degrees' last place. A value
// that is not finite fails `a` as Angle does.
P21Args& AddRadians(P21Args& a, double degrees);

// The shift from the SFC anchor point to the P21 baseline point for an
// anchor 1-9 and a height and angle (degrees): +h/2, -h/2 or -h along
// up = (-sin a, cos a). A vertical text is shifted the same way. Reading
// subtracts it.
void P21AnchorShift(int b_pnt, double height, double angleDegrees, double* dx, double* dy);
// "$$SXF_baseline left" ... and "baseline left" ...; b_pnt outside 1-9 as 1.
std::string P21AnchorName(int b_pnt);
std::string P21AlignmentName(int b_pnt);
// The anchor of a "$$SXF_..." name, 0 when it is none.
int P21AnchorOfName(std::string_view name);

// ---- Writing ----------------------------------------------------------------

class P21WriteContext {
public:
    explicit P21WriteContext(P21Writer* writer, WriteCounts* counts)
        : out(writer), counts(counts) {}

    P21Writer* out;
    WriteCounts* counts;
    int lengthUnit = 0;  // the length unit, #10

    // Table instances by the code features carry.
    std::map<int, int> colourByCode;
    std::map<int, int> fontByCode;      // line types, pre-defined and user
    std::map<int, int> widthByCode;
    std::map<int, int> textFontByCode;

    // The open assembly's item list; null while none is open (a composite
    // curve's members are no items either).
    std::vector<int>* items = nullptr;
    // Items by layer code - 1, and the items of layer 0 that need a layer
    // (placements).
    std::vector<std::vector<int>> layerItems;
    std::vector<int> dummyLayerItems;
    // Instances listed in the one INVISIBILITY written at the end: hidden
    // layers' assignments are added by the form writer, the occurrences of
    // hidden composite-curve boundaries as the curves close.
    std::vector<int> invisible;
    // The COMPOSITE_CURVE instance of each composite curve by id - 1.
    std::vector<int> compositeCurves;

    // The instance of a code, 0 when no entry holds it.
    int Colour(int code) const;
    int Font(int code) const;
    int Width(int code) const;
    int TextFont(int code) const;
    // EXTERNAL_SOURCE(IDENTIFIER('scadec')), written at its first use.
    int ExternalSource();

    // Each returns its instance number, 0 when nothing could be written (a
    // number not finite, a failed sink): the caller then refuses the feature.
    int Point(double x, double y);                    // CARTESIAN_POINT, 6 decimals
    int Direction(double dx, double dy);              // DIRECTION, 6 decimals
    int DirectionOfAngle(double degrees);             // DIRECTION (cos, sin), 15 digits
    // AXIS2_PLACEMENT_2D(' ',point,direction); a direction 0 is "$".
    int Placement(int point, int direction);
    int Placement(double x, double y, double degrees);
    // CURVE_STYLE(' ',line type,width,colour) of the three codes.
    int CurveStyle(int colour, int type, int width);
    // PRESENTATION_STYLE_ASSIGNMENT((#style)).
    int StyleAssignment(int style);
    // SYMBOL_STYLE(' ',SYMBOL_COLOUR(#colour)) of a colour code.
    int SymbolStyle(int colour);
    // The complex occurrence "(<parts> GEOMETRIC_REPRESENTATION_ITEM()
    // REPRESENTATION_ITEM('<name>') STYLED_ITEM((#assignment),#item))";
    // `parts` are whole partial entities ("ANNOTATION_OCCURRENCE()", ...).
    int Occurrence(std::vector<std::string> parts, std::string_view itemName, int assignment,
                   int item);
    // The styled curve of 7.3: CURVE_STYLE, its assignment and an
    // ANNOTATION_CURVE_OCCURRENCE (with ANNOTATION_OCCURRENCE and
    // DRAUGHTING_ANNOTATION_OCCURRENCE, and `extraParts` besides).
    int StyledCurve(int geometry, int colour, int type, int width,
                    std::string_view itemName = " ", std::vector<std::string> extraParts = {});
    // The text of 7.5 with its style and ANNOTATION_TEXT_OCCURRENCE: the
    // point shifted from the anchor, the literal named by its anchor, the
    // path .RIGHT. (.DOWN. for vertical text). `itemName` names the
    // occurrence ("dimension value" for a dimension's text).
    int TextOccurrence(const P21TextFields& text, std::string_view itemName = " ",
                       std::vector<std::string> extraParts = {});
    // DEFINED_SYMBOL(' ',#symbol,#target) with the symbol instance
    // `symbolEntity('<symbolName>')` (PRE_DEFINED_POINT_MARKER_SYMBOL,
    // PRE_DEFINED_TERMINATOR_SYMBOL) and SYMBOL_TARGET(' ',placement,sx,sy).
    int DefinedSymbol(std::string_view symbolEntity, std::string_view symbolName, double x,
                      double y, double degrees, double scaleX, double scaleY);

    // Adds an occurrence to the open assembly's items and to its layer's
    // list (layer 0: to no layer; `dummy`: to the layer of placements).
    void AddItem(int occurrence, int layer, bool dummy = false);

private:
    int externalSource_ = 0;
};

// Writes one annotation feature (the dimensions, label, balloon, the four
// hatches, the title block). False when it was refused.
bool WriteP21Annotation(P21WriteContext& context, const Feature& feature);

// ---- Reading ----------------------------------------------------------------

class P21ReadContext {
public:
    explicit P21ReadContext(const Document& document)
        : doc(document), pointsLeft_(kPointsPerInstance * document.instances.size()) {}

    const Document& doc;

    // Features share their geometry as they please, so a small file could
    // name one long polyline from every feature. The points walked in all
    // stay within a few times the instances the file holds: false, and the
    // feature is refused, once a list would go past that.
    static constexpr size_t kPointsPerInstance = 4;
    bool SpendPoints(size_t count) const {
        if (count > pointsLeft_) return false;
        pointsLeft_ -= count;
        return true;
    }

    // Table codes by instance number (0 for an entry that was dropped).
    std::unordered_map<int64_t, int> colourCode;
    std::unordered_map<int64_t, int> fontCode;
    std::unordered_map<int64_t, int> widthCode;
    std::unordered_map<int64_t, int> textFontCode;
    // The layer code of every instance a PRESENTATION_LAYER_ASSIGNMENT
    // lists; the dummy layer's items are 0 like those of no layer.
    std::unordered_map<int64_t, int> layerOf;
    // The composite curve id of each COMPOSITE_CURVE instance.
    std::unordered_map<int64_t, int> curveIdOf;
    // The instances INVISIBILITY lists.
    std::unordered_set<int64_t> invisible;

    // The instance `arg` refers to, for a walk `depth` references deep;
    // null when it is no reference, missing, or too deep.
    const Instance* Resolve(const Arg& arg, int depth) const;
    // The partial entity of that name (upper case), or the instance's only
    // entity when it is simple and so named; null when it has none.
    static const Entity* Part(const Instance& instance, std::string_view name);
    // A number argument; false for anything else.
    static bool Number(const Arg& arg, double* value);

    int LayerOf(int64_t instance) const;
    // The code of a table reference; 0 for "$" or an unknown instance.
    int ColourOf(const Arg& ref) const;
    int FontOf(const Arg& ref) const;
    int WidthOf(const Arg& ref) const;
    int TextFontOf(const Arg& ref) const;

    // CARTESIAN_POINT and DIRECTION (2D); false for anything else.
    bool Point(const Arg& ref, int depth, double* x, double* y) const;
    bool Direction(const Arg& ref, int depth, double* dx, double* dy) const;
    // AXIS2_PLACEMENT_2D: the point and the direction's angle in degrees
    // (0 when the direction is "$").
    bool Placement(const Arg& ref, int depth, double* x, double* y, double* degrees) const;
    // CURVE_STYLE into its three codes.
    bool CurveStyle(const Arg& ref, int depth, int* colour, int* type, int* width) const;
    // The styled item of an occurrence: its item and the first style of its
    // first assignment (null when there is none). False when the occurrence
    // has no STYLED_ITEM or the item cannot be resolved.
    bool StyledItem(const Instance& occurrence, int depth, const Instance** item,
                    const Instance** firstStyle) const;
    // A text occurrence back into its fields, the anchor shift taken off;
    // false when it is not the template of 7.5.
    bool TextOccurrence(const Instance& occurrence, int depth, P21TextFields* out) const;
    // DEFINED_SYMBOL: the symbol's name, the target's point, angle (degrees)
    // and scales.
    bool DefinedSymbol(const Arg& ref, int depth, std::string* symbolName, double* x, double* y,
                       double* degrees, double* scaleX, double* scaleY) const;

private:
    mutable size_t pointsLeft_;
};

// Reads one occurrence the form reader does not take itself (or a title
// block anchor): 1 taken into `out`, 0 not an annotation (counted unknown),
// -1 refused (counted).
int ReadP21Annotation(const P21ReadContext& context, const Instance& occurrence, Feature* out);

}  // namespace sxfcommon
