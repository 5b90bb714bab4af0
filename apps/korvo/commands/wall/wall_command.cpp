#include "wall/wall_command.h"

#include <cstring>

#include "draw/draw.h"
#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "wallset/wallset.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

WallCommandHooks g_hooks;

bool OneOf(int v, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (v == id) return true;
    }
    return false;
}

int BufferLines() {
    const int n = CWorkList::data.pos.count[1];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}
int BufferCircles() {
    const int n = CWorkList::data.pos.count[2];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}

// Buffer lines [from, from + n) drawn inverted: a second time takes them off.
void InvertLines(CDraw& draw, int from, int n) {
    for (int k = from; k < from + n && k < kWorkPageRecords; ++k) {
        const LINE shown = ToWindow(CWorkList::data.line[k]);
        draw.Line(&shown);
    }
}
void InvertCircles(CDraw& draw, int from, int n) {
    for (int k = from; k < from + n && k < kWorkPageRecords; ++k) {
        const CIRL shown = ToWindow(CWorkList::data.cirl[k]);
        draw.Circle(&shown);
    }
}

bool ValidWall(long i) { return i >= 0 && i < CWallList::No && CWallList::data != nullptr; }

}  // namespace

WallCommandHooks& WallHooks() { return g_hooks; }
void ResetWallHooks() { g_hooks = WallCommandHooks{}; }

int32_t CWallCommand::wall_cmd = 0;
int32_t CWallCommand::wall_step = 0;
int32_t CWallCommand::wall_code = 0;
int32_t CWallCommand::bar_mode = 0;
int32_t CWallCommand::bar_state = 0;
double CWallCommand::bar_length = 0;
double CWallCommand::bar_angle = 0;
double CWallCommand::bar_offset = 0;
DPT CWallCommand::mid_first{};
int32_t CWallCommand::chain_count = 0;
int32_t CWallCommand::auto_side = 0;
B_WALL CWallCommand::wall_param{};
B_OPEN CWallCommand::open_param{};
H_FIG CWallCommand::wall_pen{};
H_FIG CWallCommand::open_pen{};
H_FIG CWallCommand::finish_pen{};
H_FIG CWallCommand::saved_pen{};
DPT CWallCommand::last_start{};
DPT CWallCommand::last_end{};
double CWallCommand::last_thickness = 0;
FRAME1 CWallCommand::frame_buf{};
int32_t CWallCommand::frame_kind = 0;
int32_t CWallCommand::pick_wall = 0;
int32_t CWallCommand::pick_wall2 = 0;
int32_t CWallCommand::hover_wall = 0;
int32_t CWallCommand::rect_drag = 0;
DPT CWallCommand::rect_anchor{};
DPT CWallCommand::rect_corner{};
DPT CWallCommand::click_pts[3]{};
LINE CWallCommand::cut_lines[2]{};
int32_t CWallCommand::wall_taken = 0;
WALL CWallCommand::taken_wall{};

CWallDlg& CWallCommand::WallDialog() {
    static CWallDlg dialog;
    return dialog;
}

COpeningDlg& CWallCommand::OpeningDialog() {
    static COpeningDlg dialog;
    return dialog;
}

bool CWallCommand::OwnsId(int id) { return (id >= kCreate && id <= kRefFigure) || id == kEnvelope; }

// ---- The contract ----

int CWallCommand::Start(int id) {
    if (!OwnsId(id)) return 0;
    // The pens are chosen for the command being started: the opening pen
    // only for openings.
    wall_cmd = id;
    SyncPen(0);
    ClearBuffer();
    CZemInfo::ms.state = 0;
    bar_state = 0;
    chain_count = 0;
    auto_side = 1;
    wall_step = 1;
    rect_drag = 0;
    bar_mode = 0;
    wall_cmd = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    pick_wall = 0;
    pick_wall2 = 0;
    std::memset(cut_lines, 0, sizeof cut_lines);
    std::memset(click_pts, 0, sizeof click_pts);
    wall_param = B_WALL{};
    CNavigate::buf_navi = MSG_NAVI{};
    wall_taken = 0;
    WallDialog().Setup();
    if (g_hooks.bar_setup) g_hooks.bar_setup(id);
    OpeningDialog().Setup();
    if (OneOf(id, {kCreate, kOpening, kArc4, kArc3, kRefFigure})) ShowParamDialog();
    return 1;
}

int CWallCommand::OnMouse(int message, unsigned flags, int x, int y) {
    mouse_flags = flags;
    mouse_pt = POINT{x, y};
    switch (message) {
        case 512: OnMove(); return 1;
        case 513: OnLeftClick(); return 1;
        case 516: OnRightClick(); return 1;
        default: return 0;
    }
}

int CWallCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    const int code = event.code;
    wall_code = code;
    switch (code) {
        case kBarRelease:
        case kApply:
        case kDecide:
        case kBarAngle:
        case kBarLength:
            if (bar_mode == kBarOffset) {
                ApplyBaseOffset();
            } else if (wall_cmd == kCreate) {
                ApplyCreateParams();
            } else if (wall_cmd == kChange) {
                ApplyChangedParams();
            } else if (wall_cmd == kOpening) {
                ApplyOpeningParams();
            } else if (OneOf(wall_cmd, {kArc4, kArc3, kRefFigure})) {
                ApplyArcWallParams();
            }
            return 1;
        case kRelease: Release(); return 1;
        case kBarOffset: BeginBaseOffset(); return 1;
        case kBarMidStart:
        case kBarMidEnd:
            if (wall_cmd == kCreate) SetBarMode(code);
            return 1;
        default: return 0;
    }
}

int CWallCommand::ApplyOpeningParams() {
    std::memcpy(&open_param, event.payload, sizeof open_param);
    wall_step = 2;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CWallCommand::ApplyArcWallParams() {
    wall_step = 2;
    int32_t side = 0;
    std::memcpy(&side, event.payload + 4, sizeof side);
    auto_side = side;
    std::memcpy(&wall_param, event.payload + 8, sizeof wall_param);
    if (auto_side == 1) wall_param.offset = wall_param.thickness / 2;
    return 1;
}

void CWallCommand::ShowParamDialog() {
    wall_param = B_WALL{};
    if (wall_cmd == kOpening) {
        OpeningDialog().ShowDialog(1);
    } else {
        WallDialog().ShowDialog(1);
    }
}

// ---- Clicks and moves ----

void CWallCommand::EraseNavigationSign() {
    if (ScreenFresh()) return;
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::PrtSign(&dc);
    // 606's cursor cross goes too: the click's commit counts the screen as
    // repainted, so the next move would leave the cross where it was. It
    // is taken off while the guide still knows it is there.
    if (wall_cmd == kCreate) {
        SGN_NAVI& sign = CDisplayList::sgn_navi;
        const MSG_NAVI& guide = CNavigate::buf_navi;
        if (guide.cross_shown == 1 && guide.cross_x == sign.sign_a && guide.cross_y == sign.sign_b) {
            CNavigate::PrtSign(&dc, POINT{sign.sign_a, sign.sign_b});
        }
        sign.sign_a = 0;
        sign.sign_b = 0;
    }
    CNavigate::buf_navi = MSG_NAVI{};
}

int CWallCommand::OnLeftClick() {
    if (wall_step == 1 && OneOf(wall_cmd, {kCreate, kOpening, kArc4, kArc3, kRefFigure})) {
        RefuseBeep();
        ShowParamDialog();
        return 0;
    }
    EraseNavigationSign();
    if (bar_mode == kBarOffset) {
        ClickBaseOffset();
        return 1;
    }
    switch (wall_cmd) {
        case kCreate: ClickCreate(); break;
        case kDelete: DeleteWallClick(); break;
        case kReposition: RepositionClick(); break;
        case kChange: ChangeClick(); break;
        case kStretch: StretchClick(); break;
        case kJoin:
        case kMerge: JoinClick(); break;
        case kPerpJoin: PerpJoinClick(); break;
        case kSplit: SplitClick(); break;
        case kCut: CutClick(); break;
        case kOpening: PlaceOpening(); break;
        case kDeleteOpening: DeleteOpeningClick(); break;
        case kArc4: Arc4Click(); break;
        case kArc3: Arc3Click(); break;
        case kRefFigure: RefFigureClick(); break;
        case kEnvelope: RenewElementClick(); break;
        default: break;
    }
    return 1;
}

int CWallCommand::OnMove() {
    if (bar_mode == kBarOffset) {
        DragBaseOffset();
        SaveBufferPages();
        ShowHoverGuide();
        return 1;
    }
    const int result = MoveDispatch();
    SaveBufferPages();
    if (result == 0) {
        ShowHoverGuide();
    } else {
        CNavigate::UnPrtMessage();
    }
    return result;
}

int CWallCommand::MoveDispatch() {
    if (rect_drag == 1) {
        DragRect();
        return 1;
    }
    const int id = wall_cmd, step = wall_step;
    int result = 0;
    if (id == kCreate && (step == 3 || (step == 4 && bar_mode == kBarMidEnd))) DragWallEnd();
    if (id == kCreate && step == 4 && bar_mode == 0) result = DragWallSide();
    if (id == kEnvelope) result = EnvelopeHover();
    if (id == kDelete) result = HoverWall();
    if (OneOf(id, {kReposition, kChange, kStretch, kPerpJoin, kSplit, kCut}) && step == 1) result = HoverWall();
    if (OneOf(id, {kJoin, kMerge}) && (step == 1 || step == 2)) result = HoverWall();
    if (OneOf(id, {kReposition, kChange}) && step == 3) result = DragChangedWall();
    if (id == kStretch && step == 3) StretchDrag();
    if (id == kPerpJoin && step == 2) PerpWallDrag();
    if (id == kSplit && step == 2) CutDrag();
    if (id == kCut && (step == 2 || step == 3)) CutDrag();
    if (id == kOpening && step == 2) DragOpening();
    if (id == kDeleteOpening && step == 1) result = HoverOpening();
    if (id == kArc4 && step > 2) result = Arc4Drag();
    if (id == kArc3 && step > 3) result = Arc3Drag();
    if (id == kRefFigure && step == 2) result = RefFigureHover();
    if (id == kRefFigure && step == 3) result = RefFigureDrag();
    return result;
}

void CWallCommand::SaveBufferPages() {
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    SaveCircle();
}

DPT CWallCommand::MouseBase() const { return ToBase(mouse_pt.x, mouse_pt.y, wall_pen.group); }

// ---- The selection rectangle of 607 and 617 ----

void CWallCommand::BeginRectDrag() {
    rect_drag = 1;
    CZemInfo::ms.state = 1;
    const DPT at{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    CZemInfo::ms.pt[0] = at;
    CZemInfo::ms.pt[1] = at;
    rect_anchor = ToBase(at.x, at.y, wall_pen.group, true);
}

void CWallCommand::DragRect() {
    CZemInfo::ms.pt[0] = ToWindow(rect_anchor, wall_pen.group, true);
    DragRectangle(mouse_pt);
}

int CWallCommand::EndRectDrag() {
    if (rect_drag != 1) return 0;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const DPT a = CZemInfo::ms.pt[0], b = CZemInfo::ms.pt[1];
        draw.RectFig(static_cast<LONG>(CDraw::BkColor), &a, &b);
    }
    rect_drag = 0;
    CZemInfo::ms.state = 0;
    return 1;
}

int CWallCommand::AllocateAllObjects() {
    OBJ_NO counts{};
    counts.no[kObjWall] = CWallList::No;
    counts.no[kObjOpen] = COpenwallList::No;
    counts.no[kObjArcObj] = CArcObjList::No;
    AllocateObjMemory(&counts);
    return 1;
}

// ---- Cancel and the end ----

int CWallCommand::Cancel() {
    const SGN_NAVI sign = CDisplayList::sgn_navi;
    CNavigate::UnPrtSign(POINT{sign.sign_a, sign.sign_b});
    CDisplayList::sgn_navi = SGN_NAVI{};
    WallDialog().ShowDialog(0);
    if (g_hooks.bar_show) g_hooks.bar_show(0);
    OpeningDialog().ShowDialog(0);

    const int id = wall_cmd, step = wall_step;
    const int lines = BufferLines(), circles = BufferCircles();
    {
        CClientDC marks_dc(DrawingWindow());
        CDraw marks(&marks_dc);
        CClientDC xor_dc(DrawingWindow());
        xor_dc.SetROP2(R2_NOT);
        CDraw inverted(&xor_dc);
        const bool on_screen = !ScreenFresh();

        // At step 3 of 608 and 609 the buffer holds the band, not marked
        // figures: shown unmarked it would stay on the screen as a wall.
        const bool band_held = OneOf(id, {kReposition, kChange}) && step == 3;
        if (OneOf(id, {kDelete, kReposition, kChange, kStretch, kJoin, kMerge, kPerpJoin, kSplit, kCut,
                       kDeleteOpening}) &&
            !band_held) {
            for (int k = 0; k < lines; ++k) {
                const LINE shown = ToWindow(CWorkList::data.line[k]);
                marks.MarkLine(2, &shown);
            }
            for (int k = 0; k < circles; ++k) {
                const CIRL shown = ToWindow(CWorkList::data.cirl[k]);
                marks.MarkCircle(2, &shown);
            }
        }
        if (id == kChange && step == 2) {
            for (int k = 0; k < lines; ++k) {
                const LINE shown = ToWindow(CWorkList::data.line[k]);
                marks.SelectedLine(2, &shown);
            }
            if (on_screen) InvertLines(inverted, 0, lines);
        }
        if (OneOf(id, {kReposition, kChange}) && step == 3 && on_screen) {
            // An arc wall's band is arcs and lines 1-4.
            if (frame_kind == 2) {
                InvertLines(inverted, 1, 4);
                InvertCircles(inverted, 1, 4);
            } else {
                InvertLines(inverted, 0, lines);
            }
        }
        if (id == kCreate && (step == 3 || step == 4)) {
            if (on_screen) InvertLines(inverted, 0, lines);
            if (chain_count >= 2) {
                if (on_screen) InvertLines(inverted, kWorkHalfPage, 8);
                if (CWallList::No > 0) {
                    CBundleObject bundle;
                    bundle.RenewWall(CWallList::No - 1);
                    CDisplayList view;
                    view.GetDataFromList();
                }
            }
        }
        if (id == kStretch && (step == 2 || step == 3)) {
            const DPT s = ToWindow(wall_param.start, wall_param.group);
            const DPT e = ToWindow(wall_param.end, wall_param.group);
            marks.Mark(2, &s);
            marks.Mark(2, &e);
            for (int k = 0; k < lines; ++k) {
                const LINE shown = InCommittedColour(ToWindow(CWorkList::data.line[k]));
                marks.Line(&shown);
            }
            for (int k = 0; k < circles; ++k) {
                const CIRL shown = InCommittedColour(ToWindow(CWorkList::data.cirl[k]));
                marks.Circle(&shown);
            }
            // The band in block 2: a straight wall's eight lines, an arc
            // wall's four lines and four arcs.
            if (step == 3 && on_screen) {
                InvertLines(inverted, kWorkHalfPage, frame_kind == 2 ? 4 : 8);
                InvertCircles(inverted, kWorkHalfPage, frame_kind == 2 ? 4 : 0);
            }
        }
        if (OneOf(id, {kJoin, kMerge}) && ValidWall(pick_wall)) {
            const WALL& w = CWallList::data[pick_wall];
            const int n = w.line_count < 0 ? 0 : (w.line_count > kElementFigures ? kElementFigures : w.line_count);
            const int m =
                w.circle_count < 0 ? 0 : (w.circle_count > kElementFigures ? kElementFigures : w.circle_count);
            for (int k = 0; k < n; ++k) {
                const LINE shown = ToWindow(w.lines[k]);
                marks.SelectedLine(2, &shown);
            }
            for (int k = 0; k < m; ++k) {
                const CIRL shown = ToWindow(w.circles[k]);
                marks.SelectedCircle(2, &shown);
            }
        }
        if (id == kPerpJoin && step == 2 && on_screen) InvertLines(inverted, 0, lines);
        if (((id == kSplit && step == 2) || (id == kCut && (step == 2 || step == 3))) && ValidWall(pick_wall)) {
            const WALL& w = CWallList::data[pick_wall];
            if (w.circle_count == 0) {
                for (const LINE& l : w.frame[0].straight.lines) {
                    LINE shown = ToWindow(l);
                    marks.SelectedLine(2, &shown);
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Line(&shown);
                }
            } else {
                for (const CIRL& c : w.frame[0].arc.faces) {
                    CIRL shown = ToWindow(c);
                    marks.SelectedCircle(2, &shown);
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Circle(&shown);
                }
                for (const LINE& l : w.frame[0].arc.caps) {
                    LINE shown = ToWindow(l);
                    marks.SelectedLine(2, &shown);
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Line(&shown);
                }
            }
            // Only the band under the cursor is inverted; the first cut of
            // 615, placed in its own colour, is taken off in the background's.
            const int band = id == kCut && step == 3 ? 1 : 0;
            if (on_screen) {
                const LINE shown = ToWindow(cut_lines[band]);
                inverted.Line(&shown);
            }
            if (band == 1) {
                LINE placed = ToWindow(cut_lines[0]);
                placed.header.colour = static_cast<int32_t>(CDraw::BkColor);
                marks.Line(&placed);
            }
            const int n = w.line_count < 0 ? 0 : (w.line_count > kElementFigures ? kElementFigures : w.line_count);
            const int m =
                w.circle_count < 0 ? 0 : (w.circle_count > kElementFigures ? kElementFigures : w.circle_count);
            for (int k = 0; k < n; ++k) {
                const LINE shown = InCommittedColour(ToWindow(w.lines[k]));
                marks.Line(&shown);
            }
            for (int k = 0; k < m; ++k) {
                const CIRL shown = InCommittedColour(ToWindow(w.circles[k]));
                marks.Circle(&shown);
            }
        }
        // The opening's band shows its body cut: the first half of what
        // the buffer holds (four lines, or two arcs and two caps).
        if (id == kOpening && step == 2 && on_screen) {
            InvertLines(inverted, 0, lines / 2);
            InvertCircles(inverted, 0, circles / 2);
        }
        if (id == kArc3) {
            // The reference points are marked from their clicks until the
            // third point takes the marks off.
            const DPT a = ToWindow(click_pts[0], wall_pen.group);
            const DPT b = ToWindow(click_pts[1], wall_pen.group);
            if (step == 3 || step == 4) marks.Mark(2, &a);
            if (step == 4) marks.Mark(2, &b);
            if (on_screen) {
                InvertLines(inverted, 1, 4);
                InvertCircles(inverted, 1, 4);
            }
        }
        if (id == kArc4 && on_screen) {
            InvertLines(inverted, 0, 5);
            InvertCircles(inverted, 1, 4);
        }
    }
    if (id == kRefFigure) TakeOffRefFigure();
    // A wall taken out at its pick and not yet committed goes back as it
    // was, so that giving up the change loses nothing.
    if (wall_taken == 1) PutBackPickedWall();

    wall_step = OneOf(id, {kCreate, kArc4, kArc3}) ? 2 : 1;
    if (chain_count != 0) chain_count = 1;
    rect_drag = 0;
    bar_mode = 0;
    bar_state = 0;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    std::memset(click_pts, 0, sizeof click_pts);
    pick_wall = 0;
    pick_wall2 = 0;
    std::memset(cut_lines, 0, sizeof cut_lines);
    ClearBuffer();
    return 1;
}

int CWallCommand::Release() {
    Cancel();
    SyncPen(-1);
    CWorkList::data.mode = 0;
    // The flag and the first two points; the third stays with the router.
    std::memset(&CZemInfo::ms, 0, 33);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CWallCommand::HideDialog() {
    WallDialog().ShowDialog(0);
    if (g_hooks.bar_show) g_hooks.bar_show(0);
    OpeningDialog().ShowDialog(0);
    SyncPen(-1);
    return 1;
}
