// Picking a displayed figure at the cursor and finding the group of what a
// window rectangle frames. Every member walks the display list from a
// rewind and changes nothing in it.
#include <algorithm>
#include <cstring>
#include <memory>

#include "collect.h"
#include "geomkit/geometry.h"
#include "viewset/window_boxes.h"

namespace viewset_internal {

namespace {

// Size of the candidate array in GetNearLine. The walk there stops as soon as the array is full,
// so of more than 50 hits only the first 50 in walk order compete for the nearest.
constexpr int kMaxLineCandidates = 50;

// Calls f on each record of the kind in display-list order until f answers
// true; the caller has rewound the list. True when f did.
template <typename R, typename F>
bool Walk(F&& f) {
    constexpr int kind = KindOf<R>::value;
    const R* window = reinterpret_cast<const R*>(WindowBuffer(kind));
    const int32_t count = Count(kind);
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Refilling just before a read, and not right after the last one, keeps the walk from
        // asking for a window past the end: with count equal to kDspWindow the loop ends with j at
        // kDspWindow and NextWindow is never called.
        if (j == kDspWindow) {
            NextWindow(kind);
            j = 0;
        }
        if (f(window[j++])) return true;
    }
    return false;
}

bool Visible(const H_FIG& h) { return Displayed(h.group, h.layer); }
bool Visible(const H_WRD& h) { return Displayed(h.group, h.layer); }

// Active and editable: the group's display state and the layer's state
// are exactly 1.
bool Editable(int group, int layer) {
    const _TABLE* table = CZemInfo::_tbl;
    // Displayed comes first because it also checks the table pointers and the ranges of group and
    // layer; the direct indexing below depends on it.
    if (!Displayed(group, layer)) return false;
    return (table->group[group].flags & kGroupStateMask) == kStateEditable &&
           table->layer[layer].state == kStateEditable;
}

// The window rectangle's corners in drawing coordinates of `group`.
bool BaseCorners(CZemInfo& zem, int group, const DPT* c1, const DPT* c2, DPT out[2]) {
    // A corner travels as a point record that names the group, since the conversion differs from
    // group to group. When a conversion fails the answer is false, and out may then hold the first
    // corner only.
    const DPT* corners[2] = {c1, c2};
    for (int k = 0; k < 2; ++k) {
        PTDT window;
        std::memset(&window, 0, sizeof window);
        window.header.group = static_cast<int16_t>(group);
        window.x = corners[k]->x;
        window.y = corners[k]->y;
        PTDT base = window;
        if (zem.DspToBasPoint(&window, &base) != 1) return false;
        out[k] = {base.x, base.y};
    }
    return true;
}

// The inverse conversions of the display records.
bool ToBase(CZemInfo& zem, const PTDT& in, PTDT* out) { return zem.DspToBasPoint(&in, out) == 1; }
bool ToBase(CZemInfo& zem, const LINE& in, LINE* out) { return zem.DspToBasLine(&in, out) == 1; }
bool ToBase(CZemInfo& zem, const CIRL& in, CIRL* out) { return zem.DspToBasCircle(&in, out) == 1; }
bool ToBase(CZemInfo& zem, const DAEN& in, DAEN* out) { return zem.DspToBasEllipse(&in, out) == 1; }
bool ToBase(CZemInfo& zem, const S_WORD& in, S_WORD* out) {
    return zem.DspToBasWord(&in, out) == 1;
}

// Rect or inside test of a figure given in display form, made in drawing
// coordinates of its own group.
template <typename R>
bool InBaseRect(CZemInfo& zem, const R& figure, const DPT* c1, const DPT* c2, bool inside) {
    DPT corners[2];
    R base = figure;
    if (!BaseCorners(zem, figure.header.group, c1, c2, corners) || !ToBase(zem, figure, &base)) {
        return false;
    }
    return (inside ? Inside(&corners[0], &corners[1], &base)
                   : Touches(&corners[0], &corners[1], &base)) == 1;
}

// The spline of an entry, or null when the entry names none.
const SPLN* EntrySpline(const _SPLN& e) {
    // A spline of the drawing's own list is named by index alone. An index that does not fit the
    // list gives null, which the callers treat as no hit.
    if (e.kind == kEntrySpline) {
        return CSplineList::data && e.index >= 0 && e.index < CSplineList::No
                   ? &CSplineList::data[e.index]
                   : nullptr;
    }
    // A block's spline needs two numbers: index picks the block and sub the spline within it.
    // Index 2 with sub 0 is the first spline of the third block.
    if (e.kind == kEntryBlockSpline && CObjectList::data && e.index >= 0 &&
        e.index < CObjectList::No) {
        const OBJECT& o = CObjectList::data[e.index];
        return o.splines && e.sub >= 0 && e.sub < o.counts.spline_count ? &o.splines[e.sub]
                                                                        : nullptr;
    }
    return nullptr;
}

const HATCH* EntryHatching(const _POLY& e) {
    return e.kind == kEntrySolidHatch && CHatchingList::data && e.index >= 0 &&
                   e.index < CHatchingList::No
               ? &CHatchingList::data[e.index]
               : nullptr;
}

const BMPDATA* EntryBitmap(const _BMP& e) {
    return e.kind == kEntryBitmap && CBitmapList::data && e.index >= 0 && e.index < CBitmapList::No
               ? &CBitmapList::data[e.index]
               : nullptr;
}

// The group lookups of GetExtentGroup (touch) and GetExtentGroup2 (inside):
// active and editable figures only.
int ExtentGroup(const DPT* c1, const DPT* c2, bool inside) {
    // The kinds are searched in a fixed order: points, lines, texts, circles, ellipses, hatches,
    // bitmaps, splines. The first hit ends the search, so a point wins over a line that also
    // qualifies. The caller has rewound the list; -1 means that nothing was hit.
    CZemInfo zem;
    int found = -1;
    // Used for points, lines and texts, whose records are compared in window coordinates with c1
    // and c2 as given. Circles and ellipses go through base_test, which converts both sides to
    // drawing coordinates first.
    auto window_test = [&](const auto& f) {
        if (!Editable(f.header.group, f.header.layer)) return false;
        const bool hit = (inside ? Inside(c1, c2, &f) : Touches(c1, c2, &f)) == 1;
        if (hit) found = f.header.group;
        return hit;
    };
    auto base_test = [&](const auto& f) {
        if (!Editable(f.header.group, f.header.layer) || !InBaseRect(zem, f, c1, c2, inside))
            return false;
        found = f.header.group;
        return true;
    };
    if (Walk<PTDT>(window_test) || Walk<LINE>(window_test) || Walk<S_WORD>(window_test) ||
        Walk<CIRL>(base_test) || Walk<DAEN>(base_test)) {
        return found;
    }
    const bool hatch_hit = Walk<_POLY>([&](const _POLY& e) {
        const HATCH* h = EntryHatching(e);
        if (h == nullptr || h->points == nullptr) return false;
        for (int32_t k = 0; k < h->point_count; ++k) {
            const PTDT& from = h->points[k];
            // The remainder closes the outline: with 4 points, k = 3 joins point 3 to point 0.
            const PTDT& to = h->points[(k + 1) % h->point_count];
            // The start point's header speaks for the edge. An edge that is not editable is passed
            // over and the remaining ones are still tried.
            if (!Editable(from.header.group, from.header.layer)) continue;
            LINE edge = Segment(from.header, {from.x, from.y}, {to.x, to.y});
            bool hit = false;
            // The inside test converts the corners to the group's coordinates, while the touch
            // test converts the edge to the window and uses the corners as given. The first edge
            // that passes takes the hatch.
            if (inside) {
                DPT corners[2];
                hit = BaseCorners(zem, from.header.group, c1, c2, corners) &&
                      IsInsideLine(&corners[0], &corners[1], &edge) == 1;
            } else {
                LINE shown = edge;
                hit = zem.BasToDspLine(&edge, &shown) == 1 && IsRectLine(c1, c2, &shown) == 1;
            }
            if (hit) {
                found = from.header.group;
                return true;
            }
        }
        return false;
    });
    if (hatch_hit) return found;
    CBitmapList bitmaps;
    const bool bitmap_hit = Walk<_BMP>([&](const _BMP& e) {
        const BMPDATA* b = EntryBitmap(e);
        DPT corners[2];
        if (b == nullptr || !Editable(b->header.group, b->header.layer) ||
            !BaseCorners(zem, b->header.group, c1, c2, corners)) {
            return false;
        }
        bool hit = false;
        if (inside) {
            LINE outline[4];
            bitmaps.GetOutsideLine(b, outline);
            // Starts true and is narrowed by the outline edges one after another, so the bitmap
            // counts as inside only when all four lie inside.
            hit = true;
            for (const LINE& edge : outline)
                hit = hit && IsInsideLine(&corners[0], &corners[1], &edge) == 1;
        } else {
            hit = bitmaps.Selected(&corners[0], &corners[1], b) == 1;
        }
        if (hit) found = b->header.group;
        return hit;
    });
    if (bitmap_hit) return found;
    CSplineList splines;
    const bool spline_hit = Walk<_SPLN>([&](const _SPLN& e) {
        const SPLN* s = EntrySpline(e);
        DPT corners[2];
        if (s == nullptr || !Editable(s->header.group, s->header.layer) ||
            !BaseCorners(zem, s->header.group, c1, c2, corners)) {
            return false;
        }
        bool hit;
        // The inside test is the same for both sorts of spline. The touch test sends those of the
        // spline list through Selected and those held by blocks through IsRectSpline.
        if (inside)
            hit = IsInsideSpline(&corners[0], &corners[1], s) == 1;
        else if (e.kind == kEntrySpline)
            hit = splines.Selected(&corners[0], &corners[1], s) == 1;
        else
            hit = IsRectSpline(&corners[0], &corners[1], s) == 1;
        if (hit) found = s->header.group;
        return hit;
    });
    return spline_hit ? found : -1;
}

// A copy of the record turned by its group's angle about the origin, tested
// against the corners converted into that group.
template <typename R>
bool TurnedTouches(CZemInfo& zem, const R& figure, const DPT* c1, const DPT* c2) {
    const int group = figure.header.group;
    DPT corners[2];
    // GroupUsable has to pass before GroupAngle is called below, as that indexes the group table
    // unchecked.
    if (!GroupUsable(group) || !BaseCorners(zem, group, c1, c2, corners)) return false;
    R turned = figure;
    const DPT origin{0.0, 0.0};
    zem.Rotate(GroupAngle(group), &origin, &turned);
    return Touches(&corners[0], &corners[1], &turned) == 1;
}

bool TurnedTouches(CZemInfo& zem, const SPLN& spline, const DPT* c1, const DPT* c2) {
    if (spline.count <= 0 || spline.points == nullptr) return false;
    // Copying the record copies only the pointer to its points, so the points get an array of
    // their own; otherwise the turn would work on the drawing's stored spline.
    SPLN copy = spline;
    std::unique_ptr<DPT[]> points(new DPT[spline.count]);
    std::memcpy(points.get(), spline.points, sizeof(DPT) * spline.count);
    copy.points = points.get();
    // Naming the template argument selects the template above; a plain call would pick this
    // overload again and recurse without end.
    return TurnedTouches<SPLN>(zem, copy, c1, c2);
}

}  // namespace

}  // namespace viewset_internal

using namespace viewset_internal;

namespace {

// The first visible record of the kind that the hit test takes.
template <typename R, typename Hit>
int FirstHit(R* out, Hit&& hit) {
    const bool found = Walk<R>([&](const R& r) {
        if (!Visible(r.header) || !hit(r)) return false;
        *out = r;
        return true;
    });
    return found ? 1 : 0;
}

}  // namespace

// Takes the first visible hit in list order, not the nearest. The circle, ellipse and word
// versions work the same way; only GetNearLine compares distances. A null out gives 0, though the
// list is still rewound.
int CDisplayList::GetNearPoint(POINT pt, PTDT* out) {
    CZemInfo zem;
    TopDisplayList();
    return out ? FirstHit(out, [&](const PTDT& r) { return zem.IsPoint(pt, &r) != 0; }) : 0;
}

int CDisplayList::GetNearCircle(POINT pt, CIRL* out) {
    CZemInfo zem;
    TopDisplayList();
    return out ? FirstHit(out, [&](const CIRL& r) { return zem.IsCircle(pt, &r) != 0; }) : 0;
}

int CDisplayList::GetNearEllipse(POINT pt, DAEN* out) {
    CZemInfo zem;
    TopDisplayList();
    return out ? FirstHit(out, [&](const DAEN& r) { return zem.IsEllipse(pt, &r) != 0; }) : 0;
}

int CDisplayList::GetNearWord(POINT pt, S_WORD* out) {
    CZemInfo zem;
    TopDisplayList();
    return out ? FirstHit(out, [&](const S_WORD& r) { return zem.IsWord(pt, &r) != 0; }) : 0;
}

int CDisplayList::GetNearLine(POINT pt, LINE* out) {
    if (out == nullptr) return 0;
    CZemInfo zem;
    TopDisplayList();
    LINE candidates[kMaxLineCandidates];
    int n = 0;
    // A line whose box misses the pick box (widened by a pixel) cannot touch
    // it: the hit test is spared for nearly every line of the list.
    const double reach = zem.aperture + 1.0;
    const double left = pt.x - reach, right = pt.x + reach, top = pt.y - reach,
                 bottom = pt.y + reach;
    // Windows whose box misses the pick box are not read at all: over a
    // large drawing the copy of every window cost more than the tests.
    display_boxes::WalkNear(kDspLines, CDisplayList::data.line, pt.x, pt.y, reach, [&](const LINE& r, long) {
        const double x1 = r.x1, x2 = r.x2, y1 = r.y1, y2 = r.y2;
        // Compares the line's bounding box with the pick box. With an aperture of 5 and the cursor
        // at x = 100, reach is 6 and the box runs from 94 to 106: a line from x = 107 to 120 is
        // dropped here, one that starts at 106 goes on to the hit test.
        if (std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top ||
            std::min(y1, y2) > bottom) {
            return false;
        }
        DPT end{};
        // Lines of length 1 or less never become candidates, whatever the hit test would say.
        if (Visible(r.header) && r.length > 1.0 && zem.IsLine(pt, &r, &end) == 1)
            candidates[n++] = r;
        return n == kMaxLineCandidates;
    });
    if (n == 0) return 0;
    const DPT cursor{static_cast<double>(pt.x), static_cast<double>(pt.y)};
    int best = 0;
    // best already names the first candidate, so when no perpendicular is within R_CROSS that line
    // is still the one returned.
    double best_distance = R_CROSS;
    for (int k = 0; k < n; ++k) {
        LINE perpendicular{};
        GetVerticalLine(&cursor, &candidates[k], &perpendicular);
        // Equal distances go to the later line: for 3, 2 and 2, all within R_CROSS, the third
        // candidate is taken.
        if (perpendicular.length <= best_distance) {
            best = k;
            best_distance = perpendicular.length;
        }
    }
    *out = candidates[best];
    return 1;
}

int CDisplayList::GetExtentGroup(DPT* c1, DPT* c2) {
    if (c1 == nullptr || c2 == nullptr) return -1;
    TopDisplayList();
    return ExtentGroup(c1, c2, false);
}

int CDisplayList::GetExtentGroup2(DPT* c1, DPT* c2) {
    if (c1 == nullptr || c2 == nullptr) return -1;
    TopDisplayList();
    return ExtentGroup(c1, c2, true);
}

// There is no answer for "none": without a hit, or with a corner missing, the group of
// CPenSpec::hfig is returned. Unlike the extent lookups it does not ask whether a figure's group
// and layer are editable.
int CDisplayList::GetGroupNo(DPT* c1, DPT* c2) {
    if (c1 == nullptr || c2 == nullptr) return CPenSpec::hfig.group;
    CZemInfo zem;
    TopDisplayList();
    int found = -1;
    auto figure = [&](const auto& f) {
        if (!InBaseRect(zem, f, c1, c2, false)) return false;
        found = f.header.group;
        return true;
    };
    if (Walk<PTDT>(figure) || Walk<LINE>(figure) || Walk<CIRL>(figure) || Walk<DAEN>(figure) ||
        Walk<S_WORD>(figure)) {
        return found;
    }
    // What hatch, bitmap and spline entries refer to lies in the stores and not in the list, so
    // there is no window form to convert back; the figure is turned by its group's angle instead.
    auto turned = [&](const auto& f) {
        if (!TurnedTouches(zem, f, c1, c2)) return false;
        found = f.header.group;
        return true;
    };
    const bool hatch_hit = Walk<_POLY>([&](const _POLY& e) {
        const HATCH* h = EntryHatching(e);
        if (h == nullptr) return false;
        for (int32_t k = 0; h->boundary_lines && k < h->boundary_line_count; ++k) {
            if (turned(h->boundary_lines[k])) return true;
        }
        for (int32_t k = 0; h->boundary_circles && k < h->boundary_circle_count; ++k) {
            if (turned(h->boundary_circles[k])) return true;
        }
        return false;
    });
    if (hatch_hit) return found;
    CBitmapList bitmaps;
    const bool bitmap_hit = Walk<_BMP>([&](const _BMP& e) {
        const BMPDATA* b = EntryBitmap(e);
        if (b == nullptr) return false;
        LINE outline[4];
        bitmaps.GetOutsideLine(b, outline);
        for (const LINE& edge : outline) {
            if (turned(edge)) return true;
        }
        return false;
    });
    if (bitmap_hit) return found;
    const bool spline_hit = Walk<_SPLN>([&](const _SPLN& e) {
        // Splines held by blocks give null here and are passed over; only those of the spline list
        // can supply the group.
        const SPLN* s = e.kind == kEntrySpline ? EntrySpline(e) : nullptr;
        return s != nullptr && turned(*s);
    });
    return spline_hit ? found : CPenSpec::hfig.group;
}
