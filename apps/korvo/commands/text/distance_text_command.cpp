// The distance and on-line texts: the two points of the line, the box that
// follows the mouse along it and the text committed with its undo step.
#include "text/distance_text_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "text/distance_text_command_register.h"
#include "text/single_text_dlg.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// Index into pos.count under which Place announces its one text.
constexpr int kTextKind = 4;

// Everything the command remembers between messages. Start replaces it as a whole, while Cancel
// resets only the step, the line and the display flags, so the decided parameters outlive a
// cancel.
struct DistanceTextState {
    int step = CDistanceTextCommand::kStepParameters;
    int command = CDistanceTextCommand::kDistance;
    bool decided = false;
    // As decided: the sizes are paper millimetres until the start point
    // gives them a group.
    B_WORD typed{};
    // The sizes in base millimetres of the line's group.
    double height = 0;
    // Width of one character, not of the whole text: Slide multiplies it by the text's length.
    double width = 0;
    LINE line{};       // the measured line, base coordinates of its group
    S_WORD box{};      // the box last shown, window coordinates
    bool box_shown = false;
    bool line_marked = false;  // the line shown selected after a repaint
};
DistanceTextState g_state;

TextCommandHooks g_hooks;

// An empty hook makes this do nothing, so the command also runs without a dialog.
void ShowDialog(int show) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(show);
}

void OpenDialog() {
    if (g_hooks.open_dialog) g_hooks.open_dialog(g_state.command);
}

// Resets pos and then zeroes every byte from ptdt to the end of the record. What is cleared
// depends on the order of the members in WRK_LST, so moving one across ptdt changes the result.
void ClearWorkPages() {
    CWorkList::data.pos = POS{};
    std::memset(&CWorkList::data.ptdt, 0, sizeof CWorkList::data - offsetof(WRK_LST, ptdt));
}

// Index of the first font in the table whose name matches, compared over no more bytes than either
// name field holds. A missing table and an unknown name both give 0, so the caller cannot tell
// them from a match on the first font.
int16_t FontNumber(const char* name, size_t bytes) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    for (int i = 0; i < t->head.fonts && i < CZemInfo::TableCapacity(2); ++i) {
        const size_t n = std::min(bytes, sizeof t->font[i].name);
        if (std::strncmp(t->font[i].name, name, n) == 0) return static_cast<int16_t>(i);
    }
    return 0;
}

// The rubber line and the text's box, inverted.
CFeedback g_shown;

// The four edges of a box in window coordinates.
void ShowBox(const S_WORD& box) {
    const DPT c[4] = {box.c1, box.c2, box.c3, box.c4};
    g_shown.Box(c, box.header.colour);
}

void ShowLine(const LINE& base) { g_shown.Line(ToWindow(base)); }

// Draws on the drawing window outside a repaint. It reads g_state.line, so it has to run before
// that line is cleared.
void MarkLine(int mode) {
    CClientDC dc(DrawingWindow());
    LINE shown = ToWindow(g_state.line);
    CDraw(&dc).SelectedLine(mode, &shown);
}

// The offset must be in the same coordinates as the corners: window for the box being tracked,
// base for the text being placed.
void Shift(S_WORD* w, const DPT& by) {
    DPT* corners[4] = {&w->c1, &w->c2, &w->c3, &w->c4};
    for (DPT* c : corners) *c = DPT{c->x + by.x, c->y + by.y};
}

}  // namespace

TextCommandHooks& DistanceTextHooks() { return g_hooks; }
void ResetDistanceTextHooks() { g_hooks = TextCommandHooks{}; }

CFeedback& CDistanceTextCommand::Feedback() { return g_shown; }
int CDistanceTextCommand::Step() { return g_state.step; }
const LINE& CDistanceTextCommand::MeasuredLine() { return g_state.line; }
const S_WORD& CDistanceTextCommand::ShownBox() { return g_state.box; }

// ---- The contract ----

int CDistanceTextCommand::Start(int id) {
    // An unknown id is turned away before anything is touched, so the state of a running command
    // survives it.
    if (id != kDistance && id != kOnLine) return 0;
    ClearBuffer();
    g_state = DistanceTextState{};
    g_state.command = id;
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    OpenDialog();
    return 1;
}

// A result of 1 says that the code was recognised, not that the parameters were accepted: the
// result of TakeParameters is dropped.
int CDistanceTextCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kReset:
        case kExclusion: return 1;
        case kApply:
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

int CDistanceTextCommand::OnMouse(int message, unsigned flags, int x, int y) {
    // Stored before the dispatch because PickedPoint, TrackRubberLine, PositionedText and Slide
    // all read the mouse position from these members.
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepParameters || g_state.step == kStepStart) HoverGuide();
            if (g_state.step == kStepEnd) TrackRubberLine();
            if (g_state.step == kStepPlace) TrackTextBox();
            return 1;
        case WM_LBUTTONDOWN: LeftButton(); return 1;
        case WM_RBUTTONDOWN:
            // The signs come off before the menu opens, since the menu may lead to Cancel, which
            // removes them only in the first two steps.
            TakeSignsOff(false);
            ShowMenu();
            return 1;
        default: return 0;
    }
}

// Checks the whole record before writing any state, so a refused one leaves the earlier parameters
// and the current step as they were.
int CDistanceTextCommand::TakeParameters(const DDE_BUF& record) {
    if (record.length < 16 + static_cast<int>(sizeof(B_WORD))) return 0;
    B_WORD p;
    std::memcpy(&p, record.payload, sizeof p);
    // The payload is copied as raw bytes and may lack terminators; the font comparison and the
    // text copies later on rely on them.
    p.font[sizeof p.font - 1] = '\0';
    p.text[sizeof p.text - 1] = '\0';
    const double height = p.height;
    const double width = p.width;
    // Written as !(x > 0) so that NaN is refused together with zero and negative sizes; infinity
    // needs the separate test.
    if (!(height > 0) || !(width > 0) || !std::isfinite(height) || !std::isfinite(width)) return 0;
    g_state.typed = p;
    g_state.decided = true;
    g_state.step = kStepStart;
    ClearWorkPages();
    return 1;
}

// ---- The two points ----

int CDistanceTextCommand::LeftButton() {
    // Without decided parameters a click only beeps and brings the dialog back with the typed
    // values emptied; no point is taken.
    if (!g_state.decided) {
        RefuseBeep();
        g_state.typed = B_WORD{};
        OpenDialog();
        return 0;
    }
    TakeSignsOff(false);
    switch (g_state.step) {
        case 2: PickStart(); return 1;
        case 3: PickEnd(); return 1;
        case 6: Place(); return 1;
        default: return 0;
    }
}

// The click snapped (window coordinates); *group the snapped figure's, or
// the current pen's when nothing snaps.
DPT CDistanceTextCommand::PickedPoint(int* group) {
    DPT snapped{};
    const int g = Snap(POINT{x_, y_}, &snapped);
    if (g == -1) {
        *group = CPenSpec::hfig.group;
        return DPT{static_cast<double>(x_), static_cast<double>(y_)};
    }
    *group = g;
    return snapped;
}

// Fixes the group for the whole text: the end point, the sizes and the final corners are all
// expressed in the start point's group. A refused click leaves the step unchanged, so the user can
// click another start.
void CDistanceTextCommand::PickStart() {
    int group = 0;
    const DPT at = PickedPoint(&group);
    const GROUP_REC* record = GroupRecord(group);
    const double scale = record != nullptr ? static_cast<double>(record->scale_x) : 1.0;
    // Paper millimetres divided by the group's scale give base millimetres: a typed height of 5 in
    // a group of scale 2 becomes 2.5. The quotient is used only after the checks below, which also
    // catch a scale of 0.
    const double height = g_state.typed.height / scale;
    const double width = g_state.typed.width / scale;
    // A group of scale 0, or one that is no number, gives the text no size.
    if (record == nullptr || !(scale > 0) || !std::isfinite(scale) || !(height > 0) || !(width > 0) ||
        !std::isfinite(height) || !std::isfinite(width)) {
        RefuseBeep();
        return;
    }
    g_state.height = height;
    g_state.width = width;
    const DPT base = ToBase(at.x, at.y, group);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    LINE l{};
    l.header.group = static_cast<int16_t>(group);
    // Both ends start on the picked point, so the line has no length until the mouse moves.
    SetStart(&l, base);
    SetEnd(&l, base);
    g_state.line = l;
    CWorkList::data.line[0] = l;
    g_state.step = kStepEnd;
    // From here until Place or Cancel the state stays 1, which HoverGuide passes on to the
    // navigation signs.
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
}

void CDistanceTextCommand::TrackRubberLine() {
    // The old line is inverted on the screen, so it has to come off before the end point changes
    // and the new one is drawn.
    g_shown.TakeOff(CFeedback::kBand);
    HoverGuide();
    CZemInfo::f_dsp.repainted = 0;
    // The rubber line follows the bare mouse position, while PickEnd snaps; the final end may
    // therefore differ from the one last shown.
    SetEnd(&g_state.line, ToBase(x_, y_, g_state.line.header.group));
    CWorkList::data.line[0] = g_state.line;
    ShowLine(g_state.line);
}

void CDistanceTextCommand::PickEnd() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    int group = 0;
    const DPT at = PickedPoint(&group);
    // The end is kept in the start point's group, where the text goes.
    const DPT end = ToBase(at.x, at.y, g_state.line.header.group);
    const DPT start = StartOf(g_state.line);
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // An end on the start gives no direction to write along.
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) {
        RefuseBeep();
        // Folds the line back onto its start and keeps the step, so the next click is again taken
        // as the end point.
        SetEnd(&g_state.line, start);
        return;
    }
    SetEnd(&g_state.line, end);
    // Length and angle are set only here, once the end is final: from (0, 0) to (3, 4) they are 5
    // and about 0.927 radians. PositionedText prints the length, Slide tests it and Place uses the
    // angle as the reading direction.
    g_state.line.length = std::sqrt(dx * dx + dy * dy);
    g_state.line.angle = std::atan2(dy, dx);
    CWorkList::data.line[0] = g_state.line;
    g_state.step = kStepPlace;
}

// ---- The text along the line ----

// The text at the mouse: centred on the line on the mouse's side, its
// corners in window coordinates, sizes in base millimetres of the line's
// group. False when the line's group cannot be shown.
bool CDistanceTextCommand::PositionedText(S_WORD* shown) {
    S_WORD w{};
    w.header.group = g_state.line.header.group;
    w.header.colour = g_state.typed.colour;
    w.header.font = FontNumber(g_state.typed.font, sizeof g_state.typed.font);
    w.height = g_state.height;
    w.width = g_state.width;
    // The distance text is made from the measured length in the format of msr_pos; the on-line
    // text is the typed one. Either way the result is cut to fit w.text and terminated.
    if (g_state.command == kDistance) {
        char number[64] = {};
        set_sform(CZemInfo::msr_pos, number, g_state.line.length);
        std::snprintf(w.text, sizeof w.text, "%s", number);
    } else {
        std::memcpy(w.text, g_state.typed.text, sizeof w.text);
        w.text[sizeof w.text - 1] = '\0';
    }
    CStreetList grids;
    // A copy goes in by pointer, so the measured line in g_state stays as picked whatever the call
    // does to it.
    LINE line = g_state.line;
    // On failure *shown is left unwritten, so callers may read it only after a true result.
    if (grids.GetWordPosition(POINT{x_, y_}, &w, &line) != 1) return false;
    *shown = w;
    return true;
}

// How far the text slides along a line longer than its width: from the
// line's middle to the mouse's foot on it, once the foot is further than
// half the text's length; base coordinates.
DPT CDistanceTextCommand::Slide() {
    const LINE& l = g_state.line;
    const double width = g_state.width;
    // A line no longer than one character's width never lets the text slide; the negated form also
    // covers a length that is NaN.
    if (!(l.length > width)) return DPT{0, 0};
    const DPT mid{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
    const DPT at = ToBase(x_, y_, l.header.group);
    LINE foot{};
    // The second point of the result is taken as the foot of the perpendicular from the mouse onto
    // the line.
    GetVerticalLine(&at, &l, &foot);
    const DPT by{foot.x2 - mid.x, foot.y2 - mid.y};
    const double d = std::hypot(by.x, by.y);
    char text[kTextBytes] = {};
    // The same text as in PositionedText has to be built here, or the half length would be
    // measured on something other than what is shown.
    if (g_state.command == kDistance) {
        set_sform(CZemInfo::msr_pos, text, l.length);
    } else {
        std::memcpy(text, g_state.typed.text, sizeof text - 1);
    }
    const int32_t n = str_length(reinterpret_cast<const unsigned char*>(text));
    // With 5 as the length and a width of 3 the half length is 7.5: a foot 7 from the middle
    // leaves the text centred, one at 8 moves it by the full 8. The offset is not reduced by the
    // half length, so the text jumps when the limit is passed.
    if (!std::isfinite(d) || !(n * width / 2 < d)) return DPT{0, 0};
    return by;
}

void CDistanceTextCommand::TrackTextBox() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    S_WORD shown;
    if (!PositionedText(&shown)) {
        // With no position for the text, the old box is already off and nothing replaces it until
        // a later move succeeds.
        g_state.box_shown = false;
        return;
    }
    const DPT by = Slide();
    if (by.x != 0 || by.y != 0) {
        const int group = g_state.line.header.group;
        const DPT mid{(g_state.line.x1 + g_state.line.x2) / 2, (g_state.line.y1 + g_state.line.y2) / 2};
        // Slide answers in base coordinates but the box is in window coordinates. Converting the
        // middle and the moved middle and subtracting leaves the offset alone, without the
        // window's origin.
        const DPT a = ToWindow(mid, group);
        const DPT b = ToWindow(DPT{mid.x + by.x, mid.y + by.y}, group);
        Shift(&shown, DPT{b.x - a.x, b.y - a.y});
    }
    g_state.box = shown;
    g_state.box_shown = true;
    ShowBox(g_state.box);
}

// Works the position out afresh from the click instead of using the last box shown. Refusals up to
// the final finite check return early and keep the line and the step, so another click can try
// again; after that point the command goes back to the start point whether or not the save
// succeeds.
void CDistanceTextCommand::Place() {
    g_shown.TakeOff(CFeedback::kBand);
    g_state.box_shown = false;
    CZemInfo::f_dsp.repainted = 1;
    S_WORD shown;
    if (!PositionedText(&shown)) {
        RefuseBeep();
        return;
    }
    const int group = g_state.line.header.group;
    // PositionedText leaves the sizes in base millimetres, while DspToBasWord is given a word in
    // display terms, so they are brought to the window's rates first.
    shown.height *= CZemInfo::yRate[group];
    shown.width *= CZemInfo::xRate[group];
    S_WORD w;
    CZemInfo zem;
    if (zem.DspToBasWord(&shown, &w) != 1) {
        RefuseBeep();
        return;
    }
    // The corners are in base coordinates by now, so the slide is added as it is, unlike in
    // TrackTextBox.
    Shift(&w, Slide());
    // The text reads from the start point towards the end point.
    const double a = std::atan2(w.c2.y - w.c1.y, w.c2.x - w.c1.x);
    const double b = g_state.line.angle;
    // Cosine and sine are compared because angles of pi and -pi are the same direction but differ
    // as numbers. For a line drawn right to left (angle pi) and corners running left to right
    // (angle 0) the cosines differ by 2, so opposite corners change places and the text is turned
    // by half a turn.
    if (std::fabs(std::cos(a) - std::cos(b)) > 0.001 || std::fabs(std::sin(a) - std::sin(b)) > 0.001) {
        std::swap(w.c1, w.c3);
        std::swap(w.c2, w.c4);
    }
    // Taken again from the corners, since the exchange above may have reversed them.
    w.angle = std::atan2(w.c2.y - w.c1.y, w.c2.x - w.c1.x);
    w.header.flags = 0;
    w.header.layer = 0;
    w.spacing = 0;
    if (!std::isfinite(w.angle) || !std::isfinite(w.c1.x) || !std::isfinite(w.c3.y)) {
        RefuseBeep();
        return;
    }
    // Empties the pages of the picked line first, so that the text is the only thing announced
    // when the save runs.
    ClearWorkPages();
    CWorkList::data.word[0] = w;
    CWorkList::data.pos.count[kTextKind] = 1;
    RecordMemoryFile();
    Copy1blkTo2blk();
    const bool saved = SaveDataToList() == 1;
    if (saved) {
        // The undo step is made only after a successful save, so a failed one leaves no step
        // behind.
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
        CClientDC dc(DrawingWindow());
        S_WORD placed;
        if (zem.BasToDspWord(&w, &placed) == 1) {
            placed = InCommittedColour(placed);
            CDraw(&dc).Word(&placed);
        }
    } else {
        RefuseBeep();
    }
    // Has to come before the line is reset below, because MarkLine draws from it.
    if (g_state.line_marked) MarkLine(2);
    g_state.line_marked = false;
    // The decided parameters and sizes typed stay in force, so the next click starts another text
    // without the dialog.
    g_state.step = kStepStart;
    CZemInfo::ms.state = 0;
    g_state.line = LINE{};
    ClearWorkPages();
}

// Clears the repainted flag after drawing the signs; the picking and placing methods set it to 1
// again.
void CDistanceTextCommand::HoverGuide() {
    NavigationSigns(x_, y_, false, CZemInfo::ms.state == 1);
    CZemInfo::f_dsp.repainted = 0;
}

// ---- Menu, guide, repaint, reset and end ----

void CDistanceTextCommand::ShowMenu() {
    // A missing popup hook or a menu result of 0 cancels the command.
    if (!g_hooks.popup || g_hooks.popup(x_, y_, 1, 0, 0) == 0) Cancel();
}

int CDistanceTextCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
            Cancel();
            // Cancel keeps the decided parameters, so this item drops them itself before the
            // dialog opens for new ones.
            g_state.decided = false;
            g_state.typed = B_WORD{};
            OpenDialog();
            return 1;
        case 561: return Cancel();
        default: return CommonPopupItem(id, 562, false, g_hooks.start_command);
    }
}

int CDistanceTextCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = nullptr;
    switch (g_state.step) {
        case 1: guide = "パラメータを入力し「決定」を押してください。"; break;
        case 2: guide = "始点を左クリックで選択して下さい。"; break;
        case 3: guide = "終点を左クリックで選択して下さい。"; break;
        case 6: guide = "マウスカーソルを移動し左クリックで文字を配置して下さい。"; break;
        default: break;
    }
    // The caller's buffer must hold 200 bytes. In a step without a guide the buffer is left
    // untouched.
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CDistanceTextCommand::Redraw(CDC* dc) {
    // Only the placing step has something to draw again. The parameter step answers 0, the others
    // 1, and so does a null dc while placing.
    if (g_state.step != kStepPlace || dc == nullptr) return g_state.step == kStepParameters ? 0 : 1;
    // The repaint took the box off; the picked line shows selected until
    // the text is placed.
    g_state.box_shown = false;
    LINE shown = ToWindow(g_state.line);
    CDraw(dc).SelectedLine(1, &shown);
    // Remembered so that Place or Cancel calls MarkLine(2) exactly when the line has been marked.
    g_state.line_marked = true;
    return 1;
}

// Goes back to the parameter step from any other. The feedback and the marked line come off while
// the state still describes them; only then are the line and the flags reset.
int CDistanceTextCommand::Cancel() {
    ShowDialog(0);
    g_shown.TakeOff();
    if (g_state.line_marked) MarkLine(2);
    // Tests the step before it is overwritten below.
    if (g_state.step == kStepParameters || g_state.step == kStepStart) TakeSignsOff(false);
    g_state.step = kStepParameters;
    g_state.line = LINE{};
    g_state.box_shown = false;
    g_state.line_marked = false;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
    return 1;
}

int CDistanceTextCommand::Release() {
    // Cancel runs first so that the drawing and the work buffer are cleared before the command
    // ends.
    Cancel();
    EndCommand(false);
    return 1;
}

int CDistanceTextCommand::HideDialog() {
    ShowDialog(0);
    return 1;
}

// Connects the command to the real dialog and popup menu. ResetDistanceTextHooks replaces the
// whole set, so this has to run again afterwards to restore them.
void InstallDistanceTextHooks() {
    TextCommandHooks& hooks = DistanceTextHooks();
    hooks.open_dialog = [](int command) { OpenTextDialog<CSingleTextDlg>(command); };
    hooks.show_dialog = [](int show) { CSingleTextDlg::Instance(CDistanceTextCommand::kDistance).ShowDialog(show); };
    hooks.popup = [](int x, int y, unsigned, unsigned, unsigned) {
        return TrackCommandPopup(CDistanceTextCommand::kMenu, x, y);
    };
    hooks.start_command = StartInterruptCommand;
}
