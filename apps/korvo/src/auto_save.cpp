// The auto save of the live drawing at the main window's timer, and the
// requests that wait while another drawing sits in the live store.
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "early_open.h"
#include "drawing_guards.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "live_store.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "saved_drawings.h"
#include "platform/ui.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

// The timer that retries the waiting requests; the auto-save timer is 0.
constexpr UINT kWaitTimer = 7;
constexpr UINT kWaitInterval = 100;
// The companions the start wakes: the parts-library manager and the mail
// program.
constexpr int kLibraryTask = 700;
constexpr int kMailTask = 386;

std::deque<std::function<void()>>& Waiting() {
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

// Runs the waiting requests in their order once the live drawing is back;
// a request may lend the store out again, and the rest then waits on.
void RunWaitingRequests() {
    while (!Waiting().empty() && !LiveStoreBorrowed()) {
        std::function<void()> request = std::move(Waiting().front());
        Waiting().pop_front();
        request();
    }
    if (Waiting().empty() && CPeerLink::Pwnd != nullptr && CPeerLink::Pwnd->m_hWnd != 0) {
        CPeerLink::Pwnd->KillTimer(kWaitTimer);
    }
}

}  // namespace

void CMainFrame::WhenLiveIsBack(std::function<void()> request) {
    if (!LiveStoreBorrowed() && Waiting().empty()) {
        request();
        return;
    }
    Waiting().push_back(std::move(request));
    if (CPeerLink::Pwnd != nullptr && CPeerLink::Pwnd->m_hWnd != 0) CPeerLink::Pwnd->SetTimer(kWaitTimer, kWaitInterval);
}

size_t CMainFrame::WaitingRequests() { return Waiting().size(); }

void CMainFrame::OnTimer(UINT event) {
    early_open::Settle();
    if (event == kWaitTimer) {
        RunWaitingRequests();
        return;
    }
    if (event == kCompanionsTimer) {
        KillTimer(kCompanionsTimer);
        CPeerLink().WakeUpTask(kLibraryTask, 0);
        CPeerLink().WakeUpTask(kMailTask, 0);
        return;
    }
    // Not inside another auto save (the writer pumps messages), not while a
    // command event runs, and never while the store holds another drawing.
    if (auto_saving == 0 && dispatcher_busy == 0 && !LiveStoreBorrowed()) {
        auto_saving = 1;
        AutoSave();
        auto_saving = 0;
    }
    Default();
}

namespace {

// The version an auto save writes the drawing file `file` in. It never
// changes a file's version behind the user's back: an older drawing keeps
// its own, and one whose version cannot be written (empty) is left to the
// user's own save, which asks.
std::string AutoSaveTag(const std::string& file) {
    const std::string fileTag = FileVersionTag(file.c_str());
    return fileTag.empty() ? std::string(kTag50) : KeptVersionTag(fileTag);
}

}  // namespace

int CMainFrame::AutoSave() {
    if (CZemInfo::b_mode.auto_save != 1) return 0;
    if (LiveStoreBorrowed() || CZemInfo::_tbl == nullptr) return 1;
    const BMDI_WND& live = CZemInfo::b_mdi.wnd[0];
    // The total is compared with what the live drawing's own window last
    // saw, so a drawing just opened or switched to is not written: an older
    // version's file would turn into 5.0 by itself.
    CChildFrame* frame = FrameOfDrawingWindow(live.window);
    if (frame == nullptr) return 1;
    const int64_t total = RecordTotal();
    if (total != frame->LastSeenTotal()) {
        const std::string path = std::string(live.path, strnlen(live.path, sizeof live.path)) + ".zem";
        const std::string tag = AutoSaveTag(path);
        // A file of an older version that cannot hold all of the drawing is
        // never written by itself: the user's own save asks first.
        if (!tag.empty() && CZemFile::LeftOut(tag.c_str()).empty()) {
            ::SetCursor(IDC_WAIT);
            GuardLiveDrawing();
            // A failure has shown the writer's message; the next change of
            // the total tries again.
            if (CZemFile().WriteFile(path.c_str(), tag.c_str(), CZemInfo::_tbl) == 1) NoteLiveDrawingSaved();
            ::SetCursor(IDC_ARROW);
        }
    }
    frame->SetLastSeenTotal(total);
    last_record_total = static_cast<int>(total);
    return 1;
}
