// The chamfer and fillet command (261, 265).
#include "edit/chamfer_command.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/fillet.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;
using namespace corner_figures;

namespace {

// Index of the lines in the work buffer's pos.count, which holds how many are picked.
constexpr int kLineKind = 1;
using korvo_math::kPi;
// Two lines whose directions differ by no more than this (or by a half
// turn within it) have no corner.
constexpr double kParallel = 0.001;
// Base millimetres. KeepSide treats a crossing this near an end as lying on it, and ChamferLines
// accepts an end this near the crossing as the corner.
constexpr double kAtCorner = 0.1;

// Start replaces the whole struct, so a newly started command has no size until OnCommand accepts
// a record.
struct ChamferState {
    int step = CChamferCommand::kStepLines;
    int variant = CChamferCommand::kFillet;
    double size[4] = {};  // the dialog's record; the size is the fourth
    // Window points of the picks; MakeCornerAndRun converts them to base coordinates to decide
    // which side of the crossing each line keeps.
    POINT click[2] = {};
    bool hovering = false;
    LINE hovered{};  // base millimetres
};
ChamferState g_state;

ChamferHooks g_hooks;

// The comparison is also false for NaN, so such a size counts as not set.
bool SizeSet() { return g_state.size[3] > 0; }

int PickedLines() { return CWorkList::data.pos.count[kLineKind]; }

// The ids come from block 1 of the work buffer, two at most, so they are gone once the picks are
// cleared.
std::vector<int32_t> PickedIds() {
    std::vector<int32_t> ids;
    for (int i = 0; i < PickedLines() && i < 2; ++i) {
        const int32_t id = CWorkList::data.line[i].header.id;
        ids.push_back(id);
    }
    return ids;
}

// Takes the mark off the hovered line unless that line is already picked. It looks at the picks,
// so it has to run before they are cleared.
void ForgetHover() {
    if (g_state.hovering) {
        bool picked = false;
        for (int32_t id : PickedIds()) picked = picked || id == g_state.hovered.header.id;
        if (!picked) MarkLine(2, g_state.hovered);
    }
    g_state.hovering = false;
    g_state.hovered = LINE{};
}

// Directions of two lines differ by a turn other than none or a half.
bool Cornered(const LINE& a, const LINE& b) {
    const double da = std::atan2(a.y2 - a.y1, a.x2 - a.x1);
    const double db = std::atan2(b.y2 - b.y1, b.x2 - b.x1);
    // Each angle lies between -pi and pi, so the difference runs from 0 to 2 pi and parallel lines
    // show up near 0, pi or 2 pi. Directions of 179.99 and -179.99 degrees differ by 359.98, which
    // the last test recognises as parallel.
    const double diff = std::fabs(da - db);
    if (diff <= kParallel) return false;
    if (std::fabs(diff - kPi) <= kParallel) return false;
    if (std::fabs(diff - 2 * kPi) <= kParallel) return false;
    return true;
}

// The line made to end at X on the side of `keep`.
void KeepSide(LINE* line, const DPT& x, const DPT& keep) {
    const DPT s = StartOf(*line), e = EndOf(*line);
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double len2 = dx * dx + dy * dy;
    // X's place along the line: 0 at the start, 1 at the end.
    const double tx = ((x.x - s.x) * dx + (x.y - s.y) * dy) / len2;
    // The tolerance as a fraction of the line's length: for a 50 mm line, 0.1 / 50 = 0.002.
    const double reach = kAtCorner / std::sqrt(len2);
    // Here the click plays no part. On a line from 0 to 100 with X at 120, tx is 1.2 and the
    // nearer end is stretched to 120.
    if (tx <= reach || tx >= 1 - reach) {
        // X at or beyond an end: that end goes to X.
        if (Distance(s, x) < Distance(e, x)) {
            line->x1 = x.x, line->y1 = x.y;
        } else {
            line->x2 = x.x, line->y2 = x.y;
        }
        return;
    }
    const double tk = ((keep.x - s.x) * dx + (keep.y - s.y) * dy) / len2;
    // For a line from 0 to 100 with X at 30, a click at 10 gives tk 0.1 < tx 0.3, so 0 to 30
    // stays. A click projecting exactly on X keeps 30 to 100, the longer part, because tx is below
    // 0.5.
    const bool keep_start = tk < tx || (tk == tx && tx >= 0.5);
    if (keep_start) {
        line->x2 = x.x, line->y2 = x.y;
    } else {
        line->x1 = x.x, line->y1 = x.y;
    }
}

}  // namespace

ChamferHooks& ChamferDialogHooks() { return g_hooks; }
void ResetChamferHooks() { g_hooks = ChamferHooks{}; }

int CChamferCommand::Step() { return g_state.step; }
int CChamferCommand::Variant() { return g_state.variant; }
double CChamferCommand::Size() { return SizeSet() ? g_state.size[3] : 0; }
int CChamferCommand::Picked() { return PickedLines(); }

// ---- Geometry ----

bool CChamferCommand::MeetAtCorner(LINE* line1, LINE* line2, const DPT& keep1, const DPT& keep2) {
    DPT x{};
    // Both tests come before any change, so a refused pair is returned as it was.
    if (!Cornered(*line1, *line2) || !CarryingCrossing(*line1, *line2, &x)) return false;
    KeepSide(line1, x, keep1);
    KeepSide(line2, x, keep2);
    Renew(line1);
    Renew(line2);
    return true;
}

bool CChamferCommand::ChamferLines(double d, LINE* line1, LINE* line2, LINE* chamfer) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(d > 0) || !std::isfinite(d)) return false;
    // The work is done on copies and written back only after both lines pass, so a failure on the
    // second line leaves the first one untouched too.
    LINE lines[2] = {*line1, *line2};
    DPT x{};
    if (!CarryingCrossing(lines[0], lines[1], &x)) return false;
    DPT moved[2];
    for (int i = 0; i < 2; ++i) {
        LINE& l = lines[i];
        Renew(&l);
        // Renew comes first so that length matches the current ends. A line exactly d long is
        // refused, since nothing would remain of it.
        if (!(l.length > d)) return false;
        const bool start_at = Distance(StartOf(l), x) <= kAtCorner;
        const bool end_at = Distance(EndOf(l), x) <= kAtCorner;
        // The lines must already meet, as MeetAtCorner leaves them; a crossing in the middle of a
        // line is refused.
        if (!start_at && !end_at) return false;
        // The end at the corner moves towards the other end by d.
        const bool from_start = start_at && (!end_at || Distance(StartOf(l), x) <= Distance(EndOf(l), x));
        const DPT from = from_start ? StartOf(l) : EndOf(l);
        const DPT to = from_start ? EndOf(l) : StartOf(l);
        // The share of the line to cut away: with d = 10 on a line from (0,0) to (100,0) and the
        // corner at the start, k is 0.1 and the new end is (10,0).
        const double k = d / Distance(from, to);
        moved[i] = DPT{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
        if (from_start) {
            l.x1 = moved[i].x, l.y1 = moved[i].y;
        } else {
            l.x2 = moved[i].x, l.y2 = moved[i].y;
        }
        Renew(&l);
    }
    LINE c{};
    c.header = lines[0].header;
    // The header is copied from the first line, and the id is cleared so that the new line does
    // not pass for that one.
    c.header.id = 0;
    c.x1 = moved[0].x, c.y1 = moved[0].y;
    c.x2 = moved[1].x, c.y2 = moved[1].y;
    Renew(&c);
    *line1 = lines[0];
    *line2 = lines[1];
    *chamfer = c;
    return true;
}

// ---- The contract ----

int CChamferCommand::Start(int id) {
    if (id != kChamfer && id != kFillet) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const int variant = id;
    // Resetting the state also drops the size and the clicks of an earlier run; the variant is put
    // back right after.
    g_state = ChamferState{};
    g_state.variant = variant;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(id);
    return 1;
}

int CChamferCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    std::function<int(int, int)> popup;
    // The hook is wrapped only when it is set, so an empty function tells RouteMouse that there is
    // no menu. The variant is read when the menu opens.
    if (g_hooks.popup) popup = [](int px, int py) { return g_hooks.popup(px, py, g_state.variant); };
    return RouteMouse(message, x, y, [this] { Hover(); }, [this] { Pick(); }, popup, [this] { Cancel(); });
}

void CChamferCommand::Hover() {
    // Until a size is set no line is marked, as a click would only bring the dialog back.
    if (!SizeSet()) {
        HoverGuide(cursor_x_, cursor_y_);
        return;
    }
    // The previous mark goes before the search, so at most one line is marked as hovered.
    ForgetHover();
    CCornerPicks picks;
    LINE base{};
    if (picks.HoverLine(POINT{cursor_x_, cursor_y_}, PickedIds(), &base)) {
        g_state.hovering = true;
        g_state.hovered = base;
        MarkLine(1, base);
        CNavigate::UnPrtMessage();
        return;
    }
    HoverGuide(cursor_x_, cursor_y_);
}

void CChamferCommand::Pick() {
    if (!SizeSet()) {
        RefuseBeep();
        AskSizeAgain();
        return;
    }
    // A corner is tried only while nothing is picked. With one line waiting, the click must supply
    // the second; a failed corner pick falls through to a single pick.
    if (PickedLines() == 0 && CornerPick()) return;
    SinglePick();
}

// A click on the corner of two lines takes both.
bool CChamferCommand::CornerPick() {
    CCornerPicks picks;
    LINE shown[2];
    const POINT at{cursor_x_, cursor_y_};
    if (picks.LinesAt(at, 2, shown) != 2) return false;
    // Element lines stay their element's: a corner of a wall is not cut
    // into plain figures.
    if (!PlainEditable(shown[0].header) || !PlainEditable(shown[1].header)) return false;
    DPT out[4];
    if (PtCrsLineLine(&shown[0], &shown[1], out) < 1 || !Cornered(shown[0], shown[1])) return false;
    ForgetHover();
    WRK_LST& w = CWorkList::data;
    for (int i = 0; i < 2; ++i) {
        // The lines found are in window coordinates, while the work buffer and the geometry use
        // base millimetres.
        w.line[i] = ToBase(shown[i]);
        // Both lines get the same click, so each keeps the arm on which that one point projects.
        g_state.click[i] = at;
    }
    w.pos.count[kLineKind] = 2;
    // Lines that cross keep the arms beside the click.
    MakeCornerAndRun();
    // True even if the operation was refused, so that Pick does not use the same click again for a
    // single line.
    return true;
}

void CChamferCommand::SinglePick() {
    LINE near_line{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &near_line) != 1) return;
    if (!PlainEditable(near_line.header)) return;
    WRK_LST& w = CWorkList::data;
    const int n = PickedLines();
    if (n >= 2) return;
    const LINE base = ToBase(near_line);
    if (n == 1) {
        // The same line again is forgotten; a parallel one has no corner.
        if (base.header.id == w.line[0].header.id) return;
        if (!Cornered(w.line[0], base)) {
            RefuseBeep();
            return;
        }
    }
    // The hover mark is taken off before the line gets its selection mark. Clearing the hover also
    // keeps a later ForgetHover from acting on it.
    if (g_state.hovering && g_state.hovered.header.id == base.header.id) {
        MarkLine(2, base);
        g_state.hovering = false;
        g_state.hovered = LINE{};
    }
    g_state.click[n] = POINT{cursor_x_, cursor_y_};
    w.line[n] = base;
    w.pos.count[kLineKind] = n + 1;
    SetZeroPointer(&w.pos);
    SaveLine();
    SelectLine(1, base);
    // The first line only waits in block 1; the operation needs the pair.
    if (n == 0) return;

    for (int i = 0; i < 2; ++i) SelectLine(2, w.line[i]);
    MakeCornerAndRun();
}

// The picked pair made to meet at its corner in block 2, each line keeping
// the side of its click, then the variant's operation.
void CChamferCommand::MakeCornerAndRun() {
    WRK_LST& w = CWorkList::data;
    // The corner is made on copies, since the picked originals must stay unchanged in block 1 for
    // Replace to find what it removes.
    LINE copies[2] = {w.line[0], w.line[1]};
    DPT keep[2];
    for (int i = 0; i < 2; ++i) {
        const DPT click{static_cast<double>(g_state.click[i].x), static_cast<double>(g_state.click[i].y)};
        keep[i] = PointToBase(click, copies[i].header.group);
    }
    if (!MeetAtCorner(&copies[0], &copies[1], keep[0], keep[1])) {
        FinishRefused();
        return;
    }
    // Chamfer and Fillet read the prepared pair from these two places, so they must be filled
    // before RunOperation.
    w.line[kWorkHalfPage] = copies[0];
    w.line[kWorkHalfPage + 1] = copies[1];
    SetZeroPointer(&w.pos);
    SaveLine();
    g_state.step = kStepParameters;
    RunOperation();
}

void CChamferCommand::RunOperation() {
    if (g_state.variant == kChamfer) {
        Chamfer();
    } else {
        Fillet();
    }
    // Size and variant are left alone, so the next pair can be picked at once with the same
    // values.
    g_state.hovering = false;
    g_state.hovered = LINE{};
    g_state.step = kStepLines;
}

void CChamferCommand::Chamfer() {
    const WRK_LST& w = CWorkList::data;
    const LINE originals[2] = {w.line[0], w.line[1]};
    LINE copies[2] = {w.line[kWorkHalfPage], w.line[kWorkHalfPage + 1]};
    for (const LINE& l : originals) SelectLine(2, l);
    LINE chamfer{};
    if (!ChamferLines(g_state.size[3], &copies[0], &copies[1], &chamfer)) {
        RefuseBeep();
        FinishRefused();
        return;
    }
    CCornerPicks picks;
    picks.Replace({originals[0], originals[1]}, {}, {copies[0], copies[1], chamfer}, {});
}

void CChamferCommand::Fillet() {
    const WRK_LST& w = CWorkList::data;
    const LINE originals[2] = {w.line[0], w.line[1]};
    LINE copies[2] = {w.line[kWorkHalfPage], w.line[kWorkHalfPage + 1]};
    for (const LINE& l : originals) SelectLine(2, l);
    CIRL arc{};
    // Only the radius is given; MakeFillet works out the rest of the arc and shortens the copies
    // to fit it.
    arc.radius = g_state.size[3];
    if (!MakeFillet(&copies[0], &copies[1], &arc)) {
        FinishRefused();
        return;
    }
    CCornerPicks picks;
    picks.Replace({originals[0], originals[1]}, {}, {copies[0], copies[1]}, {arc});
}

// A pair that gives no result: the drawing stays, the picks are dropped.
void CChamferCommand::FinishRefused() {
    // The marks come off first because the loop reads the lines from the work buffer that
    // ClearBuffer empties.
    for (int i = 0; i < PickedLines() && i < 2; ++i) SelectLine(2, CWorkList::data.line[i]);
    g_state.step = kStepLines;
    ClearBuffer();
}

void CChamferCommand::AskSizeAgain() {
    Cancel();
    // With the size at zero, hovering and picking stay blocked until OnCommand accepts a new
    // record. The variant is kept and decides how the dialog is shown.
    std::memset(g_state.size, 0, sizeof g_state.size);
    if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.variant);
}

int CChamferCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kApply:
        case kApplyToo: break;
        default: return 0;
    }
    // The length counts 16 bytes besides the parameters, so at least 16 + 32 = 48 are required; a
    // shorter record would make the copy below read past its data.
    if (record->length < 16 + kParameterBytes) return 0;
    double size[4];
    std::memcpy(size, record->payload, sizeof size);
    // A size the dialog would not pass never reaches the geometry.
    if (!std::isfinite(size[3]) || !(size[3] > 0)) return 0;
    // Stored only after the check, so a refused record leaves the previous size in force.
    std::memcpy(g_state.size, size, sizeof size);
    ForgetHover();
    return 1;
}

int CChamferCommand::OnPopup(unsigned id) {
    switch (id) {
        // A switch of variant keeps the size and a line already picked; it takes effect when the
        // pair is complete.
        case kChamferItem: g_state.variant = kChamfer; return 1;
        case kFilletItem: g_state.variant = kFillet; return 1;
        case kReset: return Cancel();
        case kNewSize: AskSizeAgain(); return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

// Drops the picks but keeps size and variant, so the command goes on with picking. ForgetHover
// runs first because it needs the picked ids.
int CChamferCommand::Cancel() {
    ForgetHover();
    for (int i = 0; i < PickedLines() && i < 2; ++i) SelectLine(2, CWorkList::data.line[i]);
    g_state.step = kStepLines;
    ClearBuffer();
    return 1;
}

int CChamferCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CChamferCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide =
        g_state.step == kStepParameters ? "パラメータを入力し「決定」を押してください。" : "線分を２本選択してください。";
    // The caller's buffer must hold 200 bytes: strncpy fills up to 199, and the last byte is set
    // because strncpy adds no terminator to a text that is cut.
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CChamferCommand::Redraw(CDC* dc) {
    const int n = PickedLines();
    if (n <= 0 || dc == nullptr) return 0;
    // Only the selection marks of the waiting picks are drawn again, into the given dc; the hover
    // mark is not.
    for (int i = 0; i < n && i < 2; ++i) SelectLine(1, CWorkList::data.line[i], dc);
    return 1;
}

int CChamferCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
