// The attribute change: the range (260) with its window, the change of
// block 1 into block 2 and the commit with its undo step; the single
// figures under the cursor (275), changed in place click after click.
#include "select/attr_change_command.h"

#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "select/attr_change_figure.h"
#include "select/attr_change_state.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

// These are the MK_SHIFT and MK_MBUTTON bits that Windows sends in the flags of a mouse message;
// TakeRange tests them on the closing click.
constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;

AttrChangeState g_attr_state;
// g_state is a second name for the same object; AttrState() hands that object out too, so a change
// made through either is seen at once by the other.
AttrChangeState& g_state = g_attr_state;
// The attributes of the last decide of the single-figure mode: kept for the
// program run, so that a click after a right button still applies them.
ATTR_CHANGE g_kept{};

// Both hooks start as empty std::functions. Calling an empty one throws, so each use tests it
// first and the command runs without a dialog.
AttrChangeHooks g_hooks;

// The kinds index pos.count: 0 point, 1 line, 2 circle, 3 ellipse, 4 text. ApplyToFigure passes
// the same index on as the kind.
constexpr int kFigureKinds = 5;

int HeldFigures() {
    int n = 0;
    for (int k = 0; k < kFigureKinds; ++k) n += CWorkList::data.pos.count[k];
    return n;
}

bool RecordOf(const DDE_BUF& record, ATTR_CHANGE* out) {
    // The payload must hold a whole ATTR_CHANGE behind the 16 bytes counted here: 16 + 28 = 44, so
    // a length of 43 is refused and 44 or more is taken. On refusal *out stays untouched.
    if (record.length < 16 + static_cast<int>(sizeof(ATTR_CHANGE))) return false;
    std::memcpy(out, record.payload, sizeof *out);
    return true;
}

// The pick marks of the held figures on `dc`: mode 1 shows, 2 takes away.
void HeldMarks(CDC* dc, int mode) {
    if (HeldFigures() <= 0) return;
    CDraw draw(dc);
    CZemInfo zem;
    WRK_LST& held = CWorkList::data;
    // The count is compared with 1 because HoverFigure holds at most one figure of a kind, in
    // record 0. The held records are in base coordinates, so each is converted to display
    // coordinates before it is marked.
    if (held.pos.count[0] == 1) {
        PTDT shown{};
        zem.BasToDspPoint(&held.ptdt[0], &shown);
        draw.MarkPoint(mode, &shown);
    }
    if (held.pos.count[1] == 1) {
        LINE shown{};
        zem.BasToDspLine(&held.line[0], &shown);
        draw.MarkLine(mode, &shown);
    }
    if (held.pos.count[2] == 1) {
        CIRL shown{};
        zem.BasToDspCircle(&held.cirl[0], &shown);
        draw.MarkCircle(mode, &shown);
    }
    if (held.pos.count[3] == 1) {
        DAEN shown{};
        zem.BasToDspEllipse(&held.daen[0], &shown);
        draw.MarkEllipse(mode, &shown);
    }
    if (held.pos.count[4] == 1) {
        S_WORD shown{};
        zem.BasToDspWord(&held.word[0], &shown);
        draw.MarkWord(mode, &shown);
    }
}

}  // namespace

AttrChangeState& AttrState() { return g_attr_state; }

// Tells whether a figure of this group and layer may be changed. Both must be in state 1, and an
// unknown group, a missing table or a layer number out of range counts as not editable.
bool AttrEditable(int group, int layer) {
    const GROUP_REC* g = GroupRecord(group);
    const _TABLE* t = CZemInfo::_tbl;
    // Only the low four bits of the flags hold the state: 0x21 passes, 0x03 does not.
    if (g == nullptr || (g->flags & 0x0f) != 1) return false;
    // The bounds are tested before the layer table is indexed; the order of these conditions
    // matters.
    return t != nullptr && t->layer != nullptr && layer >= 0 && layer < t->head.layers && t->layer[layer].state == 1;
}
AttrChangeHooks& AttrChangeDialogHooks() { return g_hooks; }
void ResetAttrChangeHooks() { g_hooks = AttrChangeHooks{}; }

int CAttrChangeCommand::Step() { return g_state.step; }
CFeedback& CAttrChangeCommand::Feedback() { return window_band::Shown(); }

void CAttrChangeCommand::ShowDialog(int how) {
    if (g_hooks.show) g_hooks.show(how);
}

// ---- The contract ----

int CAttrChangeCommand::Start(int id) {
    // An unknown id is turned down before anything is touched, so the running command keeps its
    // state.
    if (id != kRange && id != kTwoPoint && id != kSingle) return 0;
    CZemInfo::ms.state = 0;
    // This has to come before g_state is reset below, while the state still describes the part
    // being abandoned. g_kept is left alone and carries over to the next start.
    if (g_state.command == kTwoPoint) CancelPart();
    ClearBuffer();
    g_state = AttrChangeState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.prepare) g_hooks.prepare();
    // Only the single-figure mode needs its attributes before the first pick; for a range the
    // dialog comes up once something is selected.
    if (id == kSingle) ShowDialog(1);
    return 1;
}

int CAttrChangeCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The handlers below take no arguments: they read the position and the key flags from these
    // members, so they must be set before the dispatch.
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    const bool range = g_state.command == kRange;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.command == kTwoPoint) {
                if (g_state.step == kStepTarget) HoverTarget();
                if (g_state.step == kStepPoint1 || g_state.step == kStepPoint2) TrackPointOnFigure();
                if (g_state.step == kStepPiece) PreviewPieces();
            } else if (range && g_state.step == kStepCorner2 && CZemInfo::ms.state == 1) {
                selection_window::Follow(*this, g_state.anchor, x, y);
            } else if (range) {
                NavigationSigns(x, y, false, false);
            } else if (g_state.step == kStepFigures) {
                HoverFigure();
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g_state.command == kTwoPoint) {
                TakeRubberOff();
                PickTwoPoint();
            } else if (range) {
                TakeSignsOff(false);
                PickRange();
            } else {
                ApplyToFigure();
            }
            return 1;
        default:
            if (g_state.command == kTwoPoint) {
                Cancel();
            } else if (!range) {
                // The figures under the cursor stay held here. Hovering stops, since it runs only
                // in kStepFigures, until a new decide record sets that step again.
                g_state.step = kStepSingleParameters;
                // For a range with an open band, the right button gives up the window only and
                // goes back to corner 1; a second right click then reaches Cancel.
                ShowDialog(1);
            } else if (g_state.step == kStepCorner2 && CZemInfo::ms.state == 1) {
                window_band::TakeOff();
                CZemInfo::ms.state = 0;
                CZemInfo::f_dsp.repainted = 1;
                g_state.step = kStepCorner1;
            } else {
                TakeSignsOff(false);
                Cancel();
            }
            return 1;
    }
}

int CAttrChangeCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kReset:
        case kExclusion: return 1;
        case kApply:
        case kDecide: {
            ATTR_CHANGE change{};
            // A record too short to carry the attributes returns 0 like an unknown code, and
            // nothing changes.
            if (!RecordOf(*record, &change)) return 0;
            if (g_state.command == kRange) return ApplyToRange(change);
            if (g_state.command == kTwoPoint) return ApplyToPart(change);
            // In the single-figure mode the record changes no figure yet. It is kept, and each
            // later click applies it through ApplyToFigure.
            g_kept = change;
            g_state.step = kStepFigures;
            return 1;
        }
        default: return 0;
    }
}

int CAttrChangeCommand::OnPopup(unsigned id) {
    if (id == 560) return Cancel();
    return CommonPopupItem(id, 561, false, [](int command) { StartInterruptCommand(command); });
}

int CAttrChangeCommand::Cancel() {
    // What each mode has on the screen is taken off first: the marks are drawn from the held data,
    // which ClearBuffer empties further down.
    if (g_state.command == kRange) {
        if (g_state.step == kStepCorner2 && CZemInfo::ms.state == 1) window_band::TakeOff();
        if (g_state.step == kStepRangeParameters) {
            PrtSelectedData1(2);
            PrtWrkList1(static_cast<unsigned long>(-1));
        }
    } else if (g_state.command == kTwoPoint) {
        CancelPart();
    } else {
        MarkHeld(2);
    }
    // kStepFirst is 1, the same number as kStepCorner1, kStepSingleParameters and kStepTarget, so
    // this one assignment fits all three commands.
    g_state.step = kStepFirst;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    ShowDialog(0);
    return 1;
}

int CAttrChangeCommand::Release() {
    // Cancel goes first, so that marks, buffer and dialog are cleared up before the command ends.
    Cancel();
    EndCommand(false);
    return 1;
}

int CAttrChangeCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // Marks are drawn again only in the steps that have any: the range once it is selected, the
    // held single figures, and the part once its target is picked.
    if (g_state.command == kRange && g_state.step == kStepRangeParameters) PrtSelectedData1(dc, 1);
    if (g_state.command == kSingle) HeldMarks(dc, 1);
    if (g_state.command == kTwoPoint && g_state.step != kStepTarget) PartMarks(dc, 1);
    return 1;
}

int CAttrChangeCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = nullptr;
    // The steps of the three commands share numbers, so the command must be told apart before the
    // step: 2 is the second corner for 260, the figures for 275 and the first point for 274.
    if (g_state.command == kTwoPoint) {
        switch (g_state.step) {
            case kStepTarget: guide = "対象とする図形を左クリックで選択して下さい。"; break;
            case kStepPoint1:
            case kStepPoint2: guide = "選択した図形上の２点を左クリックで選んで下さい。"; break;
            case kStepPiece: guide = "属性変更する部分にマウスカーソルを移動し左クリックで選択して下さい。"; break;
            case kStepPartParameters: guide = "パラメータを設定し「更新」ボタンを押してください。"; break;
            // A step without a guide leaves the caller's text as it was.
            default: return 1;
        }
    } else if (g_state.command == kRange) {
        guide = g_state.step == kStepRangeParameters ? "パラメータを設定し「更新」を押してください。" : "範囲指定を行ってください。";
    } else {
        guide = g_state.step == kStepFigures ? "左クリックで対象図形を指定してください。"
                                  : "パラメータを設定し「更新」ボタンを押してください。";
    }
    // The caller's buffer must have room for 200 bytes: strncpy fills 199, padding with zeros, and
    // the terminator goes into the last.
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CAttrChangeCommand::HideDialog() {
    ShowDialog(0);
    return 1;
}

// ---- The range ----

void CAttrChangeCommand::PickRange() {
    // Clicks while the dialog's update is awaited match neither branch and do nothing.
    if (g_state.step == kStepCorner1) {
        g_state.step = kStepCorner2;
        g_state.anchor = selection_window::Anchor(cursor_x_, cursor_y_);
    } else if (g_state.step == kStepCorner2) {
        TakeRange();
    }
}

// The window is the one the band last showed: from the anchor to where
// the last move left it, not where the closing click lies.
void CAttrChangeCommand::TakeRange() {
    window_band::TakeOff();
    CZemInfo::f_dsp.repainted = 1;
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2 = CZemInfo::ms.pt[1];
    // Either key is enough: flags 0x05 (left button with Shift) & 0x14 gives 4, so inside is true;
    // 0x01 alone gives 0.
    const bool inside = (flags_ & (kShiftFlag | kMiddleFlag)) != 0;
    int group = inside ? GetExtentGroup2(&c1, &c2) : GetExtentGroup(&c1, &c2);
    // Without a group from the window, the pen's current group is used; the conversion to base
    // coordinates needs one.
    if (group == -1) group = CPenSpec::hfig.group;
    DPT b1 = ToBase(c1.x, c1.y, group, true);
    DPT b2 = ToBase(c2.x, c2.y, group, true);
    if (inside) {
        GetZemData2(group, &b1, &b2);
    } else {
        GetZemData(group, &b1, &b2);
    }
    CZemInfo::ms.state = 0;
    // The mode and the base corners are kept because ApplyToRange removes the originals later with
    // the same window and the matching removal function.
    g_state.inside = inside;
    g_state.corner1 = b1;
    g_state.corner2 = b2;
    // An empty window leads straight back to the first corner, without opening the dialog.
    if (ExistData() != 1) {
        ClearBuffer();
        g_state.step = kStepCorner1;
        return;
    }
    g_state.step = kStepRangeParameters;
    PrtSelectedData1(1);
    ShowDialog(1);
}

bool CAttrChangeCommand::ChangeSingleFigures(const ATTR_CHANGE& change) {
    // VisitTwins hands over each figure of block 1 with its place in block 2. The whole record is
    // copied first, so everything not chosen stays as it was. Points and texts take kAttrThree (1
    // + 2 + 4 = 7): a chosen line width, bit 16, gives 16 & 7 = 0 and is passed over.
    struct Copies : TwinVisitor {
        explicit Copies(const ATTR_CHANGE& c) : change(c) {}
        const ATTR_CHANGE& change;
        void operator()(const PTDT& one, PTDT& two) override {
            two = one;
            ApplyAttributes(change, kAttrThree, &two.header);
        }
        void operator()(const LINE& one, LINE& two) override {
            two = one;
            ApplyAttributes(change, kAttrAll, &two.header);
        }
        void operator()(const CIRL& one, CIRL& two) override {
            two = one;
            ApplyAttributes(change, kAttrAll, &two.header);
        }
        void operator()(const DAEN& one, DAEN& two) override {
            two = one;
            ApplyAttributes(change, kAttrAll, &two.header);
        }
        void operator()(const S_WORD& one, S_WORD& two) override {
            two = one;
            ApplyAttributes(change, kAttrThree, &two.header);
        }
    } copies(change);
    return VisitTwins(copies) == 1;
}

// The changed copies are made first; only then does the selection leave
// the drawing and the copies take its place, as one undo step.
int CAttrChangeCommand::ApplyToRange(const ATTR_CHANGE& change) {
    // An update that arrives before a range is selected, or with nothing in the buffer, is refused
    // with 0.
    if (g_state.step != kStepRangeParameters || ExistData() != 1) return 0;
    // Failing here costs nothing: the drawing is untouched, and the selection and the step remain,
    // so the update can be sent again.
    if (!ChangeSingleFigures(change)) {
        RefuseBeep();
        return 1;
    }
    ChangeElements(change);
    PrtSelectedData1(2);
    PrtWrkList1(CDraw::BkColor);
    // The removal must follow the rule the selection was made by, or other figures would leave the
    // drawing than those copied into block 2.
    if (g_state.inside) {
        RemoveInsideRect2(&g_state.corner1, &g_state.corner2);
    } else {
        RemoveInsideRect(&g_state.corner1, &g_state.corner2);
    }
    if (SaveDataToList() == 1) {
        // The changed figures open the step and the originals follow, in
        // the order the history has always held them.
        CUndoStep changed;
        changed.AddBlock(CUndoStep::kMakes, 2);
        changed.Open();
        // The second object continues the step opened above instead of starting its own, so a
        // single undo covers both blocks.
        CUndoStep originals = CUndoStep::Continuing();
        originals.AddBlock(CUndoStep::kReplaces, 1);
        originals.Commit();
    }
    PrtWrkList2(static_cast<unsigned long>(-1));
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = kStepCorner1;
    // The blocks are emptied last, since the undo step and the drawing of block 2 still read them.
    // The command stays ready for another window.
    ClearBuffer();
    return 1;
}

// ---- One figure at a time ----

// The held figures' pick marks: 1 shows, 2 takes away.
void CAttrChangeCommand::MarkHeld(int mode) {
    if (HeldFigures() <= 0) return;
    CClientDC dc(DrawingWindow());
    HeldMarks(&dc, mode);
}

// The figures under the cursor held as record 0 of their kinds in block 1:
// a point, a line (else a circle, else an ellipse) and a text.
int CAttrChangeCommand::HoverFigure() {
    // The old marks are taken off while the old figures are still held; after ClearBuffer there
    // would be nothing left to find them by.
    MarkHeld(2);
    ClearBuffer();
    RewindCursors();
    const POINT at{cursor_x_, cursor_y_};
    CZemInfo zem;
    PTDT point{};
    if (GetNearPoint(at, &point) == 1 && AttrEditable(point.header.group, point.header.layer)) {
        // The search gives display coordinates, but block 1 holds base coordinates; HeldMarks
        // converts back when it draws.
        zem.DspToBasPoint(&point, &data.ptdt[0]);
        data.pos.count[0] = 1;
    }
    LINE line{};
    CIRL circle{};
    DAEN ellipse{};
    auto editable = [](const H_FIG& h) { return AttrEditable(h.group, h.layer); };
    // A near line that is not editable does not end the chain: with a locked line and an editable
    // circle under the cursor, the circle is held. At most three figures are held at once, a
    // point, one of these and a text.
    if (GetNearLine(at, &line) == 1 && editable(line.header)) {
        zem.DspToBasLine(&line, &data.line[0]);
        data.pos.count[1] = 1;
    } else if (GetNearCircle(at, &circle) == 1 && editable(circle.header)) {
        zem.DspToBasCircle(&circle, &data.cirl[0]);
        data.pos.count[2] = 1;
    } else if (GetNearEllipse(at, &ellipse) == 1 && editable(ellipse.header)) {
        zem.DspToBasEllipse(&ellipse, &data.daen[0]);
        data.pos.count[3] = 1;
    }
    S_WORD word{};
    if (GetNearWord(at, &word) == 1 && AttrEditable(word.header.group, word.header.layer)) {
        zem.DspToBasWord(&word, &data.word[0]);
        data.pos.count[4] = 1;
    }
    if (HeldFigures() == 0) return 0;
    MarkHeld(1);
    RecordMemoryFile();
    return 1;
}

// A click changes the held figures in place with the kept attributes, as
// one undo step. A figure that cannot be written back is drawn again as
// stored and the click beeps: the screen never shows a change the drawing
// does not hold.
void CAttrChangeCommand::ApplyToFigure() {
    if (HeldFigures() <= 0) return;
    // The marks go before the figures change, while the held data still matches what was marked.
    MarkHeld(2);
    AttrClickStep step;
    bool failed = false;
    // With no attribute chosen the figures stay as they are and no step is
    // recorded.
    const ATTR_CHANGE& c = g_kept;
    // Before the first decide record g_kept is all zero, so a click changes no figure.
    const bool chosen = c.change_group == 1 || c.change_layer == 1 || c.change_colour == 1 ||
                        c.change_line_kind == 1 || c.change_line_width == 1;
    for (int kind = 0; chosen && kind < kFigureKinds; ++kind) {
        if (data.pos.count[kind] != 1) continue;
        // A failure does not stop the loop: the other held kinds are still changed, and all of
        // them share the one step that Finish closes.
        if (!ChangeHeldFigure(*this, kind, g_kept, &step)) failed = true;
    }
    step.Finish(*this);
    // The display list and the window show the drawing as it now stands.
    GetDataFromList();
    CDrawData::Redraw();
    if (failed) RefuseBeep();
    // Nothing is held after a click, so a second click without a mouse move in between returns at
    // the top.
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
}
