/*
 * Turns a decided dialog record and the handed-over text into one multi-line text that follows the
 * cursor until a click places it. Start resets everything, OnCommand passes the decide to
 * BuildText, and OnMouse then drives Drag and finally Place, which draws the lines, commits them
 * and records the undo step. The state kept here and the work buffer's kObjMtext slot point to the
 * same two records, and FreeTexts relies on that match. Place, Cancel and Start all lead back to
 * the parameter step with the texts given up.
 */
#include "text/mtext_command.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "mtextset/mtextset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/guide_message.h"
#include "shared/module_record.h"
#include "text/mtext_handover.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;

// The four pointers are set together at the end of BuildText and nulled together in FreeTexts, so
// testing block1 alone tells whether a text is being placed.
struct MtextState {
    int step = CMtextCommand::kStepParameters;
    // Start empties this; Cancel and Place leave it, so the last decided values outlive a placed
    // or abandoned text.
    B_MTEXT parameters{};
    // What the command allocated for the text being placed; null when none.
    MTEXT* block1 = nullptr;
    MTEXT* block2 = nullptr;
    char* text1 = nullptr;
    char* text2 = nullptr;
};
MtextState g_state;

MtextHooks g_hooks;
// The text's drag image while it follows the cursor.
CFeedback g_shown;

// The caller's buffer must hold 200 bytes: strncpy writes 199, padding short guides with zeros,
// and leaves a longer one without an end, hence the explicit terminator.
void CopyGuide(char* text, const char* guide) {
    std::strncpy(text, guide, 199);
    text[199] = '\0';
}

// Gives zero-filled pages, or null on failure. The result must go back through FreeAllocation, not
// delete or free.
void* Allocate(size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void FreeAllocation(void* p) {
    // MEM_RELEASE demands a size of 0 and frees the whole reservation. Null is let through, so a
    // half-failed set of allocations can be returned without sorting out which succeeded.
    if (p != nullptr) VirtualFree(p, 0, MEM_RELEASE);
}

// The four allocations returned: the two texts, then the two records. The
// buffer's slot is forgotten with them; when the buffer let go of them
// itself (a clearing in between), they are only forgotten.
void FreeTexts() {
    // Ownership is proved by the slot still holding our block1. The null test matters because an
    // empty slot equals an empty state.
    const bool held = CWorkList::obj.blk1[kObjMtext] == g_state.block1 && g_state.block1 != nullptr;
    if (held) {
        FreeAllocation(g_state.text1);
        FreeAllocation(g_state.text2);
        FreeAllocation(g_state.block1);
        FreeAllocation(g_state.block2);
        CWorkList::obj.blk1[kObjMtext] = nullptr;
        CWorkList::obj.blk2[kObjMtext] = nullptr;
        CWorkList::obj.num[kObjMtext] = 0;
    }
    g_state.block1 = g_state.block2 = nullptr;
    g_state.text1 = g_state.text2 = nullptr;
}

int PenGroup() { return CPenSpec::hfig.group; }

// The x scale of the pen's group, when it can divide a size.
bool GroupScale(double* scale) {
    // The scale is written only on success. Zero, infinite and NaN scales are refused because
    // BuildText divides the height, width and spacing by it.
    const GROUP_REC* r = GroupRecord(PenGroup());
    if (r == nullptr) return false;
    const double s = r->scale_x;
    if (!std::isfinite(s) || s == 0) return false;
    *scale = s;
    return true;
}

// Position of the first font in the table with exactly this name. Both names are read with a
// bound, so neither needs a terminator inside its field. A missing table or an unknown name gives
// 0, the same value as a match on the first font.
int16_t FontIndex(const char* font, size_t field) {
    const std::string wanted(font, strnlen(font, field - 1));
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    for (int i = 0; i < t->head.fonts; ++i) {
        const char* name = t->font[i].name;
        if (std::string(name, strnlen(name, sizeof t->font[i].name)) == wanted) return static_cast<int16_t>(i);
    }
    return 0;
}

// Clears the points, figures and counts but not the block pointers, so Cancel calls FreeTexts
// first.
void ZeroWorkRecord() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
    std::memset(CWorkList::data.daen, 0, sizeof CWorkList::data.daen);
    std::memset(CWorkList::data.word, 0, sizeof CWorkList::data.word);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

}  // namespace

MtextHooks& MtextDialogHooks() { return g_hooks; }
void ResetMtextHooks() { g_hooks = MtextHooks{}; }

int CMtextCommand::Step() { return g_state.step; }
const B_MTEXT& CMtextCommand::Parameters() { return g_state.parameters; }
CFeedback& CMtextCommand::Feedback() { return g_shown; }

int CMtextCommand::Start(int id) {
    if (id != kCommand) return 0;
    // Must precede ClearBuffer: FreeTexts releases only records the buffer's slot still points to.
    FreeTexts();
    ClearBuffer();
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    g_state.parameters = B_MTEXT{};
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open) g_hooks.open(kCommand);
    return 1;
}

int CMtextCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // Copied because BuildText takes its payload from the member, not from an argument. The event
    // counts as handled (1) even when BuildText refuses it.
    record_ = *record;
    switch (record->code) {
        case kRelease: Release(); return 1;
        case 10:
        case 948: return 1;
        case 901:
        case kDecide: BuildText(); return 1;
        default: return 0;
    }
}

int CMtextCommand::BuildText() {
    B_MTEXT p{};
    // The lambda lists the four numbers that have to be finite. When they are not, the group's
    // scale is not even looked up.
    const bool finite = FinitePayload(record_, &p, [](const B_MTEXT& r) {
        return std::array<double, 4>{r.height, r.width, r.spacing, r.angle};
    });
    double scale = 0;
    if (!finite || !GroupScale(&scale)) {
        // No size of this text can be had in this group: nothing is built,
        // and the text waits in the dialog, not in a file nobody reads.
        mtext_handover::Remove();
        RefuseBeep();
        return 0;
    }
    p.font[sizeof p.font - 1] = '\0';
    // A text still following the cursor makes way for the new one.
    if (g_state.block1 != nullptr) Cancel();
    g_state.parameters = p;
    std::string text;
    // Reading consumes the file, so each decide needs a freshly written one. With no text the new
    // parameters stay stored but no record is built.
    if (!mtext_handover::Read(&text) || text.empty()) return 0;
    if (CWorkList::obj.blk1[kObjMtext] != nullptr || CWorkList::obj.blk2[kObjMtext] != nullptr) FreeObjMemory();
    const size_t n = text.size();
    auto* b1 = static_cast<MTEXT*>(Allocate(sizeof(MTEXT)));
    auto* b2 = static_cast<MTEXT*>(Allocate(sizeof(MTEXT)));
    auto* t1 = static_cast<char*>(Allocate(n + 1));
    auto* t2 = static_cast<char*>(Allocate(n + 1));
    // All or nothing: one failed allocation returns the other three, and the state and the buffer
    // have not been touched by them yet.
    if (b1 == nullptr || b2 == nullptr || t1 == nullptr || t2 == nullptr) {
        FreeAllocation(t1);
        FreeAllocation(t2);
        FreeAllocation(b1);
        FreeAllocation(b2);
        RefuseBeep();
        return 0;
    }
    std::memcpy(t1, text.data(), n);
    t1[n] = '\0';

    const int group = PenGroup();
    MTEXT_HEAD head{};
    head.header.group = static_cast<int16_t>(group);
    head.header.layer = CPenSpec::hfig.layer;
    head.header.colour = p.colour;
    head.header.font = FontIndex(p.font, sizeof p.font);
    // Sizes are stored in the group's base units: a height of 10 in a group of scale 0.5 becomes
    // 20. The angle goes from degrees to radians, 90 becoming about 1.571.
    head.height = p.height / scale;
    head.width = p.width / scale;
    head.spacing = p.spacing / scale;
    head.angle = p.angle / 180 * kPi;
    head.text_bytes = static_cast<int32_t>(n);
    const DPT cursor = CZemInfo::ms.pt[2];
    const DPT c1 = ToBase(cursor.x, cursor.y, group);
    CZemInfo::ms.pt[0] = c1;
    // The list measures a complete record, so the head goes in once without corners for GetWide
    // and GetHeight, and again below with them.
    b1->head = head;
    b1->text = t1;
    const CMtextList list;
    const double w = list.GetWide(b1);
    const double h = list.GetHeight(b1);
    // The box is laid out unturned from c1, then its other corners are turned about c1. With c1 at
    // (0,0), a width of 40 and a height of 10, they start as (40,0), (40,-10) and (0,-10). Turning
    // c2 earlier would spoil c3, which is derived from it.
    head.c1 = c1;
    head.c2 = DPT{c1.x + w, c1.y};
    head.c3 = DPT{head.c2.x, head.c2.y - h};
    head.c4 = DPT{c1.x, head.c3.y};
    const double angle = head.angle;
    head.c2 = PtRotate(angle, &c1, &head.c2);
    head.c3 = PtRotate(angle, &c1, &head.c3);
    head.c4 = PtRotate(angle, &c1, &head.c4);
    b1->head = head;
    b2->head = head;
    // The second record gets its own copy of the text, since FreeTexts releases both buffers
    // separately.
    std::memcpy(t2, t1, n + 1);
    b2->text = t2;

    g_state.block1 = b1;
    g_state.block2 = b2;
    g_state.text1 = t1;
    g_state.text2 = t2;
    // The slot and the state must receive the same pointers; otherwise FreeTexts would take the
    // records for foreign ones and merely forget them.
    CWorkList::obj.blk1[kObjMtext] = b1;
    CWorkList::obj.blk2[kObjMtext] = b2;
    CWorkList::obj.num[kObjMtext] = 1;
    g_state.step = kStepPlace;
    // Drag and Place both do nothing with the text unless this is set.
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CMtextCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            // While the text follows the cursor the guide is the step's own.
            if (CZemInfo::ms.state != 1) GuideMessageAt(x, y);
            Drag();
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

void CMtextCommand::Drag() {
    if (CZemInfo::ms.state != 1 || g_state.block1 == nullptr) return;
    DPT at{static_cast<double>(x_), static_cast<double>(y_)};
    // The record carries its own angle in its corners; the drag only takes
    // the group's turn out.
    DragWrkList(&at, -1, -1, 1, 1, -GroupAngle(PenGroup()));
    g_shown.DragImageShown();
}

int CMtextCommand::OnLeftButton() {
    // An all-zero record means nothing was decided since Start: the click beeps and brings the
    // dialog back.
    static const B_MTEXT kNone{};
    if (std::memcmp(&g_state.parameters, &kNone, sizeof kNone) == 0) {
        RefuseBeep();
        ShowDialogAgain();
        return 0;
    }
    DPT snapped{};
    // A result other than -1 replaces the click by the snapped point, brought to whole pixels;
    // otherwise the raw position stands.
    if (Snap(POINT{x_, y_}, &snapped) != -1) {
        x_ = cutup(snapped.x);
        y_ = cutup(snapped.y);
    }
    return Place();
}

int CMtextCommand::Place() {
    if (CZemInfo::ms.state == 0 || g_state.block1 == nullptr) {
        ShowDialogAgain();
        return 0;
    }
    DPT at{static_cast<double>(x_), static_cast<double>(y_)};
    // Dragged once more because snapping may have moved the click away from the last mouse
    // position.
    DragWrkList(&at, -1, -1, 1, 1, -GroupAngle(PenGroup()));
    g_shown.DragImageShown();
    // The drag image (lines and frame) leaves the screen; the lines are
    // drawn as committed.
    TakeDragImageOff();
    // A shallow copy: its text still points into text2, so it must be used before FreeTexts runs.
    const MTEXT placed = *g_state.block2;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const CMtextList list;
        CZemInfo zem;
        const int lines = list.GetLineno(&placed);
        for (int i = 0; i < lines; ++i) {
            S_WORD word{};
            // A line that yields no single text is skipped and the rest are still drawn.
            if (list.GetStext(&placed, i, &word) != 1) continue;
            S_WORD shown = word;
            zem.BasToDspWord(&word, &shown);
            shown = InCommittedColour(shown);
            draw.Word(&shown);
        }
    }
    // Without a successful commit no undo step is made, yet the text is released all the same.
    if (SaveDataToList() == 1) {
        // The text as the commit stored it, with its id.
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    // Comes after the undo step, which takes the stored text from block two.
    FreeTexts();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

void CMtextCommand::TakeDragImageOff() {
    g_shown.TakeOff();
    CZemInfo::f_dsp.repainted = 1;
}

void CMtextCommand::ShowDialogAgain() {
    if (g_hooks.show) g_hooks.show(1);
}

int CMtextCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
            Cancel();
            // Has to follow Cancel, which hides the dialog.
            ShowDialogAgain();
            return 1;
        case 573: return 1;
        default: break;
    }
    return CommonPopupItem(id, 569, false, [](int command) {
        if (g_hooks.start_command) g_hooks.start_command(command);
    });
}

int CMtextCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    CopyGuide(text, g_state.step == kStepPlace ? "位置決めを行ってください。" : "パラメータを入力し「決定」を押してください。");
    return 1;
}

int CMtextCommand::Redraw(CDC* /*dc*/) { return 1; }

int CMtextCommand::Cancel() {
    if (g_hooks.show) g_hooks.show(0);
    // Tested before FreeTexts and the state reset, since both wipe out what tells that an image is
    // showing.
    if (CZemInfo::ms.state == 1 && g_state.block1 != nullptr) TakeDragImageOff();
    FreeTexts();
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    ZeroWorkRecord();
    return 1;
}

int CMtextCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CMtextCommand::HideDialog() {
    if (g_hooks.show) g_hooks.show(0);
    return 1;
}
