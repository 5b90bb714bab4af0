// The parts of a hatching that the hatch-frame and hatch-feature writers
// read: the kind's parameters in the pattern head, the frame loops' ranges
// and the kinds that become SXF hatch features. Read by copy, never through
// a reference into the packed record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/annotation.h"

namespace sxfhatchout {

// The kinds that become SXF hatch features.
constexpr int32_t kSolid = 125;
constexpr int32_t kSingle = 100;
constexpr int32_t kCross = 110;
constexpr int32_t kFourLine = 271;
constexpr int32_t kTile7 = 130;
constexpr int32_t kTile8 = 140;

inline bool FeatureKind(int32_t kind) {
    return kind == kSolid || kind == kSingle || kind == kCross || kind == kFourLine || kind == kTile7 ||
           kind == kTile8;
}

// Loops a frame can describe: its loop table has 50 entries, entry 0 the
// start of loop 1.
constexpr int kMaxLoops = 49;

// The line sets a hatch feature holds.
constexpr int kMaxSets = 4;
// The width table's entries: a set of a wider line has no code.
constexpr int kWidthEntries = 16;

// Offsets in the 114-byte pattern head.
constexpr size_t kSetCountAt = 25;
constexpr size_t kSetsAt = 26;
constexpr size_t kSetBytes = 22;
constexpr size_t kTileScaleXAt = 66;
constexpr size_t kTileScaleYAt = 74;
constexpr size_t kPitch1At = 82;
constexpr size_t kPitch2At = 90;
constexpr size_t kAngle1At = 98;
constexpr size_t kAngle2At = 106;

template <typename T>
T HeadField(const HATCH_HEAD& head, size_t at) {
    T value{};
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&head) + at, sizeof value);
    return value;
}

// One line set of a kind-271 hatching.
struct LineSet {
    float pitch;
    float angle;  // radians
    float x;
    float y;
    int32_t colour;
    uint8_t line_kind;
    uint8_t line_width;
};

inline int SetCount(const HATCH_HEAD& head) { return HeadField<uint8_t>(head, kSetCountAt); }

inline LineSet SetAt(const HATCH_HEAD& head, int k) {
    const size_t at = kSetsAt + kSetBytes * static_cast<size_t>(k);
    LineSet s{};
    s.pitch = HeadField<float>(head, at);
    s.angle = HeadField<float>(head, at + 4);
    s.x = HeadField<float>(head, at + 8);
    s.y = HeadField<float>(head, at + 12);
    s.colour = HeadField<int32_t>(head, at + 16);
    s.line_kind = HeadField<uint8_t>(head, at + 20);
    s.line_width = HeadField<uint8_t>(head, at + 21);
    return s;
}

// True when the first figures of the pattern arrays that have any all lie
// in one coordinate group: a drawing's hatch feature goes into one group
// figure, and a hatching drawn across groups would fall into none.
inline bool OnePatternGroup(const HATCH& h) {
    bool any = false;
    int16_t group = 0;
    bool same = true;
    const auto take = [&](const auto* figures, int32_t n) {
        if (figures == nullptr || n <= 0) return;
        const int16_t g = figures[0].header.group;
        if (any && g != group) same = false;
        group = g;
        any = true;
    };
    take(h.points, h.point_count);
    take(h.lines, h.line_count);
    take(h.circles, h.circle_count);
    take(h.ellipses, h.ellipse_count);
    return same;
}

// The loops the frame describes, within its table.
inline int LoopCount(const HATCH& h) { return std::min<int>(h.loops.loop_count, kMaxLoops); }

// The frame lines [*first, *end) and circles [*firstCircle, *endCircle) of
// loop k (from 1), within the arrays the record holds.
struct LoopRange {
    int32_t firstLine, endLine, firstCircle, endCircle;
};

inline LoopRange LoopAt(const HATCH& h, int k) {
    const int32_t lineCount = h.boundary_line_count;
    const int32_t circleCount = h.boundary_circle_count;
    const int32_t lines = (h.boundary_lines != nullptr && lineCount > 0) ? lineCount : 0;
    const int32_t circles = (h.boundary_circles != nullptr && circleCount > 0) ? circleCount : 0;
    const unsigned char* table = reinterpret_cast<const unsigned char*>(&h.loops);
    const auto mark = [table](size_t marks, int i) {
        int16_t v = 0;
        std::memcpy(&v, table + marks + sizeof(int16_t) * static_cast<size_t>(i), sizeof v);
        return static_cast<int32_t>(v);
    };
    constexpr size_t kLines = offsetof(P_FRM, line_marks);
    constexpr size_t kArcs = offsetof(P_FRM, arc_marks);
    LoopRange r{};
    r.firstLine = k == 1 ? 0 : std::clamp<int32_t>(mark(kLines, k - 1), 0, lines);
    r.endLine = std::clamp<int32_t>(mark(kLines, k), r.firstLine, lines);
    r.firstCircle = k == 1 ? 0 : std::clamp<int32_t>(mark(kArcs, k - 1), 0, circles);
    r.endCircle = std::clamp<int32_t>(mark(kArcs, k), r.firstCircle, circles);
    return r;
}

}  // namespace sxfhatchout
