// The plotter driver's settings (template 15). Every choice goes into the
// program's plotter record at once and holds for the rest of the run; OK
// also writes the record to DATA\IOPARA.DAT, Cancel writes nothing.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "records/plotter_settings.h"

class CHpglDriverDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 15;
    enum : int {
        kUsb = 46,
        kCentronics = 45,
        kSerial = 44,
        kFollowWidth = 55,
        kFollowColour = 56,
        kXOffset = 1012,
        kYOffset = 1013,
        kUnitList = 490,
        kDialectList = 491,
        kOriginList = 41,
    };
    // The entries of the lists, in their order.
    static const char* const kUnitTexts[4];
    static const char* const kDialectTexts[7];

    explicit CHpglDriverDlg(IO_PARA& record);

    // Why OK could not keep the record, as the user is told; empty when it
    // did or OK was not pressed.
    const std::string& WriteFailure() const { return failure_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPort(UINT id);
    void OnBaud(UINT id);
    void OnParity(UINT id);
    void OnDataBits(UINT id);
    void OnStopBits(UINT id);
    void OnSerial();
    void OnCentronics();
    void OnUsb();
    void OnFollowWidth();
    void OnFollowColour();
    void OnUnitChosen();
    void OnDialectChosen();
    void OnOriginChosen();
    void OnXOffsetChanged();
    void OnYOffsetChanged();

    // The serial line's buttons are usable only over RS-232C.
    void EnableSerialControls();

    DECLARE_MESSAGE_MAP()

private:
    void ChooseConnection(int32_t connection);
    std::string SelectedText(int list) const;
    // The number edit `edit` begins with, else `offset`.
    int32_t ReadOffset(int edit, int32_t offset) const;

    IO_PARA& record_;
    std::string failure_;
};
