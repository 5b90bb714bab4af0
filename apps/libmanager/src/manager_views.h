// The manager's two views, each a form inside its one frame: the library
// browser (form 112) serving the library requests, and the object view
// (form 115) serving the symbol requests. One view of each kind lives for
// the whole process; a switch only hides the other.
#pragma once

#include <cstdint>
#include <memory>

#include "libmanager/library_browser_form.h"
#include "libmanager/object_tree.h"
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

    // The file list renewed from the current folder (every library record
    // ends with it); the call and the edit empty the stores again.
    int RefreshFileList();
    // The browser of the form: folders, file list, cells and the decide.
    // Made with the view; its host is this program (records, frame, cells).
    CLibraryBrowser* Browser() { return browser_.get(); }

    // 白 / 黒: the drawing's background, the pens that follow it and the
    // cells' pictures.
    void UseBackground(bool white);
    void OnButton(UINT id);
    void OnModeChange();
    void OnFolderSelect();
    void OnFolderEdit();
    void OnTypeChange();
    void OnNameEdit();
    void OnListSelect();
    void OnListDblClk();
    DECLARE_MESSAGE_MAP()

private:
    // The browser anew over the cells made since (its host lists their windows).
    void MakeBrowser();

    SIZE made_size_{0, 0};
    std::unique_ptr<CLibraryBrowser> browser_;
    bool browser_has_cells_ = false;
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

    // The decide: the loaded data released and nothing left shown; a
    // call from another drawing file that no longer exists only beeps;
    // else the block goes with `angle` (radians, kSymbolNoAngle: the main
    // program lets the user turn it) and the frame hides.
    void Decide(double angle);
    void OnDecide() { Decide(kSymbolNoAngle); }
    // "回転角度指定": the angle asked first; a cancel there changes nothing.
    void OnRotate();
    void OnButton(UINT id);
    void OnNameChange();
    // The mode list: each choice is a request to the main program. Call
    // asks for its drawing again ("データ要求") and leaves the name empty;
    // register lets go of the loaded placements and names the block
    // "シンボル"; reference only tells the mode.
    void OnModeChange();
    // The data source: the main program's drawing (its path) or another
    // drawing file (the path typed or browsed for); a call lists the
    // source's objects again.
    void OnInternalData();
    void OnExternalData();
    // Every edit of the other file's path names that file; a call lists
    // its objects again, and a path that names no file keeps the tree.
    void OnExternalPathChange();
    // "参照": a drawing file picked in the file dialog becomes the path.
    void OnBrowse();
    // A node of tree 1061 chosen: its object expanded into the object
    // store and named, with its number, in the symbol block.
    void OnTreeSelect(NMHDR* header, LRESULT* result);
    // The tree read last.
    const CObjectTree& Objects() const { return objects_; }
    // The extent of the data the preview shows, as they lie after its fit.
    const DPT& ExtentLow() const { return extent_[0]; }
    const DPT& ExtentHigh() const { return extent_[1]; }

    DECLARE_MESSAGE_MAP()

private:
    // Which controls take input: by symbol mode and data source.
    void ShowControlStates();
    // The other file's path from edit 1021 into the block, as the path read.
    void TakeExternalPath();

    SIZE made_size_{0, 0};
    CObjectTree objects_;
    DPT extent_[2] = {};
};

// The frame's window and the link's sends that the views use.
bool SendToMain(const DDE_BUF& record);
void HideFrame();
void ShowFrameOnTop(bool foreground);
// Empties the stores of the library drawing.
void EmptyStores();

}  // namespace libmanager
