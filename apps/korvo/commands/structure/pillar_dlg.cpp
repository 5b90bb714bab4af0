/*
 * Holds a pillar's values in members and moves them between the controls, a B_PILLAR and the
 * payload sent to the module. The constructor binds the number edits; OnCommand brings combo and
 * check box changes into the members, and ShowValues puts the members back into the controls. The
 * shape is 1 for square and 2 for round and decides which sizes are used. Open has to make the
 * window before ShowPillar is called, or the first OnInitDialog would replace the loaded pillar
 * with the defaults.
 */
#include "structure/pillar_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/white_dialog.h"

const char* const CPillarDlg::kKinds[5] = {"SRC", "木造構造材", "木造補助構造材", "木造化粧材", "その他"};

namespace {
const char* const kShapes[2] = {"角柱", "円柱"};
}  // namespace

BEGIN_MESSAGE_MAP(CPillarDlg, CModuleDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CPillarDlg::CPillarDlg() : CModuleDialogOf(kPillarTemplate) {
    NumberField(kSizeX, &size_x_);
    NumberField(kSizeY, &size_y_);
    NumberField(kOffsetX, &offset_x_);
    NumberField(kOffsetY, &offset_y_);
    NumberField(kFinish, &finish_);
    Defaults();
}

CPillarDlg& CPillarCommand::Dialog() {
    // Built on the first call and kept until the program ends, so every CPillarCommand object
    // reaches the same dialog and its values.
    static CPillarDlg dialog;
    return dialog;
}

// Compares the text itself, so these two names have to stay equal to the first and last entries of
// kKinds.
bool CPillarDlg::HasFinish(const char* kind) {
    return std::strcmp(kind, "SRC") == 0 || std::strcmp(kind, "その他") == 0;
}

void CPillarDlg::Defaults() {
    std::memset(kind_, 0, sizeof kind_);
    std::strcpy(kind_, "SRC");
    group_ = reserved_ = 0;
    position_ = DPT{};
    angle_ = 0;
    size_x_ = size_y_ = 1000.0;
    offset_x_ = offset_y_ = 75.0;
    finish_ = 20.0;
    batch_ = 0;
    auto_ = 1;
    shape_ = 1;
}

BOOL CPillarDlg::OnInitDialog() {
    // Defaults are set only the first time, so a window made again shows the values last used.
    if (!initialised_) {
        Defaults();
        initialised_ = true;
    }
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        kinds->ResetContent();
        for (const char* k : kKinds) kinds->AddString(k);
    }
    if (auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(kShapeList))) {
        shapes->ResetContent();
        for (const char* s : kShapes) shapes->AddString(s);
    }
    CModuleDialogOf::OnInitDialog();
    // The lists are filled by now; ShowValues selects by text and index, which would find nothing
    // in empty lists.
    ShowValues();
    return TRUE;
}

int CPillarDlg::Open() {
    if (!Made()) {
        // Made through the plumbing's own showing, then hidden at once.
        if (ShowFor(CPillarCommand::kCreate) == 1) Show(0);
    } else {
        // Opening again goes back to the square shape but keeps the sizes, kind and other values.
        shape_ = 1;
        ShowValues();
    }
    BringMainWindowToFront();
    return 1;
}

int CPillarDlg::ShowForCreate() { return ShowFor(CPillarCommand::kCreate); }

int CPillarDlg::ShowPillar(int shape, const B_PILLAR& record) {
    shape_ = shape == 2 ? 2 : 1;
    std::memcpy(kind_, record.material, sizeof kind_);
    // The record's text may fill its field without an end, so the last byte is forced to zero
    // before kind_ is used as a string.
    kind_[sizeof kind_ - 1] = 0;
    group_ = record.group;
    // reserved_ carries the layer. Like group, position and angle it has no control here and only
    // travels through to Record().
    reserved_ = record.layer;
    position_ = record.position;
    angle_ = record.angle;
    size_x_ = record.size_x;
    size_y_ = record.size_y;
    offset_x_ = record.offset_x;
    offset_y_ = record.offset_y;
    finish_ = record.finish;
    return ShowFor(CPillarCommand::kChange);
}

B_PILLAR CPillarDlg::Record() const {
    B_PILLAR r{};
    std::memcpy(r.material, kind_, sizeof r.material);
    r.group = group_;
    r.layer = reserved_;
    r.position = position_;
    r.angle = angle_;
    r.size_x = size_x_;
    r.size_y = size_y_;
    r.offset_x = offset_x_;
    r.offset_y = offset_y_;
    // Only the kinds with a finish outline carry its width.
    r.finish = HasFinish(kind_) ? finish_ : 0.0;
    return r;
}

bool CPillarDlg::ValuesPass(int) const {
    // A round pillar uses size_x_ as its radius. Its Y edit is disabled, so a bad value there must
    // not block the decide.
    if (shape_ == 2) return size_x_ > 0;
    return size_x_ > 0 && size_y_ > 0;
}

std::vector<uint8_t> CPillarDlg::Payload(int) const {
    std::vector<uint8_t> bytes;
    // The module reads three 32-bit values first, in this order, then the record at byte 12.
    const int32_t head[3] = {batch_, shape_, auto_};
    AppendBytes(&bytes, head, sizeof head);
    const auto record = Record();
    AppendBytes(&bytes, &record, sizeof record);
    return bytes;
}

int CPillarDlg::Deliver(DDE_BUF* record) {
    // The records name the create command whatever command shows the dialog.
    record->command = CPillarCommand::kCreate;
    // A deliver_ function, when set, takes the record in place of the module, with the command
    // already renamed.
    if (deliver_) return deliver_(record);
    return CModuleDialogOf::Deliver(record);
}

void CPillarDlg::ShowValues() {
    if (!Made()) return;
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        for (int i = 0; i < kinds->GetCount(); ++i) {
            std::string text;
            kinds->GetLBText(i, text);
            // A kind that is not in the list changes no selection, while kind_ still holds it and
            // Record() sends it.
            if (text == kind_) {
                kinds->SetCurSel(i);
                break;
            }
        }
    }
    EnableFinish();
    ShowShape();
    CheckDlgButton(kBatch, batch_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAutoOffset, auto_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableOffsets();
}

void CPillarDlg::EnableFinish() {
    if (CWnd* finish = GetDlgItem(kFinish)) finish->EnableWindow(HasFinish(kind_) ? TRUE : FALSE);
}

void CPillarDlg::EnableOffsets() {
    // Only the edits are disabled; the offsets stay in their members and are sent along with the
    // auto flag.
    for (int id : {kOffsetX, kOffsetY}) {
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(auto_ == 0 ? TRUE : FALSE);
    }
}

void CPillarDlg::ShowShape() {
    if (auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(kShapeList))) shapes->SetCurSel(shape_ == 2 ? 1 : 0);
    const bool round = shape_ == 2;
    if (CWnd* y = GetDlgItem(kSizeY)) y->EnableWindow(round ? FALSE : TRUE);
    SetDlgItemText(kSizeLabel, round ? "半径" : "サイズ");
    SetDlgItemText(kXLabel, round ? "" : "x");
    SetDlgItemText(kYLabel, round ? "" : "y");
}

void CPillarDlg::OnKindChange() {
    auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKindList));
    if (kinds == nullptr) return;
    const int sel = kinds->GetCurSel();
    if (sel < 0) return;
    std::string text;
    kinds->GetLBText(sel, text);
    std::memset(kind_, 0, sizeof kind_);
    // One byte less than the buffer is copied, so the zero from the memset ends a name that is cut
    // short.
    std::strncpy(kind_, text.c_str(), sizeof kind_ - 1);
    EnableFinish();
}

void CPillarDlg::OnShapeChange() {
    auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(kShapeList));
    if (shapes == nullptr) return;
    // List index 0 or 1 becomes shape 1 or 2. No selection, -1, counts as square.
    shape_ = shapes->GetCurSel() == 1 ? 2 : 1;
    ShowShape();
}

void CPillarDlg::OnClose() {
    // The close box ends the command as the cancel button does.
    SendCancel();
    CModuleDialog::OnClose();
}

BOOL CPillarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kKindList) {
        OnKindChange();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kShapeList) {
        OnShapeChange();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kBatch) {
        // The flag is read from the box, not toggled, so this relies on a box that flips itself
        // before the click is reported.
        batch_ = IsDlgButtonChecked(kBatch) == BST_CHECKED ? 1 : 0;
        return TRUE;
    }
    if (code == BN_CLICKED && id == kAutoOffset) {
        auto_ = IsDlgButtonChecked(kAutoOffset) == BST_CHECKED ? 1 : 0;
        EnableOffsets();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}
