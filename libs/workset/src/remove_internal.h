// What the removal and the renewal share: the figures of a first-generation
// element, the keys by which a drawing element is known as the source of a
// buffer record, and the deletion of an element from its list.
#pragma once

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "sizing.h"
#include "take_internal.h"

namespace workset_remove {

using workset_internal::TextAsWord;

// Which array of its record a figure comes from; ids are compared within
// one array.
enum Tag : int64_t { kPoints, kLines, kCircles, kEllipses, kTexts, kBoundaryLines, kBoundaryCircles, kRecord };

inline int64_t Key(Tag tag, int32_t id) {
    return (static_cast<int64_t>(tag) << 32) | static_cast<uint32_t>(id);
}

inline int32_t FirstInt(const char* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);
    return id;
}

// f(tag, figure) on every figure of a first-generation element, arrays in
// their order; text items as the text records they begin.
template <typename F>
void EachFigure(int kind, const char* r, F f) {
    const auto lines = [&](const LINE* l, long n) {
        for (long i = 0; i < n; ++i) f(kLines, l[i]);
    };
    const auto circles = [&](const CIRL* c, long n) {
        for (long i = 0; i < n; ++i) f(kCircles, c[i]);
    };
    const auto texts = [&](const TEXT* t, long n) {
        for (long i = 0; i < n; ++i) {
            S_WORD w;
            TextAsWord(t[i], &w);
            f(kTexts, w);
        }
    };
    using workset_take::Clamp;
    switch (kind) {
        case kObjStreet: {
            const STREET& s = *reinterpret_cast<const STREET*>(r);
            for (long i = 0; i < Clamp(s.point_count, kStreetFigures); ++i) f(kPoints, s.points[i]);
            lines(s.lines, Clamp(s.line_count, kStreetFigures));
            circles(s.circles, Clamp(s.circle_count, kStreetFigures));
            texts(s.texts, Clamp(s.text_count, kStreetFigures));
            break;
        }
        case kObjWall: {
            const WALL& w = *reinterpret_cast<const WALL*>(r);
            lines(w.lines, Clamp(w.line_count, kElementFigures));
            circles(w.circles, Clamp(w.circle_count, kElementFigures));
            break;
        }
        case kObjPillar: {
            const PILLAR& p = *reinterpret_cast<const PILLAR*>(r);
            lines(p.lines, Clamp(p.line_count, kElementFigures));
            circles(p.circles, Clamp(p.circle_count, kElementFigures));
            break;
        }
        case kObjArcObj: {
            const ARCOBJ& a = *reinterpret_cast<const ARCOBJ*>(r);
            lines(a.lines, Clamp(a.counts.line_count, kArcObjFigures));
            circles(a.circles, Clamp(a.counts.circle_count, kArcObjFigures));
            break;
        }
        case kObjOpen: {
            const OPEN& o = *reinterpret_cast<const OPEN*>(r);
            lines(o.lines, Clamp(o.line_count, kElementFigures));
            circles(o.circles, Clamp(o.circle_count, kElementFigures));
            break;
        }
        case kObjSteel: {
            const STEEL& s = *reinterpret_cast<const STEEL*>(r);
            lines(s.lines, Clamp(s.counts.line_count, kElementFigures));
            circles(s.circles, Clamp(s.counts.circle_count, kElementFigures));
            break;
        }
        case kObjSign: {
            const SIGN& s = *reinterpret_cast<const SIGN*>(r);
            lines(s.lines, Clamp(s.counts.line_count, kSignLines));
            circles(s.circles, Clamp(s.counts.circle_count, kSignCircles));
            texts(s.texts, Clamp(s.counts.text_count, kSignTexts));
            break;
        }
        case kObjMeasure: {
            const MEASURE& m = *reinterpret_cast<const MEASURE*>(r);
            for (long i = 0; i < Clamp(m.point_count, kMeasurePoints); ++i) f(kPoints, m.points[i]);
            lines(m.lines, Clamp(m.line_count, kMeasureLines));
            circles(m.circles, Clamp(m.circle_count, kMeasureCircles));
            texts(m.texts, Clamp(m.text_count, kMeasureTexts));
            break;
        }
        case kObjStair: {
            const STAIR& s = *reinterpret_cast<const STAIR*>(r);
            if (s.lines != nullptr) lines(s.lines, std::max(0, s.line_count));
            if (s.circles != nullptr) circles(s.circles, std::max(0, s.circle_count));
            break;
        }
        case kObjKutai: {
            const KUTAI& k = *reinterpret_cast<const KUTAI*>(r);
            lines(k.lines, Clamp(k.line_count, kElementFigures));
            circles(k.circles, Clamp(k.circle_count, kElementFigures));
            break;
        }
        case kObjHatch: {
            const HATCH& h = *reinterpret_cast<const HATCH*>(r);
            const auto each = [&](Tag tag, const auto* a, int32_t n) {
                for (long i = 0; a != nullptr && i < n; ++i) f(tag, a[i]);
            };
            each(kBoundaryLines, h.boundary_lines, h.boundary_line_count);
            each(kBoundaryCircles, h.boundary_circles, h.boundary_circle_count);
            each(kPoints, h.points, h.point_count);
            each(kLines, h.lines, h.line_count);
            each(kCircles, h.circles, h.circle_count);
            each(kEllipses, h.ellipses, h.ellipse_count);
            break;
        }
        default: break;
    }
}

inline bool FigureKind(int kind) {
    switch (kind) {
        case kObjStreet:
        case kObjWall:
        case kObjPillar:
        case kObjArcObj:
        case kObjOpen:
        case kObjSteel:
        case kObjSign:
        case kObjMeasure:
        case kObjStair:
        case kObjKutai:
        case kObjHatch: return true;
        default: return false;
    }
}

// The keys by which a drawing element is known as a source: its figures'
// ids (a hatching's boundary and pattern figures alike), a placed block's
// placement number, the record id of the kinds that carry one.
template <typename F>
void EachKey(int kind, const char* r, F f) {
    if (FigureKind(kind)) {
        EachFigure(kind, r, [&](Tag tag, const auto& figure) { f(Key(tag, figure.header.id)); });
    } else if (kind == kObjObject) {
        f(Key(kRecord, reinterpret_cast<const OBJECT*>(r)->head.obj_no));
    } else if (kind == kObjLink) {
        f(Key(kRecord, reinterpret_cast<const LINK*>(r)->head.obj_no));
    } else {
        f(Key(kRecord, FirstInt(r)));
    }
}

// The drawing's elements of a kind by the keys that name them, to find the
// element a buffer record was taken from. A key can name several elements:
// every hatching of one circle carries the circle's id in its boundary, and
// a copied hatching keeps it. The source of a record is therefore the
// element that holds the most of the record's keys (a hatching's own
// pattern figures outvote the boundary it shares), the lowest index among
// equals, never one already taken.
class SourceIndex {
public:
    SourceIndex(int kind, const char* records, long count, size_t size) : kind_(kind) {
        for (long i = 0; i < count; ++i)
            EachKey(kind, records + static_cast<size_t>(i) * size, [&](int64_t key) {
                const auto [it, fresh] = first_.emplace(key, i);
                if (fresh || it->second == i) return;
                std::vector<long>& more = more_[key];
                if (more.empty() || more.back() != i) more.push_back(i);
            });
    }

    // The source of `record` among the elements `accept(i)` lets through
    // and none taken before; -1 when no such element holds one of its keys.
    // The element found is taken.
    template <typename Accept>
    long Take(const char* record, Accept accept) {
        hits_.clear();
        EachKey(kind_, record, [&](int64_t key) {
            const auto it = first_.find(key);
            if (it == first_.end()) return;
            hits_.push_back(it->second);
            const auto more = more_.find(key);
            if (more != more_.end()) hits_.insert(hits_.end(), more->second.begin(), more->second.end());
        });
        std::sort(hits_.begin(), hits_.end());
        long best = -1;
        size_t best_count = 0;
        for (size_t k = 0; k < hits_.size();) {
            size_t end = k;
            while (end < hits_.size() && hits_[end] == hits_[k]) ++end;
            const long i = hits_[k];
            if (end - k > best_count && taken_.count(i) == 0 && accept(i)) {
                best = i;
                best_count = end - k;
            }
            k = end;
        }
        if (best >= 0) taken_.emplace(best, true);
        return best;
    }
    long Take(const char* record) {
        return Take(record, [](long) { return true; });
    }

private:
    int kind_;
    std::unordered_map<int64_t, long> first_;
    std::unordered_map<int64_t, std::vector<long>> more_;
    std::unordered_map<long, bool> taken_;
    std::vector<long> hits_;
};

}  // namespace workset_remove

namespace workset_internal {

// Element i of the drawing's list of `kind` deleted through its list.
void DeleteElement(int kind, long i);

}  // namespace workset_internal
