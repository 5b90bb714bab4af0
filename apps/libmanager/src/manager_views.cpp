#include "manager_views.h"

#include <cstring>
#include <string>

#include "library_cells.h"
#include "libmanager_resources.h"
#include "manager_exchange.h"
#include "manager_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace libmanager {

namespace {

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
constexpr int kItemCancel = 561;
constexpr int kItemHide = 560;

CViewLibrary*& LiveLibrary() {
    static CViewLibrary* view = nullptr;
    return view;
}
CViewObject*& LiveObject() {
    static CViewObject* view = nullptr;
    return view;
}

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
int32_t ModeOfItem(int item) {
    return item == 0 ? kLibraryModeCall : item == 1 ? kLibraryModeRegister : item == 2 ? kLibraryModeEdit : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The library browser.

CViewLibrary::CViewLibrary() : CFormView(kLibraryForm) {}

CViewLibrary* CViewLibrary::GetView() { return LiveLibrary(); }

BOOL CViewLibrary::CreateView(CWnd* parent, CDocument* document, UINT id, UINT style, const RECT& rect) {
    if (!CFormView::CreateView(parent, document, id, style, rect)) return FALSE;
    made_size_ = ClientSize(*this);
    LiveLibrary() = this;
    FillList(*this, kModeList, {"データ呼出", "データ登録", "データ編集"});
    FillList(*this, kTypeList,
             {"ZEMﾌｧｲﾙ (*.zem)", "DXFﾌｧｲﾙ (*.dxf)", "JWCﾌｧｲﾙ (*.jwc)", "JWKﾌｧｲﾙ (*.jwk)", "P21ﾌｧｲﾙ (*.p21)",
              "SFCﾌｧｲﾙ (*.sfc)"});
    return TRUE;
}

int CViewLibrary::InitBrowser() {
    if (m_hWnd == kNoWindow) return 0;
    EmptyStores();
    std::memset(State().library.name, 0, sizeof State().library.name);
    SendMode(State().request_code);
    Select(*this, kModeList, 0);
    Select(*this, kTypeList, 0);
    // The library folders and the folder's files: CLibraryHandler's file
    // list (RefreshFileList) fills list 1022 from the folder of the block.
    return 1;
}

void CViewLibrary::SetMode(int32_t code) {
    ManagerState& s = State();
    Select(*this, kModeList, ItemOfMode(code));
    const bool changed = s.request_code != code;
    if (code == kLibraryModeCall || code == kLibraryModeEdit || code == kLibraryModeRegister) {
        if (changed || code == kLibraryModeRegister) {
            std::memset(s.library.name, 0, sizeof s.library.name);
            SetText(*this, kNameEdit, "");
        }
        s.request_code = code;
        s.request_id = code == kLibraryModeCall ? kCmdLibraryCall
                       : code == kLibraryModeRegister ? kCmdLibraryRegister
                                                      : kCmdLibraryEdit;
    }
    if (code == kLibraryModeRegister) {
        if (CWnd* list = GetDlgItem(kFileList)) list->SendMessage(LB_SETSEL, FALSE, -1);
        HideFrame();
    }
    // Register and edit work on the one large drawing window.
    if (code == kLibraryModeRegister || code == kLibraryModeEdit) SetDisplayMode(kDisplaySingle);
}

void CViewLibrary::SendMode(int32_t code) { SendToMain(ModeNotice(State().request_id, code)); }

void CViewLibrary::OnCancel() {
    EmptyStores();
    SendToMain(CancelRecord(kCmdLibraryCall));
    HideFrame();
}

int CViewLibrary::PrepareDecide(int32_t code) {
    // Saving the drawing (register, edit) and loading the chosen file
    // (call) are the library files' part: CLibraryHandler::SaveAs and
    // LoadDrawing. Without them nothing is decided.
    (void)code;
    return 0;
}

void CViewLibrary::OnButton(UINT id) {
    switch (id) {
        case kButtonCancel:
        case kItemCancel: OnCancel(); break;
        case kItemHide: HideFrame(); break;
        case kButtonDecide:
            // Decide: CLibraryHandler::StoreLibraryFolder, then the hand-over.
            PrepareDecide(State().request_code);
            break;
        case kButtonOpen:
            // Open in the main program: CViewLibrary::OnOpen with the file list's choice.
            break;
        case kButtonMenu:
            if (Cells().made) Cells().cells[0].ShowMenuAtCorner();
            break;
        default: break;
    }
}

void CViewLibrary::OnModeChange() {
    const int32_t code = ModeOfItem(Selected(*this, kModeList));
    SetMode(code);
    SendMode(code);
}

BEGIN_MESSAGE_MAP(CViewLibrary, CFormView)
    ON_COMMAND(kButtonCancel, OnCancel)
    ON_COMMAND(kItemCancel, OnCancel)
    ON_COMMAND_RANGE(kItemHide, kItemHide, OnButton)
    ON_COMMAND_RANGE(kButtonOpen, kButtonOpen, OnButton)
    ON_COMMAND_RANGE(kButtonDecide, kButtonDecide, OnButton)
    ON_COMMAND_RANGE(kButtonMenu, kButtonMenu, OnButton)
    ON_CONTROL(CBN_SELCHANGE, kModeList, OnModeChange)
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
    // The preview lies over frame 956: CObjectPreviewWnd::Create.
    return TRUE;
}

int CViewObject::LoadObjects() {
    if (m_hWnd == kNoWindow) return 0;
    const int32_t mode = State().symbol_mode;
    Select(*this, kModeList, mode == kLibraryModeRegister ? 1 : mode == kSymbolModeRefer ? 2 : 0);
    // The objects of the drawing named at SYM_PARAM's file path go into tree
    // 1061: CViewObject's object loading (ReadObjects) fills it.
    if (CWnd* tree = GetDlgItem(kObjectTree)) (void)tree;
    return 1;
}

int CViewObject::ResetObjectName() {
    if (m_hWnd == kNoWindow) return 0;
    const char* text = State().symbol_mode == kLibraryModeRegister ? "新しいオブジェクト" : "";
    SetText(*this, kObjectName, text);
    std::memset(State().symbol.name, 0, sizeof State().symbol.name);
    std::strncpy(State().symbol.name, text, sizeof State().symbol.name - 1);
    if (CWnd* edit = GetDlgItem(kObjectName)) {
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
    }
    return 1;
}

int CViewObject::SendParam(int32_t code) {
    const ManagerState& s = State();
    DDE_BUF record;
    if (!SymbolReply(s.symbol_mode, code, s.symbol, &record)) return 1;
    if (s.symbol_mode != kLibraryModeCall) HideFrame();
    SendToMain(record);
    return 1;
}

void CViewObject::OnCancel() {
    SendToMain(CancelRecord(SymbolCommandOfMode(State().symbol_mode)));
    HideFrame();
}

void CViewObject::OnButton(UINT id) {
    if (id == kItemHide) HideFrame();
}

void CViewObject::OnNameChange() {
    CWnd* edit = GetDlgItem(kObjectName);
    if (edit == nullptr) return;
    char text[kSymbolNameSize] = "";
    edit->GetWindowText(text, static_cast<int>(sizeof text));
    std::memset(State().symbol.name, 0, sizeof State().symbol.name);
    std::memcpy(State().symbol.name, text, strnlen(text, sizeof text - 1));
}

BEGIN_MESSAGE_MAP(CViewObject, CFormView)
    ON_COMMAND(kButtonCancel, OnCancel)
    ON_COMMAND(kItemCancel, OnCancel)
    ON_COMMAND_RANGE(kItemHide, kItemHide, OnButton)
    ON_COMMAND(kButtonDecide, OnDecide)
    ON_CONTROL(EN_CHANGE, kObjectName, OnNameChange)
END_MESSAGE_MAP()

}  // namespace libmanager
