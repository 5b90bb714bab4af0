// The library browser on its form.
#include "libmanager/library_browser_form.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ZemFile/ZemFile.h"
#include "libmanager/lib_param_dlg.h"
#include "libmanager/library_browser.h"
#include "libmanager/library_fit.h"
#include "libmanager/open_file_dlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

const char* const CLibraryBrowser::kModeItems[3] = {"データ呼出", "データ登録", "データ編集"};
const char* const CLibraryBrowser::kTypeItems[6] = {"ZEMﾌｧｲﾙ (*.zem)", "DXFﾌｧｲﾙ (*.dxf)", "JWCﾌｧｲﾙ (*.jwc)",
                                                    "JWKﾌｧｲﾙ (*.jwk)", "P21ﾌｧｲﾙ (*.p21)", "SFCﾌｧｲﾙ (*.sfc)"};
const char* const CLibraryBrowser::kWrongNameMessage = "不適切なファイル名です，ファイルを選択し直してください。";

namespace {

// Unlike the reader in library_browser.cpp, this one accepts a field without a terminator and then
// returns all of its bytes.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void PutField(char* field, size_t size, const std::string& text) {
    // The field is zeroed before the copy and at most size - 1 bytes are written, so it ends in a
    // zero and carries no remains of a longer earlier text.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

CComboBox* Combo(CWnd* w) { return static_cast<CComboBox*>(w); }
CListBox* List(CWnd* w) { return static_cast<CListBox*>(w); }

std::string ComboText(CWnd* combo) {
    std::string text;
    if (combo == nullptr) return text;
    // The text is that of the selected entry, not what was typed into the box. No combo or no
    // selection gives an empty string.
    const int i = Combo(combo)->GetCurSel();
    if (i >= 0) Combo(combo)->GetLBText(i, text);
    return text;
}

void FillIfEmpty(CWnd* combo, const char* const* items, size_t n) {
    // A combo that already has entries is left alone, so running the set-up again does not double
    // them.
    if (combo == nullptr || Combo(combo)->GetCount() > 0) return;
    for (size_t i = 0; i < n; ++i) Combo(combo)->AddString(items[i]);
}

}  // namespace

// Looks for the control among the form's child windows at each call. Both ids are compared by
// their low 16 bits, so a sign-extended id still matches. The result can be null, and callers test
// for it.
CWnd* CLibraryBrowser::Item(int id) const {
    for (HWND child : GetChildWindows(form_.GetSafeHwnd())) {
        CWnd* control = CWnd::FromHandle(child);
        if (control != nullptr && (control->GetDlgCtrlID() & 0xFFFF) == (id & 0xFFFF)) return control;
    }
    return nullptr;
}

void CLibraryBrowser::SetText(int id, const std::string& text) const {
    if (CWnd* control = Item(id)) control->SetWindowText(text.c_str());
}

std::string CLibraryBrowser::Text(int id) const {
    CWnd* control = Item(id);
    if (control == nullptr) return std::string();
    // One extra character leaves room for the terminator; the string is then cut to the count
    // really copied, so no zero bytes stay at its end.
    std::string text(static_cast<size_t>(control->GetWindowTextLength()) + 1, '\0');
    const int n = control->GetWindowText(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

CLibraryBrowser::CLibraryBrowser(CWnd& form, B_LIBRARY& block, BrowserHost host)
    : form_(form), block_(block), host_(std::move(host)) {}

std::string CLibraryBrowser::Folder() const { return FieldText(block_.folder, sizeof block_.folder); }
std::string CLibraryBrowser::Name() const { return FieldText(block_.name, sizeof block_.name); }

void CLibraryBrowser::SetName(const std::string& name) {
    // A name too long for its field is never cut: it is not taken.
    PutField(block_.name, sizeof block_.name, name.size() < sizeof block_.name ? name : std::string());
}

// As with the name, a folder that does not fit its field leaves the field empty instead of holding
// a cut path that could point elsewhere.
void CLibraryBrowser::SetFolder(const std::string& folder) {
    PutField(block_.folder, sizeof block_.folder, folder.size() < sizeof block_.folder ? folder : std::string());
}

void CLibraryBrowser::Guide(const std::string& text) const {
    if (host_.guide) host_.guide(text);
}

// Clears the drawing state shared by the whole program, not something owned by this form. Code
// that still needs the loaded drawing, for measuring or writing it, has to run before this.
void CLibraryBrowser::EmptyStores() {
    std::memset(&CDisplayList::data, 0, 64);
    CZemFile().EmptyDrawing();
}

// Fills a zeroed record and passes it to the host. length goes out as the caller gives it and is
// not derived from bytes; the copy is limited to the payload's size.
void CLibraryBrowser::Send(int32_t length, int32_t command, int32_t code, int32_t kind, const void* payload,
                           size_t bytes) {
    DDE_BUF record{};
    record.length = length;
    record.command = command;
    record.code = code;
    record.kind = kind;
    if (payload != nullptr) std::memcpy(record.payload, payload, std::min(bytes, sizeof record.payload));
    if (host_.send) host_.send(record);
}

// The command is the current id_, so id_ must be set to the new mode before this is called. The
// record is a bare head without a payload.
void CLibraryBrowser::SendMode(int32_t code) { Send(kDdeHeadSize, id_, code, kDdeKindLibraryValues, nullptr); }

std::vector<std::string> CLibraryBrowser::FileItems() const {
    std::vector<std::string> items;
    CWnd* list = Item(kFileList);
    if (list == nullptr) return items;
    for (int i = 0; i < List(list)->GetCount(); ++i) {
        std::string text;
        List(list)->GetText(i, text);
        items.push_back(text);
    }
    return items;
}

std::string CLibraryBrowser::TypeItem() const { return ComboText(Item(kTypeList)); }

// ------------------------------------------------------------- set-up

int CLibraryBrowser::InitBrowser() {
    // Without a window there are no controls to fill, so nothing is touched and 0 is returned.
    if (form_.GetSafeHwnd() == kNoWindow) return 0;
    EmptyStores();
    SetName(std::string());
    // What the strip told of an earlier request is not this one's.
    Guide(std::string());
    SendMode(code_);
    FillIfEmpty(Item(kModeList), kModeItems, 3);
    FillIfEmpty(Item(kTypeList), kTypeItems, 6);
    if (CWnd* modes = Item(kModeList)) Combo(modes)->SetCurSel(0);
    if (CWnd* types = Item(kTypeList)) Combo(types)->SetCurSel(0);
    // The result is not needed: when the folders cannot be read, b_lpath keeps its earlier entries
    // and the list is built from those.
    ReadLibraryFolders();
    const std::vector<LibraryFolder> folders = UsableFolders(CZemInfo::b_lpath);
    if (CWnd* paths = Item(kFolderList)) {
        Combo(paths)->ResetContent();
        for (const LibraryFolder& f : folders) Combo(paths)->AddString(f.name.c_str());
    }
    SetFolder(UsableCurrentFolder(CZemInfo::b_lpath));
    // The combo shows the folder's title when it has one, otherwise the path itself. This follows
    // ResetContent and the filling of the list.
    SetText(kFolderList, FolderTitle(folders, Folder()));
    // Comes last because it lists the files of the folder set just above.
    return RefreshFileList();
}

// Keeps code_, id_ and the mode combo in step. An unknown code changes nothing, and the return
// value is 1 either way.
int CLibraryBrowser::SetMode(int32_t code) {
    const int index = code == kLibraryModeCall ? 0 : code == kLibraryModeRegister ? 1 : code == kLibraryModeEdit ? 2 : -1;
    if (index < 0) return 1;
    if (CWnd* modes = Item(kModeList)) Combo(modes)->SetCurSel(index);
    // Choosing register clears the name even when register was already the mode; call and edit
    // clear it only when the mode really changes, so repeating them keeps the chosen file.
    if (code == kLibraryModeRegister) {
        code_ = code;
        id_ = kCmdLibraryRegister;
        SetName(std::string());
        SetText(kNameEdit, "");
        if (CWnd* list = Item(kFileList)) List(list)->SetSel(-1, FALSE);
        if (host_.hide_frame) host_.hide_frame();
    } else if (code != code_) {
        SetName(std::string());
        SetText(kNameEdit, "");
        code_ = code;
        id_ = code == kLibraryModeCall ? kCmdLibraryCall : kCmdLibraryEdit;
    }
    // Tested on code_ after it has been updated, so the new mode decides and not the one being
    // left.
    if ((code_ == kLibraryModeEdit || code_ == kLibraryModeRegister) && host_.use_single_window) {
        host_.use_single_window();
    }
    return 1;
}

void CLibraryBrowser::OnModeChange() {
    const std::string text = ComboText(Item(kModeList));
    int32_t code = 0;
    if (text == kModeItems[0]) code = kLibraryModeCall;
    if (text == kModeItems[1]) code = kLibraryModeRegister;
    if (text == kModeItems[2]) code = kLibraryModeEdit;
    // SetMode goes first because SendMode sends the id_ it sets, and RefreshFileList chooses file
    // type and enabled controls from code_ and id_.
    SetMode(code);
    SendMode(code);
    RefreshFileList();
}

// Rebuilds the file list from the held folder and brings the dependent controls in line with the
// mode. The held folder is rewritten with its trailing slash on the way.
int CLibraryBrowser::RefreshFileList() {
    const std::string folder = WithTrailingSlash(Folder());
    SetFolder(folder);
    CWnd* list = Item(kFileList);
    CWnd* types = Item(kTypeList);
    // Only call mode lets the user pick a file type. Register and edit list ZEM files whatever the
    // combo shows, and the combo is then set back to its first entry and disabled.
    std::string typeText = code_ == kLibraryModeCall ? TypeItem() : std::string("ZEM");
    LibraryType type = LibraryType::kZem;
    if (!TypeOfListItem(typeText, &type)) type = LibraryType::kZem;
    if (list != nullptr) {
        List(list)->ResetContent();
        // With no folder set the list just stays empty.
        if (!Folder().empty()) {
            for (const std::string& name : ListLibraryFiles(Folder(), type)) List(list)->AddString(name.c_str());
        }
    }
    if (types != nullptr) {
        if (code_ != kLibraryModeCall) Combo(types)->SetCurSel(0);
        types->EnableWindow(code_ == kLibraryModeCall);
    }
    if (CWnd* open = Item(kOpen)) open->EnableWindow(id_ == kCmdLibraryCall && type == LibraryType::kZem);
    block_.point_set = 0;
    SetText(kNameEdit, "");
    // In register mode the drawing in the stores is the one about to be saved, so it must survive
    // a refresh. The other modes drop it, since the selection it came from is gone.
    if (id_ != kCmdLibraryRegister) {
        EmptyStores();
        if (host_.cells_cleared) host_.cells_cleared();
    }
    return 1;
}

void CLibraryBrowser::OnFolderSelect() {
    SetName(std::string());
    buffer_ = ComboText(Item(kFolderList));
    // The combo holds titles, so the chosen title is translated back into its path. A text without
    // a matching title is taken as a path.
    SetFolder(FolderOfTitle(UsableFolders(CZemInfo::b_lpath), buffer_));
    RefreshFileList();
    if (id_ == kCmdLibraryCall || id_ == kCmdLibraryEdit) {
        EmptyStores();
        if (host_.work_buffer_cleared) host_.work_buffer_cleared();
        if (host_.cells_cleared) host_.cells_cleared();
    }
}

void CLibraryBrowser::OnFolderEdit() {
    SetFolder(Text(kFolderList));
    RefreshFileList();
}

// Takes over the typed name and marks the list entries beginning with it. The caret stays where it
// was; PrepareDecide moves it later. When nothing matches, the typed name is held but the earlier
// marks remain.
void CLibraryBrowser::OnNameEdit() {
    SetName(Text(kNameEdit));
    CWnd* list = Item(kFileList);
    if (list == nullptr) return;
    const std::vector<int> chosen = PrefixSelection(FileItems(), Name(), Single());
    if (chosen.empty()) return;
    List(list)->SetSel(-1, FALSE);
    for (const int i : chosen) List(list)->SetSel(i, TRUE);
    // With several entries marked, the buffer gets the text of the last one; in single mode that
    // is the only one.
    List(list)->GetText(chosen.back(), buffer_);
}

// Makes the entry under the caret the current name and, in call and edit mode, loads its cells.
void CLibraryBrowser::OnListSelect() {
    // The undo file of the drawing shown so far.
    if (IsPlainFileName(Name())) {
        std::string undo;
        if (HomePath(("TEMP\\" + Name() + ".UnRedo").c_str(), &undo)) DeleteFile(undo.c_str());
    }
    CWnd* list = Item(kFileList);
    if (list == nullptr) return;
    const int index = List(list)->GetCaretIndex();
    std::string text;
    if (index >= 0) List(list)->GetText(index, text);
    List(list)->SetSel(-1, FALSE);
    SetText(kNameEdit, text);
    SetName(text);
    if (code_ != kLibraryModeCall && code_ != kLibraryModeEdit) return;
    // Edit mode loads one drawing even when the window is showing several cells, because a single
    // drawing is what gets edited and saved.
    const bool single = Single() || code_ == kLibraryModeEdit;
    const std::vector<CellLoad> loads = LoadCells(Folder(), FileItems(), index, host_.cells, single, host_.cell_loaded,
                                                  form_.GetSafeHwnd());
    // Every file that did not load is named, each with its reason; a load
    // with nothing to tell takes an earlier word off the strip.
    std::string refused;
    for (const CellLoad& cell : loads) {
        if (cell.result.loaded || cell.result.reason.empty()) continue;
        refused += (refused.empty() ? "" : "  ") + cell.result.reason;
    }
    // The placement values belong to the earlier selection and are set back, so a newly chosen
    // part does not inherit its angle or offset.
    block_.point_set = 0;
    block_.angle = 0;
    block_.offset_x = 0;
    block_.offset_y = 0;
    block_.cell = 960;
    if (host_.work_buffer_cleared) host_.work_buffer_cleared();
    Guide(refused);
}

void CLibraryBrowser::OnBrowse() {
    const BrowseType browse = BrowseTypeOf(TypeItem().empty() ? kTypeItems[0] : TypeItem());
    COpenFiledlg dialog(browse.filter.c_str(), Folder(), &form_, browse.extension.c_str(),
                        browse.initial_name.c_str());
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    SetText(kFolderList, FolderOfChosenPath(path));
    // The folder has to be taken over first: OnFolderEdit refreshes the list, which empties the
    // name field. Only then can the title be entered and matched against the new folder's files.
    OnFolderEdit();
    const std::string title = dialog.GetFileTitle();
    SetText(kNameEdit, title);
    OnNameEdit();
    buffer_ = title;
}

// ------------------------------------------------------------- actions

void CLibraryBrowser::OnOpen() {
    if (host_.hide_frame) host_.hide_frame();
    // Must come before EmptyStores, because for a DXF the function measures and writes the drawing
    // that is still loaded. An empty path means nothing is to be opened, and the drawing then
    // stays loaded.
    const std::string path = OpenHandOverPath(Folder(), Name(), form_.GetSafeHwnd());
    if (path.empty()) return;
    EmptyStores();
    // The length counts the head, the path and its terminating zero: a path of 20 characters gives
    // kDdeHeadSize + 21.
    Send(kDdeHeadSize + 1 + static_cast<int32_t>(path.size()), id_, kDdeCodeOpenLibraryFile, kDdeKindEvent, path.c_str(), path.size() + 1);
}

void CLibraryBrowser::OnDelete() {
    const DeleteResult result = DeleteLibraryFile(Folder(), Name(), form_.GetSafeHwnd());
    // After a refused or declined request the list and the selection stay as they are. A failed
    // delete does refresh, so the list shows what the folder really holds.
    if (result == DeleteResult::kDeleted || result == DeleteResult::kFailed) RefreshFileList();
}

void CLibraryBrowser::OnDecide() {
    if (code_ == kLibraryModeEdit || code_ == kLibraryModeRegister) {
        DecideStore();
    } else if (code_ == kLibraryModeCall) {
        DecideCall();
    } else {
        return;
    }
    // The results of DecideStore and DecideCall are not consulted, so the folder is remembered
    // even when saving fails or the user leaves the dialog.
    StoreLibraryFolder(Folder());
}

// Returns 0 when the decision must not go on. Register and edit save the loaded drawing here; call
// mode settles the name, moves the caret to it and loads the file if needed.
int CLibraryBrowser::PrepareDecide(int32_t code) {
    if (code == kLibraryModeRegister || code == kLibraryModeEdit) {
        // An empty drawing is not saved, so no empty library file is made.
        if (DrawingRecords() < 1) return 0;
        if (SaveLibraryDrawing(Folder(), Name(), form_.GetSafeHwnd()) != SaveResult::kSaved) return 0;
        // The saved drawing leaves the lists; a register keeps none here.
        std::memset(&CSingleList::data.pos, 0, sizeof CSingleList::data.pos);
        if (host_.work_buffer_cleared) host_.work_buffer_cleared();
        // Follows the save, so the newly written file already appears in the list.
        RefreshFileList();
        return 1;
    }
    if (code != kLibraryModeCall) return 1;
    CWnd* list = Item(kFileList);
    const std::vector<std::string> items = FileItems();
    const int caret = list != nullptr ? List(list)->GetCaretIndex() : -1;
    const std::string caretText = caret >= 0 && caret < static_cast<int>(items.size()) ? items[static_cast<size_t>(caret)] : "";
    // With nothing typed, the entry under the caret supplies the name; if there is none either,
    // there is nothing to call.
    if (Name().empty()) {
        if (caretText.empty()) return 0;
        SetName(caretText);
        SetText(kNameEdit, caretText);
    }
    const std::vector<int> first = PrefixSelection(items, Name(), true);
    // The caret moves to the first entry beginning with the name, because ChooseCalledItem judges
    // by the caret and would otherwise look at the wrong items.
    if (!first.empty() && list != nullptr) list->SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(first[0]), 0);
    // caretText was read before the caret moved. A name equal to it counts as already loaded; a
    // different one, such as a name typed by hand, is loaded now.
    if (Name() != caretText) {
        const LoadResult loaded = LoadLibraryDrawing(WithTrailingSlash(Folder()) + Name());
        if (!loaded.loaded) {
            Guide(loaded.reason);
            return 0;
        }
        block_.point_set = 0;
        block_.point = DPT{0, 0};
    }
    return 1;
}

int CLibraryBrowser::DecideStore() {
    if (PrepareDecide(code_) == 0) return 0;
    if (code_ == kLibraryModeRegister) {
        // The request goes out after PrepareDecide has saved the drawing; a failed save returns
        // before anything is sent.
        Send(kDdeHeadSize, id_, kLibraryModeRegister, kDdeKindRequest);
        SendMode(kLibraryModeRegister);
        if (host_.hide_frame) host_.hide_frame();
    }
    return 1;
}

int CLibraryBrowser::DecideCall() {
    CWnd* list = Item(kFileList);
    const std::vector<std::string> items = FileItems();
    const int caret = list != nullptr ? List(list)->GetCaretIndex() : -1;
    const CallChoice choice = ChooseCalledItem(items, caret, Name(), Single());
    // With several cells shown, the stores need not hold the chosen drawing, so it is loaded again
    // before HandOver measures it. With the caret at 8 and the name at index 3, item 3 is loaded.
    if (!Single() && choice.load >= 0) {
        const LoadResult loaded =
            LoadLibraryDrawing(WithTrailingSlash(Folder()) + items[static_cast<size_t>(choice.load)]);
        if (!loaded.loaded) Guide(loaded.reason);
    }
    if (choice.matched) {
        HandOver();
        return 1;
    }
    MessageBeep(0xFFFFFFFF);
    MessageBox(form_.GetSafeHwnd(), kWrongNameMessage, kCaption, MB_OK);
    return 1;
}

// Measures the loaded drawing and lets the user set its placement. A missing file or a cancelled
// dialog returns 0 with nothing sent, and the name and drawing stay as they are.
int CLibraryBrowser::HandOver() {
    const std::string path = WithTrailingSlash(Folder()) + Name();
    if (!FileExists(path.c_str())) return 0;
    DPT low{}, high{};
    CZemFile().GetOutsideRect(&low, &high);
    // The sizes the user reads and types are those on the paper.
    const DPT size = DrawingSizeOnPaper();
    block_.size_x = size.x;
    block_.size_y = size.y;
    CLibParamDlg dialog(block_, low, high, host_.decimals, &form_);
    if (dialog.DoModal() != IDOK) return 0;
    return HandOverPlaced();
}

int CLibraryBrowser::HandOverPlaced() {
    std::string reason;
    if (!WriteCalledPart(&reason)) {
        // The main program gets no part it could not read.
        Guide(reason);
        return 0;
    }
    SetText(kNameEdit, "");
    if (host_.hide_frame) host_.hide_frame();
    // The record is built from block_, name included, so it must be sent before SetName clears
    // that field. The stores likewise stay filled until the part has been written and announced.
    if (host_.send) host_.send(CallResult(block_));
    if (host_.work_buffer_cleared) host_.work_buffer_cleared();
    SetName(std::string());
    EmptyStores();
    return 1;
}

void CLibraryBrowser::OnCancel() {
    EmptyStores();
    // The command is the library call in any mode, unlike SendMode, which uses id_.
    Send(kDdeHeadSize, kCmdLibraryCall, kDdeCodeCancel, kDdeKindEvent);
    if (host_.hide_frame) host_.hide_frame();
}

void CLibraryBrowser::OnZoom(int id) {
    // With no drawing loaded there is nothing to zoom, so the host is not asked.
    if (DrawingRecords() == 0) return;
    if (host_.zoom) host_.zoom(id);
}

void CLibraryBrowser::OnListDblClk() {
    if (code_ != kLibraryModeCall) return;
    // DecideCall does not call PrepareDecide itself, so it is run here to settle the name and
    // caret that DecideCall then compares.
    PrepareDecide(kLibraryModeCall);
    OnDecide();
}

}  // namespace libmanager
