/*
 * Edits one Windows driver record through a working copy. OnInitDialog fills the controls from the
 * copy, the handlers in the message map store each change there, and OnOK hands it to the caller's
 * record and then to the file. The record is held by reference, so it must outlive the dialog.
 */
#include "win_driver_dlg.h"

#include <cstring>

#include "homefiles/print_settings_file.h"
#include "platform/controls.h"
#include "settings_text.h"

CWinDriverDlg::CWinDriverDlg(B_WINDRV& record) : CDialog(kTemplate), record_(record) {}

// The index follows the order in which OnInitDialog adds the two schemes: black is 0, colour is 1.
// A text that matches neither shows as black.
int CWinDriverDlg::SchemeIndex(const B_WINDRV& record) {
    return std::strcmp(record.color_scheme, kSchemeColour) == 0 ? 1 : 0;
}

int CWinDriverDlg::PrecisionIndex(const B_WINDRV& record) {
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(record.precision, kPrecisions[i]) == 0) return i;
    }
    return 0;
}

BOOL CWinDriverDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    copy_ = record_;
    // The edits' change notices read these texts back into the copy.
    SetDlgItemText(kXOffset, settings_text::Number(copy_.x_offset).c_str());
    SetDlgItemText(kYOffset, settings_text::Number(copy_.y_offset).c_str());
    auto* schemes = static_cast<CComboBox*>(GetDlgItem(kSchemeList));
    schemes->AddString(kSchemeBlack);
    schemes->AddString(kSchemeColour);
    schemes->SetCurSel(SchemeIndex(copy_));
    auto* precisions = static_cast<CComboBox*>(GetDlgItem(kPrecisionList));
    for (const char* precision : kPrecisions) precisions->AddString(precision);
    precisions->SetCurSel(PrecisionIndex(copy_));
    return TRUE;
}

// Gives an empty string when the list is missing or has no selection (-1).
std::string CWinDriverDlg::SelectedText(int list) const {
    const auto* combo = static_cast<const CComboBox*>(GetDlgItem(list));
    std::string text;
    const int selected = combo != nullptr ? combo->GetCurSel() : -1;
    if (selected >= 0) combo->GetLBText(selected, text);
    return text;
}

void CWinDriverDlg::OnSchemeChosen() {
    settings_text::Store(SelectedText(kSchemeList), copy_.color_scheme, sizeof copy_.color_scheme);
}

void CWinDriverDlg::OnPrecisionChosen() {
    settings_text::Store(SelectedText(kPrecisionList), copy_.precision, sizeof copy_.precision);
}

void CWinDriverDlg::OnXOffsetChanged() {
    std::string text;
    GetDlgItemText(kXOffset, text);
    int32_t offset = copy_.x_offset;
    // The offset starts as the stored value, so a text without a leading number leaves it
    // unchanged. At most 99 bytes are read.
    settings_text::LeadingNumber(text.substr(0, 99), &offset);
    copy_.x_offset = offset;
}

void CWinDriverDlg::OnYOffsetChanged() {
    std::string text;
    GetDlgItemText(kYOffset, text);
    int32_t offset = copy_.y_offset;
    settings_text::LeadingNumber(text.substr(0, 99), &offset);
    copy_.y_offset = offset;
}

void CWinDriverDlg::OnOK() {
    // The record changes before the write is tried, so the new settings hold in memory even when
    // the file cannot be written. The dialog ends with IDOK either way, and the caller learns of a
    // failure from WriteFailure().
    record_ = copy_;
    failure_.clear();
    const print_settings::Written written =
        print_settings::WriteWinDriver(print_settings::HomeFile(print_settings::kWinDriverFile), record_);
    if (!written.ok) failure_ = print_settings::WriteFailureText("WINDRV.DAT", written);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CWinDriverDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, CWinDriverDlg::kSchemeList, OnSchemeChosen)
    ON_CONTROL(CBN_SELCHANGE, CWinDriverDlg::kPrecisionList, OnPrecisionChosen)
    ON_CONTROL(EN_UPDATE, CWinDriverDlg::kXOffset, OnXOffsetChanged)
    ON_CONTROL(EN_UPDATE, CWinDriverDlg::kYOffset, OnYOffsetChanged)
END_MESSAGE_MAP()
