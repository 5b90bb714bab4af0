// The mouse side of the hatching commands: the boundary of 119 given by
// figures, by points or as a strip's edge and opposite edge, and the
// hatching of 120 found under the cursor.
//
// What the moves leave inverted on the screen: the point method's band and
// the strip preview are bands of the module's feedback set, the navigation
// sign is the guide's own. A screen counted fresh (CZemInfo::f_dsp) has lost
// them, so the next move draws them without taking anything off first.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "hatch/hatch_command.h"
#include "hatch/hatch_commit.h"
#include "hatch/hatch_generators.h"
#include "hatchset/hatchset.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr char kClosedLoop[] = "閉ループが選択されました。";

void Notice(const char* text, int milliseconds) {
    if (HatchHooks().notice) HatchHooks().notice(text, milliseconds);
}

void Measure(LINE* l) {
    const double dx = l->x2 - l->x1, dy = l->y2 - l->y1;
    l->length = std::hypot(dx, dy);
    l->angle = std::atan2(dy, dx);
}

// The points' window form beside the shared ones of the other figures.
using command_shared::ToWindow;
PTDT ToWindow(const PTDT& base) {
    CZemInfo zem;
    PTDT shown = base;
    zem.BasToDspPoint(&base, &shown);
    return shown;
}

// Whether the cursor touches a base figure where the view shows it.
bool Touches(CZemInfo& zem, POINT at, const PTDT& base) {
    const PTDT shown = ToWindow(base);
    return zem.IsPoint(at, &shown) == 1;
}
bool Touches(CZemInfo& zem, POINT at, const LINE& base) {
    const LINE shown = ToWindow(base);
    DPT end{};
    return zem.IsLine(at, &shown, &end) != 0;
}
bool Touches(CZemInfo& zem, POINT at, const CIRL& base) {
    const CIRL shown = ToWindow(base);
    return zem.IsCircle(at, &shown) == 1;
}
bool Touches(CZemInfo& zem, POINT at, const DAEN& base) {
    const DAEN shown = ToWindow(base);
    return zem.IsEllipse(at, &shown) == 1;
}

void DrawShown(CDraw& draw, const PTDT& base) {
    PTDT shown = ToWindow(base);
    draw.Point(&shown);
}
void DrawShown(CDraw& draw, const LINE& base) {
    LINE shown = ToWindow(base);
    draw.Line(&shown);
}
void DrawShown(CDraw& draw, const CIRL& base) {
    CIRL shown = ToWindow(base);
    draw.Circle(&shown);
}
void DrawShown(CDraw& draw, const DAEN& base) {
    DAEN shown = ToWindow(base);
    draw.Ellipse(&shown);
}
template <typename Figure>
void DrawAllShown(CDraw& draw, const std::vector<Figure>& figures) {
    for (const Figure& f : figures) DrawShown(draw, f);
}

void DrawSelected(const LINE& base, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE shown = ToWindow(base);
    draw.SelectedLine(mode, &shown);
}

// A boundary line taken away: unselected, then in the background's colour
// at the width of a selection mark.
void WipeLine(const LINE& base) {
    DrawSelected(base, 2);
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE shown = ToWindow(base);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    shown.header.line_width = 3;
    draw.Line(&shown);
}

// The window point a click gives: the snap point there, else the click
// itself; *group the snapped figure's group, else that of the pen template.
DPT ClickWindowPoint(CWorkList& work, POINT at, int* group) {
    DPT w{static_cast<double>(at.x), static_cast<double>(at.y)};
    const int snapped = work.Snap(at, &w);
    if (snapped == -1) w = DPT{static_cast<double>(at.x), static_cast<double>(at.y)};
    *group = snapped != -1 ? snapped : CHatchCommand::fig.group;
    return w;
}

}  // namespace

int CHatchCommand::StripLines() { return pattern.kind == 220 || pattern.kind == 230 ? 4 : 2; }

// The strip's opposite edge: a copy of the edge moved sideways by the
// distance of p from the edge's line, towards p.
void CHatchCommand::OffsetEdge(const DPT& p) {
    const LINE edge = CFrameLine::b_line[0];
    LINE opposite = edge;
    const double x1 = edge.x1, y1 = edge.y1, x2 = edge.x2, y2 = edge.y2;
    if (std::hypot(x2 - x1, y2 - y1) > 0) {
        LINE foot{};
        DPT at = p;
        GetVerticalLine(&at, &edge, &foot);
        const double d = foot.length, fx = foot.x2, fy = foot.y2;
        // The edge's direction as its slope gives it, within ±π/2.
        const double a = x1 != x2 ? std::atan((y1 - y2) / (x1 - x2)) : hatch::kHalfPi;
        double dx = 0, dy = 0;
        if (std::fabs(p.y - fy) <= 0.001) {
            dx = p.x < fx ? -d : d;
        } else {
            const double towards = p.y < fy ? a - hatch::kHalfPi : a + hatch::kHalfPi;
            dx = d * std::cos(towards);
            dy = d * std::sin(towards);
        }
        if (std::isfinite(dx) && std::isfinite(dy)) {
            opposite.x1 = x1 + dx;
            opposite.y1 = y1 + dy;
            opposite.x2 = x2 + dx;
            opposite.y2 = y2 + dy;
        }
    }
    CFrameLine::b_line[1] = opposite;
    // The end connectors: only their ends count.
    LINE& starts = CFrameLine::b_line[2];
    starts.x1 = edge.x1;
    starts.y1 = edge.y1;
    starts.x2 = opposite.x1;
    starts.y2 = opposite.y1;
    LINE& ends = CFrameLine::b_line[3];
    ends.x1 = edge.x2;
    ends.y1 = edge.y2;
    ends.x2 = opposite.x2;
    ends.y2 = opposite.y2;
}

void CHatchCommand::ShowStrip() {
    // The figures as generated now, kept with the set, so that taking the
    // strip off inverts exactly what was drawn.
    auto figures = std::make_shared<hatch::Figures>();
    const hatch::PatternParams params = hatch::ParamsOf(pattern);
    if (hatch::Generate(pattern.kind, m_frame, params, fig, nullptr, figures.get()) != hatch::Outcome::kMade) {
        *figures = hatch::Figures{};
    }
    const LINE edge = CFrameLine::b_line[1];
    Feedback().Figure(
        [figures, edge](CDraw& draw) {
            DrawAllShown(draw, figures->points);
            DrawAllShown(draw, figures->lines);
            DrawAllShown(draw, figures->circles);
            DrawAllShown(draw, figures->ellipses);
            DrawShown(draw, edge);
        },
        CFeedback::kBand);
}

// ---- Moves ----

int CHatchCommand::Hover() { return cmd == kMake ? HoverFrame() : HoverHatching(); }

int CHatchCommand::HoverFrame() {
    if (step == kMakePattern) return 0;
    const bool fresh = ScreenFresh();
    if (fresh) {
        // Only forgotten: the screen no longer shows them.
        Feedback().TakeOff(CFeedback::kBand);
        CNavigate::buf_navi = MSG_NAVI{};
    }
    if (pick_mode == kByFigures && line_wait == 0) m_frame.ForecastFrameLine(m_pt);
    if (pick_mode == kByPoints || line_wait == 1) ShowNavigationSign();
    if (pick_mode == kByPoints && CZemInfo::ms.state == 1) RubberVertex(fresh);
    if (line_wait == 1) {
        m_frame.GetFrameExtent();
        m_write = 0;
        PreviewOffset(fresh);
    }
    return 1;
}

void CHatchCommand::ShowNavigationSign() {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    if (SeekSign(&dc, m_pt.x, m_pt.y, CZemInfo::ms.state == 1)) CZemInfo::f_dsp.repainted = 0;
}

void CHatchCommand::ShowNavigation() {
    if (CZemInfo::ms.state == 1) return;
    MSG_NAVI navi{};
    navi.x = m_pt.x;
    navi.y = m_pt.y;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
    } else {
        CNavigate::UnPrtMessage();
    }
}

void CHatchCommand::RubberVertex(bool fresh) {
    LINE band = RubberBand();
    if (!fresh) Feedback().TakeOff(CFeedback::kBand);
    LINE shown = ToWindow(band);
    shown.x2 = m_pt.x;
    shown.y2 = m_pt.y;
    Feedback().Line(shown);
    const DPT end = ToBase(m_pt.x, m_pt.y, band.header.group);
    band.x2 = end.x;
    band.y2 = end.y;
    CWorkList::data.line[0] = band;
}

int CHatchCommand::PreviewOffset(bool fresh) {
    CFrameLine::Pt.lines = StripLines();
    if (!fresh) Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 0;
    OffsetEdge(ToBase(m_pt.x, m_pt.y, CFrameLine::b_line[0].header.group));
    ShowStrip();
    CFrameLine::Pt.lines = 0;
    return 1;
}

// A hatching under the cursor: the first, in the list's order, one of whose
// visible pattern figures the cursor touches.
int CHatchCommand::HoverHatching() {
    if (step != kPickHatching) return 0;
    CZemInfo zem;
    // One kind of a hatching's figures, up to the first hidden one.
    const auto touched = [&](const auto* figures, int32_t count) {
        for (int32_t k = 0; figures != nullptr && k < count; ++k) {
            if (!Visible(figures[k].header)) return false;
            if (Touches(zem, m_pt, figures[k])) return true;
        }
        return false;
    };
    int found = -1;
    for (int32_t i = 0; found < 0 && CHatchingList::data != nullptr && i < CHatchingList::No; ++i) {
        const HATCH& h = CHatchingList::data[i];
        if (touched(h.points, h.point_count) || touched(h.lines, h.line_count) || touched(h.circles, h.circle_count) ||
            touched(h.ellipses, h.ellipse_count)) {
            found = i;
        }
    }
    CClientDC dc(DrawingWindow());
    const bool marked = hatch_no >= 0 && hatch_no < CHatchingList::No;
    if (found != hatch_no && marked) MarkHatching(&dc, hatch_no, 2);
    if (found < 0) {
        hatch_no = kNone;
        return 0;
    }
    if (found == hatch_no) return 0;
    hatch_no = found;
    return MarkHatching(&dc, found, 1) > 0 ? 1 : 0;
}

// ---- Clicks ----

int CHatchCommand::OnLeftButton() {
    if (cmd == kMake) {
        PickFrame();
    } else {
        PickHatching();
    }
    return 1;
}

int CHatchCommand::PickFrame() {
    if (step == kMakePattern) {
        RefuseBeep();
        ChangeParameters();
        return 1;
    }
    if (line_wait == 1) {
        if (FixOffsetLine() == 1) Generate();
        return 1;
    }
    return AddFrameFigure();
}

int CHatchCommand::AddFrameFigure() {
    if (pick_mode == kByFigures) {
        m_frame.SelectFigure(m_pt);
        if (CFrameLine::f_closed == 1) Notice(kClosedLoop, 100);
    } else if (AddVertex() == 0) {
        return 1;
    }
    if (CFrameLine::No.lines == 1 && CFrameLine::No.circles == 0 && hatch::IsStripKind(pattern.kind)) {
        if (pattern.kind == 220 && HatchHooks().pause) HatchHooks().pause(500);
        // The point method's band gives way to the strip preview.
        Feedback().TakeOff(CFeedback::kBand);
        CZemInfo::ms.state = 0;
        line_wait = 1;
        CFrameLine::b_line[1] = CFrameLine::b_line[0];
    }
    if (pattern.kind == kHatchSolidFill && CFrameLine::f_closed == 1) CommitSolid();
    return 1;
}

// One point of the point method. The tables' limits hold as for picked
// figures: a point that would need a boundary line beyond the table, or a
// loop beyond the loop table, is refused with a beep.
int CHatchCommand::AddVertex() {
    const int first = CFrameLine::Pt.lines;  // the loop's first line
    if (CZemInfo::ms.state == 0) {
        if (CFrameLine::p_frm.loop_count >= CFrameLine::kMaxLoops || first >= CFrameLine::kMaxFigures) {
            RefuseBeep();
            return 0;
        }
        int group = -1;
        const DPT w = ClickWindowPoint(*this, m_pt, &group);
        if (CFrameLine::Pt.lines > 0) {
            group = CFrameLine::b_line[CFrameLine::Pt.lines - 1].header.group;
        } else if (CFrameLine::Pt.circles > 0) {
            group = CFrameLine::b_cirl[CFrameLine::Pt.circles - 1].header.group;
        }
        const DPT p = ToBase(w.x, w.y, group);
        LINE band{};
        band.header.group = static_cast<int16_t>(group);
        SetStart(&band, p);
        SetEnd(&band, p);
        CWorkList::data.line[0] = band;
        CZemInfo::ms.state = 1;
        CFrameLine::f_closed = 0;
        return 1;
    }

    const int slot = CFrameLine::Pt.lines + CFrameLine::No.lines;
    if (slot >= CFrameLine::kMaxFigures || slot < 0) {
        RefuseBeep();
        return 0;
    }
    LINE band = RubberBand();
    int snapped_group = -1;
    const DPT w = ClickWindowPoint(*this, m_pt, &snapped_group);
    const DPT p = ToBase(w.x, w.y, band.header.group);
    Feedback().TakeOff(CFeedback::kBand);
    SetEnd(&band, p);
    Measure(&band);
    CFrameLine::b_line[slot] = band;

    const LINE& start_line = CFrameLine::b_line[first];
    const DPT start = StartOf(start_line);
    const double dist = std::hypot(p.x - start.x, p.y - start.y);
    const int start_group = start_line.header.group;
    const double rate = CZemInfo::xRate != nullptr && start_group >= 0 ? CZemInfo::xRate[start_group] : 0;
    const bool closes = rate > 0 && std::isfinite(rate) && CDisplayList::R_CROSS / rate >= dist;
    if (closes) {
        LINE closing = CFrameLine::b_line[slot];
        SetEnd(&closing, start);
        Measure(&closing);
        CFrameLine::b_line[slot] = closing;
        DrawSelected(closing, 1);
        CFrameLine::Pt.lines += CFrameLine::No.lines + 1;
        CFrameLine::No.lines = 0;
        const int loop = ++CFrameLine::p_frm.loop_count;
        CFrameLine::p_frm.line_marks[loop] = static_cast<int16_t>(CFrameLine::Pt.lines);
        CFrameLine::p_frm.arc_marks[loop] = static_cast<int16_t>(CFrameLine::Pt.circles);
        CZemInfo::ms.state = 0;
        CFrameLine::f_closed = 1;
        Notice(kClosedLoop, 150);
    } else {
        DrawSelected(CFrameLine::b_line[slot], 1);
        SetStart(&band, p);
        CFrameLine::No.lines += 1;
        CFrameLine::f_closed = 0;
    }
    CWorkList::data.line[0] = band;
    return 1;
}

// The click that places a strip's opposite edge. 0, the strip given up
// with a beep, when its edge has no length to be parallel to.
int CHatchCommand::FixOffsetLine() {
    CFrameLine::Pt.lines = StripLines();
    m_frame.GetFrameExtent();
    m_write = 0;
    Feedback().TakeOff(CFeedback::kBand);
    DrawSelected(CFrameLine::b_line[0], 2);
    const LINE edge = CFrameLine::b_line[0];
    if (!(std::hypot(edge.x2 - edge.x1, edge.y2 - edge.y1) > 0)) {
        RefuseBeep();
        Cancel();
        return 0;
    }
    int snapped_group = -1;
    const DPT w = ClickWindowPoint(*this, m_pt, &snapped_group);
    OffsetEdge(ToBase(w.x, w.y, edge.header.group));
    // Nothing of the preview stays: the navigation sign goes with it.
    TakeSignsOff(false);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CHatchCommand::PickHatching() {
    if (step == kPickHatching && hatch_no >= 0 && hatch_no < CHatchingList::No) {
        step = kChangePattern;
        {
            CClientDC dc(DrawingWindow());
            SelectHatching(&dc, hatch_no, 1);
        }
        ShowDialog(1);
        return 1;
    }
    RefuseBeep();
    return 0;
}

int CHatchCommand::UndoVertex() {
    if (pick_mode != kByPoints) return 0;
    LINE band = RubberBand();
    if (CFrameLine::No.lines > 0) {
        const int last = CFrameLine::Pt.lines + CFrameLine::No.lines - 1;
        if (last < 0 || last >= CFrameLine::kMaxFigures) return 0;
        const LINE removed = CFrameLine::b_line[last];
        WipeLine(removed);
        Feedback().TakeOff(CFeedback::kBand);
        SetStart(&band, StartOf(removed));
        SetEnd(&band, StartOf(removed));
        CFrameLine::b_line[last] = LINE{};
        CFrameLine::No.lines -= 1;
        CWorkList::data.line[0] = band;
        // The band starts again from the point before, as short as a point
        // until the next move stretches it.
        Feedback().Line(ToWindow(band));
        return 1;
    }
    if (CZemInfo::ms.state != 1) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::ms.state = 0;
    return 1;
}
