// The P21 form's writer: the AP202 instance templates of the SXF subset,
// streamed in the API's order. A table entry goes out when it is
// registered; an assembly's representation (the sheet's, a composite
// figure's, a composite curve's) goes out when it closes, after its items;
// the layers and the invisibility list wait for Finish.
//
// Where the templates leave a choice, the writer takes the one that reads
// back to the same records as the SFC form of the drawing:
// - Arcs and elliptic arcs are trimmed by their start and end angles in
//   radians, in the record's order whatever the sense; the sense is .T. for
//   counter-clockwise (direction 0) and .F. for clockwise.
// - A spline is the cubic Bezier curve through its points: one segment
//   between each two and from the last back to the first when closed
//   (closed_curve .T.), so 3n + 1 control points for n segments, the inner
//   ones from the Catmull-Rom tangents. The reader takes every third point.
// - A text's whole angle is its placement's direction; BOX_ROTATE_ANGLE is 0
//   (a reader adds it when it is not). Vertical text has the path .DOWN.
//   and the same anchor name, alignment and shift as horizontal text.
// - A placement's style is PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.))).
// - Each representation has its own context (GEOMETRIC_REPRESENTATION_CONTEXT(2)
//   REPRESENTATION_CONTEXT(' ',' ')); the length unit #10 is the only unit.
// - COLOUR_RGB fractions have the 15-digit form; the reader rounds x 255.
// - A layer lists the styled occurrences of its features; placements of
//   layer 0 go into the dummy layer, which reads back as layer 0.
// - The sheet's name is the DRAUGHTING_TITLE's title (a blank title for no
//   name), and its PLANAR_BOX the record's size.
// - A figure is placed through its map, so a placement of a figure not yet
//   written is refused; a figure kind outside 1-4 is written as kind 1.
// - A code no entry holds is "$" and reads back as 0, as SFC's does.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sxf_p21_internal.h"
#include "sxfcommon/sxf_codes.h"
#include "math/pi.h"

namespace sxfcommon {
namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kRadPerDeg = kPi / 180.0;

std::string NameOf(const char* field) {
    size_t n = 0;
    while (n < kSxfMaxStringBytes && field[n] != '\0') ++n;
    return std::string(field, n);
}


// The control points of the cubic Bezier curve through the spline's points,
// one segment between each two (and from the last back to the first when
// closed): 3n + 1 points for n segments, the spline's points at every
// third. The inner points follow the Catmull-Rom tangents, so the reader
// takes every third point back and nothing else.
void BezierPoints(const std::vector<double>& x, const std::vector<double>& y, bool closed,
                  std::vector<double>* bx, std::vector<double>* by) {
    const size_t n = x.size() < y.size() ? x.size() : y.size();
    if (n == 0) return;
    const size_t segments = closed ? n : n - 1;
    const auto at = [&](long i, const std::vector<double>& v) {
        const long count = static_cast<long>(n);
        if (closed) return v[static_cast<size_t>(((i % count) + count) % count)];
        if (i < 0) i = 0;
        if (i >= count) i = count - 1;
        return v[static_cast<size_t>(i)];
    };
    bx->push_back(x[0]);
    by->push_back(y[0]);
    for (size_t s = 0; s < segments; ++s) {
        const long i = static_cast<long>(s);
        const double tx0 = (at(i + 1, x) - at(i - 1, x)) / 2, ty0 = (at(i + 1, y) - at(i - 1, y)) / 2;
        const double tx1 = (at(i + 2, x) - at(i, x)) / 2, ty1 = (at(i + 2, y) - at(i, y)) / 2;
        bx->push_back(at(i, x) + tx0 / 3);
        by->push_back(at(i, y) + ty0 / 3);
        bx->push_back(at(i + 1, x) - tx1 / 3);
        by->push_back(at(i + 1, y) - ty1 / 3);
        bx->push_back(at(i + 1, x));
        by->push_back(at(i + 1, y));
    }
}

struct Codes {
    int layer = 0, colour = 0, type = 0, width = 0;
};

template <typename R>
Codes CodesOf(const R& r) {
    return Codes{r.layer, r.color, r.type, r.line_width};
}

class P21FormWriter final : public FormWriter {
public:
    explicit P21FormWriter(TextSink* sink) : FormWriter(sink), writer_(sink), c_(&writer_, &counts_) {}

    bool Begin(const SxfHeader& header) override {
        SxfHeader h = header;
        h.form = SxfForm::kP21;
        if (!writer_.WriteHeader(h)) return false;
        c_.lengthUnit = writer_.Write(
            P21Complex({"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"}, true));
        return c_.lengthUnit != 0;
    }

    int OpenAssembly(int type, const void* record) override {
        if (record == nullptr || type < kSxfAssemblySheet || type > kSxfAssemblyCurve) return -1;
        CloseAssembly();
        open_ = type;
        items_.clear();
        segments_.clear();
        switch (type) {
            case kSxfAssemblySheet:
                std::memcpy(&sheet_, record, sizeof sheet_);
                c_.items = &items_;
                return 0;
            case kSxfAssemblyFigure:
                std::memcpy(&figure_, record, sizeof figure_);
                c_.items = &items_;
                return 0;
            default:
                std::memcpy(&curve_, record, sizeof curve_);
                c_.items = nullptr;
                return ++curveCount_;
        }
    }

    bool WriteFeature(const Feature& feature) override {
        if (open_ == 0) {
            ++counts_.strayFeatures;
            return false;
        }
        const bool written = open_ == kSxfAssemblyCurve ? WriteMember(feature) : WriteDrawn(feature);
        if (!written) ++counts_.refusedRecords;
        return written;
    }

    bool Finish() override {
        CloseAssembly();
        const std::vector<SxfCodeTables::Layer>& layers = tables_.Layers();
        for (size_t i = 0; i < layers.size(); ++i) {
            static const std::vector<int> kNone;
            const int assignment =
                WriteLayer(layers[i].name, i < c_.layerItems.size() ? c_.layerItems[i] : kNone);
            if (assignment != 0 && layers[i].lflag == 0) c_.invisible.push_back(assignment);
        }
        if (!c_.dummyLayerItems.empty()) WriteLayer(kP21DummyLayerName, c_.dummyLayerItems);
        if (!c_.invisible.empty()) {
            P21Args a("INVISIBILITY");
            a.RefList(c_.invisible);
            writer_.Write(a);
        }
        writer_.WriteTrailer();
        return sink_->ok();
    }

protected:
    bool EmitTable(const TableEntry& entry) override {
        int instance = 0;
        switch (entry.type()) {
            case kSxfTableLayer:
                // Layers go out at Finish, from the tables.
                return true;
            case kSxfTablePredefinedColour: {
                const auto& r = std::get<Predefined_Colour_StructDF>(entry.record);
                if (entry.code >= 1 && entry.code <= 8) {
                    P21Args a("DRAUGHTING_PRE_DEFINED_COLOUR");
                    a.String(NameOf(r.name));
                    instance = writer_.Write(a);
                } else if (entry.code <= kSxfPredefinedColours) {
                    const SxfPredefinedColour& p = SxfPredefinedColours()[entry.code - 1];
                    instance = WriteRgb(std::string("$$SXF_") + p.name, p.red, p.green, p.blue);
                }
                c_.colourByCode[entry.code] = instance;
                break;
            }
            case kSxfTableUserColour: {
                const auto& r = std::get<Userdefined_Colour_StructDF>(entry.record);
                instance = WriteRgb("", r.red, r.green, r.blue);
                c_.colourByCode[entry.code] = instance;
                break;
            }
            case kSxfTablePredefinedFont: {
                const auto& r = std::get<Predefined_Font_StructDF>(entry.record);
                P21Args a("DRAUGHTING_PRE_DEFINED_CURVE_FONT");
                a.String(NameOf(r.name));
                instance = writer_.Write(a);
                c_.fontByCode[entry.code] = instance;
                break;
            }
            case kSxfTableUserFont: {
                const auto& r = std::get<Userdefined_Font_StructDF>(entry.record);
                std::vector<int> patterns;
                const int segment = r.segment > kSxfMaxPitches ? kSxfMaxPitches : r.segment;
                for (int i = 0; i + 1 < segment; i += 2) {
                    P21Args p("CURVE_STYLE_FONT_PATTERN");
                    p.Length(r.pitch[i]).Length(r.pitch[i + 1]);
                    patterns.push_back(writer_.Write(p));
                }
                P21Args a("CURVE_STYLE_FONT");
                a.String(NameOf(r.name)).RefList(patterns);
                instance = writer_.Write(a);
                c_.fontByCode[entry.code] = instance;
                break;
            }
            case kSxfTableWidth: {
                const auto& r = std::get<Line_Width_StructDF>(entry.record);
                P21Args a("LENGTH_MEASURE_WITH_UNIT");
                a.BeginTyped("POSITIVE_LENGTH_MEASURE").Length(r.width).End().Ref(c_.lengthUnit);
                instance = writer_.Write(a);
                c_.widthByCode[entry.code] = instance;
                break;
            }
            case kSxfTableTextFont: {
                const auto& r = std::get<Text_Font_StructDF>(entry.record);
                const int source = c_.ExternalSource();
                P21Args a("EXTERNALLY_DEFINED_TEXT_FONT");
                a.BeginTyped("IDENTIFIER").String(NameOf(r.name)).End().Ref(source);
                instance = writer_.Write(a);
                c_.textFontByCode[entry.code] = instance;
                break;
            }
            default:
                return false;
        }
        return instance != 0;
    }

private:
    struct Figure {
        int kind = 1;
        int map = 0;
    };

    int WriteRgb(const std::string& name, int red, int green, int blue) {
        P21Args a("COLOUR_RGB");
        a.String(name).Angle(red / 255.0).Angle(green / 255.0).Angle(blue / 255.0);
        return writer_.Write(a);
    }

    int WriteLayer(const std::string& name, const std::vector<int>& items) {
        P21Args a("PRESENTATION_LAYER_ASSIGNMENT");
        a.String(name).String(" ").RefList(items);
        const int assignment = writer_.Write(a);
        if (assignment != 0 && sheetRepresentation_ != 0) {
            P21Args usage("PRESENTATION_LAYER_USAGE");
            usage.Ref(assignment).Ref(sheetRepresentation_);
            writer_.Write(usage);
        }
        return assignment;
    }

    int WriteContext() {
        return writer_.Write(P21Complex({"GEOMETRIC_REPRESENTATION_CONTEXT(2)",
                                         "REPRESENTATION_CONTEXT(' ',' ')"}));
    }

    int Trimmed(int basis, double startDegrees, double endDegrees, int direction) {
        if (basis == 0) return 0;
        P21Args a("TRIMMED_CURVE");
        a.String(" ").Ref(basis);
        AddRadians(a.BeginList().BeginTyped("PARAMETER_VALUE"), startDegrees).End().End();
        AddRadians(a.BeginList().BeginTyped("PARAMETER_VALUE"), endDegrees).End().End();
        a.Bool(direction != 1).Enum("PARAMETER");
        return writer_.Write(a);
    }

    int Circle(double cx, double cy, double r) {
        const int centre = c_.Point(cx, cy);
        const int placement = c_.Placement(centre, 0);
        if (placement == 0) return 0;
        P21Args a("CIRCLE");
        a.String(" ").Ref(placement).Length(r);
        return writer_.Write(a);
    }

    int Ellipse(double cx, double cy, double rx, double ry, double rotation) {
        const int placement = c_.Placement(cx, cy, rotation);
        if (placement == 0) return 0;
        P21Args a("ELLIPSE");
        a.String(" ").Ref(placement).Length(rx).Length(ry);
        return writer_.Write(a);
    }

    int PointList(const std::vector<double>& x, const std::vector<double>& y,
                  std::vector<int>* points) {
        const size_t n = x.size() < y.size() ? x.size() : y.size();
        for (size_t i = 0; i < n; ++i) {
            const int p = c_.Point(x[i], y[i]);
            if (p == 0) return 0;
            points->push_back(p);
        }
        return 1;
    }

    // The geometry instance of a curve feature; 0 for a feature that is no
    // curve or that could not be written.
    int Geometry(const Feature& f) {
        switch (f.kind()) {
            case FeatureKind::Line: {
                const auto& r = RecordAs<Line_StructDF>(f.record);
                const int start = c_.Point(r.start_x, r.start_y);
                const int end = c_.Point(r.end_x, r.end_y);
                const int direction = c_.Direction(r.end_x - r.start_x, r.end_y - r.start_y);
                if (start == 0 || end == 0 || direction == 0) return 0;
                P21Args v("VECTOR");
                v.String(" ").Ref(direction).Length(1.0);
                const int vector = writer_.Write(v);
                if (vector == 0) return 0;
                P21Args l("LINE");
                l.String(" ").Ref(start).Ref(vector);
                const int line = writer_.Write(l);
                if (line == 0) return 0;
                P21Args t("TRIMMED_CURVE");
                t.String(" ").Ref(line).RefList({start}).RefList({end}).Bool(true).Enum("CARTESIAN");
                return writer_.Write(t);
            }
            case FeatureKind::Polyline: {
                std::vector<int> points;
                if (PointList(f.x, f.y, &points) == 0) return 0;
                P21Args a("POLYLINE");
                a.String(" ").RefList(points);
                return writer_.Write(a);
            }
            case FeatureKind::Circle: {
                const auto& r = RecordAs<Circle_StructDF>(f.record);
                return Circle(r.center_x, r.center_y, r.radius);
            }
            case FeatureKind::Arc: {
                const auto& r = RecordAs<Arc_StructDF>(f.record);
                return Trimmed(Circle(r.center_x, r.center_y, r.radius), r.start_angle,
                               r.end_angle, r.direction);
            }
            case FeatureKind::Ellipse: {
                const auto& r = RecordAs<Ellipse_StructDF>(f.record);
                return Ellipse(r.center_x, r.center_y, r.radius_x, r.radius_y, r.rotation_angle);
            }
            case FeatureKind::EllipseArc: {
                const auto& r = RecordAs<Ellipse_Arc_StructDF>(f.record);
                return Trimmed(Ellipse(r.center_x, r.center_y, r.radius_x, r.radius_y,
                                       r.rotation_angle),
                               r.start_angle, r.end_angle, r.direction);
            }
            case FeatureKind::Spline: {
                const auto& r = RecordAs<Spline_StructDF>(f.record);
                const bool closed = r.open_close == 0;
                std::vector<double> bx, by;
                BezierPoints(f.x, f.y, closed, &bx, &by);
                std::vector<int> points;
                if (PointList(bx, by, &points) == 0) return 0;
                P21Args a("BEZIER_CURVE");
                a.String(" ").Int(3).RefList(points).Enum("UNSPECIFIED").Bool(closed).Bool(false);
                return writer_.Write(a);
            }
            default:
                return 0;
        }
    }

    static bool CodesOfCurve(const Feature& f, Codes* codes) {
        switch (f.kind()) {
            case FeatureKind::Line: *codes = CodesOf(RecordAs<Line_StructDF>(f.record)); return true;
            case FeatureKind::Polyline: *codes = CodesOf(RecordAs<Polyline_StructDF>(f.record)); return true;
            case FeatureKind::Circle: *codes = CodesOf(RecordAs<Circle_StructDF>(f.record)); return true;
            case FeatureKind::Arc: *codes = CodesOf(RecordAs<Arc_StructDF>(f.record)); return true;
            case FeatureKind::Ellipse: *codes = CodesOf(RecordAs<Ellipse_StructDF>(f.record)); return true;
            case FeatureKind::EllipseArc: *codes = CodesOf(RecordAs<Ellipse_Arc_StructDF>(f.record)); return true;
            case FeatureKind::Spline: *codes = CodesOf(RecordAs<Spline_StructDF>(f.record)); return true;
            default: return false;
        }
    }

    // A member of the open composite curve: its geometry only, as a segment;
    // the curve's occurrence carries the style.
    bool WriteMember(const Feature& f) {
        Codes codes;
        if (!CodesOfCurve(f, &codes)) return false;
        const int geometry = Geometry(f);
        if (geometry == 0) return false;
        P21Args s("COMPOSITE_CURVE_SEGMENT");
        s.Enum("CONTINUOUS").Bool(true).Ref(geometry);
        const int segment = writer_.Write(s);
        if (segment == 0) return false;
        segments_.push_back(segment);
        return true;
    }

    bool WriteDrawn(const Feature& f) {
        Codes codes;
        if (CodesOfCurve(f, &codes)) {
            const int occurrence =
                c_.StyledCurve(Geometry(f), codes.colour, codes.type, codes.width);
            c_.AddItem(occurrence, codes.layer);
            return occurrence != 0;
        }
        switch (f.kind()) {
            case FeatureKind::PointMarker: return WriteMarker(RecordAs<Point_Marker_StructDF>(f.record));
            case FeatureKind::Text: {
                const auto& r = RecordAs<Text_StructDF>(f.record);
                const int occurrence = c_.TextOccurrence(TextFieldsOf(r));
                c_.AddItem(occurrence, r.layer);
                return occurrence != 0;
            }
            case FeatureKind::SfigLocate: return WritePlacement(RecordAs<Sfigloc_StructDF>(f.record));
            default: return WriteP21Annotation(c_, f);
        }
    }

    bool WriteMarker(const Point_Marker_StructDF& r) {
        const char* name = SxfMarkerName(r.marker_code);
        if (name == nullptr) return false;
        const int symbol = c_.DefinedSymbol("PRE_DEFINED_POINT_MARKER_SYMBOL", name, r.start_x,
                                            r.start_y, r.rotate_angle, r.scale, r.scale);
        const int assignment = c_.StyleAssignment(c_.SymbolStyle(r.color));
        const int occurrence = c_.Occurrence({"ANNOTATION_OCCURRENCE()",
                                              "ANNOTATION_SYMBOL_OCCURRENCE()",
                                              "DRAUGHTING_ANNOTATION_OCCURRENCE()"},
                                             " ", assignment, symbol);
        c_.AddItem(occurrence, r.layer);
        return occurrence != 0;
    }

    bool WritePlacement(const Sfigloc_StructDF& packed) {
        // Copied to locals: the record is packed.
        const int layer = packed.layer;
        const std::string name = NameOf(packed.name);
        const double x = packed.x, y = packed.y, angle = packed.angle;
        const double ratioX = packed.ratio_x, ratioY = packed.ratio_y;
        // A figure is placed through its map, so it must have gone out first.
        const auto it = figures_.find(name);
        if (it == figures_.end()) return false;
        const int placement = c_.Placement(x, y, angle);
        if (placement == 0) return false;
        P21Args t("SYMBOL_TARGET");
        t.String(" ").Ref(placement).Angle(ratioX).Angle(ratioY);
        const int target = writer_.Write(t);
        if (target == 0) return false;
        P21Args mapped("MAPPED_ITEM");
        mapped.Ref(it->second.map).Ref(target);
        const int item = writer_.Write(P21Complex({"ANNOTATION_SYMBOL()",
                                                   "GEOMETRIC_REPRESENTATION_ITEM()",
                                                   mapped.Text(), "REPRESENTATION_ITEM(' ')"}));
        // A placement carries no style of its own: its assignment holds the
        // null style.
        const int assignment =
            writer_.Write("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
        const int occurrence = c_.Occurrence(
            {"ANNOTATION_OCCURRENCE()", "ANNOTATION_SUBFIGURE_OCCURRENCE()",
             "DRAUGHTING_ANNOTATION_OCCURRENCE()"},
            SxfCompositePrefix(it->second.kind) + name, assignment, item);
        c_.AddItem(occurrence, layer, true);
        return occurrence != 0;
    }

    void CloseAssembly() {
        const int type = open_;
        open_ = 0;
        c_.items = nullptr;
        switch (type) {
            case kSxfAssemblySheet: CloseSheet(); break;
            case kSxfAssemblyFigure: CloseFigure(); break;
            case kSxfAssemblyCurve: CloseCurve(); break;
            default: break;
        }
    }

    void CloseSheet() {
        const int type = sheet_.type, orient = sheet_.orient;
        // The box carries the sheet's size as the program gave it, so that
        // it reads back as from SFC; a paper given without one gets its own.
        int x = sheet_.x, y = sheet_.y;
        if (x <= 0 || y <= 0) SxfSheetSize(type, orient, &x, &y);
        const int box = WriteBox(x, y);
        std::vector<int> items = items_;
        if (box != 0) items.push_back(box);
        const int context = WriteContext();
        P21Args s("DRAWING_SHEET_REVISION");
        s.String(SxfSheetPaperName(type, orient)).RefList(items).Ref(context).String("01");
        const int sheet = writer_.Write(s);
        if (sheet == 0) return;
        sheetRepresentation_ = sheet;
        if (box != 0) {
            P21Args size("PRESENTATION_SIZE");
            size.Ref(sheet).Ref(box);
            writer_.Write(size);
        }
        const int definition = writer_.Write("DRAWING_DEFINITION(' ',' ')");
        P21Args revision("DRAUGHTING_DRAWING_REVISION");
        revision.String("01").Ref(definition).String(" ");
        const int drawing = writer_.Write(revision);
        P21Args usage("DRAWING_SHEET_REVISION_USAGE");
        usage.Ref(sheet).Ref(drawing).String("01");
        writer_.Write(usage);
        // The sheet's name is the title, so that it survives the form; an
        // empty one is the blank title other writers put.
        const std::string name = NameOf(sheet_.name);
        P21Args title("DRAUGHTING_TITLE");
        title.RefList({drawing}).String("JAPANESE").String(name.empty() ? " " : name);
        writer_.Write(title);
    }

    int WriteBox(int x, int y) {
        const int placement = c_.Placement(0.0, 0.0, 0.0);
        if (placement == 0) return 0;
        P21Args b("PLANAR_BOX");
        b.String(" ").ShortReal(x).ShortReal(y).Ref(placement);
        return writer_.Write(b);
    }

    void CloseFigure() {
        const std::string name = NameOf(figure_.name);
        int kind = figure_.flag;
        if (SxfCompositePrefix(kind) == nullptr) kind = 1;
        const int origin = c_.Placement(0.0, 0.0, 0.0);
        std::vector<int> items = items_;
        if (origin != 0) items.push_back(origin);
        const int context = WriteContext();
        const std::string prefixed = SxfCompositePrefix(kind) + name;
        // The prefix can push a long name past the string limit: it is cut,
        // the same way in the figure and its placements.
        if (prefixed.size() > kSxfMaxStringBytes) ++counts_.cutStrings;
        P21Args r("DRAUGHTING_SUBFIGURE_REPRESENTATION");
        r.String(prefixed).RefList(items).Ref(context);
        const int representation = writer_.Write(r);
        if (representation == 0 || origin == 0) return;
        P21Args m("SYMBOL_REPRESENTATION_MAP");
        m.Ref(origin).Ref(representation);
        const int map = writer_.Write(m);
        if (map != 0) figures_[name] = Figure{kind, map};
    }

    void CloseCurve() {
        const int colour = curve_.color, type = curve_.type, width = curve_.line_width;
        const int flag = curve_.flag;
        P21Args a("COMPOSITE_CURVE");
        a.String(" ").RefList(segments_).Bool(true);
        const int curve = writer_.Write(a);
        // The ids stay in step with the curves opened, written or not.
        c_.compositeCurves.push_back(curve);
        const int occurrence = c_.StyledCurve(curve, colour, type, width);
        if (occurrence != 0 && flag == 0) c_.invisible.push_back(occurrence);
    }

    P21Writer writer_;
    P21WriteContext c_;
    int open_ = 0;
    Sheet_StructDF sheet_{};
    Sfigorg_StructDF figure_{};
    Ccurve_Org_StructDF curve_{};
    int curveCount_ = 0;
    std::vector<int> items_;
    std::vector<int> segments_;
    std::map<std::string, Figure> figures_;
    int sheetRepresentation_ = 0;
};

}  // namespace

std::unique_ptr<FormWriter> NewP21FormWriter(TextSink* sink) {
    return std::make_unique<P21FormWriter>(sink);
}

}  // namespace sxfcommon
