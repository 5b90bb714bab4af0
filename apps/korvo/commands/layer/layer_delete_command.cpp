// The layer and group delete (406): the command's life and its one delete
// per press of the dialog's decide button. The walks over the store and
// the element lists are in layer_delete_removal.cpp.
#include "layer/layer_delete_command.h"

#include <cstring>

#include "listcommon/drawing_window.h"
#include "navigate/navigate.h"
#include "platform/dc.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

namespace {

LayerDeleteHooks g_hooks;

// A group or layer number no figure carries.
constexpr int kNoNumber = -999;

void SetUpDialog() {
    if (g_hooks.setup) g_hooks.setup();
}
void ShowDialog(int show) {
    if (g_hooks.show) g_hooks.show(show);
}

}  // namespace

LayerDeleteHooks& LayerDeleteDialogHooks() { return g_hooks; }
void ResetLayerDeleteHooks() { g_hooks = LayerDeleteHooks{}; }

bool CLayerDeleteCommand::Matches(const LAY_DEL& request, long group, long layer) {
    return (request.group_flag != 1 || group == request.group) && (request.layer_flag != 1 || layer == request.layer);
}

int CLayerDeleteCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    SetUpDialog();
    ShowDialog(1);
    return 1;
}

int CLayerDeleteCommand::OnMouse(int message, unsigned, int, int) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (CZemInfo::ms.state != 1) {
                const DPT& cursor = CZemInfo::ms.pt[2];
                GuideMessageAt(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
            }
            return 1;
        case WM_LBUTTONDOWN:
            ShowDialog(1);
            return 1;
        case WM_RBUTTONDOWN:
            return 1;
        default:
            return 0;
    }
}

int CLayerDeleteCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kCancel:
            Release();
            return 1;
        case kApply:
        case kDecide:
            DeleteLayerGroup(record);
            return 1;
        default:
            return 0;
    }
}

int CLayerDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, "削除するレイアＮｏを入力し、「実行」を押してください。", 199);
    text[199] = '\0';
    return 1;
}

int CLayerDeleteCommand::Release() {
    command_shared::EndCommand(false);
    return 1;
}

int CLayerDeleteCommand::HideDialog() {
    ShowDialog(0);
    return 1;
}

int CLayerDeleteCommand::DeleteLayerGroup(DDE_BUF* record) {
    if (record == nullptr || record->length < kDdeHeadSize + static_cast<int32_t>(sizeof(LAY_DEL))) return 0;
    LAY_DEL request;
    std::memcpy(&request, record->payload, sizeof request);
    // A switch that is not 1 matches everything: with neither on, the
    // request would empty the drawing.
    if (request.group_flag != 1 && request.layer_flag != 1) return 0;
    ClearBuffer();
    // Sized for what a switch that is on asks for: a number of a switch
    // that is off would size the arrays for elements the walk never takes.
    // Sized before anything goes: without room for the elements' copies the
    // press would take the figures and leave the elements, so it takes
    // nothing and beeps.
    AllocateObjMemory(request.group_flag == 1 ? request.group : kNoNumber,
                      request.layer_flag == 1 ? request.layer : kNoNumber);
    if (ObjMemoryFailed() == 1) {
        FreeObjMemory();
        command_shared::RefuseBeep();
        return 1;
    }
    TopSingleList();
    long removed = 0;
    {
        // The lists erase what they delete; the window is painted anew
        // whole once something went, so their erasing draws nowhere.
        CDC nowhere;
        const listcommon::DrawingRedirect erased(&nowhere);
        removed += RemoveSingleFigures(request);
        removed += RemoveElements(request);
    }
    if (removed > 0) {
        GetDataFromList();
        CUndoStep gone;
        gone.AddBlock(CUndoStep::kReplaces, 1);
        gone.Commit();
        // Erased figure by figure in the background's colour, the figures
        // beneath would show gaps: one repaint shows the drawing left.
        const HWND drawing = command_shared::DrawingWindow();
        if (drawing != 0) InvalidateRect(drawing, nullptr, TRUE);
    }
    FreeObjMemory();
    // The copies are not the user's selection: the buffer holds nothing
    // once they are recorded.
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
    return 1;
}
