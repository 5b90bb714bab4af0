// The manager's two views, each a form inside its one frame: the library
// browser (form 112) serving the library requests, and the object view
// (form 115) serving the symbol requests. One view of each kind lives for
// the whole process; a switch only hides the other.
#pragma once

#include <cstdint>

#include "platform/frame.h"
#include "records/dde_buf.h"

namespace libmanager {

class CViewLibrary : public CFormView {
public:
    CViewLibrary();

    // The live view, null before it is made.
    static CViewLibrary* GetView();
    // The view's client size when it was made: the frame's size follows it.
    SIZE MadeSize() const { return made_size_; }

    BOOL CreateView(CWnd* parent, CDocument* document, UINT id = AFX_IDW_PANE_FIRST,
                    UINT style = WS_CHILD | WS_VISIBLE | WS_BORDER, const RECT& rect = CRect(0, 0, 0, 0)) override;

    // Set-up for a new request: the stores emptied, the mode told to the
    // main program, the lists at their first items, the file list renewed.
    int InitBrowser();
    // The browser's mode: 947 call (request 700), 946 register (701, the
    // frame hides), 40 edit (702).
    void SetMode(int32_t code);
    // The mode notice {16, request, code, 22}.
    void SendMode(int32_t code);
    // The cancel: the stores emptied, {16, 700, 323, 6}, the frame hidden.
    void OnCancel();
    // The decide that a forwarded button asks for; 1 when it may go on.
    int PrepareDecide(int32_t code);

    void OnButton(UINT id);
    void OnModeChange();
    DECLARE_MESSAGE_MAP()

private:
    SIZE made_size_{0, 0};
};

class CViewObject : public CFormView {
public:
    CViewObject();

    static CViewObject* GetView();
    SIZE MadeSize() const { return made_size_; }

    BOOL CreateView(CWnd* parent, CDocument* document, UINT id = AFX_IDW_PANE_FIRST,
                    UINT style = WS_CHILD | WS_VISIBLE | WS_BORDER, const RECT& rect = CRect(0, 0, 0, 0)) override;

    // Reads the drawing named by the symbol block for the symbol mode and
    // lists its objects; 0 when the view does not exist.
    int LoadObjects();
    // "新しいオブジェクト" in register mode, empty otherwise, into the name
    // field (and the block).
    int ResetObjectName();
    // Sends the block to the main program with `code`: nothing when the
    // mode is not reference and no object is named. Always 1.
    int SendParam(int32_t code);
    // The cancel: {16, command of the mode, 323, 6}, the frame hidden.
    void OnCancel();

    void OnButton(UINT id);
    void OnDecide() { SendParam(kDdeCodeDecide); }
    void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    SIZE made_size_{0, 0};
};

// The frame's window and the link's sends that the views use.
bool SendToMain(const DDE_BUF& record);
void HideFrame();
void ShowFrameOnTop(bool foreground);
// Empties the stores of the library drawing.
void EmptyStores();

}  // namespace libmanager
