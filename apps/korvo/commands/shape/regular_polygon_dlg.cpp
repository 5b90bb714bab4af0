#include "shape/regular_polygon_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

namespace {
constexpr int kEditBytes = 100;
}

CRegularPolygonDlg::CRegularPolygonDlg() : CModuleDialogOf(kRegularPolygonTemplate) {}

CRegularPolygonDlg& CRegularPolygonDlg::Instance() {
    static CRegularPolygonDlg dialog;
    return dialog;
}

BOOL CRegularPolygonDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    SetDlgItemText(kValue, text);
    return TRUE;
}

void CRegularPolygonDlg::EnableRadius(bool on) {
    if (CWnd* radius = GetDlgItem(kRadiusButton)) radius->EnableWindow(on ? TRUE : FALSE);
}

void CRegularPolygonDlg::HideIfMade() {
    if (!Made()) return;
    Show(0);
    EnableRadius(false);
}

// Only the part before the first "," counts; a text that gives no finite
// number keeps the value read before.
void CRegularPolygonDlg::ReadValue() {
    char text[kEditBytes] = {};
    GetDlgItemText(kValue, text, kEditBytes);
    if (char* comma = std::strchr(text, ',')) *comma = '\0';
    float number = 0;
    if (ParseNumberText(text, &number)) value = number;
}

void CRegularPolygonDlg::SendSides() {
    Show(1);
    // Checked as a number before it becomes one: no overflow, and no count
    // of sides beyond what the work page holds.
    const double whole = std::trunc(value);
    if (!(whole >= CRegularPolygonCommand::kFewestSides && whole <= CRegularPolygonCommand::kMostSides)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const int32_t n = static_cast<int32_t>(whole);
    EnableRadius(true);
    DDE_BUF record = DialogRecord(Command(), CRegularPolygonCommand::kSides, &n, sizeof n);
    Deliver(&record);
}

void CRegularPolygonDlg::SendRadius() {
    Show(1);
    const double r = value;
    DDE_BUF record = DialogRecord(Command(), CRegularPolygonCommand::kRadius, &r, sizeof r);
    Deliver(&record);
}

// Enter reads the edit and nothing more.
void CRegularPolygonDlg::OnOK() { ReadValue(); }

void CRegularPolygonDlg::OnCancel() { HideIfMade(); }

BOOL CRegularPolygonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kValue && (code == EN_CHANGE || code == EN_UPDATE)) {
        if (trimming_) return TRUE;
        char text[kEditBytes] = {};
        GetDlgItemText(kValue, text, kEditBytes);
        const size_t length = std::strlen(text);
        const char last = length > 1 ? text[length - 1] : '\0';
        const bool sides = last == 'n' || last == 'N';
        const bool radius = last == 'r' || last == 'R';
        if (sides || radius) {
            // The letter leaves the edit, then its button acts on the
            // number before it.
            text[length - 1] = '\0';
            trimming_ = true;
            SetDlgItemText(kValue, text);
            trimming_ = false;
        }
        ReadValue();
        if (sides) SendSides();
        if (radius) SendRadius();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kSidesButton) {
        SendSides();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kRadiusButton) {
        SendRadius();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallRegularPolygonDialog() {
    RegularPolygonHooks& hooks = RegularPolygonDialogHooks();
    hooks.show = [](int id) {
        CRegularPolygonDlg& dialog = CRegularPolygonDlg::Instance();
        if (dialog.ShowFor(id) == 1) dialog.EnableRadius(false);
    };
    hooks.show_again = [] { CRegularPolygonDlg::Instance().Show(1); };
    hooks.hide = [] { CRegularPolygonDlg::Instance().HideIfMade(); };
}
