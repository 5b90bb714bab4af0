/*
 * Runs the two hatching commands as a small state machine whose state lives in statics, since a
 * module object lasts for one event. Start resets the state; the dialog's block enters through
 * OnCommand, is converted by Taken and moves step on. Mouse and menu events build the boundary in
 * the CFrameLine statics, and Generate hands pattern, pen and boundary to hatch::Generate. A
 * change of pattern refills the same statics from the stored record and goes the same way. Cancel
 * is the common way back: it draws highlights off while step and the boundary still tell what is
 * on the screen, then clears the boundary and the work buffer.
 */
#include "hatch/hatch_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "hatch/hatch_commit.h"
#include "hatch/hatch_generators.h"
#include "hatch/hatch_work_files.h"
#include "hatchset/hatchset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/module_pen.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kPenName = "ハッチング";
constexpr double kDegree = hatch::kPi / 180;

HatchCommandHooks g_hooks;

// No counts the figures of the loop still being picked, Pt those of the loops already closed. Both
// lie in b_line and b_cirl, the closed ones first, so Pt + No is the used length of each array.
int LoopFigures() { return CFrameLine::No.lines + CFrameLine::No.circles; }
int ClosedFigures() { return CFrameLine::Pt.lines + CFrameLine::Pt.circles; }

// Every index into CHatchingList::data passes here first; kNone (-999) fails the lower bound, so
// "nothing picked" needs no test of its own.
bool ValidHatching(int index) { return index >= 0 && index < CHatchingList::No && CHatchingList::data != nullptr; }

bool Running() {
    const int mode = CWorkList::data.mode;
    return mode == CHatchCommand::kMake || mode == CHatchCommand::kChange;
}

// The x scale of coordinate group `group`, or 0 when it cannot divide.
double DividingScale(int group) {
    const GROUP_REC* r = GroupRecord(group);
    if (r == nullptr) return 0;
    const double s = r->scale_x;
    return std::isfinite(s) && s != 0 ? s : 0;
}

// The block as the dialog sent it, turned into the form the generators
// take: radians, and base lengths where the lengths were paper sizes.
// False, the block untouched, when its group's scale cannot divide.
bool Taken(B_HATCH* block, int group) {
    // All work is done on a copy, so a refusal halfway leaves the caller's block whole. Run it
    // once per block: a second pass would scale angles and lengths again. An angle of 45 becomes
    // about 0.7854, and a paper length of 5 in a group of scale 0.01 becomes 500.
    B_HATCH b = *block;
    if (b.kind == 271) {
        // Kind 271 is read through the four-line layout, and there size_mode 1 means paper sizes;
        // for the other kinds it is 0.
        B_HATCH_4LINE four = AsFourLine(b);
        // n_set comes from the dialog's block and is capped at 4 to bound the loop over sets; zero
        // or less converts nothing and needs no scale.
        const int sets = four.n_set < 4 ? four.n_set : 4;
        const bool print_size = four.size_mode == 1;
        const double scale = DividingScale(group);
        if (print_size && sets > 0 && scale == 0) return false;
        for (int k = 0; k < sets; ++k) {
            four.sets[k].angle = static_cast<float>(four.sets[k].angle * kDegree);
            if (print_size) four.sets[k].pitch = static_cast<float>(four.sets[k].pitch / scale);
        }
        b = FromFourLine(four);
    } else {
        b.angle1 = b.angle1 * kDegree;
        b.angle2 = b.angle2 * kDegree;
        // The angles are already converted when the scale is refused here, but only in the copy b.
        if (b.size_mode == 0) {
            const double scale = DividingScale(group);
            if (scale == 0) return false;
            b.len1 /= scale;
            b.len2 /= scale;
            b.len3 /= scale;
            b.len4 /= scale;
        }
    }
    *block = b;
    return true;
}

}  // namespace

HatchCommandHooks& HatchHooks() { return g_hooks; }
void ResetHatchHooks() { g_hooks = HatchCommandHooks{}; }

int CHatchCommand::cmd = CHatchCommand::kMake;
int CHatchCommand::step = kFirstStep;
int CHatchCommand::pick_mode = CHatchCommand::kByFigures;
int CHatchCommand::line_wait = 0;
int CHatchCommand::hatch_no = CHatchCommand::kNone;
B_HATCH CHatchCommand::pattern = [] {
    B_HATCH b{};
    b.kind = 140;
    return b;
}();
H_FIG CHatchCommand::fig{};
H_FIG CHatchCommand::saved_pen{};

namespace {
CFeedback g_feedback;
}  // namespace

CFeedback& CHatchCommand::Feedback() { return g_feedback; }

// The walks over a hatching's figures stop at the first that cannot be seen.
bool CHatchCommand::Visible(const H_FIG& header) {
    // Missing tables or a group or layer number outside them count as not visible, so a header
    // with stale numbers never indexes past the tables. Both the group and the layer must be
    // editable; one of them is not enough.
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    const int group = header.group, layer = header.layer;
    if (group < 0 || group >= t->head.groups || layer < 0 || layer >= t->head.layers) return false;
    return (t->group[group].flags & kGroupStateMask) == kStateEditable && t->layer[layer].state == kStateEditable;
}

LINE CHatchCommand::RubberBand() { return CWorkList::data.line[0]; }

void CHatchCommand::ShowDialog(int mode) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(mode);
}

// ---- The contract ----

int CHatchCommand::Start(int id) {
    // An unknown id is turned away before anything is reset, so the running command keeps its
    // state.
    if (id != kMake && id != kChange) return 0;
    // This comes before data.mode is set below, so Running() inside SyncPen still answers for the
    // mode that stood before this call.
    SyncPen(0);
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    step = kFirstStep;
    cmd = id;
    line_wait = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    pick_mode = kByFigures;
    pattern.kind = 140;
    m_frame.Clear();
    CNavigate::buf_navi = MSG_NAVI{};
    hatch_no = kNone;
    // Files a run left behind are never read into the next one.
    hatch::DeleteWorkFiles();
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    // Only 119 begins with the chooser. 120 must first have a hatching picked, as its new pattern
    // is checked against the old one's family.
    if (id == kMake) ShowDialog(1);
    return 1;
}

int CHatchCommand::OnMouse(int message, unsigned flags, int x, int y) {
    // The handlers take no arguments; they read the flags and the window point from these members,
    // so both are stored before the switch.
    m_flags = flags;
    m_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            if (Hover() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                ShowNavigation();
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: ShowPopup(); return 1;
        default: return 0;
    }
}

int CHatchCommand::ShowPopup() {
    HatchPopupState state;
    if (cmd == kMake) {
        state.menu = kMakeMenu;
        state.by_figures = pick_mode == kByFigures;
        state.by_points = pick_mode == kByPoints;
        state.can_step_back = pick_mode == kByPoints && CZemInfo::ms.state == 1;
        state.can_generate = CZemInfo::ms.state != 1 && ClosedFigures() >= 1 && LoopFigures() == 0;
    } else {
        state.menu = kChangeMenu;
    }
    if (!g_hooks.popup) return 0;
    return g_hooks.popup(m_pt.x, m_pt.y, state);
}

int CHatchCommand::OnPopup(unsigned item) {
    // Release, the switch of command and the pen items serve both commands, so they are handled
    // before the test that leaves the rest to 119.
    if (item == kRelease) return Release();
    if (item == kItemMake || item == kItemChange) return SwitchCommand(item);
    if (item >= kItemPen && item <= kItemPen + 3) return CommonPopupItem(item, kItemPen, false, g_hooks.start_command);
    if (cmd != kMake) return 0;
    switch (item) {
        case kItemByFigures: return PickMethod(kByFigures);
        case kItemByPoints: return PickMethod(kByPoints);
        case kItemReset: return Cancel();
        case kItemStepBack: return UndoVertex();
        case kItemParameters: return ChangeParameters();
        case kItemGenerate: return Generate();
        default: return 0;
    }
}

int CHatchCommand::SwitchCommand(unsigned item) {
    const int wanted = item == kItemMake ? kMake : kChange;
    if (wanted == cmd) {
        RefuseBeep();
        return 1;
    }
    // The other command starts from a clean screen and with the user's pen
    // kept for the end, not the hatching pen the first one chose.
    Cancel();
    SyncPen(-1);
    // Start overwrites cmd and step, which Cancel reads to know what to draw off, so it must come
    // last.
    Start(wanted);
    return 1;
}

// A method is switched only between loops: a loop half picked, or a first
// point taken, would be left without its end.
int CHatchCommand::PickMethod(int method) {
    if (LoopFigures() > 0 || CZemInfo::ms.state == 1) return 0;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        // Only the closed loops are drawn unselected: the test above has ensured that no open
        // figures remain. This has to happen before Clear, after which the figures on the screen
        // could no longer be found.
        for (int k = 0; k < CFrameLine::Pt.lines && k < CFrameLine::kMaxFigures; ++k) {
            // The copy keeps the line's header while the conversion writes display coordinates
            // into it; the stored line stays in base coordinates. The other drawing loops work the
            // same way.
            LINE shown = CFrameLine::b_line[k];
            zem.BasToDspLine(&CFrameLine::b_line[k], &shown);
            draw.SelectedLine(2, &shown);
        }
        for (int k = 0; k < CFrameLine::Pt.circles && k < CFrameLine::kMaxFigures; ++k) {
            CIRL shown = CFrameLine::b_cirl[k];
            zem.BasToDspCircle(&CFrameLine::b_cirl[k], &shown);
            draw.SelectedCircle(2, &shown);
        }
    }
    pick_mode = method;
    m_frame.Clear();
    return 1;
}

int CHatchCommand::ChangeParameters() {
    // A strip waiting for its opposite edge is dropped, as the new pattern may not be a strip.
    // Cancel also hides the chooser, so it must run before ShowDialog(1). With no strip waiting,
    // the boundary picked so far is kept.
    if (line_wait == 1) Cancel();
    step = kMakePattern;
    ShowDialog(1);
    return 1;
}

int CHatchCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    DDE_BUF r;
    // The record is copied into a local one, so the fields are read from properly aligned storage
    // whatever the caller's buffer is.
    std::memcpy(&r, record, sizeof r);
    const int code = r.code;
    if (code == kRelease) return Release();
    if (code != kTake && code != kDecide) return 0;
    // A record too short to hold a whole B_HATCH is refused before pattern is touched; otherwise
    // the copy below would take bytes the sender never filled.
    if (r.length < 16 + static_cast<int32_t>(sizeof(B_HATCH))) return 0;
    std::memcpy(&pattern, r.payload, sizeof pattern);
    int result = 0;
    if (cmd == kMake) {
        TakePattern();
        result = step == kMakeFrames ? 1 : 0;
    } else if (cmd == kChange && step == kChangePattern) {
        result = ChangePattern();
    }
    pattern.size_mode = 0;
    return result;
}

void CHatchCommand::TakePattern() {
    // Conversion uses the scale of the pen's group, fig.group. pattern and step change only when
    // it succeeds, so a refused block leaves the command waiting where it was with the chooser
    // shown.
    B_HATCH taken = pattern;
    if (!Taken(&taken, fig.group)) {
        // A paper size cannot become a length in a group of no scale.
        RefuseBeep();
        ShowDialog(1);
        return;
    }
    pattern = taken;
    step = kMakeFrames;
    CWorkList::data.pos = POS{};
    // Freeing goes before the blank OBJ_LST is assigned, while obj still refers to what is to be
    // freed.
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
}

int CHatchCommand::SameFamily(int a, int b) {
    // The order of a and b matters only for the solid fill: from solid to an area kind passes,
    // from an area kind to solid is refused.
    const bool same = (hatch::IsAreaKind(a) && hatch::IsAreaKind(b)) ||
                      (hatch::IsStripKind(a) && hatch::IsStripKind(b)) ||
                      // A solid fill's closed boundary takes an area pattern.
                      (a == kHatchSolidFill && hatch::IsAreaKind(b));
    if (same) return 1;
    RefuseBeep();
    ShowDialog(1);
    return 0;
}

// The picked hatching made again over its own boundary with the new
// pattern. Everything that can refuse is asked before the old hatching is
// touched; should the commit still make nothing, the removal is withdrawn
// and the old hatching stands as it was.
int CHatchCommand::ChangePattern() {
    // The hatching may have gone since it was picked, so the index is tested again before the list
    // is read.
    if (!ValidHatching(hatch_no)) return 0;
    const int old_kind = CHatchingList::data[hatch_no].head.pattern;
    if (SameFamily(old_kind, pattern.kind) == 0) return 0;
    B_HATCH taken = pattern;
    if (!Taken(&taken, fig.group)) {
        RefuseBeep();
        ShowDialog(1);
        return 0;
    }

    {
        CClientDC dc(DrawingWindow());
        // The highlight is drawn off while the record still stands; after the commit the index may
        // name another hatching.
        SelectHatching(&dc, hatch_no, 2);
    }
    // This refers into the list itself, whose records the commit moves, so everything needed from
    // it is taken before Generate and it must not be used afterwards.
    const HATCH& old = CHatchingList::data[hatch_no];

    // The boundary comes back from the record.
    m_frame.Clear();
    // Nothing is being picked: the restored figures all count as closed, in Pt, and an open count
    // here would make them look unfinished.
    CFrameLine::No = B_PTR{0, 0};
    CFrameLine::p_frm = old.loops;
    int lines = old.boundary_line_count, circles = old.boundary_circle_count;
    // Strip kinds take a fixed number of boundary lines, whatever further lines the record holds.
    // The stored count still limits it below: a 180 record with 4 lines gives 2, one with a single
    // line gives 1, and a negative count gives 0.
    if (old_kind == 180 || old_kind == 250 || old_kind == 260 || old_kind == 270) lines = 2;
    if (old_kind == 220 || old_kind == 230) lines = 4;
    const int stored_lines = old.boundary_line_count;
    lines = std::max(0, std::min({lines, stored_lines, CFrameLine::kMaxFigures}));
    circles = std::max(0, std::min(circles, CFrameLine::kMaxFigures));
    // A count without its array is taken as zero, so the copy loops never read through a null
    // pointer.
    if (old.boundary_lines == nullptr) lines = 0;
    if (old.boundary_circles == nullptr) circles = 0;
    for (int k = 0; k < lines; ++k) CFrameLine::b_line[k] = old.boundary_lines[k];
    for (int k = 0; k < circles; ++k) CFrameLine::b_cirl[k] = old.boundary_circles[k];
    CFrameLine::Pt = B_PTR{lines, circles};

    // The commit records the old hatching as removed and deletes it only
    // once its replacement stands, both in one undo step: a run that makes
    // nothing leaves it where it was.
    pattern = taken;
    // Set before the commit because the run may call Cancel, which would otherwise treat the old
    // hatching as still selected.
    step = kPickHatching;
    // The index leaves the module's hands: the commit moves the list's
    // records, and the reset after it must not mark what now stands there.
    const long replaced = hatch_no;
    hatch_no = kNone;
    Generate(replaced);
    // Generate returns 1 whatever happened, so success is read from LastOutcome. On failure Cancel
    // clears the boundary restored above.
    if (hatch::LastOutcome() != hatch::CommitOutcome::kCommitted) {
        Cancel();
        return 0;
    }
    return 1;
}

int CHatchCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (cmd == kMake) {
        m_frame.Redraw(dc);
    } else if (cmd == kChange && step == kChangePattern) {
        SelectHatching(dc, hatch_no, 1);
    }
    return 1;
}

int CHatchCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    // The text is emptied first, so a caller that ignores the 0 still shows an empty guide.
    text[0] = 0;
    const char* guide = nullptr;
    const char* more = "";
    // Asked before the steps, because 119 stays at kMakeFrames while a strip waits and would
    // otherwise ask for a boundary.
    if (line_wait == 1) {
        guide = "任意の位置で左ボタンを押してください。";
    } else if (cmd == kMake && step == kMakePattern) {
        guide = "パラメータを入力してください。";
    } else if (cmd == kMake && step == kMakeFrames) {
        guide = "ハッチング枠を選択してください。";
        if (ClosedFigures() > 0) more = "  枠の選択が終了したら右ボタンメニューで「ハッチングを実行」を選んでください。";
        // Overrides the hint above: with one loop closed and another open, closing the open one
        // comes first.
        if (CFrameLine::LoopOpen()) more = CFrameLine::kCloseHint;
    } else if (cmd == kChange && step == kPickHatching) {
        guide = "ハッチングパターンを選択してください。";
    } else if (cmd == kChange && step == kChangePattern) {
        guide = "パラメータを入力してください。";
    }
    if (guide == nullptr) return 0;
    // The caller's buffer must hold at least 200 bytes; longer text is cut to fit, with its
    // terminating zero.
    std::snprintf(text, 200, "%s%s", guide, more);
    return 1;
}

int CHatchCommand::Release() {
    // Cancel reads step and the boundary and SyncPen asks Running(), so both come before the
    // command is ended.
    Cancel();
    SyncPen(-1);
    EndCommand(false);
    return 1;
}

int CHatchCommand::Cancel() {
    ShowDialog(0);
    Feedback().TakeOff();
    CZemInfo zem;
    {
        CClientDC dc(DrawingWindow());
        // What is drawn off depends on the step: the hover mark while picking, the selection once
        // picked. Mixing them would leave the other one on the screen.
        if (cmd == kChange && step == kPickHatching && ValidHatching(hatch_no)) MarkHatching(&dc, hatch_no, 2);
        if (cmd == kChange && step == kChangePattern && ValidHatching(hatch_no)) SelectHatching(&dc, hatch_no, 2);
        if (cmd == kMake) {
            CDraw draw(&dc);
            // Closed and open figures are drawn off in one pass, since the open ones follow the
            // closed ones in the arrays. The sum is capped at the arrays' size.
            const int lines = std::min(CFrameLine::Pt.lines + CFrameLine::No.lines, CFrameLine::kMaxFigures);
            const int circles = std::min(CFrameLine::Pt.circles + CFrameLine::No.circles, CFrameLine::kMaxFigures);
            for (int k = 0; k < lines; ++k) {
                LINE shown = CFrameLine::b_line[k];
                zem.BasToDspLine(&CFrameLine::b_line[k], &shown);
                draw.SelectedLine(2, &shown);
            }
            for (int k = 0; k < circles; ++k) {
                CIRL shown = CFrameLine::b_cirl[k];
                zem.BasToDspCircle(&CFrameLine::b_cirl[k], &shown);
                draw.SelectedCircle(2, &shown);
            }
        }
    }
    // The point lies far outside the window, so no figure can be near it. By points, or with a
    // strip waiting, no such forecast is asked for.
    if (cmd == kMake && pick_mode == kByFigures && line_wait == 0) {
        // The forecast of the next figure gives the screen back when it
        // finds none to show.
        m_frame.ForecastFrameLine(POINT{-32000, -32000});
    }
    if (cmd == kMake) TakeSignsOff(false);
    line_wait = 0;
    CZemInfo::ms.state = 0;
    // From here the boundary is gone, so all drawing off has to stand above this line.
    m_frame.Clear();
    ClearBuffer();
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    // 120 goes back to picking. 119 keeps its step, so after a reset the user can pick another
    // boundary with the pattern already taken.
    if (cmd == kChange) {
        step = kPickHatching;
        hatch_no = kNone;
    }
    hatch::DeleteWorkFiles();
    return 1;
}

int CHatchCommand::HideDialog() {
    ShowDialog(0);
    SyncPen(-1);
    return 1;
}

int CHatchCommand::SyncPen(int type) {
    // The pen is carried through a temporary and written back, so the shared routine needs no
    // access to this class. Within this module 0 is passed at the start and -1 to give the user's
    // pen back. Running() is passed along because the pen bar may call this while neither command
    // runs.
    ModulePen pen{fig, saved_pen};
    SyncModulePen(pen, type, kPenName, Running());
    fig = pen.attributes;
    saved_pen = pen.saved;
    return 1;
}

// ---- The commits ----

namespace {
hatch::HatchRun RunOf(CDrawData& doc, CFrameLine& frame, int& write, int32_t& n_pt, int32_t& n_line,
                      int32_t& n_cirl, int32_t& n_daen) {
    // The initializer goes by position: the four int32_t counts must keep the order of HatchRun's
    // members, as swapping two of them would still compile.
    return hatch::HatchRun{doc,    frame,  CHatchCommand::pattern, CHatchCommand::fig, write,
                           n_pt,   n_line, n_cirl,                 n_daen,             CHatchCommand::cmd};
}
}  // namespace

int CHatchCommand::Generate(long replace) {
    // Read before the run, so that the strip test below goes by the kind that was asked for.
    const int kind = pattern.kind;
    hatch::HatchRun run = RunOf(*this, m_frame, m_write, m_n_pt, m_n_line, m_n_cirl, m_n_daen);
    run.replace = replace;
    // The lambda borrows this module, which lives for one call only, so it must not be kept beyond
    // the run.
    run.cancel = [this] { Cancel(); };
    hatch::Generate(run);
    if (hatch::LastOutcome() == hatch::CommitOutcome::kCommitted && hatch::IsStripKind(kind)) {
        // The strip commit empties the boundary itself; the command stays
        // at kMakeFrames for the next strip.
        line_wait = 0;
        CZemInfo::ms.state = 0;
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}

int CHatchCommand::CommitSolid() {
    hatch::HatchRun run = RunOf(*this, m_frame, m_write, m_n_pt, m_n_line, m_n_cirl, m_n_daen);
    run.cancel = [this] { Cancel(); };
    hatch::CommitSolid(run);
    return 1;
}

int CHatchCommand::HatchWithPattern(const B_HATCH* block) {
    if (block == nullptr) return 1;
    // No conversion happens here: the block must already hold radians and base lengths. An angle
    // given as 45 would be used as 45 radians. The block also stays behind as the current pattern.
    pattern = *block;
    Generate();
    return 1;
}

int CHatchCommand::RegenerateHatch(HATCH* rec) {
    // Neither cancel nor replace is set: the record is rebuilt in place, and no command's screen
    // state has to be undone.
    hatch::HatchRun run = RunOf(*this, m_frame, m_write, m_n_pt, m_n_line, m_n_cirl, m_n_daen);
    return hatch::RegenerateHatch(run, rec);
}

// ---- A hatching's figures on the screen ----

void CHatchCommand::SelectHatching(CDC* dc, int index, int mode) {
    if (dc == nullptr || !ValidHatching(index)) return;
    const HATCH& h = CHatchingList::data[index];
    CDraw draw(dc);
    CZemInfo zem;
    // A null array is skipped whatever its count says. Unlike MarkHatching, this draws the points
    // too and does not test visibility.
    for (int32_t k = 0; h.points != nullptr && k < h.point_count; ++k) {
        PTDT shown = h.points[k];
        zem.BasToDspPoint(&h.points[k], &shown);
        draw.SelectedPoint(mode, &shown);
    }
    for (int32_t k = 0; h.lines != nullptr && k < h.line_count; ++k) {
        LINE shown = h.lines[k];
        zem.BasToDspLine(&h.lines[k], &shown);
        draw.SelectedLine(mode, &shown);
    }
    for (int32_t k = 0; h.circles != nullptr && k < h.circle_count; ++k) {
        CIRL shown = h.circles[k];
        zem.BasToDspCircle(&h.circles[k], &shown);
        draw.SelectedCircle(mode, &shown);
    }
    for (int32_t k = 0; h.ellipses != nullptr && k < h.ellipse_count; ++k) {
        DAEN shown = h.ellipses[k];
        zem.BasToDspEllipse(&h.ellipses[k], &shown);
        draw.SelectedEllipse(mode, &shown);
    }
}

int CHatchCommand::MarkHatching(CDC* dc, int index, int mode) {
    if (dc == nullptr || !ValidHatching(index)) return 0;
    const HATCH& h = CHatchingList::data[index];
    CDraw draw(dc);
    CZemInfo zem;
    int marked = 0;
    for (int32_t k = 0; h.lines != nullptr && k < h.line_count; ++k) {
        // A hidden figure ends its own list only. With the third of five lines hidden, two lines
        // are marked and the circles are still tried. The count tells the caller whether anything
        // was shown; points are not marked, so a hatching of points alone gives 0.
        if (!Visible(h.lines[k].header)) break;
        LINE shown = h.lines[k];
        zem.BasToDspLine(&h.lines[k], &shown);
        draw.MarkLine(mode, &shown);
        ++marked;
    }
    for (int32_t k = 0; h.circles != nullptr && k < h.circle_count; ++k) {
        if (!Visible(h.circles[k].header)) break;
        CIRL shown = h.circles[k];
        zem.BasToDspCircle(&h.circles[k], &shown);
        draw.MarkCircle(mode, &shown);
        ++marked;
    }
    for (int32_t k = 0; h.ellipses != nullptr && k < h.ellipse_count; ++k) {
        if (!Visible(h.ellipses[k].header)) break;
        DAEN shown = h.ellipses[k];
        zem.BasToDspEllipse(&h.ellipses[k], &shown);
        draw.MarkEllipse(mode, &shown);
        ++marked;
    }
    return marked;
}
