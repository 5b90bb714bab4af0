// Picking and marking whole elements by slot.
#include "delete/object_removal.h"

#include "delete/near_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
#include "shared/element_arrays.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "listcommon/figures.h"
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
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace object_removal {

namespace {

// The slot order is also the pick order: FirstHit walks it from the front, so where a street line
// and a wall lie under the same cursor, slot 0 wins over slot 1. The array is sized by kUsedSlots,
// so a kind left out here would leave a zero entry at the end without a compile error.
constexpr int kKinds[kUsedSlots] = {kObjStreet,  kObjWall,     kObjPillar,   kObjOpen,     kObjSteel,   kObjArcObj,
                                    kObjSign,    kObjHatch,    kObjObject,   kObjStair,    kObjKutai,   kObjMeasure,
                                    kObjMtext,   kObjBitmap,   kObjSpline,   kObjPoly,     kObjLabel,   kObjBalloon,
                                    kObjContour, kObjSurvey,   kObjSection,  kObjFrame,    kObjRebar,   kObjRebarDim,
                                    kObjRebarMark, kObjClosoid, kObjRoad};

// Entry k names the kind in kKinds[k], so both arrays must be reordered or extended together. A
// missing entry would be a null pointer, and GetObjectKindName hands the name straight to strcpy.
const char* const kNames[kUsedSlots] = {
    "通り芯オブジェクト", "壁オブジェクト",     "柱オブジェクト",   "開口部オブジェクト", "鉄骨柱オブジェクト",
    "建具オブジェクト",   "記号オブジェクト",   "ハッチングオブジェクト", "一般オブジェクト", "階段オブジェクト",
    "躯体オブジェクト",   "寸法線オブジェクト", "マルチテキストオブジェクト", "画像オブジェクト", "曲線",
    "折れ線",             "ラベル",             "バルーン",         "等高線",           "測量点",
    "横断図/縦断図",      "図枠",               "配筋",             "配筋寸法",         "配筋記号",
    "クロソイド曲線",     "道路メモリ"};

// A byte view of one element list. It borrows the list's array and is built anew for each lookup,
// so it follows a list whose array or count has changed since the last call.
struct List {
    char* data;
    long count;
};
template <typename T>
List Of(T* data, long count) {
    // A null array or a negative count becomes a count of 0. That lets callers rely on the count
    // alone: any index i with 0 <= i < count has an array behind it.
    return List{reinterpret_cast<char*>(data), data == nullptr || count < 0 ? 0 : count};
}
List ListOf(int kind) {
    switch (kind) {
        // The street count is held to kStreetCapacity, so a larger number is cut down before it
        // serves as an index bound. The other lists give their count as it stands.
        case kObjStreet: return Of(CStreetList::data, std::min<long>(CStreetList::No, kStreetCapacity));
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
        // A kind without a list is an empty list, which makes CountOf answer 0 and RecordOf answer
        // null instead of failing.
        default: return List{nullptr, 0};
    }
}

// Nothing checks the cast. The case label that chooses T must be the kind the record was fetched
// with, since RecordOf returns plain bytes for every kind.
template <typename T>
const T& As(const char* record) {
    return *reinterpret_cast<const T*>(record);
}

// An active group and an editable layer of the drawing's table.
bool Enabled(long group, long layer) {
    // Without a drawing table no group counts as active, so the figures tested through here cannot
    // be picked.
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    // Both limits hold: the number the table's head states and the capacity of the arrays. If the
    // head said 300 and the capacity were 256, group 256 would be refused before the array is
    // read.
    if (group < 0 || group >= t->head.groups || group >= CZemInfo::TableCapacity(0)) return false;
    if (layer < 0 || layer >= t->head.layers || layer >= CZemInfo::TableCapacity(1)) return false;
    // The group's state is the low four bits of its flags, so 0x31 passes while 0x30 and 0x02 do
    // not. The layer's state is compared whole.
    return (t->group[group].flags & 0x0f) == 1 && t->layer[layer].state == 1;
}

// A count within the slots of its array; a negative count is none.
long Room(long n, long room) { return std::clamp(n, 0L, room); }
// Used for arrays with no fixed room to clamp against: -3 becomes 0, but a positive count is taken
// as it is and so must match the array it belongs to.
long Held(long n) { return std::max(n, 0L); }

using WorkingCopy = ElementArrays;

// The cursor in base millimetres of the figures' group, for rejecting in
// the base frame, before any conversion, the figures that lie farther from
// it than the hit tests reach. Distances keep under the group's turn; the
// reach is taken at the smaller of the group's two rates.
class BaseCursor {
public:
    // Only the window point is kept here. The base position depends on the group, so it is worked
    // out by Locate when the first figure of a group arrives.
    explicit BaseCursor(POINT at) : at_(at) {}
    // True when the figure's group has rates and the figure lies out of
    // reach; a figure of a group without them goes to the real test.
    template <typename R>
    bool Far(const R& r) {
        // Locate has to run first, because Near reads the position and reach it sets. When it
        // fails the answer is "not far", so a doubtful figure costs time but is not lost.
        return Locate(r.header.group) && !Near(r);
    }

private:
    // A point is drawn with a size, so half of it widens the box: a size of 10 or -10 adds 5 on
    // each side to the reach.
    bool Near(const PTDT& r) const { return Box(r.x, r.x, r.y, r.y, std::fabs(static_cast<double>(r.size)) / 2); }
    // This is the box around the segment, not the distance to it. For a line from (0,0) to
    // (100,100) a cursor at (90,10) still passes, and IsLine settles it later.
    bool Near(const LINE& r) const { return Box(r.x1, r.x2, r.y1, r.y2, 0); }
    // The distance is taken to the rim, so the inside of a large circle is rejected too. With
    // radius 100, the cursor 70 from the centre and a reach of 5, |70 - 100| = 30 is out of reach.
    // An arc is treated as its full circle.
    bool Near(const CIRL& r) const {
        const double d = std::hypot(p_.x - r.x, p_.y - r.y);
        return std::fabs(d - std::fabs(static_cast<double>(r.radius))) <= reach_;
    }
    // The larger half axis is used in both directions, so the box covers the ellipse however it is
    // turned and the angle need not be read.
    bool Near(const DAEN& r) const {
        const double a = std::max(std::fabs(static_cast<double>(r.axis_x)), std::fabs(static_cast<double>(r.axis_y)));
        return Box(r.x - a, r.x + a, r.y - a, r.y + a, 0);
    }
    // The smallest and largest of the four corners are taken, because a turned text may have any
    // corner leftmost or lowest.
    template <typename Text>
    bool NearText(const Text& r) const {
        const double xs[4] = {r.c1.x, r.c2.x, r.c3.x, r.c4.x};
        const double ys[4] = {r.c1.y, r.c2.y, r.c3.y, r.c4.y};
        return Box(*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                   *std::max_element(ys, ys + 4), 0);
    }
    bool Near(const S_WORD& r) const { return NearText(r); }
    bool Near(const TEXT& r) const { return NearText(r); }

    // The result is cached for the last group asked for, failures included, since group_ is set
    // before the checks. Runs of figures of one group thus convert the cursor once. The cache is
    // not refreshed, so an object of this class must not be kept after the rates or the cursor
    // change.
    bool Locate(int group) {
        if (group == group_) return located_;
        group_ = group;
        located_ = false;
        const _TABLE* t = CZemInfo::_tbl;
        if (t == nullptr || CZemInfo::xRate == nullptr || CZemInfo::yRate == nullptr || group < 0 ||
            group >= t->head.groups)
            return false;
        // The smaller rate gives the larger reach in base units. With a margin of 8 and rates 0.5
        // and 0.25, the reach is 8 * 1.5 / 0.25 = 48; the other rate would give 24 and could
        // reject figures along the coarser axis.
        const double rate = std::min(std::fabs(CZemInfo::xRate[group]), std::fabs(CZemInfo::yRate[group]));
        // Written as a negated comparison so that a NaN result is refused along with 0, before the
        // division below.
        if (!(rate > 0)) return false;
        // The point record carries the group into the conversion, so its header must be filled in
        // before the call.
        PTDT window{};
        window.header.group = static_cast<int16_t>(group);
        window.x = at_.x;
        window.y = at_.y;
        PTDT base = window;
        if (zem_.DspToBasPoint(&window, &base) != 1) return false;
        p_ = DPT{base.x, base.y};
        // The factor 1.5 keeps this first test wider than the window margin that the later test
        // applies, so that a figure at the edge is left to the later test.
        reach_ = near_cursor::MarginOf(zem_) * 1.5 / rate;
        // With a NaN position the comparisons in Box would all be false, and each figure would be
        // called far. Refusing such values here sends the figures to the real test instead.
        located_ = std::isfinite(p_.x) && std::isfinite(p_.y) && std::isfinite(reach_);
        return located_;
    }
    // The corners may come in either order. The borders count as inside, so a figure exactly at
    // the reach is kept.
    bool Box(double x1, double x2, double y1, double y2, double extra) const {
        const double m = reach_ + extra;
        return std::min(x1, x2) - m <= p_.x && p_.x <= std::max(x1, x2) + m && std::min(y1, y2) - m <= p_.y &&
               p_.y <= std::max(y1, y2) + m;
    }

    POINT at_;
    CZemInfo zem_;
    // -1 together with located_ = false means nothing has been located yet; a figure with group -1
    // therefore gets the answer "not located" without a lookup.
    int group_ = -1;
    bool located_ = false;
    DPT p_{};
    double reach_ = 0;
};

// The hit test of one element at a window point.
class Picker {
public:
    Picker(POINT at, bool quick) : at_(at), quick_(quick), base_(at), margin_(near_cursor::MarginOf(zem_)) {}

    // Each kind of figure is scanned by itself and the first hit ends the test. A closed layer met
    // among the lines ends the lines only; the circles and texts after them are still tried.
    bool Element(int kind, const char* record) {
        switch (kind) {
            case kObjStreet: {
                const STREET& e = As<STREET>(record);
                return Scan(e.lines, Room(e.line_count, kStreetFigures)) ||
                       Scan(e.circles, Room(e.circle_count, kStreetFigures)) ||
                       Scan(e.texts, Room(e.text_count, kStreetFigures));
            }
            case kObjWall: return LinesCircles(As<WALL>(record));
            case kObjPillar: return LinesCircles(As<PILLAR>(record));
            case kObjOpen: return LinesCircles(As<OPEN>(record));
            case kObjKutai: return LinesCircles(As<KUTAI>(record));
            case kObjSteel: {
                const STEEL& e = As<STEEL>(record);
                return Scan(e.lines, Room(e.counts.line_count, kElementFigures)) ||
                       Scan(e.circles, Room(e.counts.circle_count, kElementFigures));
            }
            case kObjArcObj: {
                const ARCOBJ& e = As<ARCOBJ>(record);
                return Scan(e.lines, Room(e.counts.line_count, kArcObjFigures)) ||
                       Scan(e.circles, Room(e.counts.circle_count, kArcObjFigures));
            }
            case kObjSign: {
                const SIGN& e = As<SIGN>(record);
                return Scan(e.lines, Room(e.counts.line_count, kSignLines)) ||
                       Scan(e.circles, Room(e.counts.circle_count, kSignCircles)) ||
                       Scan(e.texts, Room(e.counts.text_count, kSignTexts));
            }
            // A hatching in the list is tested by its figures, each with its own group and layer.
            // The whole-record test of a hatching further down serves those held by a placed
            // block.
            case kObjHatch: {
                const HATCH& e = As<HATCH>(record);
                return Scan(e.points, Held(e.point_count)) || Scan(e.lines, Held(e.line_count)) ||
                       Scan(e.circles, Held(e.circle_count)) || Scan(e.ellipses, Held(e.ellipse_count));
            }
            case kObjObject: return Block(As<OBJECT>(record));
            case kObjStair: {
                const STAIR& e = As<STAIR>(record);
                return Scan(e.lines, Held(e.line_count)) || Scan(e.circles, Held(e.circle_count));
            }
            case kObjMeasure: {
                const MEASURE& e = As<MEASURE>(record);
                return Scan(e.points, Room(e.point_count, kMeasurePoints)) ||
                       Scan(e.lines, Room(e.line_count, kMeasureLines)) ||
                       Scan(e.circles, Room(e.circle_count, kMeasureCircles)) ||
                       Scan(e.texts, Room(e.text_count, kMeasureTexts));
            }
            case kObjMtext: return Mtext(As<MTEXT>(record));
            case kObjBitmap: return Bitmap(As<BMPDATA>(record));
            case kObjSpline: return ByHeader(As<SPLN>(record));
            case kObjPoly: return ByHeader(As<POLY>(record));
            case kObjLabel: return ByHeader(As<LABEL>(record));
            case kObjBalloon: return ByHeader(As<BALLOON>(record));
            // From here on the record is tested whole, and the group and layer that admit it sit
            // in a different place for each type. They must be read from the record's own field,
            // not from a figure inside it.
            case kObjContour: {
                const CONTOUR& e = As<CONTOUR>(record);
                return Own(e, e.head.header.group, e.head.header.layer);
            }
            case kObjSurvey: {
                const SURVEY& e = As<SURVEY>(record);
                return Own(e, e.head.figure_group, e.head.figure_layer);
            }
            // The first pen's group and layer speak for the whole section, whatever the other pens
            // are set to.
            case kObjSection: {
                const SECTION& e = As<SECTION>(record);
                return Own(e, e.head.pens[0].group, e.head.pens[0].layer);
            }
            case kObjFrame: {
                const PAPER_FRAME& e = As<PAPER_FRAME>(record);
                return Own(e, e.group, e.layer);
            }
            case kObjRebar: {
                const RCBONE& e = As<RCBONE>(record);
                return Own(e, e.head.group, e.head.layer);
            }
            case kObjRebarDim: {
                const RCBMSR& e = As<RCBMSR>(record);
                return Own(e, e.group, e.layer);
            }
            case kObjRebarMark: {
                const RCBSIGN& e = As<RCBSIGN>(record);
                return Own(e, e.group, e.layer);
            }
            case kObjClosoid: {
                const CLOSOID& e = As<CLOSOID>(record);
                return Own(e, e.head.header.group, e.head.header.layer);
            }
            case kObjRoad: {
                const ROAD& e = As<ROAD>(record);
                return Own(e, e.head.header.group, e.head.header.layer);
            }
            default: return false;
        }
    }

private:
    template <typename R>
    bool Far(const R& r) {
        // With quick_ off nothing is rejected in the base frame, and each figure that gets this
        // far is converted and tested. HitAtEveryFigure relies on this. The helper is not const
        // because base_ updates its cache.
        return quick_ && base_.Far(r);
    }

    // One figure, its group and layer already passed.
    bool Hit(const PTDT& r) {
        if (Far(r)) return false;
        // The copy starts as the whole record, so fields the conversion does not write still hold
        // the figure's values.
        PTDT d = r;
        zem_.BasToDspPoint(&r, &d);
        // The margin test in the window frame comes before IsPoint, so the fuller test runs just
        // for figures close to the cursor.
        return near_cursor::Near(at_, d, margin_) && zem_.IsPoint(at_, &d) != 0;
    }
    bool Hit(const LINE& r) {
        if (Far(r)) return false;
        LINE d = r;
        zem_.BasToDspLine(&r, &d);
        // IsLine needs a place for a point it gives back; the pick has no use for it.
        DPT end{};
        return near_cursor::Near(at_, d, margin_) && zem_.IsLine(at_, &d, &end) != 0;
    }
    bool Hit(const CIRL& r) {
        if (Far(r)) return false;
        CIRL d = r;
        zem_.BasToDspCircle(&r, &d);
        // Only the answer 1 is a hit for circles, ellipses and texts, while points and lines
        // accept any answer but 0. Keep the difference when adding a type.
        return near_cursor::Near(at_, d, margin_) && zem_.IsCircle(at_, &d) == 1;
    }
    bool Hit(const DAEN& r) {
        if (Far(r)) return false;
        DAEN d = r;
        zem_.BasToDspEllipse(&r, &d);
        return near_cursor::Near(at_, d, margin_) && zem_.IsEllipse(at_, &d) == 1;
    }
    bool Hit(const S_WORD& r) {
        if (Far(r)) return false;
        S_WORD d = r;
        zem_.BasToDspWord(&r, &d);
        return near_cursor::NearText(at_, d, margin_) && zem_.IsWord(at_, &d) == 1;
    }
    bool Hit(const TEXT& r) {
        if (Far(r)) return false;
        TEXT d = r;
        zem_.BasToDspWord(&r, &d);
        return near_cursor::NearText(at_, d, margin_) && zem_.IsWord(at_, &d) == 1;
    }

    // Records tested whole on a display copy.
    template <typename T>
    bool Whole(const T& r, int (CZemInfo::*to_display)(const T*, T*), int (CZemInfo::*test)(POINT, const T*)) {
        // The display copy comes from `copy`, so that object must stay in scope until the test has
        // returned. Whole records skip the base-frame rejection, as BaseCursor has no distance
        // rule for them.
        WorkingCopy copy;
        T* shown = copy.Of(r);
        (zem_.*to_display)(&r, shown);
        return (zem_.*test)(at_, shown) != 0;
    }
    bool Hit(const SPLN& r) { return Whole(r, &CZemInfo::BasToDspSpline, &CZemInfo::IsSpline); }
    // A vertex alone in the pick box (the answer 4) is no hit of a polyline.
    bool Hit(const POLY& r) {
        // This does not go through Whole because Whole takes any answer but 0 as a hit, and the
        // vertex answer 4 would then pick the polyline.
        WorkingCopy copy;
        POLY* shown = copy.Of(r);
        zem_.BasToDspPolyline(&r, shown);
        return zem_.IsPolyline(at_, shown) == 1;
    }
    bool Hit(const LABEL& r) { return Whole(r, &CZemInfo::BasToDspLabel, &CZemInfo::IsLabel); }
    bool Hit(const BALLOON& r) { return Whole(r, &CZemInfo::BasToDspBalloon, &CZemInfo::IsBalloon); }
    // Reached for measures inside a placed block. A measure in its own list is tested figure by
    // figure in Element.
    bool Hit(const MEASURE& r) { return Whole(r, &CZemInfo::BasToDspMeasure, &CZemInfo::IsMeasure); }
    bool Hit(const HATCH& r) { return Whole(r, &CZemInfo::BasToDspHatching, &CZemInfo::IsHatching); }
    bool Hit(const CONTOUR& r) { return Whole(r, &CZemInfo::BasToDspContour, &CZemInfo::IsContour); }
    bool Hit(const SURVEY& r) { return Whole(r, &CZemInfo::BasToDspSurvey, &CZemInfo::IsSurvey); }
    bool Hit(const SECTION& r) { return Whole(r, &CZemInfo::BasToDspSection, &CZemInfo::IsSection); }
    bool Hit(const PAPER_FRAME& r) { return Whole(r, &CZemInfo::BasToDspPframe, &CZemInfo::IsPframe); }
    bool Hit(const RCBONE& r) { return Whole(r, &CZemInfo::BasToDspRcbone, &CZemInfo::IsRcbone); }
    bool Hit(const RCBMSR& r) { return Whole(r, &CZemInfo::BasToDspRcbmsr, &CZemInfo::IsRcbmsr); }
    bool Hit(const RCBSIGN& r) { return Whole(r, &CZemInfo::BasToDspRcbsign, &CZemInfo::IsRcbsign); }
    bool Hit(const CLOSOID& r) { return Whole(r, &CZemInfo::BasToDspClosoid, &CZemInfo::IsClosoid); }
    bool Hit(const ROAD& r) { return Whole(r, &CZemInfo::BasToDspRoad, &CZemInfo::IsRoad); }

    // The figures of one kind in index order until one is hit; the first
    // figure on an inactive group or a layer that is not editable ends the
    // kind's test.
    template <typename R, typename GroupLayer>
    bool Scan(const R* figures, long n, GroupLayer of) {
        // Checked before the loop because a record may hold a count with no array.
        if (figures == nullptr) return false;
        for (long k = 0; k < n; ++k) {
            long group = 0;
            long layer = 0;
            of(figures[k], &group, &layer);
            // The scan ends here instead of skipping to the next figure. Of three lines with the
            // second on a closed layer, a cursor on the third gets no hit from this scan, and one
            // on the first still does.
            if (!Enabled(group, layer)) return false;
            if (Hit(figures[k])) return true;
        }
        return false;
    }
    template <typename R>
    bool Scan(const R* figures, long n) {
        // The default reader takes group and layer from the figure's header. Records that keep
        // them elsewhere pass their own reader, as the measures of a block do.
        return Scan(figures, n, [](const R& f, long* g, long* l) {
            *g = f.header.group;
            *l = f.header.layer;
        });
    }

    template <typename E>
    bool LinesCircles(const E& e) {
        return Scan(e.lines, Room(e.line_count, kElementFigures)) ||
               Scan(e.circles, Room(e.circle_count, kElementFigures));
    }

    // A placed block's own figures, then the records it holds, each kind in
    // the block's order. A hatching has no header of its own and is tested
    // as it is.
    bool Block(const OBJECT& o) {
        const OBJ_COUNT n = o.counts;
        // Cheap figures come before the records that need a display copy. A measure is admitted by
        // the group and layer of its first text, since those are what its reader returns.
        if (Scan(o.points, Held(n.point_count)) || Scan(o.lines, Held(n.line_count)) ||
            Scan(o.circles, Held(n.circle_count)) || Scan(o.ellipses, Held(n.ellipse_count)) ||
            Scan(o.texts, Held(n.text_count)) || Scan(o.splines, Held(n.spline_count)) ||
            Scan(o.polylines, Held(n.polyline_count)) || Scan(o.labels, Held(n.label_count)) ||
            Scan(o.balloons, Held(n.balloon_count)) ||
            Scan(o.measures, Held(n.measure_count), [](const MEASURE& m, long* g, long* l) {
                *g = m.texts[0].header.group;
                *l = m.texts[0].header.layer;
            }))
            return true;
        const HATCH* hatchings = o.hatchings;
        // A negative count makes the loop run no times, so no clamp is needed here.
        for (long k = 0; hatchings != nullptr && k < n.hatch_count; ++k) {
            if (Hit(hatchings[k])) return true;
        }
        return false;
    }

    // A record tested whole after its own group and layer.
    template <typename T>
    bool Own(const T& r, long group, long layer) {
        // The order matters for cost: a record on a closed layer is turned away before its display
        // copy is built.
        return Enabled(group, layer) && Hit(r);
    }
    template <typename T>
    bool ByHeader(const T& r) {
        return Own(r, r.header.group, r.header.layer);
    }

    bool Mtext(const MTEXT& t) {
        // The text's one header admits or refuses all its lines together, so the lines are not
        // checked again below.
        const H_WRD h = t.head.header;
        if (!Enabled(h.group, h.layer)) return false;
        CMtextList texts;
        const int lines = texts.GetLineno(&t);
        for (int k = 0; k < lines; ++k) {
            S_WORD w{};
            // Each line is built as a single word and tested like any other word. A line that
            // cannot be built is passed over and the next one is tried.
            if (texts.GetStext(&t, k, &w) == 1 && Hit(w)) return true;
        }
        return false;
    }

    // The cursor in the bitmap's own frame, between its first corner and
    // its third: right of the first and left of the third, below the
    // first and above the third.
    bool Bitmap(const BMPDATA& b) {
        const H_FIG h = b.header;
        if (!Enabled(h.group, h.layer)) return false;
        // Here the cursor is brought to the base frame instead of the bitmap to the window, so
        // four plain comparisons are enough even when the group is turned in the display.
        PTDT window{};
        window.header.group = h.group;
        window.x = at_.x;
        window.y = at_.y;
        PTDT base = window;
        if (zem_.DspToBasPoint(&window, &base) != 1) return false;
        const DPT first = b.corners[0];
        const DPT third = b.corners[2];
        // No pick margin is added, but the edges count. With the first corner at (0,100) and the
        // third at (200,0), a cursor at (200,40) hits and one at (201,40) does not. The first
        // corner must be the upper left one in base coordinates.
        return first.x <= base.x && base.x <= third.x && third.y <= base.y && base.y <= first.y;
    }

    POINT at_;
    bool quick_;
    BaseCursor base_;
    CZemInfo zem_;
    // Must stay declared after zem_: members are initialised in declaration order and the margin
    // is computed from zem_.
    double margin_;
};

// The marks of one element's marked figures in one mode.
class Marker {
public:
    // The drawing object is held by reference and must outlive the marker. The mode is fixed for
    // the marker's life and is passed on to every CDraw marking call.
    Marker(CDraw& draw, int mode) : draw_(draw), mode_(mode) {}

    // Group and layer are not looked at here. Whether an element may be marked is decided earlier,
    // by the pick or by the caller.
    void Element(int kind, const char* record) {
        switch (kind) {
            case kObjStreet: {
                const STREET& e = As<STREET>(record);
                // The texts of a street line can be hit but get no mark; a hit on one shows on the
                // lines and circles.
                Each(e.lines, Room(e.line_count, kStreetFigures));
                Each(e.circles, Room(e.circle_count, kStreetFigures));
                return;
            }
            case kObjWall: return LinesCircles(As<WALL>(record));
            case kObjPillar: return LinesCircles(As<PILLAR>(record));
            case kObjOpen: {
                const OPEN& e = As<OPEN>(record);
                // An opening that is not shown must not stay drawn by its
                // marks' going.
                hidden_ = mode_ == kTakeMarksOff && e.param.sill == 0;
                LinesCircles(e);
                // Reset at once, because the flag changes how every later line and circle of this
                // marker is drawn.
                hidden_ = false;
                return;
            }
            case kObjKutai: return LinesCircles(As<KUTAI>(record));
            case kObjSteel: {
                const STEEL& e = As<STEEL>(record);
                Each(e.lines, Room(e.counts.line_count, kElementFigures));
                Each(e.circles, Room(e.counts.circle_count, kElementFigures));
                return;
            }
            case kObjArcObj: {
                const ARCOBJ& e = As<ARCOBJ>(record);
                Each(e.lines, Room(e.counts.line_count, kArcObjFigures));
                Each(e.circles, Room(e.counts.circle_count, kArcObjFigures));
                return;
            }
            case kObjSign: {
                const SIGN& e = As<SIGN>(record);
                // The texts are left out just when the marks are those of a removal; showing marks
                // and taking them off must treat the same figures, so both include them.
                if (mode_ != kRemovalMarks) Each(e.texts, Room(e.counts.text_count, kSignTexts));
                Each(e.lines, Room(e.counts.line_count, kSignLines));
                Each(e.circles, Room(e.counts.circle_count, kSignCircles));
                return;
            }
            case kObjHatch: {
                const HATCH& e = As<HATCH>(record);
                // The points of a hatching take part in the pick but are not marked.
                Each(e.lines, Held(e.line_count));
                Each(e.circles, Held(e.circle_count));
                Each(e.ellipses, Held(e.ellipse_count));
                return;
            }
            case kObjObject: return Block(As<OBJECT>(record));
            case kObjStair: {
                const STAIR& e = As<STAIR>(record);
                Each(e.lines, Held(e.line_count));
                Each(e.circles, Held(e.circle_count));
                return;
            }
            case kObjMeasure: {
                const MEASURE& e = As<MEASURE>(record);
                // Only the first text is marked although the pick tests them all. The count is
                // checked first, so a measure without texts does not mark an unused entry.
                if (e.text_count > 0) One(e.texts[0]);
                Each(e.lines, Room(e.line_count, kMeasureLines));
                Each(e.circles, Room(e.circle_count, kMeasureCircles));
                return;
            }
            case kObjMtext: return Mtext(As<MTEXT>(record));
            case kObjBitmap: return Bitmap(As<BMPDATA>(record));
            case kObjSpline: return One(As<SPLN>(record));
            case kObjPoly: return One(As<POLY>(record));
            case kObjLabel: return One(As<LABEL>(record));
            case kObjBalloon: return One(As<BALLOON>(record));
            case kObjContour: return Whole(As<CONTOUR>(record), &CZemInfo::BasToDspContour, &CDraw::MarkContour);
            case kObjSurvey: return Whole(As<SURVEY>(record), &CZemInfo::BasToDspSurvey, &CDraw::MarkSurvey);
            case kObjSection: return Whole(As<SECTION>(record), &CZemInfo::BasToDspSection, &CDraw::MarkSection);
            case kObjFrame: return Whole(As<PAPER_FRAME>(record), &CZemInfo::BasToDspPframe, &CDraw::MarkPframe);
            case kObjRebar: return Whole(As<RCBONE>(record), &CZemInfo::BasToDspRcbone, &CDraw::MarkRcbone);
            case kObjRebarDim: return Whole(As<RCBMSR>(record), &CZemInfo::BasToDspRcbmsr, &CDraw::MarkRcbmsr);
            case kObjRebarMark:
                return Whole(As<RCBSIGN>(record), &CZemInfo::BasToDspRcbsign, &CDraw::MarkRcbsign);
            case kObjClosoid: return Whole(As<CLOSOID>(record), &CZemInfo::BasToDspClosoid, &CDraw::MarkClosoid);
            case kObjRoad: return Whole(As<ROAD>(record), &CZemInfo::BasToDspRoad, &CDraw::MarkRoad);
            default: return;
        }
    }

private:
    // Read anew at each use, so a changed background colour takes effect with the next mark.
    static COLORREF Background() { return CDraw::BkColor; }

    void One(const LINE& r) {
        LINE d = r;
        // A figure that does not convert is left undrawn, as its copy would still hold base
        // coordinates.
        if (zem_.BasToDspLine(&r, &d) != 1) return;
        draw_.MarkLine(mode_, &d);
        // The mark is handled first with the line's own colour, and then the line is painted over.
        // Only the display copy changes colour; the record in the list keeps its own.
        if (hidden_) {
            d.header.colour = static_cast<int32_t>(Background());
            draw_.Line(&d);
        }
    }
    void One(const CIRL& r) {
        CIRL d = r;
        if (zem_.BasToDspCircle(&r, &d) != 1) return;
        draw_.MarkCircle(mode_, &d);
        if (hidden_) {
            d.header.colour = static_cast<int32_t>(Background());
            draw_.Circle(&d);
        }
    }
    void One(const DAEN& r) {
        DAEN d = r;
        if (zem_.BasToDspEllipse(&r, &d) == 1) draw_.MarkEllipse(mode_, &d);
    }
    void One(const S_WORD& r) {
        S_WORD d = r;
        if (zem_.BasToDspWord(&r, &d) == 1) draw_.MarkWord(mode_, &d);
    }
    void One(const TEXT& r) {
        TEXT d = r;
        if (zem_.BasToDspWord(&r, &d) != 1) return;
        // MarkWord takes the other text type, so the converted text is turned into a word after
        // its coordinates are already those of the window.
        const S_WORD w = listcommon::WordOf(d);
        draw_.MarkWord(mode_, &w);
    }

    // Records marked whole on a display copy.
    template <typename T>
    void Whole(const T& r, int (CZemInfo::*to_display)(const T*, T*), void (CDraw::*mark)(int, const T*)) {
        WorkingCopy copy;
        T* shown = copy.Of(r);
        // Nothing is marked unless the conversion answers 1. As in the picker, the copy has to
        // live until the marking call is done.
        if ((zem_.*to_display)(&r, shown) == 1) (draw_.*mark)(mode_, shown);
    }
    void One(const SPLN& r) { Whole(r, &CZemInfo::BasToDspSpline, &CDraw::MarkSpline); }
    void One(const POLY& r) { Whole(r, &CZemInfo::BasToDspPolyline, &CDraw::MarkPolyline); }
    void One(const LABEL& r) { Whole(r, &CZemInfo::BasToDspLabel, &CDraw::MarkLabel); }
    void One(const BALLOON& r) { Whole(r, &CZemInfo::BasToDspBalloon, &CDraw::MarkBalloon); }
    void One(const MEASURE& r) { Whole(r, &CZemInfo::BasToDspMeasure, &CDraw::MarkMeasure); }
    void One(const HATCH& r) { Whole(r, &CZemInfo::BasToDspHatching, &CDraw::MarkHatching); }

    template <typename R>
    void Each(const R* figures, long n) {
        // Unlike the picker's scan this goes through all n figures; a null array marks nothing.
        for (long k = 0; figures != nullptr && k < n; ++k) One(figures[k]);
    }
    template <typename E>
    void LinesCircles(const E& e) {
        Each(e.lines, Room(e.line_count, kElementFigures));
        Each(e.circles, Room(e.circle_count, kElementFigures));
    }

    // Everything a placed block holds but its points.
    void Block(const OBJECT& o) {
        // The measures and hatchings in a block are marked as whole records, whereas those in
        // their own lists are marked figure by figure in Element.
        const OBJ_COUNT n = o.counts;
        Each(o.texts, Held(n.text_count));
        Each(o.lines, Held(n.line_count));
        Each(o.circles, Held(n.circle_count));
        Each(o.ellipses, Held(n.ellipse_count));
        Each(o.splines, Held(n.spline_count));
        Each(o.polylines, Held(n.polyline_count));
        Each(o.labels, Held(n.label_count));
        Each(o.balloons, Held(n.balloon_count));
        Each(o.measures, Held(n.measure_count));
        Each(o.hatchings, Held(n.hatch_count));
    }

    void Mtext(const MTEXT& t) {
        CMtextList texts;
        const int lines = texts.GetLineno(&t);
        for (int k = 0; k < lines; ++k) {
            S_WORD w{};
            // Putting marks on and taking them off both rebuild the lines from the record, so the
            // text must not change while its marks are shown.
            if (texts.GetStext(&t, k, &w) == 1) One(w);
        }
    }

    // The four outline lines; going off, each is drawn over in the
    // background's colour before its mark goes.
    void Bitmap(const BMPDATA& b) {
        LINE outline[4];
        if (CBitmapList().GetOutsideLine(&b, outline) != 1) return;
        for (const LINE& edge : outline) {
            LINE d = edge;
            // An edge that does not convert is skipped by itself; the remaining edges are still
            // drawn.
            if (zem_.BasToDspLine(&edge, &d) != 1) continue;
            if (mode_ == kTakeMarksOff) {
                // The background colour goes on a second copy, so the marking call below still
                // gets the edge with its own colour.
                LINE cover = d;
                cover.header.colour = static_cast<int32_t>(Background());
                draw_.Line(&cover);
            }
            draw_.MarkLine(mode_, &d);
        }
    }

    CDraw& draw_;
    int mode_;
    CZemInfo zem_;
    // True only while an opening is being marked off that must not show. It affects lines and
    // circles, the figures an opening is marked by.
    bool hidden_ = false;
};

bool Tested(int slot, long i, POINT at, bool quick) {
    const char* record = RecordOf(slot, i);
    // The null check also guards the table: RecordOf refuses a slot out of range, so kKinds is not
    // indexed with one.
    return record != nullptr && Picker(at, quick).Element(kKinds[slot], record);
}

}  // namespace

// -1 for a slot outside the table. The picks table is sized by kSlots and this one by kUsedSlots,
// so callers may ask about slots that have no kind.
int ObjKindOf(int slot) { return slot >= 0 && slot < kUsedSlots ? kKinds[slot] : -1; }
// Read from the list at each call, so an index that was good before a deletion may be out of range
// after it.
long CountOf(int slot) { return slot >= 0 && slot < kUsedSlots ? ListOf(kKinds[slot]).count : 0; }
char* RecordOf(int slot, long i) {
    if (slot < 0 || slot >= kUsedSlots) return nullptr;
    const List l = ListOf(kKinds[slot]);
    if (l.data == nullptr || i < 0 || i >= l.count) return nullptr;
    // The index is widened before the multiplication, as long has 32 bits on Windows. Record 3 of
    // a kind with 200-byte records starts at byte 600. The pointer leads into the list's own
    // array, so fetch it again after the list has changed.
    return l.data + static_cast<size_t>(i) * WorkObjRecordSize(kKinds[slot]);
}
// The answer is never null for a slot out of range, so a caller may copy it without a check.
const char* KindName(int slot) { return slot >= 0 && slot < kUsedSlots ? kNames[slot] : ""; }

// Rejects far figures in the base frame first. Each call builds its own picker and so locates the
// cursor again; for a walk over many elements FirstHit shares one.
bool HitAt(int slot, long i, POINT at) { return Tested(slot, i, at, true); }
// Puts every admitted figure through the display conversion, for a caller that does not want the
// base-frame rejection to decide.
bool HitAtEveryFigure(int slot, long i, POINT at) { return Tested(slot, i, at, false); }

bool FirstHit(POINT at, int* slot, long* index) {
    // One picker for the whole walk: the cursor's place in each group's
    // base frame is found once.
    Picker picker(at, true);
    // The lowest slot wins, and within it the lowest index. With hits at slot 1 index 5 and slot 2
    // index 0, the answer is slot 1 index 5.
    for (int k = 0; k < kUsedSlots; ++k) {
        const long n = CountOf(k);
        for (long i = 0; i < n; ++i) {
            // RecordOf cannot answer null here: an index below the count implies an array, by the
            // rule kept in Of.
            if (!picker.Element(kKinds[k], RecordOf(k, i))) continue;
            // The outputs are written on a hit alone, so a caller that needs a value for "none"
            // must set it beforehand, as PickObject does with -1. Either pointer may be null.
            if (slot != nullptr) *slot = k;
            if (index != nullptr) *index = i;
            return true;
        }
    }
    return false;
}

void Mark(CDraw& draw, int slot, long i, int mode) {
    const char* record = RecordOf(slot, i);
    // An index that is no longer valid draws nothing. A new marker is made for each element, so no
    // state carries over from one to the next.
    if (record != nullptr) Marker(draw, mode).Element(kKinds[slot], record);
}

}  // namespace object_removal
