/*
 * Centres one text between two points. TakePoint collects the points from two clicks, HoverText
 * marks the text under the cursor, and CentreText replaces the clicked text with a shifted copy as
 * one undo step, then waits for a first point again. The step, the points and the hovered text
 * live in g_state, and the points' marks in g_shown. The shift is computed in window coordinates,
 * while the store and the undo step get base coordinates, so each text is converted on its way in
 * and out.
 */
#include "text/text_center_command.h"

#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "text/shown_texts.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr int kTextKind = 4;

// The hover field means something only while hovered is true; the flag tells whether a mark on the
// window still has to be removed.
struct CenterState {
    int step = CTextCenterCommand::kStepPoint1;
    int command = CTextCenterCommand::kBoth;
    LINE points{};  // point 1 the first end, point 2 the second
    bool hovered = false;
    S_WORD hover{};  // the text under the cursor, base millimetres
};
CenterState g_state;

TextCenterHooks g_hooks;
// The base points' marks, which a repaint draws again.
CFeedback g_shown;

// Writes 200 bytes whatever the guide's length, as strncpy pads with zeros, so the caller's buffer
// must be at least that long.
void CopyGuide(char* text, const char* guide) {
    std::strncpy(text, guide, 199);
    text[199] = '\0';
}

// The two points on the window, both read in the group of the line.
LINE ShownPoints() {
    LINE shown = g_state.points;
    CZemInfo().BasToDspLine(&g_state.points, &shown);
    return shown;
}

void TakeHoverOff(CDraw& draw) {
    if (!g_state.hovered) return;
    // The hovered text is kept in base coordinates and converted here, so the mark is removed by
    // the text's present window position.
    const S_WORD was = shown_texts::ToWindow(g_state.hover);
    draw.MarkWord(2, &was);
    g_state.hovered = false;
}

// Text 0 of block 1 is `text`, alone.
void OnlyText(const S_WORD& text) {
    // Clearing all counters first leaves the text as the only figure counted in the record.
    CWorkList::data.pos = POS{};
    CWorkList::data.word[0] = text;
    CWorkList::data.word[100] = S_WORD{};
    CWorkList::data.pos.count[kTextKind] = 1;
}

}  // namespace

TextCenterHooks& TextCenterCommandHooks() { return g_hooks; }
void ResetTextCenterHooks() { g_hooks = TextCenterHooks{}; }

int CTextCenterCommand::Step() { return g_state.step; }
const LINE& CTextCenterCommand::Points() { return g_state.points; }
CFeedback& CTextCenterCommand::Feedback() { return g_shown; }

int CTextCenterCommand::Start(int id) {
    // Also turns down the command that is already running, which would otherwise lose its points.
    if (id < kWidth || id > kBoth || CWorkList::data.mode == id) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state = CenterState{};
    // Nothing of an earlier run is on the screen: whatever ended it took
    // its marks off.
    g_shown = CFeedback{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CTextCenterCommand::OnMouse(int message, unsigned /*flags*/, int x, int y) {
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            // Both point steps must stay below kStepText in value, as this test and the one for
            // the click tell them apart from the text step by order.
            if (g_state.step < kStepText) {
                NavigationSigns(x, y, false, false);
                // The signs are on the screen now; the next move or click
                // takes them off.
                CZemInfo::f_dsp.repainted = 0;
            } else {
                HoverText();
            }
            return 1;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.step < kStepText) {
                TakePoint();
            } else {
                CentreText();
            }
            return 1;
        case WM_RBUTTONDOWN:
            TakeSignsOff(false);
            Cancel();
            return 1;
        default: return 0;
    }
}

void CTextCenterCommand::TakePoint() {
    DPT snapped{};
    const int group = Snap(POINT{x_, y_}, &snapped);
    // Only a snapped point is accepted. A click that snaps to nothing is ignored without a beep,
    // and the step stays.
    if (group == -1) return;
    if (!shown_texts::ScaleUsable(group)) {
        RefuseBeep();
        return;
    }
    PTDT shown{};
    shown.header.group = static_cast<int16_t>(group);
    shown.x = snapped.x;
    shown.y = snapped.y;
    // Copied first so that the base point carries the group before the conversion fills in its
    // coordinates.
    PTDT base = shown;
    CZemInfo().DspToBasPoint(&shown, &base);
    g_shown.Mark(DPT{base.x, base.y}, group);
    if (g_state.step == kStepPoint1) {
        SetStart(&g_state.points, DPT{base.x, base.y});
        g_state.step = kStepPoint2;
    } else {
        SetEnd(&g_state.points, DPT{base.x, base.y});
        g_state.step = kStepText;
    }
    g_state.points.header.group = static_cast<int16_t>(group);
    CWorkList::data.pos.page[1] = 0;
    CWorkList::data.pos.window[1] = 0;
    CWorkList::data.line[0] = g_state.points;
    SaveLine(1, &g_state.points);
    CWorkList::data.pos.count[1] = 1;
}

// Uses two tests for what lies under the cursor: a click goes through Hits, a mere hover through
// StoreTextUnder. The hit comes back in window coordinates.
bool CTextCenterCommand::TextAt(bool pick, S_WORD* hit) {
    const POINT at{x_, y_};
    TopDisplayList();
    return shown_texts::FirstShown(
        CDisplayList::data.count[kDspTexts], CDisplayList::data.word, [this] { return CDisplayList::NextWord(); },
        [&](const S_WORD& r) { return pick ? shown_texts::Hits(at, r, true) : shown_texts::StoreTextUnder(at, r); },
        hit);
}

void CTextCenterCommand::HoverText() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The old mark goes before the search, so moving off a text leaves none behind and moving to
    // another never shows two.
    TakeHoverOff(draw);
    S_WORD hit{};
    // A text whose scale can't be used gets no mark, in line with CentreText, which refuses it.
    if (!TextAt(false, &hit) || !shown_texts::ScaleUsable(hit.header.group)) return;
    g_state.hover = shown_texts::ToBase(hit);
    g_state.hovered = true;
    draw.MarkWord(1, &hit);
}

void CTextCenterCommand::CentreText() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    TakeHoverOff(draw);
    S_WORD hit{};
    // A miss or a refusal returns while the step is still kStepText, so both points stay and
    // another text can be clicked.
    if (!TextAt(true, &hit)) return;
    if (!shown_texts::ScaleUsable(hit.header.group) || !shown_texts::ScaleUsable(g_state.points.header.group)) {
        RefuseBeep();
        return;
    }
    const LINE shown_points = ShownPoints();
    g_shown.TakeOff();
    g_state.step = kStepPoint1;
    OnlyText(shown_texts::ToBase(hit));
    RecordMemoryFile();
    RemoveDataFromList();
    CUndoStep step;
    // Reads the original from word[0], so it must run before OnlyText puts the moved text there.
    step.Add(CUndoStep::kReplaces, CUndoStep::kWordFigure, &CWorkList::data.word[0]);

    // Points at (100, 40) and (300, 80) give the middle (200, 60). A text with corners 1 and 3 at
    // (10, 10) and (50, 30) has its centre at (30, 20), so dx is 170 and dy 40.
    const DPT m{(shown_points.x1 + shown_points.x2) / 2, (shown_points.y1 + shown_points.y2) / 2};
    const DPT c{(hit.c1.x + hit.c3.x) / 2, (hit.c1.y + hit.c3.y) / 2};
    // Each single-direction command zeroes the other axis: in the example above kWidth moves the
    // text by (170, 0) and kHeight by (0, 40).
    const double dx = g_state.command == kHeight ? 0 : m.x - c.x;
    const double dy = g_state.command == kWidth ? 0 : m.y - c.y;
    S_WORD moved = hit;
    DPT* corners[4] = {&moved.c1, &moved.c2, &moved.c3, &moved.c4};
    for (DPT* p : corners) {
        p->x += dx;
        p->y += dy;
    }
    // Visible changes only the copy that is drawn; the unaltered moved text goes to the store.
    const S_WORD visible = shown_texts::Visible(moved);
    draw.Word(&visible);

    OnlyText(shown_texts::ToBase(moved));
    RecordMemoryFile();
    Copy1blkTo2blk();
    // The undo step gains the new text only when the save reports 1, but it is committed with the
    // removed one in either case.
    if (SaveDataToList() == 1) step.AddBlockTwo(CUndoStep::kMakes);
    step.Commit();
    CWorkList::data.pos = POS{};
}

int CTextCenterCommand::OnPopup(unsigned id) {
    if (id == 560) return Cancel();
    return CommonPopupItem(id, 561, false, [](int command) {
        // The hook may be unbound, and calling an empty std::function throws.
        if (g_hooks.start_command) g_hooks.start_command(command);
    });
}

int CTextCenterCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    switch (g_state.step) {
        case 1: CopyGuide(text, "基準点１を指定してください。"); break;
        case 2: CopyGuide(text, "基準点２を指定してください。"); break;
        default: CopyGuide(text, "文字を指定してください。"); break;
    }
    return 1;
}

// If the hover flag stayed set, the next mouse move would try to remove a mark that is no longer
// there. A null dc means nothing was repainted, so the flag is kept.
int CTextCenterCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // The repaint took the hover mark away with everything else; the
    // points' marks come back from the set.
    g_state.hovered = false;
    return 1;
}

// Starts over from the first point at any step; unlike the alignment's cancel it has no halfway
// stage that keeps a point.
int CTextCenterCommand::Cancel() {
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        TakeHoverOff(draw);
    }
    g_shown.TakeOff();
    g_state.step = kStepPoint1;
    g_state.points = LINE{};
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}
