// Picking and marking whole elements by slot.
#include "delete/object_removal.h"

#include "delete/near_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "workset/element_walk.h"
#include "zeminfo/zeminfo.h"

namespace object_removal {

namespace {

constexpr int kKinds[kUsedSlots] = {kObjStreet,  kObjWall,     kObjPillar,   kObjOpen,     kObjSteel,   kObjArcObj,
                                    kObjSign,    kObjHatch,    kObjObject,   kObjStair,    kObjKutai,   kObjMeasure,
                                    kObjMtext,   kObjBitmap,   kObjSpline,   kObjPoly,     kObjLabel,   kObjBalloon,
                                    kObjContour, kObjSurvey,   kObjSection,  kObjFrame,    kObjRebar,   kObjRebarDim,
                                    kObjRebarMark, kObjClosoid, kObjRoad};

const char* const kNames[kUsedSlots] = {
    "通り芯オブジェクト", "壁オブジェクト",     "柱オブジェクト",   "開口部オブジェクト", "鉄骨柱オブジェクト",
    "建具オブジェクト",   "記号オブジェクト",   "ハッチングオブジェクト", "一般オブジェクト", "階段オブジェクト",
    "躯体オブジェクト",   "寸法線オブジェクト", "マルチテキストオブジェクト", "画像オブジェクト", "曲線",
    "折れ線",             "ラベル",             "バルーン",         "等高線",           "測量点",
    "横断図/縦断図",      "図枠",               "配筋",             "配筋寸法",         "配筋記号",
    "クロソイド曲線",     "道路メモリ"};

struct List {
    char* data;
    long count;
};
template <typename T>
List Of(T* data, long count) {
    return List{reinterpret_cast<char*>(data), data == nullptr ? 0 : count};
}
List ListOf(int kind) {
    switch (kind) {
        case kObjStreet: return Of(CStreetList::data, CStreetList::No);
        case kObjWall: return Of(CWallList::data, CWallList::No);
        case kObjPillar: return Of(CPillarList::data, CPillarList::No);
        case kObjOpen: return Of(COpenwallList::data, COpenwallList::No);
        case kObjSteel: return Of(CSteelList::data, CSteelList::No);
        case kObjArcObj: return Of(CArcObjList::data, CArcObjList::No);
        case kObjSign: return Of(CSignList::data, CSignList::No);
        case kObjHatch: return Of(CHatchingList::data, CHatchingList::No);
        case kObjObject: return Of(CObjectList::data, CObjectList::No);
        case kObjStair: return Of(CStairList::data, CStairList::No);
        case kObjKutai: return Of(CKutaiList::data, CKutaiList::No);
        case kObjMeasure: return Of(CMeasureList::data, CMeasureList::No);
        case kObjMtext: return Of(CMtextList::data, CMtextList::No);
        case kObjBitmap: return Of(CBitmapList::data, CBitmapList::No);
        case kObjSpline: return Of(CSplineList::data, CSplineList::No);
        case kObjPoly: return Of(CPolyList::data, CPolyList::No);
        case kObjLabel: return Of(CLabelList::data, CLabelList::No);
        case kObjBalloon: return Of(CBalloonList::data, CBalloonList::No);
        case kObjContour: return Of(CIsoLineList::data, CIsoLineList::No);
        case kObjSurvey: return Of(CSurveyPtList::data, CSurveyPtList::No);
        case kObjSection: return Of(CCrossList::data, CCrossList::No);
        case kObjFrame: return Of(CSheetFrameList::data, CSheetFrameList::No);
        case kObjRebar: return Of(CRebarList::data, CRebarList::No);
        case kObjRebarDim: return Of(CRebarDimList::data, CRebarDimList::No);
        case kObjRebarMark: return Of(CRebarMarkList::data, CRebarMarkList::No);
        case kObjClosoid: return Of(CClosoidList::data, CClosoidList::No);
        case kObjRoad: return Of(CRouteList::data, CRouteList::No);
        default: return List{nullptr, 0};
    }
}

bool Enabled(int group, int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    if (group < 0 || group >= t->head.groups || layer < 0 || layer >= t->head.layers) return false;
    return (t->group[group].flags & 0x0f) == 1 && t->layer[layer].state == 1;
}

// Which figures of an element a pick tests and a mark draws.
enum Take : unsigned { kPoints = 1, kLines = 2, kCircles = 4, kEllipses = 8, kTexts = 16, kCurves = 32 };

// Hands every figure of the kinds `take` names to `f`, as the element
// holds it; `f` answers true to stop. The frames and outlines of walls,
// pillars, openings and bodies are not figures of theirs.
template <typename F>
struct Figures {
    unsigned take;
    F& f;
    bool done = false;
    template <typename R>
    void Give(R& r, unsigned what) {
        if (!done && (take & what) != 0) done = f(r);
    }
    void operator()(DPT&) {}
    void operator()(PTDT& r) { Give(r, kPoints); }
    void operator()(LINE& r) { Give(r, kLines); }
    void operator()(CIRL& r) { Give(r, kCircles); }
    void operator()(DAEN& r) { Give(r, kEllipses); }
    void operator()(S_WORD& r) { Give(r, kTexts); }
    void operator()(TEXT& r) { Give(r, kTexts); }
    void operator()(POLY& r) { Give(r, kCurves); }
    void operator()(SPLN& r) { Give(r, kCurves); }
    void Survey(DPT&, double) {}
};

long Room(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

template <typename R, size_t N, typename V>
void EachOf(R (&a)[N], long n, V& v) {
    for (long k = 0; k < Room(n, static_cast<long>(N)) && !v.done; ++k) v(a[k]);
}

// An element's own lines and circles, without its frames or outlines.
template <typename E, typename V>
void OwnFigures(E& e, V& v) {
    EachOf(e.lines, e.line_count, v);
    EachOf(e.circles, e.circle_count, v);
}

unsigned TakeOf(int slot, bool marking) {
    switch (slot) {
        case 0: return marking ? kLines | kCircles : kLines | kCircles | kTexts;
        case 7: return marking ? kLines | kCircles | kEllipses : kPoints | kLines | kCircles | kEllipses;
        case 8: return marking ? ~0u & ~static_cast<unsigned>(kPoints) : ~0u;
        case 11: return marking ? kLines | kCircles | kTexts : kPoints | kLines | kCircles | kTexts;
        default: return ~0u;
    }
}

template <typename F>
void Walk(int slot, char* record, unsigned take, F&& f) {
    Figures<F> v{take, f};
    switch (kKinds[slot]) {
        case kObjWall: OwnFigures(*reinterpret_cast<WALL*>(record), v); return;
        case kObjPillar: OwnFigures(*reinterpret_cast<PILLAR*>(record), v); return;
        case kObjOpen: OwnFigures(*reinterpret_cast<OPEN*>(record), v); return;
        case kObjKutai: OwnFigures(*reinterpret_cast<KUTAI*>(record), v); return;
        case kObjSpline: v(*reinterpret_cast<SPLN*>(record)); return;
        case kObjPoly: v(*reinterpret_cast<POLY*>(record)); return;
        default: workset_edit::Positions(kKinds[slot], record, 1, v); return;
    }
}

// Display copies of figures, converted from base coordinates.
struct Shown {
    CZemInfo zem;
    PTDT Of(const PTDT& r) { PTDT d = r; zem.BasToDspPoint(&r, &d); return d; }
    LINE Of(const LINE& r) { LINE d = r; zem.BasToDspLine(&r, &d); return d; }
    CIRL Of(const CIRL& r) { CIRL d = r; zem.BasToDspCircle(&r, &d); return d; }
    DAEN Of(const DAEN& r) { DAEN d = r; zem.BasToDspEllipse(&r, &d); return d; }
    S_WORD Of(const S_WORD& r) { S_WORD d = r; zem.BasToDspWord(&r, &d); return d; }
    S_WORD Of(const TEXT& r) {
        TEXT d = r;
        zem.BasToDspWord(&r, &d);
        S_WORD w{};
        std::memcpy(&w, &d, sizeof w < sizeof d ? sizeof w : sizeof d);
        return w;
    }
    // Curves with working arrays of their counts.
    template <typename C, typename Conv>
    C Curve(const C& r, std::vector<DPT>* points, Conv conv) {
        C d = r;
        const long n = r.count > 0 && r.points != nullptr ? r.count : 0;
        points->assign(static_cast<size_t>(n), DPT{});
        d.count = static_cast<int32_t>(n);
        d.points = n > 0 ? points->data() : nullptr;
        if (n > 0) conv(zem, r, d);
        return d;
    }
};

template <typename R>
bool FigureEnabled(const R& r) {
    return Enabled(r.header.group, r.header.layer);
}

// The cursor in base millimetres of the figures' group, for rejecting in
// the base frame, before any conversion, the figures that lie farther from
// it than the hit tests reach. Distances keep under the group's turn; the
// reach is taken at the smaller of the group's two rates.
class BaseCursor {
public:
    explicit BaseCursor(POINT at) : at_(at) {}
    bool Near(const PTDT& r) { return Locate(r.header.group) && Box(r.x, r.x, r.y, r.y, std::fabs(r.size) / 2); }
    bool Near(const LINE& r) { return Locate(r.header.group) && Box(r.x1, r.x2, r.y1, r.y2, 0); }
    bool Near(const CIRL& r) {
        if (!Locate(r.header.group)) return false;
        const double d = std::hypot(p_.x - r.x, p_.y - r.y);
        return std::fabs(d - std::fabs(static_cast<double>(r.radius))) <= reach_;
    }
    bool Near(const DAEN& r) {
        if (!Locate(r.header.group)) return false;
        const double a = std::max(std::fabs(static_cast<double>(r.axis_x)), std::fabs(static_cast<double>(r.axis_y)));
        return Box(r.x - a, r.x + a, r.y - a, r.y + a, 0);
    }
    template <typename Text>
    bool NearText(const Text& r) {
        if (!Locate(r.header.group)) return false;
        const double xs[4] = {r.c1.x, r.c2.x, r.c3.x, r.c4.x};
        const double ys[4] = {r.c1.y, r.c2.y, r.c3.y, r.c4.y};
        return Box(*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                   *std::max_element(ys, ys + 4), 0);
    }
    bool Near(const S_WORD& r) { return NearText(r); }
    bool Near(const TEXT& r) { return NearText(r); }
    // Whether the last figure's group could be judged.
    bool Located() const { return located_; }

private:
    // True when the group has rates; the figure is then judged, else it
    // goes to the real test.
    bool Locate(int group) {
        if (group == group_) return located_;
        group_ = group;
        located_ = false;
        const _TABLE* t = CZemInfo::_tbl;
        if (t == nullptr || CZemInfo::xRate == nullptr || CZemInfo::yRate == nullptr || group < 0 ||
            group >= t->head.groups)
            return false;
        const double rate = std::min(std::fabs(CZemInfo::xRate[group]), std::fabs(CZemInfo::yRate[group]));
        if (!(rate > 0)) return false;
        PTDT window{};
        window.header.group = static_cast<int16_t>(group);
        window.x = at_.x;
        window.y = at_.y;
        PTDT base = window;
        zem_.DspToBasPoint(&window, &base);
        p_ = DPT{base.x, base.y};
        reach_ = near_cursor::MarginOf(zem_) * 1.5 / rate;
        located_ = true;
        return true;
    }
    bool Box(double x1, double x2, double y1, double y2, double extra) const {
        const double m = reach_ + extra;
        return std::min(x1, x2) - m <= p_.x && p_.x <= std::max(x1, x2) + m && std::min(y1, y2) - m <= p_.y &&
               p_.y <= std::max(y1, y2) + m;
    }

    POINT at_;
    CZemInfo zem_;
    int group_ = -1;
    bool located_ = false;
    DPT p_{};
    double reach_ = 0;
};

}  // namespace

int ObjKindOf(int slot) { return slot >= 0 && slot < kUsedSlots ? kKinds[slot] : -1; }
long CountOf(int slot) { return slot >= 0 && slot < kUsedSlots ? ListOf(kKinds[slot]).count : 0; }
char* RecordOf(int slot, long i) {
    if (slot < 0 || slot >= kUsedSlots) return nullptr;
    const List l = ListOf(kKinds[slot]);
    if (l.data == nullptr || i < 0 || i >= l.count) return nullptr;
    return l.data + static_cast<size_t>(i) * WorkObjRecordSize(kKinds[slot]);
}
const char* KindName(int slot) { return slot >= 0 && slot < kUsedSlots ? kNames[slot] : ""; }

bool HitAt(int slot, long i, POINT at) {
    char* record = RecordOf(slot, i);
    if (record == nullptr) return false;
    Shown shown;
    if (kKinds[slot] == kObjMtext) {
        const MTEXT& t = *reinterpret_cast<const MTEXT*>(record);
        const H_WRD h = t.head.header;
        if (!Enabled(h.group, h.layer)) return false;
        CMtextList texts;
        const int lines = texts.GetLineno(&t);
        for (int k = 0; k < lines; ++k) {
            S_WORD w{};
            if (texts.GetStext(&t, k, &w) != 1) continue;
            const S_WORD d = shown.Of(w);
            if (shown.zem.IsWord(at, &d) == 1) return true;
        }
        return false;
    }
    if (kKinds[slot] == kObjBitmap) {
        const BMPDATA& b = *reinterpret_cast<const BMPDATA*>(record);
        const H_FIG h = b.header;
        if (!Enabled(h.group, h.layer)) return false;
        PTDT window{};
        window.header.group = h.group;
        window.x = at.x;
        window.y = at.y;
        PTDT base = window;
        shown.zem.DspToBasPoint(&window, &base);
        const DPT p{base.x, base.y};
        return CBitmapList().Selected(&p, &p, &b) == 1;
    }
    bool hit = false;
    std::vector<DPT> points;
    const double margin = near_cursor::MarginOf(shown.zem);
    BaseCursor base(at);
    Walk(slot, record, TakeOf(slot, false), [&](auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (!std::is_same_v<R, POLY> && !std::is_same_v<R, SPLN>) {
            // A figure whose group has rates is judged in the base frame first.
            if (!base.Near(r) && base.Located()) return false;
        }
        if constexpr (std::is_same_v<R, TEXT>) {
            const H_WRD h = r.header;
            if (!Enabled(h.group, h.layer)) return false;
            const S_WORD d = shown.Of(r);
            hit = near_cursor::Near(at, d, margin) && shown.zem.IsWord(at, &d) == 1;
        } else {
            if (!FigureEnabled(r)) return false;
            if constexpr (std::is_same_v<R, PTDT>) {
                const PTDT d = shown.Of(r);
                hit = near_cursor::Near(at, d, margin) && shown.zem.IsPoint(at, &d) != 0;
            } else if constexpr (std::is_same_v<R, LINE>) {
                const LINE d = shown.Of(r);
                DPT end{};
                hit = near_cursor::Near(at, d, margin) && shown.zem.IsLine(at, &d, &end) != 0;
            } else if constexpr (std::is_same_v<R, CIRL>) {
                const CIRL d = shown.Of(r);
                hit = near_cursor::Near(at, d, margin) && shown.zem.IsCircle(at, &d) == 1;
            } else if constexpr (std::is_same_v<R, DAEN>) {
                const DAEN d = shown.Of(r);
                hit = near_cursor::Near(at, d, margin) && shown.zem.IsEllipse(at, &d) == 1;
            } else if constexpr (std::is_same_v<R, S_WORD>) {
                const S_WORD d = shown.Of(r);
                hit = near_cursor::Near(at, d, margin) && shown.zem.IsWord(at, &d) == 1;
            } else if constexpr (std::is_same_v<R, POLY>) {
                const POLY d = shown.Curve(r, &points, [](CZemInfo& z, const POLY& a, POLY& b) { z.BasToDspPolyline(&a, &b); });
                hit = shown.zem.IsPolyline(at, &d) != 0;
            } else if constexpr (std::is_same_v<R, SPLN>) {
                const SPLN d = shown.Curve(r, &points, [](CZemInfo& z, const SPLN& a, SPLN& b) { z.BasToDspSpline(&a, &b); });
                hit = shown.zem.IsSpline(at, &d) == 1;
            }
        }
        return hit;
    });
    return hit;
}

void Mark(CDraw& draw, int slot, long i, int mode) {
    char* record = RecordOf(slot, i);
    if (record == nullptr) return;
    Shown shown;
    if (kKinds[slot] == kObjMtext) {
        const MTEXT& t = *reinterpret_cast<const MTEXT*>(record);
        CMtextList texts;
        const int lines = texts.GetLineno(&t);
        for (int k = 0; k < lines; ++k) {
            S_WORD w{};
            if (texts.GetStext(&t, k, &w) != 1) continue;
            const S_WORD d = shown.Of(w);
            draw.MarkWord(mode, &d);
        }
        return;
    }
    if (kKinds[slot] == kObjBitmap) {
        BMPDATA d{};
        const BMPDATA& b = *reinterpret_cast<const BMPDATA*>(record);
        std::memcpy(&d, &b, sizeof d);
        shown.zem.BasToDspBitmap(&b, &d);
        draw.SelectedBitmap(mode == 1 ? 1 : 2, &d);
        return;
    }
    const bool hidden_opening =
        kKinds[slot] == kObjOpen && reinterpret_cast<const OPEN*>(record)->param.sill == 0;
    std::vector<DPT> points;
    Walk(slot, record, TakeOf(slot, true), [&](auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, LINE>) {
            LINE d = shown.Of(r);
            draw.MarkLine(mode, &d);
            if (hidden_opening && mode != 1) {
                d.header.colour = static_cast<int32_t>(CDraw::BkColor);
                draw.Line(&d);
            }
        } else if constexpr (std::is_same_v<R, CIRL>) {
            CIRL d = shown.Of(r);
            draw.MarkCircle(mode, &d);
            if (hidden_opening && mode != 1) {
                d.header.colour = static_cast<int32_t>(CDraw::BkColor);
                draw.Circle(&d);
            }
        } else if constexpr (std::is_same_v<R, DAEN>) {
            const DAEN d = shown.Of(r);
            draw.MarkEllipse(mode, &d);
        } else if constexpr (std::is_same_v<R, S_WORD> || std::is_same_v<R, TEXT>) {
            const S_WORD d = shown.Of(r);
            draw.MarkWord(mode, &d);
        } else if constexpr (std::is_same_v<R, PTDT>) {
            const PTDT d = shown.Of(r);
            draw.MarkPoint(mode, &d);
        } else if constexpr (std::is_same_v<R, POLY>) {
            const POLY d = shown.Curve(r, &points, [](CZemInfo& z, const POLY& a, POLY& b) { z.BasToDspPolyline(&a, &b); });
            draw.MarkPolyline(mode, &d);
        } else if constexpr (std::is_same_v<R, SPLN>) {
            const SPLN d = shown.Curve(r, &points, [](CZemInfo& z, const SPLN& a, SPLN& b) { z.BasToDspSpline(&a, &b); });
            draw.MarkSpline(mode, &d);
        }
        return false;
    });
}

}  // namespace object_removal
