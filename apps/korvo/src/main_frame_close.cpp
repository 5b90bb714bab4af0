// The end of the program: the exit commands close the main window, and the
// main window's close asks once, offers every changed drawing for saving,
// ends the companions, cleans TEMP, releases the drawings and keeps the
// toolbar layout for the next start.
#include <sys/stat.h>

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
#include "platform/os_path.h"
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

// FNV-1a over the bytes the drawing table files, the window it is shown in
// left out.
uint64_t TableDigest() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr) return 0;
    uint64_t digest = 1469598103934665603ULL;
    const auto add = [&digest](const void* bytes, size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; ++i) digest = (digest ^ b[i]) * 1099511628211ULL;
    };
    TABLE_HEAD head = t->head;
    head.drawing.window = 0;
    add(&head, sizeof head);
    const auto records = [&add](const void* table, int count, int capacity, size_t size) {
        if (table != nullptr) add(table, static_cast<size_t>(std::clamp(count, 0, capacity)) * size);
    };
    records(t->group, t->head.groups, CZemInfo::TableCapacity(0), sizeof(GROUP_REC));
    records(t->layer, t->head.layers, CZemInfo::TableCapacity(1), sizeof(LAYER_REC));
    records(t->font, t->head.fonts, CZemInfo::TableCapacity(2), sizeof(FONT_REC));
    records(t->pen, t->head.pens, CZemInfo::TableCapacity(3), sizeof(SXFPEN_REC));
    add(t->lkind, sizeof t->lkind);
    add(t->line_width, sizeof t->line_width);
    return digest;
}

// Where the live drawing stands now.
DrawingMark LiveMark() {
    DrawingMark mark;
    mark.total = CMainFrame::RecordTotal();
    mark.undo = CUndoStack::UndoSteps();
    mark.redo = CUndoStack::RedoSteps();
    mark.broken = CUndoStack::Broken();
    const std::string history = CUndoStack::FileOf(CZemInfo::b_mdi.wnd[0].window);
    struct stat file {};
    if (!history.empty() && stat(OsPath(history).c_str(), &file) == 0) mark.history = file.st_size;
    mark.table = TableDigest();
    return mark;
}

// The live drawing's frame, unless the store holds another drawing for a
// while (the lists are not its own then).
CChildFrame* LiveFrame() {
    if (LiveStoreBorrowed()) return nullptr;
    return CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window);
}

void NoteLiveMark() {
    CChildFrame* frame = LiveFrame();
    // Once changed, a drawing stays so until it is saved: nothing to count.
    if (frame != nullptr && !frame->Changed()) frame->NoteMark(LiveMark());
}

// Each changed drawing, its window in front, with its window's close
// question; false when the user cancelled one or a save he asked for did
// not happen, and the program goes on.
bool OfferChangedDrawings() {
    for (const HWND window : CMainFrame::ChangedDrawings()) {
        CChildFrame* frame = CMainFrame::FrameOfDrawingWindow(window);
        if (frame == nullptr || WindowRecordOf(window) == 0) continue;
        if (CMDIFrameWnd* main = frame->GetMDIFrame()) main->MDIActivate(frame);
        if (frame->OfferToSave() == IDCANCEL) return false;
    }
    return true;
}

}  // namespace

void CMainFrame::NoteLiveSaved() {
    if (CChildFrame* frame = LiveFrame()) frame->MarkSaved(LiveMark());
}

void CMainFrame::WatchDrawingChanges() {
    AddDrawingGuard([](HWND) { NoteLiveMark(); });
}

std::vector<HWND> CMainFrame::ChangedDrawings() {
    NoteLiveMark();
    std::vector<HWND> changed;
    const BMDI& mdi = CZemInfo::b_mdi;
    const int count = std::clamp<int32_t>(mdi.count, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= count; ++i) {
        const HWND window = mdi.wnd[i].window;  // a packed record's field, copied
        const CChildFrame* frame = FrameOfDrawingWindow(window);
        if (frame != nullptr && frame->Changed()) changed.push_back(window);
    }
    return changed;
}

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
    // Yes ends the program, not the user's work: the auto-save file is no
    // save of his, and a new drawing's lies in the installation folder. The
    // ends without the question come after every drawing was saved (353) or
    // backed up (the software update).
    if (skip_exit_prompt != 1 && !OfferChangedDrawings()) return 0;
    EndProgram();
    return 1;
}

void CMainFrame::EndProgram() {
    const HWND main = MainWindow();
    CPeerLink link;
    link.GetTaskList();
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
}
