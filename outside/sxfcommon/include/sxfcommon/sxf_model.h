// The drawing as the SXF library holds it between the file and the API:
// the table entries with their codes, and the assemblies in file order with
// their features. Both file forms are read into it and the API hands it out
// one entry, assembly and feature at a time.
//
// A feature keeps its record with the record's list pointers null; the
// lists (vertices, hole curve ids) live in the feature's own vectors, and
// the record's count fields always equal their sizes. The API gives the
// program a copy with new[] lists (NewApiRecord) and frees it again
// (DeleteApiRecord), as SXFdelete_feature does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "sxfcommon/sxf_structs.h"

namespace sxfcommon {

// The features the library reads and writes, in the order of the variant
// below. The features it knows only to skip (the clothoid, the curve
// dimension, the external symbol) are not among them.
enum class FeatureKind : uint8_t {
    PointMarker,
    Line,
    Polyline,
    Circle,
    Arc,
    Ellipse,
    EllipseArc,
    Text,
    Spline,
    SfigLocate,
    Attribute,
    LinearDim,
    AngularDim,
    RadiusDim,
    DiameterDim,
    Label,
    Balloon,
    ExternallyDefinedHatch,
    FillColour,
    FillHatching,
    FillTiles,
};
constexpr int kFeatureKindCount = 21;

// A record held out of line, so that a feature costs little whatever its
// kind: most features are lines and arcs of a few dozen bytes, while a
// title block takes over 2 KB and a dimension over 500. It copies deeply
// and takes a record by conversion, so `feature.record = r` works for
// every kind alike.
template <typename T>
class OutOfLine {
public:
    OutOfLine() : p_(new T()) {}
    OutOfLine(const T& value) : p_(new T(value)) {}  // NOLINT: converts on purpose
    OutOfLine(const OutOfLine& other) : p_(other.p_ != nullptr ? new T(*other.p_) : nullptr) {}
    OutOfLine(OutOfLine&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ~OutOfLine() { delete p_; }

    OutOfLine& operator=(const T& value) {
        if (p_ != nullptr) {
            *p_ = value;
        } else {
            p_ = new T(value);
        }
        return *this;
    }
    OutOfLine& operator=(const OutOfLine& other) {
        if (this != &other) {
            if (other.p_ == nullptr) {
                delete p_;
                p_ = nullptr;
            } else {
                *this = *other.p_;
            }
        }
        return *this;
    }
    OutOfLine& operator=(OutOfLine&& other) noexcept {
        if (this != &other) {
            delete p_;
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }

    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_; }
    const T* operator->() const { return p_; }

private:
    T* p_;
};

// Records larger than this are held out of line.
constexpr size_t kInlineRecordBytes = 80;

template <typename T>
using HeldRecord = std::conditional_t<(sizeof(T) > kInlineRecordBytes), OutOfLine<T>, T>;

template <typename T>
T& Unbox(T& record) {
    return record;
}
template <typename T>
const T& Unbox(const T& record) {
    return record;
}
template <typename T>
T& Unbox(OutOfLine<T>& held) {
    return *held;
}
template <typename T>
const T& Unbox(const OutOfLine<T>& held) {
    return *held;
}

// Alternative i is the record of FeatureKind i, held in line or out of line
// by its size; reach it through RecordAs / RecordIf / VisitRecord, which
// hand out the record itself either way.
using FeatureRecord =
    std::variant<HeldRecord<Point_Marker_StructDF>, HeldRecord<Line_StructDF>,
                 HeldRecord<Polyline_StructDF>, HeldRecord<Circle_StructDF>,
                 HeldRecord<Arc_StructDF>, HeldRecord<Ellipse_StructDF>,
                 HeldRecord<Ellipse_Arc_StructDF>, HeldRecord<Text_StructDF>,
                 HeldRecord<Spline_StructDF>, HeldRecord<Sfigloc_StructDF>,
                 HeldRecord<Attribute_StructDF>, HeldRecord<LinearDim_StructDF>,
                 HeldRecord<AngularDim_StructDF>, HeldRecord<RadiusDim_StructDF>,
                 HeldRecord<DiameterDim_StructDF>, HeldRecord<Label_StructDF>,
                 HeldRecord<Balloon_StructDF>, HeldRecord<Externally_Defined_Hatch_StructDF>,
                 HeldRecord<Fill_area_style_colour_StructDF>,
                 HeldRecord<Fill_area_style_hatching_StructDF>,
                 HeldRecord<Fill_area_style_tiles_Struct>>;

// The record of kind T (std::bad_variant_access for another kind).
template <typename T>
T& RecordAs(FeatureRecord& record) {
    return Unbox(std::get<HeldRecord<T>>(record));
}
template <typename T>
const T& RecordAs(const FeatureRecord& record) {
    return Unbox(std::get<HeldRecord<T>>(record));
}
// The record of kind T, or null for another kind.
template <typename T>
T* RecordIf(FeatureRecord* record) {
    auto* held = std::get_if<HeldRecord<T>>(record);
    return held != nullptr ? &Unbox(*held) : nullptr;
}
template <typename T>
const T* RecordIf(const FeatureRecord* record) {
    const auto* held = std::get_if<HeldRecord<T>>(record);
    return held != nullptr ? &Unbox(*held) : nullptr;
}
// Calls fn with the record itself, whichever kind it is.
template <typename Fn>
decltype(auto) VisitRecord(Fn&& fn, FeatureRecord& record) {
    return std::visit([&](auto& held) -> decltype(auto) { return fn(Unbox(held)); }, record);
}
template <typename Fn>
decltype(auto) VisitRecord(Fn&& fn, const FeatureRecord& record) {
    return std::visit([&](const auto& held) -> decltype(auto) { return fn(Unbox(held)); }, record);
}

// The API name of a kind ("POINT_MARKER" ... "FILL_AREA_STYLE_TILES").
const char* ApiName(FeatureKind kind);
// The kind of an API name (exact); false when the library takes no such
// feature.
bool KindOfApiName(const char* name, FeatureKind* kind);

struct Feature {
    FeatureRecord record;
    // Polyline, Spline: the points; Label, Balloon: the leader's vertices.
    std::vector<double> x;
    std::vector<double> y;
    // The four hatches: the hole curve ids.
    std::vector<int32_t> holes;

    FeatureKind kind() const { return static_cast<FeatureKind>(record.index()); }
};
// A drawing holds a feature per record of the file, a hundred thousand and
// more; keep them small.
static_assert(sizeof(Feature) <= 200, "a feature holds its large records out of line");

// A feature made from a record of the program's (its kind's struct): the
// lists are copied into the feature's vectors, as many values as the
// record's count says (none for a negative count or a null list), and the
// record's pointers are nulled.
Feature FeatureFromApiRecord(FeatureKind kind, const void* record);

// A new record of the feature's struct with new[] copies of its lists, for
// the program; freed by DeleteApiRecord with the same kind.
void* NewApiRecord(const Feature& feature);
void DeleteApiRecord(FeatureKind kind, void* record);
// NewApiRecord into `record`, a struct of the feature's kind whose lists
// are freed already (FreeApiLists); a new one for null. The record.
void* FillApiRecord(const Feature& feature, void* record);
// Frees the lists of a record DeleteApiRecord would take, and keeps the
// struct.
void FreeApiLists(FeatureKind kind, void* record);

// ---- Tables and assemblies ----

using TableRecord =
    std::variant<Layer_StructDF, Predefined_Colour_StructDF, Userdefined_Colour_StructDF,
                 Predefined_Font_StructDF, Userdefined_Font_StructDF, Line_Width_StructDF,
                 Text_Font_StructDF>;

// One table entry of a file read: its record (variant index = type - 1)
// and the code the file's features name it by.
struct TableEntry {
    int code = 0;
    TableRecord record;

    int type() const { return static_cast<int>(record.index()) + 1; }
};

// Assembly types of the API.
constexpr int kSxfAssemblySheet = 1;
constexpr int kSxfAssemblyFigure = 2;
constexpr int kSxfAssemblyCurve = 3;

struct Assembly {
    int type = 0;                 // 1 sheet, 2 composite figure, 3 composite curve
    Sheet_StructDF sheet{};       // type 1
    Sfigorg_StructDF figure{};    // type 2
    Ccurve_Org_StructDF curve{};  // type 3
    int curveId = 0;              // type 3: 1, 2, ... in file order
    std::vector<Feature> features;
};

// What reading a file skipped, cut or refused; the converter states these
// counts when it ends.
struct DrawingCounts {
    int damagedRecords = 0;      // records the tokenizer could not read
    int unknownFeatures = 0;     // feature names (or P21 patterns) the library does not know
    int unsupportedFeatures = 0; // known features the library does not take: clothoid, curve
                                 // dimension, external symbol
    int refusedFeatures = 0;     // bad numbers, wrong argument counts, missing references
    int droppedEntries = 0;      // table entries beyond capacity or invalid
    int cutStrings = 0;          // strings cut to 256 bytes
    int strayFeatures = 0;       // features after the last closing record (SFC)
};

struct Drawing {
    // Header: the FILE_NAME fields the API's open call reports.
    std::string author;
    std::string organisation;
    std::string originatingSystem;
    std::string fileVersion;  // the part after "$$": "2.0", "3.0", "3.1"

    // Entries by type 1-7 (element 0 unused), in file order, without the
    // dropped ones.
    std::vector<TableEntry> tables[8];
    // The assemblies in file order.
    std::vector<Assembly> assemblies;

    DrawingCounts counts;
};

}  // namespace sxfcommon
