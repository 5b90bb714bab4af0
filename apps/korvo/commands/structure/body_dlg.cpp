/*
 * Keeps the chosen kind and finish width in the dialog object and packs them into a KUTAI_HEAD for
 * the module. Choosing a list entry updates kind, while the base class handles the other commands.
 * Payload sends what Values builds, and ShowValues puts the stored kind back into the list.
 */
#include "structure/body_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"

namespace {

std::string Chosen(CDialog& dialog, int id) {
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    std::string chosen;
    // With nothing selected the index is negative and the text stays empty, which OnCommand
    // ignores.
    if (list != nullptr && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), chosen);
    return chosen;
}

}  // namespace

CBodyDlg::CBodyDlg() : CModuleDialogOf(kTemplate) { NumberField(kFinish, &finish); }

BOOL CBodyDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) {
        kinds->ResetContent();
        for (const char* name : kKinds) kinds->AddString(name);
    }
    ShowValues();
    return TRUE;
}

void CBodyDlg::ShowValues() {
    auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind));
    if (kinds == nullptr) return;
    // A kind matching neither name shows the first entry.
    int shown = 0;
    for (int k = 0; k < 2; ++k) {
        if (std::strcmp(kind, kKinds[k]) == 0) shown = k;
    }
    kinds->SetCurSel(shown);
}

KUTAI_HEAD CBodyDlg::Values() const {
    KUTAI_HEAD head{};
    std::memcpy(head.kind, kind, sizeof head.kind);
    // Keeps the name terminated even if the field is full.
    head.kind[sizeof head.kind - 1] = '\0';
    head.finish = finish;
    return head;
}

bool CBodyDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CBodyDlg::Payload(int) const { return PayloadOf(Values()); }

BOOL CBodyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kKind) {
        const std::string chosen = Chosen(*this, id);
        // A text that would not fit with its terminator leaves the old kind.
        if (!chosen.empty() && chosen.size() < sizeof kind) std::memcpy(kind, chosen.c_str(), chosen.size() + 1);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}
