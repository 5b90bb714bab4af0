/*
 * Takes the font and size for survey texts and passes them to the running command through the
 * working file. font_, width_ and height_ keep the values between uses: the size edits are
 * registered with their members, and the font combo is read by TakeFont and set by ShowValues.
 * SendSettings checks the values, writes the file and then delivers a record with its path, in
 * that order, since the record holds nothing else of the settings.
 */
#include "civil/survey_text_dlg.h"

#include <cstring>
#include <vector>

#include "civil/civil_lists.h"
#include "civil/survey_work_file.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "zeminfo/zeminfo.h"

CSurveyTextSetDlg::CSurveyTextSetDlg() : CModuleDialogOf(kSurveyTextTemplate) {
    NumberField(kWidth, &width_);
    NumberField(kHeight, &height_);
    SetFocusField(kWidth);
}

CSurveyTextSetDlg& CSurveyTextSetDlg::Instance() {
    static CSurveyTextSetDlg dialog;
    return dialog;
}

BOOL CSurveyTextSetDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    civil_lists::FillFonts(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), font_);
    return TRUE;
}

void CSurveyTextSetDlg::ShowValues() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont))) {
        // An index outside the list leaves the combo as it is; SetCurSel would clear the choice.
        if (font_ >= 0 && font_ < list->GetCount()) list->SetCurSel(font_);
    }
}

void CSurveyTextSetDlg::TakeFont() {
    font_ = civil_lists::ChosenFont(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), font_);
}

int CSurveyTextSetDlg::SendSettings() {
    // Checked before the file is written, so a refused size leaves the working file untouched and
    // the dialog open.
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    const std::string path = survey_work::Path();
    if (!survey_work::WriteTextSettings(path, Values())) {
        const std::string text = "測量点の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), "文字設定", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::vector<uint8_t> payload(path.begin(), path.end());
    payload.push_back(0);
    // The closing zero counts towards the size; a path that does not fit is not sent.
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(Command(), kDecide, payload.data(), payload.size());
    Deliver(&record);
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

// Enter acts as the button does, and the window is hidden, not ended.
void CSurveyTextSetDlg::OnOK() { SendSettings(); }

BOOL CSurveyTextSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kDecide) {
        SendSettings();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kFont) {
        TakeFont();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallSurveyTextDialog() {
    SurveyDialogHooks& hooks = SurveyHooks();
    hooks.prepare_text = [] { CSurveyTextSetDlg::Instance().Prepare(); };
    hooks.show_text = [](int mode) { CSurveyTextSetDlg::Instance().ShowDialog(mode); };
}
