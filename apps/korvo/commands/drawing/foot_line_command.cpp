#include "drawing/foot_line_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "drawing/figure_command.h"
#include "drawing/tangent_picks.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr int kPointKind = 0;
constexpr int kLineKind = 1;

LINE& PickedLine() { return CWorkList::data.line[0]; }
LINE& BandLine() { return CWorkList::data.line[1]; }
PTDT& HeldPoint() { return CWorkList::data.ptdt[0]; }
int32_t LineCount() { return CWorkList::data.pos.count[kLineKind]; }
int32_t PointCount() { return CWorkList::data.pos.count[kPointKind]; }

void ZeroBuffer() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
}


}  // namespace

// ---- Construction ----

// The segment from `p` (base, the picked line's group) that the variant
// makes with `header`, and its anchor on the line: false when there is
// none of any length.
bool CFootLineCommand::SegmentFrom(const DPT& p, const H_FIG& header, LINE* made, DPT* anchor) const {
    DPT from = p;
    DPT to = s_.midpoint;
    if (!Median()) {
        DPT foot{};
        if (!foot_line::Foot(PickedLine(), p, &foot)) return false;
        to = foot;
        if (LineCount() == 2) {
            // A base point on the line takes the foot's place.
            to = DPT{HeldPoint().x, HeldPoint().y};
            from = DPT{p.x + to.x - foot.x, p.y + to.y - foot.y};
        }
    }
    if (!foot_line::Segment(from, to, BothWays(), header, made)) return false;
    *anchor = to;
    return true;
}

// Adds `made` (base coordinates of the picked line's group, with the header
// it is to have) to the drawing as one undo step, and draws it.
void CFootLineCommand::Commit(LINE made) {
    const H_FIG header = made.header;
    made.header.group = PickedLine().header.group;
    LINE shown = ToWindow(made);
    shown.header = header;
    shown.header.id = 0;
    shown.header.flag = 0;
    CFigureCommand figure;
    if (figure.AddLineToDrawing(&shown) == 0) return;
    shown = InCommittedColour(shown);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Line(&shown);
}

// ---- Feedback ----

void CFootLineCommand::ClearHover() {
    if (!s_.hovering) return;
    LINE shown = ToWindow(PickedLine());
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(2, &shown);
    s_.hovering = false;
    if (LineCount() == 0) PickedLine() = LINE{};
}

void CFootLineCommand::TakeBandOff() { s_.shown.TakeOff(CFeedback::kBand); }

// The held point's mark, which a repaint draws again.
void CFootLineCommand::MarkHeldPoint(bool on) {
    const PTDT& held = HeldPoint();
    const DPT at{held.x, held.y};
    if (on) {
        s_.shown.Mark(at, held.header.group);
    } else {
        s_.shown.TakeMarkOff(at, held.header.group);
    }
}

void CFootLineCommand::Hover() {
    ClearHover();
    LINE shown{};
    if (tangent_picks::LineUnder(*this, cursor_x_, cursor_y_, false, &shown)) {
        PickedLine() = ToBase(shown);
        s_.hovering = true;
        CClientDC dc(DrawingWindow());
        CDraw(&dc).MarkLine(1, &shown);
        return;
    }
    if (NavigationSigns(cursor_x_, cursor_y_, false, CZemInfo::ms.state == 1)) CZemInfo::f_dsp.repainted = 0;
}

void CFootLineCommand::Band() {
    TakeBandOff();
    s_.band_valid = false;
    H_FIG header = PickedLine().header;
    header.id = 0;
    const DPT p = ToBase(cursor_x_, cursor_y_, PickedLine().header.group);
    LINE band{};
    DPT anchor{};
    if (!SegmentFrom(p, header, &band, &anchor)) return;
    BandLine() = band;
    s_.anchor = anchor;
    s_.band_valid = true;
    s_.shown.Line(InCommittedColour(ToWindow(band)));
}

// ---- Picks ----

void CFootLineCommand::HoldPoint(const DPT& p, int group, bool marked) {
    PTDT& held = HeldPoint();
    held = PTDT{};
    held.header.group = static_cast<int16_t>(group);
    held.x = p.x;
    held.y = p.y;
    CWorkList::data.pos.count[kPointKind] = 1;
    CWorkList::SavePoint(1, CWorkList::data.ptdt);
    if (marked) MarkHeldPoint(true);
}

void CFootLineCommand::PickFirst() {
    LINE shown{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &shown) == 1) {
        LINE base = ToBase(shown);
        DPT foot{};
        if (!Median() && !foot_line::Foot(base, DPT{base.x1, base.y1}, &foot)) {
            RefuseBeep();  // a line without length has no perpendicular
            return;
        }
        ClearHover();
        base.header.flag = 0;
        PickedLine() = base;
        s_.midpoint = DPT{(base.x1 + base.x2) / 2, (base.y1 + base.y2) / 2};
        CWorkList::data.pos.count[kLineKind] = 1;
        CWorkList::SaveLine(1, CWorkList::data.line);
        s_.line_first = true;
        s_.band_valid = false;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        if (!Median()) {
            CClientDC dc(DrawingWindow());
            CDraw(&dc).SelectedLine(1, &shown);
        }
        return;
    }
    HoldPoint(ClickPoint(*this, cursor_x_, cursor_y_), CPenSpec::hfig.group, true);
    s_.line_first = false;
    CZemInfo::ms.state = 0;
}

void CFootLineCommand::PickLineAfterPoint() {
    LINE shown{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &shown) != 1) {
        // Elsewhere: the click replaces the point.
        MarkHeldPoint(false);
        PickFirst();
        return;
    }
    const LINE hovered = PickedLine();
    const int32_t lines = LineCount();
    LINE base = ToBase(shown);
    base.header.flag = 0;
    PickedLine() = base;
    CWorkList::data.pos.count[kLineKind] = 1;
    s_.midpoint = DPT{(base.x1 + base.x2) / 2, (base.y1 + base.y2) / 2};
    const PTDT held = HeldPoint();
    const DPT p = tangent_picks::PointInGroup(DPT{held.x, held.y}, held.header.group, base.header.group);
    // The perpendicular takes the pen; the median the line's attributes on
    // the pen's group.
    H_FIG header = CPenSpec::hfig;
    if (Median()) {
        header = base.header;
        header.group = CPenSpec::hfig.group;
    }
    LINE made{};
    DPT anchor{};
    if (!SegmentFrom(p, header, &made, &anchor)) {
        // A point on the line (or on its midpoint), or a line without length.
        PickedLine() = hovered;
        CWorkList::data.pos.count[kLineKind] = lines;
        RefuseBeep();
        return;
    }
    MarkHeldPoint(false);
    PickedLine() = hovered;
    ClearHover();
    PickedLine() = base;
    Commit(made);
    CZemInfo::ms.state = 0;
    s_.line_first = false;
    s_.band_valid = false;
    ZeroBuffer();
}

void CFootLineCommand::PickFromLine() {
    const LINE line = PickedLine();
    const int group = line.header.group;
    const POINT cursor{cursor_x_, cursor_y_};
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    LINE near{};
    // The median takes a click near another line where it was made.
    bool snaps = false;
    if (!Median() || GetNearLine(cursor, &near) != 1) {
        DPT snapped = at;
        snaps = Snap(cursor, &snapped) != -1;
        if (snaps) at = snapped;
    }
    const DPT p = ToBase(at.x, at.y, group);
    if (!Median() && LineCount() == 1) {
        CZemInfo zem;
        LINE shown = ToWindow(line);
        DPT end{};
        if (zem.IsLine(cursor, &shown, &end) != 0) {
            // A click on the picked line fixes the foot of the next
            // perpendicular: the snap point, else the foot of the click.
            DPT base_point = p;
            if (!snaps && !foot_line::Foot(line, ToBase(cursor_x_, cursor_y_, group), &base_point)) return;
            HoldPoint(base_point, group, false);
            CWorkList::data.pos.count[kLineKind] = 2;
            return;
        }
    }
    H_FIG header = line.header;
    header.group = CPenSpec::hfig.group;
    LINE made{};
    DPT anchor{};
    if (!SegmentFrom(p, header, &made, &anchor)) {
        RefuseBeep();  // a click on the anchor, or on the perpendicular's line
        return;
    }
    TakeBandOff();
    Commit(made);
    AfterLineFirstCommit();
}

// The line stays picked; a base point served one perpendicular.
void CFootLineCommand::AfterLineFirstCommit() {
    CZemInfo::f_dsp.repainted = 1;
    s_.band_valid = false;
    HeldPoint() = PTDT{};
    CWorkList::data.pos.count[kPointKind] = 0;
    CWorkList::data.pos.count[kLineKind] = 1;
}

void CFootLineCommand::Pick() {
    if (s_.line_first) {
        PickFromLine();
    } else if (PointCount() == 1) {
        PickLineAfterPoint();
    } else {
        PickFirst();
    }
}

// "数値指定": the segment of a typed length from the band's anchor towards
// the band's cursor end, with the picked line's attributes and group.
void CFootLineCommand::TypedLength() {
    if (!s_.line_first || !s_.hooks.ask_length) {
        RefuseBeep();
        return;
    }
    double length = s_.band_valid ? static_cast<double>(BandLine().length) : 0.0;
    if (!s_.hooks.ask_length(&length)) return;
    LINE made{};
    const DPT towards{BandLine().x1, BandLine().y1};
    if (!s_.band_valid ||
        !foot_line::TypedSegment(towards, s_.anchor, length, BothWays(), PickedLine().header, &made)) {
        RefuseBeep();  // no direction yet, or a length that is no length
        return;
    }
    TakeBandOff();
    Commit(made);
    AfterLineFirstCommit();
}

void CFootLineCommand::ShowMenu() {
    if (!s_.hooks.popup || s_.hooks.popup(cursor_x_, cursor_y_, BothWays() ? 1 : 0, s_.line_first) == 0) {
        Cancel();
    }
}

// ---- The contract ----

int CFootLineCommand::Start(int id) {
    if (id != s_.one_way && id != s_.both_ways) return 0;
    // Chosen again from the menu while it runs: the direction chosen from
    // its own menu stays.
    if (CWorkList::data.mode == id) return 1;
    s_.line_first = s_.hovering = s_.band_valid = false;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    s_.direction = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CFootLineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (s_.line_first) {
                // The band and the guide's sign both go by one freshness.
                const bool fresh = ScreenFresh();
                Band();
                CZemInfo::f_dsp.repainted = fresh ? 1 : 0;
                const bool sign = NavigationSigns(x, y, false, true);
                if (sign || s_.shown.Count(CFeedback::kBand) > 0) CZemInfo::f_dsp.repainted = 0;
            } else {
                Hover();
            }
            return 1;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            Pick();
            return 1;
        case WM_RBUTTONDOWN:
            TakeSignsOff(false);
            ShowMenu();
            return 1;
        default: return 0;
    }
}

int CFootLineCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 0;
    int shown = 0;
    CDraw draw(dc);
    if (!Median() && LineCount() != 0) {
        LINE line = ToWindow(PickedLine());
        draw.SelectedLine(1, &line);
        shown = 1;
    }
    // The held point's mark comes back from the set.
    if (PointCount() == 1 && !s_.line_first) shown = 1;
    return shown;
}

int CFootLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    std::snprintf(text, 200, "%s", "任意の点及び、線分を選択してください。");
    return 1;
}

int CFootLineCommand::Cancel() {
    ClearHover();
    TakeBandOff();
    if (!Median() && LineCount() != 0) {
        LINE line = ToWindow(PickedLine());
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(2, &line);
    }
    if (PointCount() != 0 && !s_.line_first) MarkHeldPoint(false);
    s_.band_valid = false;
    s_.line_first = false;
    CZemInfo::ms.state = 0;
    ZeroBuffer();
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CFootLineCommand::OnPopup(unsigned id) {
    switch (id) {
        case foot_line::kOneWay: s_.direction = s_.one_way; return 1;
        case foot_line::kBothWays: s_.direction = s_.both_ways; return 1;
        case foot_line::kReset: return Cancel();
        case foot_line::kTypedLength: TypedLength(); return 1;
        default: return CommonPopupItem(id, foot_line::kPen, false, s_.hooks.start_command);
    }
}
