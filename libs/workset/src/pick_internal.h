// What snapping, the hits and the takes share: the figure filter, the walks
// of the display list, of the single-figure store and of block 1, the page
// protocol that fills block 1 from empty, and window-point helpers.
#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "viewset/window_boxes.h"
#include "work_internal.h"
#include "zeminfo/zeminfo.h"

namespace workset_pick {

// Kind number (the same in the store, the display list and the buffer) and
// the selection filter's kind code of a figure record.
template <typename R>
struct Figure;
template <>
struct Figure<PTDT> {
    static constexpr int kind = 0;
    static constexpr int code = 81;
};
template <>
struct Figure<LINE> {
    static constexpr int kind = 1;
    static constexpr int code = 82;
};
template <>
struct Figure<CIRL> {
    static constexpr int kind = 2;
    static constexpr int code = 83;
};
template <>
struct Figure<DAEN> {
    static constexpr int kind = 3;
    static constexpr int code = 84;
};
template <>
struct Figure<S_WORD> {
    static constexpr int kind = 4;
    static constexpr int code = 85;
};

// An active group (low four bits of its flags 1) and an editable layer
// (state 1); numbers outside the drawing table never pass.
bool Editable(int group, int layer);
template <typename R>
bool Editable(const R& r) {
    return Editable(r.header.group, r.header.layer);
}
// The group's rotation; 0 for a number outside the table.
double GroupAngle(int group);
// Whether the selection filter lets every header pass (no criterion on).
bool FilterPassesAll();

inline bool InSnapWindow(const DPT& q, double x, double y, double r) {
    return std::fabs(q.x - x) <= r && std::fabs(q.y - y) <= r;
}

// A base point of `group` in window coordinates and back; false when the
// group cannot be converted.
bool ToWindow(CZemInfo& zem, int group, const DPT& base, DPT* out);
bool ToBase(CZemInfo& zem, int group, const DPT& window, DPT* out);

inline DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
inline DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }
inline DPT Mid(const LINE& l) { return DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}; }

// Whether the segment's box comes within `reach` of the cursor: a line
// that does not cannot be hit by a pick box of half side below `reach`.
inline bool NearBox(const LINE& l, double x, double y, double reach) {
    const double x1 = l.x1, x2 = l.x2, y1 = l.y1, y2 = l.y2;
    return std::max(x1, x2) >= x - reach && std::min(x1, x2) <= x + reach &&
           std::max(y1, y2) >= y - reach && std::min(y1, y2) <= y + reach;
}

// The window points that compete for a snap, in the order collected.
struct Candidate {
    DPT pt;
    int group;
};
// The candidate nearest to (x, y); on equal distances the later one. -1
// for none.
int Nearest(const Candidate* c, int n, double x, double y);

// The rectangle tests of the takes: touching or crossing, wholly inside.
template <typename R>
int32_t RectTest(const DPT* a, const DPT* b, const R* r, bool inside) {
    if constexpr (std::is_same_v<R, PTDT>) return inside ? IsInsidePoint(a, b, r) : IsRectPoint(a, b, r);
    if constexpr (std::is_same_v<R, LINE>) return inside ? IsInsideLine(a, b, r) : IsRectLine(a, b, r);
    if constexpr (std::is_same_v<R, CIRL>) {
        return inside ? IsInsideCircle(a, b, r) : IsRectCircle(a, b, r);
    }
    if constexpr (std::is_same_v<R, DAEN>) {
        return inside ? IsInsideEllipse(a, b, r) : IsRectEllipse(a, b, r);
    }
    if constexpr (std::is_same_v<R, S_WORD>) return inside ? IsInsideWord(a, b, r) : IsRectWord(a, b, r);
}

// A copy of a base record turned about (0, 0) by its group's angle.
template <typename R>
R Turned(CZemInfo& zem, const R& r) {
    R copy = r;
    const DPT origin{0.0, 0.0};
    zem.Rotate(GroupAngle(r.header.group), &origin, &copy);
    return copy;
}

// The display conversions by record type.
inline int ToBase(CZemInfo& z, const PTDT& in, PTDT* out) { return z.DspToBasPoint(&in, out); }
inline int ToBase(CZemInfo& z, const LINE& in, LINE* out) { return z.DspToBasLine(&in, out); }
inline int ToBase(CZemInfo& z, const CIRL& in, CIRL* out) { return z.DspToBasCircle(&in, out); }
inline int ToBase(CZemInfo& z, const DAEN& in, DAEN* out) { return z.DspToBasEllipse(&in, out); }
inline int ToBase(CZemInfo& z, const S_WORD& in, S_WORD* out) { return z.DspToBasWord(&in, out); }

}  // namespace workset_pick

struct CWorkList::Pick {
    template <typename R>
    static R* DisplayWindow() {
        if constexpr (std::is_same_v<R, PTDT>) return CDisplayList::data.ptdt;
        if constexpr (std::is_same_v<R, LINE>) return CDisplayList::data.line;
        if constexpr (std::is_same_v<R, CIRL>) return CDisplayList::data.cirl;
        if constexpr (std::is_same_v<R, DAEN>) return CDisplayList::data.daen;
        if constexpr (std::is_same_v<R, S_WORD>) return CDisplayList::data.word;
    }
    template <typename R>
    static void NextDisplay(CWorkList& w) {
        if constexpr (std::is_same_v<R, PTDT>) w.CDisplayList::NextPoint();
        if constexpr (std::is_same_v<R, LINE>) w.CDisplayList::NextLine();
        if constexpr (std::is_same_v<R, CIRL>) w.CDisplayList::NextCircle();
        if constexpr (std::is_same_v<R, DAEN>) w.CDisplayList::NextEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) w.CDisplayList::NextWord();
    }
    template <typename R>
    static R* StorePage() {
        if constexpr (std::is_same_v<R, PTDT>) return CSingleList::data.points;
        if constexpr (std::is_same_v<R, LINE>) return CSingleList::data.lines;
        if constexpr (std::is_same_v<R, CIRL>) return CSingleList::data.circles;
        if constexpr (std::is_same_v<R, DAEN>) return CSingleList::data.ellipses;
        if constexpr (std::is_same_v<R, S_WORD>) return CSingleList::data.words;
    }
    template <typename R>
    static void NextStore(CWorkList& w) {
        if constexpr (std::is_same_v<R, PTDT>) w.CSingleList::NextPoint();
        if constexpr (std::is_same_v<R, LINE>) w.CSingleList::NextLine();
        if constexpr (std::is_same_v<R, CIRL>) w.CSingleList::NextCircle();
        if constexpr (std::is_same_v<R, DAEN>) w.CSingleList::NextEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) w.CSingleList::NextWord();
    }
    template <typename R>
    static R* WorkPage() {
        if constexpr (std::is_same_v<R, PTDT>) return CWorkList::data.ptdt;
        if constexpr (std::is_same_v<R, LINE>) return CWorkList::data.line;
        if constexpr (std::is_same_v<R, CIRL>) return CWorkList::data.cirl;
        if constexpr (std::is_same_v<R, DAEN>) return CWorkList::data.daen;
        if constexpr (std::is_same_v<R, S_WORD>) return CWorkList::data.word;
    }

    // f(record, index) on each displayed record of the kind, from where
    // TopDisplayList left the kind, until f answers true. True when it did.
    template <typename R, typename F>
    static bool WalkDisplay(CWorkList& w, F&& f) {
        const int32_t count = CDisplayList::data.count[workset_pick::Figure<R>::kind];
        const R* window = DisplayWindow<R>();
        int j = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (j == kDspWindow) {
                NextDisplay<R>(w);
                j = 0;
            }
            if (f(window[j++], static_cast<long>(i))) return true;
        }
        return false;
    }

    // f(record, index) on the displayed records of the kind that may lie
    // within reach of (x, y), in index order, until f answers true; it
    // finds what WalkDisplay finds when f can accept no record whose box
    // lies farther off. Needs no TopDisplayList.
    // A curve within reach + radius * radius_scale (see window_boxes.h).
    template <typename R, typename F>
    static bool WalkNear(double x, double y, double reach, double radius_scale, F&& f) {
        return display_boxes::WalkNear(workset_pick::Figure<R>::kind, DisplayWindow<R>(), x, y, reach,
                                       radius_scale, std::forward<F>(f));
    }
    template <typename R, typename F>
    static bool WalkNear(double x, double y, double reach, F&& f) {
        return WalkNear<R>(x, y, reach, 0.0, std::forward<F>(f));
    }

    // The same over the single-figure store after TopSingleList.
    template <typename R, typename F>
    static void WalkStore(CWorkList& w, F&& f) {
        const int32_t count = CSingleList::data.pos.count[workset_pick::Figure<R>::kind];
        const R* page = StorePage<R>();
        int j = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (j == kPageRecords) {
                NextStore<R>(w);
                j = 0;
            }
            f(page[j++], i);
        }
    }

    // f(record) on each block-1 record of the kind, page by page from a
    // rewind of the kind. False when a page could not come in.
    template <typename R, typename F>
    static bool WalkBlockOne(CWorkList& w, F&& f) {
        return WalkBlock<R>(w, false, std::forward<F>(f));
    }
    // The same over block 1 or (`second`) block 2, whose twin of each
    // record lies half a page further on.
    template <typename R, typename F>
    static bool WalkBlock(CWorkList& w, bool second, F&& f) {
        const int kind = workset_pick::Figure<R>::kind;
        const int32_t count = CWorkList::data.pos.count[kind];
        if (count == 0) return true;
        if (w.Top(kind) != 1) return false;
        const R* page = WorkPage<R>() + (second ? kWorkHalfPage : 0);
        int j = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (j == kWorkHalfPage) {
                if (w.Next(kind, !second) != 0) return false;
                j = 0;
            }
            f(page[j++]);
        }
        return true;
    }

    // Results of kinds taken one after another.
    static int Combine(int a, int b) {
        if (a == kPagingFailed || b == kPagingFailed) return kPagingFailed;
        return a == 1 || b == 1 ? 1 : 0;
    }

    // One kind from the single-figure store (after TopSingleList): the
    // figures of group g that pass the filters and whose copy, turned by
    // their group's angle, meets the rectangle.
    template <typename R>
    static int TakeStore(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside);
    // One kind from the display list (after TopDisplayList): figures of
    // every group, converted back to base coordinates.
    template <typename R>
    static int TakeDisplay(CWorkList& w, const DPT* p1, const DPT* p2, bool inside);

    // Fills one kind of block 1 from empty, a page of 100 records at a
    // time, as the command modules build a kind.
    template <typename R>
    class BlockOneBuilder {
    public:
        explicit BlockOneBuilder(CWorkList& w) : w_(w) {
            CWorkList::data.pos.count[kKind] = 0;
            CWorkList::data.pos.page[kKind] = 0;
            CWorkList::data.pos.window[kKind] = 0;
        }
        // Appends a record; `twin_id` (when not null) goes into the id
        // field of its block-2 twin. False once a page could not be stored.
        bool Add(const R& record, const int32_t* twin_id) {
            if (failed_) return false;
            if (j_ == kWorkHalfPage) {
                if (w_.Save(kKind) != 0) {
                    failed_ = true;
                    return false;
                }
                CWorkList::data.pos.count[kKind] += kWorkHalfPage;
                CWorkList::data.pos.page[kKind] += 1;
                j_ = 0;
            }
            R* page = WorkPage<R>();
            std::memcpy(&page[j_], &record, sizeof(R));
            if (twin_id != nullptr) std::memcpy(&page[kWorkHalfPage + j_], twin_id, sizeof(int32_t));
            ++j_;
            taken_ = true;
            return true;
        }
        // Stores the last page and spills the kind when it outgrew its
        // window: 1 something taken, 0 nothing, kPagingFailed.
        int Finish() {
            if (!failed_ && j_ > 0) {
                if (w_.Save(kKind) != 0) {
                    failed_ = true;
                } else {
                    CWorkList::data.pos.count[kKind] += j_;
                }
            }
            if (w_.Eof(kKind) == kPagingFailed) failed_ = true;
            if (failed_) return kPagingFailed;
            return taken_ ? 1 : 0;
        }

    private:
        static constexpr int kKind = workset_pick::Figure<R>::kind;
        CWorkList& w_;
        int j_ = 0;
        bool taken_ = false;
        bool failed_ = false;
    };
};

template <typename R>
int CWorkList::Pick::TakeDisplay(CWorkList& w, const DPT* p1, const DPT* p2, bool inside) {
    using namespace workset_pick;
    CZemInfo zem;
    BlockOneBuilder<R> out(w);
    WalkDisplay<R>(w, [&](const R& r, long) {
        if (!Editable(r) || w.EnabledAttribute(Figure<R>::code, &r.header) == 0) return false;
        R base = r;
        if (ToBase(zem, r, &base) != 1) return false;
        const R turned = Turned(zem, base);
        if (RectTest(p1, p2, &turned, inside) == 1) out.Add(base, nullptr);
        return false;
    });
    return out.Finish();
}
