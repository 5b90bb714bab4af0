// The end of the program: the exit commands close the main window, and the
// main window's close asks once, ends the companions, cleans TEMP, releases
// the drawings and keeps the toolbar layout for the next start.
#include <algorithm>

#include "drawing_guards.h"
#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "dialogs/drawing_search_dlg.h"
#include "live_store.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

int CMainFrame::close_requested = 0;

namespace {

constexpr UINT kDdeTerminate = 993;
constexpr int kSaveAll = 361;
// What the companions get to end before the stores go.
constexpr DWORD kCompanionGrace = 1000;
// The companions, hidden at the close and told to end after the question.
constexpr int kCompanionSlots[] = {kSlotLibManager, kSlotZemMail, kSlotPlotDrv};

HWND MainWindow() { return CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : static_cast<HWND>(0); }

void PostClose() {
    if (MainWindow() != 0) ::PostMessage(MainWindow(), WM_CLOSE);
}

// Every open drawing's swap files, compact copy and undo history, and the
// lists. The drawing table stays until the process ends: every drawing
// object relies on it, also while the windows are being destroyed.
void ReleaseDrawings() {
    CZemFile().EmptyDrawing();
    BMDI& mdi = CZemInfo::b_mdi;
    const int count = std::clamp<int32_t>(mdi.count, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= count; ++i) {
        CUndoStack::FreeMemory(mdi.wnd[i].window);
        CCompactList().FreeMemory(static_cast<char*>(mdi.wnd[i].compact));
        mdi.wnd[i].compact = nullptr;
    }
    mdi.count = 0;
}

}  // namespace

int CMainFrame::Exit() {
    PostClose();
    return 1;
}

int CMainFrame::SaveAllAndExit() {
    // A drawing that was not written keeps the program running: ending
    // without the question would lose it.
    if (!Hooks().command || Hooks().command(kSaveAll, 0) != 1) return 1;
    skip_exit_prompt = 1;
    PostClose();
    return 1;
}

int CMainFrame::ExitWithoutPrompt() {
    skip_exit_prompt = 1;
    PostClose();
    return 1;
}

void CMainFrame::OnClose() {
    if (LiveStoreBorrowed()) {
        // A walk over other drawings pumps this close: it stops as its 中止
        // does, and the close comes back once the live drawing is in the
        // store again.
        if (close_requested == 0) WhenLiveIsBack(PostClose);
        close_requested = 1;
        CDrawingSearchDlg::StopRunningSearch();
        return;
    }
    close_requested = 0;
    // The question pumps messages: a second close meanwhile is the same one.
    static bool closing = false;
    if (closing) return;
    closing = true;
    const int ending = ShutDown();
    closing = false;
    if (ending != 1) return;
    // Where the user left the bars, for the next start.
    SaveBarState(kBarProfile);
    Default();
}

int CMainFrame::ShutDown() {
    const HWND main = MainWindow();
    CPeerLink link;
    link.GetTaskList();
    for (int slot : kCompanionSlots) {
        if (CPeerLink::task[slot] != 0) link.ShowPeerWindow(CPeerLink::task[slot], SW_HIDE);
    }
    CModeDispatcher().HideAllDialogs();
    if (skip_exit_prompt != 1 &&
        MessageBox(main, kExitPrompt, kLimitCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
        return 0;
    }
    bool told = false;
    for (int slot : kCompanionSlots) {
        if (CPeerLink::task[slot] != 0 && link.SendCode(kDdeTerminate, CPeerLink::task[slot], main) == 1) told = true;
    }
    if (told) Sleep(kCompanionGrace);
    if (CZemInfo::id_timer != 0 && CPeerLink::Pwnd != nullptr && main != 0) CPeerLink::Pwnd->KillTimer(0);
    CZemInfo::id_timer = 0;
    GuardDrawing(0);
    CleanTempFolder();
    ReleaseDrawings();
    return 1;
}
