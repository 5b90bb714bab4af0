// The copy with a pitch: the base figure under the cursor, its copies
// previewed and committed through block 2 of the work buffer.
#include "edit/copy_command.h"

#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/ui.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;

struct CopyState {
    double pitch = 0;
    int32_t count = 0;
    int attributes = CCopyCommand::kSameAttributes;
    bool flipped = false;
    // The base figure under the cursor: at most one, a line before a circle.
    bool have_line = false;
    bool have_circle = false;
    LINE line{};         // base coordinates
    LINE line_shown{};   // as the display list has it
    CIRL circle{};
    CIRL circle_shown{};
};
CopyState g_state;
// The copies of the base figure, inverted on the window.
CFeedback g_shown;

CopyHooks g_hooks;

bool ParametersSet() { return g_state.pitch != 0 && g_state.count != 0; }

// The copy's header: the base figure's, or the current pen's in the base
// figure's group.
H_FIG CopyHeader(const H_FIG& base) {
    if (g_state.attributes != CCopyCommand::kPenAttributes) return base;
    H_FIG h = CPenSpec::hfig;
    h.group = base.group;
    h.id = 0;
    return h;
}

}  // namespace

CopyHooks& CopyDialogHooks() { return g_hooks; }
CFeedback& CCopyCommand::Feedback() { return g_shown; }
void ResetCopyHooks() { g_hooks = CopyHooks{}; }

// ---- The copies ----

bool CCopyCommand::CountSound(double count) {
    return std::isfinite(count) && count >= 1 && count < static_cast<double>(kMaxCopies) + 1;
}

std::vector<LINE> CCopyCommand::LineCopies(const LINE& base, double pitch, int32_t count) {
    const double x1 = base.x1, y1 = base.y1, x2 = base.x2, y2 = base.y2;
    // The side follows the slope, not the line's direction: a positive
    // pitch goes towards increasing x, and upwards for a horizontal line.
    double theta = x1 != x2 ? std::atan((y2 - y1) / (x2 - x1)) : 0.0;
    if (std::fabs(y1 - y2) <= 0.001) theta = kPi;
    if (std::fabs(x1 - x2) <= 0.001) theta = kPi / 2;
    if (theta < 0) pitch = -pitch;
    const double phi = theta - kPi / 2;
    std::vector<LINE> out;
    for (int32_t k = 1; k <= count; ++k) {
        const double dx = k * pitch * std::cos(phi);
        const double dy = k * pitch * std::sin(phi);
        // Moved square to itself, the line keeps its length and direction.
        LINE l = base;
        l.x1 = x1 + dx;
        l.y1 = y1 + dy;
        l.x2 = x2 + dx;
        l.y2 = y2 + dy;
        out.push_back(l);
    }
    return out;
}

std::vector<CIRL> CCopyCommand::CircleCopies(const CIRL& base, double pitch, int32_t count) {
    const double radius = base.radius;
    std::vector<CIRL> out;
    for (int32_t k = 1; k <= count; ++k) {
        CIRL c = base;
        c.radius = radius + k * pitch;
        // Inner copies end where the radius would reach the centre.
        if (!(c.radius > 0)) break;
        out.push_back(c);
    }
    return out;
}

// ---- Feedback ----

void CCopyCommand::Highlight(int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (g_state.have_line) draw.MarkLine(mode, &g_state.line_shown);
    if (g_state.have_circle) draw.MarkCircle(mode, &g_state.circle_shown);
}

// The copies inverted on the window, in the set.
void CCopyCommand::DrawPreview() {
    CZemInfo zem;
    if (g_state.have_line) {
        const H_FIG h = CopyHeader(g_state.line.header);
        std::vector<LINE> shown;
        for (LINE l : LineCopies(g_state.line, g_state.pitch, g_state.count)) {
            l.header = h;
            LINE one = l;
            zem.BasToDspLine(&l, &one);
            shown.push_back(InCommittedColour(one));
        }
        g_shown.Lines(shown.data(), static_cast<int>(shown.size()));
    } else if (g_state.have_circle) {
        const H_FIG h = CopyHeader(g_state.circle.header);
        for (CIRL c : CircleCopies(g_state.circle, g_state.pitch, g_state.count)) {
            c.header = h;
            CIRL shown = c;
            zem.BasToDspCircle(&c, &shown);
            g_shown.Circle(InCommittedColour(shown));
        }
    }
}

void CCopyCommand::TakePreviewOff() { g_shown.TakeOff(); }

// The line (else the circle) under the cursor becomes the base figure, in
// place of the last one. False when there is none.
bool CCopyCommand::TakeBase() {
    if (!ScreenFresh()) Highlight(0);
    g_state.have_line = false;
    g_state.have_circle = false;
    const POINT at{cursor_x_, cursor_y_};
    CZemInfo zem;
    LINE line{};
    CIRL circle{};
    if (GetNearLine(at, &line) == 1) {
        g_state.line_shown = line;
        zem.DspToBasLine(&line, &g_state.line);
        g_state.have_line = true;
    } else if (GetNearCircle(at, &circle) == 1) {
        g_state.circle_shown = circle;
        zem.DspToBasCircle(&circle, &g_state.circle);
        g_state.have_circle = true;
    }
    if (!g_state.have_line && !g_state.have_circle) return false;
    Highlight(1);
    return true;
}

// ---- The contract ----

int CCopyCommand::Start(int id) {
    if (id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = CopyState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    // The dialog brings the main window forward before it shows in front.
    if (g_hooks.show_dialog) g_hooks.show_dialog();
    return 1;
}

int CCopyCommand::OnMouse(int message, unsigned, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (ParametersSet()) {
                TakeSignsOff(false);
                TakePreviewOff();
                if (TakeBase()) {
                    DrawPreview();
                    CZemInfo::f_dsp.repainted = 0;
                    CNavigate::UnPrtMessage();
                    return 1;
                }
            }
            NavigationSigns(x, y, false, false);
            CZemInfo::f_dsp.repainted = 0;
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            Commit();
            break;
        default: {
            TakeSignsOff(false);
            if (!g_hooks.popup || g_hooks.popup(x, y, g_state.flipped) == 0) Cancel();
            break;
        }
    }
    return 1;
}

// ---- The commit ----

void CCopyCommand::AskParameters() {
    TakePreviewOff();
    if (!ScreenFresh()) Highlight(0);
    g_state.have_line = false;
    g_state.have_circle = false;
    g_state.pitch = 0;
    g_state.count = 0;
    if (g_hooks.show_dialog) g_hooks.show_dialog();
}

void CCopyCommand::Commit() {
    if (!ParametersSet()) {
        RefuseBeep();
        AskParameters();
        return;
    }
    TakePreviewOff();
    if (!TakeBase()) return;
    Highlight(0);
    ClearBuffer();
    // `records` into block 2 of kind `kind` from its first record on, a
    // page of 100 at a time, its count set, the cursors rewound. False when
    // a page could not be stored.
    auto into_block_two = [this](int kind, auto* page, auto save, auto eof, const auto& records) {
        WRK_LST& d = CWorkList::data;
        int j = 0;
        for (const auto& r : records) {
            if (j == kWorkHalfPage) {
                if ((this->*save)() != 0) return false;
                d.pos.page[kind] += 1;
                j = 0;
            }
            page[kWorkHalfPage + j++] = r;
        }
        d.pos.count[kind] = static_cast<int32_t>(records.size());
        if (j > 0 && (this->*save)() != 0) return false;
        if ((this->*eof)() == kPagingFailed) return false;
        RewindCursors();
        return true;
    };
    using Step = int (CWorkList::*)();
    bool stored = false;
    if (g_state.have_line) {
        std::vector<LINE> copies = LineCopies(g_state.line, g_state.pitch, g_state.count);
        const H_FIG h = CopyHeader(g_state.line.header);
        for (LINE& l : copies) l.header = h;
        stored = into_block_two(kLineKind, CWorkList::data.line, Step{&CCopyCommand::SaveLine},
                                Step{&CCopyCommand::EofLine}, copies);
    } else {
        std::vector<CIRL> copies = CircleCopies(g_state.circle, g_state.pitch, g_state.count);
        const H_FIG h = CopyHeader(g_state.circle.header);
        for (CIRL& c : copies) c.header = h;
        stored = !copies.empty() && into_block_two(kCircleKind, CWorkList::data.cirl, Step{&CCopyCommand::SaveCircle},
                                                   Step{&CCopyCommand::EofCircle}, copies);
    }
    g_state.have_line = false;
    g_state.have_circle = false;
    if (!stored) {
        // Nothing reached the drawing: the parameters stay for another try.
        RefuseBeep();
        ClearBuffer();
        CWorkList::data.mode = kCopy;
        return;
    }
    PrtWrkList2(static_cast<unsigned long>(-1));
    if (SaveDataToList() == 1) {
        CUndoStep step;
        step.AddBlock(CUndoStep::kMakes, 2);
        step.Commit();
    }
    CZemInfo::f_dsp.repainted = 1;
    g_state.pitch = 0;
    g_state.count = 0;
    ClearBuffer();
    CWorkList::data.mode = kCopy;
}

// ---- The menu and the dialog ----

int CCopyCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
            TakePreviewOff();
            if (!ScreenFresh()) Highlight(0);
            g_state.have_line = false;
            g_state.have_circle = false;
            g_state.flipped = !g_state.flipped;
            g_state.pitch = -g_state.pitch;
            return 1;
        case 561: AskParameters(); return 1;
        case 562: return Cancel();
        default: return CommonPopupItem(id, 566, false, g_hooks.start_command);
    }
}

int CCopyCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kSameAttributes:
        case kPenAttributes: break;
        default: return 0;
    }
    COPY_PITCH p{};
    if (record->length < 16 + static_cast<int>(sizeof p)) return 0;
    std::memcpy(&p, record->payload, sizeof p);
    const double pitch = p.pitch;
    const int32_t count = p.count;
    if (!std::isfinite(pitch) || pitch == 0 || count < 1 || count > kMaxCopies) {
        RefuseBeep();
        return 0;
    }
    // The preview shown was made with the parameters that are going.
    TakePreviewOff();
    g_state.attributes = record->code;
    g_state.pitch = pitch;
    g_state.count = count;
    g_state.flipped = false;
    return 1;
}

// ---- Reset and end ----

int CCopyCommand::Cancel() {
    TakeSignsOff(false);
    TakePreviewOff();
    if (!ScreenFresh()) Highlight(0);
    g_state.have_line = false;
    g_state.have_circle = false;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    if (ParametersSet() && g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}

int CCopyCommand::Release() {
    Cancel();
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    EndCommand(false);
    return 1;
}

int CCopyCommand::Redraw(CDC*) { return 1; }

int CCopyCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = ParametersSet() ? "基準図形を選択してください。" : "パラメータを入力してください。";
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CCopyCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
