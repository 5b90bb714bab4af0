// 649's outline: the vertices clicked (snapped) or fixed by a typed angle
// and length, the horizontal/vertical mode, the midpoint of two clicks,
// the move of the first vertex by a distance, and the closing, which makes
// the body. The outline's segments are block 1's lines of the work buffer,
// the line count the segment in progress, which follows the cursor.
//
// A vertex that would make an edge of no length, a 51st edge, or a closing
// that gives no body (fewer than three edges, an edge turning straight
// back) is refused with a beep and the outline stays as it was.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "structure/body_command.h"
#include "structure/body_outline.h"
#include "bodyset/bodyset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

constexpr double kTolerance = 0.08726646259971667;  // 5 degrees, bounds inclusive
constexpr double kHalfTurn = korvo_math::kPi;
constexpr double kQuarterTurn = korvo_math::kPi / 2;
constexpr double kMarkSize = 5.0;

// The index of the segment in progress, within what a body holds.
int InProgress() {
    const int32_t n = CWorkList::data.pos.count[kSingleLines];
    return std::clamp<int32_t>(n, 0, body_outline::kMaxEdges - 1);
}

LINE& Segment() { return CWorkList::data.line[InProgress()]; }

DPT FirstVertex() { return StartOf(CWorkList::data.line[0]); }

bool Aligning() {
    const StructureHooks& hooks = StructureFrameHooks();
    // The bar is made with the mode ticked.
    return hooks.bar_aligning ? hooks.bar_aligning() == 1 : true;
}

void ShowBar(int on) {
    if (StructureFrameHooks().bar_show) StructureFrameHooks().bar_show(on);
}

bool Near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// P moved level with or plumb over R when it lies within the tolerance of
// those directions and the mode is on.
void Straighten(DPT* p, const DPT& r) {
    if (!Aligning()) return;
    const double theta = std::atan2(p->y - r.y, p->x - r.x);
    if (Near(theta, 0) || Near(theta, kHalfTurn) || Near(theta, -kHalfTurn)) {
        p->y = r.y;
    } else if (Near(theta, kQuarterTurn) || Near(theta, -kQuarterTurn)) {
        p->x = r.x;
    }
}

DPT CursorBase(POINT at) {
    return ToBase(static_cast<double>(at.x), static_cast<double>(at.y), CBodyCommand::pen.attributes.group);
}

// The click's snap point (window pixels) and its base point.
DPT SnappedBase(CWorkList& module, POINT at, DPT* shown) {
    DPT p{static_cast<double>(at.x), static_cast<double>(at.y)};
    DPT snapped = p;
    if (module.Snap(at, &snapped) != -1) p = snapped;
    if (shown != nullptr) *shown = p;
    return ToBase(p.x, p.y, CBodyCommand::pen.attributes.group);
}

// The foot of the perpendicular from p on the line through `start` at
// `angle`.
DPT FootOnRay(const DPT& start, double angle, const DPT& p) {
    const double cx = std::cos(angle), cy = std::sin(angle);
    const double t = (p.x - start.x) * cx + (p.y - start.y) * cy;
    return DPT{start.x + t * cx, start.y + t * cy};
}

DPT TowardsAtLength(const DPT& start, const DPT& p, double length) {
    const double theta = std::atan2(p.y - start.y, p.x - start.x);
    return Along(start, length, theta);
}

// The pending constraint of the segment in progress applied to p.
DPT Constrained(const DPT& p) {
    const LINE s = Segment();
    const DPT start = StartOf(s);
    if (CBodyCommand::constraint == CBodyCommand::kAngleFixed) return FootOnRay(start, s.angle, p);
    if (CBodyCommand::constraint == CBodyCommand::kLengthFixed) return TowardsAtLength(start, p, s.length);
    return p;
}

void SetSegment(LINE* l, const DPT& a, const DPT& b) {
    l->header = CBodyCommand::finish_pen;
    SetStart(l, a);
    SetEnd(l, b);
    l->length = std::hypot(b.x - a.x, b.y - a.y);
}

// The line page written back, so that the buffer's section holds the
// segments.
void WriteBack() {
    struct Pages : CWorkList {
        using CWorkList::SaveLine;
        using CWorkList::SetZeroPointer;
    } work;
    work.SetZeroPointer(&CWorkList::data.pos);
    work.SaveLine();
}

// The segment in progress shown inverted, as the band of the module's
// feedback set.
void ShowSegment() { CBodyCommand::Feedback().Line(ToWindow(Segment())); }

// The rubber band taken off: inverted again, unless the screen was
// repainted meanwhile. The screen then counts as repainted; the guide's
// signs go too (the guide knows which are shown).
void EraseBand() {
    CBodyCommand::Feedback().TakeOff(CFeedback::kBand);
    structure_frame::EraseGuideSign(true);
    CZemInfo::f_dsp.repainted = 1;
}

void DrawFixed(const LINE& l) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const LINE shown = InCommittedColour(ToWindow(l));
    draw.Line(&shown);
}

// The base-offset feedback: the candidate in point record 0 and the line
// from the base point to it, shown inverted as a band of the module's
// feedback set.
void ShowOffsetMark() {
    const PTDT kept = CWorkList::data.ptdt[0];
    const DPT y{kept.x, kept.y};
    const int group = CBodyCommand::pen.attributes.group;
    PTDT mark = kept;
    mark.header = CBodyCommand::pen.attributes;
    mark.header.line_kind = 2;
    const DPT at = ToWindow(y, group);
    mark.x = at.x;
    mark.y = at.y;
    mark.size = kMarkSize;
    mark.angle = 0;
    LINE l{};
    l.header = CBodyCommand::pen.attributes;
    l.header.line_kind = 1;
    SetStart(&l, CZemInfo::ms.pt[0]);
    SetEnd(&l, y);
    const LINE shown = ToWindow(l);
    CBodyCommand::Feedback().Figure(
        [mark, shown](CDraw& draw) {
            PTDT point = mark;
            LINE line = shown;
            draw.Point(&point);
            draw.Line(&line);
        },
        CFeedback::kBand);
}

// The candidate of the first vertex's move towards direction point x.
DPT OffsetTowards(DPT x) {
    const DPT base = CZemInfo::ms.pt[0];
    Straighten(&x, base);
    return Along(base, CBodyCommand::offset_distance, std::atan2(x.y - base.y, x.x - base.x));
}

bool PayloadHolds(const DDE_BUF& record, int doubles) {
    const int32_t length = record.length;
    return length - kDdeHeadSize >= doubles * static_cast<int>(sizeof(double));
}

}  // namespace

void CBodyCommand::EraseOffsetMark() { Feedback().TakeOff(CFeedback::kBand); }

namespace {

enum class Fix { kRefused, kNext, kClosed };

// The segment in progress ended at `end` and fixed (its rubber band is
// off the screen already): the outline closes when `end` lies on the first
// vertex, else the next segment begins there. A vertex that gives no edge,
// one edge too many or a closing that gives no body is refused with a
// beep, and the segment stays in progress.
Fix FixSegmentAt(CBodyCommand& module, const DPT& end) {
    const int n = InProgress();
    const DPT start = StartOf(Segment());
    switch (body_outline::CheckVertex(n, FirstVertex(), start, end)) {
        case body_outline::Vertex::kOnPrevious:
        case body_outline::Vertex::kTooManyEdges: RefuseBeep(); return Fix::kRefused;
        case body_outline::Vertex::kCloses: {
            LINE edges[body_outline::kMaxEdges];
            std::memcpy(edges, CWorkList::data.line, sizeof(LINE) * static_cast<size_t>(n + 1));
            SetSegment(&edges[n], start, end);
            const double finish = CBodyCommand::param.finish;
            if (body_outline::CheckClose(edges, n + 1, finish) != body_outline::Fault::kNone) {
                RefuseBeep();
                return Fix::kRefused;
            }
            SetSegment(&Segment(), start, end);
            WriteBack();
            DrawFixed(Segment());
            module.MakeBody();
            return Fix::kClosed;
        }
        case body_outline::Vertex::kTaken: break;
    }
    SetSegment(&Segment(), start, end);
    DrawFixed(Segment());
    CWorkList::data.pos.count[kSingleLines] = n + 1;
    SetSegment(&CWorkList::data.line[n + 1], end, end);
    WriteBack();
    return Fix::kNext;
}

}  // namespace

int CBodyCommand::DragSegment() {
    if (CZemInfo::ms.state != 1) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    LINE& s = Segment();
    const DPT start = StartOf(s);
    DPT p = CursorBase(mouse_pt);
    Straighten(&p, start);
    DPT end = p;
    if (constraint == kAngleFixed) end = FootOnRay(start, s.angle, p);
    if (constraint == kLengthFixed) end = TowardsAtLength(start, p, s.length);
    const double angle = s.angle;
    SetSegment(&s, start, end);
    // The fixed angle stays in the record while the band slides along it.
    if (constraint == kAngleFixed) s.angle = angle;
    WriteBack();
    ShowSegment();
    return 1;
}

int CBodyCommand::VertexClick() {
    if (body_step != kVertex && body_step != kPairSecond) return 0;
    DPT shown{};
    DPT p = SnappedBase(*this, mouse_pt, &shown);
    if (CZemInfo::ms.state != 1) {
        constraint = 0;
        ShowBar(1);
        CZemInfo::ms.state = 1;
        work_block::ClearPages();
        CZemInfo::ms.pt[0] = p;
        CZemInfo::ms.pt[1] = shown;
        SetSegment(&CWorkList::data.line[0], p, p);
        WriteBack();
        // Nothing of the outline is on the screen yet.
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    p = Constrained(p);
    const int pending = constraint;
    constraint = 0;
    ShowBar(1);
    Straighten(&p, StartOf(Segment()));
    DPT q = p;
    bool fix = true;
    if (entry_mode == kBarMidStart) {
        EraseBand();
        fix = false;
        const DPT first = FirstVertex();
        const DPT mid{(p.x + first.x) / 2, (p.y + first.y) / 2};
        SetSegment(&CWorkList::data.line[0], mid, mid);
        WriteBack();
        entry_mode = 0;
    } else if (entry_mode == kBarMidPair) {
        fix = false;
        if (body_step == kVertex) {
            pair_point = p;
            body_step = kPairSecond;
        } else {
            q = DPT{(pair_point.x + p.x) / 2, (pair_point.y + p.y) / 2};
            fix = true;
        }
    }
    if (!fix) return 1;
    EraseBand();
    if (FixSegmentAt(*this, q) == Fix::kRefused) {
        // Refused: the constraint still holds for the next try.
        constraint = pending;
        return 1;
    }
    if (entry_mode == kBarMidPair) {
        entry_mode = 0;
        body_step = kVertex;
    }
    return 1;
}

int CBodyCommand::FixAngle() {
    if (body_cmd != kCreate || CZemInfo::ms.state != 1) return 1;
    const bool release = last_code == kBarRelease;
    const double typed = release ? 0 : PayloadValue(event, 0);
    if (!release && (!PayloadHolds(event, 1) || !std::isfinite(typed))) {
        RefuseBeep();
        return 1;
    }
    const double a = typed - GroupAngle(pen.attributes.group);
    EraseBand();
    if (release) {
        constraint = 0;
        WriteBack();
        return 1;
    }
    if (constraint == kLengthFixed) {
        LINE& s = Segment();
        const DPT start = StartOf(s);
        const DPT end = Along(start, s.length, a);
        if (FixSegmentAt(*this, end) != Fix::kRefused) constraint = 0;
        return 1;
    }
    constraint = kAngleFixed;
    Segment().angle = a;
    WriteBack();
    return 1;
}

int CBodyCommand::FixLength() {
    // A length means nothing to the first vertex's move.
    if (body_cmd != kCreate || CZemInfo::ms.state != 1 || entry_mode == kBarOffset) return 1;
    const double d = PayloadValue(event, 0);
    if (!PayloadHolds(event, 1) || !std::isfinite(d)) {
        RefuseBeep();
        return 1;
    }
    EraseBand();
    LINE& s = Segment();
    if (constraint != kAngleFixed) {
        s.length = d;
        constraint = kLengthFixed;
        WriteBack();
        return 1;
    }
    const DPT start = StartOf(s), e = EndOf(s);
    // Along the fixed angle, on the side of the band's end (the angle
    // itself while the band lies on its start).
    const double angle = s.angle;
    const double along = (e.x - start.x) * std::cos(angle) + (e.y - start.y) * std::sin(angle);
    const double theta = along < 0 ? angle + kHalfTurn : angle;
    if (FixSegmentAt(*this, Along(start, d, theta)) != Fix::kRefused) constraint = 0;
    return 1;
}

int CBodyCommand::SetPointMode(int code) {
    if (body_cmd != kCreate) return 1;
    // A midpoint gives up the first vertex's move.
    if (entry_mode == kBarOffset) {
        EraseOffsetMark();
        CZemInfo::f_dsp.repainted = 1;
    }
    entry_mode = CWorkList::data.pos.count[kSingleLines] > 0 ? kBarMidPair : code;
    return 1;
}

int CBodyCommand::BeginOffsetMove() {
    // The first vertex moves only while it is the outline's only one.
    if (body_cmd != kCreate || CZemInfo::ms.state != 1 || CWorkList::data.pos.count[kSingleLines] > 0) return 0;
    const double distance = PayloadValue(event, 0);
    if (!PayloadHolds(event, 1) || !std::isfinite(distance)) {
        RefuseBeep();
        return 1;
    }
    offset_distance = distance;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::ms.state = 1;
    entry_mode = kBarOffset;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.ptdt[0] = PTDT{};
    return 1;
}

int CBodyCommand::DragOffset() {
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT y = OffsetTowards(CursorBase(mouse_pt));
    PTDT mark{};
    mark.header.line_kind = 2;
    mark.x = y.x;
    mark.y = y.y;
    CWorkList::data.ptdt[0] = mark;
    ShowOffsetMark();
    return 1;
}

int CBodyCommand::OffsetClick() {
    SetOffsetPoint(OffsetTowards(SnappedBase(*this, mouse_pt, nullptr)));
    ShowBar(1);
    return 1;
}

int CBodyCommand::OffsetEvent() {
    if (last_code == kBarAngle) {
        const double a = PayloadValue(event, 0);
        if (!PayloadHolds(event, 1) || !std::isfinite(a)) {
            RefuseBeep();
            return 1;
        }
        return OffsetByAngle(a);
    }
    EraseOffsetMark();
    entry_mode = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CBodyCommand::OffsetByAngle(double angle) {
    return SetOffsetPoint(Along(CZemInfo::ms.pt[0], offset_distance, angle));
}

int CBodyCommand::SetOffsetPoint(const DPT& point) {
    EraseOffsetMark();
    CZemInfo::ms.pt[0] = point;
    CZemInfo::ms.pt[1] = ToWindow(point, pen.attributes.group);
    LINE& s = CWorkList::data.line[0];
    SetSegment(&s, point, point);
    WriteBack();
    entry_mode = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CBodyCommand::CloseOutline() {
    if (body_cmd != kCreate || CZemInfo::ms.state != 1 || CWorkList::data.pos.count[kSingleLines] < 2 ||
        entry_mode == kBarOffset) {
        RefuseBeep();
        return 1;
    }
    EraseBand();
    const LINE s = Segment();
    const DPT start = StartOf(s);
    const int n = InProgress();
    LINE edges[body_outline::kMaxEdges];
    std::memcpy(edges, CWorkList::data.line, sizeof(LINE) * static_cast<size_t>(n + 1));
    SetSegment(&edges[n], start, FirstVertex());
    if (body_outline::CheckClose(edges, n + 1, param.finish) != body_outline::Fault::kNone) {
        RefuseBeep();
        return 1;
    }
    SetSegment(&Segment(), start, FirstVertex());
    WriteBack();
    DrawFixed(Segment());
    MakeBody();
    return 1;
}

int CBodyCommand::MakeBody() {
    const int m = InProgress() + 1;
    KUTAI_HEAD head = param;
    // The head's group and layer name the body's: the module pen's.
    head.group = pen.attributes.group;
    head.layer = pen.attributes.layer;
    static body_outline::BodyRecord made;
    if (body_outline::MakeBodyRecord(head, pen.attributes, CWorkList::data.line, m, &made) !=
        body_outline::Fault::kNone) {
        RefuseBeep();
        return 0;
    }
    if (CKutaiList().MakeKutai(&made.record) != 1) {
        RefuseBeep();
        return 0;
    }
    ShowBar(0);
    CZemInfo::ms.state = 0;
    body_undo::RecordBodies(&made.record, 1, 1, false);
    CWorkList::data.pos = POS{};
    CBundleObject().PackByKutai(CKutaiList::No - 1);
    GetDataFromList();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
