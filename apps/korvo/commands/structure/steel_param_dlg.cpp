/*
 * Keeps one section kind's list on screen at a time, with the list box itself as the store of its
 * entries. Leaving a kind or pressing OK writes those texts to the kind's working copy, and
 * loading prefers that copy over the DATA list, so edits to several kinds survive switching
 * between them until OK commits them. One record mirrors the edits: picking an entry or typing
 * fills it, and add and change format their text from it. The flag filling_ keeps the dialog's own
 * writes to the edits from being taken for typing.
 */
#include "structure/steel_param_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/library_preview.h"
#include "shared/number_field.h"

namespace {

void Beep() { MessageBeep(0xFFFFFFFF); }

// A std::string must not be built from a null pointer, so a kind outside 0-5 gives an empty stem.
std::string StemOf(int kind) {
    const char* stem = steel_lists::SectionFileStem(kind);
    return stem != nullptr ? stem : "";
}

}  // namespace

BEGIN_MESSAGE_MAP(CSteelParamDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CSteelParamDlg::CSteelParamDlg(CWnd* parent) : CDialog(kSteelParamTemplate, parent) {}

// To be called before the dialog opens: OnInitDialog fills in only a folder that is still empty,
// each on its own.
void CSteelParamDlg::SetFolders(const std::string& temp, const std::string& data) {
    temp_folder_ = temp;
    data_folder_ = data;
}

CListBox* CSteelParamDlg::List() const { return dynamic_cast<CListBox*>(GetDlgItem(kList)); }

void CSteelParamDlg::Tell(const std::string& text) {
    ::MessageBox(GetSafeHwnd(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------
// Opening and the kind shown

BOOL CSteelParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (temp_folder_.empty()) temp_folder_ = steel_lists::HomeTempFolder();
    if (data_folder_.empty()) data_folder_ = steel_lists::HomeDataFolder();
    // Until the user types or picks, add has zeros to format, which it
    // refuses.
    record_ = steel_lists::SectionRecord{};
    kind_ = 0;
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) {
        kinds->ResetContent();
        // OnKindChange takes the selected index as the kind number, so the items must stand in
        // kind order.
        for (int k = 0; k < steel_lists::kSectionKinds; ++k) kinds->AddString(steel_lists::SectionKindName(k));
        kinds->SetCurSel(0);
    }
    SetLabels();
    LoadList();
    EnableEdits();
    return TRUE;
}

// All six rows are written for every kind, so no label of the kind shown before stays behind: the
// pipe, with 2 dimensions, blanks rows 2 to 5.
void CSteelParamDlg::SetLabels() {
    for (int i = 0; i < 6; ++i) {
        const char* name = steel_lists::SectionDimensionName(kind_, i);
        SetDlgItemText(kNames[i], name != nullptr ? name : "");
    }
    const char* heading = steel_lists::SectionListHeading(kind_);
    SetDlgItemText(kHeading, heading != nullptr ? heading : "");
}

// The box is emptied first, so a failed read leaves an empty list. A readable working copy with a
// count of 0 still wins over the DATA list: a list the user has emptied stays empty when its kind
// is shown again. Only a copy that is absent or damaged falls back to DATA.
bool CSteelParamDlg::LoadList() {
    CListBox* list = List();
    if (list == nullptr) return false;
    list->ResetContent();
    std::vector<steel_lists::SectionRecord> records;
    // A working copy is the newest state of the list, also one an
    // interrupted run left behind.
    if (!steel_lists::ReadSectionList(steel_lists::ListFile(temp_folder_, kind_), &records) &&
        !steel_lists::ReadSectionList(steel_lists::ListFile(data_folder_, kind_), &records)) {
        return false;
    }
    const int n = steel_lists::SectionDimensionCount(kind_);
    for (const steel_lists::SectionRecord& r : records) {
        // A record with a value that is no number, or too large for its
        // text, is left out: it would not read back.
        bool finite = true;
        // Only the kind's own dimensions are checked; the values after them do not get into the
        // text.
        for (int i = 0; i < n; ++i) finite = finite && std::isfinite(r.values[i]);
        char text[steel_lists::kEntryTextBytes];
        if (finite && steel_lists::FormatSectionEntry(kind_, r.values, text)) list->AddString(text);
    }
    return true;
}

void CSteelParamDlg::EnableEdits() {
    const int n = steel_lists::SectionDimensionCount(kind_);
    for (int i = 0; i < 6; ++i) {
        if (CWnd* edit = GetDlgItem(kEdits[i])) edit->EnableWindow(i < n ? TRUE : FALSE);
    }
}

void CSteelParamDlg::ClearEdits() {
    filling_ = true;
    for (int id : kEdits) SetDlgItemText(id, "");
    filling_ = false;
    // The record follows the edits: what add formats is what they show.
    record_ = steel_lists::SectionRecord{};
}

void CSteelParamDlg::InvalidatePreview() { library_preview::InvalidateCell(this, kPreview); }

void CSteelParamDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    // The sketch's file follows kind_ (kind 0 draws H_STEEL.zem), which is why a change of kind
    // has to invalidate the preview.
    library_preview::PaintCell(*this, &dc, library_preview::PartDrawingPath(StemOf(kind_) + ".zem"),
                               library_preview::kSteelParam);
}

// Writes the box's texts under the file of kind_, so it must run while kind_ still names the kind
// on display. The texts carry one decimal, so a typed 12.34 is stored as 12.3.
bool CSteelParamDlg::SaveWorkList() {
    CListBox* list = List();
    if (list == nullptr) return false;
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string text;
        list->GetText(i, text);
        texts.push_back(text);
    }
    return steel_lists::WriteWorkingCopy(steel_lists::ListFile(temp_folder_, kind_), texts);
}

void CSteelParamDlg::OnKindChange() {
    auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind));
    if (kinds == nullptr) return;
    const int picked = kinds->GetCurSel();
    if (picked < 0 || picked >= steel_lists::kSectionKinds) return;
    if (!SaveWorkList()) {
        // The list left would lose its edits: the dialog stays on it.
        char text[200];
        std::snprintf(text, sizeof text, kWorkCopyFailed, StemOf(kind_).c_str());
        Tell(text);
        kinds->SetCurSel(kind_);
        return;
    }
    // The old kind's list is saved by now, so kind_ may change. The record is zeroed along with
    // the edits, so dimensions typed for one kind cannot be added to another's list. Labels, list
    // and edits all read kind_ and have to follow its change.
    ClearEdits();
    kind_ = picked;
    SetLabels();
    LoadList();
    EnableEdits();
    InvalidatePreview();
}

// ---------------------------------------------------------------------------
// The entry edited

void CSteelParamDlg::OnEntryPick() {
    CListBox* list = List();
    if (list == nullptr) return;
    const int index = list->GetCurSel();
    if (index < 0) return;
    std::string text;
    list->GetText(index, text);
    double values[steel_lists::kSectionValues];
    // An H-section text of 200, 100, 5.5, 8 and 8 gives these five values and then five zeros. A
    // text that is refused gives only zeros, which add and change then turn down.
    steel_lists::ParseSectionEntry(text.c_str(), values);
    std::memcpy(record_.values, values, sizeof values);
    // Setting an edit's text sends EN_CHANGE, which would bring each number back through
    // OnEditChange and write the shown, formatted text over the value just picked.
    filling_ = true;
    for (int i = 0; i < 6; ++i) {
        char number[50];
        set_sform(1, number, record_.values[i]);
        SetDlgItemText(kEdits[i], number);
    }
    filling_ = false;
}

void CSteelParamDlg::OnEditChange(int id) {
    if (filling_) return;
    for (int i = 0; i < 6; ++i) {
        if (kEdits[i] != id) continue;
        // A text that gives no number keeps this dimension as it was.
        float parsed = static_cast<float>(record_.values[i]);
        ReadNumberField(*this, id, &parsed, &record_.values[i]);
    }
}

// The common gate of add and change: an H-section of 200, 100, 5.5, 8 with r = 0 passes, the same
// with t1 = 0 does not. On refusal the text is empty.
bool CSteelParamDlg::FormatEntry(char text[steel_lists::kEntryTextBytes]) const {
    // A section of such dimensions could not be placed as a pillar.
    if (!steel_lists::SectionDimensionsAccepted(kind_, record_.values)) {
        text[0] = '\0';
        return false;
    }
    return steel_lists::FormatSectionEntry(kind_, record_.values, text);
}

void CSteelParamDlg::OnAdd() {
    CListBox* list = List();
    char text[steel_lists::kEntryTextBytes];
    if (list == nullptr || !FormatEntry(text)) {
        Beep();
        return;
    }
    // Equal entries are not looked for: adding the same dimensions twice gives two entries.
    list->AddString(text);
}

void CSteelParamDlg::OnChange() {
    CListBox* list = List();
    const int index = list != nullptr ? list->GetCurSel() : -1;
    char text[steel_lists::kEntryTextBytes];
    if (index < 0 || !FormatEntry(text)) {
        Beep();
        return;
    }
    // The text is formed before the old entry goes, so refused dimensions leave the list as it
    // was. Inserting at the freed index keeps the entry's place; for the last of 5 entries, index
    // 4 equals the 4 left and the text goes to the end.
    list->DeleteString(static_cast<UINT>(index));
    list->InsertString(index, text);
}

void CSteelParamDlg::OnDelete() {
    CListBox* list = List();
    const int index = list != nullptr ? list->GetCurSel() : -1;
    if (index < 0) {
        Beep();
        return;
    }
    // The edits and the record keep their values, so add can bring a deleted entry back while its
    // dimensions are accepted.
    list->DeleteString(static_cast<UINT>(index));
}

BOOL CSteelParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // The list's notifications share their codes with the combo box's.
    if (id == kList) {
        if (code == LBN_SELCHANGE) OnEntryPick();
        return TRUE;
    }
    if (id == kKind) {
        if (code == CBN_SELCHANGE) OnKindChange();
        return TRUE;
    }
    if (code == EN_CHANGE) {
        OnEditChange(id);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kAdd: OnAdd(); return TRUE;
            case kChange: OnChange(); return TRUE;
            case kDelete: OnDelete(); return TRUE;
            // Clicks on other buttons, OK and cancel among them, go on to CDialog.
            default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// The ends

void CSteelParamDlg::OnOK() {
    if (!SaveWorkList()) {
        // Nothing is committed: closing now would lose the list shown.
        char text[200];
        std::snprintf(text, sizeof text, kWorkCopyFailed, StemOf(kind_).c_str());
        Tell(text);
        return;
    }
    const std::vector<int> unsaved = steel_lists::CommitLists(temp_folder_, data_folder_);
    // The copies of unsaved kinds must be named here, or the only record of those edits would be
    // deleted. The dialog closes even so, since the kept copies are read again next time.
    steel_lists::DeleteWorkFiles(temp_folder_, unsaved);
    if (!unsaved.empty()) {
        std::string text = kNotCommitted;
        for (int kind : unsaved) text += "\nDATA\\" + StemOf(kind) + ".lst";
        Tell(text);
    }
    EndDialog(IDOK);
}

void CSteelParamDlg::OnCancel() {
    // Without a keep list all six kinds' copies go, also one that an earlier OK had kept.
    steel_lists::DeleteWorkFiles(temp_folder_);
    EndDialog(IDCANCEL);
}

int RunSteelParamDialog() {
    // The main frame is the owner: the dialog sits over it and the
    // drawing takes no input meanwhile.
    CSteelParamDlg dialog(CPeerLink::Pwnd);
    dialog.DoModal();
    return 1;
}
