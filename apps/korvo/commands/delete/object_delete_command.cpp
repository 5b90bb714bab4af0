// The object delete (633): the hover over whole elements, the removal of
// the element clicked and of the elements in a window.
#include "delete/object_delete_command.h"

#include <cstring>

#include "delete/element_renewal.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "objset/objset.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

int g_picks[object_removal::kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
bool g_window = false;
DPT g_corner1{};  // base coordinates of the pen's group, its turn left out

int PenGroup() { return CPenSpec::hfig.group; }

bool Valid(int slot, int index) { return index >= 0 && index < object_removal::CountOf(slot); }

}  // namespace

const int* CObjectDeleteCommand::Picks() { return g_picks; }
CFeedback& CObjectDeleteCommand::Feedback() { return window_band::Shown(); }
bool CObjectDeleteCommand::WindowOpen() { return g_window; }

int CObjectDeleteCommand::ClearObjectPicks() {
    for (int& p : g_picks) p = -1;
    return 1;
}

int CObjectDeleteCommand::Start(int id) {
    if (id != kCommand) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_window = false;
    CWorkList::data.mode = static_cast<int16_t>(id);
    ClearObjectPicks();
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CObjectDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, "削除するオブェクトを選択してください。", 199);
    text[199] = '\0';
    return 1;
}

int CObjectDeleteCommand::Release() {
    Cancel();
    EndCommand(false);
    ClearBuffer();
    return 1;
}

int CObjectDeleteCommand::Cancel() {
    // A window being drawn is erased too: its band must not outlive the
    // command. With a window open the table is empty (the click that opened
    // it hit nothing), so that is all that is drawn then.
    if (g_window) CloseWindow();
    TakeMarksOff(g_picks);
    g_window = false;
    CZemInfo::ms.state = 0;
    ClearObjectPicks();
    ClearBuffer();
    return 1;
}

int CObjectDeleteCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_window) {
                const DPT first = ToWindow(g_corner1, PenGroup(), true);
                CZemInfo::ms.pt[0] = first;
                window_band::Follow(POINT{x, y});
                CNavigate::UnPrtMessage();
            } else if (HighlightObjectAt(x, y) == 1) {
                CNavigate::UnPrtMessage();
            } else {
                ShowNavigation();
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (!g_window) {
                if (PickObject() == 1) {
                    DeletePickedObject();
                } else {
                    OpenWindow();
                }
                return 1;
            }
            {
                CloseWindow();
                DPT corner2 = ToBase(x, y, PenGroup(), true);
                DPT corner1 = g_corner1;
                DeleteObjectsInWindow(PenGroup(), &corner1, &corner2);
                Cancel();
            }
            return 1;
        case WM_RBUTTONDOWN:
            if (g_window) CloseWindow();
            return 1;
        default: return 0;
    }
}

void CObjectDeleteCommand::ShowNavigation() {
    if (CZemInfo::ms.state != 1) GuideMessageAt(cursor_x_, cursor_y_);
}

void CObjectDeleteCommand::OpenWindow() {
    g_window = true;
    CZemInfo::ms.state = 1;
    const DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    CZemInfo::ms.pt[0] = at;
    CZemInfo::ms.pt[1] = at;
    CZemInfo::f_dsp.repainted = 1;
    g_corner1 = ToBase(cursor_x_, cursor_y_, PenGroup(), true);
}

void CObjectDeleteCommand::CloseWindow() {
    // The band comes off by being drawn once more, so the figures it
    // crossed stay whole; one a repaint wiped is only forgotten.
    window_band::TakeOff();
    g_window = false;
    CZemInfo::ms.state = 0;
}

int CObjectDeleteCommand::PickObject() {
    ClearObjectPicks();
    int slot = -1;
    long index = -1;
    if (!object_removal::FirstHit(POINT{cursor_x_, cursor_y_}, &slot, &index)) return 0;
    g_picks[slot] = static_cast<int>(index);
    return 1;
}

int CObjectDeleteCommand::MarkObjectAtCursor() {
    int before[object_removal::kSlots];
    std::memcpy(before, g_picks, sizeof before);
    const int hit = PickObject();
    // Every old mark goes before a new one is drawn; a slot that still
    // names the same element draws nothing.
    int gone[object_removal::kSlots];
    int come[object_removal::kSlots];
    for (int slot = 0; slot < object_removal::kSlots; ++slot) {
        const bool changed = before[slot] != g_picks[slot];
        gone[slot] = changed ? before[slot] : -1;
        come[slot] = changed ? g_picks[slot] : -1;
    }
    TakeMarksOff(gone);
    PutMarksOn(come);
    return hit;
}

int CObjectDeleteCommand::HighlightObjectAt(int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    return MarkObjectAtCursor();
}

int CObjectDeleteCommand::GetObjectKindName(int x, int y, char* name) {
    const int hit = HighlightObjectAt(x, y);
    if (name == nullptr) return hit;
    for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) {
        if (Valid(slot, g_picks[slot])) std::strcpy(name, object_removal::KindName(slot));
    }
    return hit;
}

void CObjectDeleteCommand::TakeMarksOff(const int* picks) { MarkAll(picks, object_removal::kTakeMarksOff); }
void CObjectDeleteCommand::PutMarksOn(const int* picks) { MarkAll(picks, object_removal::kShowMarks); }

void CObjectDeleteCommand::MarkAll(const int* picks, int mode) {
    bool any = false;
    for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) any = any || Valid(slot, picks[slot]);
    if (!any) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) {
        if (Valid(slot, picks[slot])) object_removal::Mark(draw, slot, picks[slot], mode);
    }
}

bool CObjectDeleteCommand::KeepPicked(int slot, int i) {
    const int kind = object_removal::ObjKindOf(slot);
    if (!KeepObjRecord(kind, object_removal::RecordOf(slot, i))) return false;
    if (kind != kObjObject) return true;
    // A placed block comes back by its insertion link: the one of its
    // placement number, else the entry beside it in the parallel list.
    const OBJECT* block = reinterpret_cast<const OBJECT*>(object_removal::RecordOf(slot, i));
    const LINK* link = LinkOfBlock(block);
    if (link == nullptr && CObjectList::insert != nullptr) link = &CObjectList::insert[i];
    return link != nullptr && KeepObjRecord(kObjLink, link);
}

int CObjectDeleteCommand::DeletePickedObject() {
    AllocateObjMemory(POINT{cursor_x_, cursor_y_});
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) {
            const int i = g_picks[slot];
            if (!Valid(slot, i)) continue;
            // Nothing goes that the undo step could not bring back.
            if (!KeepPicked(slot, i)) {
                RefuseBeep();
                FreeObjMemory();
                return 1;
            }
            object_removal::Mark(draw, slot, i, object_removal::kRemovalMarks);
        }
    }
    for (int slot = 0; slot < object_removal::kUsedSlots; ++slot) {
        const int i = g_picks[slot];
        if (!Valid(slot, i)) continue;
        const int kind = object_removal::ObjKindOf(slot);
        if (kind == kObjObject) {
            CObjectList().Delete(i);
        } else {
            DeleteDrawingElement(kind, i);
        }
    }
    element_renewal::Changes changes;
    element_renewal::RepairAroundRemovedObjects(true, &changes);
    element_renewal::RecordRemoval(changes);
    FreeObjMemory();
    GetDataFromList();
    // The lists erased what they removed in the background's colour, over
    // the figures beneath too; those and the neighbours renewed or let go
    // are shown as they are now by one repaint.
    const HWND window = DrawingWindow();
    if (window != 0) InvalidateRect(window, nullptr, TRUE);
    return 1;
}
