// The P21 templates of the annotations, read back into their records: the
// four dimensions, the label and the balloon, the four hatches and the title
// block, as sxf_p21_write_annotations.cpp lays them out.
//
// Reading is lenient about what a callout holds and strict about what it
// refers to: a part missing from a callout (an arrow, an extension line, the
// text) reads as not drawn with zero values, but a reference to an instance
// that is not there, a cycle, a geometry or number out of its template
// refuses the feature. Flags come from the file's INVISIBILITY: a listed
// text or extension line has flag 0, a listed arrow code2 0; an arrow whose
// x axis points backwards is outward (1), any other inward (2).
//
// A file has one sheet, so one title block: the first CONTRACT in file order
// is it, and any later one is refused. Its approval, document and
// organisations are the instances assigned to that contract anywhere in the
// file; what is missing stays empty.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sxf_p21_internal.h"
#include "sxfcommon/sxf_codes.h"
#include "math/pi.h"

namespace sxfcommon {
namespace {

// Used in both directions: radians from the file are multiplied by it, and DimensionArrow divides
// by it to turn degrees back into radians for the cosine.
constexpr double kDegreesPerRadian = 180.0 / korvo_math::kPiExact;

// The results of ReadP21Annotation. The feature is to be used after kTaken alone; after kRefused
// it may already be partly filled, since Hatch stores the holes before it reads the style.
constexpr int kTaken = 1;
constexpr int kNotAnnotation = 0;
constexpr int kRefused = -1;

// Gives null for an argument the entity does not have, so a short argument list never causes a
// read past its end. The pointer refers into the entity and lives no longer than it. NumberOf,
// StringOf and Follow accept the null, which lets their callers pass the result straight on.
const Arg* ArgAt(const Entity& entity, size_t i) {
    return i < entity.args.size() ? &entity.args[i] : nullptr;
}

// A number, also inside a typed value such as PARAMETER_VALUE(1.5).
bool NumberOf(const Arg* arg, double* value) {
    if (arg == nullptr) return false;
    // Unwraps one level: PARAMETER_VALUE(1.5) is read as 1.5, while a typed value with several
    // items stays as it is and is left for Number to judge.
    if (arg->kind == Arg::Kind::Typed && arg->items.size() == 1) arg = &arg->items[0];
    // A number can overflow to infinity when it is converted, so finiteness is checked here once
    // for all the record fields that are read through NumberOf.
    return P21ReadContext::Number(*arg, value) && std::isfinite(*value);
}

bool IntOf(const Arg* arg, int* value) {
    double v = 0;
    // The range is checked before the cast because converting a double outside the range of int is
    // undefined behaviour. A fraction within the range is cut towards zero, so 12.7 gives 12.
    if (!NumberOf(arg, &v) || v < -2147483648.0 || v > 2147483647.0) return false;
    *value = static_cast<int>(v);
    return true;
}

// A string, also inside a typed value such as IDENTIFIER('x'); "$" is empty.
bool StringOf(const Arg* arg, std::string* text) {
    // On failure the text keeps its former value. ItemName relies on this: its name starts empty
    // and stays empty when the argument is missing or is no string.
    if (arg == nullptr) return false;
    if (arg->kind == Arg::Kind::Typed && arg->items.size() == 1) arg = &arg->items[0];
    if (arg->kind == Arg::Kind::Omitted) {
        text->clear();
        return true;
    }
    if (arg->kind != Arg::Kind::String) return false;
    *text = arg->text;
    return true;
}

// Copies the text into the fixed array of a record and ends it with a zero byte directly after the
// cut, so the cut has to be shorter than the array. Bytes behind the terminator are not touched;
// the records passed in here start out zeroed.
void CopyString(char (&out)[kSxfStringBytes], const std::string& text) {
    const std::string_view cut = CutOnCharacter(text, kSxfMaxStringBytes);
    std::memcpy(out, cut.data(), cut.size());
    out[cut.size()] = '\0';
}

// Degrees in [0, 360) of a direction.
double AngleOf(double dx, double dy) {
    // atan2 lies between -180 and 180 degrees, so the direction (0, -1) first gives -90 and the
    // next step makes it 270.
    double degrees = SfcDegrees(std::atan2(dy, dx) * kDegreesPerRadian);
    if (degrees < 0) degrees += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which lies outside the
    // promised range; this step brings it back to 0.
    if (degrees >= 360.0) degrees -= 360.0;
    return degrees;
}

// Turns one instance into one Feature. The depth handed through the methods grows as references
// are followed and goes on to the context with each lookup, so a new level of nesting has to pass
// a larger depth. Methods returning bool or a pointer report failure with false or null, and the
// four entry methods turn that into kRefused.
class Reader {
public:
    explicit Reader(const P21ReadContext& context) : c_(context) {}

    // An instance without a representation item, or with an unreadable name, yields an empty
    // string. Contents then falls back on the role or the order of the parts.
    std::string ItemName(const Instance& instance) const {
        const Entity* item = c_.Part(instance, P21Name::kRepresentationItem);
        std::string name;
        if (item != nullptr) StringOf(ArgAt(*item, 0), &name);
        return name;
    }

    // The instance an argument refers to; null for anything but a
    // reference that can be followed.
    const Instance* Follow(const Arg* arg, int depth) {
        // The kind is tested before Resolve is called, so an omitted value, a list or an inline
        // typed value ends here as null.
        if (arg == nullptr || arg->kind != Arg::Kind::Ref) return nullptr;
        return c_.Resolve(*arg, depth);
    }

    // POLYLINE into its vertices.
    bool Polyline(const Instance& geometry, int depth, std::vector<double>* x,
                  std::vector<double>* y) {
        const Entity* line = c_.Part(geometry, P21Name::kPolyline);
        const Arg* points = line != nullptr ? ArgAt(*line, 1) : nullptr;
        if (points == nullptr || points->kind != Arg::Kind::List) return false;
        // The point count is charged before anything is reserved or resolved, so a list that is
        // refused costs no memory.
        if (!c_.SpendPoints(points->items.size())) return false;
        x->clear();
        y->clear();
        x->reserve(points->items.size());
        y->reserve(points->items.size());
        for (const Arg& p : points->items) {
            double px = 0, py = 0;
            // Vertices read so far stay in x and y when a later point fails, so callers must not
            // use the vectors after false.
            if (!c_.Point(p, depth + 1, &px, &py)) return false;
            x->push_back(px);
            y->push_back(py);
        }
        return true;
    }

    // A two-or-more-point polyline's first and last vertex.
    bool Line(const Instance& geometry, int depth, double* x1, double* y1, double* x2, double* y2) {
        // Vertices between the ends are dropped: (0,0), (5,5), (10,0) gives the line from (0,0) to
        // (10,0). The outputs are written after all checks, so they keep their values on failure.
        std::vector<double> x, y;
        if (!Polyline(geometry, depth, &x, &y) || x.size() < 2) return false;
        *x1 = x.front();
        *y1 = y.front();
        *x2 = x.back();
        *y2 = y.back();
        return true;
    }

    // Centre and radius come from the axis placement and the third argument. Placement also yields
    // a rotation, which is not handed on to the caller.
    bool Circle(const Instance& geometry, int depth, double* cx, double* cy, double* r) {
        const Entity* circle = c_.Part(geometry, P21Name::kCircle);
        if (circle == nullptr) return false;
        double degrees = 0;
        const Arg* axis = ArgAt(*circle, 1);
        if (axis == nullptr || !c_.Placement(*axis, depth + 1, cx, cy, &degrees)) return false;
        return NumberOf(ArgAt(*circle, 2), r);
    }

    // TRIMMED_CURVE of a CIRCLE by two parameter values (radians), into
    // degrees from start to end counter-clockwise.
    bool Arc(const Instance& geometry, int depth, double* cx, double* cy, double* r, double* a0,
             double* a1) {
        const Entity* trimmed = c_.Part(geometry, P21Name::kTrimmedCurve);
        if (trimmed == nullptr) return false;
        const Instance* basis = Follow(ArgAt(*trimmed, 1), depth + 1);
        if (basis == nullptr || !Circle(*basis, depth + 1, cx, cy, r)) return false;
        // A trim list may hold a point as well as a parameter, so the list is searched for its
        // first PARAMETER_VALUE and other items are passed over. A list without one refuses the
        // arc, as there is no angle to take. A value outside a list is read directly.
        const auto trim = [](const Arg* list, double* value) {
            if (list == nullptr) return false;
            if (list->kind == Arg::Kind::List) {
                for (const Arg& item : list->items) {
                    if (item.kind == Arg::Kind::Typed && item.text == "PARAMETER_VALUE") {
                        return NumberOf(&item, value);
                    }
                }
                return false;
            }
            return NumberOf(list, value);
        };
        double t0 = 0, t1 = 0;
        if (!trim(ArgAt(*trimmed, 2), &t0) || !trim(ArgAt(*trimmed, 3), &t1)) return false;
        const Arg* sense = ArgAt(*trimmed, 4);
        // With sense .F. the curve runs clockwise from the first trim to the second, so swapping
        // the two gives the same arc counter-clockwise. Trims of pi/2 and 0 with .F. become start
        // 0 and end 90 degrees. A missing sense counts as true.
        if (sense != nullptr && sense->kind == Arg::Kind::Enum && sense->text == "F") {
            std::swap(t0, t1);
        }
        *a0 = SfcDegrees(t0 * kDegreesPerRadian);
        *a1 = SfcDegrees(t1 * kDegreesPerRadian);
        return true;
    }

    // A styled curve occurrence: its geometry and the codes of its style.
    const Instance* Curve(const Instance& occurrence, int depth, int* colour, int* type,
                          int* width) {
        const Instance* item = nullptr;
        const Instance* style = nullptr;
        // Returns the geometry without looking at its type; the caller picks Polyline, Line,
        // Circle or Arc for it. Null means refused.
        if (!c_.StyledItem(occurrence, depth, &item, &style) || item == nullptr) return nullptr;
        *colour = *type = *width = 0;
        // A curve without a style is accepted with all codes 0, but a style that is there and
        // cannot be read refuses the curve.
        if (style != nullptr && !c_.CurveStyle(*style, colour, type, width)) {
            return nullptr;
        }
        return item;
    }

    bool Text(const Instance& occurrence, int depth, Sxf_Dim_Text* out) {
        P21TextFields fields;
        if (!c_.TextOccurrence(occurrence, depth, &fields)) return false;
        // The flag is set after the fields are copied, because visibility belongs to the
        // occurrence and is not taken from the text fields.
        TextFieldsTo(fields, out);
        out->flag = c_.Invisible(occurrence) ? 0 : 1;
        return true;
    }

    // A terminator: arrow code, point, x axis and scale.
    bool Terminator(const Instance& occurrence, int depth, int* code, double* x, double* y,
                    double* degrees, double* scale) {
        // The symbol is taken from the styled item directly, so the style of an arrow is not read
        // here.
        const Entity* styled = c_.Part(occurrence, P21Name::kStyledItem);
        const Arg* item = styled != nullptr ? ArgAt(*styled, 1) : nullptr;
        std::string name;
        double scaleY = 0;
        // The symbol has separate x and y scales. The record has room for one, so the x scale is
        // kept and the y scale is dropped.
        if (item == nullptr ||
            !c_.DefinedSymbol(*item, depth + 1, &name, x, y, degrees, scale, &scaleY)) {
            return false;
        }
        *code = SxfArrowCode(name.c_str());
        return true;
    }

    // A hidden arrow still gets its point, scale and shape code from the file; code2 alone tells
    // that it is not drawn.
    bool DimensionArrow(const Instance& occurrence, int depth, Sxf_Dim_Arrow* out) {
        int code = 0;
        double degrees = 0;
        if (!Terminator(occurrence, depth, &code, &out->x, &out->y, &degrees, &out->r)) return false;
        out->code1 = code;
        if (c_.Invisible(occurrence)) {
            out->code2 = 0;
        } else {
            // The sign of the cosine tells which way the x axis points: 120 degrees gives -0.5 and
            // so 1, 60 degrees gives 0.5 and so 2.
            out->code2 = std::cos(degrees / kDegreesPerRadian) < 0 ? 1 : 2;
        }
        return true;
    }

    bool Projection(const Instance& occurrence, int depth, Sxf_Projection_Line* out) {
        int colour = 0, type = 0, width = 0;
        const Instance* geometry = Curve(occurrence, depth, &colour, &type, &width);
        // Colour, type and width are read but have no place in the projection record. An
        // unreadable style still refuses the line.
        if (geometry == nullptr) return false;
        std::vector<double> x, y;
        // The record has exactly three points, so a polyline with two or four vertices is refused
        // and not cut or padded.
        if (!Polyline(*geometry, depth + 1, &x, &y) || x.size() != 3) return false;
        out->x0 = x[0];
        out->y0 = y[0];
        out->x1 = x[1];
        out->y1 = y[1];
        out->x2 = x[2];
        out->y2 = y[2];
        out->flag = c_.Invisible(occurrence) ? 0 : 1;
        return true;
    }

    // The parts of a callout, sorted by what they are.
    struct Parts {
        const Instance* curve = nullptr;       // dimension curve or leader curve
        const Instance* text = nullptr;
        // Slot 0 is the first arrow, and the one used by radius dimensions and leaders; slot 1 is
        // the second arrow of the other dimensions. A null pointer in Parts means the callout has
        // no such part.
        const Instance* arrows[2] = {nullptr, nullptr};
        const Instance* projections[2] = {nullptr, nullptr};
        const Instance* circle = nullptr;      // a balloon's
    };

    // Sorts the contents by entity type, then by name or role where two parts share a type. Parts
    // of other types are passed over, and for text, curve and circle the first one found is kept.
    bool Contents(const Instance& callout, int depth, Parts* parts) {
        const Entity* draughting = c_.Part(callout, P21Name::kDraughtingCallout);
        const Arg* contents = draughting != nullptr ? ArgAt(*draughting, 0) : nullptr;
        if (contents == nullptr || contents->kind != Arg::Kind::List) return false;
        for (const Arg& ref : contents->items) {
            const Instance* part = Follow(&ref, depth + 1);
            // One reference that cannot be followed refuses the whole callout, even when the part
            // would have been passed over.
            if (part == nullptr) return false;
            const std::string name = ItemName(*part);
            if (c_.Part(*part, P21Name::kAnnotationTextOccurrence) != nullptr) {
                if (parts->text == nullptr) parts->text = part;
            } else if (c_.Part(*part, P21Name::kDimensionCurveTerminator) != nullptr) {
                const Entity* role = c_.Part(*part, P21Name::kDimensionCurveTerminator);
                const Arg* word = ArgAt(*role, 0);
                int index = name == "$$SXF_arw_2" ? 1 : 0;
                // The name decides first and the role is asked when neither known name is present.
                // An arrow named $$SXF_arw_1 stays in slot 0 even with the role TARGET, while an
                // unnamed one with TARGET goes to slot 1. Without name or TARGET it goes to slot
                // 0.
                if (name != "$$SXF_arw_1" && name != "$$SXF_arw_2" && word != nullptr &&
                    word->kind == Arg::Kind::Enum && word->text == "TARGET") {
                    index = 1;
                }
                if (parts->arrows[index] == nullptr) parts->arrows[index] = part;
            } else if (c_.Part(*part, P21Name::kLeaderTerminator) != nullptr) {
                if (parts->arrows[0] == nullptr) parts->arrows[0] = part;
            } else if (c_.Part(*part, P21Name::kProjectionCurve) != nullptr) {
                const int index = name == "$$SXF_prj_2" ? 1 : 0;
                // Two extension lines without the known names both aim at slot 0: the first takes
                // it and the second moves on to slot 1. Once slot 1 is filled too, further ones
                // are dropped.
                if (parts->projections[index] == nullptr) {
                    parts->projections[index] = part;
                } else if (parts->projections[1] == nullptr) {
                    parts->projections[1] = part;
                }
            } else if (c_.Part(*part, P21Name::kDimensionCurve) != nullptr ||
                       c_.Part(*part, P21Name::kLeaderCurve) != nullptr) {
                if (parts->curve == nullptr) parts->curve = part;
            } else if (c_.Part(*part, P21Name::kAnnotationCurveOccurrence) != nullptr) {
                // This test has to stay last. Projection, dimension and leader curves are subtypes
                // of the annotation curve occurrence in the standard, so an instance written out
                // with its supertypes would match here as well and be taken for a balloon's
                // circle.
                if (parts->circle == nullptr) parts->circle = part;
            }
        }
        // The curve is the one part a callout cannot lack, since Dimension and Leader dereference
        // it without a further test.
        return parts->curve != nullptr;
    }

    // The arrows, extension lines and text of a dimension; absent ones stay
    // zero (not drawn).
    bool DimensionParts(const Parts& parts, int depth, Sxf_Dim_Arrow* arrows, int arrowCount,
                        Sxf_Projection_Line* projections, int projectionCount,
                        Sxf_Dim_Text* text) {
        // The counts bound the loops, so a type without extension lines passes a null pointer with
        // a count of 0. The targets must be zeroed beforehand, because an absent part writes
        // nothing.
        for (int i = 0; i < arrowCount; ++i) {
            if (parts.arrows[i] != nullptr && !DimensionArrow(*parts.arrows[i], depth, &arrows[i])) {
                return false;
            }
        }
        for (int i = 0; i < projectionCount; ++i) {
            if (parts.projections[i] != nullptr &&
                !Projection(*parts.projections[i], depth, &projections[i])) {
                return false;
            }
        }
        // A missing text is a success and leaves the zeroed text, with its flag 0, in the record.
        return parts.text == nullptr || Text(*parts.text, depth, text);
    }

    // Reads one dimension of any of the four record types. The common part is the layer and the
    // styled curve; the branches differ in the geometry they expect and in how many arrows and
    // extension lines the record holds.
    template <typename Dim>
    int Dimension(const Instance& callout, Feature* out) {
        Parts parts;
        if (!Contents(callout, 0, &parts)) return kRefused;
        // The braces zero the record, and that is what makes absent parts read as not drawn.
        Dim r{};
        r.layer = c_.LayerOf(callout);
        const Instance* geometry = Curve(*parts.curve, 1, &r.color, &r.type, &r.line_width);
        if (geometry == nullptr) return kRefused;
        bool ok = false;
        if constexpr (std::is_same_v<Dim, LinearDim_StructDF>) {
            ok = Line(*geometry, 2, &r.sun_x1, &r.sun_y1, &r.sun_x2, &r.sun_y2) &&
                 DimensionParts(parts, 1, r.arrow, 2, r.projection, 2, &r.text);
        } else if constexpr (std::is_same_v<Dim, AngularDim_StructDF>) {
            // An angular dimension is the one kind whose curve is an arc; a polyline here is
            // refused, as an arc is in the other branches.
            ok = Arc(*geometry, 2, &r.sun_x, &r.sun_y, &r.sun_radius, &r.sun_angle0,
                     &r.sun_angle1) &&
                 DimensionParts(parts, 1, r.arrow, 2, r.projection, 2, &r.text);
        } else if constexpr (std::is_same_v<Dim, RadiusDim_StructDF>) {
            // A radius record has one arrow and not an array, hence the address and the count 1.
            // Whatever lies in arrow slot 1 is ignored.
            ok = Line(*geometry, 2, &r.sun_x1, &r.sun_y1, &r.sun_x2, &r.sun_y2) &&
                 DimensionParts(parts, 1, &r.arrow, 1, nullptr, 0, &r.text);
        } else {
            // The diameter case is reached by elimination. A further record type given to this
            // template would land here too unless it gets its own branch above.
            ok = Line(*geometry, 2, &r.sun_x1, &r.sun_y1, &r.sun_x2, &r.sun_y2) &&
                 DimensionParts(parts, 1, r.arrow, 2, nullptr, 0, &r.text);
        }
        if (!ok) return kRefused;
        out->record = r;
        return kTaken;
    }

    // Reads a label or a balloon; a circle among the contents makes the difference. The vertices
    // go into the x and y of the feature, and the record keeps their count.
    int Leader(const Instance& callout, Feature* out) {
        Parts parts;
        if (!Contents(callout, 0, &parts)) return kRefused;
        int colour = 0, type = 0, width = 0;
        const Instance* geometry = Curve(*parts.curve, 1, &colour, &type, &width);
        std::vector<double> x, y;
        if (geometry == nullptr || !Polyline(*geometry, 2, &x, &y)) return kRefused;
        int arrowCode = 0;
        double arrowScale = 0, ax = 0, ay = 0, degrees = 0;
        // The arrow's point and direction have to be readable but are not stored, since the record
        // takes the code and the scale alone.
        if (parts.arrows[0] != nullptr &&
            !Terminator(*parts.arrows[0], 1, &arrowCode, &ax, &ay, &degrees, &arrowScale)) {
            return kRefused;
        }
        Sxf_Dim_Text text{};
        if (parts.text != nullptr && !Text(*parts.text, 1, &text)) return kRefused;
        const int layer = c_.LayerOf(callout);
        // The count is taken while x still holds the vertices; they are moved into the feature at
        // the end.
        const int32_t count = static_cast<int32_t>(x.size());
        // A balloon is a label with its circle.
        const auto leader = [&](auto& r) {
            r.layer = layer;
            r.color = colour;
            r.type = type;
            r.line_width = width;
            r.vertex_number = count;
            r.arr_code = arrowCode;
            r.arr_r = arrowScale;
            r.text = text;
            out->record = r;
        };
        if (parts.circle != nullptr) {
            Balloon_StructDF r{};
            int cc = 0, ct = 0, cw = 0;
            const Instance* ring = Curve(*parts.circle, 1, &cc, &ct, &cw);
            // The ring must be a CIRCLE. Any other curve in that place refuses the balloon and
            // does not turn it into a label.
            if (ring == nullptr || !Circle(*ring, 2, &r.center_x, &r.center_y, &r.radius)) {
                return kRefused;
            }
            leader(r);
        } else {
            Label_StructDF r{};
            leader(r);
        }
        out->x = std::move(x);
        out->y = std::move(y);
        return kTaken;
    }

    // VECTOR into its direction (degrees in [0, 360)) and magnitude.
    bool Vector(const Arg* ref, int depth, double* degrees, double* magnitude) {
        const Instance* vector = Follow(ref, depth + 1);
        const Entity* v = vector != nullptr ? c_.Part(*vector, P21Name::kVector) : nullptr;
        double dx = 0, dy = 0;
        // The angle comes from the direction alone and the length from the magnitude: direction
        // (0,1) with magnitude 5 gives 90 degrees and 5.
        if (v == nullptr || ArgAt(*v, 1) == nullptr ||
            !c_.Direction(*ArgAt(*v, 1), depth + 2, &dx, &dy) ||
            !NumberOf(ArgAt(*v, 2), magnitude)) {
            return false;
        }
        *degrees = AngleOf(dx, dy);
        return true;
    }

    // The colour code of SYMBOL_STYLE(' ',SYMBOL_COLOUR(#colour)), the
    // colour given inline or as an instance.
    bool SymbolColour(const Instance& style, int depth, int* colour) {
        const Entity* s = c_.Part(style, P21Name::kSymbolStyle);
        const Arg* arg = s != nullptr ? ArgAt(*s, 1) : nullptr;
        if (arg == nullptr) return false;
        // The inline form SYMBOL_COLOUR(#colour) is a typed value with one item; anything else is
        // followed as a reference to a separate SYMBOL_COLOUR instance.
        if (arg->kind == Arg::Kind::Typed && arg->items.size() == 1) {
            *colour = c_.ColourOf(arg->items[0]);
            return true;
        }
        const Instance* symbolColour = Follow(arg, depth + 1);
        const Entity* sc =
            symbolColour != nullptr ? c_.Part(*symbolColour, P21Name::kSymbolColour) : nullptr;
        if (sc == nullptr || ArgAt(*sc, 0) == nullptr) return false;
        *colour = c_.ColourOf(*ArgAt(*sc, 0));
        return true;
    }

    // Reads line set i into the parallel arrays of the record. The index is not checked here;
    // Hatch keeps it below kSxfMaxHatchSets.
    bool HatchLineSet(const Instance& element, int depth, Fill_area_style_hatching_StructDF* r,
                      int i) {
        const Entity* set = c_.Part(element, P21Name::kFillAreaStyleHatching);
        // The arguments are indexed directly from here on, up to index 5, so the size has to be
        // checked first.
        if (set == nullptr || set->args.size() < 6) return false;
        int colour = 0, type = 0, width = 0;
        if (!c_.CurveStyle(set->args[1], depth + 1, &colour, &type, &width)) return false;
        const Instance* factor = Follow(&set->args[2], depth + 1);
        const Entity* f =
            factor != nullptr ? c_.Part(*factor, P21Name::kOneDirectionRepeatFactor) : nullptr;
        double direction = 0, spacing = 0, x = 0, y = 0, radians = 0;
        // The repeat vector supplies the spacing through its magnitude. Its direction is read but
        // not kept, as the line angle has its own argument, in radians.
        if (f == nullptr || !Vector(ArgAt(*f, 1), depth + 1, &direction, &spacing)) return false;
        if (!c_.Point(set->args[3], depth + 1, &x, &y)) return false;
        if (!NumberOf(&set->args[5], &radians)) return false;
        // The arrays are written after everything has been read, so a failed line set leaves no
        // half-filled entry.
        r->hatch_color[i] = colour;
        r->hatch_type[i] = type;
        r->hatch_line_width[i] = width;
        r->hatch_start_x[i] = x;
        r->hatch_start_y[i] = y;
        r->hatch_spacing[i] = spacing;
        r->hatch_angle[i] = SfcDegrees(radians * kDegreesPerRadian);
        return true;
    }

    // Follows the chain from the tiles to the two repeat vectors, then from the first tile over
    // its symbol occurrence to the symbol's name, placement and scales. Fields are filled along
    // the way, so after false the record must be dropped, as Hatch does with its local one.
    bool Tiles(const Instance& element, int depth, Fill_area_style_tiles_Struct* r) {
        const Entity* tiles = c_.Part(element, P21Name::kFillAreaStyleTiles);
        if (tiles == nullptr || tiles->args.size() < 3) return false;
        const Instance* factor = Follow(&tiles->args[1], depth + 1);
        const Entity* f =
            factor != nullptr ? c_.Part(*factor, P21Name::kTwoDirectionRepeatFactor) : nullptr;
        if (f == nullptr ||
            !Vector(ArgAt(*f, 1), depth + 1, &r->hatch_pattern_vector1_angle,
                    &r->hatch_pattern_vector1) ||
            !Vector(ArgAt(*f, 2), depth + 1, &r->hatch_pattern_vector2_angle,
                    &r->hatch_pattern_vector2)) {
            return false;
        }
        const Arg& list = tiles->args[2];
        if (list.kind != Arg::Kind::List || list.items.empty()) return false;
        // The record describes one pattern symbol, so the first tile is read and further ones are
        // ignored.
        const Instance* tile = Follow(&list.items[0], depth + 1);
        const Entity* t = tile != nullptr
                              ? c_.Part(*tile, P21Name::kFillAreaStyleTileSymbolWithStyle)
                              : nullptr;
        const Instance* occurrence = t != nullptr ? Follow(ArgAt(*t, 1), depth + 2) : nullptr;
        if (occurrence == nullptr) return false;
        const Instance* symbol = nullptr;
        const Instance* style = nullptr;
        if (!c_.StyledItem(*occurrence, depth + 3, &symbol, &style) || symbol == nullptr) {
            return false;
        }
        int colour = 0;
        // Without a style the colour code stays 0, while a style that is no readable symbol style
        // refuses the tile.
        if (style != nullptr && !SymbolColour(*style, depth + 4, &colour)) return false;
        const Entity* defined = c_.Part(*symbol, P21Name::kDefinedSymbol);
        if (defined == nullptr) return false;
        const Instance* definition = Follow(ArgAt(*defined, 1), depth + 4);
        const Instance* target = Follow(ArgAt(*defined, 2), depth + 4);
        if (definition == nullptr || target == nullptr) return false;
        const Entity* external = c_.Part(*definition, P21Name::kExternallyDefinedSymbol);
        const Entity* symbolTarget = c_.Part(*target, P21Name::kSymbolTarget);
        std::string name;
        // Tests run from left to right, so the null checks on the two entities guard the argument
        // lookups behind them.
        if (external == nullptr || symbolTarget == nullptr || !StringOf(ArgAt(*external, 0), &name) ||
            ArgAt(*symbolTarget, 1) == nullptr ||
            !c_.Placement(*ArgAt(*symbolTarget, 1), depth + 5, &r->hatch_pattern_x,
                          &r->hatch_pattern_y, &r->hatch_pattern_angle) ||
            !NumberOf(ArgAt(*symbolTarget, 2), &r->hatch_pattern_scale_x) ||
            !NumberOf(ArgAt(*symbolTarget, 3), &r->hatch_pattern_scale_y)) {
            return false;
        }
        // Brings the angle into [0, 360) with at most one turn: -90 becomes 270 and 360 becomes 0.
        if (r->hatch_pattern_angle < 0) r->hatch_pattern_angle += 360.0;
        if (r->hatch_pattern_angle >= 360.0) r->hatch_pattern_angle -= 360.0;
        CopyString(r->name, name);
        r->hatch_color = colour;
        return true;
    }

    int Hatch(const Instance& occurrence, Feature* out) {
        const Instance* area = nullptr;
        const Instance* style = nullptr;
        // Unlike a curve, a hatch needs its style, since the style decides which of the four
        // records it becomes.
        if (!c_.StyledItem(occurrence, 0, &area, &style) || area == nullptr || style == nullptr) {
            return kRefused;
        }
        const Entity* fill = c_.Part(*area, P21Name::kAnnotationFillArea);
        const Arg* boundaries = fill != nullptr ? ArgAt(*fill, 1) : nullptr;
        if (boundaries == nullptr || boundaries->kind != Arg::Kind::List ||
            boundaries->items.empty()) {
            return kRefused;
        }
        std::vector<int32_t> ids;
        ids.reserve(boundaries->items.size());
        for (const Arg& b : boundaries->items) {
            if (b.kind != Arg::Kind::Ref) return kRefused;
            // The record names its boundaries by curve id and not by geometry. An id of 0 means
            // there is no such curve, and the hatch is refused so that it does not lose an edge.
            const int id = c_.CurveIdOf(b);
            if (id == 0) return kRefused;
            ids.push_back(id);
        }
        const Entity* fillStyle = c_.Part(*style, P21Name::kFillAreaStyle);
        const Arg* elements = fillStyle != nullptr ? ArgAt(*fillStyle, 1) : nullptr;
        if (elements == nullptr || elements->kind != Arg::Kind::List || elements->items.empty()) {
            return kRefused;
        }
        // The type of the first style element picks the kind of hatch. For the hatching kind the
        // others are read as further line sets; for the remaining kinds they are ignored.
        const Instance* first = Follow(&elements->items[0], 1);
        if (first == nullptr) return kRefused;
        const int layer = c_.LayerOf(occurrence);
        const int32_t outId = ids.front();
        // The first boundary is the outline and the rest are holes: ids 7, 9, 12 give out_id 7,
        // holes 9 and 12, and number 2. The list was checked to be non-empty, which front() and
        // begin() + 1 depend on.
        out->holes.assign(ids.begin() + 1, ids.end());
        const int32_t holes = static_cast<int32_t>(out->holes.size());

        if (const Entity* e = c_.Part(*first, P21Name::kFillAreaStyleColour)) {
            Fill_area_style_colour_StructDF r{};
            r.layer = layer;
            // A colour element without a colour argument is taken with code 0 and not refused.
            r.color = ArgAt(*e, 1) != nullptr ? c_.ColourOf(*ArgAt(*e, 1)) : 0;
            r.out_id = outId;
            r.number = holes;
            out->record = r;
            return kTaken;
        }
        if (const Entity* e = c_.Part(*first, P21Name::kExternallyDefinedHatchStyle)) {
            Externally_Defined_Hatch_StructDF r{};
            std::string name;
            if (!StringOf(ArgAt(*e, 0), &name)) return kRefused;
            r.layer = layer;
            CopyString(r.name, name);
            r.out_id = outId;
            r.number = holes;
            out->record = r;
            return kTaken;
        }
        if (c_.Part(*first, P21Name::kFillAreaStyleHatching) != nullptr) {
            // The line sets go into fixed arrays, so the count is limited before the loop writes
            // to them.
            if (elements->items.size() > static_cast<size_t>(kSxfMaxHatchSets)) return kRefused;
            Fill_area_style_hatching_StructDF r{};
            r.layer = layer;
            r.hatch_number = static_cast<int32_t>(elements->items.size());
            for (int i = 0; i < r.hatch_number; ++i) {
                const Instance* element =
                    i == 0 ? first : Follow(&elements->items[static_cast<size_t>(i)], 1);
                // Each element has to be a line set itself; a mixture with another style kind
                // fails in HatchLineSet and refuses the hatch.
                if (element == nullptr || !HatchLineSet(*element, 1, &r, i)) return kRefused;
            }
            r.out_id = outId;
            r.number = holes;
            out->record = r;
            return kTaken;
        }
        if (c_.Part(*first, P21Name::kFillAreaStyleTiles) != nullptr) {
            Fill_area_style_tiles_Struct r{};
            if (!Tiles(*first, 1, &r)) return kRefused;
            r.layer = layer;
            r.out_id = outId;
            r.number = holes;
            out->record = r;
            return kTaken;
        }
        return kRefused;
    }

    // Reads the contract's own arguments, then passes once over all instances to find what points
    // at the contract. The links run from the assignments to the contract, so they cannot be
    // followed from this side.
    int TitleBlock(const Instance& anchor, Feature* out) {
        const std::vector<Instance>& all = c_.doc.instances;
        // Where the anchor stands in file order.
        const Instance* self = &anchor;
        // The position is found by pointer arithmetic, which needs a pointer into the instance
        // array. An anchor that lives elsewhere, such as a copy, is therefore looked up by its id
        // first.
        if (all.empty() || self < all.data() || self >= all.data() + all.size()) {
            self = c_.doc.Find(anchor.id);
            if (self == nullptr) return kRefused;
        }
        const size_t position = static_cast<size_t>(self - all.data());
        // Only the first CONTRACT is the title block. Looking back only as
        // far as the previous one keeps the walks of all anchors together
        // within one pass over the file.
        for (size_t i = position; i-- > 0;) {
            if (!all[i].complex && c_.NameOf(all[i], 0) == P21Name::kContract) return kRefused;
        }

        const Entity* contract = c_.Part(anchor, P21Name::kContract);
        if (contract == nullptr) return kRefused;
        Attribute_StructDF r{};
        std::string text;
        if (!StringOf(ArgAt(*contract, 0), &text)) return kRefused;
        CopyString(r.c_name, text);
        if (!StringOf(ArgAt(*contract, 1), &text)) return kRefused;
        CopyString(r.p_name, text);
        const Arg* kindRef = ArgAt(*contract, 2);
        // An omitted contract type leaves the field empty, but a reference that leads to no
        // CONTRACT_TYPE refuses the title block.
        if (kindRef != nullptr && kindRef->kind != Arg::Kind::Omitted) {
            const Instance* kind = Follow(kindRef, 1);
            const Entity* k = kind != nullptr ? c_.Part(*kind, P21Name::kContractType) : nullptr;
            if (k == nullptr || !StringOf(ArgAt(*k, 0), &text)) return kRefused;
            CopyString(r.c_type, text);
        }

        // Compares ids without resolving the references, which keeps the test cheap for each
        // assignment in the file.
        const auto listsAnchor = [&](const Arg* list) {
            if (list == nullptr || list->kind != Arg::Kind::List) return false;
            for (const Arg& item : list->items) {
                if (item.kind == Arg::Kind::Ref && item.integer == anchor.id) return true;
            }
            return false;
        };
        // The value 0 stands for no approval found yet. Once it is set, later approval assignments
        // are ignored.
        int64_t approval = 0;
        // Dates are collected during the pass and matched afterwards, because a date may stand
        // before the assignment that tells which approval counts. The stored pointers are used
        // after the loop, so they must refer to the document's own arguments.
        std::vector<std::pair<int64_t, const Arg*>> datings;  // approval, date
        for (const Instance& instance : all) {
            if (instance.complex) continue;
            const P21Name name = c_.NameOf(instance, 0);
            const ArgList args = instance.args();
            if (name == P21Name::kDraughtingApprovalAssignment && args.size() >= 2 &&
                listsAnchor(&args[1]) && approval == 0) {
                if (args[0].kind == Arg::Kind::Ref) approval = args[0].integer;
                for (const Arg& item : args[1].items) {
                    // The approval covers the contract and its documents in one list, so the
                    // contract itself is skipped. With several documents the later one overwrites
                    // the earlier one's fields.
                    if (item.kind != Arg::Kind::Ref || item.integer == anchor.id) continue;
                    const Instance* document = Follow(&item, 1);
                    if (document == nullptr) return kRefused;
                    if (!ReadDocument(*document, &r)) return kRefused;
                }
            } else if (name == P21Name::kDraughtingOrganizationAssignment && args.size() >= 3 &&
                       listsAnchor(&args[2])) {
                const Instance* organisation = Follow(&args[0], 1);
                const Entity* o =
                    organisation != nullptr ? c_.Part(*organisation, P21Name::kOrganization)
                                            : nullptr;
                std::string id, orgName;
                // Id and name must be readable for any organisation assigned to the contract, even
                // one whose id is neither contractor nor owner and is then ignored.
                if (o == nullptr || !StringOf(ArgAt(*o, 0), &id) ||
                    !StringOf(ArgAt(*o, 1), &orgName)) {
                    return kRefused;
                }
                if (id == "contractor") CopyString(r.c_contractor, orgName);
                if (id == "owner") CopyString(r.c_owner, orgName);
            } else if (name == P21Name::kApprovalDateTime && args.size() >= 2 &&
                       args[1].kind == Arg::Kind::Ref) {
                // The second argument is the approval that is dated and the first is the date
                // itself.
                datings.emplace_back(args[1].integer, &args[0]);
            }
        }
        for (const auto& [dated, dateRef] : datings) {
            // The first date in file order that belongs to the approval is used. Without an
            // approval no date is taken and the fields stay 0.
            if (approval == 0 || dated != approval) continue;
            const Instance* date = Follow(dateRef, 1);
            const Entity* d = date != nullptr ? c_.Part(*date, P21Name::kCalendarDate) : nullptr;
            int year = 0, day = 0, month = 0;
            // CALENDAR_DATE lists the day before the month: (2024,15,3) is 15 March 2024.
            if (d == nullptr || !IntOf(ArgAt(*d, 0), &year) || !IntOf(ArgAt(*d, 1), &day) ||
                !IntOf(ArgAt(*d, 2), &month)) {
                return kRefused;
            }
            r.d_year = year;
            r.d_month = month;
            r.d_day = day;
            break;
        }
        out->record = r;
        return kTaken;
    }

private:
    // DOCUMENT(number, title, scale, DOCUMENT_TYPE(type)); another approved
    // item is no concern of the title block.
    bool ReadDocument(const Instance& document, Attribute_StructDF* r) {
        const Entity* d = c_.Part(document, P21Name::kDocument);
        // True here means there is nothing to read, not that a document was found; the record
        // stays as it is.
        if (d == nullptr) return true;
        std::string number, title, scale, type;
        if (!StringOf(ArgAt(*d, 0), &number) || !StringOf(ArgAt(*d, 1), &title) ||
            !StringOf(ArgAt(*d, 2), &scale)) {
            return false;
        }
        const Arg* kindRef = ArgAt(*d, 3);
        if (kindRef != nullptr && kindRef->kind != Arg::Kind::Omitted) {
            const Instance* kind = Follow(kindRef, 2);
            const Entity* k = kind != nullptr ? c_.Part(*kind, P21Name::kDocumentType) : nullptr;
            if (k == nullptr || !StringOf(ArgAt(*k, 0), &type)) return false;
        }
        // All four strings are gathered before the first copy, so a document that fails halfway
        // changes nothing in the record. An omitted type copies an empty string over an earlier
        // one.
        CopyString(r->d_number, number);
        CopyString(r->d_title, title);
        CopyString(r->d_scale, scale);
        CopyString(r->d_type, type);
        return true;
    }

    // Held by reference and not owned, so the context must outlive the reader.
    const P21ReadContext& c_;
};

}  // namespace

// Picks the reader by the entity types the instance has. The feature is reset first, so nothing
// from an earlier call remains, whatever the result.
int ReadP21Annotation(const P21ReadContext& context, const Instance& occurrence, Feature* out) {
    Reader reader(context);
    *out = Feature{};
    if (context.Part(occurrence, P21Name::kContract) != nullptr) {
        return reader.TitleBlock(occurrence, out);
    }
    if (context.Part(occurrence, P21Name::kAnnotationFillAreaOccurrence) != nullptr) {
        return reader.Hatch(occurrence, out);
    }
    // Everything below is a callout. An instance of another type is reported as not an annotation,
    // which is different from refusing it.
    if (context.Part(occurrence, P21Name::kDraughtingCallout) == nullptr) return kNotAnnotation;
    if (context.Part(occurrence, P21Name::kLinearDimension) != nullptr) {
        return reader.Dimension<LinearDim_StructDF>(occurrence, out);
    }
    if (context.Part(occurrence, P21Name::kAngularDimension) != nullptr) {
        return reader.Dimension<AngularDim_StructDF>(occurrence, out);
    }
    if (context.Part(occurrence, P21Name::kRadiusDimension) != nullptr) {
        return reader.Dimension<RadiusDim_StructDF>(occurrence, out);
    }
    if (context.Part(occurrence, P21Name::kDiameterDimension) != nullptr) {
        return reader.Dimension<DiameterDim_StructDF>(occurrence, out);
    }
    if (context.Part(occurrence, P21Name::kLeaderDirectedCallout) != nullptr) {
        return reader.Leader(occurrence, out);
    }
    // A callout that is none of the four dimensions and no leader is left alone in the same way,
    // and the feature stays empty.
    return kNotAnnotation;
}

}  // namespace sxfcommon
