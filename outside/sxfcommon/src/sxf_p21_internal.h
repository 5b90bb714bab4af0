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

// The entity names the reader looks for. Every partial entity of the file is
// named once, in the reader's first walk over the instances; the reader then
// compares small numbers instead of strings, which a large file would
// otherwise compare millions of times.
#define SXF_P21_READ_NAMES(X) \
    X(kAngularDimension, "ANGULAR_DIMENSION") \
    X(kAnnotationCurveOccurrence, "ANNOTATION_CURVE_OCCURRENCE") \
    X(kAnnotationFillArea, "ANNOTATION_FILL_AREA") \
    X(kAnnotationFillAreaOccurrence, "ANNOTATION_FILL_AREA_OCCURRENCE") \
    X(kAnnotationSubfigureOccurrence, "ANNOTATION_SUBFIGURE_OCCURRENCE") \
    X(kAnnotationSymbolOccurrence, "ANNOTATION_SYMBOL_OCCURRENCE") \
    X(kAnnotationTextOccurrence, "ANNOTATION_TEXT_OCCURRENCE") \
    X(kApprovalDateTime, "APPROVAL_DATE_TIME") \
    X(kAxis2Placement2d, "AXIS2_PLACEMENT_2D") \
    X(kBezierCurve, "BEZIER_CURVE") \
    X(kCalendarDate, "CALENDAR_DATE") \
    X(kCartesianPoint, "CARTESIAN_POINT") \
    X(kCircle, "CIRCLE") \
    X(kClothoid, "CLOTHOID") \
    X(kColourRgb, "COLOUR_RGB") \
    X(kCompositeCurve, "COMPOSITE_CURVE") \
    X(kCompositeCurveSegment, "COMPOSITE_CURVE_SEGMENT") \
    X(kContract, "CONTRACT") \
    X(kContractType, "CONTRACT_TYPE") \
    X(kCurveDimension, "CURVE_DIMENSION") \
    X(kCurveStyle, "CURVE_STYLE") \
    X(kCurveStyleFont, "CURVE_STYLE_FONT") \
    X(kCurveStyleFontPattern, "CURVE_STYLE_FONT_PATTERN") \
    X(kDefinedSymbol, "DEFINED_SYMBOL") \
    X(kDiameterDimension, "DIAMETER_DIMENSION") \
    X(kDimensionCurve, "DIMENSION_CURVE") \
    X(kDimensionCurveTerminator, "DIMENSION_CURVE_TERMINATOR") \
    X(kDirection, "DIRECTION") \
    X(kDocument, "DOCUMENT") \
    X(kDocumentType, "DOCUMENT_TYPE") \
    X(kDraughtingApprovalAssignment, "DRAUGHTING_APPROVAL_ASSIGNMENT") \
    X(kDraughtingCallout, "DRAUGHTING_CALLOUT") \
    X(kDraughtingOrganizationAssignment, "DRAUGHTING_ORGANIZATION_ASSIGNMENT") \
    X(kDraughtingPreDefinedColour, "DRAUGHTING_PRE_DEFINED_COLOUR") \
    X(kDraughtingPreDefinedCurveFont, "DRAUGHTING_PRE_DEFINED_CURVE_FONT") \
    X(kDraughtingSubfigureRepresentation, "DRAUGHTING_SUBFIGURE_REPRESENTATION") \
    X(kDraughtingTitle, "DRAUGHTING_TITLE") \
    X(kDrawingSheetRevision, "DRAWING_SHEET_REVISION") \
    X(kDrawingSheetRevisionUsage, "DRAWING_SHEET_REVISION_USAGE") \
    X(kEllipse, "ELLIPSE") \
    X(kExternallyDefinedHatchStyle, "EXTERNALLY_DEFINED_HATCH_STYLE") \
    X(kExternallyDefinedSymbol, "EXTERNALLY_DEFINED_SYMBOL") \
    X(kExternallyDefinedTextFont, "EXTERNALLY_DEFINED_TEXT_FONT") \
    X(kFillAreaStyle, "FILL_AREA_STYLE") \
    X(kFillAreaStyleColour, "FILL_AREA_STYLE_COLOUR") \
    X(kFillAreaStyleHatching, "FILL_AREA_STYLE_HATCHING") \
    X(kFillAreaStyleTiles, "FILL_AREA_STYLE_TILES") \
    X(kFillAreaStyleTileSymbolWithStyle, "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE") \
    X(kInvisibility, "INVISIBILITY") \
    X(kLeaderCurve, "LEADER_CURVE") \
    X(kLeaderDirectedCallout, "LEADER_DIRECTED_CALLOUT") \
    X(kLeaderTerminator, "LEADER_TERMINATOR") \
    X(kLengthMeasureWithUnit, "LENGTH_MEASURE_WITH_UNIT") \
    X(kLine, "LINE") \
    X(kLinearDimension, "LINEAR_DIMENSION") \
    X(kMappedItem, "MAPPED_ITEM") \
    X(kOneDirectionRepeatFactor, "ONE_DIRECTION_REPEAT_FACTOR") \
    X(kOrganization, "ORGANIZATION") \
    X(kPlanarBox, "PLANAR_BOX") \
    X(kPlanarExtent, "PLANAR_EXTENT") \
    X(kPolyline, "POLYLINE") \
    X(kPresentationLayerAssignment, "PRESENTATION_LAYER_ASSIGNMENT") \
    X(kPresentationStyleAssignment, "PRESENTATION_STYLE_ASSIGNMENT") \
    X(kPreDefinedPointMarkerSymbol, "PRE_DEFINED_POINT_MARKER_SYMBOL") \
    X(kProjectionCurve, "PROJECTION_CURVE") \
    X(kRadiusDimension, "RADIUS_DIMENSION") \
    X(kRepresentationItem, "REPRESENTATION_ITEM") \
    X(kStyledItem, "STYLED_ITEM") \
    X(kSymbolColour, "SYMBOL_COLOUR") \
    X(kSymbolRepresentationMap, "SYMBOL_REPRESENTATION_MAP") \
    X(kSymbolStyle, "SYMBOL_STYLE") \
    X(kSymbolTarget, "SYMBOL_TARGET") \
    X(kTextLiteralWithExtent, "TEXT_LITERAL_WITH_EXTENT") \
    X(kTextStyle, "TEXT_STYLE") \
    X(kTextStyleForDefinedFont, "TEXT_STYLE_FOR_DEFINED_FONT") \
    X(kTextStyleWithBoxCharacteristics, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS") \
    X(kTextStyleWithSpacing, "TEXT_STYLE_WITH_SPACING") \
    X(kTrimmedCurve, "TRIMMED_CURVE") \
    X(kTwoDirectionRepeatFactor, "TWO_DIRECTION_REPEAT_FACTOR") \
    X(kVector, "VECTOR")

enum class P21Name : uint8_t {
    kOther,  // a name the reader does not look for
#define SXF_P21_NAME_ENUM(id, text) id,
    SXF_P21_READ_NAMES(SXF_P21_NAME_ENUM)
#undef SXF_P21_NAME_ENUM
};

// The name of an entity's text; kOther for any the reader does not know.
P21Name P21NameOf(std::string_view text);

class P21ReadContext {
public:
    explicit P21ReadContext(const Document& document);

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

    // Names the entities of the next instance in file order: the reader's
    // first walk names each instance as it comes to it, so that the file is
    // read once for both. Until then an instance's names are looked up by
    // their text.
    void NameNext();

    // Where an instance of the document stands in its list; kNoPosition for
    // one that is not the document's.
    static constexpr size_t kNoPosition = static_cast<size_t>(-1);
    size_t PositionOf(const Instance& instance) const {
        const uintptr_t first = reinterpret_cast<uintptr_t>(doc.instances.data());
        const uintptr_t at = reinterpret_cast<uintptr_t>(&instance);
        if (at < first || at >= first + doc.instances.size() * sizeof(Instance)) return kNoPosition;
        return static_cast<size_t>(&instance - doc.instances.data());
    }
    // The name of an instance's `part`-th entity; kOther past its last.
    P21Name NameOf(const Instance& instance, size_t part) const {
        if (part >= instance.parts.size()) return P21Name::kOther;
        const size_t position = PositionOf(instance);
        if (position >= classified_) return P21NameOf(instance.parts[part].name);
        return names_[firstName_[position] + part];
    }

    // The instance `arg` refers to, for a walk `depth` references deep;
    // null when it is no reference, missing, or too deep (as Document::Deref
    // decides).
    const Instance* Resolve(const Arg& arg, int depth) const {
        if (arg.kind != Arg::Kind::Ref || depth >= kMaxRefDepth) return nullptr;
        return doc.Find(arg.integer);
    }
    // The partial entity of that name, or the instance's only entity when
    // it is simple and so named; null when it has none.
    const Entity* Part(const Instance& instance, P21Name name) const;
    bool Has(const Instance& instance, P21Name name) const {
        return Part(instance, name) != nullptr;
    }
    // The same by the name's text, for an instance that is not the
    // document's.
    static const Entity* Part(const Instance& instance, std::string_view name);
    // A number argument; false for anything else.
    static bool Number(const Arg& arg, double* value);

    // What the tables, the layers, the INVISIBILITY list and the composite
    // curves say of the document's instances, kept by position.
    //
    // A table entry's code (0 for an entry that was dropped), or a
    // COMPOSITE_CURVE's curve id.
    void SetCode(const Instance& instance, int code);
    // The layer of the items a PRESENTATION_LAYER_ASSIGNMENT lists (its
    // references; anything else is passed over): an item in two layers stays
    // in the first. The dummy layer's items are 0 like those of no layer.
    void AssignLayer(ArgList items, int code);
    void MarkInvisible(const Arg& item);

    int LayerOf(const Instance& instance) const;
    bool Invisible(const Instance& instance) const;
    // The code of a table reference; 0 for "$", an unknown instance or one
    // of another table.
    int ColourOf(const Arg& ref) const;
    int FontOf(const Arg& ref) const;
    int WidthOf(const Arg& ref) const;
    int TextFontOf(const Arg& ref) const;
    // The curve id of a composite curve or a reference to one; 0 for
    // anything else.
    int CurveIdOf(const Arg& ref) const;
    int CurveIdOf(const Instance& curve) const;

    // CARTESIAN_POINT and DIRECTION (2D); false for anything else.
    bool Point(const Arg& ref, int depth, double* x, double* y) const;
    bool Direction(const Arg& ref, int depth, double* dx, double* dy) const;
    // AXIS2_PLACEMENT_2D: the point and the direction's angle in degrees
    // (0 when the direction is "$").
    bool Placement(const Arg& ref, int depth, double* x, double* y, double* degrees) const;
    // CURVE_STYLE into its three codes.
    bool CurveStyle(const Arg& ref, int depth, int* colour, int* type, int* width) const;
    // The same of a CURVE_STYLE instance already found.
    bool CurveStyle(const Instance& style, int* colour, int* type, int* width) const;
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
    // The code kept for a reference to a simple instance named `a` or `b`.
    int CodeOf(const Arg& ref, P21Name a, P21Name b) const;
    int CodeOf(const Instance& instance, P21Name a, P21Name b) const;
    size_t PositionOfId(int64_t id) const;
    // The position of the instance, or of the document's instance of its
    // number.
    size_t SlotOf(const Instance& instance) const;

    mutable size_t pointsLeft_;
    // The names of every instance's entities, an instance's from
    // firstName_[position] on.
    std::vector<uint32_t> firstName_;
    std::vector<P21Name> names_;
    size_t classified_ = 0;  // the instances whose names are in names_
    // The names last met by the address of their text.
    struct Seen {
        const char* text = nullptr;
        size_t size = 0;
        P21Name name = P21Name::kOther;
    };
    static constexpr size_t kSeen = 64;
    Seen seen_[kSeen];
    std::vector<int32_t> code_;       // by position
    std::vector<int32_t> layer_;      // by position; -1 for none assigned
    std::vector<uint8_t> invisible_;  // by position
};

// Reads one occurrence the form reader does not take itself (or a title
// block anchor): 1 taken into `out`, 0 not an annotation (counted unknown),
// -1 refused (counted).
int ReadP21Annotation(const P21ReadContext& context, const Instance& occurrence, Feature* out);

}  // namespace sxfcommon
