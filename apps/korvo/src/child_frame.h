// The child frame of one open drawing. Its drawing window fills it.
//
// The process holds one live drawing; every other open drawing waits in its
// swap file and paints from the compact copy in its window record. The
// frame carries out the switch: activating another frame makes its window
// the current one and marks a swap as pending, and that window's next paint
// writes the live drawing out and reads its own in. Closing a frame asks
// whether to save, deletes the window's undo history and work files and
// removes its window record.
#pragma once

#include <cstdint>
#include <functional>

#include "draw_wnd.h"
#include "platform/frame.h"

class CMainFrame;
class CWinApp;
CMainFrame* StartMainWindow(CWinApp* app, int showCommand);

// What the child frame and the drawing window call outside themselves.
// Tests install fakes; ResetChildFrameServices gives back the defaults.
struct ChildFrameServices {
    // The close prompt (IDYES, IDNO or IDCANCEL).
    std::function<int(const char* text, const char* caption, UINT type)> ask;
    // A message to the user (a failed swap).
    std::function<void(const char* text)> report;
    // The main frame's overwrite save of the live drawing; 1 when saved.
    // Unset until the main frame's file commands install it.
    std::function<int()> save_drawing;
    // Whether the live drawing holds any record at all.
    std::function<bool()> holds_records;
    // A command that reached a frame or a drawing window: the main frame's
    // router.
    std::function<void(UINT id)> route_command;
    // The background colour command of the main frame (50 white, 51 black).
    std::function<void(int id)> set_background;
};
ChildFrameServices& ChildServices();
void ResetChildFrameServices();

// Where a drawing stood when it was last opened or saved: its record total,
// its undo history (the steps that can be undone and redone, whether it is
// broken, and the bytes of its file, which only grow with each recorded
// change) and a digest of its table (paper, groups, layers, line kinds,
// fonts and pens, which edits change beside the lists). A drawing whose mark
// moved away from that has changed.
struct DrawingMark {
    int64_t total = 0;
    int undo = 0;
    int redo = 0;
    int broken = 0;
    int64_t history = 0;
    uint64_t table = 0;
    bool operator==(const DrawingMark& o) const {
        return total == o.total && undo == o.undo && redo == o.redo && broken == o.broken && history == o.history &&
               table == o.table;
    }
    bool operator!=(const DrawingMark& o) const { return !(*this == o); }
};

// The child frame of one drawing: its drawing window (child id
// AFX_IDW_PANE_FIRST) fills it.
class CChildFrame : public CMDIChildWnd {
public:
    static constexpr const char* kClosePrompt = "ウインドを破棄します。データを保存しますか。";
    static constexpr const char* kCloseCaption = "注意";
    static constexpr const char* kSwapInFailed = "図面を読み込めませんでした。";
    static constexpr const char* kSwapOutFailed = "図面を一時ファイルに書き出せませんでした。";

    // 1 from a frame's creation until the next activation, which then
    // swaps nothing (the opener has already put the new drawing in place).
    static int frame_created;
    // 1 from the activation of another frame until the next paint swapped.
    static int swap_pending;
    // The drawing window whose new drawing is being shown: its resizes
    // meanwhile take the new size but leave the collection and the paint
    // to the opener, which makes them once. 0 when none.
    static HWND settling_window;

    // Makes a child frame of the main window with `title` (CP932). FALSE
    // when it cannot be made, also when no compact buffer can be had for
    // the new window: no window record is then left behind.
    BOOL CreateDrawingFrame(const char* title, UINT style, CMDIFrameWnd* parent = nullptr);
    CDrawWnd& DrawWindow() { return view_; }

    // The record total of this window's drawing when it was last opened or
    // written into its own file; the auto save writes only a drawing whose
    // total moved away from it.
    int64_t LastSeenTotal() const { return lastSeenTotal_; }
    void SetLastSeenTotal(int64_t total) { lastSeenTotal_ = total; }

    // Whether the drawing changed since the user last opened or saved it
    // (an auto save does not count: its file is not the one the user
    // keeps). The live drawing's mark is taken when it was opened or saved
    // and compared whenever the drawing is guarded (before it leaves the
    // store, is written or is changed); once changed, the drawing stays
    // changed until it is saved.
    void MarkSaved(const DrawingMark& live) {
        savedMark_ = live;
        changed_ = false;
    }
    void NoteMark(const DrawingMark& live) {
        if (live != savedMark_) changed_ = true;
    }
    bool Changed() const { return changed_; }

    // The close question ("ウインドを破棄します。データを保存しますか。") and,
    // on Yes, the save of this frame's own drawing (brought in first when
    // another one is live). IDYES saved (or nothing to save), IDNO not to be
    // saved, IDCANCEL cancelled or the save did not happen: nothing may go.
    int OfferToSave();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Takes the frame away without the close prompt, with its window
    // record, compact copy and undo history: a window whose drawing could
    // not be read holds nothing to save.
    void Discard();

    void OnSetFocus(CWnd* old);
    void OnClose();
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnDrawingCommand(UINT id);

    // The deferred swap for `window`: the live drawing out, the window's
    // own drawing in. 1 done; 0 when the window has no record or the swap
    // failed (reported; the live drawing then stays the one that was).
    static int SwapInDrawing(CDrawWnd* window);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs) override;
    // The swap itself, with the auto-save switch off.
    static int SwapIn(CDrawWnd* window);
    // A frame made on the heap deletes itself when its window is gone.
    void PostNcDestroy() override {
        if (autoDelete_) delete this;
    }

private:
    friend CMainFrame* StartMainWindow(CWinApp*, int);
    friend class CMainFrame;
    bool autoDelete_ = false;
    int64_t lastSeenTotal_ = 0;
    DrawingMark savedMark_;
    bool changed_ = false;
    CDrawWnd view_;

    DECLARE_MESSAGE_MAP()
};

// The window record (1 .. count) of drawing window `window`; 0 for none.
int WindowRecordOf(HWND window);
