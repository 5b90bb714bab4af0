// What the sources of the block store share: the eleven element kinds of a
// block in their order, the arrays each record owns, and the copying,
// checking and releasing of blocks and links.
//
// The records are packed: their array pointers and counts are read and
// written by value, never through a pointer or reference to the field.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "records/blocks.h"

namespace objset {

// The kind code of every figure a block holds.
constexpr uint8_t kBlockKind = 48;

// ---------------------------------------------------------------- kinds

#define OBJSET_KIND(Name, Type, array, count)                                     \
    struct Name {                                                                 \
        using Figure = Type;                                                      \
        static Type* Array(const OBJECT& o) { return o.array; }                   \
        static int32_t Count(const OBJECT& o) { return o.counts.count; }          \
        static void Set(OBJECT* o, Type* a, int32_t n) {                          \
            o->array = a;                                                         \
            o->counts.count = n;                                                  \
        }                                                                         \
    };
OBJSET_KIND(PointKind, PTDT, points, point_count)
OBJSET_KIND(LineKind, LINE, lines, line_count)
OBJSET_KIND(CircleKind, CIRL, circles, circle_count)
OBJSET_KIND(EllipseKind, DAEN, ellipses, ellipse_count)
OBJSET_KIND(TextKind, S_WORD, texts, text_count)
OBJSET_KIND(SplineKind, SPLN, splines, spline_count)
OBJSET_KIND(PolylineKind, POLY, polylines, polyline_count)
OBJSET_KIND(LabelKind, LABEL, labels, label_count)
OBJSET_KIND(BalloonKind, BALLOON, balloons, balloon_count)
OBJSET_KIND(MeasureKind, MEASURE, measures, measure_count)
OBJSET_KIND(HatchKind, HATCH, hatchings, hatch_count)
#undef OBJSET_KIND

// Calls f(Kind{}) for the eleven kinds in the order of the count block.
template <typename F>
void ForEachKind(F f) {
    f(PointKind{});
    f(LineKind{});
    f(CircleKind{});
    f(EllipseKind{});
    f(TextKind{});
    f(SplineKind{});
    f(PolylineKind{});
    f(LabelKind{});
    f(BalloonKind{});
    f(MeasureKind{});
    f(HatchKind{});
}

// ---------------------------------------------------------------- arrays

// A new zeroed array of n records (null for none); `from` copied in when
// given. False when memory cannot be had.
template <typename T>
bool NewArray(int32_t n, const T* from, T** out) {
    *out = nullptr;
    if (n <= 0) return true;
    *out = new (std::nothrow) T[static_cast<size_t>(n)]();
    if (*out == nullptr) return false;
    if (from != nullptr) std::memcpy(static_cast<void*>(*out), from, sizeof(T) * static_cast<size_t>(n));
    return true;
}

// The arrays a figure record owns: whether its counts and pointers agree,
// copies of them in place of the ones it points to (false, with every
// pointer of the record null, when memory cannot be had), and their release.
// Records without arrays of their own have nothing to do.
template <typename T>
bool HoldsArrays(const T&) {
    return true;
}
template <typename T>
bool CopyArrays(T*) {
    return true;
}
template <typename T>
void ReleaseArrays(T*) {}

bool HoldsArrays(const SPLN& s);
bool HoldsArrays(const POLY& p);
bool HoldsArrays(const LABEL& l);
bool HoldsArrays(const BALLOON& b);
bool HoldsArrays(const HATCH& h);
bool HoldsArrays(const MEASURE& m);  // its counts within its slots
bool CopyArrays(SPLN* s);
bool CopyArrays(POLY* p);
bool CopyArrays(LABEL* l);
bool CopyArrays(BALLOON* b);
bool CopyArrays(HATCH* h);
void ReleaseArrays(SPLN* s);
void ReleaseArrays(POLY* p);
void ReleaseArrays(LABEL* l);
void ReleaseArrays(BALLOON* b);
void ReleaseArrays(HATCH* h);

// The points of a spline, polyline, label or balloon (a leader's points).
inline int32_t PointCount(const SPLN& f) { return f.count; }
inline int32_t PointCount(const POLY& f) { return f.count; }
inline int32_t PointCount(const LABEL& f) { return f.leader_count; }
inline int32_t PointCount(const BALLOON& f) { return f.leader_count; }
inline const DPT* PointsOf(const SPLN& f) { return f.points; }
inline const DPT* PointsOf(const POLY& f) { return f.points; }
inline const DPT* PointsOf(const LABEL& f) { return f.leader_points; }
inline const DPT* PointsOf(const BALLOON& f) { return f.leader_points; }
inline void SetPoints(SPLN* f, DPT* p) { f->points = p; }
inline void SetPoints(POLY* f, DPT* p) { f->points = p; }
inline void SetPoints(LABEL* f, DPT* p) { f->leader_points = p; }
inline void SetPoints(BALLOON* f, DPT* p) { f->leader_points = p; }

// An arrowhead's counts within its ten slots of each kind.
bool ArrowFits(const ARROW& a);
// A count limited to 0 .. capacity.
inline int32_t Usable(int32_t count, int32_t capacity) {
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// ---------------------------------------------------------------- blocks

// Every count not negative, an array behind every positive count, and
// every record's own arrays in order.
bool IsSound(const OBJECT& o);
// Releases every array the block owns; its counts and pointers become 0.
void ReleaseBlock(OBJECT* o);
// `to` becomes a copy of `from` (a sound block) with arrays of its own.
// False, `to` holding nothing, when memory cannot be had.
bool CopyBlock(const OBJECT& from, OBJECT* to);
// Figure records of all kinds.
int64_t FigureCount(const OBJECT& o);

// Gives every figure of the block, kind by kind, the id first + i (i its
// index within its kind; every part of record i the same id) and the kind
// code: points, lines, circles, ellipses, splines, polylines by their
// header; texts by their text header; labels by header, text and arrowhead;
// balloons by header, circle, text and arrowhead; dimensions by their
// counted points, lines, circles and texts; hatchings by the figures that
// draw them (not their outline).
void NumberFigures(OBJECT* o, int32_t first);

// The group and layer of the block's first figure in kind order (of a
// dimension its first text's; with `hatchings`, after the dimensions, the
// first hatching's first pattern figure); false when it holds none.
struct GroupLayer {
    int16_t group;
    int16_t layer;
};
bool FirstFigure(const OBJECT& o, bool hatchings, GroupLayer* found);

// ---------------------------------------------------------------- links

// Level count not negative, every level's heads present and counted.
bool IsSound(const LINK& link);
void ReleaseLink(LINK* link);
bool CopyLink(const LINK& from, LINK* to);

// Calls f(const OBJ_PARAM&) for every nested head, level by level.
template <typename F>
void ForEachNestedHead(const LINK& link, F f) {
    const NEST_LEVEL* levels = link.levels;
    for (int32_t g = 0; g < link.level_count; ++g) {
        const OBJ_PARAM* heads = levels[g].heads;
        for (int32_t h = 0; h < levels[g].head_count; ++h) f(heads[h]);
    }
}

// A name field ended within its 50 bytes, on a whole character.
void EndName(OBJ_PARAM* head);
// Whether two heads are alike byte for byte.
inline bool SameHead(const OBJ_PARAM& a, const OBJ_PARAM& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------- staging

// Blocks and links a reader or an addition has made, released unless the
// store takes them over.
class StagedBlocks {
public:
    StagedBlocks() = default;
    StagedBlocks(const StagedBlocks&) = delete;
    StagedBlocks& operator=(const StagedBlocks&) = delete;
    ~StagedBlocks();

    std::vector<OBJECT> masters;
    std::vector<LINK> links;
    std::vector<OBJECT> placed;

    // Their arrays now belong to the store.
    void HandOver();
};

}  // namespace objset
