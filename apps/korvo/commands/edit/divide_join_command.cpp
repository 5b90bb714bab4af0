// The N-division join command (263).
#include "edit/divide_join_command.h"

#include <cstring>
#include <vector>

#include "edit/corner_figures.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace division_figures;

namespace {

constexpr int kPointKind = 0;
constexpr int kBasePoints = 4;

// Zero means that no count is in force, and BasePoint then refuses clicks.
int32_t g_count = 0;
DivisionHooks g_hooks;
// The base points' marks, which a repaint draws again.
CFeedback g_shown;

// The number of points in the work buffer is the command's only record of progress: the next slot,
// the guide text and the redraw all follow from it.
int PointsHeld() { return CWorkList::data.pos.count[kPointKind]; }

DPT HeldPoint(int i) {
    const PTDT& p = CWorkList::data.ptdt[i];
    return DPT{p.x, p.y};
}
int HeldGroup(int i) { return CWorkList::data.ptdt[i].header.group; }

}  // namespace

// Handed out by reference so that the dialog's installer can fill the hooks in place. Each may
// stay empty; the dialog hooks are tested before they are called.
DivisionHooks& DivideJoinHooks() { return g_hooks; }
void ResetDivideJoinHooks() { g_hooks = DivisionHooks{}; }

int32_t CDivideJoinCommand::Count() { return g_count; }
int CDivideJoinCommand::Points() { return PointsHeld(); }
CFeedback& CDivideJoinCommand::Feedback() { return g_shown; }

int CDivideJoinCommand::Start(int id) {
    if (id != kCommand) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CWorkList::data.mode = static_cast<int16_t>(id);
    // The dialog may still show a number from its last use, but it has to be sent again before
    // points are taken.
    g_count = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(id);
    return 1;
}

int CDivideJoinCommand::OnMouse(int message, unsigned, int x, int y) {
    // Stored before routing, since BasePoint takes the click's position from these members.
    cursor_x_ = x;
    cursor_y_ = y;
    return corner_figures::RouteMouse(
        message, x, y, [x, y] { corner_figures::HoverGuide(x, y); }, [this] { BasePoint(); }, g_hooks.popup,
        [this] { Cancel(); });
}

// Dropping the count blocks further points until the dialog sends a new one; points already picked
// stay.
void CDivideJoinCommand::AskCount() {
    g_count = 0;
    if (g_hooks.show_dialog) g_hooks.show_dialog(kCommand);
}

void CDivideJoinCommand::BasePoint() {
    if (g_count <= 0) {
        RefuseBeep();
        AskCount();
        return;
    }
    DPT at{};
    const int group = Snap(POINT{cursor_x_, cursor_y_}, &at);
    // No point was snapped, so the click is ignored without a beep.
    if (group == -1) return;
    WRK_LST& w = CWorkList::data;
    const int n = PointsHeld();
    if (n >= kBasePoints) return;
    PTDT& p = w.ptdt[n];
    p = PTDT{};
    p.header.group = static_cast<int16_t>(group);
    const DPT base = corner_figures::PointToBase(at, group);
    p.x = base.x;
    p.y = base.y;
    w.pos.count[kPointKind] = n + 1;
    SetZeroPointer(&w.pos);
    SavePoint();
    g_shown.Mark(base, group);
    if (n + 1 == kBasePoints) Commit();
}

// The four points in the current pen's group, the lines between their
// division points added as one step, the points forgotten.
void CDivideJoinCommand::Commit() {
    const H_FIG pen = CPenSpec::hfig;
    DPT p[kBasePoints];
    for (int i = 0; i < kBasePoints; ++i) {
        // The points may come from different coordinate groups, so their base values cannot be
        // mixed directly. Window pixels are the common ground: each point goes out through its own
        // group and back through the pen's.
        p[i] = corner_figures::PointToBase(corner_figures::PointToWindow(HeldPoint(i), HeldGroup(i)), pen.group);
    }
    std::vector<LINE> lines;
    bool degenerate = false;
    for (LINE l : JoinLines(p[0], p[1], p[2], p[3], g_count)) {
        // Division points that meet give no line.
        if (!(l.length > 0)) {
            degenerate = true;
            continue;
        }
        // The header's group has to match the one the points were converted to. The id is left 0
        // here because the commit assigns a new one.
        l.header = pen;
        l.header.id = 0;
        lines.push_back(l);
    }
    // The beep is for lines that all collapsed to nothing. A count of 1 yields no lines at all,
    // leaves `degenerate` false and ends silently.
    if (lines.empty() && degenerate) RefuseBeep();
    if (!lines.empty()) CDivisionCommit().Lines(lines);
    Cancel();
}

// A record without a usable count returns 0 and leaves the count in force unchanged.
int CDivideJoinCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    const int32_t count = RecordCount(*record);
    if (count == 0) return 0;
    g_count = count;
    return 1;
}

int CDivideJoinCommand::OnPopup(unsigned id) {
    switch (id) {
        case kNewCount: AskCount(); return 1;
        case kReset:
            Cancel();
            AskCount();
            return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

// Forgets the points and their marks but not g_count, which lets Commit end with this call and the
// next four points use the same count. SetZeroPointer follows the change of the count, as in
// BasePoint.
int CDivideJoinCommand::Cancel() {
    g_shown.TakeOff();
    WRK_LST& w = CWorkList::data;
    w.pos.count[kPointKind] = 0;
    std::memset(w.ptdt, 0, sizeof w.ptdt);
    SetZeroPointer(&w.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

int CDivideJoinCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// `text` must have room for 200 bytes: strncpy pads with zeros up to 199 and the terminator goes
// last.
int CDivideJoinCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static const char* const kGuides[] = {
        "基準点１を指定してください。", "基準点２を指定してください。", "基準点３を指定してください。",
        "基準点４を指定してください。", "パラメータを入力し「決定」を押してください。",
    };
    const int n = PointsHeld();
    std::strncpy(text, kGuides[n >= 0 && n <= kBasePoints ? n : 0], 199);
    text[199] = '\0';
    return 1;
}

// Draws nothing itself; the result only tells whether there are points and a device context.
int CDivideJoinCommand::Redraw(CDC* dc) {
    // The marks come back from the set.
    if (PointsHeld() <= 0 || dc == nullptr) return 0;
    return 1;
}

int CDivideJoinCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
