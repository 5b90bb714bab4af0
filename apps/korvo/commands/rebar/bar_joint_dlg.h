// "継手" (367): the joints built on a bar line, their kind (lap, two
// mechanical kinds, gas pressure), the sizes A, B and C each kind uses, and
// a series at a pitch ("連続複写"). One object for the program's life; the
// values stay across commands. "OK" hands the joint record to the module as
// code 901 in the bar parameters' place; a series whose pitch is not a
// number above 0 is refused with a beep, the dialog kept. "ｷｬﾝｾﾙ" only
// hides.
#pragma once

#include <cstdint>
#include <vector>

#include "rebar/rebar_command.h"
#include "shared/module_dialog.h"

class CBarJointDlg : public CModuleDialogOf<CRebarCommand> {
public:
    static constexpr int kKind = 266;
    static constexpr int kPreview = 956;
    static constexpr int kA = 106;  // B and C follow
    static constexpr int kSeries = 220;
    static constexpr int kPitch = 139;

    CBarJointDlg();
    static CBarJointDlg& Instance();

    uint8_t kind = 0;
    uint8_t series = 0;
    double a = 100;
    double b = 100;
    double c = 100;
    double pitch = 2000;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Enable();
};
