// The layer edit's start and ends: the snapshot, "ＯＫ", "ｷｬﾝｾﾙ", and the end
// as OK that the program asks for before the drawing leaves the store, is
// written, closed or changed by another command.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "drawing_guards.h"
#include "saved_drawings.h"
#include "layer/layer_edit_dlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

HWND LiveWindow() { return CZemInfo::b_mdi.wnd[0].window; }

void Beep() { MessageBeep(0xFFFFFFFF); }

bool SameName(const char* left, const char* right) { return std::strncmp(left, right, sizeof LAYER_REC::name) == 0; }

std::string HomeFile(const std::string& relative) {
    std::string path;
    HomePath(relative.c_str(), &path);
    return path;
}

}  // namespace

std::string CLayerEditDlg::SnapshotPathFor(HWND window) {
    return HomeFile("TEMP\\lay_edit." + std::to_string(window) + ".zem");
}

// ---------------------------------------------------------------- start

int CLayerEditDlg::StartEdit() {
    if (open_ && window_ != LiveWindow()) GiveUpEdit();  // never another drawing's edit
    if (open_) {
        ShowDialog(1);
        return 1;
    }
    if (!MakeWindow()) return 0;
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->head.layers > kMaxLayers) {
        Beep();
        return 0;
    }
    const HWND window = LiveWindow();
    if (!WriteSnapshot(window)) return 0;
    open_ = true;
    window_ = window;
    snapshot_ = SnapshotPathFor(window);
    rescued_.clear();
    Reload();
    BringMainWindowToFront();
    return 1;
}

// The whole drawing with its table, written before anything of the edit
// happens; a snapshot that cannot be written whole is not left behind.
bool CLayerEditDlg::WriteSnapshot(HWND window) {
    const std::string path = SnapshotPathFor(window);
    DeleteFile(path.c_str());
    const int16_t backup = CZemInfo::b_mode.backup;
    CZemInfo::b_mode.backup = 0;
    const int written = CZemFile().WriteFile(path.c_str(), kSnapshotTag, CZemInfo::_tbl);
    CZemInfo::b_mode.backup = backup;
    if (written == 1) return true;
    DeleteFile(path.c_str());
    return false;
}

// The working copies from the drawing, page 0, the boxes released and the
// selection cleared.
void CLayerEditDlg::Reload() {
    decimals_ = CPeerLink::prt_pos;
    page = 0;
    ShowWidth();
    CheckDlgButton(kExchange, BST_UNCHECKED);
    CheckDlgButton(kCut, BST_UNCHECKED);
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKindCombo))) kinds->SetCurSel(attr.line_kind < 16 ? attr.line_kind : -1);
    FillPenTree();  // the pens in use: working pens and layers, combo 267
    ShowPage();
    SetPageRange();
    ClearSelection();
    UpdateButtons();
}

int CLayerEditDlg::ShowDialog(int show) {
    if (!Made()) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
        return 1;
    }
    if (open_) {
        ShowWindow(SW_SHOW);
        RepaintPanels();
    }
    return 1;
}

// ---------------------------------------------------------------- OK

int CLayerEditDlg::OnOkButton() {
    if (!open_) {
        ShowDialog(0);
        return 0;
    }
    if (layer_count <= 0) {
        Beep();
        return 0;
    }
    if (window_ != LiveWindow()) {
        GiveUpEdit();
        return 0;
    }
    DeleteFile(snapshot_.c_str());
    // The lists keep what the edit did to them, which no undo step tells.
    NoteLiveDrawingChanged();
    CommitTable();
    PrunePens();
    CPenSpec().RenewInfobar();
    CDisplayList().RenewList(0, 0);
    CloseEdit();
    return 1;
}

void CLayerEditDlg::EndOpenEdit(HWND window) {
    if (!open_ || (window != 0 && window != window_)) return;
    if (window_ != LiveWindow()) {
        GiveUpEdit();
        return;
    }
    if (layer_count > 0) {
        OnOkButton();
        return;
    }
    // Nothing to write into the table: the lists keep the edit, the table
    // its layers.
    DeleteFile(snapshot_.c_str());
    NoteLiveDrawingChanged();
    CDisplayList().RenewList(0, 0);
    CloseEdit();
}

void CLayerEditDlg::CommitTable() {
    CZemInfo zem;
    _TABLE* t = CZemInfo::_tbl;
    const int16_t before = t->head.layers;
    const int16_t wanted = static_cast<int16_t>(std::clamp(layer_count, 0, static_cast<int>(kMaxLayers)));
    t->head.layers = wanted;
    if (zem.AllocLocalMemory2() != 1 || t->layer == nullptr) {
        // The table could not grow: it keeps what it can hold.
        t->head.layers = std::min(before, wanted);
    }
    std::copy(layers, layers + t->head.layers, t->layer);
}

// The pens whose layer is gone leave the pen bar's table and the drawing
// table (which the file keeps); the others follow their layer's new number.
void CLayerEditDlg::PrunePens() {
    const _TABLE* t = CZemInfo::_tbl;
    const int count = t->layer != nullptr ? std::max<int>(t->head.layers, 0) : 0;
    const auto layer_of = [&](const SXFPEN_REC& pen) {
        for (int l = 0; l < count; ++l) {
            if (SameName(t->layer[l].name, pen.layer_name)) return l;
        }
        return -1;
    };
    const auto prune = [&](SXFPEN_REC* pens, int n) {
        for (int p = 0; p < n;) {
            const int layer = layer_of(pens[p]);
            if (layer >= 0) {
                pens[p++].layer_index = layer;
                continue;
            }
            pens[p] = pens[n - 1];
            --n;
        }
        return n;
    };
    PEN_TABLE& bar = CPenSpec::_pen;
    const int32_t in_bar = bar.count;  // the table is packed: by value
    bar.count = prune(bar.pen, std::clamp<int32_t>(in_bar, 0, kPenTableCapacity));
    _TABLE* table = CZemInfo::_tbl;
    if (table->pen != nullptr) table->head.pens = static_cast<int16_t>(prune(table->pen, std::max<int>(table->head.pens, 0)));
}

void CLayerEditDlg::CloseEdit() {
    open_ = false;
    window_ = 0;
    snapshot_.clear();
    ClearSelection();
    if (Made()) {
        CheckDlgButton(kCut, BST_UNCHECKED);
        CheckDlgButton(kExchange, BST_UNCHECKED);
        UpdateButtons();
        ShowWindow(SW_HIDE);
    }
}

// Another drawing is live (its swap did not end the edit): the working
// table is no table of it, and the snapshot is read into no drawing but
// its own. The snapshot, the drawing as it was, is kept in BACKUP.
void CLayerEditDlg::GiveUpEdit() {
    RescueSnapshot();
    CloseEdit();
}

// ---------------------------------------------------------------- Cancel

int CLayerEditDlg::OnCancelButton() {
    if (!open_) {
        ShowDialog(0);
        return 0;
    }
    if (window_ != LiveWindow()) {
        GiveUpEdit();
        return 0;
    }
    // The view of the drawing stays as it is: the snapshot brings back the
    // figures and the table, not the rates of the window.
    _TABLE* t = CZemInfo::_tbl;
    const int groups = t->head.groups;
    std::vector<double> x_rates, y_rates;
    if (CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr && groups > 0) {
        x_rates.assign(CZemInfo::xRate, CZemInfo::xRate + groups);
        y_rates.assign(CZemInfo::yRate, CZemInfo::yRate + groups);
    }
    CZemFile file;
    if (file.ReadFile(snapshot_.c_str(), t) != 1) {
        // A reader that refused before it read the lists left the edited
        // drawing in place, one that failed halfway emptied it: either way
        // the working table is the one in step with the lists.
        RescueSnapshot();
        if (layer_count > 0) CommitTable();
        PrunePens();
        CPenSpec().RenewInfobar();
        CDisplayList().RenewList(0, 0);
        CloseEdit();
        AfxMessageBox((std::string(kReadBackFailed) + "\n" + rescued_).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (t->head.groups == groups && !x_rates.empty() && CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr) {
        std::copy(x_rates.begin(), x_rates.end(), CZemInfo::xRate);
        std::copy(y_rates.begin(), y_rates.end(), CZemInfo::yRate);
    }
    DeleteFile(snapshot_.c_str());
    CloseEdit();
    return 1;
}

// The snapshot is the only whole form of the drawing as it was: it goes
// where the TEMP clean-up does not reach.
void CLayerEditDlg::RescueSnapshot() {
    CreateDirectory(HomeFile("BACKUP").c_str());
    rescued_ = HomeFile("BACKUP\\lay_edit." + std::to_string(window_) + "." +
                        std::to_string(static_cast<long long>(std::time(nullptr))) + ".zem");
    if (MoveFile(snapshot_.c_str(), rescued_.c_str()) != TRUE) rescued_ = snapshot_;
}

// ---------------------------------------------------------------- the program

void InstallLayerEditDialog() {
    AddDrawingGuard([](HWND window) { LayerEditDialog().EndOpenEdit(window); });
}
