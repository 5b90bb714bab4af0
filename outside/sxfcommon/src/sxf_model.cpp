// The feature names of the API and the copies of a record's lists between
// the program and the library.
#include "sxfcommon/sxf_model.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace sxfcommon {
namespace {

// The index is the kind's number, since ApiName and KindOfApiName cast between the two, so the
// strings must stand in the order of FeatureKind. Two swapped lines would still compile and would
// name each feature as the other.
constexpr const char* kApiNames[kFeatureKindCount] = {
    "POINT_MARKER",
    "LINE",
    "POLYLINE",
    "CIRCLE",
    "ARC",
    "ELLIPSE",
    "ELLIPSE_ARC",
    "TEXT",
    "SPLINE",
    "SFIG_LOCATE",
    "ATTRIBUTE",
    "LINEAR_DIMENSION",
    "ANGULAR_DIMENSION",
    "RADIUS_DIMENSION",
    "DIAMETER_DIMENSION",
    "LABEL",
    "BALLOON",
    "EXTERNALLY_DEFINED_HATCH",
    "FILL_AREA_STYLE_COLOUR",
    "FILL_AREA_STYLE_HATCHING",
    "FILL_AREA_STYLE_TILES",
};
// EmptyRecord and ForRecordType both take a kind's number as the index of its alternative in
// FeatureRecord, so the variant, the kinds and the names have to grow together. This checks the
// count, not the order.
static_assert(std::variant_size_v<FeatureRecord> == kFeatureKindCount);

// The record of a kind as a variant alternative, default-built.
FeatureRecord EmptyRecord(FeatureKind kind) {
    // The variant starts out holding its first alternative, and a kind that matches no case leaves
    // it so.
    FeatureRecord record;
    switch (kind) {
        case FeatureKind::PointMarker: record.emplace<0>(); break;
        case FeatureKind::Line: record.emplace<1>(); break;
        case FeatureKind::Polyline: record.emplace<2>(); break;
        case FeatureKind::Circle: record.emplace<3>(); break;
        case FeatureKind::Arc: record.emplace<4>(); break;
        case FeatureKind::Ellipse: record.emplace<5>(); break;
        case FeatureKind::EllipseArc: record.emplace<6>(); break;
        case FeatureKind::Text: record.emplace<7>(); break;
        case FeatureKind::Spline: record.emplace<8>(); break;
        case FeatureKind::SfigLocate: record.emplace<9>(); break;
        case FeatureKind::Attribute: record.emplace<10>(); break;
        case FeatureKind::LinearDim: record.emplace<11>(); break;
        case FeatureKind::AngularDim: record.emplace<12>(); break;
        case FeatureKind::RadiusDim: record.emplace<13>(); break;
        case FeatureKind::DiameterDim: record.emplace<14>(); break;
        case FeatureKind::Label: record.emplace<15>(); break;
        case FeatureKind::Balloon: record.emplace<16>(); break;
        case FeatureKind::ExternallyDefinedHatch: record.emplace<17>(); break;
        case FeatureKind::FillColour: record.emplace<18>(); break;
        case FeatureKind::FillHatching: record.emplace<19>(); break;
        case FeatureKind::FillTiles: record.emplace<20>(); break;
    }
    return record;
}

template <typename T>
void CopyIn(std::vector<T>* to, const T* from, int32_t count) {
    // Clearing comes first, so that a null list or a count of zero or less leaves an empty vector
    // and not the earlier contents.
    to->clear();
    if (from == nullptr || count <= 0) return;
    to->assign(from, from + count);
}

// The array is made with new[] and belongs to whoever receives it. An empty list becomes a null
// pointer, which FillApiRecord tells by a count of 0. The bytes are copied raw, so T must be
// trivially copyable.
template <typename T>
T* NewCopy(const std::vector<T>& from) {
    if (from.empty()) return nullptr;
    T* list = new T[from.size()];
    std::memcpy(list, from.data(), from.size() * sizeof(T));
    return list;
}

// These three flags sort the record structs by the lists they point to: x and y, vertex_x and
// vertex_y, or in_id. A struct with lists that none of them names would have its raw pointers
// copied as they are, and FreeApiLists would pass it by.
template <typename R>
constexpr bool kHasPoints = std::is_same_v<R, Polyline_StructDF> || std::is_same_v<R, Spline_StructDF>;
template <typename R>
constexpr bool kHasLeader = std::is_same_v<R, Label_StructDF> || std::is_same_v<R, Balloon_StructDF>;
template <typename R>
constexpr bool kHasHoles = std::is_same_v<R, Externally_Defined_Hatch_StructDF> ||
                           std::is_same_v<R, Fill_area_style_colour_StructDF> ||
                           std::is_same_v<R, Fill_area_style_hatching_StructDF> ||
                           std::is_same_v<R, Fill_area_style_tiles_Struct>;

// An alternative of FeatureRecord may be wrapped in OutOfLine; this gives the plain struct in
// either case, which is the type the program's pointer is cast to.
template <typename T>
struct Unheld {
    using type = T;
};
template <typename T>
struct Unheld<OutOfLine<T>> {
    using type = T;
};

// Calls fn with a null pointer to the record struct of a kind, without
// building a record.
template <typename Fn, size_t... I>
void ForRecordType(FeatureKind kind, Fn&& fn, std::index_sequence<I...>) {
    // The fold over || stops at the alternative whose index equals the kind, so fn runs once at
    // most. A kind outside the range matches none and fn is not called.
    const size_t index = static_cast<size_t>(kind);
    (void)((index == I
                ? (fn(static_cast<typename Unheld<std::variant_alternative_t<I, FeatureRecord>>::type*>(
                       nullptr)),
                   true)
                : false) ||
           ...);
}
template <typename Fn>
void ForRecordType(FeatureKind kind, Fn&& fn) {
    ForRecordType(kind, fn, std::make_index_sequence<kFeatureKindCount>());
}

}  // namespace

const char* ApiName(FeatureKind kind) {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= kFeatureKindCount) return "";
    return kApiNames[i];
}

bool KindOfApiName(const char* name, FeatureKind* kind) {
    if (name == nullptr) return false;
    // Asked for every feature handed back: the first byte picks the few
    // names worth comparing.
    for (int i = 0; i < kFeatureKindCount; ++i) {
        if (kApiNames[i][0] == name[0] && std::strcmp(kApiNames[i], name) == 0) {
            if (kind != nullptr) *kind = static_cast<FeatureKind>(i);
            return true;
        }
    }
    return false;
}

// The program's struct is copied whole and its lists are then moved into the feature's own
// vectors. The feature keeps no pointer into the program's memory, so the program may free its
// lists afterwards.
Feature FeatureFromApiRecord(FeatureKind kind, const void* record) {
    Feature feature;
    feature.record = EmptyRecord(kind);
    if (record == nullptr) return feature;
    VisitRecord(
        [&](auto& r) {
            using R = std::decay_t<decltype(r)>;
            // This copies the program's list pointers too. They are read just below and then
            // nulled, so that the held record never refers to memory it does not own.
            std::memcpy(&r, record, sizeof(R));
            if constexpr (kHasPoints<R>) {
                CopyIn(&feature.x, r.x, r.number);
                CopyIn(&feature.y, r.y, r.number);
                r.x = r.y = nullptr;
                // The two lists come from one count; a missing one makes none.
                if (feature.x.size() != feature.y.size()) {
                    feature.x.clear();
                    feature.y.clear();
                }
                // The count follows what was really copied: a number of 5 with a null y gives 5
                // and 0 values, both lists are emptied, and the number becomes 0.
                r.number = static_cast<int32_t>(feature.x.size());
            } else if constexpr (kHasLeader<R>) {
                CopyIn(&feature.x, r.vertex_x, r.vertex_number);
                CopyIn(&feature.y, r.vertex_y, r.vertex_number);
                r.vertex_x = r.vertex_y = nullptr;
                if (feature.x.size() != feature.y.size()) {
                    feature.x.clear();
                    feature.y.clear();
                }
                r.vertex_number = static_cast<int32_t>(feature.x.size());
            } else if constexpr (kHasHoles<R>) {
                CopyIn(&feature.holes, r.in_id, r.number);
                r.in_id = nullptr;
                r.number = static_cast<int32_t>(feature.holes.size());
            }
        },
        feature.record);
    return feature;
}

// With a null record a new one is allocated and returned; otherwise the caller's is filled, and it
// must be the struct of the feature's kind. List pointers it already holds are overwritten, not
// freed.
void* FillApiRecord(const Feature& feature, void* record) {
    return VisitRecord(
        [&](const auto& held) -> void* {
            using R = std::decay_t<decltype(held)>;
            R* r = record != nullptr ? static_cast<R*>(record) : new R;
            std::memcpy(r, &held, sizeof(R));
            if constexpr (kHasPoints<R>) {
                r->x = NewCopy(feature.x);
                r->y = NewCopy(feature.y);
                // The count is taken from x alone, so x and y have to be equally long, as
                // FeatureFromApiRecord leaves them.
                r->number = r->x != nullptr ? static_cast<int32_t>(feature.x.size()) : 0;
            } else if constexpr (kHasLeader<R>) {
                r->vertex_x = NewCopy(feature.x);
                r->vertex_y = NewCopy(feature.y);
                r->vertex_number = r->vertex_x != nullptr ? static_cast<int32_t>(feature.x.size()) : 0;
            } else if constexpr (kHasHoles<R>) {
                r->in_id = NewCopy(feature.holes);
                r->number = r->in_id != nullptr ? static_cast<int32_t>(feature.holes.size()) : 0;
            }
            return r;
        },
        feature.record);
}

void* NewApiRecord(const Feature& feature) { return FillApiRecord(feature, nullptr); }

// Releases the lists and leaves the struct itself, for a record whose memory is the caller's own.
// The kind must be the one it was filled with, since the cast rests on it.
void FreeApiLists(FeatureKind kind, void* record) {
    if (record == nullptr) return;
    ForRecordType(kind, [&](auto* tag) {
        using R = std::remove_pointer_t<decltype(tag)>;
        if constexpr (kHasPoints<R> || kHasLeader<R> || kHasHoles<R>) SxfFreeLists(*static_cast<R*>(record));
    });
}

void DeleteApiRecord(FeatureKind kind, void* record) {
    if (record == nullptr) return;
    // The lists go first, while the struct that points to them still exists. The struct is then
    // deleted under its real type, as it was made by new in FillApiRecord.
    FreeApiLists(kind, record);
    ForRecordType(kind, [&](auto* tag) { delete static_cast<std::remove_pointer_t<decltype(tag)>*>(record); });
}

}  // namespace sxfcommon
