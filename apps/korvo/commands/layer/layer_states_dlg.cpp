/*
 * Lets the user delete, copy and rename registered sets by name, and holds the combo and message
 * helpers that go with it. The dialog keeps just two strings between actions, the chosen name and
 * the typed name. The button handlers load the file afresh, change its image, save it and refill
 * the combo from the disk, so after a failed write the list shows what the file really holds.
 */
#include "layer/layer_states_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/command_shared.h"

bool FillSetNames(CComboBox* combo, CLayerStateFile* file) {
    if (combo == nullptr) return false;
    combo->ResetContent();
    // The combo is emptied before the load, so a file that cannot be read leaves no stale names to
    // choose from.
    if (!file->Load()) return false;
    for (int k = 0; k < file->Count(); ++k) combo->AddString(file->Name(k).c_str());
    return true;
}

std::string ComboItemText(CComboBox* combo, int index) {
    std::string text;
    if (combo == nullptr || index < 0 || index >= combo->GetCount()) return text;
    combo->GetLBText(index, text);
    return text;
}

int ComboItemOf(CComboBox* combo, const std::string& name) {
    if (combo == nullptr) return -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        // Compared byte by byte, as CLayerStateFile::Find does; the combo's own CB_FINDSTRINGEXACT
        // would ignore letter case and could pick another set.
        if (ComboItemText(combo, i) == name) return i;
    }
    return -1;
}

void TellSetsNotWritten(CWnd* owner, const CLayerStateFile& file) {
    const std::string text = "レイアの登録情報を書き込めませんでした。\n" + file.SaveError();
    ::MessageBox(owner != nullptr ? owner->GetSafeHwnd() : 0, text.c_str(), "注意", MB_OK | MB_ICONEXCLAMATION);
}

void SelectNameField(CDialog& dialog, int id) {
    CWnd* field = dialog.GetDlgItem(id);
    if (field == nullptr) return;
    field->SendMessage(EM_SETSEL, 0, -1);
    field->SendMessage(EM_SCROLLCARET, 0, 0);
    field->SetFocus();
}

// ---- "登録情報を変更" ----

BEGIN_MESSAGE_MAP(CLayerStateEditDlg, CWhiteDialog)
ON_CONTROL(CBN_SELCHANGE, CLayerStateEditDlg::kSets, OnSetChosen)
ON_CONTROL(EN_CHANGE, CLayerStateEditDlg::kNewName, OnNameChange)
ON_COMMAND(CLayerStateEditDlg::kDelete, OnDelete)
ON_COMMAND(CLayerStateEditDlg::kCopy, OnCopy)
ON_COMMAND(CLayerStateEditDlg::kRename, OnRename)
END_MESSAGE_MAP()

CLayerStateEditDlg::CLayerStateEditDlg(CWnd* parent) : CWhiteDialog(kLayerStateEditTemplate) {
    m_pParentWnd = parent;
}

CComboBox* CLayerStateEditDlg::Sets() const { return dynamic_cast<CComboBox*>(GetDlgItem(kSets)); }

BOOL CLayerStateEditDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    // 99 bytes and the closing NUL just fill the 100 of new_name_.
    if (CWnd* edit = GetDlgItem(kNewName)) edit->SendMessage(EM_LIMITTEXT, CLayerStateFile::kMaxName, 0);
    std::memset(new_name_, 0, sizeof new_name_);
    Refill(true);
    return TRUE;
}

// Enter changes nothing: each change has its own button.
void CLayerStateEditDlg::OnOK() {}

void CLayerStateEditDlg::Refill(bool select_current) {
    CComboBox* sets = Sets();
    CLayerStateFile file;
    FillSetNames(sets, &file);
    if (sets != nullptr) {
        const int item = select_current ? ComboItemOf(sets, file.CurrentName()) : 0;
        // Without sets, item 0 is not below the count 0 and becomes -1; a current name that no
        // item bears is -1 already. Either way nothing is selected and chosen_ ends up empty,
        // which OnDelete refuses.
        sets->SetCurSel(item < sets->GetCount() ? item : -1);
    }
    chosen_ = sets != nullptr ? ComboItemText(sets, sets->GetCurSel()) : std::string();
}

void CLayerStateEditDlg::OnSetChosen() {
    CComboBox* sets = Sets();
    chosen_ = sets != nullptr ? ComboItemText(sets, sets->GetCurSel()) : std::string();
}

void CLayerStateEditDlg::OnNameChange() { GetDlgItemText(kNewName, new_name_, sizeof new_name_); }

bool CLayerStateEditDlg::Write(CLayerStateFile& file) {
    if (file.Save()) return true;
    TellSetsNotWritten(this, file);
    return false;
}

void CLayerStateEditDlg::RefuseName() {
    command_shared::RefuseBeep();
    SelectNameField(*this, kNewName);
}

void CLayerStateEditDlg::OnDelete() {
    if (chosen_.empty()) {
        command_shared::RefuseBeep();
        return;
    }
    CLayerStateFile file;
    if (!file.Load()) return;
    const CLayerStateFile::Result result = file.Delete(chosen_);
    if (result == CLayerStateFile::kLastSet) {
        command_shared::RefuseBeep();
        return;
    }
    // A set that has gone from the file since the combo was filled gives kNoSuchSet: nothing is
    // written, but the refill still brings the list up to date.
    if (result == CLayerStateFile::kDone) Write(file);
    Refill(false);
}

void CLayerStateEditDlg::OnCopy() {
    if (new_name_[0] == '\0') {
        RefuseName();
        return;
    }
    CLayerStateFile file;
    if (!file.Load()) return;
    if (file.Copy(chosen_, new_name_) == CLayerStateFile::kNameTaken) {
        RefuseName();
        return;
    }
    Write(file);
    // The first item is selected afterwards, not the new copy, so the next button acts on that
    // first set unless the user chooses again. The typed name stays in new_name_.
    Refill(false);
}

void CLayerStateEditDlg::OnRename() {
    if (new_name_[0] == '\0') {
        RefuseName();
        command_shared::RefuseBeep();
        return;
    }
    CLayerStateFile file;
    if (!file.Load()) return;
    const CLayerStateFile::Result result = file.Rename(chosen_, new_name_);
    if (result == CLayerStateFile::kNameTaken) {
        RefuseName();
        return;
    }
    if (result == CLayerStateFile::kDone) Write(file);
    Refill(false);
}
