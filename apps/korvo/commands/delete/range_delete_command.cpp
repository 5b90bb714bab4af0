// The range delete command (429, 422, 430) and the life cycle of the range
// that the cuts at a rectangle (420, 421) share.
#include "delete/range_delete_command.h"

#include <cstring>

#include "delete/element_renewal.h"
#include "delete/line_pieces.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/painted_area.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;
constexpr int kTextKind = 4;

struct RangeState {
    int step = CRangeDeleteCommand::kStepCorner1;
    int command = 0;
};
RangeState g_state;

void CopyGuide(char* text, const char* guide) {
    std::strncpy(text, guide, 199);
    text[199] = '\0';
}

}  // namespace

int CRangeDeleteCommand::Step() { return g_state.step; }

int CRangeDeleteCommand::Start(int id) {
    if (id != kCutInside && id != kCutOutside && id != kDeleteFigures && id != kDeleteAll && id != kDeleteTexts) {
        return 0;
    }
    if (CWorkList::data.mode == id) return 1;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state = RangeState{1, id};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CRangeDeleteCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (CZemInfo::ms.state == 1) {
                window_band::Follow(POINT{x, y});
            } else {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: CancelRange(); return 1;
        default: return 0;
    }
}

int CRangeDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const bool open = CZemInfo::ms.state == 1;
    switch (g_state.command) {
        case kDeleteFigures: CopyGuide(text, "削除する図形を範囲指定してください。"); break;
        case kDeleteTexts: CopyGuide(text, "削除する文字を範囲指定してください。"); break;
        case kCutInside: CopyGuide(text, open ? "四角形の内部をカットします。" : "範囲指定を行ってください。"); break;
        case kCutOutside: CopyGuide(text, open ? "四角形の外部をカットします。" : "範囲指定を行ってください。"); break;
        default: CopyGuide(text, "範囲指定を行ってください。"); break;
    }
    return 1;
}

// Another command starts: the band leaves the screen with the range.
int CRangeDeleteCommand::Cancel() {
    CancelRange();
    return 1;
}

int CRangeDeleteCommand::Release() {
    CancelRange();
    CZemInfo::ms = MS_LST{};
    g_state = RangeState{};
    EndCommand(false);
    return 1;
}

void CRangeDeleteCommand::CancelRange() {
    if (CZemInfo::ms.state == 1) window_band::TakeOff();
    g_state.step = kStepCorner1;
    CZemInfo::ms.state = 0;
    CZemInfo::ms.pt[0] = DPT{};
    CZemInfo::ms.pt[1] = DPT{};
    CZemInfo::f_dsp.repainted = 1;
}

bool CRangeDeleteCommand::WhollyInside() const { return (flags_ & (kShiftFlag | kMiddleFlag)) != 0; }

void CRangeDeleteCommand::FirstCorner() {
    g_state.step = kStepCorner2;
    selection_window::Anchor(cursor_x_, cursor_y_);
}

void CRangeDeleteCommand::OnLeftButton() {
    if (g_state.step < kStepCorner2 || CZemInfo::ms.state != 1) {
        FirstCorner();
        return;
    }
    // The band leaves the screen; the range ends where the user clicked,
    // whether or not a move reported that point first.
    window_band::TakeOff();
    CZemInfo::ms.pt[1] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    CZemInfo::f_dsp.repainted = 1;
    // Nothing an earlier range took may be recorded or removed again.
    ClearBuffer();
    // Texts, figures and the cut inside take only what the buffer holds (the
    // pieces a cut gives back lie on the lines it took); the whole delete
    // renews the walls and pillars around and the cut outside paints the
    // window afresh anyway, so their change is not bounded by the range.
    bool bounded = false;
    switch (g_state.command) {
        case kDeleteTexts:
            DeleteTextsInRange();
            bounded = true;
            break;
        case kDeleteFigures:
            DeleteFiguresInRange();
            bounded = true;
            break;
        case kCutInside:
            CutInside();
            bounded = true;
            break;
        case kCutOutside: CutOutside(); break;
        default: DeleteAllInRange(); break;
    }
    // The removal paints what it takes out in the background's colour,
    // which cuts the figures that stay where they crossed it: a range that
    // took something is shown by a paint afresh of the pixels it had.
    if (ExistData() == 1) {
        RECT area{};
        painted_area::Repaint(area, bounded && painted_area::OfHeld(&area));
    }
    ClearBuffer();
    CancelRange();
}

void CRangeDeleteCommand::BaseCorners(int group, DPT* b1, DPT* b2) const {
    const DPT c1 = CZemInfo::ms.pt[0];
    const DPT c2 = CZemInfo::ms.pt[1];
    *b1 = ToBase(c1.x, c1.y, group, true);
    *b2 = ToBase(c2.x, c2.y, group, true);
}

void CRangeDeleteCommand::DeleteTextsInRange() {
    DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    const bool inside = WhollyInside();
    if (inside) {
        GetDspWord2(&c1, &c2);
    } else {
        GetDspWord(&c1, &c2);
    }
    if (CWorkList::data.pos.count[kTextKind] < 1) return;
    const int group = GetSelectedGroup();
    DPT b1{}, b2{};
    BaseCorners(group, &b1, &b2);
    const int taken = inside ? GetSngWord2(group, &b1, &b2) : GetSngWord(group, &b1, &b2);
    if (taken != 1) return;
    if (inside) {
        RemoveInsideWord2(&b1, &b2);
    } else {
        RemoveInsideWord(&b1, &b2);
    }
    line_pieces::RecordHeldRemoval();
}

void CRangeDeleteCommand::DeleteFiguresInRange() {
    DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    const bool inside = WhollyInside();
    if (inside) {
        GetDspData2(&c1, &c2);
    } else {
        GetDspData(&c1, &c2);
    }
    if (ExistData() != 1) return;
    const int group = GetSelectedGroup();
    DPT b1{}, b2{};
    BaseCorners(group, &b1, &b2);
    // Only the store's figures: the display pick's texts stay.
    ClearBuffer();
    const int taken = inside ? GetSngFigure2(group, &b1, &b2) : GetSngFigure(group, &b1, &b2);
    if (taken != 1) return;
    if (inside) {
        RemoveInsideFig2(&b1, &b2);
    } else {
        RemoveInsideFig(&b1, &b2);
    }
    CWorkList::data.pos.count[kTextKind] = 0;
    line_pieces::RecordHeldRemoval();
}

void CRangeDeleteCommand::DeleteAllInRange() {
    DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    const int group = GetGroupNo(&c1, &c2);
    DPT b1{}, b2{};
    BaseCorners(group, &b1, &b2);
    const bool inside = WhollyInside();
    const int taken = inside ? GetZemData2(group, &b1, &b2) : GetZemData(group, &b1, &b2);
    // A range that held nothing changed nothing and records nothing.
    if (taken != 1) return;
    // Touching or wholly inside, the take chose already. The display list
    // is rebuilt once, after the walls and pillars around are renewed.
    RemoveInsideRectNoRebuild(&b1, &b2);
    element_renewal::Changes changes;
    element_renewal::RenewAroundRemoved(*this, &changes, element_renewal::Removal::kLeftToRepairs);
    element_renewal::RecordRemoval(changes);
}

CFeedback& CRangeDeleteCommand::Feedback() { return window_band::Shown(); }
