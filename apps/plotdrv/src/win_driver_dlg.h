// The Windows driver's settings (template 131): colour scheme, precision
// and the offsets, edited on a copy; OK puts the copy into the program's
// record and writes it to DATA\WINDRV.DAT, Cancel changes nothing.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "records/print_settings.h"

class CWinDriverDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 131;
    enum : int { kSchemeList = 77, kPrecisionList = 88, kXOffset = 1012, kYOffset = 1013 };

    explicit CWinDriverDlg(B_WINDRV& record);

    // 1 for "カラー表示", else 0.
    static int SchemeIndex(const B_WINDRV& record);
    // The entry of kPrecisions the record names, 0 for any other text.
    static int PrecisionIndex(const B_WINDRV& record);

    // Why OK could not keep the record, as the user is told; empty when it
    // did or OK was not pressed.
    const std::string& WriteFailure() const { return failure_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSchemeChosen();
    void OnPrecisionChosen();
    void OnXOffsetChanged();
    void OnYOffsetChanged();

    DECLARE_MESSAGE_MAP()

private:
    std::string SelectedText(int list) const;

    B_WINDRV& record_;
    B_WINDRV copy_{};
    std::string failure_;
};
