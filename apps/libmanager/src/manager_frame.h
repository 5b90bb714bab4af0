// The manager's one frame: its end of the link with the main program (slot
// 0 of the instance's task table), the records it takes and answers, the
// document with the two views it switches between, its place beside the
// main window, and the main-program commands it hands back.
//
// It starts hidden (as the main program starts it) and lives as long as the
// main program: the close box and Esc only hide it and cancel the request;
// the main program's end (993 from its window, or its window gone) ends the
// process.
#pragma once

#include <string>

#include "manager_views.h"
#include "platform/accel.h"
#include "platform/frame.h"
#include "records/dde_buf.h"
#include "records/library_exchange.h"
#include "workset/workset.h"

namespace libmanager {

class CManagerFrame : public CFrameWnd {
public:
    explicit CManagerFrame(int instance);
    ~CManagerFrame() override;

    // Makes the window (hidden): stores, the work buffer and task table
    // attached, the hello sent, the library view in the pane.
    BOOL CreateFrame();

    // One record from the main program, checked before anything acts on it.
    void TakeRecord(const DDE_BUF& record);

    // A main-program command chosen here (a key, a menu item): taken by the
    // library drawing, or sent back as {16, id, 0, 14}.
    void RelayCommand(UINT id);
    // The frame's own cancel: {16, last record, 323, 6}, then hidden.
    void OnFrameCancel();

    // Shows the view of a family in the pane (made the first time, then
    // reused) and places the frame by the main window's place.
    void ShowLibraryView();
    void ShowObjectView();
    void PlaceFrame(const SIZE& client);
    // The frame placed for the view in the pane.
    void PlaceForActiveView();

    CViewLibrary& LibraryView() { return library_; }
    CViewObject& ObjectView() { return object_; }

    // The end the main program asks for: stores released, slot cleared,
    // the process ended with 0.
    [[noreturn]] void End();
    // With KORVO_QUIT_AT_IDLE: at the first idle after the frame is ready
    // (shown, when the show flag asks for it) the monotonic clock in
    // nanoseconds is written to `path` and the process ends as at End.
    void QuitAtFirstIdle(const std::string& path, bool shown);
    LRESULT OnFirstIdle(WPARAM, LPARAM);

    LRESULT OnHello(WPARAM, LPARAM);
    LRESULT OnAck(WPARAM, LPARAM);
    LRESULT OnData(WPARAM, LPARAM);
    LRESULT OnTerminate(WPARAM, LPARAM);
    LRESULT OnWindowRequest(WPARAM, LPARAM);
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnTimer(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void LibraryRequest(const DDE_BUF& record);
    void SymbolRequest(const DDE_BUF& record, const SYMBOL_PARAM& params);
    // A record refused: the cancel record back, the reason in the guide strip.
    void Refuse(int32_t command, const std::string& reason);
    void UseKeys(int32_t command);

    int instance_;
    CWorkList work_;
    CDocument document_;
    CViewLibrary library_;
    CViewObject object_;
    HACCEL library_keys_ = nullptr;  // table 128 with Home for the library requests
    std::string idle_path_;
    bool idle_shown_ = false;
};

// The frame of the process (null before it is made).
CManagerFrame* Frame();

}  // namespace libmanager
