/*
 * Runs the manager's two forms, one for library files and one for the objects of a drawing. The
 * library form hands nearly all its control events to a browser object, which reaches the cells,
 * the drawing and the main program through the callbacks given to it in MakeBrowser. The object
 * form does its own work on the symbol block and its object tree, and answers through SendParam.
 * Both keep their modes and blocks in State(), so a handler stores the new mode or path there
 * before it sends a record or reloads. CreateView has to succeed first: it fills the lists, and
 * GetView returns null until then.
 */
#include "manager_views.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "draw/draw.h"
#include "library_cells.h"
#include "library_painter.h"
#include "libmanager_resources.h"
#include "manager_exchange.h"
#include "manager_state.h"
#include "object_preview.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "symbol_angle_dlg.h"
#include "libmanager/open_file_dlg.h"
#include "platform/dialog.h"
#include "platform/treeview.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// Control ids are unique within one form only: 1020 is the folder list of the library form and the
// name edit of the object form, and 1021 is likewise used by both.
constexpr int kModeList = 1001;
constexpr int kTypeList = 1002;
constexpr int kNameEdit = 1021;
constexpr int kFileList = 1022;
constexpr int kObjectName = 1020;
constexpr int kObjectTree = 1061;

constexpr int kButtonCancel = 323;
constexpr int kButtonDecide = 902;
constexpr int kButtonOpen = 35;
constexpr int kButtonMenu = 12;
constexpr int kButtonDelete = 948;
constexpr int kButtonBrowse = 1016;
constexpr int kButtonStandard = 328;
constexpr int kButtonZoomIn = 333;
constexpr int kButtonZoomOut = 334;
constexpr int kBrowserWhite = 33;
constexpr int kBrowserBlack = 34;
constexpr int kFolderList = 1020;
constexpr int kItemCancel = 561;
constexpr int kItemHide = 560;
constexpr int kPreviewFrame = 956;
constexpr int kButtonAngle = 1017;
constexpr int kButtonWhite = 1018;
constexpr int kButtonBlack = 1019;
constexpr int kInternalData = 1006;
constexpr int kExternalData = 1007;
constexpr int kExternalPath = 1021;

// Null until CreateView has succeeded, so whoever asks through GetView must expect null.
CViewLibrary*& LiveLibrary() {
    static CViewLibrary* view = nullptr;
    return view;
}
CViewObject*& LiveObject() {
    static CViewObject* view = nullptr;
    return view;
}

// The list is emptied first, so filling it again leaves no doubled items. The order of the items
// matters, because the mode lists are read back by position.
void FillList(CFormView& view, int id, std::initializer_list<const char*> items) {
    CWnd* list = view.GetDlgItem(id);
    if (list == nullptr) return;
    list->SendMessage(CB_RESETCONTENT);
    for (const char* item : items) list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    list->SendMessage(CB_SETCURSEL, 0);
}

void Select(CFormView& view, int id, int item) {
    if (CWnd* list = view.GetDlgItem(id)) list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item));
}

// A missing control gives -1, the same value CB_GETCURSEL gives when nothing is selected, so
// callers have one case to handle.
int Selected(CFormView& view, int id) {
    CWnd* list = view.GetDlgItem(id);
    return list != nullptr ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -1;
}

void SetText(CFormView& view, int id, const char* text) {
    if (CWnd* control = view.GetDlgItem(id)) control->SetWindowText(text);
}

SIZE ClientSize(CWnd& view) {
    CRect client;
    view.GetClientRect(&client);
    return SIZE{client.Width(), client.Height()};
}

// The text of a library mode's item, and back.
int ItemOfMode(int32_t code) { return code == kLibraryModeRegister ? 1 : code == kLibraryModeEdit ? 2 : 0; }
// Must agree with the order of the items filled in CreateView: item 1 gives 946, item 2 gives 40.
// Other positions, -1 included, give 0, for which SetMode stores no request code.
int32_t ModeOfItem(int item) {
    return item == 0 ? kLibraryModeCall : item == 1 ? kLibraryModeRegister : item == 2 ? kLibraryModeEdit : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The library browser.

CViewLibrary::CViewLibrary() : CFormView(kLibraryForm) {}

CViewLibrary* CViewLibrary::GetView() { return LiveLibrary(); }

// The base call makes the form and its controls, so it comes before the lists are filled.
// MakeBrowser comes last because the browser looks for its controls in the finished form.
BOOL CViewLibrary::CreateView(CWnd* parent, CDocument* document, UINT id, UINT style, const RECT& rect) {
    if (!CFormView::CreateView(parent, document, id, style, rect)) return FALSE;
    made_size_ = ClientSize(*this);
    LiveLibrary() = this;
    FillList(*this, kModeList, {"データ呼出", "データ登録", "データ編集"});
    FillList(*this, kTypeList,
             {"ZEMﾌｧｲﾙ (*.zem)", "DXFﾌｧｲﾙ (*.dxf)", "JWCﾌｧｲﾙ (*.jwc)", "JWKﾌｧｲﾙ (*.jwk)", "P21ﾌｧｲﾙ (*.p21)",
              "SFCﾌｧｲﾙ (*.sfc)"});
    MakeBrowser();
    return TRUE;
}

namespace {

// The zoom of the form's buttons on the window the drawing is shown in.
void ZoomDrawing(int id) {
    // The drawing's window is known only through the drawing table, so without the table or the
    // cells there is nothing to zoom.
    if (!Cells().made || CZemInfo::_tbl == nullptr) return;
    CWnd* window = CWnd::FromHandle(CZemInfo::_tbl->head.drawing.window);
    if (window == nullptr) return;
    CLibraryPainter view(window);
    // The button ids are turned into the painter's own commands: 333 becomes 329, 334 becomes 330,
    // and the standard button goes on as 328.
    view.ReMagnification(id == kButtonZoomIn ? 329 : id == kButtonZoomOut ? 330 : 328);
    // Back at standard size the first cell's scroll bars return to 0 as well; the bars of other
    // windows are left as they are.
    if (id == kButtonStandard && window == &Cells().cells[0]) {
        Cells().cells[0].SetScrollPos(SB_HORZ, 0);
        Cells().cells[0].SetScrollPos(SB_VERT, 0);
    }
    window->Invalidate();
}

}  // namespace

// Builds the browser with everything it may do outside itself. The callbacks capture nothing and
// look up State() and Cells() when they run, so they follow later changes; the cell windows and
// the decimals are taken once, here. A second call replaces the earlier browser.
void CViewLibrary::MakeBrowser() {
    BrowserHost host;
    host.send = [](const DDE_BUF& record) { SendToMain(record); };
    host.hide_frame = [] { HideFrame(); };
    host.cells = CellWindows();
    host.single_window = [] { return State().display_mode == kDisplaySingle; };
    host.use_single_window = [] { SetDisplayMode(kDisplaySingle); };
    host.cell_loaded = [](int i, const CellLoad& load) {
        // The index comes from the browser and is checked here, before it is used on the cell
        // array.
        if (i < 0 || i >= static_cast<int>(Cells().cells.size())) return;
        CLibraryCellWnd& cell = Cells().cells[static_cast<size_t>(i)];
        // A failed load leaves the cell without a path and the caption empty, so the name of the
        // file shown before does not stay.
        cell.path = load.result.loaded ? load.name : std::string();
        ShowCellCaption(load.result.loaded ? load.name : std::string());
        // The one large window shows the live drawing; each of the nine
        // keeps what its file showed.
        if (State().display_mode == kDisplayNine) {
            if (load.result.loaded) {
                cell.TakePicture();
            } else {
                cell.ForgetPicture();
            }
        }
        cell.Invalidate();
    };
    host.cells_cleared = [] { ClearCells(); };
    host.zoom = [](int id) { ZoomDrawing(id); };
    host.guide = [](const std::string& text) { TellUser(text); };
    // A count of 0 or less becomes 2 decimals; a count of 3 stays 3.
    host.decimals = State().prt_pos > 0 ? State().prt_pos : 2;
    // The browser finds its controls among the children of the form window.
    CWnd* form = GetForm();
    browser_ = std::make_unique<CLibraryBrowser>(form != nullptr ? *form : *static_cast<CWnd*>(this), State().library,
                                                 std::move(host));
    // Remembers whether the cells existed when their windows were handed over; InitBrowser uses
    // this to decide whether the browser must be built again.
    browser_has_cells_ = Cells().made;
}

// Starts a library request afresh and returns 0 when the form has no window yet. The stores, the
// cells and the file name are emptied before the browser lists anything, so nothing of the
// previous request carries over.
int CViewLibrary::InitBrowser() {
    if (m_hWnd == kNoWindow) return 0;
    // A browser built before the cells were made holds no usable cell windows, so it is rebuilt
    // once they exist.
    if (!browser_has_cells_ && Cells().made) MakeBrowser();
    EmptyStores();
    ClearCells();
    std::memset(State().library.name, 0, sizeof State().library.name);
    // The browser tells the main program the request's mode, reads the
    // library folders and lists the current one.
    browser_->SetMode(State().request_code);
    browser_->InitBrowser();
    Select(*this, kModeList, 0);
    Select(*this, kTypeList, 0);
    return 1;
}

int CViewLibrary::RefreshFileList() {
    if (m_hWnd == kNoWindow || !browser_) return 0;
    return browser_->RefreshFileList();
}

// Makes a mode current in the list, in State() and in the browser. It sends no mode notice itself;
// OnModeChange does that with SendMode afterwards.
void CViewLibrary::SetMode(int32_t code) {
    ManagerState& s = State();
    Select(*this, kModeList, ItemOfMode(code));
    // Compared before request_code is overwritten below; afterwards the two would always be equal.
    const bool changed = s.request_code != code;
    if (code == kLibraryModeCall || code == kLibraryModeEdit || code == kLibraryModeRegister) {
        // The chosen name belongs to one mode. Going from 947 to 40 clears it, 947 to 947 keeps
        // it, and register clears it even when 946 was already set.
        if (changed || code == kLibraryModeRegister) {
            std::memset(s.library.name, 0, sizeof s.library.name);
            SetText(*this, kNameEdit, "");
        }
        s.request_code = code;
        // The id follows the code, because SendMode puts request_id into its notice.
        s.request_id = code == kLibraryModeCall ? kCmdLibraryCall
                       : code == kLibraryModeRegister ? kCmdLibraryRegister
                                                      : kCmdLibraryEdit;
    }
    if (code == kLibraryModeRegister) {
        // Index -1 with FALSE takes the selection off all items of a multiple-selection list.
        if (CWnd* list = GetDlgItem(kFileList)) list->SendMessage(LB_SETSEL, FALSE, -1);
        HideFrame();
    }
    // Register and edit work on the one large drawing window.
    if (code == kLibraryModeRegister || code == kLibraryModeEdit) SetDisplayMode(kDisplaySingle);
    // Comes last, so the browser meets the new request code and display mode already in State().
    if (browser_) browser_->SetMode(code);
}

// The id is read from State(), so SetMode must have run for the same code before.
void CViewLibrary::SendMode(int32_t code) { SendToMain(ModeNotice(State().request_id, code)); }

// Empties the stores and cells before telling the main program, then hides the frame. The record
// names the call command whichever mode is current.
void CViewLibrary::OnCancel() {
    EmptyStores();
    ClearCells();
    SendToMain(CancelRecord(kCmdLibraryCall));
    HideFrame();
}

int CViewLibrary::PrepareDecide(int32_t code) {
    // Register and edit save the drawing; the call loads the chosen file.
    if (!browser_) return 0;
    return browser_->PrepareDecide(code);
}

// Serves the command ranges of the message map, which pass the id along. The two cancel ids are
// mapped straight to OnCancel and are handled here as well for direct calls.
void CViewLibrary::OnButton(UINT id) {
    switch (id) {
        case kButtonCancel:
        case kItemCancel: OnCancel(); break;
        case kItemHide: HideFrame(); break;
        case kButtonDecide:
            // Saved or handed over, and the folder kept for the next request.
            if (browser_) browser_->OnDecide();
            break;
        case kButtonOpen:
            if (browser_) browser_->OnOpen();
            break;
        case kButtonDelete:
            if (browser_) browser_->OnDelete();
            break;
        case kButtonBrowse:
            if (browser_) browser_->OnBrowse();
            break;
        case kButtonStandard:
        case kButtonZoomIn:
        case kButtonZoomOut:
            if (browser_) browser_->OnZoom(static_cast<int>(id));
            break;
        case kButtonMenu:
            // The menu is opened by the first cell, which can do so only once the cells are made.
            if (Cells().made) Cells().cells[0].ShowMenuAtCorner();
            break;
        case kBrowserWhite:
        case kBrowserBlack: UseBackground(id == kBrowserWhite); break;
        default: break;
    }
}

// Sets the drawing's background, 1 for white and 0 for black, and brings the colours and the cells
// into line with it.
void CViewLibrary::UseBackground(bool white) {
    if (CZemInfo::_tbl == nullptr) return;
    CZemInfo::_tbl->head.drawing.background = white ? 1 : 0;
    // The old colour must be read before SetVariableColor, because the kept pictures are
    // recoloured from the old background to the new one.
    const COLORREF was = CDraw::BkColor;
    CDrawData(this).SetVariableColor();
    if (!Cells().made) return;
    // The nine keep pictures of their drawings: each is turned to the new
    // background; the live window repaints from the drawing.
    for (CLibraryCellWnd& cell : Cells().cells) {
        cell.RecolourPicture(was, CDraw::BkColor);
        cell.Invalidate(TRUE);
    }
}

// The order counts: SetMode sets the request id that SendMode sends, and the files are listed
// again under the new mode. Choosing item 2 gives code 40, so the notice goes out with the edit
// command.
void CViewLibrary::OnModeChange() {
    const int32_t code = ModeOfItem(Selected(*this, kModeList));
    SetMode(code);
    SendMode(code);
    RefreshFileList();
}

// This and the following handlers only pass the event on; the test covers notices that arrive
// before MakeBrowser has run.
void CViewLibrary::OnFolderSelect() {
    if (browser_) browser_->OnFolderSelect();
}
void CViewLibrary::OnFolderEdit() {
    if (browser_) browser_->OnFolderEdit();
}
void CViewLibrary::OnTypeChange() {
    if (browser_) browser_->OnTypeChange();
}
void CViewLibrary::OnNameEdit() {
    if (browser_) browser_->OnNameEdit();
}
void CViewLibrary::OnListSelect() {
    if (browser_) browser_->OnListSelect();
}
void CViewLibrary::OnListDblClk() {
    if (browser_) browser_->OnListDblClk();
}

// Single ids are written as ranges of one because OnButton needs the id as its argument. The true
// ranges rely on neighbouring ids: 333 to 334 for zoom, 33 to 34 for the background.
BEGIN_MESSAGE_MAP(CViewLibrary, CFormView)
    ON_COMMAND(kButtonCancel, OnCancel)
    ON_COMMAND(kItemCancel, OnCancel)
    ON_COMMAND_RANGE(kItemHide, kItemHide, OnButton)
    ON_COMMAND_RANGE(kButtonOpen, kButtonOpen, OnButton)
    ON_COMMAND_RANGE(kButtonDecide, kButtonDecide, OnButton)
    ON_COMMAND_RANGE(kButtonMenu, kButtonMenu, OnButton)
    ON_COMMAND_RANGE(kButtonDelete, kButtonDelete, OnButton)
    ON_COMMAND_RANGE(kButtonBrowse, kButtonBrowse, OnButton)
    ON_COMMAND_RANGE(kButtonStandard, kButtonStandard, OnButton)
    ON_COMMAND_RANGE(kButtonZoomIn, kButtonZoomOut, OnButton)
    ON_COMMAND_RANGE(kBrowserWhite, kBrowserBlack, OnButton)
    ON_CONTROL(CBN_SELCHANGE, kModeList, OnModeChange)
    ON_CONTROL(CBN_SELCHANGE, kFolderList, OnFolderSelect)
    ON_CONTROL(CBN_EDITCHANGE, kFolderList, OnFolderEdit)
    ON_CONTROL(CBN_SELCHANGE, kTypeList, OnTypeChange)
    ON_CONTROL(EN_CHANGE, kNameEdit, OnNameEdit)
    ON_CONTROL(LBN_SELCHANGE, kFileList, OnListSelect)
    ON_CONTROL(LBN_DBLCLK, kFileList, OnListDblClk)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// The object view.

CViewObject::CViewObject() : CFormView(kObjectForm) {}

CViewObject* CViewObject::GetView() { return LiveObject(); }

BOOL CViewObject::CreateView(CWnd* parent, CDocument* document, UINT id, UINT style, const RECT& rect) {
    if (!CFormView::CreateView(parent, document, id, style, rect)) return FALSE;
    made_size_ = ClientSize(*this);
    LiveObject() = this;
    FillList(*this, kModeList, {"データ呼出", "データ登録", "データ参照"});
    // The preview lies over frame 956, and the drawing state draws into it.
    ObjectPreview().CreatePreview(this, kPreviewFrame);
    return TRUE;
}

namespace {

void Enable(CFormView& view, int id, bool on) {
    if (CWnd* control = view.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}
void Check(CFormView& view, int id, bool on) {
    if (CWnd* control = view.GetDlgItem(id)) control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

// Nothing of the loaded data stays shown: counts, places and windows of
// the display list.
void EmptyDisplayList() { std::memset(&CDisplayList::data, 0, sizeof CDisplayList::data); }

}  // namespace

// Sets the controls from the symbol mode and source alone, so it can be called after any change of
// either. The name can be edited only in register, and the angle button works only in call.
void CViewObject::ShowControlStates() {
    const int32_t mode = State().symbol_mode;
    const bool external = State().symbol.source == kSymbolFromFile;
    Enable(*this, kObjectName, mode == kLibraryModeRegister);
    Enable(*this, kButtonAngle, mode == kLibraryModeCall);
    Select(*this, kModeList, mode == kLibraryModeRegister ? 1 : mode == kSymbolModeRefer ? 2 : 0);
    // Reference offers no choice of source. The path edit and its browse button need both a choice
    // and the file source: call with a file enables them, reference with a file does not.
    const bool sources = mode != kSymbolModeRefer;
    Enable(*this, kInternalData, sources);
    Enable(*this, kExternalData, sources);
    Check(*this, kInternalData, !external);
    Check(*this, kExternalData, external);
    Enable(*this, kExternalPath, sources && external);
    Enable(*this, kButtonBrowse, sources && external);
}

// Rebuilds the tree, the preview and the control states from the symbol block. The handlers that
// change the path or source store it in the block first and then call this.
int CViewObject::LoadObjects() {
    if (m_hWnd == kNoWindow) return 0;
    const int32_t mode = State().symbol_mode;
    Select(*this, kModeList, mode == kLibraryModeRegister ? 1 : mode == kSymbolModeRefer ? 2 : 0);
    // The objects of the drawing the symbol block names, as a tree.
    const SYMBOL_PARAM& block = State().symbol;
    // The length is bounded by the array, so a path that fills it without a closing zero is not
    // read past its end.
    const std::string path(block.file_path, strnlen(block.file_path, sizeof block.file_path));
    // Register goes to Load even with an empty path; the other modes just drop the old tree.
    if (path.empty() && mode != kLibraryModeRegister) {
        // A request names no drawing yet: the tree of the last one goes.
        objects_.Release();
    } else {
        // A good load takes an earlier refusal off the strip.
        const CObjectTree::LoadResult loaded = objects_.Load(mode, path, m_hWnd);
        TellUser(loaded.reason);
    }
    // Filled after the load or the release, so the control shows the nodes that are now held, or
    // none.
    if (CWnd* tree = GetDlgItem(kObjectTree)) FillTreeControl(*static_cast<CTreeCtrl*>(tree), objects_.Nodes());
    ShowObjectPreview(&extent_[0], &extent_[1]);
    ShowControlStates();
    return 1;
}

// Proposes a fresh name in register and a blank one in the other modes, in the edit and in the
// symbol block alike.
int CViewObject::ResetObjectName() {
    if (m_hWnd == kNoWindow) return 0;
    const char* text = State().symbol_mode == kLibraryModeRegister ? "新しいオブジェクト" : "";
    SetText(*this, kObjectName, text);
    std::memset(State().symbol.name, 0, sizeof State().symbol.name);
    // One byte is held back, so the zeroed array keeps its closing zero even when the text is cut.
    std::strncpy(State().symbol.name, text, sizeof State().symbol.name - 1);
    if (CWnd* edit = GetDlgItem(kObjectName)) {
        // The whole text is selected, so the first key typed replaces the proposed name.
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
    }
    return 1;
}

// Returns 1 whether or not a record went out; when SymbolReply gives false, nothing is sent and
// the frame stays as it is.
int CViewObject::SendParam(int32_t code) {
    const ManagerState& s = State();
    DDE_BUF record;
    if (!SymbolReply(s.symbol_mode, code, s.symbol, &record)) return 1;
    // Register and reference hide the frame before the record goes; in call it stays, and Decide
    // hides it itself.
    if (s.symbol_mode != kLibraryModeCall) HideFrame();
    SendToMain(record);
    return 1;
}

// Ends the request with the given angle. The tree and display list are dropped before the file is
// checked, so they are gone even when the check stops the decision.
void CViewObject::Decide(double angle) {
    objects_.Release();
    EmptyDisplayList();
    SYMBOL_PARAM& block = State().symbol;
    if (State().symbol_mode == kLibraryModeCall && block.source == kSymbolFromFile) {
        const std::string path(block.file_path, strnlen(block.file_path, sizeof block.file_path));
        // Applies only to a call from a file: an empty or missing path gives a beep, no record is
        // sent and the frame stays open. F_OK tests that the path exists, not that it can be read.
        if (path.empty() || ::access(path.c_str(), F_OK) != 0) {
            MessageBeep(static_cast<UINT>(-1));
            return;
        }
    }
    // Must be stored before SendParam, which builds the record from this block.
    block.angle = angle;
    SendParam(kDdeCodeDecide);
    HideFrame();
}

void CViewObject::OnRotate() {
    CSymbolAngleDlg dialog(this);
    // Leaving the dialog without OK changes nothing, and the request stays open. The dialog counts
    // in degrees, so the value is converted before Decide stores it.
    if (dialog.DoModal() != IDOK) return;
    Decide(SymbolAngleRadians(dialog.Degrees()));
}

void CViewObject::OnCancel() {
    objects_.Release();
    EmptyDisplayList();
    // The command follows the current symbol mode, unlike the library form's cancel.
    SendToMain(CancelRecord(SymbolCommandOfMode(State().symbol_mode)));
    HideFrame();
}

void CViewObject::OnButton(UINT id) {
    if (id == kItemHide) HideFrame();
    if ((id == kButtonWhite || id == kButtonBlack) && CZemInfo::_tbl != nullptr) {
        CZemInfo::_tbl->head.drawing.background = id == kButtonWhite ? 1 : 0;
        ObjectPreview().SetBackground();
    }
}

// Each branch sets the mode before SendParam, which reads it to build the record and to decide on
// hiding the frame. With no item selected nothing is changed or sent.
void CViewObject::OnModeChange() {
    SYMBOL_PARAM& block = State().symbol;
    const int item = Selected(*this, kModeList);
    if (item == 0) {
        State().symbol_mode = kLibraryModeCall;
        std::memset(block.name, 0, sizeof block.name);
        // The name field carries the request for the drawing during this one send and is cleared
        // straight after, so it is not taken for an object's name.
        std::strncpy(block.name, kSymbolAskDrawing, sizeof block.name - 1);
        SendParam(kDdeCodeDecide);
        // The main program answers with its drawing; the name is chosen anew.
        std::memset(block.name, 0, sizeof block.name);
    } else if (item == 1) {
        // The tree held so far is dropped before register starts, since its objects are not needed
        // for a new name.
        objects_.Release();
        State().symbol_mode = kLibraryModeRegister;
        std::memset(block.name, 0, sizeof block.name);
        std::strncpy(block.name, "シンボル", sizeof block.name - 1);
        SendParam(kDdeCodeDecide);
    } else if (item == 2) {
        State().symbol_mode = kSymbolModeRefer;
        SendParam(kDdeCodeDecide);
    }
}

// Copies the typed path into both path fields of the block. Without the edit control the text
// stays empty, and both fields are emptied.
void CViewObject::TakeExternalPath() {
    SYMBOL_PARAM& block = State().symbol;
    char text[kSymbolPathSize] = "";
    if (CWnd* edit = GetDlgItem(kExternalPath)) edit->GetWindowText(text, static_cast<int>(sizeof text));
    std::memset(block.register_path, 0, sizeof block.register_path);
    std::memcpy(block.register_path, text, strnlen(text, sizeof text - 1));
    // Copies as many bytes as file_path holds, so register_path must not be the smaller of the two
    // arrays.
    std::memcpy(block.file_path, block.register_path, sizeof block.file_path);
}

void CViewObject::OnInternalData() {
    SYMBOL_PARAM& block = State().symbol;
    block.source = kSymbolFromDrawing;
    Check(*this, kInternalData, true);
    Check(*this, kExternalData, false);
    Enable(*this, kExternalPath, false);
    Enable(*this, kButtonBrowse, false);
    // Points the block back at the exchange file. The typed path stays in register_path, and
    // exchange_path must be at least as large as file_path.
    std::memcpy(block.file_path, block.exchange_path, sizeof block.file_path);
    // The tree follows the source only in call; in other modes the change is just kept in the
    // block.
    if (State().symbol_mode == kLibraryModeCall) LoadObjects();
}

void CViewObject::OnExternalData() {
    // Set before the reload, because ShowControlStates reads the source and would otherwise turn
    // the path edit off again.
    State().symbol.source = kSymbolFromFile;
    Check(*this, kInternalData, false);
    Check(*this, kExternalData, true);
    Enable(*this, kExternalPath, true);
    Enable(*this, kButtonBrowse, true);
    if (CWnd* edit = GetDlgItem(kExternalPath)) {
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
    }
    // The edit may already hold a path from earlier, so it is taken in at once; if it is empty,
    // the reload in call mode clears the tree.
    TakeExternalPath();
    if (State().symbol_mode == kLibraryModeCall) LoadObjects();
}

// Runs at every change of the text, so in call mode a half-typed path is tried too, and the reason
// for its refusal goes to the guide strip.
void CViewObject::OnExternalPathChange() {
    TakeExternalPath();
    if (State().symbol_mode == kLibraryModeCall) LoadObjects();
}

void CViewObject::OnBrowse() {
    COpenFiledlg dialog("ZEMﾌｧｲﾙ (*.zem)|*.zem||", std::string(), this, "zem", "*.zem");
    if (dialog.DoModal() != IDOK) return;
    // The dialog's own chosen path comes first; the general path name is used only when that is
    // empty.
    const std::string path = dialog.ChosenPath().empty() ? dialog.GetPathName() : dialog.ChosenPath();
    if (path.empty()) return;
    // The edit's change notice takes the path in and lists its objects.
    SetText(*this, kExternalPath, path.c_str());
}

void CViewObject::OnTreeSelect(NMHDR* header, LRESULT* result) {
    *result = 0;
    CWnd* tree = GetDlgItem(kObjectTree);
    if (tree == nullptr || header == nullptr) return;
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    // itemNew is the item the selection moved to; it is traced back to its node in the object
    // tree.
    const int node = NodeOfItem(*static_cast<CTreeCtrl*>(tree), change->itemNew.hItem);
    SYMBOL_PARAM& block = State().symbol;
    // When the node cannot be chosen, the name and the preview stay as they were.
    if (!objects_.Choose(node, &block)) return;
    // The edit's change notice brings this text back through OnNameChange, which stores it in the
    // block again.
    SetText(*this, kObjectName, block.name);
    ShowObjectPreview(&extent_[0], &extent_[1]);
}

void CViewObject::OnNameChange() {
    CWnd* edit = GetDlgItem(kObjectName);
    if (edit == nullptr) return;
    char text[kSymbolNameSize] = "";
    edit->GetWindowText(text, static_cast<int>(sizeof text));
    // Zeroed first, so a shorter name leaves nothing of the longer one: after ABCD, typing AB
    // leaves zeros behind it.
    std::memset(State().symbol.name, 0, sizeof State().symbol.name);
    std::memcpy(State().symbol.name, text, strnlen(text, sizeof text - 1));
}

// Both path and name edits report every change, so the symbol block is up to date before decide or
// the angle button is pressed.
BEGIN_MESSAGE_MAP(CViewObject, CFormView)
    ON_COMMAND(kButtonCancel, OnCancel)
    ON_COMMAND(kItemCancel, OnCancel)
    ON_COMMAND_RANGE(kItemHide, kItemHide, OnButton)
    ON_COMMAND_RANGE(kButtonWhite, kButtonBlack, OnButton)
    ON_COMMAND(kButtonDecide, OnDecide)
    ON_COMMAND(kButtonAngle, OnRotate)
    ON_CONTROL(EN_CHANGE, kObjectName, OnNameChange)
    ON_CONTROL(CBN_SELCHANGE, kModeList, OnModeChange)
    ON_COMMAND(kInternalData, OnInternalData)
    ON_COMMAND(kExternalData, OnExternalData)
    ON_CONTROL(EN_CHANGE, kExternalPath, OnExternalPathChange)
    ON_COMMAND(kButtonBrowse, OnBrowse)
    ON_NOTIFY(TVN_SELCHANGED, kObjectTree, OnTreeSelect)
END_MESSAGE_MAP()

}  // namespace libmanager
