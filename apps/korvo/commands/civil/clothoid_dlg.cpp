#include "civil/clothoid_dlg.h"

#include <cmath>
#include <string>

#include "platform/controls.h"

namespace {

constexpr int32_t kAccuracies[] = {50, 100, 150, 200, 250};

}  // namespace

CClothoidDlg::CClothoidDlg() : CModuleDialogOf(kClothoidTemplate) {
    NumberField(kRadius, &radius_);
    NumberField(kParameter, &parameter_);
}

CClothoidDlg& CClothoidDlg::Instance() {
    static CClothoidDlg dialog;
    return dialog;
}

BOOL CClothoidDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kAccuracy))) {
        list->ResetContent();
        for (int32_t a : kAccuracies) list->AddString(std::to_string(a).c_str());
    }
    ShowValues();
    return TRUE;
}

void CClothoidDlg::ShowValues() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kAccuracy));
    if (list == nullptr) return;
    for (int k = 0; k < static_cast<int>(sizeof kAccuracies / sizeof kAccuracies[0]); ++k) {
        if (kAccuracies[k] == accuracy_) list->SetCurSel(k);
    }
}

CLOSOID_CURVE CClothoidDlg::Values() const {
    return CLOSOID_CURVE{radius_, parameter_, parameter_ * parameter_ / radius_, accuracy_};
}

bool CClothoidDlg::ValuesPass(int) const {
    // An emptied field keeps its last value, which the user no longer sees.
    for (int id : {kRadius, kParameter}) {
        char text[8] = {};
        GetDlgItemText(id, text, sizeof text);
        if (text[0] == '\0') return false;
    }
    const double length = Values().length;
    return std::isfinite(radius_) && std::isfinite(parameter_) && radius_ > 0 && parameter_ > 0 &&
           std::isfinite(length) && length > 0;
}

std::vector<uint8_t> CClothoidDlg::Payload(int) const { return PayloadOf(Values()); }

BOOL CClothoidDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kAccuracy && code == CBN_SELCHANGE) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kAccuracy));
        const int k = list != nullptr ? list->GetCurSel() : -1;
        if (k >= 0 && k < static_cast<int>(sizeof kAccuracies / sizeof kAccuracies[0])) accuracy_ = kAccuracies[k];
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallClothoidDialog() {
    ClothoidHooks().show = [](int mode) { CClothoidDlg::Instance().ShowDialog(mode); };
}
