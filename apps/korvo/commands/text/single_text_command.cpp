// The single-line text: the decided text built in the work buffer, its
// drag with the fixes, the rotation and the base points of the menu, and
// one committed copy with its undo step per click.
#include "text/single_text_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/drag_questions.h"
#include "shared/placement_drag.h"
#include "text/single_text_command_register.h"
#include "text/single_text_dlg.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr int kTextKind = 4;
constexpr int kBlockTwo = kWorkHalfPage;  // block 2's first text

// Start sets all of this back. Cancel leaves `decided` and `parameters`, so a click after a cancel
// still counts as having a text.
struct SingleTextState {
    int step = CSingleTextCommand::kStepParameters;
    int fix = 0;
    bool freehand = false;
    DPT centre{};      // the freehand rotation's centre, base coordinates
    DPT fixed{};       // the point whose x or y the drag keeps
    LINE reference{};  // the line the drag runs along, base coordinates
    LINE rubber{};     // the freehand rotation's line, window coordinates
    // Set once a decide was taken since the start: the text exists.
    bool decided = false;
    B_WORD parameters{};
};
SingleTextState g_state;

TextCommandHooks g_hooks;
// The text's drag image while it follows the cursor.
CFeedback g_shown;

void TakeDragImageOff() {
    g_shown.TakeFigureOff(CFeedback::kDragImage);
    CZemInfo::f_dsp.repainted = 1;
}

// The freehand rotation's line, in the set with the drag image.
constexpr int kRotationLine = 1;

void TakeRotationLineOff() {
    g_shown.TakeFigureOff(kRotationLine);
    g_state.rubber = LINE{};
}

bool Dragging() { return CZemInfo::ms.state == 1; }

void ShowDialog(int show) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(show);
}

// The counts, cursors and page buffers of the work buffer zeroed; the
// current command stays.
void ClearWorkPages() {
    // Two steps, because `mode` must survive: `pos` is cleared by itself, the rest from `ptdt` to
    // the end of the structure. A member placed behind `ptdt` is cleared with it.
    CWorkList::data.pos = POS{};
    std::memset(&CWorkList::data.ptdt, 0, sizeof CWorkList::data - offsetof(WRK_LST, ptdt));
}

// The first font of the drawing's table named `name`; 0 when none is.
int16_t FontNumber(const char* name, size_t bytes) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    // The loop stops at the table's capacity even when the drawing's head claims more fonts. The
    // result 0 is also the first font's number, so an unknown name takes that font.
    for (int i = 0; i < t->head.fonts && i < CZemInfo::TableCapacity(2); ++i) {
        const size_t n = std::min(bytes, sizeof t->font[i].name);
        if (std::strncmp(t->font[i].name, name, n) == 0) return static_cast<int16_t>(i);
    }
    return 0;
}

// A line that gives a direction: finite ends apart.
bool HasDirection(const LINE& l) {
    const double dx = l.x2 - l.x1;
    const double dy = l.y2 - l.y1;
    return std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0);
}

DPT Truncated(DPT p) { return DPT{std::trunc(p.x), std::trunc(p.y)}; }

}  // namespace

TextCommandHooks& SingleTextHooks() { return g_hooks; }
CFeedback& CSingleTextCommand::Feedback() { return g_shown; }
void ResetSingleTextHooks() { g_hooks = TextCommandHooks{}; }

int CSingleTextCommand::Step() { return g_state.step; }
int CSingleTextCommand::Fix() { return g_state.fix; }
bool CSingleTextCommand::Freehand() { return g_state.freehand; }
const B_WORD& CSingleTextCommand::Parameters() { return g_state.parameters; }

// The box is built upright, with y growing upwards; `angle` is only checked here and reaches the
// text through the drag, which turns it by Rotation(). The corners go clockwise: corner 1 is the
// top left of a horizontal text but the top right of a vertical one, whose corner 4 is the top
// left.
bool CSingleTextCommand::BuildRecord(const B_WORD& p, const H_WRD& pen, const DPT& corner1, S_WORD* out) {
    const double height = p.height;
    const double width = p.width;
    const double spacing = p.spacing;
    const double angle = p.angle;
    if (!std::isfinite(height) || !std::isfinite(width) || !std::isfinite(spacing) || !std::isfinite(angle)) {
        return false;
    }
    S_WORD w{};
    w.header.flags = p.flag;
    w.header.group = pen.group;
    w.header.layer = pen.layer;
    w.header.colour = p.colour;
    w.header.font = FontNumber(p.font, sizeof p.font);
    w.height = height;
    w.width = width;
    w.spacing = spacing;
    std::memcpy(w.text, p.text, sizeof w.text);
    w.text[sizeof w.text - 1] = '\0';
    const auto* text = reinterpret_cast<const unsigned char*>(w.text);
    const int32_t n = str_length(text);
    const double cells = str_blkno(text);
    const double x = corner1.x;
    const double y = corner1.y;
    w.c1 = corner1;
    if ((p.flag & kWordVertical) != 0) {
        const double length = cells * height + (n - 1) * spacing;
        w.c2 = DPT{x, y - length};
        w.c3 = DPT{x - width, y - length};
        w.c4 = DPT{x - width, y};
    } else {
        // Spacing lies between characters, so n characters have n - 1 gaps: 4 characters of one
        // cell each, 3 wide and 1 apart, give 4 * 3 + 3 * 1 = 15.
        const double length = cells * width + (n - 1) * spacing;
        w.c2 = DPT{x + length, y};
        w.c3 = DPT{x + length, y - height};
        w.c4 = DPT{x, y - height};
    }
    *out = w;
    return true;
}

// ---- The contract ----

int CSingleTextCommand::Start(int id) {
    if (id != kCommand) return 0;
    // The old state goes before the dialog opens, so that a decide sent from it finds step, fixes
    // and buffer empty.
    ClearBuffer();
    g_state = SingleTextState{};
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    OpenDialog();
    return 1;
}

void CSingleTextCommand::OpenDialog() {
    if (g_hooks.open_dialog) g_hooks.open_dialog(kCommand);
}

int CSingleTextCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kReset:
        case kExclusion: return 1;
        case kApply:
        // The result of BuildText is not passed on: 1 tells that the code was taken, not that a
        // text was built.
        case kDecide: BuildText(*record); return 1;
        default: return 0;
    }
}

int CSingleTextCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        // HoverGuide returns while a text is dragged and Drag while none is, so a move does the
        // work of one of them.
        case WM_MOUSEMOVE:
            HoverGuide();
            Drag();
            return 1;
        case WM_LBUTTONDOWN: LeftButton(); return 1;
        case WM_RBUTTONDOWN: ShowMenu(); return 1;
        default: return 0;
    }
}

// ---- The text ----

int CSingleTextCommand::BuildText(const DDE_BUF& record) {
    if (record.length < 16 + static_cast<int>(sizeof(B_WORD))) return 0;
    B_WORD p;
    std::memcpy(&p, record.payload, sizeof p);
    p.font[sizeof p.font - 1] = '\0';
    p.text[sizeof p.text - 1] = '\0';
    const H_FIG pen = CPenSpec::hfig;
    const GROUP_REC* group = GroupRecord(pen.group);
    // Paper millimetres become the group's base millimetres: height 5 in a group of scale 0.5 is
    // stored as 10. A missing group record counts as scale 1.
    const double scale = group != nullptr ? static_cast<double>(group->scale_x) : 1.0;
    // A scale of 0 or one that is no number would put a text of undefined
    // size into the drawing.
    const double height = p.height / scale;
    const double width = p.width / scale;
    const double spacing = p.spacing / scale;
    const double radians = p.angle / 180 * kPi;
    H_WRD header{};
    header.group = pen.group;
    header.layer = pen.layer;
    B_WORD taken = p;
    taken.height = height;
    taken.width = width;
    taken.spacing = spacing;
    taken.angle = radians;
    S_WORD w;
    // The tests are written as !(x > 0) so that a value that is no number is refused along with
    // zero and negative ones. The refusals come before the first change of state, so a refused
    // record leaves a text already at the cursor as it is.
    if (!(scale > 0) || !std::isfinite(scale) || !(height > 0) || !(width > 0) ||
        !BuildRecord(taken, header, CZemInfo::ms.pt[2], &w)) {
        RefuseBeep();
        return 0;
    }
    if (Dragging()) TakeDragImageOff();
    g_state.parameters = taken;
    g_state.decided = true;
    ClearWorkPages();
    CWorkList::data.word[0] = w;
    CWorkList::data.pos.count[kTextKind] = 1;
    SaveWord();
    // A vertical text hangs from its top-left corner.
    CZemInfo::ms.pt[0] = (p.flag & kWordVertical) != 0 ? w.c4 : w.c1;
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    g_state.fix = 0;
    g_state.freehand = false;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// The text's angle less its group's: the drag turns the text by this.
double CSingleTextCommand::Rotation() {
    const double angle = g_state.parameters.angle;
    return angle - GroupAngle(GetSelectedGroup());
}

// The cursor held to the fix: the x or y of the fixed point, or its foot
// on the picked line, in whole pixels.
DPT CSingleTextCommand::Constrained(DPT window) {
    if (g_state.fix == 0) return window;
    // A line fix can reach the placing without a line: FixDrag clears it, and a rotation by hand
    // begun before one is picked ends in kStepPlace. The cursor then moves freely.
    if (g_state.fix == kFixLine && !HasDirection(g_state.reference)) return window;
    const DPT held = placement_drag::FixedTarget(window, g_state.fix, g_state.fixed, g_state.reference,
                                                 GetSelectedGroup());
    return Truncated(held);
}

void CSingleTextCommand::Drag() {
    if (!Dragging()) return;
    DPT at{static_cast<double>(x_), static_cast<double>(y_)};
    if (g_state.step == kStepPlace) at = Constrained(at);
    const int group = GetSelectedGroup();
    // During a rotation by hand the text stays at the centre and the cursor only gives the angle.
    // That angle is stored before Rotation() is read below, so the image shows this move and not
    // the one before.
    if (g_state.freehand) {
        g_state.parameters.angle = placement_drag::FreehandAngle(g_state.centre, group, x_, y_);
        at = ToWindow(g_state.centre, group);
        placement_drag::RotationLine(&g_state.rubber, g_state.centre, group, x_, y_, 16, false);
        g_shown.Drawn([](CDC* dc) { CDraw(dc).Line(&g_state.rubber); }, CFeedback::kBand, kRotationLine);
    }
    DragWrkList(&at, -1, -1, 1.0, 1.0, Rotation());
    g_shown.DragImageShown();
}

void CSingleTextCommand::HoverGuide() {
    if (Dragging()) return;
    MSG_NAVI navi{};
    navi.x = x_;
    navi.y = y_;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
    } else if (CZemInfo::ms.state == 0) {
        CNavigate::UnPrtMessage();
    }
}

// ---- Clicks ----

int CSingleTextCommand::LeftButton() {
    if (!g_state.decided) {
        RefuseBeep();
        ShowDialog(1);
        return 0;
    }
    if (g_state.step == kStepCopyBase) {
        PickBasePoint();
    } else {
        Click();
    }
    return 1;
}

void CSingleTextCommand::Click() {
    DPT at{static_cast<double>(x_), static_cast<double>(y_)};
    // While a line is to be picked the click is not snapped, and GetNearLine below takes the raw
    // cursor position. Otherwise a snap point replaces the click, which itself serves when Snap
    // returns -1.
    if (!(g_state.fix == kFixLine && g_state.step != kStepPlace)) {
        DPT snapped{};
        if (Snap(POINT{x_, y_}, &snapped) != -1) at = DPT{static_cast<double>(cutup(snapped.x)),
                                                          static_cast<double>(cutup(snapped.y))};
    }
    const int group = GetSelectedGroup();
    // This must come before the fix branches: a rotation by hand also runs in kStepReference, and
    // its click would otherwise place the text or set the fix. The click only settles the angle;
    // the text then follows the cursor again.
    if (g_state.freehand) {
        g_state.step = kStepPlace;
        g_state.freehand = false;
        TakeRotationLineOff();
        g_state.parameters.angle =
            placement_drag::FreehandAngle(g_state.centre, group, static_cast<int>(at.x), static_cast<int>(at.y));
        return;
    }
    if (g_state.fix == 0) {
        Place(at);
        return;
    }
    if (g_state.step == kStepReference && g_state.fix == kFixLine) {
        LINE near{};
        // With no line near the click the step stays kStepReference, so the next click tries
        // again.
        if (GetNearLine(POINT{x_, y_}, &near) != 1) return;
        LINE base{};
        CZemInfo zem;
        zem.DspToBasLine(&near, &base);
        // A line of no length gives no direction to run along.
        if (!HasDirection(base)) {
            RefuseBeep();
            return;
        }
        g_state.reference = base;
        placement_drag::ReferenceLine(g_state.reference, 1);
        g_state.step = kStepPlace;
        return;
    }
    if (g_state.step == kStepReference) {
        // Kept in base coordinates, so the point holds its place in the drawing when the view
        // changes.
        g_state.fixed = ToBase(at.x, at.y, group);
        g_state.step = kStepPlace;
        return;
    }
    Place(Constrained(at));
}

int CSingleTextCommand::Place(DPT at) {
    // Reached by a click after Cancel, which ends the drag but leaves `decided` set: the dialog
    // comes back and nothing is placed.
    if (!Dragging()) {
        ShowDialog(1);
        return 0;
    }
    // Dragged once more, since a snap or a fix can put the place away from the last cursor
    // position; the copy committed below must lie at `at`.
    DragWrkList(&at, -1, -1, 1.0, 1.0, Rotation());
    g_shown.DragImageShown();
    TakeDragImageOff();
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        TopWord();
        for (int32_t i = 0; i < CWorkList::data.pos.count[kTextKind] && i < kWorkHalfPage; ++i) {
            S_WORD shown;
            if (zem.BasToDspWord(&CWorkList::data.word[kBlockTwo + i], &shown) != 1) continue;
            shown = InCommittedColour(shown);
            draw.Word(&shown);
        }
    }
    if (SaveDataToList() != 1) {
        RefuseBeep();
    } else {
        // Only a stored copy gets an undo step, and block 2 is recorded before ClearData runs
        // below.
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    // Neither ms.state nor the fix is reset here, so the next copy is dragged under the same fix.
    g_state.step = kStepPlace;
    CZemInfo::f_dsp.repainted = 1;
    ClearData();
    return 1;
}

// ---- The menu ----

int CSingleTextCommand::SetAngle(unsigned id) {
    if (!Dragging()) {
        RefuseBeep();
        return 1;
    }
    const int group = GetSelectedGroup();
    // 562 takes a typed angle, 563 starts the rotation by hand. The dialog works in degrees and
    // the state in radians: 90 becomes 90 / 180 * pi, about 1.5708. A refused dialog or a value
    // that is not finite leaves the angle alone.
    if (id == 562) {
        if (g_state.freehand) TakeRotationLineOff();
        g_state.freehand = false;
        double degrees = g_state.parameters.angle * 180 / kPi;
        if (!g_hooks.ask_angle) {
            RefuseBeep();
            return 1;
        }
        if (g_hooks.ask_angle(&degrees) && std::isfinite(degrees)) g_state.parameters.angle = degrees / 180 * kPi;
        return 1;
    }
    g_state.step = kStepReference;
    g_state.freehand = true;
    const DPT cursor = Constrained(CZemInfo::ms.pt[2]);
    g_state.centre = ToBase(cursor.x, cursor.y, group);
    g_state.rubber = LINE{};  // none shown yet
    return 1;
}

int CSingleTextCommand::SetDragBase(unsigned id) {
    if (!Dragging()) {
        RefuseBeep();
        return 1;
    }
    if (id == 564) {
        int cell = 0;
        if (!g_hooks.ask_base) {
            RefuseBeep();
            return 1;
        }
        if (!g_hooks.ask_base(&cell) || cell < 0 || cell > 8) return 0;
        DPT a{}, b{};
        if (GetOutsideRect1(&a, &b) != 1) return 0;
        const double left = std::min(a.x, b.x);
        const double right = std::max(a.x, b.x);
        const double bottom = std::min(a.y, b.y);
        const double top = std::max(a.y, b.y);
        const double xs[3] = {left, (left + right) / 2, right};
        const double ys[3] = {top, (top + bottom) / 2, bottom};
        // Cells count in rows of three from the top left: cell 5 gives column 5 % 3 = 2 and row 5
        // / 3 = 1, the middle of the right side.
        CZemInfo::ms.pt[0] = DPT{xs[cell % 3], ys[cell / 3]};
        return 1;
    }
    // The copy stays where it was dragged, its marks and box on it.
    g_state.step = kStepCopyBase;
    // With state 0 mouse moves no longer shift the copy; the step sends the next left click to
    // PickBasePoint, which starts the drag again.
    CZemInfo::ms.state = 0;
    PrtSelectedData2(1);
    PrtRectWrkList2(4);
    return 1;
}

// A corner of the dragged copy, else the snap point, else the click, taken
// back through the drag's rotation onto the text as built.
void CSingleTextCommand::PickBasePoint() {
    const int group = GetSelectedGroup();
    TopWord();
    const int32_t held = CWorkList::data.pos.count[kTextKind];
    const int32_t texts = std::min<int32_t>(held, kWorkHalfPage);
    // The reach is compared in window coordinates, x and y apart, so a corner is hit within a
    // square around it. The first corner found wins over any snap point.
    const double reach = CDisplayList::R_CROSS;
    bool found = false;
    DPT base{};
    for (int32_t i = 0; i < texts && !found; ++i) {
        const S_WORD& w = CWorkList::data.word[kBlockTwo + i];
        const DPT corners[4] = {w.c1, w.c2, w.c3, w.c4};
        for (const DPT& c : corners) {
            const DPT shown = ToWindow(c, group);
            if (std::fabs(shown.x - x_) <= reach && std::fabs(shown.y - y_) <= reach) {
                base = c;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        DPT snapped{};
        if (Snap(POINT{x_, y_}, &snapped) != -1) {
            base = ToBase(snapped.x, snapped.y, group);
        } else {
            base = ToBase(x_, y_, group);
        }
    }
    // The picked point lies on the dragged copy, but ms.pt[0] must name a point of the text as
    // built. So it is turned back around the copy's corner 1 and shifted to that of block 1:
    // without a turn, block 1's corner (10, 10), the copy's (110, 60) and a picked (125, 60) give
    // (25, 10).
    const DPT one = CWorkList::data.word[0].c1;
    const DPT two = CWorkList::data.word[kBlockTwo].c1;
    const DPT back = PtRotate(-Rotation(), &two, &base);
    CZemInfo::ms.pt[0] = DPT{back.x + one.x - two.x, back.y + one.y - two.y};
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    PrtSelectedData2(2);
    PrtRectWrkList2(2);
    TakeDragImageOff();
}

int CSingleTextCommand::FixDrag(unsigned id) {
    if (!Dragging()) {
        RefuseBeep();
        return 1;
    }
    // This comes before ToggleFix, since the old fix decides whether a reference line is on the
    // screen.
    if (g_state.fix == kFixLine && g_state.step == kStepPlace) placement_drag::ReferenceLine(g_state.reference, 2);
    const int mode = id == 566 ? kFixX : id == 567 ? kFixY : kFixLine;
    // When ToggleFix returns true the next click must give the point or line; otherwise the step
    // stays. The line item forgets the line held so far in both cases.
    if (placement_drag::ToggleFix(&g_state.fix, mode)) g_state.step = kStepReference;
    if (mode == kFixLine) g_state.reference = LINE{};
    return 1;
}

void CSingleTextCommand::ShowMenu() {
    const bool live = Dragging();
    const unsigned checked = g_state.fix == kFixX ? 566 : g_state.fix == kFixY ? 567 : g_state.fix == kFixLine ? 568 : 0;
    // While dragging, the range passed is 1 to 0, which is empty and greys nothing; otherwise
    // items 562 to 568 are greyed, in the base point step too. A result of 0 or a missing hook
    // cancels the placing.
    if (!g_hooks.popup || g_hooks.popup(x_, y_, live ? 1u : 562u, live ? 0u : 568u, checked) == 0) Cancel();
}

int CSingleTextCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
            Cancel();
            OpenDialog();
            return 1;
        case 561: return Cancel();
        case 562:
        case 563: return SetAngle(id);
        case 564:
        case 565: return SetDragBase(id);
        case 566:
        case 567:
        case 568: return FixDrag(id);
        case 573: return 1;
        default: return CommonPopupItem(id, 569, false, g_hooks.start_command);
    }
}

// ---- Guide, repaint, reset and end ----

int CSingleTextCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = nullptr;
    // Later lines win over earlier ones: a rotation by hand shares kStepReference with the fixes,
    // so its guide is set last. `text` must hold 200 bytes and is left untouched when no case
    // fits.
    if (g_state.step == kStepParameters) guide = "パラメータを入力し「決定」を押してください。";
    if (g_state.step == kStepPlace) guide = "位置決めを行ってください。";
    if (g_state.step == kStepCopyBase) guide = "基準点を指定してください";
    if (g_state.step == kStepReference && g_state.fix != 0) guide = "基準位置を指定してください。";
    if (g_state.freehand) guide = "マウスを移動し任意の位置で左ボタンを押してください。";
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CSingleTextCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // These conditions match the states in which Click and SetDragBase put the line, marks and box
    // on the screen; the drag image is not drawn here.
    if (g_state.step == kStepPlace && g_state.fix == kFixLine && HasDirection(g_state.reference)) {
        placement_drag::ReferenceLine(dc, g_state.reference, 1);
    }
    if (g_state.step == kStepCopyBase) {
        PrtSelectedData2(dc, 1);
        PrtRectWrkList2(dc, 4);
    }
    return 1;
}

int CSingleTextCommand::Cancel() {
    ShowDialog(0);
    // Step, fix and ms.state tell what is on the screen, so everything is taken off before they
    // are reset further down. With nothing shown the tests all fail, and a cancel only hides the
    // dialog, resets the state and clears the buffer.
    if (g_state.freehand) {
        TakeRotationLineOff();
    }
    if (g_state.fix == kFixLine && g_state.step == kStepPlace && HasDirection(g_state.reference)) {
        placement_drag::ReferenceLine(g_state.reference, 2);
    }
    if (Dragging()) TakeDragImageOff();
    if (g_state.step == kStepCopyBase) {
        PrtSelectedData2(2);
        PrtRectWrkList2(2);
        TakeDragImageOff();
    }
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    g_state.fix = 0;
    g_state.freehand = false;
    g_state.reference = LINE{};
    g_state.rubber = LINE{};
    ClearBuffer();
    return 1;
}

int CSingleTextCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CSingleTextCommand::HideDialog() {
    ShowDialog(0);
    return 1;
}

// Binds the command to its dialogs and menu. Until this runs, or after ResetSingleTextHooks,
// opening or showing the dialog does nothing, and the items that ask for an angle or a base cell
// only beep.
void InstallSingleTextHooks() {
    TextCommandHooks& hooks = SingleTextHooks();
    hooks.open_dialog = [](int command) { OpenTextDialog<CSingleTextDlg>(command); };
    hooks.show_dialog = [](int show) { CSingleTextDlg::Instance(CSingleTextCommand::kCommand).ShowDialog(show); };
    hooks.popup = [](int x, int y, unsigned first_greyed, unsigned last_greyed, unsigned checked) {
        return TrackCommandPopup(CSingleTextCommand::kMenu, x, y, [&](CMenu& popup) {
            for (unsigned item = first_greyed; item <= last_greyed; ++item) popup.EnableMenuItem(item, MF_GRAYED);
            if (checked != 0) popup.CheckMenuItem(checked, MF_CHECKED);
        });
    };
    hooks.start_command = StartInterruptCommand;
    hooks.ask_angle = AskRotationAngle;
    hooks.ask_base = AskDragBaseCell;
}
