// The reference entries of the display list: polygon entries for solid
// hatchings and filled arrowheads, bitmap entries and spline entries. The
// entries name the element; painting converts the element when it draws.
#include <cstring>
#include <functional>

#include "collect.h"

namespace viewset_internal {

namespace {

// The entries of one kind being collected.
template <typename E>
class EntryCollector {
public:
    EntryCollector(Family family, const DPT* ext1, const DPT* ext2)
        : test_(family, ext1, ext2), batch_(family != Family::kRebuild) {}

    Family family() const { return test_.family(); }
    ExtentTest& test() { return test_; }

    // Appends an entry; `sub` is left as the window buffer holds it when
    // the entry kind has none.
    void Add(uint8_t kind, int32_t index, const int32_t* sub = nullptr) {
        E* entry = batch_.Slot();
        entry->kind = kind;
        entry->index = index;
        if constexpr (!std::is_same_v<E, _BMP>) {
            if (sub != nullptr) entry->sub = *sub;
        }
        batch_.Commit();
    }
    void Finish() { batch_.Finish(); }

private:
    ExtentTest test_;
    Batch<E> batch_;
};

using PolygonCollector = EntryCollector<_POLY>;

// The edges of a solid hatching's filled area, point i to point i + 1 and
// the last back to the first. An edge goes with a displayed point i and is
// tested by its group. A hidden point is passed over, or ends the search
// when `hidden_ends` (solid hatchings inside placed objects, rebuild).
bool SolidEdges(PolygonCollector& c, const HATCH& h, bool hidden_ends) {
    if (h.head.pattern != kHatchSolidFill || h.points == nullptr) return false;
    const int32_t n = h.point_count;
    for (int32_t i = 0; i < n; ++i) {
        const PTDT& from = h.points[i];
        const PTDT& to = h.points[(i + 1) % n];
        if (!Displayed(from.header.group, from.header.layer)) {
            if (hidden_ends) return false;
            continue;
        }
        LINE edge;
        std::memset(&edge, 0, sizeof edge);
        edge.x1 = from.x;
        edge.y1 = from.y;
        edge.x2 = to.x;
        edge.y2 = to.y;
        if (c.test().Passes(edge, from.header.group)) return true;
    }
    return false;
}

// The first of the lines that passes the test; `displayed_only` passes
// over the lines whose own group or layer is hidden.
bool AnyLine(PolygonCollector& c, const LINE* lines, long count, long capacity,
             bool displayed_only) {
    if (lines == nullptr || count <= 0) return false;
    count = std::min(count, capacity);
    for (long i = 0; i < count; ++i) {
        const LINE& line = lines[i];
        if (displayed_only && !Displayed(line.header.group, line.header.layer)) continue;
        if (c.test().Passes(line, line.header.group)) return true;
    }
    return false;
}

// A label's or balloon's filled arrowhead. In the rebuild the element's
// header must be displayed and its arrowhead lines are not tested one by
// one; inside placed objects the other families test each line instead.
template <typename E>
bool LeaderArrow(PolygonCollector& c, const E& e, bool element_test) {
    if (!FilledArrow(e.arrow.kind1)) return false;
    if (element_test && !Displayed(e.header.group, e.header.layer)) return false;
    return AnyLine(c, e.arrow.lines, e.arrow.line_count, kArrowFigures, !element_test);
}

// A dimension's filled arrowheads: its lines, each when displayed; with
// `text_test` the dimension's first text must be displayed too.
bool MeasureArrows(PolygonCollector& c, const MEASURE& m, bool text_test) {
    if (!FilledArrow(m.arrow_kind1)) return false;
    if (text_test && !Displayed(m.texts[0].header.group, m.texts[0].header.layer)) return false;
    return AnyLine(c, m.lines, m.line_count, kMeasureLines, true);
}

void BlockPolygons(PolygonCollector& c) {
    const Family family = c.family();
    const bool rebuild = family == Family::kRebuild;
    for (int32_t i = 0; CObjectList::data != nullptr && i < CObjectList::No; ++i) {
        const OBJECT& o = CObjectList::data[i];
        const OBJ_COUNT& n = o.counts;
        auto hatchings = [&] {
            for (int32_t k = 0; o.hatchings && k < n.hatch_count; ++k) {
                if (SolidEdges(c, o.hatchings[k], rebuild)) c.Add(kEntryBlockSolidHatch, i, &k);
            }
        };
        if (family == Family::kPreview) hatchings();
        for (int32_t k = 0; o.labels && k < n.label_count; ++k) {
            if (LeaderArrow(c, o.labels[k], rebuild)) c.Add(kEntryBlockLabelArrow, i, &k);
        }
        for (int32_t k = 0; o.balloons && k < n.balloon_count; ++k) {
            if (LeaderArrow(c, o.balloons[k], rebuild)) c.Add(kEntryBlockBalloonArrow, i, &k);
        }
        if (family != Family::kPreview) hatchings();
        for (int32_t k = 0; o.measures && k < n.measure_count; ++k) {
            if (MeasureArrows(c, o.measures[k], rebuild)) c.Add(kEntryBlockMeasureArrows, i, &k);
        }
    }
}

template <typename T, typename F>
void EachIndex(const T* records, int32_t count, F&& f) {
    for (int32_t i = 0; records != nullptr && i < count; ++i) f(records[i], i);
}

void CollectPolygons(Family family, const DPT* ext1, const DPT* ext2) {
    PolygonCollector c(family, ext1, ext2);
    EachIndex(CHatchingList::data, CHatchingList::No, [&](const HATCH& h, int32_t i) {
        if (SolidEdges(c, h, false)) c.Add(kEntrySolidHatch, i);
    });
    auto measures = [&] {
        EachIndex(CMeasureList::data, CMeasureList::No, [&](const MEASURE& m, int32_t i) {
            if (MeasureArrows(c, m, false)) c.Add(kEntryMeasureArrows, i);
        });
    };
    if (family != Family::kRebuild) measures();
    BlockPolygons(c);
    if (family == Family::kRebuild) measures();
    EachIndex(CLabelList::data, CLabelList::No, [&](const LABEL& l, int32_t i) {
        if (LeaderArrow(c, l, true)) c.Add(kEntryLabelArrow, i);
    });
    EachIndex(CBalloonList::data, CBalloonList::No, [&](const BALLOON& b, int32_t i) {
        if (LeaderArrow(c, b, true)) c.Add(kEntryBalloonArrow, i);
    });
    EachIndex(CRebarDimList::data, CRebarDimList::No, [&](const RCBMSR& m, int32_t i) {
        if (FilledArrow(m.arrow_kind1) && AnyLine(c, m.lines, m.line_count, kBarDimLines, true)) {
            c.Add(kEntryBarDimArrows, i);
        }
    });
    c.Finish();
}

void CollectBitmaps(Family family, const DPT* ext1, const DPT* ext2) {
    EntryCollector<_BMP> c(family, ext1, ext2);
    CBitmapList bitmaps;
    EachIndex(CBitmapList::data, CBitmapList::No, [&](const BMPDATA& b, int32_t i) {
        const int group = b.header.group;
        if (!Displayed(group, b.header.layer) || !GroupUsable(group)) return;
        bool taken = false;
        if (family == Family::kPreview) {
            LINE outline[4];
            bitmaps.GetOutsideLine(&b, outline);
            for (const LINE& edge : outline) {
                if (c.test().Passes(edge, group)) {
                    taken = true;
                    break;
                }
            }
        } else {
            taken = bitmaps.Selected(&ext1[group], &ext2[group], &b) == 1;
        }
        if (taken) c.Add(kEntryBitmap, i);
    });
    c.Finish();
}

bool SplineShown(EntryCollector<_SPLN>& c, const SPLN& s) {
    return Displayed(s.header.group, s.header.layer) && c.test().Passes(s, s.header.group);
}

// The spline pieces of the contour lines: a vertex flagged as the middle of
// a spline piece makes a quadratic spline through it and its neighbours.
void ContourPieces(EntryCollector<_SPLN>& c) {
    EachIndex(CIsoLineList::data, CIsoLineList::No, [&](const CONTOUR& k, int32_t index) {
        const H_FIG& h = k.head.header;
        const CONTOUR_VERTEX* v = k.vertices;
        const int32_t n = k.head.vertex_count;
        if (v == nullptr || !Displayed(h.group, h.layer)) return;
        for (int32_t i = 0; i + 1 < n;) {
            if (v[i + 1].kind == kContourSplineMiddle && i + 2 < n) {
                DPT through[3] = {v[i].point, v[i + 1].point, v[i + 2].point};
                SPLN piece;
                std::memset(&piece, 0, sizeof piece);
                piece.header = h;
                piece.type = 0;
                piece.count = 3;
                piece.points = through;
                const int32_t middle = i + 1;
                if (c.test().Passes(piece, h.group)) c.Add(kEntryContourSpline, index, &middle);
                i += 2;
            } else {
                ++i;
            }
        }
    });
}

void CollectSplines(Family family, const DPT* ext1, const DPT* ext2) {
    EntryCollector<_SPLN> c(family, ext1, ext2);
    auto blocks = [&] {
        EachIndex(CObjectList::data, CObjectList::No, [&](const OBJECT& o, int32_t i) {
            EachIndex(o.splines, o.counts.spline_count, [&](const SPLN& s, int32_t k) {
                if (SplineShown(c, s)) c.Add(kEntryBlockSpline, i, &k);
            });
        });
    };
    if (family == Family::kRebuild) blocks();
    EachIndex(CSplineList::data, CSplineList::No, [&](const SPLN& s, int32_t i) {
        if (SplineShown(c, s)) c.Add(kEntrySpline, i);
    });
    if (family != Family::kRebuild) blocks();
    ContourPieces(c);
    c.Finish();
}

}  // namespace

}  // namespace viewset_internal

using namespace viewset_internal;

int CDisplayList::GetPolygonList(DPT* ext1, DPT* ext2) {
    CollectPolygons(Family::kRebuild, ext1, ext2);
    return 1;
}
int CDisplayList::GetBitmapList(DPT* ext1, DPT* ext2) {
    CollectBitmaps(Family::kRebuild, ext1, ext2);
    return 1;
}
int CDisplayList::GetSplineList(DPT* ext1, DPT* ext2) {
    CollectSplines(Family::kRebuild, ext1, ext2);
    return 1;
}
int CDisplayList::RenewPolygonList(DPT* ext1, DPT* ext2) {
    CollectPolygons(Family::kRenewal, ext1, ext2);
    return 1;
}
int CDisplayList::RenewBitmapList(DPT* ext1, DPT* ext2) {
    CollectBitmaps(Family::kRenewal, ext1, ext2);
    return 1;
}
int CDisplayList::RenewSplineList(DPT* ext1, DPT* ext2) {
    CollectSplines(Family::kRenewal, ext1, ext2);
    return 1;
}
int CDisplayList::RenewPolygonList2(DPT* ext1, DPT* ext2) {
    CollectPolygons(Family::kPreview, ext1, ext2);
    return 1;
}
int CDisplayList::RenewBitmapList2(DPT* ext1, DPT* ext2) {
    CollectBitmaps(Family::kPreview, ext1, ext2);
    return 1;
}
int CDisplayList::RenewSplineList2(DPT* ext1, DPT* ext2) {
    CollectSplines(Family::kPreview, ext1, ext2);
    return 1;
}
