// The centre split command (306).
#include "edit/center_split_command.h"

#include <cmath>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace command_shared;
using namespace corner_figures;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr double kHalfPi = korvo_math::kPi / 2;

// The new figures lie at a + b and a - b from the base figure. With a = 10 and b = 3 that is 13
// and 7. A b of 0 means that no usable values are set.
struct SplitState {
    double a = 0;  // offset of the centre from the base figure, millimetres
    double b = 0;  // distance of each new figure from the centre
    bool flipped = false;
    int code = CCenterSplitCommand::kSameAttribute;
};
SplitState g_state;
CFeedback g_shown;
// The mode outlives the command's runs.
int g_mode = CCenterSplitCommand::kFigureMode;

CenterSplitHooks g_hooks;

int Lines() { return CWorkList::data.pos.count[kLineKind]; }
int Circles() { return CWorkList::data.pos.count[kCircleKind]; }
// In two-point mode a state of 1 means that the first point is taken and the second is awaited.
bool FirstPoint() { return CZemInfo::ms.state == 1; }

void ShowDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(CCenterSplitCommand::kCommand);
}

// The header the new figures take: the base figure's, or with the selected
// attribute the current pen's in the base figure's group.
H_FIG HeaderFor(const H_FIG& base) {
    if (g_state.code != CCenterSplitCommand::kPenAttribute) return base;
    H_FIG h = CPenSpec::hfig;
    // The group stays the base figure's because the new coordinates are computed from the base's,
    // which are expressed in that group.
    h.group = base.group;
    return h;
}

}  // namespace

CenterSplitHooks& CenterSplitDialogHooks() { return g_hooks; }
void ResetCenterSplitHooks() { g_hooks = CenterSplitHooks{}; }

double CCenterSplitCommand::Offset() { return g_state.a; }
double CCenterSplitCommand::Distance() { return g_state.b; }
int CCenterSplitCommand::Mode() { return g_mode; }
CFeedback& CCenterSplitCommand::Feedback() { return g_shown; }

// ---- The two figures ----

std::vector<LINE> CCenterSplitCommand::PairOf(const LINE& base, double a, double b, const H_FIG& header) {
    // (nx, ny) is the unit normal of the base line. A vertical line, or one of no length, keeps
    // (1, 0), which avoids a division by zero. Otherwise the slope angle plus a quarter turn lies
    // between 0 and pi, so ny is above 0 and a positive offset goes towards larger y whichever end
    // comes first. For (0,0)-(100,0) with a = 10 and b = 3 the normal is (0, 1), and the new lines
    // lie at y = 13 and y = 7.
    double nx = 1, ny = 0;
    if (base.x1 != base.x2) {
        const double angle = std::atan((base.y1 - base.y2) / (base.x1 - base.x2)) + kHalfPi;
        nx = std::cos(angle);
        ny = std::sin(angle);
    }
    std::vector<LINE> out;
    for (const double d : {a + b, a - b}) {
        LINE l = base;
        l.header = header;
        // The copied header would otherwise carry the id of the base figure or of the pen's
        // header.
        l.header.id = 0;
        l.x1 += d * nx, l.y1 += d * ny;
        l.x2 += d * nx, l.y2 += d * ny;
        Renew(&l);
        out.push_back(l);
    }
    return out;
}

std::vector<CIRL> CCenterSplitCommand::PairOf(const CIRL& base, double a, double b, const H_FIG& header) {
    std::vector<CIRL> out;
    for (const double d : {a + b, a - b}) {
        const double r = base.radius + d;
        // A circle that would shrink to nothing is left out, so the result may hold two, one or no
        // circles. Radius 5 with a = 0 and b = 8 gives 13 and -3, and just the first is kept.
        if (!(r > 0)) continue;
        CIRL c = base;
        c.header = header;
        c.header.id = 0;
        c.radius = r;
        out.push_back(c);
    }
    return out;
}

// ---- The contract ----

int CCenterSplitCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    const int mode = g_mode;
    // Both values go back to 0, so previews and commits wait until the dialog sends new ones.
    g_state = SplitState{};
    g_mode = mode == kFigureMode || mode == kTwoPointMode ? mode : kFigureMode;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    ShowDialog();
    return 1;
}

int CCenterSplitCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_mode == kTwoPointMode) {
                NavigationSigns(x, y, false, FirstPoint());
                // Before the first point there is no base line to stretch, so a move then just
                // updates the navigation signs.
                if (FirstPoint()) TwoPointMove();
            } else {
                Hover();
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g_mode == kTwoPointMode) {
                TakeSignsOff(false);
                TwoPointClick();
            } else {
                FigureClick();
            }
            return 1;
        case WM_RBUTTONDOWN:
            if (g_mode == kTwoPointMode) TakeSignsOff(false);
            if (g_hooks.popup) g_hooks.popup(x, y, g_state.flipped, g_mode);
            return 1;
        default: return 0;
    }
}

int CCenterSplitCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr || record->command != kCommand) return 0;
    g_state.code = record->code;
    switch (record->code) {
        case kRelease: return Release();
        case kSameAttribute:
        case kPenAttribute: {
            // The offset a may be 0 or negative, which puts the centre on the base figure or on
            // its other side; b is a distance and must be above 0.
            const double a = PayloadValue(*record, 0), b = PayloadValue(*record, 1);
            // The dialog sends only a distance above 0; a record from
            // elsewhere that carries no usable values is not taken.
            if (!std::isfinite(a) || !std::isfinite(b) || !(b > 0)) return 0;
            ErasePreview();
            // Fresh values count as not flipped, whatever was done to the previous ones.
            g_state.flipped = false;
            g_state.a = a;
            g_state.b = b;
            return 1;
        }
        default: return 0;
    }
}

int CCenterSplitCommand::OnPopup(unsigned id) {
    switch (id) {
        case kFlip:
            ErasePreview();
            g_state.flipped = !g_state.flipped;
            CZemInfo::f_dsp.repainted = 1;
            // Negating the offset mirrors the pair across the base figure: a = 10 and b = 3 change
            // from 13 and 7 to -7 and -13. For a circle of radius 50 this turns the radii 63 and
            // 57 into 43 and 37.
            g_state.a = -g_state.a;
            return 1;
        case kTwoPointItem:
            // The marks must go while the mode is still the figure mode and the buffer still holds
            // the figures; after either change this call would do nothing.
            TakeMarksOff();
            ErasePreview();
            ClearBuffer();
            g_mode = kTwoPointMode;
            return 1;
        case kFigureItem:
            ErasePreview();
            ClearBuffer();
            CZemInfo::ms.state = 0;
            g_mode = kFigureMode;
            return 1;
        case kNewValues:
            ErasePreview();
            // With both at 0 a click is refused by NoValues() until the dialog sends a new pair.
            g_state.a = g_state.b = 0;
            ShowDialog();
            return 1;
        case kReset: return Cancel();
        default:
            if (id < kFlip || id > kPen + 3) return 0;
            return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

void CCenterSplitCommand::TakeMarksOff() {
    // In two-point mode slot 0 holds the line being stretched, which was never marked, so there is
    // no mark to remove.
    if (g_mode != kFigureMode) return;
    if (Lines() > 0) MarkLine(2, CWorkList::data.line[0]);
    if (Circles() > 0) MarkCircle(2, CWorkList::data.cirl[0]);
}

// Drops the picked figure or first point but keeps a and b, so the user can go on with the same
// values. The marks are taken off before the buffer is cleared, since they are found through it.
int CCenterSplitCommand::Cancel() {
    TakeMarksOff();
    ErasePreview();
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CCenterSplitCommand::Release() {
    Cancel();
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    EndCommand(false);
    return 1;
}

int CCenterSplitCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}

int CCenterSplitCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "パラメータを入力してください。";
    // A b of 0 keeps the request for parameters on show; after that the text follows the mode and,
    // with two points, which of them is due.
    if (g_state.b != 0) {
        if (g_mode == kFigureMode) {
            guide = "基準図形を選択してください。";
        } else {
            guide = FirstPoint() ? "終点を指定してください。" : "始点を指定してください。";
        }
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CCenterSplitCommand::Redraw(CDC*) { return 1; }

// ---- The preview ----

void CCenterSplitCommand::ErasePreview() { g_shown.TakeOff(CFeedback::kBand); }

void CCenterSplitCommand::DrawPreview() {
    ErasePreview();
    // Written as a negated test so that a NaN would also stop here; the old preview is gone by
    // then in either case.
    if (!(g_state.b > 0)) return;
    if (Lines() > 0) {
        const LINE base = CWorkList::data.line[0];
        for (const LINE& l : PairOf(base, g_state.a, g_state.b, HeaderFor(base.header))) {
            g_shown.Line(InCommittedColour(ToWindow(l)));
        }
    }
    if (Circles() > 0) {
        const CIRL base = CWorkList::data.cirl[0];
        for (const CIRL& c : PairOf(base, g_state.a, g_state.b, HeaderFor(base.header))) {
            g_shown.Circle(InCommittedColour(ToWindow(c)));
        }
    }
    // The screen holds what this move drew, a preview or not.
    CZemInfo::f_dsp.repainted = 0;
}

// ---- Figure mode ----

void CCenterSplitCommand::Hover() {
    if (!(g_state.b > 0)) {
        HoverGuide(cursor_x_, cursor_y_);
        return;
    }
    // This reads the counts that are set to 0 just below, so the order matters: reset first, they
    // would leave the old marks on the screen.
    TakeMarksOff();
    WRK_LST& w = CWorkList::data;
    w.pos.count[kLineKind] = 0;
    w.pos.count[kCircleKind] = 0;
    const POINT at{cursor_x_, cursor_y_};
    LINE line{};
    // The line and the circle are looked up separately. When both are near the cursor, both are
    // marked and both get a preview, whereas a click takes the one figure that GetFigNo() names.
    if (GetNearLine(at, &line) == 1) {
        w.line[0] = ToBase(line);
        w.pos.count[kLineKind] = 1;
        MarkLine(1, w.line[0]);
    }
    CIRL circle{};
    if (GetNearCircle(at, &circle) == 1) {
        w.cirl[0] = ToBase(circle);
        w.pos.count[kCircleKind] = 1;
        MarkCircle(1, w.cirl[0]);
    }
    DrawPreview();
    if (Lines() + Circles() > 0) {
        CNavigate::buf_navi = MSG_NAVI{};
    } else {
        HoverGuide(cursor_x_, cursor_y_);
    }
}

bool CCenterSplitCommand::NoValues() {
    // Both values are 0 after a start, after a commit and after the new-values item. The click is
    // then used up by a beep and by showing the dialog, and the callers return at once.
    if (g_state.a != 0 || g_state.b != 0) return false;
    RefuseBeep();
    ErasePreview();
    g_state.a = g_state.b = 0;
    ShowDialog();
    return true;
}

void CCenterSplitCommand::FigureClick() {
    if (NoValues()) return;
    TakeMarksOff();
    WRK_LST& w = CWorkList::data;
    w.pos.count[kLineKind] = 0;
    w.pos.count[kCircleKind] = 0;
    int index = -1;
    // The figure is looked up afresh under the click and does not come from the last hover. A kind
    // other than line or circle, or a failed read, ends the click without a beep, with both counts
    // at 0.
    const int kind = GetFigNo(POINT{cursor_x_, cursor_y_}, &index);
    LINE line{};
    CIRL circle{};
    if (kind == 1 && CDisplayList::GetLine(index, &line) == 1) {
        w.line[0] = ToBase(line);
        w.pos.count[kLineKind] = 1;
    } else if (kind == 2 && CDisplayList::GetCircle(index, &circle) == 1) {
        w.cirl[0] = ToBase(circle);
        w.pos.count[kCircleKind] = 1;
    } else {
        return;
    }
    Commit();
}

// ---- Two-point mode ----

void CCenterSplitCommand::TwoPointMove() {
    WRK_LST& w = CWorkList::data;
    if (Lines() == 0) return;
    // The end must be in the same group as the start, so the group is read from the line's header,
    // where the first click put the pen's.
    const DPT end = ToBase(cursor_x_, cursor_y_, w.line[0].header.group);
    SetEnd(&w.line[0], end);
    RecordMemoryFile();
    DrawPreview();
}

void CCenterSplitCommand::TwoPointClick() {
    if (NoValues()) return;
    WRK_LST& w = CWorkList::data;
    // Both points are taken in the current pen's group, so the base line
    // lies where the user saw it whatever group a snapped point came from.
    const DPT at = ClickPoint(*this, cursor_x_, cursor_y_);
    if (!FirstPoint()) {
        CZemInfo::ms.state = 1;
        w.pos.count[kLineKind] = 0;
        w.pos.count[kCircleKind] = 0;
        // The first click makes a line with both ends on the point. Moves then shift its end
        // alone, and the second click fixes it.
        LINE base{};
        base.header = CPenSpec::hfig;
        base.header.id = 0;
        SetStart(&base, at);
        SetEnd(&base, at);
        w.line[0] = base;
        w.pos.count[kLineKind] = 1;
        RecordMemoryFile();
        return;
    }
    ErasePreview();
    // Cleared before the length test, so after a refusal the next click sets a first point again.
    CZemInfo::ms.state = 0;
    SetEnd(&w.line[0], at);
    RecordMemoryFile();
    const LINE base = w.line[0];
    if (base.x1 == base.x2 && base.y1 == base.y2) {
        // A base line of no length gives no direction.
        RefuseBeep();
        ClearBuffer();
        return;
    }
    Commit();
}

// ---- The commit ----

void CCenterSplitCommand::Commit() {
    ErasePreview();
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    // b is tested again because NoValues() lets a pair through when just one of the two values is
    // other than 0.
    if (g_state.b > 0) {
        if (Lines() > 0) {
            const LINE base = CWorkList::data.line[0];
            lines = PairOf(base, g_state.a, g_state.b, HeaderFor(base.header));
        } else if (Circles() > 0) {
            const CIRL base = CWorkList::data.cirl[0];
            circles = PairOf(base, g_state.a, g_state.b, HeaderFor(base.header));
        }
    }
    // Circles can end up with no result: radius 5 with a = -10 and b = 3 gives -2 and -8, and both
    // are dropped. The click is then refused, while a and b stay set for another figure.
    if (lines.empty() && circles.empty()) {
        RefuseBeep();
        ClearBuffer();
        return;
    }
    CCornerPicks picks;
    picks.Replace({}, {}, lines, circles);
    // Each pair of values serves one commit. Afterwards the guide asks for parameters again, and a
    // click before they arrive opens the dialog.
    g_state.a = g_state.b = 0;
}
