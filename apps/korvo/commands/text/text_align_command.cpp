/*
 * Lines texts up through a sequence of clicks. OnMouse stores the event in the object and acts by
 * the current step: the first click fixes a base point, the second opens a band, and the third
 * moves the texts it takes and returns to the first step. What must outlast one event is in
 * g_state, since flags_, x_ and y_ describe only the latest one. CZemInfo::ms.state is 1 while a
 * band is spanned, and both OnMouse and Cancel branch on it. Marks are drawn in one mode and
 * removed in another, so a path that leaves a step must take off what that step drew.
 */
#include "text/text_align_command.h"

#include <cstring>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "text/shown_texts.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;
constexpr int kTextKind = 4;

// The base point counts only from kStepRange on. The reference is set only when the base point
// came from a text; after a snapped or free click has_reference stays false and drawing it is
// skipped.
struct AlignState {
    int step = CTextAlignCommand::kStepBase;
    int alignment = CTextAlignCommand::kLeft;
    PTDT base{};  // base millimetres of its group
    bool has_reference = false;
    S_WORD reference{};  // base millimetres
};
AlignState g_state;

TextAlignHooks g_hooks;

// The buffer must hold at least 200 bytes even for a short guide, because strncpy fills the rest
// of its 199 bytes with zeros. The last byte is set by hand, since strncpy leaves a longer guide
// unterminated.
void CopyGuide(char* text, const char* guide) {
    std::strncpy(text, guide, 199);
    text[199] = '\0';
}

// Relies on the order of the ids: 525 to 527 move texts along x, 528 to 530 along y.
bool Columns(int alignment) { return alignment <= CTextAlignCommand::kRight; }

// The window point of the base point.
DPT BaseMark() {
    // Only base coordinates are stored, so the window point is worked out anew for each drawing or
    // removal.
    PTDT shown = g_state.base;
    CZemInfo().BasToDspPoint(&g_state.base, &shown);
    return DPT{shown.x, shown.y};
}

// The reference text drawn in the selection colour (`selected`) or in its
// own again.
void DrawReference(CDraw& draw, bool selected) {
    if (!g_state.has_reference) return;
    // A converted copy is recoloured, so the selection colour never gets into the stored
    // reference.
    S_WORD shown = shown_texts::ToWindow(g_state.reference);
    if (selected) {
        shown.header.colour = static_cast<int32_t>(CZemInfo::b_mode.selection_colour);
    } else {
        shown = shown_texts::Visible(shown);
    }
    draw.Word(&shown);
}

// The side of `t` the alignment brings to the point, as a point whose
// other coordinate is that of corner 1.
DPT SideOf(const S_WORD& t, int alignment) {
    // With c1.x = 10 and c2.x = 30, left gives 10, middle 20 and right 30. Left and top share the
    // default, because corner 1 lies on both sides.
    switch (alignment) {
        case CTextAlignCommand::kColumnMiddle: return DPT{(t.c1.x + t.c2.x) / 2, t.c1.y};
        case CTextAlignCommand::kRight: return DPT{t.c2.x, t.c1.y};
        case CTextAlignCommand::kRowMiddle: return DPT{t.c1.x, (t.c1.y + t.c3.y) / 2};
        case CTextAlignCommand::kBottom: return DPT{t.c1.x, t.c3.y};
        default: return t.c1;
    }
}

void ZeroWorkRecord() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.word, 0, sizeof CWorkList::data.word);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

}  // namespace

TextAlignHooks& TextAlignMenuHooks() { return g_hooks; }
void ResetTextAlignHooks() { g_hooks = TextAlignHooks{}; }

int CTextAlignCommand::Step() { return g_state.step; }
int CTextAlignCommand::Alignment() { return g_state.alignment; }
const PTDT& CTextAlignCommand::BasePoint() { return g_state.base; }

int CTextAlignCommand::Start(int id) {
    // A start with the id that is already the mode is turned down, so a running command keeps its
    // base point.
    if (id < kLeft || id > kBottom || CWorkList::data.mode == id) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state = AlignState{};
    g_state.alignment = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CTextAlignCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (CZemInfo::ms.state == 1) {
                DragRectangle(POINT{x, y});
        window_band::Shown().RectangleShown();
            } else if (g_state.step == kStepBase) {
                NavigationSigns(x, y, false, false);
                // The signs are on the screen now; the next move or click
                // takes them off.
                CZemInfo::f_dsp.repainted = 0;
            }
            return 1;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.step == kStepBase) {
                PickBasePoint();
            } else if (g_state.step == kStepRange) {
                g_state.step = kStepSpanning;
                CZemInfo::ms.state = 1;
                // Both corners start at the click. AlignRange later reads the first from pt[0] and
                // takes the second from the closing click.
                CZemInfo::ms.pt[0] = CZemInfo::ms.pt[1] = DPT{static_cast<double>(x), static_cast<double>(y)};
            } else {
                AlignRange();
            }
            return 1;
        case WM_RBUTTONDOWN:
            TakeSignsOff(false);
            // While a band is spanned the right button gives up only the band; the base point
            // stays for another try.
            if (CZemInfo::ms.state == 1) {
                Cancel();
            } else {
                ShowPopup();
            }
            return 1;
        default: return 0;
    }
}

void CTextAlignCommand::ShowPopup() {
    // The menu items run parallel to the alignments: 527 checks item 561 + 2 = 563. Without a
    // hook, or when it returns 0, the command is reset.
    if (!g_hooks.popup || g_hooks.popup(x_, y_, static_cast<unsigned>(561 + g_state.alignment - kLeft)) == 0) Cancel();
}

// Looks for a point in three places in turn: a text under the click, a snapped point, then the
// bare click in the current pen group. A refusal returns before g_state is touched, so the next
// click picks again.
void CTextAlignCommand::PickBasePoint() {
    const POINT at{x_, y_};
    TopDisplayList();
    S_WORD hit{};
    const bool found = shown_texts::FirstShown(
        CDisplayList::data.count[kDspTexts], CDisplayList::data.word, [this] { return CDisplayList::NextWord(); },
        [&](const S_WORD& r) { return shown_texts::Hits(at, r, false); }, &hit);
    PTDT shown{};
    if (found) {
        if (!shown_texts::ScaleUsable(hit.header.group)) {
            RefuseBeep();
            return;
        }
        const DPT side = SideOf(hit, g_state.alignment);
        shown.x = side.x;
        shown.y = side.y;
        // The point takes over the group of the text, since the conversion to base millimetres
        // depends on it.
        shown.header.group = hit.header.group;
    } else {
        DPT snapped{};
        const int group = Snap(at, &snapped);
        if (group != -1) {
            shown.x = snapped.x;
            shown.y = snapped.y;
            shown.header.group = static_cast<int16_t>(group);
        } else {
            shown.x = x_;
            shown.y = y_;
            shown.header.group = CPenSpec::hfig.group;
        }
        if (!shown_texts::ScaleUsable(shown.header.group)) {
            RefuseBeep();
            return;
        }
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (found) {
        g_state.reference = shown_texts::ToBase(hit);
        g_state.has_reference = true;
        CWorkList::data.pos.count[kTextKind] = 0;
        CWorkList::data.pos.page[kTextKind] = 0;
        CWorkList::data.pos.window[kTextKind] = 0;
        CWorkList::data.word[0] = g_state.reference;
        SaveWord();
        CWorkList::data.pos.count[kTextKind] = 1;
        DrawReference(draw, true);
    }
    const DPT mark{shown.x, shown.y};
    draw.FillPoint(1, &mark);
    // Begins as a copy so that it already carries the group in its header.
    PTDT base = shown;
    CZemInfo().DspToBasPoint(&shown, &base);
    g_state.base = base;
    CWorkList::data.pos.page[0] = 0;
    CWorkList::data.pos.window[0] = 0;
    CWorkList::data.ptdt[0] = base;
    SavePoint();
    CWorkList::data.pos.count[0] = 1;
    g_state.step = kStepRange;
}

// Goes back to kStepRange first, so every early return leaves the base point in force and the user
// can span another range.
void CTextAlignCommand::AlignRange() {
    g_state.step = kStepRange;
    CZemInfo::ms.state = 0;
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2{static_cast<double>(x_), static_cast<double>(y_)};
    // The band is inverted: drawn once more it is gone.
    window_band::TakeOff();
    CZemInfo::f_dsp.repainted = 1;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);

    // The pick works on the shared record that also holds the base point and the reference, so its
    // counters are kept for the way out without a move.
    const POS kept = CWorkList::data.pos;
    const bool inside = (flags_ & (kShiftFlag | kMiddleFlag)) != 0;
    if (inside) {
        GetDspWord2(&c1, &c2);
    } else {
        GetDspWord(&c1, &c2);
    }
    // Only the store's own texts move: an element's text goes with its
    // element, and a copy committed here would stand beside it.
    std::vector<S_WORD> texts;
    bool convertible = true;
    for (const S_WORD& t : shown_texts::BlockOneTexts()) {
        if (t.header.kind != 0) continue;
        // One text with an unusable scale refuses the whole range; no part of it is moved.
        convertible = convertible && shown_texts::ScaleUsable(t.header.group);
        texts.push_back(t);
    }
    // The order matters: block 1 is rewritten only if there are texts and all can be converted. An
    // empty range ends silently, the other cases beep.
    if (texts.empty() || !convertible || !shown_texts::SetBlockOneTexts(texts)) {
        if (!texts.empty()) RefuseBeep();
        CWorkList::data.pos = kept;
        if (g_state.has_reference) CWorkList::data.word[0] = g_state.reference;
        return;
    }
    DrawReference(draw, false);
    const DPT mark = BaseMark();
    draw.FillPoint(2, &mark);
    const int group = GetSelectedGroup();
    const DPT b1 = ToBase(c1.x, c1.y, group, true);
    const DPT b2 = ToBase(c2.x, c2.y, group, true);
    // The removal gets its own copies of the corners through pointers. It must use the same inside
    // rule as the pick above, or the texts removed would differ from those redrawn.
    DPT r1 = b1, r2 = b2;
    if (inside) {
        RemoveInsideWord2(&r1, &r2);
    } else {
        RemoveInsideWord(&r1, &r2);
    }
    // The texts the pick took out, as they left.
    CUndoStep step;
    // Has to come before the loop, which overwrites the coordinates in the same vector.
    step.Add(CUndoStep::kReplaces, CUndoStep::kWordFigure, texts.data(), static_cast<int>(texts.size()));
    const PTDT base = g_state.base;
    for (S_WORD& t : texts) {
        const DPT side = SideOf(t, g_state.alignment);
        // With the base at x = 50 and a text's side at x = 20, dx is 30 and all four corners shift
        // by it, so the text keeps its shape and its y.
        if (Columns(g_state.alignment)) {
            const double dx = base.x - side.x;
            t.c1.x += dx;
            t.c2.x += dx;
            t.c3.x += dx;
            t.c4.x += dx;
        } else {
            const double dy = base.y - side.y;
            t.c1.y += dy;
            t.c2.y += dy;
            t.c3.y += dy;
            t.c4.y += dy;
        }
        const S_WORD shown = shown_texts::Visible(shown_texts::ToWindow(t));
        draw.Word(&shown);
    }
    // Block 1 still holds the texts at their old places, so the moved ones must replace them
    // before the copy to block 2.
    shown_texts::SetBlockOneTexts(texts);
    Copy1blkTo2blk();
    // The new texts join the undo step only if they were saved; the removed ones are in it either
    // way.
    if (SaveDataToList() == 1) step.AddBlockTwo(CUndoStep::kMakes);
    step.Commit();
    // The alignment is left as it is, so the next base point is read with the same one.
    g_state.step = kStepBase;
    g_state.has_reference = false;
    ClearBuffer();
}

int CTextAlignCommand::OnPopup(unsigned id) {
    if (id == 560) return Cancel();
    if (id >= 561 && id <= 566) {
        // The reverse of ShowPopup: item 563 gives 525 + 2 = 527. A base point already taken
        // stays, and the next range is lined up with it in the new direction.
        g_state.alignment = kLeft + static_cast<int>(id - 561);
        return 1;
    }
    return CommonPopupItem(id, 567, false, [](int command) {
        // Calling an empty std::function would throw, so an unbound hook is passed over.
        if (g_hooks.start_command) g_hooks.start_command(command);
    });
}

int CTextAlignCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    CopyGuide(text, g_state.step == kStepBase ? "左ボタンで基準点を指定してください。" : "範囲指定を行ってください。");
    return 1;
}

int CTextAlignCommand::Redraw(CDC* dc) {
    // Before a base point is taken there is no mark to restore.
    if (g_state.step < kStepRange || dc == nullptr) return 1;
    CDraw draw(dc);
    DrawReference(draw, true);
    const DPT mark = BaseMark();
    draw.FillPoint(1, &mark);
    return 1;
}

CFeedback& CTextAlignCommand::Feedback() { return window_band::Shown(); }

// Works in two stages. During a band it drops the band and returns to kStepRange; otherwise it
// takes the mark and the reference colour off and forgets the base point.
int CTextAlignCommand::Cancel() {
    if (CZemInfo::ms.state == 1) {
        window_band::TakeOff();
        CZemInfo::f_dsp.repainted = 1;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (CZemInfo::ms.state == 1) {
        g_state.step = kStepRange;
    } else {
        if (g_state.step >= kStepRange) {
            const DPT mark = BaseMark();
            draw.FillPoint(2, &mark);
            DrawReference(draw, false);
        }
        g_state.step = kStepBase;
        g_state.has_reference = false;
        ZeroWorkRecord();
    }
    // Cleared last, because both tests above depend on it.
    CZemInfo::ms.state = 0;
    return 1;
}
